"""The art kit's helpers (shared with the lobby's generator) and where the dentist art goes."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVEL = os.path.abspath(os.path.join(HERE, '..', '..'))
ROOT = os.path.abspath(os.path.join(LEVEL, '..', '..', '..'))
sys.path.append(os.path.join(ROOT, 'assets', 'art', 'lobby', 'generator'))

from base import *  # noqa: E402,F401,F403
import base  # noqa: E402

ART = os.path.join(LEVEL, 'art')

# Colours of the mouth, all from the palette.
MOUTH_IN = '#9a2f36'
GUM = ('#ffb8d4', '#ffffff', '#ff7eb0')
TONGUE = ('#ff7eb0', '#ffb8d4', '#e0578c')
ENAMEL = ('#ffffff', '#c4f0ff', '#d8dde4')
STEEL = base.C['pebble']


def save(name, vb, body, comment):
    """Writes art/<name>.svg; layouts call it "dentist/<name>"."""
    path_ = os.path.join(ART, name + '.svg')
    with open(path_, 'w') as fh:
        fh.write(base.svg(vb, body, comment))
    return 'dentist/' + name


def superellipse(rx, ry, n=3.0, steps=72, cx=0.0, cy=0.0):
    import math
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        x = rx * (abs(c) ** (2 / n)) * (1 if c >= 0 else -1)
        y = ry * (abs(s) ** (2 / n)) * (1 if s >= 0 else -1)
        pts.append((cx + x, cy + y))
    return pts


def pts_path(pts, closed=True):
    d = 'M' + ' L'.join(f'{f(x)},{f(y)}' for x, y in pts)
    return d + (' Z' if closed else '')


def pen(sy, *items):
    """A path from commands and numbers; every y is multiplied by sy (-1 mirrors top to bottom)."""
    out, nums = [], []
    for it in items:
        if isinstance(it, str):
            out.append(it)
        else:
            nums.append(it)
            if len(nums) == 2:
                out.append(f'{f(nums[0])},{f(nums[1] * sy)}')
                nums = []
    return ' '.join(out)


def bbox_of(sy, x0, y0, x1, y1):
    ya, yb = sorted((y0 * sy, y1 * sy))
    return (x0, ya, x1, yb)
