"""The garden round the clinic: road, grass, trees, playground and helipad."""
import random
from base import *
from scene import tree, bush, flower_dot


def road():
    T = 252
    b = rect(0, 0, 340, T, fill=C['grass'][0])
    b += rect(0, 0, 28, T, fill=C['grass'][1], opacity=0.45)
    b += rect(28, 0, 164, T, fill=C['pebble'][2])
    b += rect(36, 0, 8, T, fill=C['pebble'][0], opacity=0.7)
    for y in (20, 145):
        b += rect(106, y, 8, 56, 3, fill=WHITE)
    b += rect(192, 0, 108, T, fill=C['cream'][2])
    for y in range(0, T, 50):
        b += line(192, y, 300, y, stroke=C['cream'][0], stroke_width=3)
    b += line(246, 0, 246, T, stroke=C['cream'][0], stroke_width=3)
    b += line(28, -2, 28, T + 2, stroke=INK, stroke_width=4) + line(192, -2, 192, T + 2, stroke=INK, stroke_width=4)
    b += line(300, -2, 300, T + 2, stroke=INK, stroke_width=3)
    return save('lobby/road', (0, 0, 340, T), b, 'street, pavement and verge, one piece laid 250 apart down the left edge; origin top-left')


def bay():
    b = rect(52, 0, 132, 260, 10, fill='none', stroke=C['sunny'][0], stroke_width=7, stroke_dasharray='22 12')
    b += g(red_cross(0, 0, 60, ow=3), tr='translate(118 210)', opacity=0.85)
    for y in range(20, 190, 28):
        b += rect(44, y, 140, 14, 3, fill=WHITE, opacity=0.85)
    return save('lobby/ambulance_bay', (40, -4, 152, 268), b, 'ambulance bay and crossing by the entrance; origin at the top of the bay')


def grass():
    T = 242
    b = rect(0, 0, T, T, fill=C['grass'][0])
    rnd = random.Random(3)
    for n in range(26):
        x, y = rnd.uniform(10, 230), rnd.uniform(10, 230)
        b += path(f'M{f(x - 5)},{f(y + 3)} l3,-8 l2,6 l3,-9 l2,11', fill='none', stroke=C['grass'][2], stroke_width=2.2,
                  stroke_linecap='round', stroke_linejoin='round')
    for n in range(5):
        x, y = rnd.uniform(16, 224), rnd.uniform(16, 224)
        b += flower_dot(x, y, 3.5, [C['white'], C['sunny'], C['pink']][n % 3])
    return save('lobby/grass', (0, 0, T, T), b, 'lawn, one piece laid 240 apart round the clinic; origin top-left')


def trees():
    save('lobby/tree_1', (-76, -76, 160, 164), tree(0, 0, 62, fruit=[(-20, -14), (22, -24), (10, 18), (-28, 20)]),
         'apple tree from above; origin at its centre')
    blossom = C['pink']
    s = tree(0, 0, 56, col=(C['grass'][0], C['grass'][1], C['grass'][2]))
    for x, y in [(-24, -18), (16, -30), (26, 8), (-6, 22), (-30, 14), (4, -4)]:
        s += flower_dot(x, y, 6, blossom)
    save('lobby/tree_2', (-70, -70, 148, 152), s, 'blossom tree from above; origin at its centre')
    save('lobby/bush', (-48, -36, 100, 70), bush(0, 0, 30, flowers=[C['pink'], C['sunny'], C['red']]), 'flowering bush; origin at its centre')
    s = ''
    for i in range(5):
        s += bush(-160 + i * 80, 0, 28, flowers=[[C['red'], C['sunny']], [C['pink'], C['white']], [C['grape'], C['sunny']]][i % 3])
    save('lobby/hedge', (-210, -36, 420, 70), s, 'hedge with flowers, 400 long; origin at its centre')


def bench():
    s = shadow(0, 6, 60, 10)
    for x in (-44, 36):
        s += rect(x, -4, 8, 14, 2, fill=C['pebble'][2], stroke=INK, stroke_width=3)
    s += box(-56, -40, 112, 18, C['cocoa'], r=5, ow=3, fleck=False)
    s += box(-56, -18, 112, 20, C['cocoa'], r=5, ow=3)
    s += line(-50, -31, 50, -31, stroke=C['cocoa'][2], stroke_width=2)
    return save('lobby/bench', (-64, -46, 128, 66), s, 'park bench; origin at its front feet')


def flowerbed():
    s = box(-110, -28, 220, 56, C['cocoa'], r=24, ow=4, fleck=False)
    s += rect(-100, -20, 200, 40, 18, fill=C['cocoa'][2])
    cols = [C['red'], C['sunny'], C['pink'], C['grape'], C['white'], C['tang']]
    rnd = random.Random(9)
    for i in range(16):
        x = -88 + i * 11.5
        y = -8 + (i % 3) * 8 + rnd.uniform(-2, 2)
        s += flower_dot(x, y, 5, cols[i % len(cols)])
    return save('lobby/flowerbed', (-114, -32, 228, 66), s, 'flower bed; origin at its centre')


def slide():
    s = shadow(0, 40, 70, 14)
    # ladder
    for x in (-56, -30):
        s += line(x, 30, x, -70, stroke=INK, stroke_width=9, stroke_linecap='round') + line(x, 30, x, -70, stroke=C['ocean'][0], stroke_width=4, stroke_linecap='round')
    for y in range(-60, 30, 18):
        s += line(-56, y, -30, y, stroke=INK, stroke_width=6, stroke_linecap='round') + line(-56, y, -30, y, stroke=C['white'][0], stroke_width=2.5, stroke_linecap='round')
    s += box(-62, -84, 42, 18, C['red'], r=6, ow=3)
    s += pshape('M-26,-80 Q20,-76 40,10 Q46,34 70,36 L70,54 Q30,54 20,20 Q6,-50 -26,-56 Z', (-26, -80, 70, 54), C['sunny'])
    return save('lobby/slide', (-70, -92, 146, 150), s, 'playground slide; origin at its centre')


def swings():
    s = shadow(0, 44, 90, 12)
    s += path('M-80,44 L-64,-70 L64,-70 L80,44', fill='none', stroke=INK, stroke_width=10, stroke_linejoin='round', stroke_linecap='round')
    s += path('M-80,44 L-64,-70 L64,-70 L80,44', fill='none', stroke=C['green'][0], stroke_width=5, stroke_linejoin='round', stroke_linecap='round')
    for x, col in ((-30, C['red']), (30, C['ocean'])):
        s += line(x - 10, -70, x - 10, 16, stroke=INK, stroke_width=2.5) + line(x + 10, -70, x + 10, 16, stroke=INK, stroke_width=2.5)
        s += box(x - 16, 14, 32, 10, col, r=4, ow=3, fleck=False)
    return save('lobby/swings', (-88, -78, 176, 136), s, 'swing set; origin at its centre')


def sandbox():
    s = box(-80, -56, 160, 112, C['cocoa'], r=14, fleck=False)
    s += rect(-68, -44, 136, 88, 8, fill=C['sunny'][1])
    for x, y in [(-40, -20), (20, 16), (44, -26), (-10, 24)]:
        s += ellipse(x, y, 12, 4, fill=C['sunny'][2], opacity=0.5)
    # bucket and spade
    s += path('M-34,0 L-14,0 L-17,22 L-31,22 Z', fill=C['ocean'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += path('M-34,0 Q-24,-14 -14,0', **stroke(INK, 2.5))
    s += line(18, -14, 40, 6, stroke=INK, stroke_width=6, stroke_linecap='round') + line(18, -14, 40, 6, stroke=C['red'][0], stroke_width=2.5, stroke_linecap='round')
    s += ellipse(14, -18, 8, 5, fill=C['red'][0], stroke=INK, stroke_width=2.5, transform='rotate(40 14 -18)')
    # sand castle
    s += box(36, -40, 26, 20, C['sunny'], r=3, ow=2.5, fleck=False) + poly([(49, -52), (55, -40), (43, -40)], fill=C['red'][0], stroke=INK, stroke_width=2)
    return save('lobby/sandbox', (-84, -60, 168, 122), s, 'sandbox with toys; origin at its centre')


def helipad():
    s = circle(0, 4, 118, fill=INK, opacity=0.15)
    s += circle(0, 0, 116, fill=C['pebble'][2], stroke=INK, stroke_width=4)
    s += circle(0, 0, 98, fill='none', stroke=WHITE, stroke_width=8)
    s += circle(0, 0, 104, fill='none', stroke=C['sunny'][0], stroke_width=4, stroke_dasharray='14 12')
    h = rect(-40, -48, 20, 96) + rect(20, -48, 20, 96) + rect(-24, -10, 48, 20)
    s += g(h, fill=WHITE)
    for a in range(0, 360, 45):
        x, y = 110 * math.cos(math.radians(a)), 110 * math.sin(math.radians(a))
        s += circle(x, y, 6, fill=C['sunny'][1], stroke=INK, stroke_width=2.5)
    return save('lobby/helipad', (-122, -122, 244, 248), s, 'helipad on the lawn; origin at its centre')


def build():
    road()
    bay()
    grass()
    trees()
    bench()
    flowerbed()
    slide()
    swings()
    sandbox()
    helipad()


if __name__ == '__main__':
    build()
