"""Draws the spin wheel's art and writes its layouts and the coin rain's coin.
Run: python3 src/screens/spin/generator/make_spin.py"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.environ.get('CURAVEL_ART_ROOT') or os.path.abspath(os.path.join(HERE, '..', '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'assets', 'art', 'lobby', 'generator'))

from base import *  # noqa: E402,F401,F403  (the kit's shapes and palette)
import base  # noqa: E402
from layout import dumps, obj  # noqa: E402

ART = os.path.join(ROOT, 'src', 'screens', 'spin', 'art')
LAYOUTS = os.path.join(ROOT, 'src', 'screens', 'spin', 'layouts')
SHARED_LAYOUTS = os.path.join(ROOT, 'assets', 'layouts')

# The prizes in strip order: kind, amount. The screen's own table is the one that counts;
# this one only decides the pictures.
PRIZES = [('game', 10), ('ban', 5000), ('ban', 100), ('ban', 1000), ('game', 5), ('ban', 1500), ('ban', 250),
          ('ban', 3000), ('game', 1), ('ban', 150), ('ban', 500), ('ban', 50), ('ban', 200)]
ROW = 65                       # one prize of the strip; a lap is 13 rows
POINTER_Y = 300                # where the drawn prize stops, on the stage
WIN_X, WIN_W, WIN_H = 512, 270, 3 * ROW + 14
CAB_W = 520
LEVER = (808, 330)             # the lever's pivot on the stage
LEVER_LOOKS = 9


def save_art(name, vb, body, comment):
    return base.save_in(ART, 'spin/', name, vb, body, comment)


def text(name, x, y, w, h, value='', size=24, color=INK, align='center', **kw):
    return obj(name, x, y, text={'value': value, 'size': size, 'color': color, 'align': align, 'w': w, 'h': h,
                                 'bold': True}, mouse=False, **kw)


# ---------------- pictures ----------------

def coin_pile(s=1.0):
    out = ''
    for dx, dy in ((-14, 8), (14, 8), (0, -8)):
        out += ball(dx * s, dy * s, 15 * s, C['sunny'], ow=3)
        out += circle(dx * s, dy * s, 9 * s, fill='none', stroke=C['sunny'][2], stroke_width=2.5)
    return out


def ticket(s=1.0):
    w, h = 46 * s, 32 * s
    out = box(-w / 2, -h / 2, w, h, C['tang'], r=6 * s, ow=3)
    out += rect(-w / 2 + 7 * s, -h / 2 + 7 * s, w - 14 * s, h - 14 * s, 4 * s, fill=C['pebble'][1],
                stroke=INK, stroke_width=2)
    out += shape(star_pts(0, 0, 7 * s, 3.2 * s), C['sunny'], ow=2, fleck=False)
    return out


def cabinet():
    """The machine: a tall grape cabinet standing past the stage's bottom, a marquee of lights on
    top, the window for the strip and a plate for the counter."""
    x0 = 512 - CAB_W / 2
    body = ''
    body += rect(x0 + 6, -20, CAB_W, 660, 40, fill=INK, opacity=0.25)
    body += box(x0, -20, CAB_W, 660, C['grape'], r=40, ow=4, band=0.04)
    body += box(x0 + 30, 40, CAB_W - 60, 96, C['ocean'], r=30, ow=4)
    for i in range(9):
        body += ball(x0 + 62 + i * 50, 88, 10, C['sunny'] if i % 2 else C['pink'], ow=3)
    wy = POINTER_Y - WIN_H / 2
    body += rect(WIN_X - WIN_W / 2 - 16, wy - 16, WIN_W + 32, WIN_H + 32, 26, fill=C['sunny'][0], stroke=INK,
                 stroke_width=4)
    body += box(x0 + 90, 470, CAB_W - 180, 64, C['cream'], r=30, ow=4)
    return body


def front_pieces():
    wy0, wy1 = POINTER_Y - WIN_H / 2, POINTER_Y + WIN_H / 2
    full = cabinet()
    x0 = 512 - CAB_W / 2
    top = save_art('front_top', (x0, 0, CAB_W + 8, wy0), full,
                   'the cabinet above the window, drawn over the strip; origin at the stage\'s top-left')
    bottom = save_art('front_bottom', (x0, wy1, CAB_W + 8, 640 - wy1), full,
                      'the cabinet below the window, drawn over the strip; origin at the stage\'s top-left')
    ww = WIN_W
    glass = rect(WIN_X - ww / 2, wy0, ww, WIN_H, 0, fill='none', stroke=INK, stroke_width=4)
    glass += rect(WIN_X - ww / 2 + 8, wy0 + 6, ww - 16, 10, 5, fill=WHITE, opacity=0.45)
    rim = save_art('window_rim', (WIN_X - ww / 2 - 4, wy0 - 4, ww + 8, WIN_H + 8), glass,
                   'the window\'s rim and shine over the strip; origin at the stage\'s top-left')
    well = rect(WIN_X - ww / 2, wy0, ww, WIN_H, 0, fill=C['cream'][1])
    back = save_art('window_back', (WIN_X - ww / 2, wy0, ww, WIN_H), well,
                    'behind the strip in the window; origin at the stage\'s top-left')
    return top, bottom, rim, back


def prize_rows():
    out = {}
    for kind, col in (('ban', C['sunny']), ('game', C['grape'])):
        s = rect(-WIN_W / 2, -ROW / 2, WIN_W, ROW, 0, fill=col[1])
        s += line(-WIN_W / 2, ROW / 2 - 1, WIN_W / 2, ROW / 2 - 1, stroke=col[2], stroke_width=2)
        s += g(coin_pile(0.95) if kind == 'ban' else ticket(1.15), tr='translate(-78 0)')
        out[kind] = save_art(f'row_{kind}', (-WIN_W / 2, -ROW / 2, WIN_W, ROW), s,
                             ('coins' if kind == 'ban' else 'scratch cards') + ' on the strip; origin at the row\'s centre')
    return out


def pointer():
    looks = []
    for n, tilt in enumerate((0, -28, -16, -7, 0)):
        s = shape([(-30, -16), (10, -16), (10, -26), (34, 0), (10, 26), (10, 16), (-30, 16)], C['red'], ow=4)
        s = g(s, tr=f'rotate({tilt} -30 0)')
        name = 'pointer' if n == 0 else f'pointer_{n + 1}'
        if n == 4:
            looks.append(looks[0])
            continue
        looks.append(save_art(name, (-48, -56, 100, 112), s, 'the pointer, tipping as a prize passes; origin at its pivot'))
    return looks


def lever_looks():
    looks = []
    for i in range(LEVER_LOOKS):
        ky = -150 + i * 300 / (LEVER_LOOKS - 1)
        s = box(-22, -40, 44, 80, C['pebble'], r=14, ow=4)
        s += path(f'M0,0 L0,{f(ky)}', **stroke(INK, 16)) + path(f'M0,0 L0,{f(ky)}', **stroke(C['pebble'][1], 9))
        s += circle(0, 0, 9, fill=C['pebble'][2], stroke=INK, stroke_width=3)
        s += ball(0, ky, 30, C['red'], ow=4)
        # The whole reach of the knob is the lever's own, so a finger finds it at every step.
        s = rect(-40, -190, 80, 380, 0, fill=WHITE, fill_opacity='0.001') + s
        looks.append(save_art(f'lever_{i + 1}', (-40, -190, 80, 380), s,
                              f'the lever pulled {i} of 8 steps; origin at its pivot'))
    return looks


def win_pictures():
    card = save_art('win_card', (-80, -60, 160, 120), ticket(3.1), 'scratch cards won, on the pop-up; origin at the centre')
    coins = save_art('win_coins', (-80, -60, 160, 120), coin_pile(2.4), 'coins won, on the pop-up; origin at the centre')
    return card, coins


# ---------------- layouts ----------------

def write(folder, name, root):
    with open(os.path.join(folder, name + '.json'), 'w') as fh:
        fh.write(dumps({'root': root}) + '\n')


def strip(rows):
    # Prize k sits 65 x k above the pointer, and the rows repeat past a lap so the window is
    # never empty at any offset from 0 to 845.
    kids = []
    for j in range(-2, 13 + 3):
        kind, amount = PRIZES[j % 13]
        label = f'x {amount}'
        kids.append(obj(f'row_{j + 2}', 0, -ROW * j, looks=[rows[kind]], mouse=False,
                        children=[text('txtP', -30, -22, 140, 44, label, size=30)]))
    return obj('mc', children=kids, mouse=False)


def spin_layout(rows, pointer_looks, levers, front):
    top, bottom, rim, back = front
    return obj('spinMc', children=[
        obj('mcDim', alpha=0.6, looks=['kit/dim']),
        obj('mcBack', looks=[back], mouse=False),
        obj('mcPrize', WIN_X, POINTER_Y, mouse=False, children=[strip(rows)]),
        obj('mcTop', looks=[top], mouse=False),
        obj('mcBottom', looks=[bottom], mouse=False),
        obj('mcRim', looks=[rim], mouse=False),
        obj('sageata', WIN_X - WIN_W / 2 - 10, POINTER_Y, looks=pointer_looks, end='finalAnim', mouse=False,
            comment='look 1 at rest; played from look 2 it tips and settles back'),
        text('txtT', 512 - 160, 476, 320, 52, 'Spins: 0', size=34),
        obj('maneta', LEVER[0], LEVER[1], looks=levers),
        obj('btX', 960, 60, looks=['kit/close', 'kit/close_hover']),
    ], comment='the spin wheel: the strip rolls down behind the cabinet, seen through its window')


def popup_layout(card, coins):
    return obj('popUpWin', children=[
        obj('mcDim', alpha=0.5, looks=['kit/dim']),
        obj('mcPanel', 512, 300, looks=['kit/panel']),
        text('txtHeader', 312, 117, 400, 64, 'You win!', size=40, color=WHITE),
        obj('mc', 512, 280, looks=[card, coins], mouse=False),
        text('txtT', 312, 368, 400, 64, 'x 0', size=48),
        obj('btX', 786, 116, looks=['kit/close', 'kit/close_hover']),
    ])


def build():
    rows = prize_rows()
    front = front_pieces()
    ptr = pointer()
    levers = lever_looks()
    card, coins = win_pictures()
    write(LAYOUTS, 'spin', spin_layout(rows, ptr, levers, front))
    write(LAYOUTS, 'popup_win', popup_layout(card, coins))
    write(SHARED_LAYOUTS, 'ban_mc', obj('banMc', looks=['lobby/coin'], mouse=False))


build()
