"""Door, reception, waiting chairs and the palm by the back stations."""
from base import *
from people import nurse
from icons import ICONS


# ---------------- door (centre of the doorway in the left wall) ----------------

def door(k):
    fr = [C['pebble'], C['ocean'], C['green'], C['red'], C['sunny']][k - 1]
    mat = [C['cocoa'], C['ocean'], C['green'], C['red'], C['red']][k - 1]
    s = ''
    # outside landing: a stone step with a ramp edge
    s += box(-96, -112, 70, 224, C['pebble'], r=8, ow=3, fleck=False)
    for y in range(-84, 112, 28):
        s += line(-90, y, -32, y, stroke=C['pebble'][1], stroke_width=3, stroke_linecap='round')
    s += rect(-96, -112, 10, 224, 4, fill=C['pebble'][2])
    if k >= 3:  # potted shrubs by the door outside
        for y in (-128, 128):
            s += ball(-62, y, 16, C['grass'], ow=3)
    if k >= 2:  # awning over the landing, stripes seen from above
        stripe = [None, C['ocean'], C['green'], C['red'], C['red']][k - 1]
        aw = ''
        for i in range(8):
            y = -110 + i * 27.5
            aw += rect(-100, y, 56, 27.5, fill=stripe[0] if i % 2 == 0 else WHITE)
        s += shadow(-66, 4, 36, 108, 0.2)
        s += aw
        sc = ''.join(circle(-100, -110 + i * 27.5 + 13.75, 13.75) for i in range(8))
        s += underlay(sc, stripe[0], ow=3)
        s += rect(-100, -110, 56, 220, fill='none', stroke=INK, stroke_width=4)
        if k == 5:
            s += poly(star_pts(-72, 0, 20, 9), fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    # mat inside
    mw = 66 if k < 5 else 130
    s += box(26, -74, mw, 148, mat, r=12, ow=3)
    if k == 1:
        for y in range(-60, 70, 16):
            s += line(34, y, 26 + mw - 8, y, stroke=C['cocoa'][2], stroke_width=3)
    else:
        s += rect(34, -66, mw - 16, 124, 8, fill='none', stroke=C['sunny'][0] if k == 5 else WHITE, stroke_width=3,
                  stroke_dasharray='6 5')
        s += red_cross(26 + mw / 2, -6, 34, ow=3, col=C['white'] if k != 5 else C['sunny'])
    # door posts and the two glass leaves slid open
    for y0 in (-108, 94):
        s += box(-24, y0, 48, 14, fr, r=4, ow=3, fleck=False)
    for y0, y1 in ((-96, -34), (34, 96)):
        s += rect(-6, y0, 12, y1 - y0, 4, fill=C['sky'][0], stroke=INK, stroke_width=3)
        s += line(-1, y0 + 6, -1, y1 - 6, stroke=C['sky'][1], stroke_width=3, stroke_linecap='round')
    # track
    s += line(-10, -34, -10, 34, stroke=fr[2], stroke_width=3, stroke_dasharray='4 4')
    if k >= 4:  # lamps on the posts
        for y in (-118, 118):
            s += ball(-30, y, 9, C['sunny'], ow=3)
    if k == 5:
        for y in (-108, 108):
            s += ball(0, y + (-6 if y < 0 else 6), 8, C['sunny'], ow=3)
    return save(f'lobby/door_{k}', (-104, -148, 234, 296), s,
                f'entrance look {k}, doorway in the left wall seen from above; origin at the doorway centre')


# ---------------- reception (desk against the back wall) ----------------

def reception(k):
    s = ''
    # sign on the wall above
    if k == 1:
        s += ball(0, -232, 34, C['white'], ow=4) + red_cross(0, -232, 40, ow=3)
    elif k == 2:
        s += box(-80, -270, 160, 70, C['ocean'], r=14) + ball(0, -235, 26, C['white'], ow=3) + red_cross(0, -235, 30, ow=2.5)
    elif k == 3:
        s += box(-110, -276, 220, 80, C['green'], r=30) + ball(-60, -236, 24, C['white'], ow=3) + red_cross(-60, -236, 28, ow=2.5)
        s += path('M30,-226 C4,-244 20,-262 36,-250 C52,-262 68,-244 42,-226 L36,-220 Z', fill=C['pink'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    elif k == 4:
        s += box(-120, -278, 240, 82, C['grape'], r=20) + ball(0, -237, 28, C['white'], ow=3) + red_cross(0, -237, 32, ow=2.5)
        for x in (-94, -62, 62, 94):
            s += poly(star_pts(x, -237, 12, 5), fill=C['sunny'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
        s += ball(150, -250, 24, C['white'], ow=3) + line(150, -250, 150, -264, stroke=INK, stroke_width=3, stroke_linecap='round') + line(150, -250, 160, -246, stroke=INK, stroke_width=3, stroke_linecap='round')
    else:
        s += box(-130, -284, 260, 92, C['red'], r=22, outline=INK)
        s += rect(-122, -276, 244, 72, 16, fill='none', stroke=C['sunny'][0], stroke_width=4)
        s += ball(0, -240, 30, C['white'], ow=3) + red_cross(0, -240, 34, ow=2.5)
        for x in (-84, 84):
            s += poly(star_pts(x, -240, 20, 9), fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    # nurse behind the desk
    s += g(nurse(), tr='translate(-40 -40)')
    if k >= 3:  # a second helper at the grander desks
        s += g(nurse(skin='deep', hair=C['night'], uniform=C['green'] if k != 5 else C['pink']), tr='translate(70 -40) scale(0.95)')
    # desk
    top = [C['cocoa'], C['white'], C['sky'], C['pink'], C['sunny']][k - 1]
    front = [C['cocoa'], C['ocean'], C['green'], C['grape'], C['red']][k - 1]
    w = [280, 300, 320, 330, 340][k - 1]
    x0 = -w / 2
    s += shadow(0, 84, w / 2 + 10, 14)
    s += box(x0, -14, w, 94, front, r=12)
    if k == 1:
        for x in range(int(x0) + 40, int(-x0), 40):
            s += line(x, -8, x, 70, stroke=C['cocoa'][2], stroke_width=3)
    if k == 3:
        for i, x in enumerate(range(int(x0) + 20, int(-x0) - 10, 36)):
            s += rect(x, 16, 18, 40, 9, fill=C['grass'][1])
    if k == 4:
        for i, x in enumerate(range(int(x0) + 26, int(-x0) - 10, 34)):
            s += circle(x, 24, 7, fill=[C['sunny'][0], C['pink'][1], C['sky'][1]][i % 3], stroke=INK, stroke_width=2)
    if k == 5:
        s += rect(x0 + 10, -4, w - 20, 76, 8, fill='none', stroke=C['sunny'][0], stroke_width=5)
        s += poly(star_pts(0, 34, 24, 10), fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    if k in (2, 3, 4):
        s += ball(0, 32, 20, C['white'], ow=3) + red_cross(0, 32, 22, ow=2)
    s += box(x0 - 8, -40, w + 16, 30, top, r=12)
    if k == 5:
        s += line(x0 - 2, -14, -x0 + 2, -14, stroke=C['sunny'][2], stroke_width=4)
    # things on the desk
    if k >= 2:  # monitor
        s += box(-90, -84, 56, 40, C['night'], r=6, ow=3)
        s += rect(-84, -78, 44, 26, 3, fill=C['sky'][1])
        s += rect(-66, -44, 8, 8, fill=INK)
    else:
        s += box(-96, -56, 40, 20, C['white'], r=4, ow=3, fleck=False)  # a little book
        s += line(-90, -48, -64, -48, stroke=C['pebble'][0], stroke_width=2)
    if k >= 3:  # desk bell
        s += path('M28,-42 Q28,-62 42,-62 Q56,-62 56,-42 Z', fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += rect(24, -44, 36, 6, 3, fill=C['sunny'][2], stroke=INK, stroke_width=2.5) + circle(42, -65, 3.5, fill=C['sunny'][0], stroke=INK, stroke_width=2)
    if k >= 2:  # plant on the desk end
        px = -x0 - 26
        s += flowerpot_small(px, -38, [C['green'], C['pink'], C['grape'], C['sunny']][k - 2])
    if k >= 4:  # balloons
        for i, (bx, by, bc) in enumerate([(-x0 - 2, -150, C['red']), (-x0 + 20, -168, C['sunny']), (-x0 + 14, -128, C['ocean'])]):
            s += path(f'M{f(bx)},{f(by + 22)} Q{f(bx - 6)},{f(by + 50)} {f(-x0 - 14)},-60', **stroke(INK, 2))
            s += oval(bx, by, 15, 19, bc, ow=3)
    if k == 5:  # trophy on the desk
        s += path('M-10,-80 L10,-80 L8,-62 Q0,-56 -8,-62 Z', fill=C['sunny'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += rect(-8, -56, 16, 14, 3, fill=C['sunny'][2], stroke=INK, stroke_width=3)
        s += path('M-10,-76 q-10,0 -8,8 q2,4 8,2 M10,-76 q10,0 8,8 q-2,4 -8,2', **stroke(INK, 2.5))
        # red carpet in front
        s += box(-70, 84, 140, 40, C['red'], r=8, ow=3)
        s += rect(-62, 90, 124, 26, 5, fill='none', stroke=C['sunny'][0], stroke_width=3)
    return save(f'lobby/reception_{k}', (-206, -300, 412, 430), s,
                f'reception look {k}: desk with nurses against the back wall; origin at the desk centre')


def flowerpot_small(cx, by, col):
    s = path(f'M{f(cx - 13)},{f(by - 22)} L{f(cx + 13)},{f(by - 22)} L{f(cx + 10)},{f(by)} L{f(cx - 10)},{f(by)} Z',
             fill=C['tang'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    leaves = circle(cx - 9, by - 30, 9) + circle(cx + 9, by - 30, 9) + circle(cx, by - 40, 11)
    s = underlay(leaves, C['grass'][0], ow=3) + s
    for dx, dy in [(-8, -34), (8, -36), (0, -44)]:
        s += circle(cx + dx, by + dy, 4, fill=col[0], stroke=INK, stroke_width=1.8)
    return s


# ---------------- waiting chairs ----------------

def chair(cx, k):
    s = shadow(cx, 0, 40, 8)
    if k == 1:   # blue bucket chairs
        s += box(cx - 30, -86, 60, 50, C['ocean'], r=20)
        s += line(cx - 22, -16, cx - 26, 0, stroke=INK, stroke_width=7, stroke_linecap='round')
        s += line(cx + 22, -16, cx + 26, 0, stroke=INK, stroke_width=7, stroke_linecap='round')
        s += line(cx - 22, -16, cx - 26, 0, stroke=C['pebble'][0], stroke_width=3, stroke_linecap='round')
        s += line(cx + 22, -16, cx + 26, 0, stroke=C['pebble'][0], stroke_width=3, stroke_linecap='round')
        s += box(cx - 34, -44, 68, 28, C['ocean'], r=12)
    elif k == 2:  # wooden chairs
        s += box(cx - 28, -90, 8, 60, C['cocoa'], r=3, ow=3, fleck=False) + box(cx + 20, -90, 8, 60, C['cocoa'], r=3, ow=3, fleck=False)
        s += box(cx - 30, -92, 60, 18, C['cocoa'], r=6, ow=3) + box(cx - 26, -66, 52, 10, C['cocoa'], r=4, ow=3, fleck=False)
        for x in (cx - 28, cx + 20):
            s += box(x, -20, 8, 20, C['cocoa'], r=3, ow=3, fleck=False)
        s += box(cx - 36, -42, 72, 24, C['cocoa'], r=6)
        s += line(cx - 30, -36, cx + 30, -36, stroke=C['cocoa'][2], stroke_width=2)
    elif k == 3:  # pink padded armchairs
        s += box(cx - 36, -90, 72, 56, C['pink'], r=24)
        for dx in (-14, 14):
            s += circle(cx + dx, -66, 3, fill=C['pink'][2])
        for x in (cx - 46, cx + 30):
            s += box(x, -52, 16, 46, C['pink'], r=8, ow=3, fleck=False)
        s += box(cx - 34, -44, 68, 32, C['pink'], r=12)
        for x in (cx - 34, cx + 28):
            s += rect(x, -10, 6, 10, 2, fill=C['cocoa'][2], stroke=INK, stroke_width=2.5)
    elif k == 4:  # purple sofa seats with sunny cushions
        s += box(cx - 50, -88, 100, 54, C['grape'], r=14)
        s += box(cx - 30, -82, 60, 34, C['sunny'], r=12, ow=3)
        s += box(cx - 50, -44, 100, 36, C['grape'], r=12)
        s += rect(cx - 40, -8, 8, 8, 2, fill=C['cocoa'][2], stroke=INK, stroke_width=2.5)
        s += rect(cx + 32, -8, 8, 8, 2, fill=C['cocoa'][2], stroke=INK, stroke_width=2.5)
    else:        # royal red chairs with gold
        s += pshape(f'M{cx - 34},-36 L{cx - 34},-86 Q{cx - 34},-100 {cx - 20},-100 Q{cx},-116 {cx + 20},-100 Q{cx + 34},-100 {cx + 34},-86 L{cx + 34},-36 Z',
                    (cx - 34, -116, cx + 34, -36), C['red'])
        s += path(f'M{cx - 26},-42 L{cx - 26},-84 Q{cx - 26},-94 {cx - 16},-94 Q{cx},-106 {cx + 16},-94 Q{cx + 26},-94 {cx + 26},-84 L{cx + 26},-42',
                  fill='none', stroke=C['sunny'][0], stroke_width=4)
        s += ball(cx, -112, 7, C['sunny'], ow=3)
        for x in (cx - 44, cx + 30):
            s += box(x, -54, 14, 46, C['sunny'], r=7, ow=3, fleck=False)
        s += box(cx - 36, -44, 72, 32, C['red'], r=12)
        s += line(cx - 30, -16, cx + 30, -16, stroke=C['sunny'][0], stroke_width=4)
        for x in (cx - 32, cx + 26):
            s += rect(x, -10, 7, 10, 2, fill=C['sunny'][2], stroke=INK, stroke_width=2.5)
    return s


def chairs(k):
    s = ''
    if k == 1:  # the bar the bucket chairs share
        s += rect(-236, -22, 472, 8, 4, fill=C['pebble'][0], stroke=INK, stroke_width=3)
    if k == 4:
        s += shadow(0, 0, 250, 10)
    for i in range(5):
        s += chair(-200 + i * 100, k)
    if k == 5:  # a rug in front of the royal row
        s = box(-250, -6, 500, 22, C['red'], r=8, ow=3, fleck=False) + s
    return save(f'lobby/chairs_{k}', (-262, -122, 524, 142), s,
                f'waiting chairs look {k}: a row of five, 100 apart; origin at the middle chair\'s floor point')


# ---------------- palm (also the foreground copy shown while walking to the back) ----------------

def palm():
    s = shadow(0, 0, 46, 10)
    # trunk
    for i in range(4):
        y = -44 - i * 20
        s += box(-9 + i * 1.5, y - 20, 18, 22, C['cocoa'], r=6, ow=3, fleck=False)
    fronds = [(-80, -160), (-92, -122), (80, -160), (94, -122), (-30, -186), (34, -188), (0, -150)]
    for ex, ey in fronds:
        mx, my = ex * 0.45, -150 + (ey + 150) * 0.6 - 22
        d = f'M0,-120 Q{f(mx - 14)},{f(my - 10)} {f(ex)},{f(ey)} Q{f(mx + 10)},{f(my + 16)} 0,-116 Z'
        s += path(d, fill=C['grass'][2], stroke=INK, stroke_width=7, stroke_linejoin='round')
    for ex, ey in fronds:
        mx, my = ex * 0.45, -150 + (ey + 150) * 0.6 - 22
        d = f'M0,-120 Q{f(mx - 14)},{f(my - 10)} {f(ex)},{f(ey)} Q{f(mx + 10)},{f(my + 16)} 0,-116 Z'
        s += path(d, fill=C['grass'][0])
        s += path(f'M0,-118 Q{f(mx)},{f(my + 2)} {f(ex * 0.9)},{f(ey * 0.98)}', **stroke(C['grass'][1], 3))
    s += ball(-8, -122, 7, C['cocoa'], ow=2.5, fleck=False) + ball(8, -124, 7, C['cocoa'], ow=2.5, fleck=False)
    # pot
    s += pshape('M-36,-52 L36,-52 L28,-2 Q0,4 -28,-2 Z', (-36, -52, 36, 4), C['tang'])
    s += box(-40, -60, 80, 14, C['tang'], r=6, ow=3, fleck=False)
    s += path('M-30,-30 Q0,-22 30,-30', **stroke(C['sunny'][0], 4))
    return save('lobby/palm', (-100, -196, 200, 210), s, 'potted palm between the chairs and the back stations; origin at the pot base')


def build():
    for k in range(1, 6):
        door(k)
        reception(k)
        chairs(k)
    palm()
    waiting_rug()
    water_cooler()



def waiting_rug():
    """A rainbow-edged rug under the waiting chairs."""
    w, h = 620, 250
    s = rect(-w / 2, -h / 2 + 6, w, h, 44, fill=INK, opacity=0.15)
    cols = [C['red'], C['sunny'], C['green'], C['ocean']]
    for i, c in enumerate(cols):
        d = i * 7
        s += rect(-w / 2 + d, -h / 2 + d, w - 2 * d, h - 2 * d, 44 - d, fill=c[0])
    d = len(cols) * 7
    s += rect(-w / 2 + d, -h / 2 + d, w - 2 * d, h - 2 * d, 44 - d, fill=C['cream'][1])
    for x in range(-250, 260, 62):
        for j, y in enumerate((-78, -26, 26, 78)):
            xx = x + (31 if j % 2 else 0)
            if abs(xx) < 262:
                hx, hy = xx, y
                s += path(f'M{hx},{hy + 7} C{hx - 12},{hy - 2} {hx - 7},{hy - 12} {hx},{hy - 5} C{hx + 7},{hy - 12} {hx + 12},{hy - 2} {hx},{hy + 7} Z',
                          fill=[C['pink'][0], C['sky'][0], C['sunny'][0], C['grass'][0]][(j + x // 62) % 4], opacity=0.55)
    s += rect(-w / 2, -h / 2, w, h, 44, fill='none', stroke=INK, stroke_width=4)
    s += rect(-w / 2 + d, -h / 2 + d, w - 2 * d, h - 2 * d, 44 - d, fill='none', stroke=INK, stroke_width=2.5)
    return save('lobby/rug', (-w / 2 - 4, -h / 2 - 4, w + 8, h + 14), s, 'rug under the waiting chairs; origin at its centre')


def water_cooler():
    s = shadow(0, 0, 24, 6)
    s += box(-20, -62, 40, 62, C['white'], r=8)
    s += rect(-12, -44, 24, 12, 4, fill=C['pebble'][1], stroke=INK, stroke_width=2.5)
    s += rect(-6, -40, 4, 6, 1, fill=C['ocean'][0]) + rect(2, -40, 4, 6, 1, fill=C['red'][0])
    s += box(-16, -112, 32, 50, (C['sky'][0], WHITE, C['sky'][2]), r=12)
    s += ellipse(-6, -96, 3, 9, fill=WHITE, opacity=0.7)
    s += rect(-6, -66, 12, 6, 2, fill=C['sky'][2], stroke=INK, stroke_width=2)
    # paper cups
    s += path('M24,-30 L34,-30 L32,-14 L26,-14 Z', fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    return save('lobby/water_cooler', (-30, -118, 70, 126), s, 'water cooler by the reception; origin at its base')


if __name__ == '__main__':
    build()
