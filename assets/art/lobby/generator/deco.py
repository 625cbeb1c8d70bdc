"""Decorations the player places: 10 flower pots, 12 statues, 5 paintings, and empty-slot marks."""
from base import *
from icons import ICONS
import stations as st


def pot(shape_, col, w=30, h=34):
    if shape_ == 'round':
        return pshape(f'M{-w},{-h} L{w},{-h} Q{w + 2},{-h * 0.3} {w * 0.7},-2 Q0,3 {-w * 0.7},-2 Q{-w - 2},{-h * 0.3} {-w},{-h} Z',
                      (-w - 2, -h, w + 2, 2), col, ow=3) + box(-w - 3, -h - 8, 2 * w + 6, 10, col, r=5, ow=3, fleck=False)
    if shape_ == 'box':
        return box(-w, -h, 2 * w, h, col, r=6, ow=3) + line(-w + 6, -h + 10, w - 6, -h + 10, stroke=col[1], stroke_width=3)
    if shape_ == 'basket':
        s = box(-w, -h, 2 * w, h, col, r=10, ow=3, fleck=False)
        for y in range(int(-h) + 8, 0, 8):
            s += line(-w + 4, y, w - 4, y, stroke=col[2], stroke_width=2.5)
        return s
    return pshape(f'M{-w},{-h} L{w},{-h} L{w * 0.75},0 L{-w * 0.75},0 Z', (-w, -h, w, 0), col, ow=3) + \
        box(-w - 3, -h - 8, 2 * w + 6, 10, col, r=4, ow=3, fleck=False)


def stem(x1, y1, x2, y2, w=4):
    return line(x1, y1, x2, y2, stroke=INK, stroke_width=w + 4, stroke_linecap='round') + \
        line(x1, y1, x2, y2, stroke=C['green'][0], stroke_width=w, stroke_linecap='round')


def leaf(x, y, rot, col=None, s=1):
    col = col or C['grass']
    d = 'M0,0 Q10,-14 26,-6 Q12,6 0,0 Z'
    return g(path(d, fill=col[0], stroke=INK, stroke_width=2.5 / s, stroke_linejoin='round') +
             path('M2,-1 Q12,-6 22,-5', **stroke(col[1], 2 / s)), tr=f'translate({f(x)} {f(y)}) rotate({rot}) scale({s})')


def bloom(x, y, r, col, n=5, mid=None):
    pet = ''.join(circle(x + r * 0.75 * math.cos(a), y + r * 0.75 * math.sin(a), r * 0.55) for a in [i * 2 * math.pi / n - math.pi / 2 for i in range(n)])
    s = underlay(pet, col[0], ow=2.5)
    s += circle(x, y, r * 0.45, fill=(mid or C['sunny'])[0], stroke=INK, stroke_width=2)
    return s


def tulip(x, y, col):
    d = f'M{f(x - 10)},{f(y - 14)} L{f(x - 5)},{f(y - 6)} L{f(x)},{f(y - 16)} L{f(x + 5)},{f(y - 6)} L{f(x + 10)},{f(y - 14)} Q{f(x + 11)},{f(y + 6)} {f(x)},{f(y + 6)} Q{f(x - 11)},{f(y + 6)} {f(x - 10)},{f(y - 14)} Z'
    return path(d, fill=col[0], stroke=INK, stroke_width=3, stroke_linejoin='round') + \
        path(f'M{f(x - 5)},{f(y - 4)} Q{f(x - 6)},{f(y + 2)} {f(x - 2)},{f(y + 3)}', **stroke(col[1], 2.5))


def flower(k):
    s = st.shadow(0, 0, 30, 7)
    if k == 2:    # red tulips, blue pot
        for x, y in [(-14, -62), (0, -78), (14, -64)]:
            s += stem(x * 0.4, -36, x, y + 4)
        s += leaf(-4, -40, -140) + leaf(4, -42, -40)
        for x, y in [(-14, -62), (0, -78), (14, -64)]:
            s += tulip(x, y, C['red'])
        s += pot('tapered', C['ocean'], 24, 34)
    elif k == 3:  # sunflower
        s += stem(0, -36, 0, -72, 5) + leaf(0, -50, -150) + leaf(0, -56, -30)
        pet = ''.join(ellipse(0, -90, 6, 14, transform=f'rotate({a} 0 -78)') for a in range(0, 360, 30))
        s += underlay(g(pet), C['sunny'][0], ow=2.5)
        s += ball(0, -78, 11, C['cocoa'], ow=3, fleck=False)
        for dx, dy in [(-4, -80), (3, -76), (2, -82), (-2, -74)]:
            s += circle(dx, dy, 1.4, fill=C['cocoa'][2])
        s += pot('round', C['ocean'], 24, 30)
    elif k == 4:  # pink daisies, white pot
        for x, y in [(-18, -58), (0, -70), (18, -60), (-8, -50), (10, -48)]:
            s += stem(x * 0.3, -34, x, y, 3)
        for x, y in [(-18, -58), (0, -70), (18, -60), (-8, -50), (10, -48)]:
            s += bloom(x, y, 9, C['pink'], 6)
        s += pot('round', C['white'], 26, 30)
    elif k == 5:  # cactus with a flower
        s += box(-11, -88, 22, 60, C['green'], r=11, ow=3)
        s += box(-30, -70, 14, 30, C['green'], r=7, ow=3, fleck=False) + box(-22, -50, 16, 10, C['green'], r=5, ow=3, fleck=False)
        s += box(16, -78, 14, 36, C['green'], r=7, ow=3, fleck=False) + box(6, -48, 16, 10, C['green'], r=5, ow=3, fleck=False)
        for x, y in [(-4, -76), (4, -64), (-4, -52), (4, -40)]:
            s += line(x - 2, y, x + 2, y, stroke=C['green'][1], stroke_width=2, stroke_linecap='round')
        s += bloom(0, -92, 9, C['pink'], 5)
        s += pot('tapered', C['tang'], 24, 30)
    elif k == 6:  # lavender box
        for x in range(-24, 26, 8):
            h = 46 + (x * 7 % 13)
            s += stem(x * 0.8, -30, x, -30 - h * 0.7, 2.5)
            for j in range(4):
                s += ellipse(x, -30 - h * 0.7 - 4 + j * 7, 4, 5, fill=C['grape'][0 if j % 2 else 1], stroke=INK, stroke_width=1.6)
        s += pot('box', C['cream'], 32, 30)
    elif k == 7:  # rose bush
        bushg = circle(-16, -50, 16) + circle(16, -50, 16) + circle(0, -64, 19) + circle(0, -44, 16)
        s += underlay(bushg, C['grass'][0], ow=3)
        for x, y in [(-16, -54), (14, -56), (0, -70), (-2, -46), (20, -42)]:
            s += ball(x, y, 7.5, C['red'], ow=2.5, fleck=False) + path(f'M{f(x - 3)},{f(y)} q3,-4 6,0', **stroke(C['red'][2], 1.8))
        s += pot('round', C['green'], 26, 30)
    elif k == 8:  # big leafy fern in a basket
        for rot, sc in [(-150, 1.7), (-120, 1.9), (-90, 2.0), (-60, 1.9), (-30, 1.7), (-105, 1.5), (-75, 1.5)]:
            s += leaf(0, -34, rot, C['grass'], sc)
        s += pot('basket', C['cocoa'], 28, 32)
    elif k == 9:  # orange lilies, purple pot
        for x, y in [(-16, -66), (2, -80), (18, -62)]:
            s += stem(x * 0.3, -32, x, y, 3)
        s += leaf(-2, -44, -150) + leaf(2, -46, -30)
        for x, y in [(-16, -66), (2, -80), (18, -62)]:
            s += bloom(x, y, 11, C['tang'], 6, mid=C['sunny'])
        s += pot('tapered', C['grape'], 24, 32)
    elif k == 10:  # lemon tree
        s += stem(0, -30, 0, -58, 6)
        s += st.ball(0, -76, 28, C['grass'], ow=3)
        for x, y in [(-12, -80), (10, -88), (8, -66), (-14, -64)]:
            s += st.oval(x, y, 6, 5, C['sunny'], ow=2, fleck=False)
        s += pot('round', C['pebble'], 24, 28)
    elif k == 11:  # blue hyacinths, pink pot
        for x in (-14, 0, 14):
            s += stem(x * 0.5, -32, x, -58, 4)
            for j in range(5):
                for dx in (-5, 5):
                    s += circle(x + dx * (1 - j * 0.12), -84 + j * 6, 4.5, fill=C['ocean'][1 if j % 2 else 0], stroke=INK, stroke_width=1.6)
        s += leaf(-4, -36, -130) + leaf(4, -36, -50)
        s += pot('tapered', C['pink'], 26, 32)
    return save(f'lobby/flower_{k}', (-46, -112, 92, 120), s, f'flower pot {k - 1} of 10; origin at the pot\'s base')


def pedestal(col=None):
    col = col or C['cream']
    return st.shadow(0, 0, 40, 8) + box(-34, -30, 68, 30, col, r=6) + box(-40, -40, 80, 14, col, r=6, ow=4, fleck=False)


def statue(k):
    s = pedestal(C['pebble'] if k in (3, 10) else C['cream'])
    top = -40
    if k == 2:    # heart
        s += pshape('M0,-52 C-44,-76 -36,-126 0,-104 C36,-126 44,-76 0,-52 Z', (-40, -120, 40, -52), C['red'])
    elif k == 3:  # golden star
        s += shape(star_pts(0, -92, 44, 20), C['sunny'])
        s += circle(-8, -94, 3, fill=INK) + circle(8, -94, 3, fill=INK) + path('M-7,-84 Q0,-78 7,-84', **stroke(INK, 2.5))
    elif k == 4:  # teddy bear
        s += ball(-22, -116, 10, C['cocoa'], ow=3) + ball(22, -116, 10, C['cocoa'], ow=3)
        s += oval(0, -66, 28, 26, C['cocoa'])
        s += ball(0, -102, 24, C['cocoa'])
        s += ellipse(0, -94, 11, 8, fill=C['cocoa'][1], stroke=INK, stroke_width=2.5) + ellipse(0, -97, 4, 3, fill=INK)
        s += circle(-9, -108, 3, fill=INK) + circle(9, -108, 3, fill=INK)
        s += ellipse(0, -62, 14, 12, fill=C['cocoa'][1])
        s += red_bow(0, -80)
    elif k == 5:  # duck
        s += oval(0, -66, 34, 24, C['sunny'])
        s += ball(14, -100, 18, C['sunny'])
        s += path('M28,-100 L46,-96 L28,-90 Z', fill=C['tang'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += circle(18, -106, 3.2, fill=INK) + path('M-20,-72 Q-8,-84 4,-70', **stroke(C['sunny'][2], 4))
    elif k == 6:  # rocket
        s += path('M-14,-58 L-30,-44 L-30,-62 L-14,-80 Z', fill=C['red'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += path('M14,-58 L30,-44 L30,-62 L14,-80 Z', fill=C['red'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += pshape('M0,-140 Q22,-118 18,-52 L-18,-52 Q-22,-118 0,-140 Z', (-20, -140, 20, -52), C['white'])
        s += path('M-12,-120 Q0,-128 12,-120 L14,-112 L-14,-112 Z', fill=C['red'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += ball(0, -92, 9, C['sky'], ow=3)
    elif k == 7:  # smiling tooth
        s += g(ICONS[0](2.1, C['white'][0]), tr='translate(0 -88)')
        s += circle(-9, -94, 3.5, fill=INK) + circle(9, -94, 3.5, fill=INK)
        s += path('M-9,-83 Q0,-74 9,-83', **stroke(INK, 3)) + ellipse(-17, -85, 4, 2.5, fill=C['pink'][0], opacity=0.7) + ellipse(17, -85, 4, 2.5, fill=C['pink'][0], opacity=0.7)
    elif k == 8:  # dinosaur
        s += pshape('M-36,-50 Q-40,-90 0,-92 L10,-124 Q30,-136 36,-116 Q36,-104 22,-104 L20,-76 Q24,-56 10,-50 Z', (-40, -136, 36, -50), C['green'])
        for x, y in [(-26, -84), (-14, -92), (-2, -96)]:
            s += poly([(x - 6, y + 4), (x, y - 10), (x + 6, y + 4)], fill=C['sunny'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
        s += circle(24, -120, 3, fill=INK) + path('M26,-110 Q30,-108 33,-111', **stroke(INK, 2))
    elif k == 9:  # globe
        s += line(0, -44, 0, -60, stroke=INK, stroke_width=8) + line(0, -44, 0, -60, stroke=C['cocoa'][0], stroke_width=3)
        s += path('M-38,-96 A38,38 0 0 0 30,-70', fill='none', stroke=INK, stroke_width=8, stroke_linecap='round')
        s += path('M-38,-96 A38,38 0 0 0 30,-70', fill='none', stroke=C['sunny'][0], stroke_width=3, stroke_linecap='round')
        s += ball(0, -98, 32, C['ocean'])
        s += path('M-18,-118 Q-4,-124 2,-112 Q-4,-100 -14,-104 Q-26,-108 -18,-118 Z M6,-96 Q20,-100 22,-86 Q14,-74 6,-82 Z',
                  fill=C['grass'][0], stroke=INK, stroke_width=2.5)
    elif k == 10:  # trophy cup
        s += box(-14, -62, 28, 20, C['sunny'], r=4, ow=3, fleck=False)
        s += path('M-26,-120 q-22,0 -18,18 q4,12 18,8 M26,-120 q22,0 18,18 q-4,12 -18,8', **stroke(INK, 8))
        s += path('M-26,-120 q-22,0 -18,18 q4,12 18,8 M26,-120 q22,0 18,18 q-4,12 -18,8', **stroke(C['sunny'][0], 3))
        s += pshape('M-30,-128 L30,-128 Q30,-70 0,-64 Q-30,-70 -30,-128 Z', (-30, -128, 30, -64), C['sunny'])
        s += poly(star_pts(0, -100, 12, 5), fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    elif k == 11:  # cat
        s += oval(0, -68, 28, 26, C['tang'])
        s += path('M24,-60 Q48,-70 40,-96', **stroke(INK, 10)) + path('M24,-60 Q48,-70 40,-96', **stroke(C['tang'][0], 5))
        s += poly([(-22, -116), (-18, -136), (-6, -122)], fill=C['tang'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += poly([(22, -116), (18, -136), (6, -122)], fill=C['tang'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
        s += ball(0, -106, 24, C['tang'])
        s += circle(-9, -108, 3, fill=INK) + circle(9, -108, 3, fill=INK) + path('M-5,-98 Q0,-94 5,-98', **stroke(INK, 2))
        s += path('M-14,-100 h-12 M14,-100 h12', **stroke(INK, 1.8))
    elif k == 12:  # elephant
        s += oval(0, -70, 34, 26, C['sky'])
        s += oval(-26, -104, 16, 20, C['sky'], ow=3) + oval(26, -104, 16, 20, C['sky'], ow=3)
        s += ball(0, -102, 22, C['sky'])
        s += path('M0,-92 Q4,-70 16,-66', **stroke(INK, 12)) + path('M0,-92 Q4,-70 16,-66', **stroke(C['sky'][0], 6))
        s += circle(-8, -108, 3, fill=INK) + circle(8, -108, 3, fill=INK)
    elif k == 13:  # rainbow arch
        cols = [C['red'], C['tang'], C['sunny'], C['green'], C['ocean'], C['grape']]
        for i, c in enumerate(cols):
            r = 42 - i * 6
            s += path(f'M{-r},-44 A{r},{r} 0 0 1 {r},-44', fill='none', stroke=INK, stroke_width=9)
        for i, c in enumerate(cols):
            r = 42 - i * 6
            s += path(f'M{-r},-44 A{r},{r} 0 0 1 {r},-44', fill='none', stroke=c[0], stroke_width=5)
        for x in (-30, 30):
            cl = circle(x - 8 * (x > 0 or -1), -48, 8) + circle(x, -52, 10) + circle(x + 8 * (x > 0 or -1), -46, 7)
            s += underlay(cl, WHITE, ow=3)
    return save(f'lobby/statue_{k}', (-50, -152, 100, 160), s, f'statue {k - 1} of 12 on a plinth; origin at the plinth\'s base')


def red_bow(x, y):
    return path(f'M{x},{y} l-12,-7 l0,14 Z M{x},{y} l12,-7 l0,14 Z', fill=C['red'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round') + \
        circle(x, y, 3.5, fill=C['red'][0], stroke=INK, stroke_width=2)


def painting(k):
    frame = [None, None, C['cocoa'], C['sunny'], C['ocean'], C['pink'], C['cocoa']][k]
    s = rect(-42, -30, 84, 64, 6, fill=INK, opacity=0.25)
    s += box(-42, -34, 84, 64, frame, r=6)
    s += rect(-34, -26, 68, 48, 3, fill=C['sky'][1])
    if k == 2:  # sun over hills
        s += circle(16, -12, 8, fill=C['sunny'][0], stroke=INK, stroke_width=2)
        s += path('M-34,22 Q-18,0 0,10 Q16,-4 34,12 L34,22 Z', fill=C['grass'][0], stroke=INK, stroke_width=2)
    elif k == 3:  # flower in a vase
        s += rect(-34, -26, 68, 48, 3, fill=C['cream'][1])
        s += stem(0, 6, 0, -10, 2) + bloom(0, -12, 9, C['pink'], 6)
        s += path('M-8,4 L8,4 L6,20 L-6,20 Z', fill=C['ocean'][0], stroke=INK, stroke_width=2)
    elif k == 4:  # house and tree
        s += rect(-34, 12, 68, 10, fill=C['grass'][0])
        s += rect(-20, -2, 22, 18, fill=C['cream'][0], stroke=INK, stroke_width=2) + poly([(-24, -2), (-9, -16), (6, -2)], fill=C['red'][0], stroke=INK, stroke_width=2)
        s += rect(-12, 6, 6, 10, fill=C['cocoa'][0])
        s += line(20, 16, 20, 2, stroke=C['cocoa'][0], stroke_width=3) + circle(20, -4, 9, fill=C['grass'][0], stroke=INK, stroke_width=2)
    elif k == 5:  # rainbow
        for i, c in enumerate([C['red'], C['sunny'], C['green'], C['ocean']]):
            r = 26 - i * 5
            s += path(f'M{-r},20 A{r},{r} 0 0 1 {r},20', fill='none', stroke=c[0], stroke_width=5)
        s += g(circle(-22, 18, 6) + circle(-14, 16, 7), fill=WHITE) + g(circle(22, 18, 6) + circle(14, 16, 7), fill=WHITE)
    elif k == 6:  # sailboat
        s += rect(-34, 8, 68, 14, fill=C['ocean'][0])
        s += path('M-34,10 q6,-4 12,0 q6,4 12,0 q6,-4 12,0 q6,4 12,0 q6,-4 12,0 q6,4 12,0', **stroke(WHITE, 2))
        s += path('M-14,4 L14,4 L10,10 L-10,10 Z', fill=C['red'][0], stroke=INK, stroke_width=2)
        s += line(0, 4, 0, -20, stroke=INK, stroke_width=2) + poly([(2, -20), (2, 0), (16, 0)], fill=WHITE, stroke=INK, stroke_width=2)
    s += rect(-34, -26, 68, 48, 3, fill='none', stroke=INK, stroke_width=2.5)
    if frame is C['sunny']:
        for x, y in [(-42, -34), (42, -34), (-42, 30), (42, 30)]:
            s += circle(x, y, 4, fill=C['sunny'][1], stroke=INK, stroke_width=2)
    return save(f'lobby/painting_{k}', (-46, -38, 92, 76), s, f'painting {k - 1} of 5 for the back wall; origin at its centre')


def empty_marks():
    plus = path('M-8,0 H8 M0,-8 V8', **stroke(WHITE, 5))
    d = dict(fill=WHITE, fill_opacity='0.35', stroke=INK, stroke_width=3, stroke_dasharray='7 6', stroke_linecap='round')
    s = circle(0, -40, 32, **d) + g(path('M-8,0 H8 M0,-8 V8', **stroke(INK, 9)) + plus, tr='translate(0 -40)')
    save('lobby/slot_flower', (-36, -76, 72, 72), s, 'empty flower spot, shown while choosing where to place one; origin at the base')
    s = circle(0, -56, 42, **d) + g(path('M-10,0 H10 M0,-10 V10', **stroke(INK, 10)) + path('M-10,0 H10 M0,-10 V10', **stroke(WHITE, 6)), tr='translate(0 -56)')
    save('lobby/slot_statue', (-46, -102, 92, 92), s, 'empty statue spot; origin at the base')
    s = rect(-40, -32, 80, 62, 6, **d) + g(path('M-8,0 H8 M0,-8 V8', **stroke(INK, 9)) + plus, tr='translate(0 -1)')
    save('lobby/slot_painting', (-44, -36, 88, 70), s, 'empty painting spot on the wall; origin at its centre')


def build():
    for k in range(2, 12):
        flower(k)
    for k in range(2, 14):
        statue(k)
    for k in range(2, 7):
        painting(k)
    empty_marks()


if __name__ == '__main__':
    build()
