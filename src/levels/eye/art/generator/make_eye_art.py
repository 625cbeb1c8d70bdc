"""Draws the eye level's art (src/levels/eye/art) and writes its layout
(src/levels/eye/layouts/level_eye.json). Run: python3 src/levels/eye/art/generator/make_eye_art.py"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVEL = os.path.abspath(os.path.join(HERE, '..', '..'))
REPO = os.path.abspath(os.path.join(LEVEL, '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'assets', 'art', 'lobby', 'generator'))
from base import (INK, WHITE, C, f, svg, g, rect, circle, ellipse, path, poly, line, stroke, box, ball,
                  oval, shape, pshape, underlay, shadow, star_pts)  # noqa: E402

ART_OUT = os.path.join(LEVEL, 'art')
KIT_ART = os.path.join(REPO, 'assets', 'art')

# Where things stand on the stage. The patient is a customer drawn SCALE times the template,
# standing behind the desk with the feet at (PX, PY).
SCALE = 3.4
PX, PY = 540, 560
EYE_DX, EYE_Y = 9 * SCALE, PY - 82 * SCALE
DESK_Y = 470
ROW_Y = [176, 286, 396, 506]
OPT_X = [49, 123, 197]
# Sight test.
CARD = (865, 222)
ANSWER_Y, ANSWER_X = 436, [765, 865, 965]
MARK_Y, MARK_X = 540, [785, 865, 945]
# Drops.
BOTTLE_X, BOTTLE_Y, COUNTER_Y = [800, 930], 412, 548
# Lenses: the device slides down from above the stage onto the patient's face.
DEVICE_IN_Y, DEVICE_OUT_Y = 290, -330
SLOT_DX = 132
CHART = (868, 176)
CHART_DX = 92
LENS_BT_Y = 540
LENS_BT_X = [362, 446, 590, 674, 818, 902]
# Glasses.
GLASSES_BT_X, GLASSES_BT_Y = [806, 932], [168, 276, 384]

TINTS = [C['sky'], C['green'], C['sunny'], C['pink'], C['tang'], C['grape']]
ANSWER_COLS = [C['red'], C['tang'], C['green'], C['ocean'], C['grape']]
BOTTLE_COLS = [C['ocean'], C['green'], C['grape']]
written = []


def save(name, vb, body, comment):
    p = os.path.join(ART_OUT, name + '.svg')
    with open(p, 'w') as fh:
        fh.write(svg(vb, body, comment))
    written.append(name)
    return 'eye/' + name


def inner_svg(p):
    s = open(p).read()
    s = re.sub(r'<\?xml[^>]*>', '', s)
    s = re.sub(r'<!--.*?-->', '', s, flags=re.S)
    return re.sub(r'</?svg[^>]*>', '', s).strip()


def scaled(body, k):
    """Template art drawn k times bigger with outlines kept at kit width (3 template units -> 4)."""
    body = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{f(float(m.group(1)) * 4 / (3 * k))}"', body)
    return g(body, tr=f'scale({f(k)})')


# ---------------------------------------------------------------- patient and glasses

def patients():
    out = []
    for n in range(1, 6):
        body = inner_svg(os.path.join(KIT_ART, 'characters', f'customer_{n}.svg'))
        if n == 5:
            # Her own glasses come off for the sight test.
            body = '\n'.join(l for l in body.split('\n') if 'fill-opacity="0.35"' not in l and 'M-1,-83 q1,-2' not in l)
        vb = (-48 * SCALE, -126 * SCALE, 96 * SCALE, 134 * SCALE)
        out.append(save(f'patient_{n}', vb, scaled(body, SCALE),
                        f'customer {n} at the eye doctor, {SCALE} times the template; origin at the feet'))
    return out


def glasses_on_face():
    out = []
    for n in range(1, 7):
        body = inner_svg(os.path.join(KIT_ART, 'level', f'share_glasses_{n}.svg'))
        vb = (-30 * SCALE, -98 * SCALE, 60 * SCALE, 32 * SCALE)
        out.append(save(f'glasses_{n}', vb, scaled(body, SCALE),
                        f'glasses {n} on the patient; origin at the feet like the patient'))
    return out


def glasses_icon(n, cx, cy, k, outline=4):
    """Glasses n centred on (cx, cy), k times the template, the template's 3-unit lines `outline` wide."""
    body = inner_svg(os.path.join(KIT_ART, 'level', f'share_glasses_{n}.svg'))
    body = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{f(float(m.group(1)) * outline / (3 * k))}"', body)
    return g(body, tr=f'translate({f(cx)} {f(cy)}) scale({f(k)}) translate(0 82)')


# ---------------------------------------------------------------- room and desk

def eye_symbol(cx, cy, w, iris=C['ocean']):
    h = w * 0.55
    d = (f'M{f(cx - w / 2)},{f(cy)} Q{f(cx)},{f(cy - h)} {f(cx + w / 2)},{f(cy)} '
         f'Q{f(cx)},{f(cy + h)} {f(cx - w / 2)},{f(cy)} Z')
    s = path(d, fill=WHITE, stroke=INK, stroke_width=4, stroke_linejoin='round')
    s += ball(cx, cy, w * 0.2, iris, ow=3)
    s += circle(cx, cy, w * 0.09, fill=INK)
    s += circle(cx - w * 0.06, cy - w * 0.06, w * 0.035, fill=WHITE)
    return s


def room():
    s = rect(0, 0, 1024, 600, fill=C['sky'][1])
    for x in range(250, 1030, 56):
        s += rect(x, 0, 26, 300, fill='#d9f6ff')
    s += rect(240, 300, 784, 300, fill=C['cream'][0])
    for x in range(262, 1030, 64):
        s += circle(x, 340, 6, fill=C['cream'][2])
    s += line(240, 300, 1024, 300, stroke=INK, stroke_width=4)
    s += rect(240, 300, 784, 12, fill=WHITE) + line(240, 312, 1024, 312, stroke=INK, stroke_width=3)
    # A sight chart poster with rows of shrinking eyes, and a lamp.
    s += shadow(336, 218, 64, 6)
    s += box(282, 70, 110, 146, C['cream'], r=12)
    for row, (n, w) in enumerate(((1, 40), (2, 26), (3, 18), (4, 13))):
        y = 100 + row * 30 - (6 if row == 0 else 0)
        for i in range(n):
            x = 337 + (i - (n - 1) / 2) * (w + 6)
            h = w * 0.5
            s += path(f'M{f(x - w / 2)},{f(y)} Q{f(x)},{f(y - h)} {f(x + w / 2)},{f(y)} Q{f(x)},{f(y + h)} {f(x - w / 2)},{f(y)} Z',
                      fill=WHITE, stroke=INK, stroke_width=2.5)
            s += circle(x, y, w * 0.16, fill=[C['red'], C['ocean'], C['green'], C['grape']][row][0])
    s += circle(337, 66, 5, fill=C['red'][0], stroke=INK, stroke_width=2)
    # The chair the patient sits on, behind them.
    s += box(PX - 130, 318, 260, 180, C['grape'], r=40)
    s += rect(PX - 104, 340, 208, 26, rx=13, fill=C['grape'][1], opacity=0.6)
    # The panel of option buttons.
    s += rect(16, 20, 226, 576, rx=26, fill=INK, opacity=0.25)
    s += box(10, 12, 226, 576, C['ocean'], r=26, fleck=False)
    s += rect(26, 24, 60, 8, rx=4, fill=C['ocean'][1]) + circle(96, 28, 4, fill=C['ocean'][1])
    s += circle(123, 70, 46, fill=C['ocean'][2])
    s += eye_symbol(123, 70, 70)
    for y in ROW_Y:
        s += box(18, y - 45, 210, 90, C['cream'], r=45, fleck=False)
        for x in OPT_X:
            s += circle(x, y, 30, fill=C['cream'][2])
    for x, y in ((28, 120), (218, 120), (28, 560), (218, 560)):
        s += circle(x, y, 5, fill=C['ocean'][1], stroke=INK, stroke_width=2)
    return save('room', (0, 0, 1024, 600), s, 'eye doctor room: wall, sight chart poster, chair, option panel')


def desk():
    s = rect(236, DESK_Y + 8, 800, 140, fill=INK, opacity=0.25)
    s += box(238, DESK_Y, 792, 26, C['white'], r=12, fleck=False)
    s += rect(244, DESK_Y + 24, 780, 120, fill=C['ocean'][2])
    s += rect(244, DESK_Y + 24, 780, 100, fill=C['ocean'][0])
    s += line(244, DESK_Y + 26, 1024, DESK_Y + 26, stroke=INK, stroke_width=4)
    s += line(244, DESK_Y + 24, 244, 600, stroke=INK, stroke_width=4)
    for x in (330, 560, 790):
        s += rect(x, DESK_Y + 50, 150, 14, rx=7, fill=C['ocean'][1], opacity=0.7)
    return save('desk', (230, DESK_Y - 4, 794, 600 - DESK_Y + 4), s, 'the desk in front of the patient; drawn at its stage place')


# ---------------------------------------------------------------- sight test

def hand(n):
    """A doctor's hand on a card showing n fingers (1..5)."""
    s = shadow(0, 128, 110, 8)
    s += box(-112, -126, 224, 252, C['cream'], r=30, fleck=False)
    s += rect(-100, -114, 200, 228, rx=22, fill='none', stroke=C['cream'][2], stroke_width=3, stroke_dasharray='9 7')
    skin, shade = '#ffd9bc', '#f0b892'
    fingers = [(-36, -62), (-12, -76), (12, -70), (36, -48)]  # index .. little: x and raised top
    up = {1: [0], 2: [0, 1], 3: [0, 1, 2], 4: [0, 1, 2, 3], 5: [0, 1, 2, 3]}[n]
    thumb_up = n == 5
    parts = []
    for i, (x, top) in enumerate(fingers):
        t = top if i in up else 2
        parts.append(rect(x - 12, t, 24, 70 - t, rx=12))
    if thumb_up:
        parts.append(g(rect(-12, -56, 24, 68, rx=12), tr='translate(-44 52) rotate(-42)'))
    else:
        parts.append(g(rect(-12, -40, 24, 52, rx=12), tr='translate(-30 48) rotate(62)'))
    palm = path('M-50,10 Q-52,84 -30,92 L30,92 Q52,84 50,10 Z')
    parts.insert(0, palm)
    body = ''.join(parts)
    s += g(body, fill=INK, stroke=INK, stroke_width=8, stroke_linejoin='round')
    s += g(body, fill=shade)
    # Light skin over the shade, a band of shade left at the bottom of every part.
    lit = []
    for i, (x, top) in enumerate(fingers):
        t = top if i in up else 2
        lit.append(rect(x - 12, t, 20, 62 - t, rx=10))
    lit.append(path('M-50,10 Q-50,78 -28,84 L26,84 Q46,76 46,10 Z'))
    if thumb_up:
        lit.append(g(rect(-12, -56, 20, 62, rx=10), tr='translate(-44 52) rotate(-42)'))
    else:
        lit.append(g(rect(-12, -40, 20, 46, rx=10), tr='translate(-30 48) rotate(62)'))
    s += g(''.join(lit), fill=skin)
    for i, (x, top) in enumerate(fingers):
        if i in up:
            s += rect(x - 7, top + 5, 12, 12, rx=5, fill='#fff0e6', stroke=shade, stroke_width=2)
        else:
            s += path(f'M{x - 9},{14} Q{x},{22} {x + 9},{14}', **stroke(shade, 3))
    if thumb_up:
        s += g(rect(-7, -51, 12, 12, rx=5, fill='#fff0e6', stroke=shade, stroke_width=2), tr='translate(-44 52) rotate(-42)')
    s += path('M-22,56 Q0,64 22,56', **stroke(shade, 3))
    # The white coat's sleeve.
    s += box(-46, 88, 92, 30, C['white'], r=8, ow=4, fleck=False)
    s += line(-46, 98, 46, 98, stroke=C['ocean'][0], stroke_width=4)
    return save(f'hand_{n}', (-118, -132, 236, 268), s, f'the hand shows {n} finger(s); origin at the card centre')


DIGITS = {
    1: 'M-10,-16 L4,-26 L4,26',
    2: 'M-13,-13 Q-12,-27 1,-27 Q14,-27 14,-14 Q14,-3 -14,26 L15,26',
    3: 'M-13,-21 Q-2,-31 9,-24 Q17,-16 10,-6 Q5,-1 -2,-1 Q13,-1 15,11 Q15,27 -1,27 Q-10,27 -15,20',
    4: 'M7,26 L7,-26 L-15,9 L16,9',
    5: 'M14,-26 L-9,-26 L-12,-3 Q-3,-8 6,-6 Q16,-2 16,10 Q15,27 -1,27 Q-10,27 -15,20',
}


def digit(n, cx, cy, k=1.0, col=WHITE):
    d = DIGITS[n]
    tr = f'translate({f(cx)} {f(cy)}) scale({f(k)})'
    return (g(path(d, **stroke(INK, 15)), tr=tr) + g(path(d, **stroke(col, 8)), tr=tr))


def answer(n):
    col = ANSWER_COLS[n - 1]
    s = circle(0, 4, 45, fill=INK, opacity=0.25)
    s += ball(0, 0, 44, col)
    s += digit(n, 0, -7, 0.86)
    for i in range(n):
        x = (i - (n - 1) / 2) * 10
        s += circle(x, 28, 3.4, fill=WHITE, stroke=INK, stroke_width=1.5)
    return save(f'answer_{n}', (-48, -48, 96, 100), s, f'answer button for {n}; origin at its centre')


def marks():
    out = []
    for k in (1, 2, 3):
        s = circle(0, 3, 31, fill=INK, opacity=0.2)
        s += circle(0, 0, 30, fill=C['cream'][0], stroke=C['pebble'][0], stroke_width=4)
        s += poly(star_pts(0, 1, 21, 9), fill=C['pebble'][1], stroke=C['pebble'][0], stroke_width=3, stroke_linejoin='round')
        for i in range(k):
            s += circle((i - (k - 1) / 2) * 7, 2, 2.4, fill=C['pebble'][2])
        out.append(save(f'mark_{k}', (-34, -34, 68, 70), s, f'streak mark {k}, not earned yet'))
    s = circle(0, 3, 31, fill=INK, opacity=0.25)
    s += ball(0, 0, 30, C['sunny'], ow=4, fleck=False)
    s += shape(star_pts(0, 1, 23, 10), C['white'], ow=3, fleck=False, band=0.1)
    s += poly(star_pts(22, -22, 7, 2.6, 4), fill=WHITE, stroke=INK, stroke_width=1.5)
    out.append(save('mark_done', (-34, -34, 68, 70), s, 'streak mark earned: a right answer'))
    return out


# ---------------------------------------------------------------- drops

def bottle_shape(col, sym):
    # No shadow: the bottle is turned over above the eye.
    s = box(-30, -30, 60, 92, col, r=18)
    s += box(-14, -48, 28, 20, C['white'], r=6, ow=3, fleck=False)
    s += poly([(-8, -48), (8, -48), (3, -70), (-3, -70)], fill=WHITE, stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += rect(-22, 2, 44, 34, rx=8, fill=WHITE, stroke=INK, stroke_width=2.5)
    s += sym
    return s


BOTTLE_SYMS = [
    rect(-3.5, 8, 7, 22, fill=C['red'][0]) + rect(-11, 15.5, 22, 7, fill=C['red'][0]),
    path('M0,31 C-15,22 -12,9 0,15 C12,9 15,22 0,31 Z', fill=C['green'][0], stroke=INK, stroke_width=2),
    poly(star_pts(0, 19, 13, 5.5), fill=C['sunny'][0], stroke=INK, stroke_width=2, stroke_linejoin='round'),
]


def bottles():
    out = []
    for k in range(3):
        out.append(save(f'bottle_{k + 1}', (-36, -74, 72, 144), bottle_shape(BOTTLE_COLS[k], BOTTLE_SYMS[k]),
                        f'eye-drop bottle of option {k + 1}; origin at its middle, nozzle up'))
    # The drop falls from the nozzle; the bottle is turned over while dropping, so it points up here.
    s = path('M0,12 Q-9,-2 -9,-7 Q-9,-14 0,-14 Q9,-14 9,-7 Q9,-2 0,12 Z', fill=C['sky'][0], stroke=INK, stroke_width=2.5)
    s += ellipse(-3, -8, 2.5, 3.5, fill=WHITE)
    save('drop', (-12, -17, 24, 32), s, 'one drop; its point is toward the bottle')
    s = ''
    for a in range(0, 360, 60):
        r = math.radians(a)
        s += line(10 * math.cos(r), 10 * math.sin(r) * 0.6, 18 * math.cos(r), 18 * math.sin(r) * 0.6,
                  stroke=C['sky'][2], stroke_width=4, stroke_linecap='round')
    save('splash', (-22, -14, 44, 28), s, 'the drop lands')
    return out


def counters():
    s = shadow(0, 27, 58, 5)
    s += box(-60, -24, 120, 48, C['cream'], r=24, fleck=False)
    s += path('M-36,10 Q-46,-1 -46,-5 Q-46,-14 -36,-14 Q-26,-14 -26,-5 Q-26,-1 -36,10 Z', fill=C['sky'][0],
              stroke=INK, stroke_width=2.5)
    a = save('counter', (-64, -28, 128, 60), s, 'drops given from a bottle; the text sits right of the drop')
    s = shadow(0, 27, 58, 5)
    s += box(-60, -24, 120, 48, C['green'], r=24, fleck=False)
    s += path('M-45,-2 L-38,6 L-26,-10', **stroke(INK, 9)) + path('M-45,-2 L-38,6 L-26,-10', **stroke(WHITE, 4))
    b = save('counter_done', (-64, -28, 128, 60), s, 'a bottle is done')
    return [a, b]


# ---------------------------------------------------------------- lenses

def symbol(n, cx, cy, r):
    """The mark on lens n, white with an outline, about 2r across."""
    if n == 1:
        pts = star_pts(cx, cy + r * 0.08, r, r * 0.45)
    elif n == 2:
        d = (f'M{f(cx)},{f(cy + r * 0.9)} C{f(cx - r * 1.3)},{f(cy + r * 0.1)} {f(cx - r * 0.9)},{f(cy - r * 1.05)} '
             f'{f(cx)},{f(cy - r * 0.35)} C{f(cx + r * 0.9)},{f(cy - r * 1.05)} {f(cx + r * 1.3)},{f(cy + r * 0.1)} '
             f'{f(cx)},{f(cy + r * 0.9)} Z')
        return path(d, fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    elif n == 3:
        return circle(cx, cy, r * 0.72, fill=WHITE, stroke=INK, stroke_width=2.5)
    elif n == 4:
        d = (f'M{f(cx + r * 0.2)},{f(cy - r * 0.95)} A{f(r * 0.95)},{f(r * 0.95)} 0 1 0 {f(cx + r * 0.85)},{f(cy + r * 0.5)} '
             f'A{f(r * 0.75)},{f(r * 0.75)} 0 0 1 {f(cx + r * 0.2)},{f(cy - r * 0.95)} Z')
        return path(d, fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    elif n == 5:
        pts = [(cx, cy - r * 0.9), (cx + r * 0.95, cy + r * 0.75), (cx - r * 0.95, cy + r * 0.75)]
    else:
        pts = [(cx, cy - r), (cx + r * 0.75, cy), (cx, cy + r), (cx - r * 0.75, cy)]
    return poly(pts, fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')


def lens_art(n, r, cx=0, cy=0, ow=3):
    s = circle(cx, cy, r, fill=C['pebble'][2]) + circle(cx, cy - r * 0.06, r * 0.94, fill=C['pebble'][1])
    s += circle(cx, cy, r, fill='none', stroke=INK, stroke_width=ow)
    s += ball(cx, cy, r * 0.76, TINTS[n - 1], ow=2.5, fleck=True)
    s += symbol(n, cx, cy + r * 0.02, r * 0.36)
    return s


def lenses():
    out = []
    for n in range(1, 7):
        out.append(save(f'lens_{n}', (-44, -44, 88, 88), lens_art(n, 40), f'lens {n}; origin at its centre'))
    for n in range(1, 7):
        save(f'chart_lens_{n}', (-34, -34, 68, 68), lens_art(n, 30), f'lens {n} as the chart asks for it')
    s = circle(0, 0, 42, fill=WHITE, fill_opacity=0.25, stroke=WHITE, stroke_width=4, stroke_dasharray='10 8')
    save('slot_empty', (-46, -46, 92, 92), s, 'an empty lens slot: the face shows through')
    s = circle(0, 2, 19, fill=INK, opacity=0.25) + ball(0, 0, 18, C['green'], ow=3, fleck=False)
    s += path('M-8,0 L-2,6 L9,-6', **stroke(WHITE, 5))
    save('verdict_right', (-22, -22, 44, 46), s, 'the slot holds the lens asked for')
    s = circle(0, 2, 19, fill=INK, opacity=0.25) + ball(0, 0, 18, C['red'], ow=3, fleck=False)
    s += path('M-7,-7 L7,7 M7,-7 L-7,7', **stroke(WHITE, 5))
    save('verdict_wrong', (-22, -22, 44, 46), s, 'the slot holds another lens')
    return out


def chart():
    s = shadow(0, 108, 150, 8)
    s += box(-150, -100, 300, 204, C['cream'], r=24, fleck=False)
    s += rect(-150, -100, 300, 52, rx=24, fill=C['ocean'][0])
    s += rect(-150, -70, 300, 22, fill=C['ocean'][0])
    s += rect(-150, -100, 300, 204, rx=24, fill='none', stroke=INK, stroke_width=4)
    s += line(-150, -48, 150, -48, stroke=INK, stroke_width=3)
    s += eye_symbol(0, -74, 58)
    # A small picture of the device: each circle is one of its slots, left to right.
    s += box(-138, -26, 276, 104, C['pebble'], r=22, fleck=False, ow=3)
    for i in range(3):
        s += circle((i - 1) * CHART_DX, 26, 36, fill=C['pebble'][2], stroke=INK, stroke_width=3)
        s += circle((i - 1) * CHART_DX, 26, 31, fill=WHITE, stroke=C['pebble'][0], stroke_width=2, stroke_dasharray='6 5')
    return save('chart', (-156, -106, 312, 222), s, 'the chart: which lens goes into each slot of the device')


def device():
    s = rect(-16, -560, 32, 500, fill=C['pebble'][2])
    s += rect(-16, -560, 24, 500, fill=C['pebble'][0])
    s += line(-16, -560, -16, -60, stroke=INK, stroke_width=4) + line(16, -560, 16, -60, stroke=INK, stroke_width=4)
    s += box(-44, -96, 88, 40, C['ocean'], r=14, fleck=False)
    # The body has a hole at every slot, so the patient's face shows through an empty one.
    holes = ''.join(f'M{f((i - 1) * SLOT_DX + 56)},0 A56,56 0 1 0 {f((i - 1) * SLOT_DX - 56)},0 '
                    f'A56,56 0 1 0 {f((i - 1) * SLOT_DX + 56)},0 Z ' for i in range(3))
    body = 'M-148,-74 L148,-74 A74,74 0 0 1 148,74 L-148,74 A74,74 0 0 1 -148,-74 Z ' + holes
    s += path(body, fill=INK, opacity=0.25, fill_rule='evenodd', transform='translate(4 8)')
    s += path(body, fill=C['pebble'][0], fill_rule='evenodd')
    s += rect(-150, 58, 300, 14, fill=C['pebble'][2])
    s += rect(-120, -64, 240, 8, rx=4, fill=C['pebble'][1])
    s += path(body, fill='none', stroke=INK, stroke_width=4, stroke_linejoin='round')
    for i in range(3):
        x = (i - 1) * SLOT_DX
        s += circle(x, 0, 56, fill='none', stroke=C['ocean'][0], stroke_width=8)
        s += circle(x, 0, 60, fill='none', stroke=INK, stroke_width=3) + circle(x, 0, 52, fill='none', stroke=INK, stroke_width=3)
    for x in (-206, 206):
        s += ball(x, 0, 16, C['red'], ow=3)
    return save('device', (-226, -566, 452, 648), s, 'the test device: three lens slots on an arm from the ceiling')


def lens_buttons():
    out = []
    for n in range(1, 7):
        on = circle(0, 3, 39, fill=INK, opacity=0.25) + ball(0, 0, 38, C['ocean'], fleck=True)
        on += circle(0, 0, 30, fill=WHITE, stroke=INK, stroke_width=3) + lens_art(n, 25, ow=3)
        off = circle(0, 3, 39, fill=INK, opacity=0.25) + ball(0, 0, 38, C['pebble'], fleck=True)
        off += circle(0, 0, 30, fill=C['pebble'][1], stroke=INK, stroke_width=3)
        off += g(lens_art(n, 25, ow=3), opacity=0.45) + padlock(22, 22)
        a = save(f'btl_{n}_off', (-44, -44, 88, 90), off, f'lens button {n}, lens not owned')
        b = save(f'btl_{n}_on', (-44, -44, 88, 90), on, f'lens button {n}, lens owned')
        out.append([a, b])
    return out


def padlock(cx, cy):
    s = circle(cx, cy + 2, 14, fill=INK, opacity=0.25) + ball(cx, cy, 13, C['pebble'], ow=3, fleck=False)
    s += path(f'M{cx - 4.5},{cy - 1} L{cx - 4.5},{cy - 5} Q{cx - 4.5},{cy - 10} {cx},{cy - 10} Q{cx + 4.5},{cy - 10} {cx + 4.5},{cy - 5} L{cx + 4.5},{cy - 1}',
              **stroke(WHITE, 3))
    s += rect(cx - 7, cy - 2, 14, 10, rx=2, fill=WHITE, stroke=INK, stroke_width=1.5)
    return s


def glasses_buttons():
    out = []
    for n in range(1, 7):
        on = rect(-58, -36, 120, 84, rx=22, fill=INK, opacity=0.25) + box(-62, -42, 124, 84, C['ocean'], r=22)
        on += rect(-50, -31, 100, 62, rx=16, fill=WHITE, stroke=INK, stroke_width=3) + glasses_icon(n, 0, 0, 2.3)
        off = rect(-58, -36, 120, 84, rx=22, fill=INK, opacity=0.25) + box(-62, -42, 124, 84, C['pebble'], r=22)
        off += rect(-50, -31, 100, 62, rx=16, fill=C['pebble'][1], stroke=INK, stroke_width=3)
        off += g(glasses_icon(n, 0, 0, 2.3), opacity=0.45) + padlock(44, 26)
        a = save(f'bto_{n}_off', (-66, -46, 132, 96), off, f'glasses button {n}, not owned')
        b = save(f'bto_{n}_on', (-66, -46, 132, 96), on, f'glasses button {n}, owned')
        out.append([a, b])
    return out


# ---------------------------------------------------------------- option buttons

def stopwatch(k):
    col = [C['green'], C['tang'], C['red']][k]
    frac = [5 / 6, 3 / 6, 2 / 6][k]
    s = rect(-5, -27, 10, 8, rx=2, fill=C['pebble'][0], stroke=INK, stroke_width=2.5)
    s += rect(-9, -31, 18, 6, rx=3, fill=col[0], stroke=INK, stroke_width=2.5)
    s += circle(0, 2, 20, fill=WHITE, stroke=INK, stroke_width=3)
    a = -math.pi / 2 + frac * 2 * math.pi
    large = 1 if frac > 0.5 else 0
    s += path(f'M0,2 L0,-15 A17,17 0 {large} 1 {f(17 * math.cos(a))},{f(2 + 17 * math.sin(a))} Z', fill=col[0])
    s += line(0, 2, 0, -13, stroke=INK, stroke_width=3, stroke_linecap='round') + circle(0, 2, 3, fill=INK)
    return s


def option_icon(row, k):
    if row == 1:
        return stopwatch(k)
    if row == 2:
        return g(bottle_shape(BOTTLE_COLS[k], BOTTLE_SYMS[k]), tr='translate(0 1) scale(0.34)')
    if row == 3:
        return lens_art(2 * k + 1, 15, -8, -7, ow=2.5) + lens_art(2 * k + 2, 15, 8, 9, ow=2.5)
    return glasses_icon(2 * k + 1, 0, -10, 1.15, 3) + glasses_icon(2 * k + 2, 0, 11, 1.15, 3)


def coin_badge():
    s = circle(22, 22, 15, fill=INK, opacity=0.25)
    s += circle(21, 20, 14, fill=C['sunny'][2])
    s += g(circle(21, 20, 14, fill=C['sunny'][0]), tr='translate(21 6) scale(0.86 0.86) translate(-21 -6)')
    s += ellipse(15.12, 14.12, 3.64, 1.82, fill=C['sunny'][1], transform='rotate(-40 15.12 14.12)')
    s += circle(21, 20, 14, fill='none', stroke=INK, stroke_width=3)
    s += circle(21, 20.56, 8.68, fill='none', stroke=C['sunny'][2], stroke_width=1.68)
    s += poly(star_pts(21, 20.8, 6, 2.6), fill=C['sunny'][1], stroke=C['sunny'][2], stroke_width=1, stroke_linejoin='round')
    return s


def option_buttons():
    names = {}
    for row in (1, 2, 3, 4):
        for k in range(3):
            icon = option_icon(row, k)
            on = circle(0, 3, 35, fill=INK, opacity=0.25) + ball(0, 0, 34, C['ocean']) + circle(0, 0, 27, fill=WHITE, stroke=INK, stroke_width=3) + icon
            off = (circle(0, 3, 35, fill=INK, opacity=0.25) + ball(0, 0, 34, C['pebble'])
                   + circle(0, 0, 27, fill=C['pebble'][1], stroke=INK, stroke_width=3) + g(icon, opacity=0.55) + coin_badge())
            a = save(f'bt_{row}{k}_off', (-40, -40, 80, 80), off, f'option {k} of row {row}, not owned (coin tag); origin at its centre')
            b = save(f'bt_{row}{k}_on', (-40, -40, 80, 80), on, f'option {k} of row {row}, owned; origin at its centre')
            names[(row, k)] = [a, b]
    return names


# ---------------------------------------------------------------- layout

def hit(x, y, scale):
    return {'name': 'hitMc', 'x': x, 'y': y, 'scaleX': scale, 'scaleY': scale, 'alpha': 0, 'looks': ['level/hit']}


def layout(art):
    ch = []
    ch.append({'name': 'mcBack', 'mouse': False, 'looks': [art['room']]})
    ch.append({'name': 'pers', 'x': PX, 'y': PY, 'looks': art['patients'], 'comment': 'the eyes take presses in the drops phase',
               'children': [dict(hit(-EYE_DX, EYE_Y - PY, 0.56), name='hitMc_0'), dict(hit(EYE_DX, EYE_Y - PY, 0.56), name='hitMc_1')]})
    ch.append({'name': 'mcOchelari', 'x': PX, 'y': PY, 'in': [5], 'alpha': 0, 'mouse': False, 'looks': art['glasses']})
    ch.append({'name': 'mcDesk', 'mouse': False, 'looks': [art['desk']]})
    # Sight test.
    ch.append({'name': 'iconDeget', 'x': CARD[0], 'y': CARD[1], 'in': [2], 'mouse': False, 'looks': art['hands']})
    for i, x in enumerate(ANSWER_X):
        ch.append({'name': f'bt_{i}', 'x': x, 'y': ANSWER_Y, 'in': [2], 'looks': art['answers']})
    for i, x in enumerate(MARK_X):
        ch.append({'name': f'btV_{i}', 'x': x, 'y': MARK_Y, 'in': [2], 'look': i + 1, 'mouse': False, 'looks': art['marks']})
    # Drops.
    for i, x in enumerate(BOTTLE_X):
        ch.append({'name': f'locS_{i}', 'x': x, 'y': COUNTER_Y, 'in': [3], 'mouse': False, 'looks': art['counters'],
                   'children': [{'name': 'txtPic', 'x': -24, 'y': -22, 'text': {
                       'value': '0/5', 'size': 28, 'color': INK, 'align': 'center', 'w': 76, 'h': 44, 'bold': True}}]})
    anim_looks = 18
    drop_keys = [{'at': 1, 'y': -74, 'alpha': 0, 'scale': 0.5}, {'at': 2, 'y': -74, 'alpha': 1, 'scale': 0.5},
                 {'at': 5, 'y': -78, 'alpha': 1, 'scale': 1}, {'at': 14, 'y': -106, 'alpha': 1, 'scale': 1},
                 {'at': 15, 'y': -108, 'alpha': 0, 'scale': 1}, {'at': anim_looks, 'y': -108, 'alpha': 0, 'scale': 1}]
    splash_keys = [{'at': 1, 'alpha': 0, 'scale': 0.4}, {'at': 14, 'alpha': 0, 'scale': 0.4},
                   {'at': 15, 'alpha': 1, 'scale': 0.7}, {'at': anim_looks, 'alpha': 0, 'scale': 1.3}]
    for i, x in enumerate(BOTTLE_X):
        ch.append({'name': f'mcSticla_{i}', 'x': x, 'y': BOTTLE_Y, 'in': [3], 'looks': art['bottles'],
                   'comment': 'turned over above its eye while dropping',
                   'children': [{'name': 'mc', 'looks': anim_looks, 'end': 'finalAnim', 'mouse': False,
                                 'comment': 'look 1 is the rest; from look 2 one drop falls and lands',
                                 'tracks': {'drop': drop_keys, 'splash': splash_keys},
                                 'children': [
                                     {'name': 'drop', 'y': -74, 'alpha': 0, 'scale': 0.5, 'looks': ['eye/drop']},
                                     {'name': 'splash', 'y': -112, 'alpha': 0, 'scale': 0.4, 'rotation': 180, 'looks': ['eye/splash']}]}]})
    # Lenses.
    entries = []
    for i in range(3):
        entries.append({'name': f'mc{i + 1}', 'x': (i - 1) * CHART_DX, 'y': 26, 'looks': [f'eye/chart_lens_{n}' for n in range(1, 7)],
                        'children': [{'name': 'mcVer', 'x': 24, 'y': 24, 'alpha': 0, 'looks': ['eye/verdict_right', 'eye/verdict_wrong']}]})
    ch.append({'name': 'mcHarta', 'x': CHART[0], 'y': CHART[1], 'in': [4], 'mouse': False, 'looks': ['eye/chart'],
               'children': entries})
    for i, x in enumerate(LENS_BT_X):
        name = f'btL_{1 + i // 2}{i % 2}'
        ch.append({'name': name, 'x': x, 'y': LENS_BT_Y, 'in': [4], 'looks': art['lens_buttons'][i]})
    slots = [{'name': f'mcLentila_{i}', 'x': (i - 1) * SLOT_DX, 'y': 0,
              'looks': ['eye/slot_empty'] + [f'eye/lens_{n}' for n in range(1, 7)], 'children': [hit(0, 0, 0.8)]} for i in range(3)]
    ch.append({'name': 'mcAparat', 'x': PX, 'y': DEVICE_OUT_Y, 'in': [4], 'mouse': False, 'looks': ['eye/device'],
               'comment': f'rests above the stage; slides down to y {DEVICE_IN_Y} for the lens phase', 'children': slots})
    ch.append({'name': 'mcLentila', 'x': PX, 'y': LENS_BT_Y, 'in': [4], 'looks': [None] + [f'eye/lens_{n}' for n in range(1, 7)],
               'comment': 'the lens that follows the finger; draws nothing at rest', 'children': [hit(0, 0, 0.5)]})
    # Glasses.
    for i in range(6):
        name = f'btO_{1 + i // 2}{i % 2}'
        ch.append({'name': name, 'x': GLASSES_BT_X[i % 2], 'y': GLASSES_BT_Y[i // 2], 'in': [5], 'looks': art['glasses_buttons'][i]})
    # The frame's pieces.
    for row in (1, 2, 3, 4):
        for k in range(3):
            ch.append({'name': f'bt_{row}{k}', 'x': OPT_X[k], 'y': ROW_Y[row - 1], 'looks': art['options'][(row, k)]})
    ch.append({'name': 'baraScor', 'x': 512, 'y': 36, 'looks': 13, 'mouse': False,
               'tracks': {'fill': [{'at': 1, 'scaleX': 0.02, 'alpha': 0}, {'at': 2, 'scaleX': 0.09, 'alpha': 1}, {'at': 13, 'scaleX': 1}]},
               'children': [{'name': 'back', 'looks': ['level/score_back']},
                            {'name': 'fill', 'x': -150, 'scaleX': 0.02, 'alpha': 0, 'looks': ['level/score_fill']},
                            {'name': 'front', 'looks': ['level/score_front']}]})
    ch.append({'name': 'mcSageata', 'visible': False, 'mouse': False, 'looks': 12,
               'comment': 'points down with its tip at the origin; the child bobs',
               'tracks': {'mc': [{'at': 1, 'y': 0}, {'at': 6, 'y': -18}, {'at': 12, 'y': -3}]},
               'children': [{'name': 'mc', 'looks': ['level/arrow']}]})
    root = {'name': 'level_eye', 'looks': 5,
            'comment': '1 patient and option buttons, 2 sight test, 3 eye drops, 4 lenses, 5 glasses', 'children': ch}
    with open(os.path.join(LEVEL, 'layouts', 'level_eye.json'), 'w') as fh:
        json.dump({'root': root}, fh, indent=1)
        fh.write('\n')


def build():
    for old in os.listdir(ART_OUT):
        if old.endswith('.svg'):
            os.remove(os.path.join(ART_OUT, old))
    art = {
        'room': room(), 'desk': desk(), 'patients': patients(), 'glasses': glasses_on_face(),
        'hands': [hand(n) for n in range(1, 6)], 'answers': [answer(n) for n in range(1, 6)], 'marks': marks(),
        'bottles': bottles(), 'counters': counters(),
    }
    lenses()
    chart()
    device()
    art['lens_buttons'] = lens_buttons()
    art['glasses_buttons'] = glasses_buttons()
    art['options'] = option_buttons()
    layout(art)
    print(f'{len(written)} pictures and the layout written')


if __name__ == '__main__':
    build()
