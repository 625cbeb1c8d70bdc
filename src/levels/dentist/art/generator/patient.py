"""The patient seen from close up, mouth wide open (pers), and the mouth itself (gura), one
look per customer. The origin is the centre of the open mouth."""
from common import *

MOUTH_RX, MOUTH_RY = 230, 128      # the opening; the teeth sit along its edge
LIP_RX, LIP_RY = 250, 148
DARK_RX, DARK_RY = 222, 96         # inside the gums
HEAD = (0, -48, 272, 272)
VB = (-350, -400, 700, 660)

CUSTOMERS = [
    # skin, hair, clothes
    dict(skin=SKIN['light'], hair=C['tang'], clothes=C['sunny'], style='pigtails'),
    dict(skin=SKIN['deep'], hair=('#3b2a26', '#74482a', '#2a1c1a'), clothes=C['green'], style='curls'),
    dict(skin=SKIN['tan'], hair=C['cocoa'], clothes=C['pink'], style='long'),
    dict(skin=SKIN['fair'], hair=('#ffd54a', '#fff09a', '#e8a91c'), clothes=C['ocean'], style='cap'),
    dict(skin=SKIN['brown'], hair=('#eef0f4', '#ffffff', '#d8dde4'), clothes=C['grape'], style='bun'),
]


def skin3(skin):
    return (skin[0], '#fffbf0', skin[1])


def hair_back(c):
    h, st = c['hair'], c['style']
    s = ''
    if st == 'long':
        d = 'M-300,-150 Q-330,-360 0,-372 Q330,-360 300,-150 L310,120 Q250,160 200,110 L-200,110 Q-250,160 -310,120 Z'
        s += pshape(d, (-330, -372, 330, 160), h, ow=4, fleck=False)
    if st == 'pigtails':
        for sx in (-1, 1):
            s += ball(sx * 286, -250, 56, h, ow=4)
            s += ball(sx * 300, -176, 40, h, ow=4)
    if st == 'bun':
        s += ball(0, -330, 62, h, ow=4)
        s += path('M-30,-356 Q0,-372 30,-356', **stroke(h[2], 4))
    return s


def hair_front(c):
    h, st = c['hair'], c['style']
    s = ''
    if st in ('pigtails', 'long', 'bun'):
        d = ('M-262,-150 Q-270,-318 0,-322 Q270,-318 262,-150 Q250,-212 200,-250 Q150,-266 90,-258 '
             'Q40,-272 0,-260 Q-40,-272 -90,-258 Q-150,-266 -200,-250 Q-250,-212 -262,-150 Z')
        s += pshape(d, (-270, -322, 270, -150), h, ow=4)
    if st == 'pigtails':
        for sx in (-1, 1):
            s += ball(sx * 262, -236, 18, C['ocean'], ow=3)
    if st == 'long':
        # The bow.
        for sx in (-1, 1):
            s += shape([(150, -300), (150 + sx * 46, -330), (150 + sx * 46, -268)], C['pink'], ow=3, fleck=False)
        s += ball(150, -300, 13, C['pink'], ow=3)
    if st == 'curls':
        import math
        cx, cy, rx, ry = HEAD
        pts = []
        for i in range(17):
            a = math.radians(192 + i * 156 / 16)
            pts.append((cx + (rx - 8) * math.cos(a), cy + (ry - 8) * math.sin(a)))
        body = ''.join(circle(x, y, 44) for x, y in pts)
        body += ''.join(circle(x, -284 + abs(x) * 0.12, 36) for x in (-170, -85, 0, 85, 170))
        s += underlay(body, h[0], ow=4)
        for x, y in pts[2:-2:2]:
            s += path(f'M{f(x - 14)},{f(y - 6)} Q{f(x)},{f(y - 20)} {f(x + 14)},{f(y - 6)}', **stroke(h[1], 4))
    if st == 'cap':
        d = 'M-262,-150 Q-270,-300 0,-306 Q270,-300 262,-150 Q236,-222 160,-252 L-160,-252 Q-236,-222 -262,-150 Z'
        s += pshape(d, (-270, -306, 270, -150), h, ow=4, fleck=False)
        dome = 'M-236,-262 Q-230,-396 0,-396 Q230,-396 236,-262 Z'
        s += pshape(dome, (-236, -396, 236, -262), C['red'], ow=4)
        s += box(-286, -284, 572, 32, C['red'], r=16, ow=4)
        s += poly(star_pts(0, -330, 30, 13), fill=WHITE, stroke=INK, stroke_width=4, stroke_linejoin='round')
    return s


def face(c):
    sk = skin3(c['skin'])
    cl = c['clothes']
    s = ''
    # Shoulders, the bib and the neck, behind the head.
    s += pshape('M-330,270 L-330,236 Q-300,184 -150,176 L150,176 Q300,184 330,236 L330,270 Z',
                (-330, 176, 330, 270), cl, ow=4)
    s += rect(-80, 150, 160, 80, 20, fill=sk[2], stroke=INK, stroke_width=4)
    s += pshape('M-190,206 L190,206 Q176,262 0,266 Q-176,262 -190,206 Z', (-190, 206, 190, 266), C['sky'], ow=4,
                fleck=False)
    s += path('M-190,210 Q-240,196 -300,214', **stroke(C['pebble'][2], 4))
    s += path('M190,210 Q240,196 300,214', **stroke(C['pebble'][2], 4))
    s += hair_back(c)
    # Ears and head.
    for sx in (-1, 1):
        s += ball(sx * 268, -40, 38, sk, ow=4, fleck=False)
        s += ellipse(sx * 272, -40, 16, 22, fill=sk[2])
    cx, cy, rx, ry = HEAD
    s += oval(cx, cy, rx, ry, sk, ow=4, fleck=False)
    s += ellipse(-150, -230, 50, 22, fill='#fffbf0', opacity='0.45', transform='rotate(-35 -150 -230)')
    # Cheeks, eyes, brows, nose.
    for sx in (-1, 1):
        s += ellipse(sx * 218, -96, 38, 22, fill=C['pink'][0], opacity='0.55')
        ex, ey = sx * 108, -200
        s += ellipse(ex, ey, 31, 36, fill=WHITE, stroke=INK, stroke_width=4)
        s += circle(ex + sx * 3, ey - 7, 16, fill=INK)
        s += circle(ex + sx * 3 - 6, ey - 14, 6, fill=WHITE)
        s += circle(ex + sx * 3 + 6, ey + 1, 2.6, fill=WHITE)
        s += path(f'M{f(ex - 24)},{f(ey - 48)} Q{f(ex)},{f(ey - 62)} {f(ex + 24)},{f(ey - 48)}', **stroke(INK, 5))
    s += ellipse(0, -176, 16, 11, fill=sk[2])
    s += path('M-14,-174 Q0,-162 14,-174', **stroke(INK, 4))
    if c['style'] == 'bun':
        for sx in (-1, 1):
            s += circle(sx * 108, -200, 46, fill='#c4f0ff', opacity='0.35', stroke=INK, stroke_width=7)
        s += path('M-62,-206 Q0,-226 62,-206', **stroke(INK, 7))
    s += hair_front(c)
    # Where the mouth goes: the skin around the lips, a touch darker.
    s += ellipse(0, 0, LIP_RX + 10, LIP_RY + 10, fill=sk[2], opacity='0.35')
    return s


def mouth(c):
    sk = c['skin']
    s = path(pts_path(superellipse(LIP_RX, LIP_RY)), fill=sk[1], stroke=INK, stroke_width=4)
    s += path(pts_path(superellipse(LIP_RX - 8, LIP_RY - 8)), fill=C['red'][1], opacity='0.5')
    s += path(pts_path(superellipse(MOUTH_RX, MOUTH_RY)), fill=GUM[0], stroke=INK, stroke_width=3.5)
    s += path(pts_path(superellipse(DARK_RX, DARK_RY)), fill=MOUTH_IN, stroke=INK, stroke_width=3)
    s += ellipse(0, -6, 120, 46, fill=INK, opacity='0.35')
    # Uvula and tongue.
    s += path('M-12,-96 Q0,-60 12,-96 Z', fill=GUM[2], stroke=INK, stroke_width=2.5)
    s += oval(0, 58, 150, 42, TONGUE, ow=3, fleck=False)
    s += path('M0,30 Q-4,52 0,72', **stroke(TONGUE[2], 4))
    return s


def build():
    pers = [save(f'patient_{i + 1}', VB, face(c), f'customer {i + 1} up close, mouth open; origin at the mouth')
            for i, c in enumerate(CUSTOMERS)]
    gura = [save(f'mouth_{i + 1}', (-256, -154, 512, 308), mouth(c), f'the open mouth of customer {i + 1}')
            for i, c in enumerate(CUSTOMERS)]
    return pers, gura
