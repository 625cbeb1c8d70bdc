"""Staff figures built on the customer template's head."""
from base import *

_lines = open(OUT + '/characters/customer_1.svg').read().split('\n')
FACE = '\n'.join(_lines[29:51])  # ears, head, eyes, cheeks, nose and smile (head centre 0,-82)


def face(skin='light'):
    base, shade = SKIN[skin]
    return FACE.replace('#ffd9bc', base).replace('#f0b892', shade)


def nurse(skin='tan', hair=C['cocoa'], uniform=C['sky']):
    """A nurse from the waist up, origin where the waist would meet a counter (y 0 = -24 of the template)."""
    s = ''
    # bun behind the head
    s += underlay(circle(0, -112, 13), hair[0], ow=3)
    # arms
    s += g(line(-17, -55, -27, -36) + line(17, -55, 27, -36), stroke=INK, stroke_width=15, stroke_linecap='round')
    s += g(line(-17, -55, -27, -36) + line(17, -55, 27, -36), stroke=uniform[0], stroke_width=9, stroke_linecap='round')
    # torso
    tor = path('M-15,-58 Q0,-62 15,-58 L21,-20 L-21,-20 Z')
    s += underlay(tor, uniform[2], ow=3)
    s += path('M-15,-58 Q0,-62 15,-58 L20,-26 L-20,-26 Z', fill=uniform[0])
    s += path('M-8,-58 L0,-50 L8,-58', fill=WHITE, stroke=INK, stroke_width=2.5, stroke_linejoin='round')
    s += red_cross(-8, -40, 10, ow=2)
    s += path('M-10,-54 L-12,-46', stroke=uniform[1], stroke_width=3.5, stroke_linecap='round')
    s += face(skin)
    # fringe
    fr = path('M-25,-84 Q-26,-110 0,-108 Q26,-110 25,-84 Q14,-98 0,-96 Q-14,-98 -25,-84 Z')
    s += underlay(fr, hair[0], ow=3)
    s += path('M-16,-101 Q-8,-106 0,-105', **stroke(hair[1], 3))
    # cap with a cross
    cap = path('M-18,-104 L-14,-120 Q0,-126 14,-120 L18,-104 Q0,-108 -18,-104 Z')
    s += underlay(cap, WHITE, ow=3)
    s += red_cross(0, -114, 9, ow=1.8)
    return g(s, tr='translate(0 24)')
