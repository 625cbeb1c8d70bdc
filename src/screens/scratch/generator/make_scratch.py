"""Draws the scratch card's art and writes its layout.
Run: python3 src/screens/scratch/generator/make_scratch.py"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.environ.get('CURAVEL_ART_ROOT') or os.path.abspath(os.path.join(HERE, '..', '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'assets', 'art', 'lobby', 'generator'))

from base import *  # noqa: E402,F401,F403  (the kit's shapes and palette)
import base  # noqa: E402
from layout import dumps, obj  # noqa: E402

ART = os.path.join(ROOT, 'src', 'screens', 'scratch', 'art')
LAYOUTS = os.path.join(ROOT, 'src', 'screens', 'scratch', 'layouts')

CELL_W, CELL_H = 150, 112
GAP = 14
COLS, ROWS = 4, 3
GRID_Y = 300
# The cover is rubbed away tile by tile; each tile draws its own window of one cover picture.
TILE_W, TILE_H = 15, 14
CARD = (152, 36, 720, 528)


def save_art(name, vb, body, comment):
    return base.save_in(ART, 'scratch/', name, vb, body, comment)


def text(name, x, y, w, h, value='', size=24, color=INK, align='center', **kw):
    return obj(name, x, y, text={'value': value, 'size': size, 'color': color, 'align': align, 'w': w, 'h': h,
                                 'bold': True}, mouse=False, **kw)


def cell_pos(i):
    c, r = i % COLS, i // COLS
    x = 512 + (c - (COLS - 1) / 2) * (CELL_W + GAP)
    y = GRID_Y + (r - (ROWS - 1) / 2) * (CELL_H + GAP)
    return x, y


# ---------------- the ten symbols: each its own shape and colour ----------------

def heart():
    return pshape('M0,28 C-40,2 -36,-30 -14,-30 C-5,-30 0,-22 0,-16 C0,-22 5,-30 14,-30 C36,-30 40,2 0,28 Z',
                  (-38, -30, 76, 58), C['red'])


def star():
    return shape(star_pts(0, 2, 34, 15), C['sunny'])


def drop():
    return pshape('M0,-34 C14,-14 26,0 26,12 C26,27 14,34 0,34 C-14,34 -26,27 -26,12 C-26,0 -14,-14 0,-34 Z',
                  (-26, -34, 52, 68), C['ocean'])


def triangle():
    return shape([(0, -32), (34, 28), (-34, 28)], C['green'])


def gem():
    s = shape([(-30, -12), (-16, -28), (16, -28), (30, -12), (0, 30)], C['grape'])
    s += line(-30, -12, 30, -12, stroke=INK, stroke_width=2.5)
    s += path('M-10,-12 L0,30 L10,-12', fill='none', stroke=C['grape'][2], stroke_width=2.5)
    return s


def moon():
    # A crescent: the left of one circle less a circle set off to the right.
    r1, r2, off = 32, 27, 15
    ends = math.acos((off * off + r1 * r1 - r2 * r2) / (2 * off * r1))
    outer = [(r1 * math.cos(a), r1 * math.sin(a)) for a in
             [ends + (2 * math.pi - 2 * ends) * k / 24 for k in range(25)]]
    a0 = math.atan2(outer[-1][1], outer[-1][0] - off)
    a1 = math.atan2(outer[0][1], outer[0][0] - off) - 2 * math.pi
    inner = [(off + r2 * math.cos(a0 + (a1 - a0) * k / 16), r2 * math.sin(a0 + (a1 - a0) * k / 16)) for k in range(1, 16)]
    return shape([(x - 6, y) for x, y in outer + inner], C['tang'])


def flower():
    pet = ''.join(circle(17 * math.cos(a), 17 * math.sin(a), 13) for a in [i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)])
    return underlay(pet, C['pink'][0], ow=3) + ball(0, 0, 11, C['sunny'], ow=3, fleck=False)


def clover():
    leaves = ''.join(circle(13 * math.cos(a), 13 * math.sin(a) - 4, 13) for a in [i * 2 * math.pi / 3 - math.pi / 2 for i in range(3)])
    s = path('M0,4 Q4,20 12,30', **stroke(INK, 8)) + path('M0,4 Q4,20 12,30', **stroke(C['grass'][2], 4))
    return s + underlay(leaves, C['grass'][0], ow=3)


def bell():
    s = pshape('M-26,18 C-26,-4 -20,-26 0,-26 C20,-26 26,-4 26,18 L32,24 L-32,24 Z', (-32, -26, 64, 50), C['cocoa'])
    s += ball(0, 28, 7, C['sunny'], ow=3, fleck=False) + circle(0, -29, 5, fill=C['cocoa'][0], stroke=INK, stroke_width=3)
    return s


def crown():
    s = shape([(-32, 22), (-32, -18), (-16, 0), (0, -28), (16, 0), (32, -18), (32, 22)], C['sunny'])
    for x, col in ((-16, C['red']), (0, C['ocean']), (16, C['green'])):
        s += ball(x, 12, 5, col, ow=2, fleck=False)
    return s


SYMBOLS = [heart, star, drop, triangle, gem, moon, flower, clover, bell, crown]
NAMES = ['heart', 'star', 'drop', 'triangle', 'gem', 'moon', 'flower', 'clover', 'bell', 'crown']


def cell_back():
    return box(-CELL_W / 2, -CELL_H / 2, CELL_W, CELL_H, C['cream'], r=14, ow=3, fleck=False, band=0.08)


def symbols():
    looks = []
    for n, (draw, name) in enumerate(zip(SYMBOLS, NAMES), 1):
        looks.append(save_art(f'cell_{n}', (-CELL_W / 2 - 2, -CELL_H / 2 - 2, CELL_W + 4, CELL_H + 4),
                              cell_back() + draw(), f'cell with symbol {n}, a {name}; origin at its centre'))
    return looks


def cover_picture():
    w, h = CELL_W, CELL_H
    s = rect(-w / 2, -h / 2, w, h, 14, fill=C['pebble'][2])
    s += rect(-w / 2, -h / 2, w, h - 10, 14, fill=C['pebble'][0])
    for i in range(-4, 6):
        s += line(-w / 2 + i * 30, h / 2, -w / 2 + i * 30 + 60, -h / 2, stroke=C['pebble'][1], stroke_width=6, opacity=0.6)
    for x, y in ((-44, -20), (0, 8), (44, -20), (-22, 30), (22, 30)):
        s += shape(star_pts(x, y, 13, 6), C['sunny'], ow=2, fleck=False)
    s += rect(-w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 3, 13, fill='none', stroke=INK, stroke_width=3)
    return s


def cover_tiles():
    pic = cover_picture()
    names = []
    k = 0
    for ty in range(CELL_H // TILE_H):
        for tx in range(CELL_W // TILE_W):
            x, y = -CELL_W / 2 + tx * TILE_W, -CELL_H / 2 + ty * TILE_H
            names.append(save_art(f'cover/tile_{k}', (x, y, TILE_W, TILE_H), pic,
                                 f'piece {k} of a cell\'s cover; origin at the cell centre'))
            k += 1
    return names


def extras():
    glow = rect(-CELL_W / 2 - 5, -CELL_H / 2 - 5, CELL_W + 10, CELL_H + 10, 18, fill='none', stroke=C['green'][0], stroke_width=8)
    glow += rect(-CELL_W / 2 - 1, -CELL_H / 2 - 1, CELL_W + 2, CELL_H + 2, 15, fill='none', stroke=C['green'][1], stroke_width=2)
    g_ = save_art('glow', (-CELL_W / 2 - 10, -CELL_H / 2 - 10, CELL_W + 20, CELL_H + 20), glow,
                  'a winning cell\'s frame; origin at the cell centre')
    sp = ''
    for x, y, r in ((-70, -52, 14), (70, -52, 12), (-70, 50, 11), (72, 48, 14), (0, -60, 10), (0, 60, 10)):
        sp += shape(star_pts(x, y, r, r * 0.42), C['sunny'], ow=2.5, fleck=False)
    e = save_art('sparkle', (-88, -76, 176, 152), sp, 'sparkles round a winning cell; origin at the cell centre')
    spot = save_art('spot', (-20, -20, 40, 40), rect(-20, -20, 40, 40, fill=WHITE, fill_opacity='0.001'),
                    'a cell\'s reveal spot: the coin uncovers the cell once it touches it; all but invisible')
    hit = save_art('hit', (-10, -10, 20, 20), rect(-10, -10, 20, 20, fill=WHITE, fill_opacity='0.001'),
                   'the scratching coin\'s hit area; all but invisible')
    x, y, w, h = CARD
    card = rect(x + 6, y + 8, w, h, 34, fill=INK, opacity=0.25)
    card += box(x, y, w, h, C['tang'], r=34, ow=4, band=0.03)
    card += rect(x + 22, y + 80, w - 44, h - 160, 22, fill=C['cream'][1], stroke=INK, stroke_width=3)
    c = save_art('card', (x - 2, y - 2, w + 12, h + 14), card, 'the scratch card under its cells; origin at the stage\'s top-left')
    return g_, e, spot, hit, c


def play_again(hover):
    r = 3 if hover else 0
    base_col = C['green'] if not hover else (C['green'][1], WHITE, C['green'][0])
    s = rect(-110 - r, -34 - r + 4, 220 + 2 * r, 68 + 2 * r, 34 + r, fill=INK, opacity=0.25)
    s += box(-110 - r, -34 - r, 220 + 2 * r, 68 + 2 * r, base_col, r=34 + r, ow=4)
    arrow = path('M-78,6 A16,16 0 1 0 -72,-12', fill='none', stroke=INK, stroke_width=9, stroke_linecap='round')
    arrow += path('M-78,6 A16,16 0 1 0 -72,-12', fill='none', stroke=WHITE, stroke_width=4.5, stroke_linecap='round')
    arrow += poly([(-82, -20), (-64, -16), (-76, -2)], fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    return save_art('bt_play' + ('_hover' if hover else ''), (-116, -40, 232, 84), s + arrow,
                    'the play-again button' + (' (hover)' if hover else '') + '; origin at its centre')


def cell(i, looks, tiles, glow, sparkle, spot):
    x, y = cell_pos(i)
    cover = obj('mcPeste', mouse=False, children=[obj(f't_{k}', looks=[t]) for k, t in enumerate(tiles)])
    return obj(f'mc_{i}', x, y, looks=looks, children=[
        obj('mc', looks=[None, glow], mouse=False),
        obj('mcEffect', looks=[None, sparkle], mouse=False),
        cover,
        obj('p_0', looks=[spot], mouse=False),
    ])


def build():
    looks = symbols()
    tiles = cover_tiles()
    glow, sparkle, spot, hit, card = extras()
    play = [play_again(False), play_again(True)]
    x, y, w, h = CARD
    kids = [obj('mcDim', alpha=0.6, looks=['kit/dim']), obj('mcCard', looks=[card], mouse=False),
            text('txtT', 512 - 200, y + 14, 400, 52, 'Scratchers: 0', size=34)]
    kids += [cell(i, looks, tiles, glow, sparkle, spot) for i in range(COLS * ROWS)]
    kids += [text('info', 512 - 300, y + h - 70, 600, 56, 'Rub the card with the coin!', size=30),
             obj('btPlay', 512, y + h - 42, looks=play, visible=False,
                 children=[text('txtPlay', -62, -26, 160, 52, 'Play again', size=26, color=WHITE)]),
             obj('btX', x + w - 6, y + 6, looks=['kit/close', 'kit/close_hover']),
             obj('mcBan', -200, -200, scale=1.4, looks=['lobby/coin'], mouse=False,
                 children=[obj('hitMc', looks=[hit])])]
    root = obj('scratchMc', children=kids,
               comment='the scratch card: twelve cells, each with its cover of tiles and its reveal spot p_0')
    with open(os.path.join(LAYOUTS, 'scratch.json'), 'w') as fh:
        fh.write(dumps({'root': root}) + '\n')


build()
