"""Paths and the save routine of the shop's art; the drawing helpers are the lobby's, so the
shop is drawn with the same kit."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The checkout the generator reads and writes; CURAVEL_ART_ROOT points it at a copy instead
# (the check that running it changes nothing).
ROOT = os.environ.get('CURAVEL_ART_ROOT') or os.path.abspath(os.path.join(HERE, '..', '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'assets', 'art', 'lobby', 'generator'))

from base import *  # noqa: E402,F401,F403  (the kit's shapes and palette)
import base  # noqa: E402

SHOP_ART = os.path.join(ROOT, 'src', 'screens', 'shop', 'art')
LAYOUTS = os.path.join(ROOT, 'src', 'screens', 'shop', 'layouts')
ASSET_ART = os.path.join(ROOT, 'assets', 'art')
LEVELS = os.path.join(ROOT, 'src', 'levels')


def save_shop(name, vb, body, comment):
    """Writes art/<name>.svg; layouts call it "shop/<name>"."""
    return base.save_in(SHOP_ART, 'shop/', name, vb, body, comment)


def view_box(art):
    """The viewBox (x, y, w, h) of an art name: shop/..., a level's <x>/... or the shared art."""
    import re
    folder, _, rest = art.partition('/')
    if folder == 'shop':
        p = os.path.join(SHOP_ART, rest + '.svg')
    elif os.path.isdir(os.path.join(LEVELS, folder, 'art')):
        p = os.path.join(LEVELS, folder, 'art', rest + '.svg')
    else:
        p = os.path.join(ASSET_ART, art + '.svg')
    head = open(p).read(4096)
    m = re.search(r'viewBox="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)"', head)
    return tuple(float(v) for v in m.groups())
