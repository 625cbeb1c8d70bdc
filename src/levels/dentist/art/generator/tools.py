"""Brush, drill, pliers and scraper in three looks each (one per option), drawn with the
working tip at the origin and the handle rising to the upper right; the tray."""
import math

from common import *
import teeth

HANDLE = [C['ocean'], C['green'], C['grape']]
SIZE = 1.3  # every tool is drawn at this size over its sketch below


def rotated_bbox(points, deg, pad=4, k=SIZE):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    xs = [k * (x * c - y * s) for x, y in points]
    ys = [k * (x * s + y * c) for x, y in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def vb_of(bb):
    x0, y0, x1, y1 = bb
    return (math.floor(x0), math.floor(y0), math.ceil(x1 - x0) + 1, math.ceil(y1 - y0) + 1)


def rounded_bar(x0, x1, y, h, col, ow=3):
    return box(x0, y - h / 2, x1 - x0, h, col, r=h / 2, ow=ow)


# --- brush ---
BRUSH_ROT = -38


def brush(opt):
    s = ''
    if opt < 3:
        # Head with bristle tufts, a slim neck, the handle.
        s += rounded_bar(14, 150, -10, 20 if opt == 1 else 24, HANDLE[opt - 1])
        if opt == 2:
            for x in (70, 86, 102):
                s += rect(x, -20, 7, 20, 2, fill=WHITE, stroke=INK, stroke_width=2)
            s += rounded_bar(112, 146, -10, 16, C['sunny'], ow=2)
        s += box(-26, -20, 50, 16, HANDLE[opt - 1], r=8, ow=3)
        tip = [C['sky'][1], C['grass'][1]][opt - 1]
        for x in range(-21, 22, 7):
            s += rect(x - 2.6, -5, 5.2, 15, 2.4, fill=WHITE, stroke=INK, stroke_width=1.8)
            s += rect(x - 2.6, 4, 5.2, 6, 2.4, fill=tip)
        s += circle(138, -10, 3.2, fill=WHITE, stroke=INK, stroke_width=1.6)
    else:
        # The electric one: a fat body with a button and a star, a round head.
        s += rounded_bar(22, 158, -12, 32, C['grape'])
        s += rounded_bar(60, 150, -12, 10, C['grape'], ow=2)
        s += ball(84, -13, 7, C['sunny'], ow=2)
        s += poly(star_pts(124, -12, 9, 4), fill=C['sunny'][1], stroke=INK, stroke_width=1.6, stroke_linejoin='round')
        s += rounded_bar(6, 40, -11, 12, C['pebble'], ow=2)
        s += circle(0, -8, 17, fill=C['pink'][2], stroke=INK, stroke_width=3)
        for a in range(0, 360, 40):
            x, y = 9 * math.cos(math.radians(a)), -8 + 9 * math.sin(math.radians(a))
            s += circle(x, y, 4, fill=C['pink'][1], stroke=INK, stroke_width=1.4)
        s += circle(0, -8, 4.5, fill=WHITE, stroke=INK, stroke_width=1.4)
    pts = [(-27, -22), (-27, 12), (160, -30), (160, 8), (24, 12)]
    return s, pts


def foam():
    s = ''
    for x, y, r in ((-12, 4, 7), (0, -2, 9), (12, 5, 6.5), (4, 10, 5), (-4, 12, 4)):
        s += circle(x, y, r, fill=WHITE, stroke=C['sky'][2], stroke_width=2)
        s += circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=C['sky'][1])
    return s


# --- drill ---
DRILL_ROT = -35
DRILL_COL = [(C['pebble'], C['ocean']), (C['green'], C['cream']), (C['sunny'], C['grape'])]


def drill(opt):
    body, ring = DRILL_COL[opt - 1]
    s = ''
    s += box(12, -30, 140, 22 if opt < 3 else 26, body, r=11, ow=3)
    for x in (60, 74) if opt < 3 else (56, 72, 88):
        s += rect(x, -31, 7, 24 if opt < 3 else 28, 3, fill=ring[0], stroke=INK, stroke_width=2)
    s += rounded_bar(146, 168, -19, 12, C['pebble'], ow=2)
    if opt == 3:
        s += poly(star_pts(118, -17, 8, 3.4), fill=WHITE, stroke=INK, stroke_width=1.5, stroke_linejoin='round')
    s += box(-12, -34, 30, 22, body, r=9, ow=3)
    # The bur, pointing down at the origin.
    s += rect(-2.6, -14, 5.2, 12, 2, fill=C['pebble'][1], stroke=INK, stroke_width=2)
    s += circle(0, -1, 4.2, fill=C['sunny'][0] if opt == 3 else C['pebble'][0], stroke=INK, stroke_width=2)
    pts = [(-14, -36), (-14, 5), (170, -34), (170, -5)]
    return s, pts


def spin():
    s = path('M-12,-4 Q-13,-13 -4,-15', **stroke(WHITE, 3.2)) + path('M12,2 Q13,11 4,13', **stroke(WHITE, 3.2))
    s += path('M-12,-4 Q-13,-13 -4,-15', **stroke(C['sky'][2], 1.2)) + path('M12,2 Q13,11 4,13', **stroke(C['sky'][2], 1.2))
    for x, y in ((-15, 8), (15, -9), (0, 16)):
        s += circle(x, y, 2.2, fill=C['sunny'][1], stroke=INK, stroke_width=1)
    return s


# --- pliers ---
PLIERS_ROT = -45
PLIERS_GRIP = [C['ocean'], C['green'], C['red']]


def pliers(opt):
    grip = PLIERS_GRIP[opt - 1]
    s = ''
    for sgn in (-1, 1):
        s += path(f'M30,{f(3 * sgn)} L150,{f(16 * sgn)}', **stroke(INK, 12))
        s += path(f'M30,{f(3 * sgn)} L150,{f(16 * sgn)}', **stroke(STEEL[0], 6))
        pts = [(84, 7 * sgn), (154, 13 * sgn), (154, 23 * sgn), (84, 13 * sgn)]
        s += shape(pts, grip, ow=3, fleck=False)
        if opt == 3:
            s += circle(120, 16 * sgn, 3, fill=C['sunny'][1], stroke=INK, stroke_width=1.4)
    s += ball(30, 0, 8, STEEL, ow=3)
    s += circle(30, 0, 2.6, fill=INK)
    return s, [(-8, -18), (-8, 18), (160, -26), (160, 26)]


def jaws(opened):
    spread = 17 if opened else 9
    s = ''
    for sgn in (-1, 1):
        d = f'M30,{f(2 * sgn)} Q14,{f((spread + 2) * sgn)} -4,{f(spread * sgn)} L-8,{f((spread - 3) * sgn)}'
        s += path(d, **stroke(INK, 10)) + path(d, **stroke(STEEL[1], 4.5))
    return s


# --- scraper ---
SCRAPER_ROT = -40
SCRAPER_GRIP = [C['ocean'], C['green'], C['grape']]


def scraper(opt):
    grip = SCRAPER_GRIP[opt - 1]
    s = ''
    hook = 'M0,0 Q-6,-10 4,-14 Q12,-16 20,-12 L44,-12'
    s += path(hook, **stroke(INK, 8)) + path(hook, **stroke(STEEL[1], 3.5))
    s += rounded_bar(40, 60, -12, 10, STEEL, ow=2)
    s += rounded_bar(56, 160, -12, 20 if opt < 3 else 24, grip)
    for x in (78, 96, 114, 132):
        s += line(x, -19, x, -5, stroke=grip[2], stroke_width=3, stroke_linecap='round')
    if opt >= 2:
        s += rounded_bar(140, 156, -12, 14, C['sunny'] if opt == 3 else C['cream'], ow=2)
    if opt == 3:
        s += poly(star_pts(100, -12, 6, 2.6), fill=C['sunny'][1], stroke=INK, stroke_width=1.2, stroke_linejoin='round')
    return s, [(-8, 2), (-8, -18), (162, -26), (162, 2)]


def tray():
    d = ('M-96,-8 Q-100,-36 -62,-38 Q-30,-40 -8,-26 Q0,-21 8,-26 Q30,-40 62,-38 Q100,-36 96,-8 '
         'Q92,26 56,34 Q0,44 -56,34 Q-92,26 -96,-8 Z')
    s = path(d, fill=INK, opacity='0.25', transform='translate(0 5)')
    s += pshape(d, (-100, -40, 100, 42), STEEL, ow=4, fleck=False)
    d2 = ('M-80,-6 Q-82,-26 -56,-26 Q-30,-27 -10,-14 Q0,-9 10,-14 Q30,-27 56,-26 Q82,-26 80,-6 '
          'Q76,20 48,25 Q0,33 -48,25 Q-76,20 -80,-6 Z')
    s += path(d2, fill=STEEL[1], stroke=STEEL[2], stroke_width=2.5)
    s += path('M-66,-14 Q-52,-20 -36,-17', **stroke(WHITE, 4))
    return s


TOOLS = {
    'brush': (brush, BRUSH_ROT),
    'drill': (drill, DRILL_ROT),
    'pliers': (pliers, PLIERS_ROT),
    'scraper': (scraper, SCRAPER_ROT),
}


def tool_art(kind, opt):
    """The body of a tool's look, already turned, and its box."""
    fn, rot = TOOLS[kind]
    body, pts = fn(opt)
    return g(body, tr=f'rotate({rot}) scale({SIZE})'), rotated_bbox(pts, rot)


def icon(kind, opt, size, fat=1.6):
    """The tool fitted into a size x size box centred on the origin, drawn thicker so it
    reads at a small size."""
    fn, rot = TOOLS[kind]
    body, pts = fn(opt)
    if kind == 'pliers':
        body = jaws(False) + body
    x0, y0, x1, y1 = rotated_bbox([(x, y * fat) for x, y in pts], rot, pad=2, k=1)
    k = size / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return g(body, tr=f'scale({f(k)}) translate({f(-cx)} {f(-cy)}) rotate({rot}) scale(1 {f(fat)})')


def build():
    out = {}
    for kind in TOOLS:
        out[kind] = []
        for opt in (1, 2, 3):
            body, bb = tool_art(kind, opt)
            out[kind].append(save(f'{kind}_{opt}', vb_of(bb), body, f'{kind}, option {opt}; the working tip at the origin'))
    both = [rotated_bbox([(-12, -24), (-12, 24), (34, -24), (34, 24)], PLIERS_ROT)]
    turn = f'rotate({PLIERS_ROT}) scale({SIZE})'
    out['jaws'] = [save('jaws_closed', vb_of(both[0]), g(jaws(False), tr=turn), 'pliers jaws, closed'),
                   save('jaws_open', vb_of(both[0]), g(jaws(True), tr=turn), 'pliers jaws, open')]
    out['foam'] = save('foam', (-24, -16, 48, 34), foam(), 'toothpaste foam while brushing')
    out['spin'] = save('spin', (-20, -20, 40, 40), spin(), 'the drill bur spinning')
    out['tray'] = save('tray', (-104, -46, 208, 96), tray(), 'the tray for pulled and new teeth; origin at its centre')
    return out
