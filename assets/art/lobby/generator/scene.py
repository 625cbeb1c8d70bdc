"""Exterior, walls, floor and wall tops of the lobby."""
import random
from base import *
from geo import *


def tree(cx, cy, r, col=None, fruit=None):
    col = col or C['grass']
    s = shadow(cx + 6, cy + 10, r, r * 0.8)
    lobes = [(0, 0, r)] + [(r * 0.55 * math.cos(a), r * 0.55 * math.sin(a), r * 0.6)
                            for a in [i * math.pi / 3 + 0.3 for i in range(6)]]
    body = ''.join(circle(cx + x, cy + y, rr) for x, y, rr in lobes)
    s += g(body, fill=INK, stroke=INK, stroke_width=8)
    s += g(body, fill=col[2])
    s += g(''.join(circle(cx + x, cy + y - rr * 0.14, rr * 0.86) for x, y, rr in lobes), fill=col[0])
    s += ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12, fill=col[1], transform=f'rotate(-40 {f(cx - r * 0.45)} {f(cy - r * 0.5)})')
    for fx, fy in (fruit or []):
        s += circle(cx + fx, cy + fy, 5, fill=C['red'][0], stroke=INK, stroke_width=2.5)
    return s


def bush(cx, cy, r, flowers=None):
    s = shadow(cx + 3, cy + 6, r * 1.2, r * 0.5)
    lobes = [(-r * 0.7, 0, r * 0.7), (0, -r * 0.3, r * 0.8), (r * 0.7, 0, r * 0.7)]
    body = ''.join(circle(cx + x, cy + y, rr) for x, y, rr in lobes)
    s += g(body, fill=INK, stroke=INK, stroke_width=7)
    s += g(body, fill=C['grass'][2])
    s += g(''.join(circle(cx + x, cy + y - rr * 0.15, rr * 0.85) for x, y, rr in lobes), fill=C['grass'][0])
    for i, col in enumerate(flowers or []):
        fx = cx - r * 0.6 + i * r * 0.6
        s += flower_dot(fx, cy - r * 0.35 + (i % 2) * 6, 4.5, col)
    return s


def flower_dot(cx, cy, r, col):
    s = ''.join(circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75) for a in [i * 2 * math.pi / 5 for i in range(5)])
    return underlay(s, col[0], ow=2) + circle(cx, cy, r * 0.55, fill=C['sunny'][0], stroke=INK, stroke_width=1.5)


def exterior():
    """Street, pavement and garden left of the hall (x 0..340)."""
    b = rect(0, 0, 340, 1200, fill=C['grass'][0])
    # mown stripes on the verge
    for y in range(0, 1200, 80):
        b += rect(0, y, 28, 40, fill=C['grass'][1], opacity=0.5)
    # road
    b += rect(28, -10, 164, 1220, fill=C['pebble'][2])
    b += rect(28, -10, 164, 1220, fill='none', stroke=INK, stroke_width=4)
    b += rect(36, -10, 8, 1220, fill=C['pebble'][0], opacity=0.7)
    for y in range(-20, 1200, 90):
        b += rect(106, y, 8, 46, 3, fill=WHITE)
    # ambulance bay by the door
    b += rect(52, 430, 132, 260, 10, fill='none', stroke=C['sunny'][0], stroke_width=7, stroke_dasharray='22 12')
    b += g(red_cross(0, 0, 60, ow=3), tr='translate(118 640)', opacity=0.85)
    # pavement
    b += rect(192, -10, 108, 1220, fill=C['cream'][2])
    for y in range(-10, 1200, 40):
        b += line(192, y, 300, y, stroke=C['cream'][0], stroke_width=3)
    b += line(246, -10, 246, 1210, stroke=C['cream'][0], stroke_width=3)
    b += line(192, -10, 192, 1210, stroke=INK, stroke_width=4)
    # zebra crossing to the door
    for y in range(450, 620, 28):
        b += rect(44, y, 140, 14, 3, fill=WHITE, opacity=0.85)
    # hedges and trees on the pavement edge, away from the door
    for cy in [70, 190, 310, 790, 910, 1030, 1150]:
        b += bush(272, cy, 26, flowers=[C['pink'], C['sunny'], C['red']][(cy // 120) % 3:][:2])
    return save('lobby/exterior', (0, 0, 340, 1200), b, 'street, pavement and hedges outside the hall; origin top-left of the scene')


# ----- walls: the back wall face in tiles, the tops of the side walls -----

def wall_tile(k):
    """Back wall, look k: one 240 x 200 tile (drawn 242 wide so neighbours overlap)."""
    T = 242
    b = ''
    cap = 20
    base_top = 186

    def face(col):
        return rect(0, cap, T, base_top - cap, fill=col)

    def wainscot(y0, col, panel=None, rail=None):
        s = rect(0, y0, T, base_top - y0, fill=col[0])
        s += rect(0, base_top - 10, T, 10, fill=col[2])
        if panel:
            for x in range(0, T, 60):
                s += rect(x + 8, y0 + 10, 44, base_top - y0 - 26, 5, fill='none', stroke=panel, stroke_width=3)
        s += rect(0, y0 - 5, T, 9, fill=(rail or col)[1] if isinstance(rail or col, tuple) else rail)
        s += line(0, y0 - 5, T, y0 - 5, stroke=INK, stroke_width=3) + line(0, y0 + 4, T, y0 + 4, stroke=INK, stroke_width=3)
        return s

    if k == 1:   # cream with a sky wainscot
        b += face(C['cream'][0])
        dots = [C['pink'][1], C['sky'][1], C['sunny'][1], C['grass'][1]]
        for i, x in enumerate(range(0, T + 30, 30)):
            for j, y in enumerate(range(36, 120, 28)):
                b += circle(x + (15 if j % 2 else 0), y, 5, fill=dots[(i + j) % 4])
        b += wainscot(128, C['sky'], panel=C['sky'][2], rail=C['white'])
    elif k == 2:  # sky with clouds
        b += face(C['sky'][1])
        for cx, cy in [(60, 62), (180, 96), (300, 62)]:
            for dx in (-240, 0, 240):
                x = cx + dx
                cl = circle(x - 18, cy + 4, 13) + circle(x, cy - 4, 17) + circle(x + 19, cy + 4, 12) + rect(x - 30, cy + 2, 60, 14, 7)
                b += underlay(cl, WHITE, ow=2)
        b += wainscot(136, C['ocean'], panel=C['ocean'][1], rail=C['white'])
    elif k == 3:  # mint stripes
        b += face(WHITE)
        for x in range(0, T, 40):
            b += rect(x, cap, 20, base_top - cap, fill=C['grass'][1])
        b += wainscot(132, C['white'], panel=C['grass'][0], rail=C['green'])
    elif k == 4:  # pink with hearts
        b += face(C['pink'][1])
        for x in range(0, T + 60, 60):
            for row, y in enumerate((52, 96)):
                hx = x + (30 if row else 0)
                b += path(f'M{hx},{y + 8} C{hx - 14},{y - 2} {hx - 8},{y - 13} {hx},{y - 5} C{hx + 8},{y - 13} {hx + 14},{y - 2} {hx},{y + 8} Z',
                          fill=WHITE, opacity=0.85)
        b += wainscot(132, C['cream'], panel=C['pink'][0], rail=C['pink'])
    elif k == 5:  # sunny with stars
        b += face(C['sunny'][1])
        for x in range(0, T + 80, 80):
            for row, y in enumerate((52, 100)):
                b += poly(star_pts(x + (40 if row else 0), y, 11, 5), fill=WHITE, opacity=0.95)
        b += wainscot(134, C['tang'], panel=C['tang'][1], rail=C['white'])
    elif k == 6:  # lavender polka
        b += face(C['grape'][1])
        for x in range(0, T + 40, 40):
            for row, y in enumerate((40, 72, 104)):
                b += circle(x + (20 if row % 2 else 0), y, 7, fill=WHITE, opacity=0.75)
        b += wainscot(130, C['grape'], panel=C['grape'][1], rail=C['white'])
    elif k == 7:  # tangerine harlequin
        b += face(C['tang'][1])
        for x in range(0, T + 40, 40):
            for y in (40, 90):
                b += poly([(x, y - 22), (x + 20, y), (x, y + 22), (x - 20, y)], fill=C['cream'][1], opacity=0.8)
        b += wainscot(132, C['cocoa'], panel=C['cocoa'][1], rail=C['sunny'])
    elif k == 8:  # ocean waves
        b += face(C['ocean'][1])
        for x in range(0, T, 60):
            b += path(f'M{x},78 q15,-16 30,0 q15,16 30,0', fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round')
            b += path(f'M{x},104 q15,-16 30,0 q15,16 30,0', fill='none', stroke=C['sky'][1], stroke_width=5, stroke_linecap='round')
        for x in range(20, T, 60):
            b += circle(x, 44, 5, fill=WHITE, opacity=0.8) + circle(x + 22, 54, 3, fill=WHITE, opacity=0.8)
        b += wainscot(134, C['sky'], panel=C['sky'][2], rail=C['white'])
    elif k == 9:  # cream over wood, bunting
        b += face(C['cream'][1])
        b += path(' '.join(f'M{x},30 Q{x + 30},46 {x + 60},30' for x in range(0, T, 60)), fill='none', stroke=INK, stroke_width=2.5)
        cols = [C['red'], C['sunny'], C['green'], C['ocean']]
        for i, x in enumerate(range(0, T, 60)):
            for j, (fx, fy) in enumerate([(x + 12, 36), (x + 30, 39), (x + 48, 36)]):
                cc = cols[(j + i) % 4]
                b += poly([(fx - 8, fy - 2), (fx + 8, fy - 2), (fx, fy + 16)], fill=cc[0], stroke=INK, stroke_width=2, stroke_linejoin='round')
        b += wainscot(110, C['cocoa'], panel=C['cocoa'][2], rail=C['cocoa'])
    elif k == 10:  # rainbow bands
        cols = [C['red'][1], C['tang'][1], C['sunny'][1], C['grass'][1], C['sky'][1], C['grape'][1]]
        h = (132 - cap) / 6
        for i, cc in enumerate(cols):
            b += rect(0, cap + i * h, T, h + 0.5, fill=cc)
        b += wainscot(132, C['white'], panel=C['pebble'][1], rail=C['white'])
    # cap (top of the wall) and baseboard
    b += rect(0, 0, T, cap, fill=C['cream'][1]) + line(0, cap, T, cap, stroke=INK, stroke_width=4)
    b += rect(0, base_top, T, 200 - base_top, fill=C['cocoa'][0]) + rect(0, base_top, T, 4, fill=C['cocoa'][1])
    b += line(0, base_top, T, base_top, stroke=INK, stroke_width=3) + line(0, 199, T, 199, stroke=INK, stroke_width=3)
    return save(f'lobby/wall_{k}', (0, 0, T, 200), b, f'back wall look {k}: one tile, 240 apart; origin top-left')


def wall_tops():
    # left wall top, with the doorway gap; right wall top; front wall top
    x0, x1 = LEFT_WALL
    g0, g1 = DOOR_GAP
    w = x1 - x0
    s = ''
    for y0, y1 in [(-4, g0), (g1, 1204)]:
        s += rect(0, y0, w, y1 - y0, fill=C['cream'][1])
        s += rect(w - 8, y0, 8, y1 - y0, fill=C['cream'][2])
        s += rect(0, y0, w, y1 - y0, fill='none', stroke=INK, stroke_width=4)
    save('lobby/wall_left', (-2, 0, w + 4, 1200), s, 'top of the left wall with the doorway gap; origin at x 300 of the scene')
    s = rect(2, -4, 40, 1208, fill=C['cream'][1]) + rect(2, -4, 8, 1208, fill=C['cream'][2])
    s += rect(2, -4, 40, 1208, fill='none', stroke=INK, stroke_width=4)
    save('lobby/wall_right', (0, 0, 44, 1200), s, 'top of the right wall; origin at x 2012 of the scene')
    s = rect(-4, 2, 1720, 40, fill=C['cream'][1]) + rect(-4, 2, 1720, 8, fill=C['cream'][2])
    s += rect(-4, 2, 1720, 40, fill='none', stroke=INK, stroke_width=4)
    save('lobby/wall_front', (0, 0, 1712, 42), s, 'top of the front wall; origin at x 300, y 1158 of the scene')


# ----- floors: one 240 x 240 tile per look, laid 7 x 4 -----

def floor_tile(k):
    T = 242
    b = ''
    if k == 1:   # cream and butter checks
        b += rect(0, 0, T, T, fill=C['cream'][1])
        for i in range(0, 5):
            for j in range(0, 5):
                if (i + j) % 2:
                    b += rect(i * 60, j * 60, 60, 60, fill=C['sunny'][1])
        b += grid(60, C['cream'][2], T)
    elif k == 2:  # honey planks
        b += rect(0, 0, T, T, fill=C['cocoa'][1])
        for r in range(0, 7):
            y = r * 40
            off = [0, 120, 60, 180, 30, 150][r % 6]
            b += line(0, y, T, y, stroke=C['cocoa'][2], stroke_width=3)
            for x in (off, off + 120, off - 120, off + 240):
                b += line(x, y, x, y + 40, stroke=C['cocoa'][2], stroke_width=3)
            b += line(0, y + 6, T, y + 6, stroke=C['tang'][1], stroke_width=2, opacity=0.6)
        for x, y in [(40, 20), (170, 100), (90, 180), (210, 220)]:
            b += ellipse(x, y, 7, 3, fill='none', stroke=C['cocoa'][0], stroke_width=2)
    elif k == 3:  # sky and white small checks
        b += rect(0, 0, T, T, fill=WHITE)
        for i in range(0, 7):
            for j in range(0, 7):
                if (i + j) % 2:
                    b += rect(i * 40, j * 40, 40, 40, fill=C['sky'][1])
    elif k == 4:  # mint tiles, white grout, little flowers
        b += rect(0, 0, T, T, fill=C['grass'][1])
        b += grid(60, WHITE, T, 4)
        for i in range(0, 5):
            for j in range(0, 5):
                if (i + j) % 2 == 0:
                    b += flower4(i * 60 + 30, j * 60 + 30, 7, WHITE, C['sunny'][0])
    elif k == 5:  # pink harlequin
        b += rect(0, 0, T, T, fill=C['cream'][1])
        for i in range(0, 5):
            for j in range(0, 5):
                cx, cy = i * 60, j * 60
                b += poly([(cx + 30, cy), (cx + 60, cy + 30), (cx + 30, cy + 60), (cx, cy + 30)], fill=C['pink'][1])
        for i in range(0, 5):
            for j in range(0, 5):
                b += circle(i * 60, j * 60, 4, fill=C['pink'][0])
    elif k == 6:  # terrazzo with confetti
        b += rect(0, 0, T, T, fill=C['pebble'][1])
        rnd = random.Random(6)
        cols = [C['red'][0], C['sunny'][0], C['ocean'][0], C['green'][0], C['pink'][0], C['grape'][0], WHITE]
        for n in range(70):
            x, y = rnd.uniform(0, 240), rnd.uniform(0, 240)
            c = cols[n % len(cols)]
            r = rnd.uniform(3, 6)
            a = rnd.uniform(0, 180)
            for dx in (-240, 0, 240):
                for dy in (-240, 0, 240):
                    b += ellipse(x + dx, y + dy, r, r * 0.6, fill=c, transform=f'rotate({f(a)} {f(x + dx)} {f(y + dy)})')
    elif k == 7:  # blue carpet with stars
        b += rect(0, 0, T, T, fill=C['ocean'][1])
        for j in range(0, 5):
            for i in range(0, 5):
                x = i * 60 + (30 if j % 2 else 0)
                b += poly(star_pts(x, j * 60, 9, 4), fill=WHITE, opacity=0.9)
                b += poly(star_pts(x, j * 60, 9, 4), fill=WHITE, opacity=0.9, transform='translate(-240 0)') if x > 200 else ''
    elif k == 8:  # sunny diagonal stripes
        b += rect(0, 0, T, T, fill=C['sunny'][1])
        for x in range(-300, 300, 60):
            b += poly([(x, 0), (x + 30, 0), (x + 30 + T, T), (x + T, T)], fill=C['tang'][1])
    elif k == 9:  # lavender with big dots
        b += rect(0, 0, T, T, fill=C['grape'][1])
        for j in range(0, 5):
            for i in range(0, 6):
                x = i * 60 + (30 if j % 2 else 0)
                b += circle(x, j * 60, 13, fill=C['grape'][0], opacity=0.55)
                if x >= 240:
                    b += circle(x - 240, j * 60, 13, fill=C['grape'][0], opacity=0.55)
    elif k == 10:  # big green and white checks
        b += rect(0, 0, T, T, fill=WHITE)
        for i in range(0, 3):
            for j in range(0, 3):
                if (i + j) % 2:
                    b += rect(i * 120, j * 120, 120, 120, fill=C['grass'][1])
        b += grid(120, C['grass'][0], T, 3)
    elif k == 11:  # basket-weave parquet
        b += rect(0, 0, T, T, fill=C['tang'][1])
        for i in range(0, 5):
            for j in range(0, 5):
                x, y = i * 60, j * 60
                for n in range(1, 3):
                    if (i + j) % 2:
                        b += line(x + n * 20, y, x + n * 20, y + 60, stroke=C['cocoa'][1], stroke_width=3)
                    else:
                        b += line(x, y + n * 20, x + 60, y + n * 20, stroke=C['cocoa'][1], stroke_width=3)
        b += grid(60, C['cocoa'][0], T, 3)
    elif k == 12:  # rainbow play tiles
        cols = [C['red'][1], C['sunny'][1], C['grass'][1], C['sky'][1]]
        for i in range(0, 5):
            for j in range(0, 5):
                b += rect(i * 60, j * 60, 60, 60, fill=cols[(i + j) % 4])
        b += grid(60, WHITE, T, 4)
    return save(f'lobby/floor_{k}', (0, 0, T, T), b, f'floor look {k}: one tile, laid 240 apart; origin top-left')


def grid(step, col, T, w=3):
    s = ''
    for v in range(0, T + 1, step):
        s += line(v, 0, v, T, stroke=col, stroke_width=w) + line(0, v, T, v, stroke=col, stroke_width=w)
    return s


def flower4(cx, cy, r, col, mid):
    s = ''.join(circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.7, fill=col) for a in [i * math.pi / 2 for i in range(4)])
    return s + circle(cx, cy, r * 0.5, fill=mid)


def build():
    wall_tops()
    for k in range(1, 11):
        wall_tile(k)
    for k in range(1, 13):
        floor_tile(k)


if __name__ == '__main__':
    build()
