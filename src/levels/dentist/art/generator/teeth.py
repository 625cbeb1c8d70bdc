"""The twelve teeth's pictures: a clean tooth, the problem layers that the tools take away,
the bad tooth and its gap, the new tooth. `sy` 1 is an upper tooth (crown down), -1 a lower
one (crown up); the origin is the tooth's centre."""
from common import *

VB = (-30, -36, 60, 72)
W_BAD = ('#c08a5e', '#ffc98a', '#9a6440')   # a bad tooth: brown, from Cocoa
CRUST = ('#c08a5e', '#ffc98a', '#9a6440')   # tartar
PLAQUE = C['sunny']
GERM = C['grass']


def outline(sy):
    return pen(sy, 'M', -23, -33, 'L', 23, -33, 'Q', 27, -33, 26.5, -26, 'L', 24, 16, 'Q', 22.5, 31, 10, 31,
               'Q', 0, 27.5, -10, 31, 'Q', -22.5, 31, -24, 16, 'L', -26.5, -26, 'Q', -27, -33, -23, -33, 'Z')


def enamel(sy, col=ENAMEL):
    s = pshape(outline(sy), bbox_of(sy, -27, -33, 27, 31), col, ow=3, fleck=False)
    # One light streak down the crown, on the left.
    s += path(pen(sy, 'M', -15, -20, 'Q', -17, -4, -14, 12), **stroke(col[1], 4))
    return s


def germ(x, y, r, col=GERM):
    s = ball(x, y, r, col, ow=2, fleck=False)
    for dx in (-r * 0.36, r * 0.36):
        s += circle(x + dx, y - r * 0.15, r * 0.3, fill=WHITE, stroke=INK, stroke_width=1)
        s += circle(x + dx, y - r * 0.1, r * 0.14, fill=INK)
    s += path(f'M{f(x - r * 0.35)},{f(y + r * 0.35)} Q{f(x)},{f(y + r * 0.62)} {f(x + r * 0.35)},{f(y + r * 0.35)}',
              **stroke(INK, 1.3))
    return s


def plaque(sy):
    d = pen(sy, 'M', -24.6, -4, 'Q', -16, -12, -8, -5, 'Q', 0, -12, 8, -5, 'Q', 16, -12, 24.6, -4,
            'L', 23, 16, 'Q', 21.5, 29, 10, 29, 'Q', 0, 25.5, -10, 29, 'Q', -21.5, 29, -23, 16, 'Z')
    s = pshape(d, bbox_of(sy, -24.6, -12, 24.6, 29), PLAQUE, ow=2, fleck=False)
    for x, y, r in ((-13, 9, 3.4), (12, 19, 2.8), (15, 3, 2.2), (-6, 22, 2.2)):
        s += circle(x, y * sy, r, fill=C['cocoa'][1])
    s += germ(3, 9 * sy, 8)
    return s


def cavity(sy):
    s = circle(1, 8 * sy, 14, fill=C['cocoa'][1], opacity='0.55')
    s += path(pen(sy, 'M', 12, 18, 'L', 17, 24, 'L', 16, 29), **stroke(C['cocoa'][2], 2))
    s += path(pen(sy, 'M', -9, 2, 'Q', -6, -5, 1, -3, 'Q', 9, -6, 12, 2, 'Q', 15, 10, 8, 15, 'Q', 1, 19, -5, 15,
                  'Q', -13, 10, -9, 2, 'Z'), fill=INK)
    s += path(pen(sy, 'M', -6, 4, 'Q', -3, -1, 2, 0, 'Q', 8, -2, 9, 4, 'Q', 10, 10, 5, 12, 'Q', -1, 14, -4, 11,
                  'Q', -8, 8, -6, 4, 'Z'), fill=C['cocoa'][2])
    # A germ's eyes peeking out of the hole.
    for x in (-1.5, 4.5):
        s += circle(x, 6 * sy, 2.3, fill=WHITE) + circle(x + 0.4, 6.4 * sy, 1.1, fill=INK)
    return s


def bad(sy):
    s = pshape(outline(sy), bbox_of(sy, -27, -33, 27, 31), W_BAD, ow=3, fleck=False)
    s += path(pen(sy, 'M', -15, -22, 'Q', -17, -8, -14, 4), **stroke(W_BAD[1], 4))
    s += circle(13, -14 * sy, 5, fill=C['cocoa'][2]) + circle(-10, 22 * sy, 3, fill=C['cocoa'][2])
    s += path(pen(sy, 'M', 4, -33, 'L', 0, -22, 'L', 6, -15, 'L', 1, -6), **stroke(INK, 2.2))
    # A sad little face.
    fy = 10 * sy
    for x in (-8, 8):
        s += circle(x, fy - 2, 2.6, fill=INK) + circle(x - 0.8, fy - 3, 0.9, fill=WHITE)
    s += path(pen(sy, 'M', -11, 1, 'L', -5, 3), **stroke(INK, 1.6))
    s += path(pen(sy, 'M', 11, 1, 'L', 5, 3), **stroke(INK, 1.6))
    s += path(f'M-5,{f(fy + 8)} Q0,{f(fy + 4)} 5,{f(fy + 8)}', **stroke(INK, 2))
    return s


def tartar(sy):
    d = pen(sy, 'M', -26.5, -29, 'Q', -27, -33, -23, -33, 'L', 23, -33, 'Q', 27, -33, 26.5, -29, 'L', 25.9, -17,
            'Q', 22, -5, 17, -12, 'Q', 13, -1, 7, -10, 'Q', 2, 0, -4, -10, 'Q', -9, -1, -13, -11, 'Q', -18, -2, -22, -12,
            'Q', -25, -9, -25.9, -17, 'Z')
    s = pshape(d, bbox_of(sy, -27, -33, 27, -1), CRUST, ow=2, fleck=False)
    for x, y, r in ((-16, -24, 2.6), (-5, -19, 2.2), (7, -25, 2.8), (18, -20, 2.2), (0, -28, 1.8)):
        s += circle(x, y * sy, r, fill=CRUST[1])
    # Crust between the teeth too.
    for x, y in ((-23.5, 4), (23, 8)):
        s += ellipse(x, y * sy, 3.4, 6, fill=CRUST[0], stroke=INK, stroke_width=1.6)
    return s


def gap(sy):
    s = ellipse(0, -15 * sy, 21, 19, fill=GUM[2], stroke=INK, stroke_width=2.5)
    s += ellipse(0, -13 * sy, 14, 13, fill=MOUTH_IN, stroke=INK, stroke_width=2)
    s += ellipse(-3, -16 * sy, 5, 3.5, fill='#74482a')
    return s


def new(sy, star=False):
    s = enamel(sy)
    s += ellipse(8, -18 * sy, 3, 5.5, fill=ENAMEL[1])
    if star:
        s += poly(star_pts(18, -26 * sy, 9, 3.6, n=4, rot=-90), fill=C['sunny'][1], stroke=INK, stroke_width=1.5,
                  stroke_linejoin='round')
    return s


def build():
    names = {}
    for side, sy in (('up', 1), ('down', -1)):
        names[side] = {
            'clean': save(f'tooth_{side}', VB, enamel(sy), f'{side}per tooth, clean under its problem layer'),
            'gap': save(f'gap_{side}', VB, gap(sy), f'the gap of a pulled {side}per tooth'),
            'plaque': save(f'plaque_{side}', VB, plaque(sy), 'problem layer: plaque with a germ, for the brush'),
            'cavity': save(f'cavity_{side}', VB, cavity(sy), 'problem layer: a hole, for the drill'),
            'bad': save(f'bad_{side}', VB, bad(sy), 'the bad tooth the pliers pull'),
            'tartar': save(f'tartar_{side}', VB, tartar(sy), 'problem layer: tartar at the gum, for the scraper'),
            'healthy': save(f'healthy_{side}', VB, new(sy), 'a healthy tooth (also the new one in its gap)'),
            'new': save(f'new_{side}', (-30, -40, 64, 76), new(sy, star=True), 'the new tooth, sparkling'),
        }
    return names
