"""The treatment items the shop sells, one picture per entry of each station's item list
(rows of three: the plain, the coloured and the dearest variant of a phase's tool). A
station whose level is built shows its level's own option icons; until then the tools are
drawn here after the same rows. Run again when a level lands."""
import re
from common import *

VB = (-50, -50, 100, 100)
STEEL = C['pebble']


def rot(body, deg, dx=0, dy=0):
    return g(body, tr=f'translate({f(dx)} {f(dy)}) rotate({f(deg)})')


def glint(v):
    return sparkle(34, -34, 9) if v == 2 else ''


# ---------------- dentist: brush, drill, pliers, tartar scraper ----------------

def toothbrush(v):
    col = [C['pebble'], C['ocean'], C['pink']][v]
    tuft = [C['white'], C['sky'], C['sunny']][v]
    s = box(-46, -6, 62, 12, col, r=6, ow=3)
    s += box(10, -9, 36, 14, col, r=6, ow=3, fleck=False)
    tufts = ''.join(rect(14 + i * 7, -26, 5.5, 18, 2.5) for i in range(4))
    s += underlay(tufts, WHITE, ow=2.5)
    for i in range(4):
        s += rect(14 + i * 7, -26, 5.5, 7, 2.5, fill=tuft[0] if v else WHITE)
    if v == 1:
        s += line(-36, 0, -12, 0, stroke=WHITE, stroke_width=3, stroke_linecap='round', stroke_dasharray='1 6')
    if v == 2:
        s += poly(star_pts(-24, 0, 6, 2.6), fill=C['sunny'][0], stroke=INK, stroke_width=1.5)
    return rot(s, -38, 0, 6) + glint(v)


def drill(v):
    col = [C['pebble'], C['green'], C['sunny']][v]
    s = pshape('M-44,-10 L16,-6 L16,6 L-44,10 Q-50,0 -44,-10 Z', (-50, -10, 16, 10), col, ow=3)
    s += box(12, -12, 22, 20, col, r=8, ow=3, fleck=False)
    s += line(23, 8, 23, 26, stroke=INK, stroke_width=7, stroke_linecap='round')
    s += line(23, 8, 23, 26, stroke=STEEL[1], stroke_width=3, stroke_linecap='round')
    s += circle(23, 27, 3.5, fill=STEEL[0], stroke=INK, stroke_width=2)
    for x in (-30, -20, -10):
        s += line(x, -7, x, 7, stroke=col[2], stroke_width=2.5, stroke_linecap='round')
    return rot(s, -25, -4, 0) + glint(v)


def pliers(v):
    grip = [C['pebble'], C['ocean'], C['grape']][v]
    jaw = C['sunny'] if v == 2 else STEEL
    s = ''
    # two crossing arms: jaws up, handles down, pivot in the middle
    for side in (-1, 1):
        d = (f'M{8 * side},-40 Q{14 * side},-22 {4 * side},-6 L{-2 * side},-2 L{-22 * side},40 '
             f'L{-12 * side},42 L{4 * side},4 L{-4 * side},-8 Q{2 * side},-24 {-2 * side},-40 Z')
        s += path(d, fill=jaw[0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    for side in (-1, 1):
        d = f'M{-4 * side},10 L{-22 * side},42 L{-12 * side},44 L{3 * side},12 Z'
        s += path(d, fill=grip[0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += line(-9 * side, 22, -15 * side, 34, stroke=grip[1], stroke_width=2.5, stroke_linecap='round')
    s += ball(0, -2, 6, jaw, ow=2.5, fleck=False)
    return s + glint(v)


def scraper(v):
    col = [C['pebble'], C['tang'], C['sunny']][v]
    s = box(-26, -6, 52, 12, col, r=6, ow=3)
    for x in range(-18, 20, 6):
        s += line(x, -5, x, 5, stroke=col[2], stroke_width=2)
    for side in (-1, 1):
        x0 = 26 * side
        d = f'M{x0},0 L{40 * side},0 Q{48 * side},0 {46 * side},-8 L{42 * side},-14'
        s += path(d, **stroke(INK, 7)) + path(d, **stroke(STEEL[1], 3))
    return rot(s, -35) + glint(v)


# ---------------- eye: stopwatch (time per question), drops, lenses, glasses ----------------

def stopwatch(v):
    ring = [C['green'], C['sunny'], C['red']][v]
    share = [5, 3, 2][v] / 6.0   # the seconds a question allows, as a slice of the face
    s = box(-7, -44, 14, 10, ring, r=3, ow=3, fleck=False)
    s += ball(0, 4, 38, ring, ow=3)
    s += circle(0, 4, 28, fill=WHITE, stroke=INK, stroke_width=2.5)
    a = 2 * math.pi * share
    x, y = 26 * math.sin(a), 4 - 26 * math.cos(a)
    big = 1 if share > 0.5 else 0
    s += path(f'M0,4 L0,-22 A26,26 0 {big} 1 {f(x)},{f(y)} Z', fill=ring[1])
    s += line(0, 4, x * 0.9, 4 + (y - 4) * 0.9, stroke=INK, stroke_width=3.5, stroke_linecap='round')
    s += circle(0, 4, 3.5, fill=INK)
    return s + glint(v)


def drops(v):
    col = [C['white'], C['sky'], C['grape']][v]
    s = box(-18, -6, 36, 46, col, r=10, ow=3)
    s += rect(-12, 10, 24, 18, 4, fill=WHITE if v else C['sky'][1], stroke=INK, stroke_width=2)
    s += oval(0, 19, 7, 5, C['ocean'], ow=1.8, fleck=False)
    s += path('M-10,-6 L-6,-24 L6,-24 L10,-6 Z', fill=C['pebble'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += path('M-3,-24 L0,-38 L3,-24 Z', fill=C['pebble'][1], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    s += path('M22,-30 q-6,8 0,12 q6,-4 0,-12 Z', fill=C['sky'][0], stroke=INK, stroke_width=2)
    return s + glint(v)


def lens(v):
    glass = [C['sky'], C['grass'], C['pink']][v]
    rim = [C['pebble'], C['ocean'], C['sunny']][v]
    s = line(18, 18, 40, 40, stroke=INK, stroke_width=12, stroke_linecap='round')
    s += line(18, 18, 40, 40, stroke=rim[0], stroke_width=6, stroke_linecap='round')
    s += circle(-6, -6, 34, fill=rim[0], stroke=INK, stroke_width=3)
    s += circle(-6, -6, 26, fill=glass[1], stroke=INK, stroke_width=2.5)
    s += path('M-22,-14 A18,18 0 0 1 -10,-24', **stroke(WHITE, 4))
    return s + glint(v)


def glasses_icon(v):
    frame = [C['cocoa'], C['ocean'], C['pink']][v]
    s = path('M-14,-4 Q0,-12 14,-4', **stroke(INK, 8)) + path('M-14,-4 Q0,-12 14,-4', **stroke(frame[0], 4))
    for side in (-1, 1):
        cx = 26 * side
        if v == 0:
            lens_ = circle(cx, 0, 17)
        elif v == 1:
            lens_ = rect(cx - 19, -14, 38, 28, 7)
        else:
            lens_ = poly(star_pts(cx, 2, 22, 12))
        s += underlay(lens_, frame[0], ow=3)
        inner = {0: circle(cx, 0, 11), 1: rect(cx - 13, -8, 26, 16, 4), 2: poly(star_pts(cx, 2, 14, 7))}[v]
        s += g(inner, fill=C['sky'][1])
        s += line(cx - 6 * side, -5, cx - 2 * side, -8, stroke=WHITE, stroke_width=2.5, stroke_linecap='round')
        s += path(f'M{44 * side},-4 L{48 * side},-12', **stroke(INK, 6))
    return g(s, tr='translate(0 4) scale(0.86)') + glint(v)


# ---------------- flu: thermometer, ice pack, stethoscope, syringe, pills ----------------

def thermometer(v):
    col = [C['white'], C['sky'], C['pink']][v]
    b = rect(-8, -40, 16, 56, 8) + circle(0, 22, 14)
    s = underlay(b, col[0], ow=3)
    s += rect(-3.5, -20, 7, 40, 3.5, fill=C['red'][0]) + circle(0, 22, 9, fill=C['red'][0])
    s += circle(-3, 19, 2.5, fill=C['red'][1])
    for y in (-30, -22, -14, -6, 2):
        s += line(4, y, 8, y, stroke=INK, stroke_width=2, stroke_linecap='round')
    if v == 1:
        s += rect(-7, -40, 14, 10, 4, fill=C['ocean'][0], stroke=INK, stroke_width=2)
    return rot(s, 30, 0, 4) + glint(v)


def icepack(v):
    col = [C['sky'], C['green'], C['grape']][v]
    s = pshape('M-36,-12 Q-38,34 0,36 Q38,34 36,-12 Q30,-26 0,-24 Q-30,-26 -36,-12 Z', (-38, -26, 38, 36), col, ow=3)
    s += box(-12, -38, 24, 16, C['white'], r=5, ow=3, fleck=False)
    for a in (0, 60, 120):
        s += g(line(0, -14, 0, 14, stroke=WHITE, stroke_width=3.5, stroke_linecap='round') +
               line(-4, -10, 0, -14, stroke=WHITE, stroke_width=2.5, stroke_linecap='round') +
               line(4, -10, 0, -14, stroke=WHITE, stroke_width=2.5, stroke_linecap='round'), tr=f'translate(0 8) rotate({a})')
    return s + glint(v)


def stethoscope(v):
    tube = [C['pebble'], C['ocean'], C['red']][v]
    metal = C['sunny'] if v == 2 else STEEL
    d = 'M-24,-40 Q-30,-6 0,0 Q30,-6 24,-40 M0,0 Q2,20 20,26'
    s = path(d, **stroke(INK, 9)) + path(d, **stroke(tube[0], 5))
    for x in (-24, 24):
        s += ball(x, -40, 5, metal, ow=2.5, fleck=False)
    s += ball(26, 28, 14, metal, ow=3)
    s += circle(26, 28, 7, fill=metal[1], stroke=INK, stroke_width=2)
    return s + glint(v)


def syringe(v):
    liquid = [C['sky'], C['green'], C['grape']][v]
    s = line(26, 0, 46, 0, stroke=INK, stroke_width=5, stroke_linecap='round') + line(26, 0, 46, 0, stroke=STEEL[1], stroke_width=2, stroke_linecap='round')
    s += rect(-28, -11, 54, 22, 5, fill=WHITE, stroke=INK, stroke_width=3)
    s += rect(-4, -7, 28, 14, 3, fill=liquid[0])
    for x in (-18, -10, -2, 6, 14):
        s += line(x, -11, x, -5, stroke=INK, stroke_width=1.8)
    s += box(-34, -15, 8, 30, C['pebble'], r=3, ow=3, fleck=False)
    s += line(-46, 0, -34, 0, stroke=INK, stroke_width=7) + line(-46, 0, -34, 0, stroke=STEEL[0], stroke_width=3)
    s += box(-50, -12, 6, 24, STEEL, r=3, ow=3, fleck=False)
    return rot(s, -35) + glint(v)


def pills(v):
    col = [C['white'], C['sky'], C['sunny']][v]
    cap = [C['tang'], C['ocean'], C['red']][v]
    s = box(-22, -18, 44, 56, col, r=10, ow=3)
    s += box(-24, -32, 48, 16, cap, r=5, ow=3, fleck=False)
    s += rect(-16, 0, 32, 22, 5, fill=WHITE, stroke=INK, stroke_width=2)
    s += g(rect(-9, 7, 18, 9, 4.5, fill=cap[0], stroke=INK, stroke_width=1.8), tr='rotate(-20 0 11)')
    s += g(rect(20, 24, 22, 11, 5.5, fill=cap[0], stroke=INK, stroke_width=2.5), tr='rotate(30 31 29)')
    if v == 2:
        s += poly(star_pts(0, -24, 5, 2.2), fill=C['sunny'][0], stroke=INK, stroke_width=1.5)
    return s + glint(v)


# ---------------- a built level's own option icons ----------------

KINDS = ['dentist', 'bones', 'injury', 'eye', 'flu']


def level_button(station, row, option):
    return os.path.join(ROOT, 'src', 'levels', KINDS[station], 'art', f'bt_{row}{option}_on.svg')


def level_icon(station, row, option):
    """The picture inside a level's owned option button, at the shop's size."""
    src = open(level_button(station, row, option)).read()
    disc = '<circle cx="0" cy="0" r="27" fill="#ffffff" stroke="#4a2c2a" stroke-width="3"/>'
    icon = src[src.index(disc) + len(disc):src.rindex('</svg>')]
    return g(icon, tr='scale(1.6)')


DRAWN = {
    0: [toothbrush, drill, pliers, scraper],
    3: [stopwatch, drops, lens, glasses_icon],
    4: [thermometer, icepack, stethoscope, syringe, pills],
}
ROWS = [4, 4, 4, 4, 5]


def item_name(station, index):
    return f'items/item_{station}_{index}'


def build():
    names = []
    for station in range(5):
        for index in range(ROWS[station] * 3):
            row, option = index // 3, index % 3
            if os.path.exists(level_button(station, row + 1, option)):
                body = level_icon(station, row + 1, option)
            else:
                body = DRAWN[station][row](option)
            names.append(save_shop(item_name(station, index), VB, body,
                                   f'item {index} of station {station} (row {row + 1}, option {option}); origin at its centre'))
    return names
