"""Seated customers, the walk dust, need bubbles and the wrong-station marker."""
import re
from base import *
from icons import ICONS, NEED_COL

CHAR = OUT + '/characters/customer_{}.svg'
DY = 10  # seated: the upper body sinks this far, the head keeps its drawing

# per customer: leg colour, shoe colour, lap (thigh) colour or None when a dress hides it
LEGS = {
    1: dict(leg=('#ffd9bc', '#f0b892'), shoe=C['red'], lap=None),
    2: dict(leg=(C['ocean'][2], C['ocean'][2]), shoe=C['tang'], lap=C['ocean']),
    3: dict(leg=('#f2c49c', '#dca276'), shoe=C['grape'], lap=None),
    4: dict(leg=('#ffe6d4', '#f3c6a8'), shoe=C['white'], lap=C['cocoa']),
    5: dict(leg=('#d4996a', '#b87a4e'), shoe=C['cocoa'], lap=None),
}


def split(i):
    s = open(CHAR.format(i)).read()
    body = re.search(r'<svg[^>]*>(.*)</svg>', s, re.S).group(1)
    lines = [l for l in body.split('\n') if l.strip() and not l.strip().startswith('<!--')]
    k = next(n for n, l in enumerate(lines) if 'stroke-width="15"' in l)
    return lines[:k], lines[k:]


def seated(i):
    _, upper = split(i)
    L = LEGS[i]
    skin, skin_sh = L['leg']
    out = ''
    if i == 5:  # cane leaning at her side
        out += path('M31,-2 L31,-28 Q31,-36 24,-36', fill='none', stroke=INK, stroke_width=11, stroke_linecap='round')
        out += path('M31,-2 L31,-28 Q31,-36 24,-36', fill='none', stroke=C['cocoa'][0], stroke_width=5, stroke_linecap='round')
    # shins hanging from the seat edge
    legs = rect(-13, -16, 9, 12, 4) + rect(4, -16, 9, 12, 4)
    out += underlay(legs, skin, ow=3)
    out += rect(-13, -9, 9, 3, 1.5, fill=skin_sh) + rect(4, -9, 9, 3, 1.5, fill=skin_sh)
    shoes = ellipse(-10.5, -3.5, 8.5, 5) + ellipse(10.5, -3.5, 8.5, 5)
    out += underlay(shoes, L['shoe'][0], ow=3)
    out += ellipse(-13, -5.3, 3.2, 1.4, fill=WHITE, opacity=0.6) + ellipse(8, -5.3, 3.2, 1.4, fill=WHITE, opacity=0.6)
    if i == 4:
        out += path('M-16,-3.5 h10 M5,-3.5 h10', stroke=C['red'][0], stroke_width=2.2, stroke_linecap='round')
    if i == 5:  # skirt over the lap, under the cardigan
        sk = path('M-22,-22 L-20,-10 Q0,-7 20,-10 L22,-22 Z')
        out += underlay(sk, C['pebble'][0], ow=3)
        out += path('M-20,-12 Q0,-9 20,-12', **stroke(C['pebble'][2], 2.5))
    up = '\n'.join(upper)
    out += g(up, tr=f'translate(0 {DY})')
    if L['lap']:  # thighs toward the viewer
        lap = rect(-17, -22, 16, 12, 6) + rect(1, -22, 16, 12, 6)
        out += underlay(lap, L['lap'][0], ow=3)
        out += line(-12, -19, -7, -19, stroke=L['lap'][1], stroke_width=2.5, stroke_linecap='round')
    # hands resting on the knees
    return out


def build():
    for i in range(1, 6):
        save(f'lobby/client_seated_{i}', (-46, -116, 92, 120), seated(i),
             f'customer {i} seated on a waiting chair; origin at the feet, head as when standing but {DY} lower')
    # tap area over a seated customer
    save('lobby/hit_client', (-45, -118, 90, 120), rect(-45, -118, 90, 120, fill=WHITE, fill_opacity='0.001'),
         'invisible tap area over a seated customer; origin at the feet')
    # highlight ring for a chosen customer (look 2 of its mc)
    ring = ellipse(0, -2, 40, 13, fill='none', stroke=C['sunny'][0], stroke_width=6, stroke_dasharray='10 7',
                   stroke_linecap='round')
    sp = ''
    for x, y, r in [(-36, -60, 7), (38, -84, 6), (30, -30, 4.5)]:
        sp += poly(star_pts(x, y, r, r * 0.42, 4, -90), fill=C['sunny'][1], stroke=INK, stroke_width=2, stroke_linejoin='round')
    save('lobby/client_glow', (-46, -96, 92, 114), ring + sp, 'sparkle ring around a seated customer')
    # need bubbles: round badge in the need's colour with its icon, tail pointing at the head
    for n in range(5):
        col = NEED_COL[n]
        b = ''
        b += circle(0, -38, 31, fill=INK, opacity=0.25, transform='translate(0 4)')
        tail = poly([(-10, -14), (10, -14), (0, 0)])
        body = circle(0, -42, 30) + tail
        b += underlay(body, WHITE, ow=3)
        b += circle(0, -42, 24.5, fill=col[2]) + circle(0, -44.5, 22, fill=col[0])
        b += ellipse(-10, -54, 6, 3, fill=col[1], transform='rotate(-40 -10 -54)')
        b += circle(0, -42, 24.5, fill='none', stroke=INK, stroke_width=2.5)
        b += g(ICONS[n](0.72), tr='translate(0 -42)')
        save(f'lobby/need_{n + 1}', (-36, -76, 72, 80), b,
             ['tooth', 'bone', 'plaster', 'eye', 'thermometer'][n] + ' need bubble; origin at the tail tip')
    # walking dust: look 1 is at rest (nothing); puffs trail behind the heels
    frames = {
        2: [(-20, -4, 4.5, 1)], 3: [(-26, -6, 6.5, 1)], 4: [(-33, -8, 7.5, 0.75), (-16, -3, 3.5, 1)],
        5: [(-39, -10, 6.5, 0.45), (-22, -5, 5.5, 1)], 6: [(-29, -7, 7, 1)], 7: [(-36, -9, 7.5, 0.75), (-18, -3, 4, 1)],
        8: [(-42, -11, 6, 0.4), (-25, -6, 6, 1)],
    }
    for k, puffs in frames.items():
        b = ''
        for x, y, r, op in puffs:
            c = circle(x, y, r) + circle(x + r * 0.8, y + r * 0.25, r * 0.7) + circle(x - r * 0.7, y + r * 0.35, r * 0.6)
            b += g(underlay(c, C['cream'][1], ow=2.5), opacity=op)
        save(f'lobby/walk_{k}', (-54, -24, 60, 30), b, f'walk dust, step {k} of 8; origin at the walker\'s feet')
    # wrong station: a big red cross badge over the head and a little rain cloud
    b = circle(0, -150, 30, fill=INK, opacity=0.25, transform='translate(0 4)')
    b += ball(0, -150, 30, C['red'], ow=4)
    xs = path('M-12,-162 L12,-138 M12,-162 L-12,-138')
    b += g(xs, fill='none', stroke=INK, stroke_width=15, stroke_linecap='round')
    b += g(xs, fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round')
    save('lobby/gresit', (-36, -184, 72, 70), b, 'wrong station: red cross badge above the customer\'s head')


if __name__ == '__main__':
    build()
