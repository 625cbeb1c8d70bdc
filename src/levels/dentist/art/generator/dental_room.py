"""The room, the option buttons and the progress mark."""
from common import *
import teeth
import tools

ROWS = ['brush', 'drill', 'pliers', 'scraper']
BUTTON_X = [49, 123, 197]
BUTTON_Y = [176, 286, 396, 506]


def panel():
    s = rect(12, 16, 226, 576, 26, fill=INK, opacity='0.25')
    s += box(8, 10, 226, 576, C['ocean'], r=26, ow=4)
    for x, y in ((24, 126), (218, 126), (24, 560), (218, 560)):
        s += circle(x, y, 5, fill=C['ocean'][2], stroke=INK, stroke_width=2)
    # The level's emblem at the top: a shining tooth.
    s += circle(121, 68, 46, fill=C['ocean'][2])
    s += g(teeth.new(1, star=True), tr='translate(121 68) scale(1.15)')
    for y in BUTTON_Y:
        s += box(16, y - 45, 210, 90, C['cream'], r=45, ow=4, fleck=False)
        for x in BUTTON_X:
            s += circle(x, y, 36, fill=C['cream'][2])
    return s


def wall():
    s = rect(0, 0, 1024, 600, fill=C['sky'][1])
    for x in range(240, 1024, 56):
        s += line(x, 0, x, 560, stroke=WHITE, stroke_width=4)
    for y in range(28, 560, 56):
        s += line(240, y, 1024, y, stroke=WHITE, stroke_width=4)
    s += rect(240, 548, 784, 52, fill=C['cocoa'][1])
    s += rect(240, 580, 784, 20, fill=C['cocoa'][0])
    s += line(240, 548, 1024, 548, stroke=INK, stroke_width=4)
    for x in range(300, 1024, 130):
        s += line(x, 550, x, 600, stroke=C['cocoa'][2], stroke_width=3)
    return s


def poster():
    """A framed picture by the door: a happy tooth with its brush."""
    s = rect(896, 214, 112, 146, 12, fill=INK, opacity='0.25')
    s += box(892, 208, 112, 146, C['cream'], r=12, ow=4, fleck=False)
    s += rect(904, 220, 88, 122, 6, fill=C['sunny'][1], stroke=INK, stroke_width=3)
    s += g(teeth.new(1, star=False), tr='translate(948 276) scale(1.3)')
    for x in (-8, 8):
        s += circle(948 + x * 1.3, 282, 3, fill=INK)
    s += path('M938,292 Q948,302 958,292', **stroke(INK, 3))
    s += g(tools.icon('brush', 1, 50), tr='translate(978 318)')
    return s


def sink():
    s = ellipse(950, 560, 60, 10, fill=INK, opacity='0.25')
    s += box(936, 470, 28, 88, C['pebble'], r=8, ow=4, fleck=False)
    s += pshape('M888,440 L1012,440 Q1008,488 950,492 Q892,488 888,440 Z', (888, 440, 1012, 492), C['white'], ow=4)
    s += ellipse(950, 444, 52, 10, fill=C['sky'][0], stroke=INK, stroke_width=3)
    s += path('M996,440 L996,404 Q996,394 984,394 L966,394', **stroke(INK, 10))
    s += path('M996,440 L996,404 Q996,394 984,394 L966,394', **stroke(C['pebble'][1], 5))
    # A paper cup.
    s += shape([(902, 402), (930, 402), (926, 436), (906, 436)], C['pink'], ow=3, fleck=False)
    return s


def room():
    return wall() + poster() + sink() + panel()


def button(row, opt, owned):
    kind = ROWS[row]
    col = C['ocean'] if owned else C['pebble']
    s = circle(0, 3, 35, fill=INK, opacity='0.25')
    s += ball(0, 0, 34, col, ow=4)
    s += circle(0, 0, 27, fill=WHITE if owned else C['pebble'][1], stroke=INK, stroke_width=3)
    ic = tools.icon(kind, opt, 62)
    s += ic if owned else g(ic, opacity='0.55')
    if not owned:
        s += circle(22, 22, 15, fill=INK, opacity='0.25')
        s += ball(21, 20, 14, C['sunny'], ow=3)
        s += poly(star_pts(21, 20.5, 6, 2.6), fill=C['sunny'][1], stroke=C['sunny'][2], stroke_width=1)
    return s


def mark(done):
    """The progress mark: waiting for the first tooth, then a ring with a star."""
    ring = C['green'] if done else C['ocean']
    s = circle(0, 4, 42, fill=INK, opacity='0.25')
    s += ball(0, 0, 42, ring, ow=4)
    s += circle(0, 0, 32, fill=WHITE, stroke=INK, stroke_width=3)
    if done:
        s += poly(star_pts(30, -30, 17, 7.5), fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    return s


def build():
    out = {'room': save('room', (0, 0, 1024, 600), room(), 'the dentist room: tiled wall, option panel, poster, sink')}
    out['buttons'] = {}
    for r in range(4):
        for o in range(3):
            key = f'bt_{r + 1}{o}'
            out['buttons'][key] = [
                save(f'{key}_off', (-40, -40, 80, 80), button(r, o + 1, False), f'option {o} of row {r + 1}, not owned'),
                save(f'{key}_on', (-40, -40, 80, 80), button(r, o + 1, True), f'option {o} of row {r + 1}, owned')]
    out['ind'] = [save('ind_wait', (-50, -50, 100, 100), mark(False), 'progress mark, no tooth done yet'),
                  save('ind_done', (-50, -50, 100, 100), mark(True), 'progress mark, a tooth done')]
    out['ind_icons'] = [save(f'icon_{k}', (-30, -30, 60, 60), tools.icon(k, 1, 58), f'{k} on the progress mark')
                        for k in ROWS]
    return out
