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


# The stations whose level is not built yet.
DRAWN = {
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
