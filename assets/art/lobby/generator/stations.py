"""The five treatment stations: look 1 locked, looks 2-6 upgrade levels 1-5."""
import re
from base import *
from icons import ICONS, NEED_COL

GREYS = ['#ffffff', '#d8dde4', '#a9b0bb', '#838b97']


def lum(h):
    r, g_, b = int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)
    return 0.3 * r + 0.59 * g_ + 0.11 * b


def greyed(svg_body):
    def sub(m):
        h = m.group(0).lower()
        if h == INK:
            return h
        L = lum(h)
        if L > 235:
            return GREYS[0]
        if L > 190:
            return GREYS[1]
        if L > 140:
            return GREYS[2]
        return GREYS[3]
    return re.sub(r'#[0-9a-fA-F]{6}', sub, svg_body)


def padlock():
    s = shadow(0, 40, 40, 9, 0.3)
    s += path('M-22,-6 L-22,-22 Q-22,-46 0,-46 Q22,-46 22,-22 L22,-6', fill='none', stroke=INK, stroke_width=17, stroke_linecap='round')
    s += path('M-22,-6 L-22,-22 Q-22,-46 0,-46 Q22,-46 22,-22 L22,-6', fill='none', stroke=C['pebble'][1], stroke_width=9, stroke_linecap='round')
    s += box(-36, -10, 72, 56, C['sunny'], r=12)
    s += circle(0, 12, 8, fill=INK) + rect(-3.5, 12, 7, 18, 3, fill=INK)
    return s


def rug(w, h, col, level, y=0, r=26):
    s = ''
    if level < 2:
        return s
    s += box(-w / 2, y - h / 2, w, h, (col[1], WHITE, col[0]), r=r, ow=4, fleck=False, band=0.06)
    if level >= 5:  # gold trim
        s += rect(-w / 2 + 7, y - h / 2 + 7, w - 14, h - 14, r - 5, fill='none', stroke=INK, stroke_width=10)
        s += rect(-w / 2 + 7, y - h / 2 + 7, w - 14, h - 14, r - 5, fill='none', stroke=C['sunny'][0], stroke_width=6)
        for cx, cy in [(-w / 2 + 22, y - h / 2 + 22), (w / 2 - 22, y - h / 2 + 22), (-w / 2 + 22, y + h / 2 - 22), (w / 2 - 22, y + h / 2 - 22)]:
            s += poly(star_pts(cx, cy, 11, 5), fill=C['sunny'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    else:
        s += rect(-w / 2 + 10, y - h / 2 + 10, w - 20, h - 20, r - 8, fill='none', stroke=WHITE, stroke_width=3, stroke_dasharray='10 8')
    return s


def plant(cx, by, col=None, big=False):
    k = 1.3 if big else 1
    s = shadow(cx, by, 20 * k, 6 * k)
    leaves = circle(cx - 12 * k, by - 40 * k, 13 * k) + circle(cx + 12 * k, by - 40 * k, 13 * k) + circle(cx, by - 56 * k, 15 * k)
    s += underlay(leaves, C['grass'][0], ow=3)
    s += ellipse(cx - 6 * k, by - 60 * k, 5 * k, 2.5 * k, fill=C['grass'][1], transform=f'rotate(-40 {f(cx - 6 * k)} {f(by - 60 * k)})')
    if col:
        for dx, dy in [(-12, -46), (10, -44), (0, -62)]:
            s += circle(cx + dx * k, by + dy * k, 5 * k, fill=col[0], stroke=INK, stroke_width=2)
    s += pshape(f'M{f(cx - 17 * k)},{f(by - 30 * k)} L{f(cx + 17 * k)},{f(by - 30 * k)} L{f(cx + 13 * k)},{f(by)} L{f(cx - 13 * k)},{f(by)} Z',
                (cx - 17 * k, by - 30 * k, cx + 17 * k, by), C['tang'], ow=3)
    return s


def sign(cx, cy, n, level, r=24):
    """A round sign on a pole showing the station's icon."""
    s = shadow(cx, cy + 86, 14, 4)
    s += line(cx, cy, cx, cy + 84, stroke=INK, stroke_width=9, stroke_linecap='round')
    s += line(cx, cy, cx, cy + 84, stroke=C['pebble'][0], stroke_width=4, stroke_linecap='round')
    rim = C['sunny'] if level >= 5 else C['white']
    s += ball(cx, cy, r + 5, rim, ow=4)
    s += ball(cx, cy, r, NEED_COL[n], ow=3)
    s += g(ICONS[n](r / 34), tr=f'translate({f(cx)} {f(cy)})')
    return s


def sparkles(pts):
    s = ''
    for x, y, r in pts:
        s += poly(star_pts(x, y, r, r * 0.4, 4), fill=C['sunny'][1], stroke=INK, stroke_width=2, stroke_linejoin='round')
    return s


def cabinet(x, y, w, h, col, level, knobs=3):
    s = shadow(x + w / 2, y + h, w / 2 + 4, 6)
    s += box(x, y, w, h, col, r=8)
    for i in range(knobs):
        yy = y + 10 + i * (h - 16) / knobs
        s += rect(x + 7, yy, w - 14, (h - 16) / knobs - 6, 4, fill=col[1], stroke=INK, stroke_width=2.5)
        s += circle(x + w / 2, yy + ((h - 16) / knobs - 6) / 2, 2.6, fill=INK)
    if level >= 5:
        s += rect(x + 3, y + 3, w - 6, h - 6, 6, fill='none', stroke=C['sunny'][0], stroke_width=3)
    return s


def bed(x, y, w, sheet, level, pillow=C['white'], frame=None):
    frame = frame or (C['sunny'] if level >= 5 else C['pebble'])
    s = shadow(x + w / 2, y + 54, w / 2 + 6, 8)
    for lx in (x + 8, x + w - 14):
        s += rect(lx, y + 30, 7, 22, 3, fill=frame[2], stroke=INK, stroke_width=2.5)
    s += box(x - 6, y - 38, 14, 70, frame, r=6, ow=3, fleck=False)   # headboard
    s += box(x, y, w, 34, C['white'], r=10)                          # mattress front
    s += box(x, y - 24, w, 28, C['white'], r=10, fleck=False)        # mattress top
    s += box(x + 6, y - 22, 40, 22, pillow, r=9, ow=3)
    s += box(x + 50, y - 24, w - 50, 44, sheet, r=10)                # blanket
    s += line(x + 50, y - 12, x + w - 4, y - 12, stroke=sheet[1], stroke_width=3, stroke_linecap='round')
    return s


# ---------------- dentist ----------------

def dentist(level):
    s = rug(290, 190, C['ocean'], level, y=10)
    chair_col = [C['sky'], C['sky'], C['ocean'], C['ocean'], C['pink'], C['ocean']][level]
    if level >= 3:
        s += cabinet(-140, -118, 56, 86, C['white'] if level < 4 else C['sky'], level)
    if level >= 4:  # monitor on an arm
        s += line(-66, -40, -66, -140, stroke=INK, stroke_width=8, stroke_linecap='round') + line(-66, -40, -66, -140, stroke=C['pebble'][0], stroke_width=3)
        s += box(-96, -168, 60, 42, C['night'], r=6, ow=3) + rect(-90, -162, 48, 28, 3, fill=C['sky'][1])
        s += g(ICONS[0](0.5), tr='translate(-66 -148)')
    # lamp on a pole
    s += shadow(-100, 70, 18, 5)
    s += line(-100, 66, -100, -118, stroke=INK, stroke_width=10, stroke_linecap='round')
    s += line(-100, 66, -100, -118, stroke=C['pebble'][1], stroke_width=4, stroke_linecap='round')
    s += path('M-100,-118 Q-60,-140 -14,-112', fill='none', stroke=INK, stroke_width=10, stroke_linecap='round')
    s += path('M-100,-118 Q-60,-140 -14,-112', fill='none', stroke=C['pebble'][1], stroke_width=4, stroke_linecap='round')
    s += box(-112, 56, 24, 12, C['pebble'], r=5, ow=3, fleck=False)
    lamp = C['sunny'] if level >= 2 else C['white']
    s += oval(-4, -104, 26, 14, lamp, ow=4)
    if level >= 2:
        s += path('M-24,-96 L-40,-60 M-4,-92 L-4,-56 M16,-96 L32,-60', fill='none', stroke=C['sunny'][1], stroke_width=5, stroke_linecap='round', opacity=0.8)
    # chair: pedestal, seat, reclined back, footrest
    s += shadow(14, 70, 74, 12)
    s += box(-6, 22, 32, 44, C['pebble'], r=6, ow=3, fleck=False)
    s += box(-24, 58, 68, 12, C['pebble'], r=6, ow=3, fleck=False)
    s += box(-62, -76, 58, 80, chair_col, r=22)          # backrest
    s += ball(-36, -84, 17, chair_col, ow=4)               # headrest
    s += box(-48, -6, 106, 34, chair_col, r=14)          # seat
    s += box(50, 4, 58, 28, chair_col, r=12)              # footrest
    if level >= 5:
        s += line(-44, 22, 100, 24, stroke=C['sunny'][0], stroke_width=4, stroke_linecap='round')
    # tray on a stand with tools
    s += line(96, -14, 96, 64, stroke=INK, stroke_width=8, stroke_linecap='round') + line(96, -14, 96, 64, stroke=C['pebble'][0], stroke_width=3)
    s += box(64, -36, 64, 22, C['white'], r=6, ow=3, fleck=False)
    s += line(74, -28, 92, -28, stroke=C['pebble'][2], stroke_width=4, stroke_linecap='round') + circle(94, -28, 4, fill=C['sky'][0], stroke=INK, stroke_width=2)
    s += line(104, -26, 120, -30, stroke=C['pebble'][2], stroke_width=4, stroke_linecap='round')
    if level >= 2:  # rinsing cup basin
        s += ball(118, 34, 13, C['white'], ow=3, fleck=False) + circle(118, 32, 7, fill=C['sky'][0])
    if level >= 3:
        s += plant(128, -70, C['pink'] if level >= 4 else None)
    if level >= 4:
        s += sign(130, 30, 0, level, r=20) if False else ''
    if level >= 5:
        s += plant(-126, 96, C['sunny'], big=False)
        s += poly(star_pts(-36, -84, 9, 4), fill=C['sunny'][0], stroke=INK, stroke_width=2, stroke_linejoin='round')
        s += sparkles([(60, -130, 9), (140, -120, 7), (-150, -40, 7)])
    return s


# ---------------- bones (X-ray) ----------------

def bones(level):
    s = rug(290, 190, C['tang'], level, y=10)
    # X-ray light board on legs
    fw = 120 if level < 4 else 150
    fx = -140
    s += shadow(fx + fw / 2, -30, fw / 2, 6)
    for lx in (fx + 14, fx + fw - 14):
        s += line(lx, -90, lx, -30, stroke=INK, stroke_width=8, stroke_linecap='round') + line(lx, -90, lx, -30, stroke=C['pebble'][0], stroke_width=3)
    frame = C['sunny'] if level >= 5 else C['pebble']
    s += box(fx, -170, fw, 96, frame, r=10)
    glow = C['sky'][1] if level >= 2 else C['pebble'][1]
    s += rect(fx + 9, -162, fw - 18, 76, 5, fill=C['night'][1])
    s += rect(fx + 12, -159, fw - 24, 70, 4, fill=glow, opacity=0.35)
    s += g(ICONS[1](1.05), tr=f'translate({f(fx + fw / 2 - (18 if level >= 4 else 0))} -124)')
    if level >= 4:  # a hand x-ray too
        hx = fx + fw - 34
        s += g(rect(-4, -10, 8, 22, 4) + rect(-13, -20, 6, 18, 3) + rect(-5, -26, 6, 18, 3) + rect(3, -24, 6, 18, 3) + rect(10, -16, 6, 14, 3),
               fill=WHITE, stroke=INK, stroke_width=2, tr=f'translate({f(hx)} -118)')
    # exam bed
    sheet = [C['pebble'], C['white'], C['tang'], C['tang'], C['sunny'], C['tang']][level]
    s += bed(-10, 10, 150, sheet, level)
    if level >= 3:
        s += cabinet(60, -124, 70, 80, C['white'] if level < 4 else C['sunny'], level, knobs=2)
        s += g(ICONS[1](0.6), tr='translate(95 -138)')
    if level >= 3:
        s += plant(-128, 100, None)
    if level >= 4:  # a friendly skeleton model
        s += skeleton(-40, 0)
    if level >= 5:
        s += plant(146, 96, C['red'])
        s += sparkles([(-150, -176, 8), (30, -140, 8), (146, -40, 7)])
    return s


def skeleton(cx, by):
    s = shadow(cx, by, 16, 5)
    s += line(cx, by, cx, by - 22, stroke=INK, stroke_width=6) + line(cx, by, cx, by - 22, stroke=C['pebble'][0], stroke_width=2)
    s += box(cx - 14, by - 4, 28, 6, C['pebble'], r=3, ow=2.5, fleck=False)
    bones = (rect(cx - 2.5, by - 70, 5, 46, 2.5) + rect(cx - 14, by - 62, 28, 5, 2.5) + rect(cx - 12, by - 54, 24, 5, 2.5) +
             rect(cx - 10, by - 46, 20, 5, 2.5) + rect(cx - 12, by - 30, 24, 8, 4) +
             line(cx - 15, by - 62, cx - 20, by - 38) + line(cx + 15, by - 62, cx + 20, by - 38))
    s += g(bones, fill=INK, stroke=INK, stroke_width=5, stroke_linecap='round') + g(bones, fill=WHITE, stroke=WHITE, stroke_width=1.5, stroke_linecap='round')
    s += ball(cx, by - 82, 13, C['white'], ow=3, fleck=False)
    s += circle(cx - 5, by - 83, 3.2, fill=INK) + circle(cx + 5, by - 83, 3.2, fill=INK)
    s += path(f'M{f(cx - 5)},{f(by - 75)} Q{f(cx)},{f(by - 71)} {f(cx + 5)},{f(by - 75)}', **stroke(INK, 2))
    return s


# ---------------- injury ----------------

def injury(level):
    s = rug(300, 200, C['pink'], level, y=6)
    if level >= 4:  # folding screen behind
        for i, x in enumerate((-150, -110, -70)):
            s += box(x, -170, 40, 100, C['pink'] if i % 2 == 0 else C['white'], r=8, ow=3, fleck=False)
    if level >= 3:
        s += cabinet(70, -150, 72, 96, C['white'] if level < 4 else C['pink'], level, knobs=3)
        # bandage rolls on top
        for x in (84, 106, 128):
            s += ball(x, -156, 9, C['white'], ow=2.5, fleck=False) + circle(x, -156, 3, fill=C['pink'][1])
    sheet = [C['pebble'], C['white'], C['pink'], C['pink'], C['pink'], C['pink']][level]
    s += bed(-120, -30, 170, sheet, level)
    # side table with the first-aid box
    s += shadow(96, 64, 36, 7)
    s += box(66, 20, 60, 44, C['cocoa'] if level < 5 else C['sunny'], r=6, ow=3, fleck=False)
    s += box(68, -14, 56, 40, C['white'] if level else C['white'], r=8)
    s += red_cross(96, 4, 22, ow=2.5)
    s += box(86, -22, 20, 10, C['red'], r=4, ow=2.5, fleck=False)
    if level >= 2:  # a roll of plaster and scissors
        s += ball(-110, 78, 11, C['white'], ow=3, fleck=False) + circle(-110, 78, 4, fill=C['tang'][1])
        s += g(ICONS[2](0.55), tr='translate(-70 84)')
    if level >= 4:  # wheelchair-free stool and sign
        s += sign(150, -40, 2, level, r=20)
    if level >= 3:
        s += plant(-150, 104, None)
    if level >= 5:
        s += plant(140, 110, C['sunny'])
        s += sparkles([(-40, -120, 9), (40, -170, 7), (150, -176, 7)])
    return s


# ---------------- eye ----------------

def eye_st(level):
    s = rug(300, 200, C['green'], level, y=6)
    # chart on a stand
    s += shadow(-96, 70, 34, 7)
    for lx in (-118, -74):
        s += line(lx, -40, lx, 66, stroke=INK, stroke_width=8, stroke_linecap='round') + line(lx, -40, lx, 66, stroke=C['pebble'][0], stroke_width=3)
    frame = C['sunny'] if level >= 5 else (C['green'] if level >= 2 else C['pebble'])
    s += box(-146, -160, 100, 130, frame, r=10)
    s += rect(-136, -150, 80, 108, 5, fill=WHITE, stroke=INK, stroke_width=2.5)
    for row, (size, n) in enumerate([(22, 1), (14, 2), (10, 3), (7, 4), (5, 5)]):
        y = -144 + [0, 28, 50, 68, 82][row]
        total = n * size + (n - 1) * size * 0.6
        x = -96 - total / 2
        for i in range(n):
            xx = x + i * size * 1.6
            s += letter_e(xx, y, size, row, i)
    # patient chair facing the chart
    col = [C['pebble'], C['grass'], C['green'], C['green'], C['sky'], C['green']][level]
    s += shadow(50, 72, 44, 8)
    s += box(22, -40, 64, 60, col, r=20)
    s += box(16, 10, 76, 30, col, r=12)
    s += box(26, 38, 10, 30, C['pebble'], r=3, ow=3, fleck=False) + box(72, 38, 10, 30, C['pebble'], r=3, ow=3, fleck=False)
    if level >= 3:  # phoropter on an arm
        s += line(120, 66, 120, -90, stroke=INK, stroke_width=10, stroke_linecap='round') + line(120, 66, 120, -90, stroke=C['pebble'][1], stroke_width=4)
        s += path('M120,-90 Q100,-104 70,-84', fill='none', stroke=INK, stroke_width=10, stroke_linecap='round')
        s += path('M120,-90 Q100,-104 70,-84', fill='none', stroke=C['pebble'][1], stroke_width=4, stroke_linecap='round')
        s += box(30, -96, 80, 34, C['night'] if level < 5 else C['sunny'], r=14, ow=3)
        s += ball(52, -79, 11, C['sky'], ow=3, fleck=False) + ball(88, -79, 11, C['sky'], ow=3, fleck=False)
        s += box(108, 58, 24, 12, C['pebble'], r=5, ow=3, fleck=False)
    if level >= 2:  # glasses on a little table
        s += box(-30, 40, 44, 30, C['white'], r=6, ow=3, fleck=False)
        s += glasses(-8, 40, C['red'])
    if level >= 4:  # shelf of colourful glasses
        s += box(-40, -170, 60, 70, C['white'], r=8)
        for i, c in enumerate([C['ocean'], C['pink'], C['sunny']]):
            s += glasses(-10, -152 + i * 20, c, 0.8)
    if level >= 3:
        s += plant(146, 110, None)
    if level >= 5:
        s += plant(-150, 110, C['pink'])
        s += sparkles([(-30, -184, 8), (140, -130, 8), (-160, -60, 7)])
    return s


def letter_e(x, y, size, row, i):
    t = max(1.6, size * 0.2)
    c = INK
    rot = [0, 90, 180, 270][(row * 3 + i) % 4]
    cx, cy = x + size / 2, y + size / 2
    e = rect(x, y, t, size, fill=c) + rect(x, y, size, t, fill=c) + rect(x, cy - t / 2, size, t, fill=c) + rect(x, y + size - t, size, t, fill=c)
    return g(e, tr=f'rotate({rot} {f(cx)} {f(cy)})')


def glasses(cx, cy, col, k=1):
    s = g(circle(-9, 0, 7) + circle(9, 0, 7), fill=WHITE, fill_opacity='0.7', stroke=INK, stroke_width=5)
    s += g(circle(-9, 0, 7) + circle(9, 0, 7), fill='none', stroke=col[0], stroke_width=2.5)
    s += line(-2, 0, 2, 0, stroke=INK, stroke_width=2.5)
    return g(s, tr=f'translate({f(cx)} {f(cy)}) scale({k})')


# ---------------- flu ----------------

def flu(level):
    s = rug(300, 200, C['grape'], level, y=6)
    if level >= 3:
        s += cabinet(-150, -160, 80, 100, C['white'] if level < 4 else C['grape'], level, knobs=2)
        for i, c in enumerate([C['red'], C['sunny'], C['green']]):  # bottles on top
            x = -140 + i * 22
            s += box(x, -186, 16, 26, c, r=5, ow=2.5, fleck=False) + rect(x + 4, -192, 8, 7, 2, fill=WHITE, stroke=INK, stroke_width=2)
    sheet = [C['pebble'], C['white'], C['grape'], C['grape'], C['sky'], C['grape']][level]
    s += bed(-60, -20, 180, sheet, level)
    # drip stand
    s += shadow(-96, 96, 18, 5)
    s += line(-96, 94, -96, -110, stroke=INK, stroke_width=8, stroke_linecap='round') + line(-96, 94, -96, -110, stroke=C['pebble'][1], stroke_width=3)
    s += line(-110, -110, -82, -110, stroke=INK, stroke_width=7, stroke_linecap='round')
    s += box(-108, -104, 24, 36, C['sky'] if level >= 2 else C['white'], r=8, ow=3)
    s += path('M-96,-68 Q-90,-30 -60,-10', fill='none', stroke=INK, stroke_width=2.5)
    s += box(-112, 88, 32, 10, C['pebble'], r=5, ow=2.5, fleck=False)
    # big thermometer on a stand by the bed foot
    if level >= 2:
        s += sign(146, -60, 4, level, r=20)
    if level >= 4:  # teddy on the bed and a humidifier puff
        s += teddy(70, -34)
        s += ball(-40, 92, 14, C['white'], ow=3) + g(circle(-40, 70, 7) + circle(-32, 62, 6) + circle(-44, 58, 5), fill=WHITE, opacity=0.8)
    if level >= 3:
        s += plant(150, 110, None)
    if level >= 5:
        s += plant(-150, 110, C['sunny'])
        s += sparkles([(0, -120, 9), (110, -140, 7), (-40, -190, 7)])
    return s


def teddy(cx, cy):
    s = ball(cx - 10, cy - 20, 6, C['cocoa'], ow=2.5, fleck=False) + ball(cx + 10, cy - 20, 6, C['cocoa'], ow=2.5, fleck=False)
    s += ball(cx, cy - 10, 13, C['cocoa'], ow=3)
    s += ellipse(cx, cy - 6, 6, 4, fill=C['cocoa'][1]) + circle(cx, cy - 8, 2, fill=INK)
    s += circle(cx - 5, cy - 13, 1.8, fill=INK) + circle(cx + 5, cy - 13, 1.8, fill=INK)
    return s


DRAW = [dentist, bones, injury, eye_st, flu]
KIND = ['dentist', 'bones', 'injury', 'eye', 'flu']


def build():
    names = []
    for n, fn in enumerate(DRAW):
        for look in range(1, 7):
            level = look - 1
            if look == 1:
                body = greyed(fn(1)) + g(padlock(), tr='translate(0 -10) scale(1.15)')
            else:
                body = fn(level)
            names.append(save(f'lobby/station_{KIND[n]}_{look}', (-172, -206, 344, 330), body,
                              f'{KIND[n]} station, ' + ('locked' if look == 1 else f'upgrade level {level}') +
                              '; origin at the station centre'))
    # the tap area of a station
    save('lobby/loc_station', (-150, -130, 300, 240), rect(-150, -130, 300, 240, fill=WHITE, fill_opacity='0.001'),
         'invisible tap area over a station; origin at the station centre')
    return names


if __name__ == '__main__':
    build()
