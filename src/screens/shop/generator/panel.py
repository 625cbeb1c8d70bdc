"""The shop panel and its pieces: the body with its side caps, the tabs, the entry card and
price pills, the back button, the not-enough-coins notice, the arrow's slider, and the
lobby's confirmation plate and delete question that go with a purchase."""
from common import *
import furniture

PANEL_W, PANEL_H = 1024, 228
WELL = (12, 30, 1000, 194)   # where the cards sit, in the panel's own units
CAP_W = 16


def panel_body():
    s = rect(-20, 6, PANEL_W + 40, PANEL_H, 30, fill=C['cream'][2])
    s += rect(-20, 4, PANEL_W + 40, PANEL_H - 20, 30, fill=C['cream'][0])
    s += rect(-20, 4, PANEL_W + 40, PANEL_H + 20, 30, fill='none', stroke=INK, stroke_width=4)
    x, y, w, h = WELL
    s += rect(x, y, w, h, 22, fill=C['cream'][1])
    s += rect(x, y + h - 14, w, 14, 8, fill=C['cream'][2], opacity=0.5)
    s += rect(x, y, w, h, 22, fill='none', stroke=INK, stroke_width=3)
    s += rect(x + 6, y + 6, w - 12, h - 12, 17, fill='none', stroke=C['cream'][2], stroke_width=2.5, stroke_dasharray='7 6')
    return s


def body_parts():
    b = panel_body()
    save_shop('panel', (0, 0, PANEL_W, PANEL_H), b, 'the shop panel, full width; origin at its top-left')
    # The caps are the same drawing seen through a narrow window at each side: drawn over the
    # list they hide the cards that scroll out under the panel's edges.
    save_shop('cap_left', (0, WELL[1] - 4, CAP_W, PANEL_H - WELL[1] + 4), b,
              'left edge of the panel, drawn over the scrolling list; origin at the panel\'s top-left')
    save_shop('cap_right', (PANEL_W - CAP_W, WELL[1] - 4, CAP_W, PANEL_H - WELL[1] + 4), b,
              'right edge of the panel, drawn over the scrolling list; origin at the panel\'s top-left')


# ---------------- tab icons ----------------

def icon_decor():
    s = path('M-16,4 L16,4 L12,28 L-12,28 Z', fill=C['tang'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += rect(-19, -2, 38, 9, 4, fill=C['tang'][0], stroke=INK, stroke_width=3)
    s += path('M0,-2 L0,-18', **stroke(INK, 6)) + path('M0,-2 L0,-18', **stroke(C['green'][0], 3))
    s += path('M0,-8 Q-14,-14 -16,-4 Q-6,-2 0,-8 Z', fill=C['grass'][0], stroke=INK, stroke_width=2.5)
    pet = ''.join(circle(10 * math.cos(a), -24 + 10 * math.sin(a), 7) for a in [i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)])
    s += underlay(pet, C['pink'][0], ow=2.5) + circle(0, -24, 5.5, fill=C['sunny'][0], stroke=INK, stroke_width=2)
    return s


def icon_station():
    s = rect(-26, 0, 52, 12, 5, fill=WHITE, stroke=INK, stroke_width=3)
    s += rect(-24, -6, 16, 10, 5, fill=C['sky'][1], stroke=INK, stroke_width=2.5)
    s += line(-26, 12, -26, 24, stroke=INK, stroke_width=4, stroke_linecap='round') + line(26, 12, 26, 24, stroke=INK, stroke_width=4, stroke_linecap='round')
    s += ball(14, -20, 14, C['white'], ow=3, fleck=False) + red_cross(14, -20, 17, ow=2)
    return s


def icon_items():
    brush = box(-30, -4, 44, 8, C['ocean'], r=4, ow=2.5, fleck=False) + box(10, -6, 22, 10, C['ocean'], r=4, ow=2.5, fleck=False)
    brush += underlay(''.join(rect(12 + i * 5, -17, 4, 11, 2) for i in range(4)), WHITE, ow=2)
    tw = ''
    for side in (-1, 1):
        tw += path(f'M-30,{2 * side} L8,{9 * side} L28,{2 * side} L30,0 L8,{4 * side} L-30,0 Z', fill=C['pebble'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    return g(tw, tr='rotate(40)') + g(brush, tr='rotate(-40)')


def tab(name, icon):
    for look, (col, h) in enumerate([(C['ocean'], 72), (C['cream'], 86)], start=1):
        top = 44 - h
        d = f'M-64,44 L-64,{top + 22} Q-64,{top} -42,{top} L42,{top} Q64,{top} 64,{top + 22} L64,44'
        s = ''
        if look == 1:
            s += path(d + ' Z', fill=col[2]) + g(path(d + ' Z', fill=col[0]), tr=f'translate(0 {top}) scale(1 0.86) translate(0 {-top})')
            s += path(d + ' Z', fill='none', stroke=INK, stroke_width=4, stroke_linejoin='round')
            s += g(icon(), tr=f'translate(0 {top + h / 2 + 2}) scale(0.95)', opacity=0.9)
        else:
            s += path(d + ' Z', fill=col[0])
            s += path(d, fill='none', stroke=INK, stroke_width=4, stroke_linejoin='round')
            s += line(-44, top + 10, -20, top + 10, stroke=col[1], stroke_width=5, stroke_linecap='round')
            s += g(icon(), tr=f'translate(0 {top + h / 2 - 2}) scale(1.15)')
        save_shop(f'tab_{name}_{look}', (-66, -44, 132, 90), s,
                  f'shop tab "{name}", look {look} ({"chosen" if look == 2 else "not chosen"}); origin at its centre')


# ---------------- card, prices, stars ----------------

CARD = (164, 184)


def card():
    w, h = CARD
    s = rect(-w / 2, -h / 2 + 4, w, h, 20, fill=INK, opacity=0.2)
    s += box(-w / 2, -h / 2, w, h, C['white'], r=20, ow=4, band=0.06)
    s += rect(-w / 2 + 10, -h / 2 + 10, w - 20, 124, 14, fill=C['sky'][1], opacity=0.45)
    save_shop('card', (-w / 2 - 2, -h / 2 - 2, w + 4, h + 8), s, 'an entry of a shop list; origin at its centre')


def pills():
    for name, col in (('pill_price', C['sunny']), ('pill_owned', C['green'])):
        s = box(-66, -19, 132, 38, col, r=19, ow=3)
        save_shop(name, (-68, -21, 136, 42), s, f'{name}: the price strip of a card; origin at its centre')
    s = underlay(path('M-12,0 L-4,9 L13,-10'), 'none', ow=0)
    s = path('M-12,0 L-4,9 L13,-10', **stroke(INK, 10)) + path('M-12,0 L-4,9 L13,-10', **stroke(WHITE, 5))
    save_shop('check', (-18, -16, 36, 32), s, 'owned: a white tick; origin at its centre')
    s = poly(star_pts(0, 0, 12, 5.5), fill=C['sunny'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    s += circle(-3, -4, 1.8, fill=C['sunny'][1])
    save_shop('star', (-14, -14, 28, 27), s, 'one upgrade level; origin at its centre')


# ---------------- buttons ----------------

def round_button(name, col, glyph, hover=False):
    r = 40 if hover else 36
    c = (col[1], WHITE, col[0]) if hover else col
    s = circle(0, 4, r, fill=INK, opacity=0.25) + ball(0, 0, r, c, ow=4)
    s += glyph
    save_shop(name + ('_hover' if hover else ''), (-44, -44, 88, 92), s, f'{name} button{" (hover)" if hover else ""}; origin at its centre')


def buttons():
    back = path('M10,-16 L-8,0 L10,16', **stroke(INK, 13)) + path('M10,-16 L-8,0 L10,16', **stroke(WHITE, 7))
    yes = path('M-16,0 L-5,12 L17,-13', **stroke(INK, 14)) + path('M-16,0 L-5,12 L17,-13', **stroke(WHITE, 8))
    no = path('M-12,-12 L12,12 M12,-12 L-12,12', **stroke(INK, 14)) + path('M-12,-12 L12,12 M12,-12 L-12,12', **stroke(WHITE, 8))
    for hover in (False, True):
        round_button('back', C['ocean'], back, hover)
        round_button('but_v', C['green'], yes, hover)
        round_button('but_x', C['red'], no, hover)


# ---------------- notice, slider, chairs pictures ----------------

def notice():
    s = rect(-200, -50, 400, 108, 28, fill=INK, opacity=0.25)
    s += box(-200, -56, 400, 108, C['sunny'], r=28)
    s += rect(-190, -46, 380, 88, 22, fill='none', stroke=C['sunny'][1], stroke_width=3, stroke_dasharray='8 6')
    save_shop('notice', (-204, -60, 408, 122), s, 'not enough coins: the plate under the sad piggy; origin at its centre')
    coin = ball(0, 0, 22, C['sunny'], ow=3) + circle(0, 0, 14, fill='none', stroke=C['sunny'][2], stroke_width=3)
    no = circle(0, 0, 27, fill='none', stroke=INK, stroke_width=10) + circle(0, 0, 27, fill='none', stroke=C['red'][0], stroke_width=6)
    no += line(-19, 19, 19, -19, stroke=INK, stroke_width=10, stroke_linecap='round') + line(-19, 19, 19, -19, stroke=C['red'][0], stroke_width=6, stroke_linecap='round')
    save_shop('no_coin', (-33, -33, 66, 66), coin + no, 'a coin struck through; origin at its centre')
    s = box(-100, -6, 200, 12, C['pebble'], r=6, ow=2.5, fleck=False)
    save_shop('slider', (-102, -8, 204, 16), s, 'slider of the list pane (kept hidden); origin at its centre')


def chair_pictures():
    for k in range(1, 6):
        s = furniture.chair(-52, k) + furniture.chair(52, k)
        save_shop(f'chairs_{k}', (-106, -124, 212, 132), s, f'two chairs of waiting-chair look {k}; origin between them on the floor')


def plate_and_delete():
    s = rect(-150, -48, 300, 104, 40, fill=INK, opacity=0.25)
    s += box(-150, -54, 300, 104, C['cream'], r=40)
    s += rect(-140, -44, 280, 84, 32, fill='none', stroke=C['cream'][2], stroke_width=3, stroke_dasharray='8 6')
    save_shop('plate', (-154, -58, 308, 118), s, 'the confirmation plate under the yes and no buttons; origin at its centre')
    can = box(-30, -26, 60, 66, C['pebble'], r=8)
    for x in (-14, 0, 14):
        can += line(x, -14, x, 30, stroke=C['pebble'][2], stroke_width=4, stroke_linecap='round')
    can += box(-38, -40, 76, 14, C['pebble'], r=6, fleck=False) + box(-10, -50, 20, 12, C['pebble'], r=4, ow=3, fleck=False)
    save_shop('trash', (-42, -54, 84, 98), can, 'remove a decoration: a bin; origin at its centre')


def build():
    body_parts()
    tab('dec', icon_decor)
    tab('st', icon_station)
    tab('el', icon_items)
    card()
    pills()
    buttons()
    notice()
    chair_pictures()
    plate_and_delete()
