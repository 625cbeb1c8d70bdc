"""Writes the shop's layouts: the panel mcShop, one layout per list (first-level lists and
sub-category lists, named as the catalogue names them), the lobby's confirmation plate and
the delete question. Entry pictures are the very art the lobby shows for that entry."""
import json
from common import *
import panel
import items
from layout import dumps, obj

PANEL_Y = 376 - 4        # the panel's top-left on the stage when it is in view
CARD_Y = 127             # card centres, in the pane's units
CARD_STEP = 176
FIRST_X = 85             # centre of the first card from the list's origin
KINDS = ['dentist', 'bones', 'injury', 'eye', 'flu']
STATION_LISTS = ['cat_st_hair', 'cat_st_make', 'cat_st_mani', 'cat_st_ped', 'cat_st_sol']
ITEM_LISTS = ['cat_hair_el', 'cat_make_el', 'cat_mani_el', 'cat_ped_el', 'cat_sol_el']
DECOR = [  # list, entry pictures
    ('cat_flori', [f'lobby/flower_{k}' for k in range(2, 12)]),
    ('cat_statui', [f'lobby/statue_{k}' for k in range(2, 14)]),
    ('cat_tablouri', [f'lobby/painting_{k}' for k in range(2, 7)]),
    ('cat_receptie', [f'lobby/reception_{k}' for k in range(1, 6)]),
    ('cat_scaune', [f'shop/chairs_{k}' for k in range(1, 6)]),
    ('cat_intrari', [f'lobby/door_{k}' for k in range(1, 6)]),
    ('cat_podele', [f'lobby/floor_{k}' for k in range(1, 12)]),   # the twelfth floor is never offered
    ('cat_pereti', [f'lobby/wall_{k}' for k in range(1, 11)]),
]


def text(name, x, y, w, h, value='', size=24, color='#4a2c2a', align='center', **kw):
    return obj(name, x, y, text={'value': value, 'size': size, 'color': color, 'align': align, 'w': w, 'h': h,
                                 'bold': True}, mouse=False, **kw)


def num(v):
    v = round(v, 1) + 0.0
    return int(v) if v == int(v) else v


def picture(art, box_w, box_h, cy, max_scale=1.4):
    """The entry's picture, scaled to fit its box on the card and centred in it."""
    x, y, w, h = view_box(art)
    s = min(box_w / w, box_h / h, max_scale)
    return obj('mcPic', num(-(x + w / 2) * s), num(cy - (y + h / 2) * s), scale=round(s, 3),
               looks=[art], mouse=False)


def need_badge(station):
    return obj('mcNeed', -60, -66, scale=0.55, looks=[f'lobby/need_{station + 1}'], mouse=False)


def price_strip():
    return [obj('mcPill', 0, 64, looks=['shop/pill_price', 'shop/pill_owned'], mouse=False),
            obj('mcCoin', -46, 64, scale=0.5, looks=['lobby/coin'], mouse=False),
            obj('mcOwned', -46, 64, looks=['shop/check'], visible=False, mouse=False),
            text('txtPret', -30, 48, 94, 32, '0')]


def card(i, children):
    return obj(f'bt_{i}', FIRST_X + CARD_STEP * i, CARD_Y, looks=['shop/card'], children=children)


def first_level(name, arts, badges=False):
    kids = []
    for i, a in enumerate(arts):
        c = [picture(a, 146, 150, -8)]
        if badges:
            c.append(need_badge(i))
        kids.append(card(i, c))
    return obj(name, children=kids, comment='a first-level list: one button per sub-category, no prices')


def entry_list(name, arts, extra=None, box=(146, 100, -30)):
    kids = []
    for i, a in enumerate(arts):
        c = [picture(a, *box)] + (extra(i) if extra else []) + price_strip()
        kids.append(card(i, c))
    return obj(name, children=kids, comment='a sub-category list: one button per entry with its price text txtPret')


def stars(level):
    return [obj(f'mcStar_{j}', num((j - (level - 1) / 2) * 22), 36, looks=['shop/star'], mouse=False) for j in range(level)]


def lists():
    out = {}
    out['cat_dec'] = first_level('cat_dec', ['lobby/flower_2', 'lobby/statue_2', 'lobby/painting_2', 'lobby/reception_2',
                                             'shop/chairs_2', 'lobby/door_2', 'lobby/floor_4', 'lobby/wall_2'])
    out['cat_statii'] = first_level('cat_statii', [f'lobby/station_{k}_2' for k in KINDS], badges=True)
    out['cat_elem'] = first_level('cat_elem', ['shop/' + items.item_name(s, 1) for s in range(5)], badges=True)
    for name, arts in DECOR:
        out[name] = entry_list(name, arts)
    for s, name in enumerate(STATION_LISTS):
        # Stations are wide pictures: a bigger box, with the level's stars over its foot.
        out[name] = entry_list(name, [f'lobby/station_{KINDS[s]}_{k}' for k in range(2, 7)], lambda i: stars(i + 1),
                               box=(160, 124, -22))
    for s, name in enumerate(ITEM_LISTS):
        out[name] = entry_list(name, ['shop/' + items.item_name(s, i) for i in range(items.ROWS[s] * 3)])
    return out


def shop_panel():
    x, y, w, h = panel.WELL
    kids = [
        obj('mcBody', 0, PANEL_Y, looks=['shop/panel']),
        obj('scrollMc', 0, PANEL_Y, looks=['shop/pane_hit'],
            comment='the scroll pane: the list on show is added here by the code, at x 16'),
        obj('mcCapL', 0, PANEL_Y, looks=['shop/cap_left'], comment='drawn over the list: cards scroll out under it'),
        obj('mcCapR', 0, PANEL_Y, looks=['shop/cap_right']),
        obj('bt_dec', 84, 334, looks=['shop/tab_dec_1', 'shop/tab_dec_2']),
        obj('bt_st', 214, 334, looks=['shop/tab_st_1', 'shop/tab_st_2']),
        obj('bt_el', 344, 334, looks=['shop/tab_el_1', 'shop/tab_el_2']),
        obj('bt_back', 462, 332, looks=['shop/back', 'shop/back_hover'], visible=False),
        obj('bt_close', 990, PANEL_Y + 6, looks=['kit/close', 'kit/close_hover']),
        obj('sliderMc', 512, 590, looks=['shop/slider'], visible=False),
        obj('mcText', 512, 250, looks=['shop/notice'] * 36, visible=False,
            comment='not enough coins; look 1 rest, looks 2-36 its wobble',
            tracks={'mcPig': [{'at': 1, 'rotation': 0}, {'at': 10, 'rotation': -10}, {'at': 19, 'rotation': 10},
                              {'at': 28, 'rotation': -6}, {'at': 36, 'rotation': 0}],
                    'mcNo': [{'at': 1, 'scale': 1}, {'at': 18, 'scale': 1.25}, {'at': 36, 'scale': 1}]},
            children=[obj('mcPig', -146, 24, scale=0.5, looks=['level/piggy_sad'], mouse=False),
                      text('txtText', -96, -30, 200, 56, 'More coins!', size=32),
                      obj('mcNo', 150, 0, looks=['shop/no_coin'], mouse=False)]),
        obj('mcSageata', 16 + FIRST_X, PANEL_Y + CARD_Y - 92 - 2, looks=14, ticksPerLook=3, visible=False, mouse=False,
            comment='the tutorial arrow over the first card; it bobs while it plays, a new place every third tick',
            tracks={'arrow': [{'at': 1, 'y': 0}, {'at': 7, 'y': -18}, {'at': 14, 'y': 0}]},
            children=[obj('arrow', looks=['level/arrow'])]),
    ]
    return obj('mcShop', children=kids, comment='the shop panel as it is in view; it waits 340 lower when out of view')


def plate():
    return obj('mcPlaca', 512, 528, looks=['shop/plate'], children=[
        obj('but_v', -66, -2, looks=['shop/but_v', 'shop/but_v_hover']),
        obj('but_x', 66, -2, looks=['shop/but_x', 'shop/but_x_hover'])])


def delete_question():
    return obj('popDelete', children=[
        obj('mcDim', alpha=0.5, looks=['kit/dim']),
        obj('mcPanel', 512, 300, looks=['kit/panel']),
        text('txtHeader', 312, 117, 400, 64, 'Remove it?', size=40, color='#ffffff'),
        obj('mcTrash', 512, 300, scale=1.3, looks=['shop/trash'], mouse=False),
        obj('but_y', 432, 418, looks=['shop/but_v', 'shop/but_v_hover']),
        obj('but_n', 592, 418, looks=['shop/but_x', 'shop/but_x_hover'])])


def write(name, root):
    with open(os.path.join(LAYOUTS, name + '.json'), 'w') as fh:
        fh.write(dumps({'root': root}) + '\n')


def build():
    x, y, w, h = panel.WELL
    save_shop('pane_hit', (x, y, w, h), rect(x, y, w, h, fill=WHITE, fill_opacity='0.001'),
              'where a press scrolls the list: the well of the panel, all but invisible')
    for name, root in lists().items():
        write('shop_' + name, root)
    write('shop', shop_panel())
    write('shop_plate', plate())
    write('shop_delete', delete_question())
