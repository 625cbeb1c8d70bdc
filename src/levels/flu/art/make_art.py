"""Draws the flu level's pictures into this folder and writes its layout (../layouts/level_flu.json),
so that where the art puts things and where the layout places them come from one set of numbers.
Run: python3 src/levels/flu/art/make_art.py"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'assets', 'art', 'lobby', 'generator'))
from base import *  # noqa: E402,F401  the kit's palette and shading helpers
import chars  # noqa: E402
from stations import greyed  # noqa: E402

# ---------------------------------------------------------------- where things are (stage units)

PERS = (585, 580)      # the patient's feet on the floor
S = 3.6                # the patient is the seated customer drawn this much bigger
RISE = 150             # the chair lifts the patient this far for the stethoscope
ROW_Y = [92, 196, 300, 404, 508]
COL_X = [49, 123, 197]

TILT = 20              # the syringes lean right by this much (degrees)
NEEDLE = 94            # from a syringe's origin (mid barrel) down its axis to the needle tip
ON_SPOT_S = (240, -220)  # a tool sitting on a spot: from the spot's origin to the tool's
ON_SPOT_I = (115, -220)

# listening rings on the chest once the patient has risen; injection rings on the right side
RINGS_S = [(560, 292), (610, 292), (585, 334)]
RINGS_I = [(652, 436), (664, 479), (634, 516), (617, 551)]

VIAL = (380, 528)
PARK_S = (760, 232)
REST_S = (826, 436)
PARK_I = (892, 300)
BOTTLES = [(848, 468), (954, 468)]
COUNTERS_Y = 553
GIVE = (714, 372)      # the bottle by the patient's mouth
LOAD_BAR = (850, 334)


def tp(x, y):
    """A point of the seated template in the patient's own units."""
    return (x * S, y * S)


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


MOUTH = tp(0, -56)
FOREHEAD = (0, -326)
TIP_I = rot((0, NEEDLE), TILT)                                  # needle tip from a syringe's origin
RING_FROM_SPOT_I = (ON_SPOT_I[0] + TIP_I[0], ON_SPOT_I[1] + TIP_I[1])

# ---------------------------------------------------------------- files


def save(name, vb, body, comment):
    with open(os.path.join(HERE, name + '.svg'), 'w') as fh:
        fh.write(svg(vb, body, comment))
    return 'flu/' + name


def r2(v):
    return round(v, 1)


# ---------------------------------------------------------------- the patient

def thin_outlines(s):
    """The template's Ink outlines at the kit's width once the figure is drawn S times bigger;
    the arms are Ink lines under coloured ones, so they only get a thinner rim."""
    def tag(m):
        t = m.group(0)
        if '#4a2c2a' not in t or 'stroke-width' not in t:
            return t

        def w(mm):
            v = float(mm.group(1))
            nv = 9 + 8 / S if v == 15 else v * (4 / 3) / S
            return f'stroke-width="{f(nv)}"'
        return re.sub(r'stroke-width="([0-9.]+)"', w, t)
    return re.sub(r'<[^>]+>', tag, s)


def skin_of(i):
    body = open(os.path.join(ROOT, 'assets', 'art', 'characters', f'customer_{i}.svg')).read()
    return re.search(r'<circle cx="0" cy="-83.5" r="23.5" fill="(#[0-9a-fA-F]{6})"/>', body).group(1)


def patient(i):
    skin = skin_of(i)
    s = ''
    # the round stool the chair lifts, behind the legs
    s += box(-34, -21, 68, 11, C['red'], r=5.5, ow=3, fleck=False)
    s += rect(-26, -11, 52, 4, 2, fill=C['pebble'][0], stroke=INK, stroke_width=3)
    s += chars.seated(i)
    # flu: hot cheeks, a red nose, a drop of sweat, and a wobbly mouth in place of the smile
    for x in (-15.5, 15.5):
        s += ellipse(x, -63, 5.6, 3.6, fill=C['red'][0], opacity=0.45)
    s += ellipse(0, -57, 8.6, 6.4, fill=skin)
    s += path('M-5.5,-56.5 q2.75,-2.2 5.5,0 q2.75,2.2 5.5,0', **stroke(INK, 2))
    s += circle(0, -65.6, 2.3, fill=C['red'][1], stroke=INK, stroke_width=2)
    drop = 'M21,-94 Q24.5,-88.5 24.5,-86.5 A3.5,3.5 0 0 1 17.5,-86.5 Q17.5,-88.5 21,-94 Z'
    s += path(drop, fill=C['sky'][1], stroke=INK, stroke_width=2, stroke_linejoin='round')
    return g(thin_outlines(s), tr=f'scale({f(S)})')


def teddy():
    """The bear the patient hugs for the injection, on the left knee."""
    c = C['cocoa']
    s = shadow(2, 40, 34, 6)
    s += ball(-24, -30, 11, c, ow=3, fleck=False) + ball(24, -30, 11, c, ow=3, fleck=False)
    s += circle(-24, -30, 5, fill=c[1]) + circle(24, -30, 5, fill=c[1])
    s += oval(0, 16, 30, 26, c, ow=3)
    s += oval(0, 20, 16, 14, C['cream'], ow=0, fleck=False)
    s += ball(0, -12, 27, c, ow=3)
    s += oval(0, -3, 12, 9, C['cream'], ow=2.5, fleck=False)
    s += ellipse(0, -7, 4.5, 3.2, fill=INK) + path('M0,-4 v4 M-4,2 q4,3 8,0', **stroke(INK, 2))
    s += circle(-10, -17, 3, fill=INK) + circle(10, -17, 3, fill=INK)
    s += circle(-11, -18, 1, fill=WHITE) + circle(9, -18, 1, fill=WHITE)
    bow = poly([(-4, 9), (-16, 3), (-16, 15)]) + poly([(4, 9), (16, 3), (16, 15)])
    s += underlay(bow, C['pink'][0], ow=2.5) + circle(0, 9, 3.5, fill=C['pink'][2], stroke=INK, stroke_width=2)
    return s


def mouth(i):
    skin = skin_of(i)
    s = ellipse(0, 2, 31, 23, fill=skin)
    s += ellipse(0, 4, 17, 15, fill='#9a2f36', stroke=INK, stroke_width=3)
    s += ellipse(0, 12, 9, 5, fill=C['pink'][0])
    s += path('M-11,-6 Q0,-10 11,-6', **stroke('#ffffff', 3))
    return s


# ---------------------------------------------------------------- tools in three looks

TOOL_COL = [C['pebble'], C['ocean'], C['sunny']]
TOOL_COL2 = [C['pebble'], C['green'], C['sunny']]


def sparkle(x, y, r):
    return poly(star_pts(x, y, r, r * 0.42, 4, -90), fill=C['sunny'][1], stroke=INK, stroke_width=2,
                stroke_linejoin='round')


def star_badge(x, y, r):
    return poly(star_pts(x, y, r, r * 0.45), fill=C['sunny'][0], stroke=INK, stroke_width=2.2, stroke_linejoin='round')


def thermometer(k):
    """Lying along x, the bulb at the left end; the layout tilts it."""
    col = TOOL_COL[k]
    s = shadow(4, 14, 78, 8, 0.18)
    tube = rect(-64, -10, 128, 20, 10)
    s += underlay(tube, '#ffffff', ow=4)
    s += rect(-58, -5, 112, 3, 1.5, fill=C['sky'][1])
    s += box(46, -13, 30, 26, col, r=10, ow=4)
    s += ball(-70, 0, 14, C['red'], ow=4)
    if k == 1:
        s += circle(56, -3, 2.6, fill=INK) + circle(66, -3, 2.6, fill=INK) + path('M56,4 q5,4 10,0', **stroke(INK, 2))
    if k == 2:
        s += star_badge(61, 0, 8)
    return s


def thermo_scale():
    s = ''
    for i in range(9):
        x = -44 + i * 11
        s += line(x, 5, x, 10 if i % 2 else 12, stroke=INK, stroke_width=2, stroke_linecap='round')
    s += line(18, -12, 18, 12, stroke=C['red'][0], stroke_width=2.5, stroke_linecap='round')
    return s


def mercury():
    return rect(0, -3.5, 112, 7, 3.5, fill=C['red'][0])


def ice_pack(k):
    col = [C['sky'], C['pink'], C['sunny']][k]
    s = shadow(0, 34, 60, 7, 0.2)
    bag = 'M-62,-8 Q-64,-30 -40,-32 L44,-32 Q64,-30 62,-8 L60,14 Q58,32 36,32 L-38,32 Q-60,32 -60,14 Z'
    s += pshape(bag, (-64, -32, 64, 32), col, ow=4)
    for x, y in [(-30, -4), (-4, 6), (22, -6)]:
        s += rect(x - 10, y - 10, 20, 20, 5, fill='#ffffff', opacity=0.75, stroke=col[2], stroke_width=2)
    s += box(50, -42, 22, 16, C['white'], r=5, ow=3, fleck=False)
    if k == 1:
        s += path('M-6,-18 v22 M-15,-13 l18,12 M-15,-1 l18,-12', **stroke('#ffffff', 3.4))
    if k == 2:
        s += star_badge(-36, 18, 9) + sparkle(40, 16, 6)
    return s


def stethoscope(k):
    """The chest piece at the origin, the tube and the ear pieces hanging down to the right."""
    col = [C['pebble'], C['ocean'], C['red']][k]
    metal = C['sunny'] if k == 2 else C['pebble']
    tube = 'M8,18 C30,70 60,96 96,98 M96,98 C104,110 112,120 104,138 M96,98 C116,96 136,102 142,122'
    s = g(path(tube), fill='none', stroke=INK, stroke_width=14, stroke_linecap='round')
    s += g(path(tube), fill='none', stroke=col[0], stroke_width=7, stroke_linecap='round')
    s += path('M12,26 C30,66 54,88 88,92', **stroke(col[1], 2.4))
    s += ball(104, 138, 6.5, metal, ow=3, fleck=False) + ball(142, 122, 6.5, metal, ow=3, fleck=False)
    s += ball(96, 98, 7.5, metal, ow=3, fleck=False)
    s += box(-6, 8, 14, 16, metal, r=4, ow=3, fleck=False)
    s += ball(0, 0, 24, metal, ow=4)
    s += circle(0, 0, 14, fill=col[0], stroke=INK, stroke_width=3)
    if k == 2:
        s += star_badge(0, 0, 8)
    return s


def syringe_body(k):
    """Upright with the needle down; its origin mid barrel. The plunger is its own picture."""
    col = TOOL_COL2[k]
    s = ''
    s += rect(-1.6, 66, 3.2, NEEDLE - 66, 1.6, fill=C['pebble'][1], stroke=INK, stroke_width=2)
    s += poly([(-9, 58), (9, 58), (4, 68), (-4, 68)], fill=col[0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += rect(-19, -52, 38, 112, 10, fill='#ffffff', fill_opacity='0.55', stroke=INK, stroke_width=4)
    for y in range(-36, 54, 14):
        s += line(7, y, 16, y, stroke=INK, stroke_width=2, stroke_linecap='round')
    s += rect(-14, -46, 5, 92, 2.5, fill='#ffffff', opacity=0.8)
    s += box(-34, -60, 68, 12, col, r=6, ow=3, fleck=False)
    if k == 2:
        s += star_badge(-2, 20, 9)
    if k == 1:
        s += rect(-19, -8, 38, 8, 0, fill=col[0], opacity=0.7)
    return s


def plunger_rod():
    """The stopper's top at the origin and the rod up to the thumb rest."""
    s = rect(-5, -104, 10, 104, 3, fill=C['pebble'][1], stroke=INK, stroke_width=3)
    s += box(-22, -114, 44, 12, C['white'], r=6, ow=3, fleck=False)
    s += rect(-16, 0, 32, 9, 3, fill=C['pebble'][2], stroke=INK, stroke_width=3)
    return s


def liquid():
    """A column 100 high standing on the origin; the plunger scales it."""
    return rect(-15, -100, 30, 100, 0, fill=C['pink'][1], opacity=0.9)


def drop():
    d = 'M0,-10 Q7,-1 7,3 A7,7 0 0 1 -7,3 Q-7,-1 0,-10 Z'
    return path(d, fill=C['pink'][0], stroke=INK, stroke_width=2.2, stroke_linejoin='round')


def vial():
    s = shadow(0, 48, 34, 6, 0.2)
    s += rect(-26, -40, 52, 86, 14, fill='#ffffff', fill_opacity='0.6', stroke=INK, stroke_width=4)
    s += rect(-20, -6, 40, 46, 8, fill=C['pink'][1])
    s += rect(-20, -6, 40, 8, 4, fill=C['pink'][0])
    s += box(-18, -54, 36, 16, C['red'], r=5, ow=3, fleck=False)
    s += rect(-18, 10, 36, 18, 4, fill='#ffffff', stroke=INK, stroke_width=2)
    s += red_cross(0, 19, 12, ow=1.5)
    s += rect(-20, -34, 5, 60, 2.5, fill='#ffffff', opacity=0.8)
    return s


def bottle(k):
    col = [C['cocoa'], C['ocean'], C['grape']][k]
    s = shadow(0, 50, 34, 6, 0.22)
    s += box(-30, -30, 60, 80, col, r=16, ow=4)
    s += box(-16, -46, 32, 20, col, r=5, ow=3, fleck=False)
    cap = [C['white'], C['white'], C['sunny']][k]
    s += box(-20, -58, 40, 16, cap, r=6, ow=3, fleck=False)
    s += rect(-22, -8, 44, 36, 6, fill='#ffffff', stroke=INK, stroke_width=2.5)
    if k == 0:
        s += capsule(0, 10, 1.0)
    elif k == 1:
        s += path('M0,20 C-14,10 -12,-2 -5,-2 C-2,-2 0,1 0,3 C0,1 2,-2 5,-2 C12,-2 14,10 0,20 Z',
                  fill=C['pink'][0], stroke=INK, stroke_width=2, stroke_linejoin='round')
    else:
        s += star_badge(0, 10, 12) + sparkle(22, -40, 6)
    return s


def capsule(x, y, sc=1.0, rot_=-30):
    s = rect(-13, -6, 26, 12, 6, fill='#ffffff', stroke=INK, stroke_width=2.4)
    s += path('M0,-6 L-7,-6 A6,6 0 0 0 -7,6 L0,6 Z', fill=C['red'][0])
    s += rect(-13, -6, 26, 12, 6, fill='none', stroke=INK, stroke_width=2.4)
    s += line(-8, -2.5, -3, -2.5, stroke=C['red'][1], stroke_width=2, stroke_linecap='round')
    return g(s, tr=f'translate({f(x)} {f(y)}) rotate({rot_}) scale({f(sc)})')


def counter_plate(done):
    col = C['green'] if done else C['cream']
    s = shadow(0, 24, 46, 5, 0.2)
    s += box(-44, -22, 88, 44, col, r=20, ow=3.5, fleck=False)
    if done:
        s += path('M-34,0 l7,8 l13,-16', **stroke('#ffffff', 5))
    else:
        s += capsule(-24, 0, 0.8)
    return s


def ring_s(state):
    """A listening spot: to do, listening, done."""
    if state == 1:
        s = circle(0, 0, 23, fill=C['pink'][1], opacity=0.6)
        s += circle(0, 0, 23, fill='none', stroke=C['pink'][2], stroke_width=4, stroke_dasharray='8 6', stroke_linecap='round')
        s += heart(0, 0, 0.55)
    elif state == 2:
        s = circle(0, 0, 23, fill=C['sunny'][1], opacity=0.6)
        s += circle(0, 0, 23, fill='none', stroke=C['sunny'][2], stroke_width=4)
    else:
        s = ball(0, 0, 20, C['green'], ow=3.5)
        s += path('M-9,1 l6,6 l12,-14', **stroke('#ffffff', 5))
    return s


def heart(x, y, sc):
    d = 'M0,14 C-22,0 -18,-16 -8,-16 C-4,-16 0,-12 0,-8 C0,-12 4,-16 8,-16 C18,-16 22,0 0,14 Z'
    return g(path(d, fill=C['red'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
             + ellipse(-8, -8, 3.5, 2, fill=C['red'][1], transform='rotate(-30 -8 -8)'),
             tr=f'translate({f(x)} {f(y)}) scale({f(sc)})')


def wave():
    return circle(0, 0, 30, fill='none', stroke=C['pink'][0], stroke_width=4)


def ring_i(state):
    """An injection spot: still to do, then a little plaster."""
    if state == 1:
        s = circle(0, 0, 15, fill='#ffffff', opacity=0.7)
        s += circle(0, 0, 15, fill='none', stroke=C['red'][0], stroke_width=3.5)
        s += circle(0, 0, 5, fill=C['red'][0], stroke=INK, stroke_width=1.5)
    else:
        s = g(box(-16, -7, 32, 14, C['tang'], r=7, ow=2.5, fleck=False) + rect(-6, -7, 12, 14, 2, fill=C['tang'][1]),
              tr='rotate(-20)')
        s += sparkle(14, -12, 5)
    return s


def swipe_arrow():
    """Down the syringe: a soft arrow."""
    d = 'M-10,-56 L10,-56 L10,26 L24,26 L0,58 L-24,26 L-10,26 Z'
    return path(d, fill='#ffffff', opacity=0.75, stroke=C['ocean'][0], stroke_width=3.5, stroke_linejoin='round')


def finger_dot():
    return circle(0, 0, 16, fill=C['ocean'][1], opacity=0.85, stroke=INK, stroke_width=3) + circle(-5, -5, 4, fill='#ffffff')


# ---------------------------------------------------------------- option buttons

def button(icon, owned, comment):
    s = circle(0, 3, 35, fill=INK, opacity=0.25)
    ring = C['ocean'] if owned else C['pebble']
    s += ball(0, 0, 34, ring, ow=4)
    s += circle(0, 0, 27, fill='#ffffff' if owned else C['pebble'][1], stroke=INK, stroke_width=3)
    ic = icon if owned else g(greyed(icon), opacity=0.55)
    s += ic
    if not owned:
        s += circle(22, 22, 15, fill=INK, opacity=0.25)
        s += ball(21, 20, 14, C['sunny'], ow=3)
        s += poly(star_pts(21, 20.5, 6, 2.6), fill=C['sunny'][1], stroke=C['sunny'][2], stroke_width=1)
    return s


def icons():
    """Each tool's picture for its option button, inside a disc of radius 27."""
    out = []
    for k in range(3):
        out.append(g(thermometer(k), tr='rotate(-40) scale(0.34)'))
    for k in range(3):
        out.append(g(ice_pack(k), tr='scale(0.34)'))
    for k in range(3):
        out.append(g(stethoscope(k), tr='translate(-19 -22) scale(0.31)'))
    for k in range(3):
        body = syringe_body(k) + g(liquid(), tr='translate(0 54) scale(1 0.8)') + g(plunger_rod(), tr='translate(0 -44)')
        out.append(g(body, tr='rotate(40) scale(0.25) translate(0 14)'))
    for k in range(3):
        out.append(g(bottle(k), tr='translate(0 2) scale(0.38)'))
    return out


# ---------------------------------------------------------------- the room

def room():
    s = rect(0, 0, 1024, 600, fill=C['cream'][0])
    for x in range(250, 1024, 48):
        s += rect(x, 0, 22, 300, fill=C['cream'][1])
    s += rect(240, 300, 784, 262, fill=C['sky'][1])
    s += rect(240, 300, 784, 14, fill='#ffffff')
    s += line(240, 300, 1024, 300, stroke=INK, stroke_width=4) + line(240, 314, 1024, 314, stroke=INK, stroke_width=3)
    for i, x in enumerate(range(276, 1024, 70)):
        s += circle(x, 440, 9, fill=C['sky'][0], opacity=0.5) + circle(x + 35, 380, 6, fill='#ffffff', opacity=0.7)
    # a rainy window: a flu day
    wy = 100
    s += box(296, wy, 180, 150, C['white'], r=10, ow=4, fleck=False)
    s += rect(310, wy + 14, 152, 122, 4, fill=C['night'][1])
    for x, y in [(330, 76), (364, 104), (404, 66), (440, 100), (348, 124), (424, 124)]:
        s += line(x, wy + y, x - 6, wy + y + 14, stroke=C['sky'][1], stroke_width=3, stroke_linecap='round')
    cloud = circle(362, wy + 46, 19) + circle(388, wy + 33, 24) + circle(418, wy + 44, 19) + rect(345, wy + 40, 90, 24, 12)
    s += underlay(cloud, C['pebble'][1], ow=3)
    s += line(386, wy + 14, 386, wy + 136, stroke=INK, stroke_width=4) + line(310, wy + 76, 462, wy + 76, stroke=INK, stroke_width=4)
    s += rect(286, wy - 10, 200, 12, 6, fill=C['cocoa'][0], stroke=INK, stroke_width=3)
    # a chart with a thermometer, and a heart sign
    s += box(872, 86, 104, 116, C['white'], r=10, ow=4, fleck=False)
    s += circle(924, 84, 5, fill=C['red'][0], stroke=INK, stroke_width=2)
    s += g(thermometer(0), tr='translate(924 140) rotate(-90) scale(0.42)')
    s += path('M886,186 q19,-26 38,-9 t38,-18', **stroke(C['red'][0], 3))
    # the chair's column and foot: the seat moves, this stays
    px = PERS[0]
    s += rect(px - 18, PERS[1] - 36 - RISE - 40, 36, RISE + 64, 6, fill=C['pebble'][1], stroke=INK, stroke_width=4)
    s += rect(px - 8, PERS[1] - 36 - RISE - 30, 6, RISE + 44, 3, fill='#ffffff', opacity=0.8)
    s += rect(px - 22, PERS[1] - 36 - RISE + 30, 44, 8, 4, fill=C['pebble'][2], stroke=INK, stroke_width=3)
    # floor
    s += rect(240, 556, 784, 44, fill=C['cocoa'][1])
    for x in range(240, 1024, 96):
        s += line(x, 556, x, 600, stroke=C['cocoa'][0], stroke_width=3)
    s += line(240, 556, 1024, 556, stroke=INK, stroke_width=4)
    s += oval(px, 584, 76, 12, C['pebble'], ow=4)
    # the trolley for the tools
    s += shadow(900, 592, 118, 7)
    for x in (806, 994):
        s += rect(x - 5, 520, 10, 62, 4, fill=C['pebble'][1], stroke=INK, stroke_width=3)
        s += ball(x, 586, 8, C['pebble'], ow=3, fleck=False)
    s += box(788, 514, 224, 18, C['white'], r=8, ow=4, fleck=False)
    s += box(798, 532, 204, 40, C['ocean'], r=8, ow=4, fleck=False)
    # the option panel with five trays
    s += box(10, 12, 226, 576, C['ocean'], r=26, ow=4, fleck=False)
    s += rect(26, 22, 60, 8, 4, fill=C['ocean'][1])
    for y in ROW_Y:
        s += box(18, y - 44, 210, 88, C['cream'], r=44, ow=4, fleck=False)
        for x in COL_X:
            s += circle(x, y, 30, fill=C['cream'][2])
    for x, y in [(28, 44), (218, 44), (28, 560), (218, 560)]:
        s += circle(x, y, 5, fill=C['ocean'][1], stroke=INK, stroke_width=2)
    return s


# ---------------------------------------------------------------- layout

def hit(name, x, y, sx, sy=None):
    return {'name': name, 'x': r2(x), 'y': r2(y), 'scaleX': sx, 'scaleY': sy if sy is not None else sx,
            'alpha': 0, 'looks': ['level/hit']}


def build():
    A = {}  # art names
    A['room'] = save('room', (0, 0, 1024, 600), room(), 'flu room: rainy window, chair column, trolley, option panel')
    vb_p = (-175, -420, 350, 440)
    for i in range(1, 6):
        save(f'patient_{i}', vb_p, patient(i), f'customer {i} seated on the lifting stool, with a flu; origin at the feet')
        save(f'mouth_{i}', (-34, -24, 68, 50), mouth(i), f'customer {i}\'s mouth open for a pill; origin at its centre')
    save('teddy', (-42, -48, 84, 98), teddy(), 'teddy bear hugged for the injection; origin at its centre')
    for k in range(3):
        save(f'thermometer_{k + 1}', (-88, -20, 170, 44), thermometer(k), f'thermometer, option {k + 1}; origin at its middle, bulb at -70')
        save(f'ice_{k + 1}', (-68, -52, 140, 96), ice_pack(k), f'ice pack, option {k + 1}; origin at its centre')
        save(f'stethoscope_{k + 1}', (-28, -28, 182, 176), stethoscope(k), f'stethoscope, option {k + 1}; origin at the chest piece')
        save(f'syringe_{k + 1}', (-38, -66, 76, 164), syringe_body(k), f'syringe without its plunger, option {k + 1}; origin mid barrel')
        save(f'bottle_{k + 1}', (-36, -62, 72, 120), bottle(k), f'pill bottle, option {k + 1}; origin at its centre')
    save('thermometer_scale', (-50, -16, 100, 32), thermo_scale(), 'degree marks on a thermometer in place')
    save('mercury', (-2, -6, 116, 12), mercury(), 'mercury column; origin at its bulb end')
    save('plunger', (-26, -118, 52, 130), plunger_rod(), 'syringe plunger; origin at the stopper top')
    save('liquid', (-16, -101, 32, 102), liquid(), 'medicine in a syringe, 100 high; origin at the bottom')
    save('drop', (-10, -12, 20, 24), drop(), 'a drop of medicine')
    save('vial', (-30, -58, 60, 112), vial(), 'medicine vial; origin at its centre')
    save('capsule', (-16, -16, 32, 32), capsule(0, 0), 'a pill; origin at its centre')
    save('counter', (-50, -26, 100, 56), counter_plate(False), 'pill counter plate')
    save('counter_done', (-50, -26, 100, 56), counter_plate(True), 'pill counter plate, bottle done')
    for st in (1, 2, 3):
        save(f'spot_s_{st}', (-30, -30, 60, 60), ring_s(st), ['listening spot to do', 'listening spot, listening', 'listening spot done'][st - 1])
    for st in (1, 2):
        save(f'spot_i_{st}', (-22, -20, 44, 40), ring_i(st), ['injection spot to do', 'injection spot, injected'][st - 1])
    save('heart', (-20, -18, 40, 34), heart(0, 0, 1), 'a beating heart')
    save('wave', (-33, -33, 66, 66), wave(), 'a heartbeat wave')
    save('swipe_arrow', (-27, -60, 54, 120), swipe_arrow(), 'swipe hint arrow, pointing down')
    save('finger_dot', (-20, -20, 40, 40), finger_dot(), 'a fingertip sliding along the swipe hint')
    ic = icons()
    for n in range(15):
        r, o = n // 3 + 1, n % 3
        save(f'bt_{r}{o}_on', (-40, -40, 80, 80), button(ic[n], True, ''), f'option {o} of row {r}, owned')
        save(f'bt_{r}{o}_off', (-40, -40, 80, 80), button(ic[n], False, ''), f'option {o} of row {r}, not owned (coin tag)')
    write_layout()


def write_layout():
    px, py = PERS
    kids = []
    kids.append({'name': 'mcBack', 'mouse': False, 'looks': ['flu/room']})
    kids.append({'name': 'pers', 'x': px, 'y': py, 'mouse': False,
                 'looks': [f'flu/patient_{i}' for i in range(1, 6)],
                 'children': [
                     hit('hitMc', MOUTH[0], MOUTH[1], 0.44),
                     hit('hit2Mc', FOREHEAD[0], FOREHEAD[1], 0.7, 0.4),
                     {'name': 'mc', 'x': -40, 'y': -62, 'looks': [None, 'flu/teddy'],
                      'comment': 'the pose: look 2 hugs the teddy for the injection'},
                 ]})
    kids.append({'name': 'gura', 'x': px + MOUTH[0], 'y': py + MOUTH[1], 'in': [5],
                 'looks': [f'flu/mouth_{i}' for i in range(1, 6)]})
    # listening spots: the ring sits where the stethoscope's chest piece lands
    ox, oy = ON_SPOT_S
    listen_n = 80
    for i, (rx, ry) in enumerate(RINGS_S):
        beats = []
        for a in range(1, listen_n + 1, 10):
            beats += [{'at': a, 'scale': 0.75}, {'at': min(a + 4, listen_n), 'scale': 1.1}]
        w1 = []
        for a in range(1, listen_n + 1, 20):
            w1 += [{'at': a, 'scale': 0.8, 'alpha': 0.9}, {'at': min(a + 19, listen_n), 'scale': 2.0, 'alpha': 0}]
        w2 = [{'at': 1, 'alpha': 0}]
        for a in (11, 31, 51, 71):
            w2 += [{'at': a, 'scale': 0.8, 'alpha': 0.9}, {'at': min(a + 19, listen_n), 'scale': 2.0, 'alpha': 0}]
        kids.append({'name': f'locS_{i}', 'x': rx - ox, 'y': ry - oy, 'in': [3], 'looks': 3, 'mouse': False,
                     'comment': 'looks: 1 to do, 2 listening (its mc plays), 3 done',
                     'children': [
                         {'name': 'ring', 'x': ox, 'y': oy, 'in': [1], 'looks': ['flu/spot_s_1']},
                         {'name': 'ringOn', 'x': ox, 'y': oy, 'in': [2], 'looks': ['flu/spot_s_2']},
                         {'name': 'mc', 'x': ox, 'y': oy, 'in': [2], 'looks': listen_n, 'end': 'finalAnim',
                          'tracks': {'heart': beats, 'w1': w1, 'w2': w2},
                          'children': [
                              {'name': 'w1', 'looks': ['flu/wave']},
                              {'name': 'w2', 'alpha': 0, 'looks': ['flu/wave']},
                              {'name': 'heart', 'x': 0, 'y': -40, 'looks': ['flu/heart']},
                          ]},
                         {'name': 'ringDone', 'x': ox, 'y': oy, 'in': [3], 'looks': ['flu/spot_s_3']},
                     ]})
    # injection spots: the ring sits under the needle of the syringe on the spot
    ix, iy = RING_FROM_SPOT_I
    for i, (rx, ry) in enumerate(RINGS_I):
        kids.append({'name': f'locI_{i}', 'x': r2(rx - ix), 'y': r2(ry - iy), 'in': [4], 'visible': False,
                     'mouse': False, 'looks': 2, 'comment': 'looks: 1 to do, 2 injected',
                     'children': [
                         {'name': 'ring', 'x': r2(ix), 'y': r2(iy), 'in': [1], 'looks': ['flu/spot_i_1']},
                         {'name': 'done', 'x': r2(ix), 'y': r2(iy), 'in': [2], 'looks': ['flu/spot_i_2']},
                     ]})
    kids.append({'name': 'mcGheata', 'x': 900, 'y': 480, 'in': [2, 3, 4, 5], 'mouse': False,
                 'looks': [f'flu/ice_{k}' for k in (1, 2, 3)], 'children': [hit('hitMc', 0, 0, 0.5)]})
    merc_n = 60
    kids.append({'name': 'mcTermometru', 'x': 870, 'y': 430, 'rotation': 20, 'in': [2, 3, 4], 'mouse': False,
                 'looks': [f'flu/thermometer_{k}' for k in (1, 2, 3)],
                 'children': [
                     {'name': 'mcMaskT', 'looks': [None, 'flu/thermometer_scale']},
                     {'name': 'mcMask', 'x': -70, 'looks': merc_n, 'end': 'finalAnim',
                      'comment': 'the mercury rises and reports finalAnim',
                      'tracks': {'bar': [{'at': 1, 'scaleX': 0.06}, {'at': merc_n, 'scaleX': 1}]},
                      'children': [{'name': 'bar', 'scaleX': 0.06, 'looks': ['flu/mercury']}]},
                     hit('hitMc', -70, 0, 0.26),
                 ]})
    bar = {'name': 'baraLoad', 'x': LOAD_BAR[0], 'y': LOAD_BAR[1], 'in': [2], 'visible': False, 'mouse': False,
           'children': [{'name': 'back', 'looks': ['level/load_back']},
                        {'name': 'mcMask', 'x': -150, 'looks': ['level/load_fill']},
                        {'name': 'front', 'looks': ['level/load_front']}]}
    kids.append(bar)
    kids.append({'name': 'parkS', 'x': PARK_S[0], 'y': PARK_S[1], 'in': [3], 'comment': 'where the stethoscope waits'})
    kids.append({'name': 'mcStetoscop', 'x': REST_S[0], 'y': REST_S[1], 'in': [3],
                 'looks': [f'flu/stethoscope_{k}' for k in (1, 2, 3)], 'children': [hit('hitMc', 0, 0, 0.36)]})
    # syringes
    kids.append({'name': 'mcFiola', 'x': VIAL[0], 'y': VIAL[1], 'in': [4], 'mouse': False, 'looks': ['flu/vial']})
    tip_in_vial = (VIAL[0], VIAL[1] - 50)
    trage_at = (tip_in_vial[0] - TIP_I[0], tip_in_vial[1] - TIP_I[1])
    kids.append(syringe('mcSeringaTrage', trage_at, filling=True))
    kids.append({'name': 'parkI', 'x': PARK_I[0], 'y': PARK_I[1], 'in': [4], 'comment': 'where the syringe waits'})
    kids.append(syringe('mcSeringaImpinge', PARK_I, filling=False))
    hint_at = rot((-50, -108), TILT)
    swipe_n = 44
    kids.append({'name': 'animSwipe', 'x': r2(trage_at[0] + hint_at[0]), 'y': r2(trage_at[1] + hint_at[1]),
                 'in': [4], 'visible': False, 'mouse': False, 'looks': swipe_n,
                 'comment': 'points down; the level turns it along the syringe in use',
                 'tracks': {'dot': [{'at': 1, 'y': -44, 'alpha': 0}, {'at': 6, 'y': -40, 'alpha': 1},
                                    {'at': 34, 'y': 36, 'alpha': 1}, {'at': swipe_n, 'y': 44, 'alpha': 0}]},
                 'children': [{'name': 'arrow', 'looks': ['flu/swipe_arrow']},
                              {'name': 'dot', 'y': -44, 'alpha': 0, 'looks': ['flu/finger_dot']}]})
    # pills
    kids.append({'name': 'giveSticla', 'x': GIVE[0], 'y': GIVE[1], 'in': [5], 'comment': 'a bottle by the mouth'})
    to_mouth = (px + MOUTH[0] - GIVE[0], py + MOUTH[1] - GIVE[1] + 2)
    pill_n = 30
    for i, (bx, by) in enumerate(BOTTLES):
        path_keys = [{'at': 1, 'x': 0, 'y': -58, 'alpha': 0, 'scale': 1}, {'at': 2, 'x': 0, 'y': -58, 'alpha': 1},
                     {'at': 12, 'x': r2(to_mouth[0] * 0.45), 'y': -96, 'scale': 1.2, 'rotation': -140},
                     {'at': 26, 'x': r2(to_mouth[0]), 'y': r2(to_mouth[1]), 'alpha': 1, 'scale': 0.7, 'rotation': -300},
                     {'at': pill_n, 'x': r2(to_mouth[0]), 'y': r2(to_mouth[1]), 'alpha': 0, 'scale': 0.3, 'rotation': -300}]
        kids.append({'name': f'mcSticla_{i}', 'x': bx, 'y': by, 'in': [5],
                     'looks': [f'flu/bottle_{k}' for k in (1, 2, 3)],
                     'children': [{'name': 'mc', 'looks': pill_n, 'end': 'finalAnim', 'mouse': False,
                                   'comment': 'rests at look 1; played from look 2 a pill flies into the mouth',
                                   'tracks': {'pill': path_keys},
                                   'children': [{'name': 'pill', 'y': -58, 'alpha': 0, 'looks': ['flu/capsule']}]}]})
    kids.append({'name': 'mcPast', 'in': [5], 'mouse': False, 'comment': 'the pill counters, one per bottle',
                 'children': [{'name': f'locS_{i}', 'x': bx, 'y': COUNTERS_Y,
                               'looks': ['flu/counter', 'flu/counter_done'],
                               'children': [{'name': 'txtPast', 'x': -10, 'y': -20,
                                             'text': {'value': '0/3', 'size': 26, 'color': '#4a2c2a', 'align': 'center',
                                                      'w': 54, 'h': 40, 'bold': True}}]}
                              for i, (bx, by) in enumerate(BOTTLES)]})
    # the frame's objects
    for n in range(15):
        r, o = n // 3 + 1, n % 3
        kids.append({'name': f'bt_{r}{o}', 'x': COL_X[o], 'y': ROW_Y[r - 1],
                     'looks': [f'flu/bt_{r}{o}_off', f'flu/bt_{r}{o}_on']})
    kids.append({'name': 'baraScor', 'x': 512, 'y': 36, 'looks': 16, 'mouse': False,
                 'tracks': {'fill': [{'at': 1, 'scaleX': 0.02, 'alpha': 0}, {'at': 2, 'scaleX': 0.07, 'alpha': 1},
                                     {'at': 16, 'scaleX': 1}]},
                 'children': [{'name': 'back', 'looks': ['level/score_back']},
                              {'name': 'fill', 'x': -150, 'scaleX': 0.02, 'alpha': 0, 'looks': ['level/score_fill']},
                              {'name': 'front', 'looks': ['level/score_front']}]})
    kids.append({'name': 'mcSageata', 'visible': False, 'mouse': False, 'looks': 12,
                 'comment': 'points down with its tip at the origin; the child bobs',
                 'tracks': {'mc': [{'at': 1, 'y': 0}, {'at': 6, 'y': -18}, {'at': 12, 'y': -3}]},
                 'children': [{'name': 'mc', 'looks': ['level/arrow']}]})
    root = {'name': 'level_flu', 'looks': 5,
            'comment': '1 patient and option buttons, 2 thermometer and ice pack, 3 stethoscope, 4 syringes, 5 pills',
            'children': kids}
    with open(os.path.join(HERE, '..', 'layouts', 'level_flu.json'), 'w') as fh:
        json.dump({'root': root}, fh, indent=1)
        fh.write('\n')


def syringe(name, at, filling):
    """A syringe with its plunger and five swipe points along its axis: pulled up to fill,
    pushed down to inject. Looks 1-5 of the plunger follow the points, then it plays on."""
    n = 5 + 24
    full, empty = -46, 50
    step = (empty - full) / 4
    if filling:
        tops = [empty - step * k for k in range(5)]
        points = [tops[k] - 104 - 6 for k in range(5)]
    else:
        tops = [full + step * k for k in range(5)]
        points = [tops[k] - 104 - 6 for k in range(5)]
    end_top = tops[-1]
    rod = [{'at': k + 1, 'y': r2(tops[k])} for k in range(5)] + [{'at': n, 'y': r2(end_top)}]
    liq = [{'at': k + 1, 'scaleY': r2(max(0.0, (58 - tops[k] - 9) / 100))} for k in range(5)] + \
          [{'at': n, 'scaleY': r2(max(0.0, (58 - end_top - 9) / 100))}]
    if filling:
        sp = [{'at': 1, 'alpha': 0, 'scale': 0.5}, {'at': 5, 'alpha': 0, 'scale': 0.5},
              {'at': 12, 'alpha': 1, 'scale': 1.3}, {'at': n, 'alpha': 0, 'scale': 0.8}]
        spark = {'name': 'spark', 'x': 26, 'y': -20, 'alpha': 0, 'looks': ['level/share_star']}
    else:
        sp = [{'at': 1, 'alpha': 0, 'y': NEEDLE}, {'at': 5, 'alpha': 0, 'y': NEEDLE},
              {'at': 10, 'alpha': 1, 'y': NEEDLE + 4}, {'at': n, 'alpha': 0, 'y': NEEDLE + 16}]
        spark = {'name': 'spark', 'x': 0, 'y': NEEDLE, 'alpha': 0, 'looks': ['flu/drop']}
    pts = []
    for k in reversed(range(5)):
        # the first point is the one pressed: big enough for a finger
        pts.append(hit(f'p_{k}', 0, points[k], 0.56, 0.48 if k == 0 else 0.22))
    kids = [{'name': 'mc', 'looks': n, 'end': 'finalAnim', 'mouse': False,
             'comment': 'the plunger: one look per swipe point reached, then it plays on',
             'tracks': {'rod': rod, 'liquid': liq, 'spark': sp},
             'children': [{'name': 'liquid', 'y': 58, 'looks': ['flu/liquid']},
                          {'name': 'rod', 'y': r2(tops[0]), 'looks': ['flu/plunger']},
                          spark]}]
    kids += pts
    if not filling:
        kids.append(hit('hitMc', 0, NEEDLE, 0.16))
    o = {'name': name, 'x': r2(at[0]), 'y': r2(at[1]), 'rotation': TILT, 'in': [4],
         'looks': [f'flu/syringe_{k}' for k in (1, 2, 3)], 'children': kids}
    if not filling:
        o['visible'] = False
    return o


if __name__ == '__main__':
    build()
    print('flu: injection ring from spot origin', [r2(v) for v in RING_FROM_SPOT_I],
          'hint beside the syringe', [r2(v) for v in rot((50, -100), TILT)])
