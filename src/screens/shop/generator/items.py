"""The treatment items the shop sells, one picture per entry of each station's item list
(rows of three: the plain, the coloured and the dearest variant of a phase's tool): the
very icon of the level's owned option button, so the shop sells what the level shows. Run
again when a level's option art changes."""
from common import *

VB = (-50, -50, 100, 100)
KINDS = ['dentist', 'bones', 'injury', 'eye', 'flu']


def level_button(station, row, option):
    return os.path.join(ROOT, 'src', 'levels', KINDS[station], 'art', f'bt_{row}{option}_on.svg')


def level_icon(station, row, option):
    """The picture inside a level's owned option button, at the shop's size."""
    src = open(level_button(station, row, option)).read()
    disc = '<circle cx="0" cy="0" r="27" fill="#ffffff" stroke="#4a2c2a" stroke-width="3"/>'
    icon = src[src.index(disc) + len(disc):src.rindex('</svg>')]
    return g(icon, tr='scale(1.6)')


ROWS = [4, 4, 4, 4, 5]


def item_name(station, index):
    return f'items/item_{station}_{index}'


def build():
    names = []
    for station in range(5):
        for index in range(ROWS[station] * 3):
            row, option = index // 3, index % 3
            body = level_icon(station, row + 1, option)
            names.append(save_shop(item_name(station, index), VB, body,
                                   f'item {index} of station {station} (row {row + 1}, option {option}); origin at its centre'))
    return names
