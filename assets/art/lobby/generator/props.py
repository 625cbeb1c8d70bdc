"""Coins, faces, ambulances, the arrow, the in-lobby more-games button and the HUD."""
from base import *
from icons import ICONS


def coin_body(r):
    s = ball(0, 0, r, C['sunny'], ow=4)
    s += circle(0, 0, r * 0.68, fill='none', stroke=C['sunny'][2], stroke_width=3)
    s += shape(star_pts(0, 1, r * 0.45, r * 0.2), C['sunny'], ow=2.5, fleck=False)
    return s


def coins():
    save('lobby/coin', (-30, -30, 60, 64), circle(0, 4, 27, fill=INK, opacity=0.25) + coin_body(26), 'station coin at rest; origin at its centre')
    rays = ''
    for i in range(12):
        a = math.radians(i * 30)
        rays += poly([(math.cos(a - 0.12) * 30, math.sin(a - 0.12) * 30), (math.cos(a) * 58, math.sin(a) * 58),
                      (math.cos(a + 0.12) * 30, math.sin(a + 0.12) * 30)], fill=C['sunny'][1], opacity=0.85)
    s = circle(0, 0, 50, fill=C['sunny'][1], opacity=0.35) + rays + circle(0, 5, 35, fill=INK, opacity=0.25) + coin_body(34)
    save('lobby/coin_big', (-60, -60, 120, 120), s, 'station coin ready to take, glowing; origin at its centre')
    ring = circle(0, 0, 46, fill='none', stroke=INK, stroke_width=10, stroke_dasharray='16 10', stroke_linecap='round')
    ring += circle(0, 0, 46, fill='none', stroke=WHITE, stroke_width=5, stroke_dasharray='16 10', stroke_linecap='round')
    save('lobby/coin_glow', (-54, -54, 108, 108), ring, 'ring round a coin that can be taken; origin at the coin centre')
    # faces of the treated customer
    for n, (col, mouth) in enumerate([(C['green'], 'M-9,3 Q0,13 9,3'), (C['sunny'], 'M-8,6 L8,6'), (C['ocean'], 'M-8,9 Q0,1 8,9')], 1):
        s = circle(0, 3, 21, fill=INK, opacity=0.25) + ball(0, 0, 20, col, ow=3)
        s += circle(-7, -5, 3.2, fill=INK) + circle(7, -5, 3.2, fill=INK)
        s += path(mouth, **stroke(INK, 3))
        if n == 1:
            s += ellipse(-12, 3, 3.5, 2.2, fill=C['pink'][0]) + ellipse(12, 3, 3.5, 2.2, fill=C['pink'][0])
        if n == 3:
            s += path('M11,-1 q3,6 0,8 q-3,-2 0,-8 Z', fill=C['sky'][1], stroke=INK, stroke_width=1.6)
        save(f'lobby/face_{n}', (-24, -24, 48, 50), s, ['happy', 'neutral', 'sad'][n - 1] + ' customer face on a station coin; origin at its centre')
    # sparkle (look 2) and flying trail (look 3)
    sp = ''
    for x, y, r in [(-34, -28, 10), (36, -20, 8), (-26, 30, 7), (30, 32, 9), (0, -44, 7)]:
        sp += poly(star_pts(x, y, r, r * 0.38, 4), fill=WHITE, stroke=INK, stroke_width=2, stroke_linejoin='round')
    save('lobby/coin_sparkle', (-48, -56, 96, 102), sp, 'sparkles round a station coin; origin at the coin centre')
    tr = ''
    for i, (x, y, r) in enumerate([(-40, 22, 8), (-58, 34, 6), (-74, 44, 4.5), (-30, 40, 5)]):
        tr += poly(star_pts(x, y, r, r * 0.4, 4), fill=C['sunny'][1], stroke=INK, stroke_width=2, stroke_linejoin='round')
    tr += path('M-30,14 L-64,30 M-24,26 L-52,44', **stroke(C['sunny'][1], 5))
    save('lobby/coin_trail', (-82, -10, 90, 62), tr, 'trail behind a flying coin; origin at the coin centre')


def ambulance(n):
    stripe = C['red'] if n == 1 else C['ocean']
    s = rect(-50, -100, 100, 212, 22, fill=INK, opacity=0.25, transform='translate(8 8)')
    # wheels
    for x in (-58, 44):
        for y in (-70, 56):
            s += rect(x, y, 14, 32, 6, fill=INK) + rect(x + 3, y + 4, 8, 24, 4, fill=C['pebble'][2])
    # body seen from above: bonnet at the top (front), box behind
    s += box(-44, -106, 88, 62, C['white'], r=26)                # cab
    s += rect(-36, -84, 72, 22, 8, fill=C['sky'][0], stroke=INK, stroke_width=3)   # windscreen
    s += line(-28, -78, -8, -78, stroke=C['sky'][1], stroke_width=3.5, stroke_linecap='round')
    for x in (-56, 44):
        s += rect(x, -70, 12, 10, 4, fill=C['white'][0], stroke=INK, stroke_width=3)   # mirrors
    s += box(-50, -52, 100, 160, C['white'], r=14)               # box
    s += rect(-50, 4, 100, 16, fill=stripe[0])
    s += rect(-50, -52, 100, 160, 14, fill='none', stroke=INK, stroke_width=4)
    s += ball(0, 44, 24, C['white'], ow=3, fleck=False) + red_cross(0, 44, 30, ow=2.5, col=stripe)
    # light bar
    s += box(-30, -58, 28, 14, C['red'], r=6, ow=3, fleck=False) + box(2, -58, 28, 14, C['ocean'], r=6, ow=3, fleck=False)
    # front lights
    s += ellipse(-30, -100, 8, 4, fill=C['sunny'][1], stroke=INK, stroke_width=2.5) + ellipse(30, -100, 8, 4, fill=C['sunny'][1], stroke=INK, stroke_width=2.5)
    # rear doors
    s += line(0, 70, 0, 106, stroke=INK, stroke_width=3) + rect(-12, 96, 8, 5, 2, fill=C['pebble'][0]) + rect(4, 96, 8, 5, 2, fill=C['pebble'][0])
    return save(f'lobby/ambulance_{n}', (-62, -112, 132, 232), s, f'ambulance {n} from above, bonnet up; origin at its centre')


def urgent():
    rays = ''
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        rays += line(math.cos(a) * 42, math.sin(a) * 42, math.cos(a) * 60, math.sin(a) * 60, stroke=INK, stroke_width=11, stroke_linecap='round')
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        rays += line(math.cos(a) * 42, math.sin(a) * 42, math.cos(a) * 60, math.sin(a) * 60, stroke=C['sunny'][0], stroke_width=5, stroke_linecap='round')
    s = rays + circle(0, 4, 35, fill=INK, opacity=0.25) + ball(0, 0, 34, C['red'], ow=4)
    ex = rect(-6, -22, 12, 28, 6) + circle(0, 16, 7)
    s += g(ex, fill=INK, stroke=INK, stroke_width=6) + g(ex, fill=WHITE)
    save('lobby/urgent', (-66, -66, 132, 132), s, 'emergency marker over the ambulance; origin at its centre')


def van(col):
    """A small ambulance side on, facing right, about 64 wide."""
    s = ellipse(0, 24, 34, 5, fill=INK, opacity=0.25)
    s += box(-32, -22, 40, 38, C['white'], r=6, ow=3, fleck=False)
    s += path('M8,-10 L20,-10 Q28,-10 31,0 L32,16 L8,16 Z', fill=C['white'][0], stroke=INK, stroke_width=3, stroke_linejoin='round')
    s += path('M12,-6 L20,-6 Q25,-6 27,2 L12,2 Z', fill=C['sky'][0], stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    s += rect(-32, 4, 64, 6, fill=col[0])
    s += red_cross(-12, -5, 18, ow=2, col=C['red'])
    s += box(-20, -30, 16, 9, C['red'], r=4, ow=2.5, fleck=False)
    for x in (-20, 20):
        s += circle(x, 18, 7.5, fill=INK) + circle(x, 18, 3.5, fill=C['pebble'][0])
    return s


def ambulance_hud():
    """The emergency icon (idle, calling) and the bonus coin the ambulance pays (rest, ready)."""
    for look in (1, 2):
        base = C['sky'] if look == 1 else C['red']
        s = ''
        if look == 2:
            for i in range(8):
                a = math.radians(i * 45 + 22.5)
                s += line(math.cos(a) * 50, math.sin(a) * 50, math.cos(a) * 64, math.sin(a) * 64, stroke=INK, stroke_width=10, stroke_linecap='round')
                s += line(math.cos(a) * 50, math.sin(a) * 50, math.cos(a) * 64, math.sin(a) * 64, stroke=C['sunny'][0], stroke_width=5, stroke_linecap='round')
        s += circle(0, 4, 47, fill=INK, opacity=0.25) + ball(0, 0, 46, base, ow=4)
        s += circle(0, 2, 36, fill=WHITE, stroke=INK, stroke_width=3)
        s += g(van(C['red']), tr='translate(0 2)')
        save(f'hud/icon_ambulanta_{look}', (-68, -68, 136, 138), s,
             ('ambulance emergency icon' if look == 1 else 'ambulance emergency icon calling, with rays') + '; origin at its centre')
    for look in (1, 2):
        s = ''
        if look == 2:
            for i in range(12):
                a = math.radians(i * 30)
                s += poly([(math.cos(a - 0.12) * 40, math.sin(a - 0.12) * 40), (math.cos(a) * 70, math.sin(a) * 70),
                           (math.cos(a + 0.12) * 40, math.sin(a + 0.12) * 40)], fill=C['sunny'][1], opacity=0.85)
        s += circle(0, 5, 41, fill=INK, opacity=0.25) + coin_body(40)
        s += g(red_cross(0, 0, 26, ow=2.5, col=C['red']), tr='translate(28 -28)')
        save(f'hud/coin_amb_{look}', (-72, -72, 144, 146), s,
             ('bonus coin from the ambulance' if look == 1 else 'bonus coin from the ambulance, ready to take, glowing') + '; origin at its centre')


def arrow():
    d = 'M0,0 L-38,-44 L-16,-44 L-16,-96 L16,-96 L16,-44 L38,-44 Z'
    s = g(path(d), fill=INK, opacity=0.25, tr='translate(4 4)')
    s += pshape(d, (-38, -96, 38, 0), C['sunny'], ow=4)
    return save('lobby/arrow', (-42, -100, 86, 106), s, 'pointing arrow for the tutorial; origin at the tip, pointing down')


def more_button():
    for hover in (0, 1):
        r = 40 + 3 * hover
        base = C['ocean'] if not hover else (C['ocean'][1], WHITE, C['ocean'][0])
        s = circle(0, 4, r + 1, fill=INK, opacity=0.25) + ball(0, 0, r, base, ow=4)
        cols = [C['red'], C['sunny'], C['green'], C['pink']]
        for i, (x, y) in enumerate([(-12, -12), (12, -12), (-12, 12), (12, 12)]):
            s += box(x - 9, y - 9, 18, 18, cols[i], r=5, ow=3, fleck=False)
        save('lobby/bt_more' + ('_hover' if hover else ''), (-46, -46, 92, 96), s,
             'more-games button, four little squares' + (' (hover)' if hover else '') + '; origin at its centre')


# ---------------- HUD ----------------

def hud():
    # coin counter plate: coin at the left, white digits on the plate
    s = rect(-100, -24, 212, 56, 28, fill=INK, opacity=0.25)
    s += box(-100, -28, 210, 56, C['ocean'], r=28)
    s += circle(-92, 4, 31, fill=INK, opacity=0.25) + g(coin_body(30), tr='translate(-92 0)')
    save('hud/coin_plate', (-126, -36, 240, 74), g(s, tr='translate(-4 0)'), 'coin counter plate with a coin; origin at its centre')
    # xp bar: trough, fill, frame ring, star badge
    W, H = 250, 30
    save('hud/xp_back', (-W / 2 - 4, -H / 2 - 4, W + 8, H + 10),
         rect(-W / 2, -H / 2 + 3, W, H, H / 2, fill=INK, opacity=0.25) + rect(-W / 2, -H / 2, W, H, H / 2, fill=C['cocoa'][2]),
         'xp bar trough; origin at its centre')
    fill = rect(0, 0, W, H, fill=C['green'][2]) + rect(0, 0, W, H * 0.8, fill=C['green'][0]) + rect(0, 5, W, 5, fill=C['green'][1])
    save('hud/xp_fill', (0, 0, W, H), fill, 'xp bar fill, scaled along x; origin at its left end')
    ring = (f'M{-W / 2 - 6},{0} a{H / 2 + 6},{H / 2 + 6} 0 0 1 {H / 2 + 6},{-H / 2 - 6} h{W - H} a{H / 2 + 6},{H / 2 + 6} 0 0 1 {H / 2 + 6},{H / 2 + 6} '
            f'a{H / 2 + 6},{H / 2 + 6} 0 0 1 {-H / 2 - 6},{H / 2 + 6} h{-(W - H)} a{H / 2 + 6},{H / 2 + 6} 0 0 1 {-H / 2 - 6},{-H / 2 - 6} Z '
            f'M{-W / 2},{0} a{H / 2},{H / 2} 0 0 0 {H / 2},{H / 2} h{W - H} a{H / 2},{H / 2} 0 0 0 {H / 2},{-H / 2} '
            f'a{H / 2},{H / 2} 0 0 0 {-H / 2},{-H / 2} h{-(W - H)} a{H / 2},{H / 2} 0 0 0 {-H / 2},{H / 2} Z')
    fr = path(ring, fill=C['ocean'][0], fill_rule='evenodd')
    fr += rect(-W / 2 - 6, -H / 2 - 6, W + 12, H + 12, H / 2 + 6, fill='none', stroke=INK, stroke_width=4)
    fr += rect(-W / 2, -H / 2, W, H, H / 2, fill='none', stroke=INK, stroke_width=3)
    fr += line(-W / 2 + 14, -H / 2 - 3, -W / 2 + 60, -H / 2 - 3, stroke=C['ocean'][1], stroke_width=3, stroke_linecap='round')
    save('hud/xp_frame', (-W / 2 - 9, -H / 2 - 9, W + 18, H + 18), fr, 'xp bar frame, drawn over the fill; origin at its centre')
    st = g(poly(star_pts(0, 0, 40, 21)), fill=INK, opacity=0.25, tr='translate(0 4)')
    st += shape(star_pts(0, 0, 40, 21), C['sunny'], ow=4)
    save('hud/xp_star', (-42, -40, 84, 84), st, 'level star at the left of the xp bar; origin at its centre')
    # buttons
    for name, col, icon, r0, what in [('bt_shop', C['green'], cart, 52, 'shop button, a cart'),
                                        ('bt_spin', C['grape'], wheel, 44, 'spin-wheel button'),
                                        ('bt_scratch', C['tang'], ticket, 44, 'scratch-card button')]:
        for hover in (0, 1):
            r = r0 + 3 * hover
            base = col if not hover else (col[1], WHITE, col[0])
            s = circle(0, 4, r + 1, fill=INK, opacity=0.25) + ball(0, 0, r, base, ow=4)
            s += g(icon(), tr=f'scale({f(r0 / 44)})')
            save(f'hud/{name}' + ('_hover' if hover else ''), (-r - 4, -r - 4, 2 * r + 8, 2 * r + 12), s,
                 what + (' (hover)' if hover else '') + '; origin at its centre')
    s = circle(0, 3, 22, fill=INK, opacity=0.25) + circle(0, 0, 21, fill=WHITE, stroke=INK, stroke_width=3)
    s += ball(0, 0, 16.5, C['red'], ow=0)
    save('hud/badge', (-24, -24, 48, 50), s, 'red number badge on a button; origin at its centre')


def cart():
    s = path('M-26,-18 L-18,-18 L-12,10 L18,10 L24,-10 L-15,-10', fill='none', stroke=INK, stroke_width=11, stroke_linejoin='round', stroke_linecap='round')
    s += path('M-26,-18 L-18,-18 L-12,10 L18,10 L24,-10 L-15,-10', fill='none', stroke=WHITE, stroke_width=5, stroke_linejoin='round', stroke_linecap='round')
    s += poly([(-14, -9), (22, -9), (17, 7), (-11, 7)], fill=WHITE)
    s += line(-8, -2, 16, -2, stroke=C['green'][1], stroke_width=3)
    for x in (-8, 14):
        s += circle(x, 21, 5.5, fill=WHITE, stroke=INK, stroke_width=3)
    return s


def wheel():
    cols = [C['red'], C['sunny'], C['green'], C['ocean'], C['pink'], C['tang']]
    s = circle(0, 0, 27, fill=INK)
    for i in range(6):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        s += path(f'M0,0 L{f(24 * math.cos(a0))},{f(24 * math.sin(a0))} A24,24 0 0 1 {f(24 * math.cos(a1))},{f(24 * math.sin(a1))} Z', fill=cols[i][0])
    s += circle(0, 0, 24, fill='none', stroke=WHITE, stroke_width=3)
    s += circle(0, 0, 6, fill=WHITE, stroke=INK, stroke_width=2.5)
    s += poly([(-7, -30), (7, -30), (0, -17)], fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    return s


def ticket():
    d = 'M-28,-18 L28,-18 L28,-7 Q22,0 28,7 L28,18 L-28,18 L-28,7 Q-22,0 -28,-7 Z'
    s = underlay(path(d), WHITE, ow=3)
    s += rect(-18, -10, 36, 20, 4, fill=C['pebble'][0], stroke=INK, stroke_width=2)
    s += path('M-14,4 Q-6,-8 0,2 Q6,10 12,-4', **stroke(C['pebble'][1], 3))
    s += poly(star_pts(6, -1, 8, 3.5), fill=C['sunny'][0], stroke=INK, stroke_width=1.8, stroke_linejoin='round')
    return g(s, tr='rotate(-12)')


def build():
    coins()
    ambulance(1)
    ambulance(2)
    urgent()
    ambulance_hud()
    arrow()
    more_button()
    hud()


if __name__ == '__main__':
    build()
