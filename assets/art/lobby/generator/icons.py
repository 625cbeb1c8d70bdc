"""The five station icons, drawn white with an Ink outline around ~44 units."""
from base import *

NEED_COL = [C['ocean'], C['tang'], C['pink'], C['green'], C['grape']]


def tooth(s=1.0, fill=WHITE):
    d = ('M-17,-14 Q-19,-22 -10,-22 Q-5,-22 0,-18 Q5,-22 10,-22 Q19,-22 17,-14 Q16,-4 12,4 '
         'Q10,20 6,20 Q2,20 1,8 Q0,4 -1,8 Q-2,20 -6,20 Q-10,20 -12,4 Q-16,-4 -17,-14 Z')
    b = path(d)
    s_ = underlay(b, fill, ow=3)
    s_ += path('M-10,-15 Q-12,-9 -9,-4', **stroke(C['sky'][1], 3.2))
    return g(s_, tr=f'scale({f(s)})')


def bone(s=1.0, fill=WHITE):
    b = (rect(-14, -5.5, 28, 11, 3) + circle(-15, -7, 7) + circle(-15, 7, 7) + circle(15, -7, 7) + circle(15, 7, 7))
    s_ = underlay(b, fill, ow=3)
    s_ += path('M-17,-10 Q-15,-12 -13,-11', **stroke(C['pebble'][1], 2.6))
    return g(s_, tr=f'scale({f(s)}) rotate(-30)')


def plaster(s=1.0, fill=WHITE):
    b = rect(-22, -8.5, 44, 17, 8.5)
    s_ = underlay(b, fill, ow=3)
    s_ += rect(-8, -8.5, 16, 17, 2, fill=C['tang'][1], stroke=INK, stroke_width=2)
    for x, y in [(-15, -3), (-15, 3), (15, -3), (15, 3), (-19, 0), (19, 0)]:
        s_ += circle(x, y, 1.3, fill=C['pink'][0])
    s_ += circle(-4, -3, 1.2, fill=C['tang'][2]) + circle(3, 2, 1.2, fill=C['tang'][2]) + circle(-2, 3.5, 1.2, fill=C['tang'][2])
    return g(s_, tr=f'scale({f(s)}) rotate(-35)')


def eye(s=1.0, fill=WHITE):
    d = 'M-22,0 Q0,-22 22,0 Q0,22 -22,0 Z'
    s_ = underlay(path(d), fill, ow=3)
    s_ += circle(0, 0, 9, fill=C['ocean'][0], stroke=INK, stroke_width=2.2)
    s_ += circle(0, 0, 4.2, fill=INK) + circle(-3, -3.2, 2, fill=WHITE)
    s_ += path('M-14,-11 l-3,-5 M0,-15 l0,-6 M14,-11 l3,-5', **stroke(INK, 2.6))
    return g(s_, tr=f'scale({f(s)})')


def thermometer(s=1.0, fill=WHITE):
    b = rect(-5.5, -24, 11, 36, 5.5) + circle(0, 14, 9)
    s_ = underlay(b, fill, ow=3)
    s_ += rect(-2.2, -10, 4.4, 24, 2.2, fill=C['red'][0]) + circle(0, 14, 6, fill=C['red'][0])
    s_ += circle(-2, 12, 1.6, fill=C['red'][1])
    for yy in (-18, -12, -6, 0):
        s_ += line(2.5, yy, 5.5, yy, stroke=INK, stroke_width=1.6, stroke_linecap='round')
    return g(s_, tr=f'scale({f(s)}) rotate(30)')


ICONS = [tooth, bone, plaster, eye, thermometer]
