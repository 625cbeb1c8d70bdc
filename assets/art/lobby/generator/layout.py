"""Writes lobby_scene.json, lobby_hud.json (the lobby's part of the title layout, spliced in
there) and lobby_walks.json."""
import json
from geo import *


def sh(p):
    return (p[0], p[1] + OY)


from base import ROOT

LAYOUTS = ROOT + '/assets/layouts'
DATA = ROOT + '/assets/data'

FLOWERS = [(785, 222), (875, 222), (1290, 222), (1390, 222), (1630, 222),
           (378, 760), (378, 850),
           (740, 1150), (850, 1150), (1420, 1150), (1540, 1150), (1620, 1150),
           (1975, 490), (1975, 590), (1975, 690), (1975, 790), (1975, 880),
           (1250, 560), (1630, 680), (1630, 850), (1100, 700), (560, 880), (900, 420)]
FLOWERS.append((1440, 440))
STATUES = [(1130, 1130), (1320, 1130), (1760, 600), (1800, 820), (480, 800), (1000, 1120), (1380, 580)]
PAINTINGS = [(790 + 106 * i, 92) for i in range(12)]

DOOR_POINT = (330, 600)
RECEPTION_POINT = (560, 440)
LEGS = [[(1060, 500), (1840, 445)],
        [(960, 530), (1100, 445)],
        [(930, 790), (1270, 810)],
        [(760, 800), (800, 990), (700, 1060)],
        [(930, 790), (1200, 960), (1540, 1010), (1650, 1060)]]
LEG_FOCUS = [[(1250, 450), (1700, 400)],
             [(980, 450), (1100, 380)],
             [(930, 760), (1330, 760)],
             [(760, 760), (700, 930), (600, 1000)],
             [(1000, 800), (1300, 900), (1650, 1000), (1750, 1020)]]
HOME_FOCUS = (772, 410)
WAITING_FOCUS = (760, 560)
# The emergency icon and its bonus coin rest off the stage and slide to where they are shown.
ICON_REST, ICON_SHOWN = (-80, 250), (70, 250)
BONUS_REST, BONUS_SHOWN = (512, -90), (512, 230)
STATION_FOCUS = [(1840, 300), (1100, 300), (1450, 740), (560, 960), (1800, 960)]


def view(fxy, s=1.0):
    fx, fy = fxy
    x = min(0, max(1024 - W * s, 512 - fx * s))
    y = min(0, max(600 - H * s, 300 - fy * s))
    return {'x': round(x), 'y': round(y)}


def obj(name, x=None, y=None, **kw):
    o = {'name': name}
    if x is not None:
        o['x'] = x
    if y is not None:
        o['y'] = y
    o.update(kw)
    return o


def slot(prefix, i, pos, looks, del_at):
    return obj(f'{prefix}{i}', pos[0], pos[1], looks=looks,
               children=[obj('mcDel', del_at[0], del_at[1], visible=False,
                             children=[obj('mc', looks=['kit/close'], scale=0.8)])])


def walker(name, **kw):
    return obj(name, DOOR_POINT[0], DOOR_POINT[1], looks=[f'characters/customer_{i}' for i in range(1, 6)],
               children=[obj('walk', looks=[None] + [f'lobby/walk_{k}' for k in range(2, 9)], mouse=False),
                         obj('gresit', looks=['lobby/gresit'], visible=False, mouse=False)], **kw)


def scene():
    ch = []
    fx, fy, fw, fh = FLOOR
    tiles = []
    for k in range(1, 13):
        for r in range(fh // TILE):
            for c in range(fw // TILE):
                tiles.append(obj(f'p{k}_{r}{c}', fx + c * TILE, fy + r * TILE, **{'in': [k]}, looks=[f'lobby/floor_{k}']))
    ch.append(obj('podea', looks=12, children=tiles, comment='floor: each look lays its own tile 7 x 4'))
    walls = []
    for k in range(1, 11):
        for c in range(fw // TILE):
            walls.append(obj(f'w{k}_{c}', fx + c * TILE, 0, **{'in': [k]}, looks=[f'lobby/wall_{k}']))
    walls += [obj('zidStanga', LEFT_WALL[0], 0, looks=['lobby/wall_left']),
              obj('zidDreapta', 2012, 0, looks=['lobby/wall_right']),
              obj('zidFata', 300, 1158, looks=['lobby/wall_front'])]
    ch.append(obj('pereti', looks=10, children=walls, comment='back wall tiles per look, then the wall tops'))
    ch.append(obj('covor', 755, 585, looks=['lobby/rug']))
    ch.append(obj('usa', *DOOR, looks=[f'lobby/door_{k}' for k in range(1, 6)]))
    ch.append(obj('receptie', *RECEPTION, looks=[f'lobby/reception_{k}' for k in range(1, 6)]))
    ch.append(obj('scaune', *CHAIRS, looks=[f'lobby/chairs_{k}' for k in range(1, 6)]))
    ch.append(obj('racitor', 790, 392, looks=['lobby/water_cooler']))
    ch.append(obj('palmier', *PALM, looks=['lobby/palm']))
    for i, p in enumerate(PAINTINGS):
        ch.append(slot('t_', i, p, ['lobby/slot_painting'] + [f'lobby/painting_{k}' for k in range(2, 7)], (38, -30)))
    kinds = ['dentist', 'bones', 'injury', 'eye', 'flu']
    for n, name in enumerate(STATION_NAMES):
        ch.append(obj(name, *STATIONS[n], looks=[f'lobby/station_{kinds[n]}_{k}' for k in range(1, 7)],
                      children=[obj('bula', 0, -76, looks=[f'lobby/need_{n + 1}'], scale=1.2, mouse=False)]))
    # The stations' tap areas are unseen: a decoration drawn over one takes the taps there.
    for n in range(5):
        ch.append(obj(f'loc_{n}', *STATIONS[n], looks=['lobby/loc_station']))
    floor_deco = [('f_', i, p) for i, p in enumerate(FLOWERS)] + [('s_', i, p) for i, p in enumerate(STATUES)]
    floor_deco.sort(key=lambda t: (t[2][1], t[2][0]))
    for prefix, i, p in floor_deco:
        if prefix == 'f_':
            ch.append(slot('f_', i, p, ['lobby/slot_flower'] + [f'lobby/flower_{k}' for k in range(2, 12)], (30, -98)))
        else:
            ch.append(slot('s_', i, p, ['lobby/slot_statue'] + [f'lobby/statue_{k}' for k in range(2, 14)], (40, -138)))
    for i in range(5):
        ch.append(obj(f'clientS_{i}', CHAIR_X[i], CHAIRS[1], looks=[f'lobby/client_seated_{k}' for k in range(1, 6)],
                      children=[obj('bula', 0, -108, looks=[f'lobby/need_{k}' for k in range(1, 6)]),
                                obj('hit', looks=['lobby/hit_client']),
                                obj('mc', looks=[None, 'lobby/client_glow'], mouse=False)]))
    ch.append(obj('mcAmb1', *AMB1, looks=['lobby/ambulance_1'],
                  children=[obj('mcUrg', 0, -8, looks=['lobby/urgent'], visible=False, mouse=False)]))
    ch.append(obj('mcAmb2', 118, 1180, looks=['lobby/ambulance_2'], visible=False))
    for n in range(5):
        x, y = STATIONS[n]
        ch.append(obj(f'ban_{n}', x, y + 10, looks=['lobby/coin'] + ['lobby/coin_big'] * 3, end='finalAnim', visible=False,
                      comment='look 1 rest, 2 big and glowing; playing from look 2 or 3 ends with finalAnim',
                      children=[obj('glow', looks=[None, 'lobby/coin_glow'], mouse=False),
                                obj('feteMc', 34, -30, looks=[f'lobby/face_{k}' for k in range(1, 4)]),
                                obj('mc', looks=[None, 'lobby/coin_sparkle', 'lobby/coin_trail'], mouse=False)]))
    ch.append(walker('clientVenit', alpha=0))
    ch.append(walker('clientGo', visible=False))
    ch.append(obj('pesteMore', *PALM, looks=['lobby/palm'], visible=False, mouse=False,
                  comment='the palm again, in front of customers walking to the back stations'))
    ch.append(obj('btMore', 430, 660, looks=['lobby/bt_more', 'lobby/bt_more_hover'], visible=False,
                  comment='shown again by the more-games screen'))
    ch.append(obj('mcSageata', 560, 540, looks=['lobby/arrow'], visible=False, mouse=False))
    for o in ch:  # the hall sits OY down in the garden
        o['y'] = o.get('y', 0) + OY
    return {'root': obj('lobbyMc', looks=1, children=[garden()] + ch,
                        comment='clinic in its garden, 2560 x 1500, origin top-left; positions match data/lobby_walks.json')}


def garden():
    kids = []
    for i in range(6):
        kids.append(obj(f'drum{i}', 0, i * 250, looks=['lobby/road']))
    hall = (300, OY, 2048, OY + 1200)
    n = 0
    for r in range(7):
        for c in range(10):
            x, y = 300 + c * 240, r * 240
            if not (x >= hall[0] and y >= hall[1] and x + 240 <= hall[2] and y + 240 <= hall[3]):
                kids.append(obj(f'iarba{n}', x, y, looks=['lobby/grass']))
                n += 1
    kids.append(obj('parcare', 0, OY + 430, looks=['lobby/ambulance_bay']))
    for i, y in enumerate([70, 190, 310, 430, 910, 1030, 1150, 1270, 1390]):
        kids.append(obj(f'tufa{i}', 272, y, looks=['lobby/bush']))
    props = [('gard0', 'hedge', 620, 70), ('gard1', 'hedge', 1240, 70), ('gard2', 'hedge', 1860, 70),
             ('copac0', 'tree_1', 960, 40), ('copac1', 'tree_2', 1560, 50), ('copac2', 'tree_2', 2180, 60),
             ('copac3', 'tree_1', 2480, 90), ('copac4', 'tree_2', 2500, 560), ('copac5', 'tree_1', 2130, 820),
             ('copac6', 'tree_1', 2490, 1180), ('copac7', 'tree_2', 520, 1430), ('copac8', 'tree_1', 1420, 1440),
             ('copac9', 'tree_2', 2120, 1420),
             ('leagan', 'swings', 2300, 300), ('tobogan', 'slide', 2180, 560), ('nisip', 'sandbox', 2390, 780),
             ('heliport', 'helipad', 2310, 1110), ('banca0', 'bench', 2160, 1290), ('banca1', 'bench', 820, 1412),
             ('banca2', 'bench', 1840, 1412), ('strat0', 'flowerbed', 1120, 1400), ('strat1', 'flowerbed', 1630, 1400),
             ('strat2', 'flowerbed', 2470, 420), ('tufa9', 'bush', 400, 1380), ('tufa10', 'bush', 2060, 1460)]
    props.sort(key=lambda p: p[3])
    for name, art, x, y in props:
        kids.append(obj(name, x, y, looks=[f'lobby/{art}']))
    return obj('afara', children=kids, comment='garden, street and playground round the clinic')


def badge(x, y):
    return obj('bula', x, y, looks=['hud/badge'], children=[
        obj('txtN', -18, -17, text={'value': '1', 'size': 24, 'color': '#ffffff', 'align': 'center', 'w': 36, 'h': 34, 'bold': True})])


def hud():
    home = view(sh(HOME_FOCUS))
    items = [
        obj('lobbyMc', home['x'], home['y'], template='lobby_scene', **{'in': [2]}),
        obj('mcPunctaj', 150, 44, **{'in': [2]}, looks=['hud/coin_plate'], mouse=False, children=[
            obj('txtPunctaj', -60, -24, text={'value': '920', 'size': 34, 'color': '#ffffff', 'align': 'center', 'w': 160, 'h': 48, 'bold': True})]),
        obj('mcBar', 506, 44, **{'in': [2]}, looks=100, mouse=False, children=[
            obj('back', looks=['hud/xp_back']),
            obj('fill', -125, -15, looks=['hud/xp_fill'], scaleX=0.0),
            obj('frame', looks=['hud/xp_frame']),
            obj('txtProcent', -96, -16, text={'value': '0 / 100', 'size': 22, 'color': '#ffffff', 'align': 'center', 'w': 220, 'h': 32, 'bold': True}),
            obj('star', -140, 0, looks=['hud/xp_star']),
            obj('txtLevel', -170, -20, text={'value': '1', 'size': 30, 'color': '#4a2c2a', 'align': 'center', 'w': 60, 'h': 40, 'bold': True})],
            tracks={'fill': [{'at': 1, 'scaleX': 0.0}, {'at': 100, 'scaleX': 1.0}]}),
        obj('bt_settings', 968, 56, **{'in': [2]}, looks=['title/settings', 'title/settings_hover']),
        obj('btSpin', 968, 162, **{'in': [2]}, looks=['hud/bt_spin', 'hud/bt_spin_hover'], children=[badge(32, -32)]),
        obj('btScratch', 968, 266, **{'in': [2]}, looks=['hud/bt_scratch', 'hud/bt_scratch_hover'], children=[badge(32, -32)]),
        obj('btShop', 952, 526, **{'in': [2]}, looks=['hud/bt_shop', 'hud/bt_shop_hover']),
        obj('icon_ambulanta', *ICON_REST, **{'in': [2]}, looks=['hud/icon_ambulanta_1', 'hud/icon_ambulanta_2']),
        obj('mcBanutAmb', *BONUS_REST, **{'in': [2]}, looks=['hud/coin_amb_1', 'hud/coin_amb_2'], visible=False),
    ]
    return items


def dumps(o, ind=0):
    """Short objects on one line; longer ones put their fields first and one child per line."""
    pad = '  ' * ind
    flat = json.dumps(o, separators=(', ', ': '))
    if isinstance(o, dict) and 'root' in o:
        return '{\n' + pad + '  "root": ' + dumps(o['root'], ind + 1) + '\n' + pad + '}'
    if len(flat) + len(pad) <= 118 or not isinstance(o, dict) or 'children' not in o:
        return flat
    head = ', '.join(json.dumps(k) + ': ' + json.dumps(v, separators=(', ', ': ')) for k, v in o.items() if k != 'children')
    inner = ',\n'.join('  ' * (ind + 2) + dumps(c, ind + 2) for c in o['children'])
    return ('{\n' + '  ' * (ind + 1) + head + ',\n' + '  ' * (ind + 1) + '"children": [\n' + inner + '\n' +
            '  ' * (ind + 1) + ']\n' + pad + '}')


def walks():
    pt = lambda p: [p[0], p[1] + OY]
    d = {
        'comment': 'Lobby scene points in lobbyMc units, origin at the scene\'s top-left, 2560 x 1500. '
                   'Focus points are scene points to centre on; x/y views are lobbyMc positions at zoom 1 '
                   '(at zoom s: x = clamp(512 - s*fx, 1024 - s*2560, 0), y = clamp(300 - s*fy, 600 - s*1500, 0)).',
        'size': [W, H],
        'door': pt(DOOR_POINT),
        'reception': pt(RECEPTION_POINT),
        'chairs': [[x, CHAIRS[1] + OY] for x in CHAIR_X],
        'stations': [[pt(p) for p in legs] for legs in LEGS],
        'legs': [[pt(p) for p in legs] for legs in LEGS],
        'legFocus': [[pt(p) for p in fs] for fs in LEG_FOCUS],
        'views': [[view(sh(p)) for p in fs] for fs in LEG_FOCUS],
        'home': view(sh(HOME_FOCUS)),
        'homeFocus': pt(HOME_FOCUS),
        'waitingFocus': pt(WAITING_FOCUS),
        'waitingZoom': 1.3,
        'stationFocus': [pt(p) for p in STATION_FOCUS],
        'stationViews': [view(sh(p)) for p in STATION_FOCUS],
        'objectFocus': {'receptie': pt((560, 330)), 'scaune': pt((760, 600)), 'usa': pt((330, 530))},
        'objectViews': {'receptie': view(sh((560, 330))), 'scaune': view(sh((760, 600))), 'usa': view(sh((330, 530)))},
        'ambulanceFocus': pt(AMB1),
        'ambulanceView': view(sh(AMB1)),
        'ambulance2Focus': pt((118, 960)),
        'ambulance2View': view(sh((118, 960))),
        'amb1Away': [118, -140],
        'amb2From': [118, H + 140],
        'amb2To': [118, -140],
        'iconRest': list(ICON_REST), 'iconShown': list(ICON_SHOWN),
        'bonusRest': list(BONUS_REST), 'bonusShown': list(BONUS_SHOWN),
    }
    lines = ['{']
    items = list(d.items())
    for n, (k, v) in enumerate(items):
        lines.append(f'  {json.dumps(k)}: {json.dumps(v, separators=(", ", ": "))}' + (',' if n < len(items) - 1 else ''))
    lines.append('}')
    open(f'{DATA}/lobby_walks.json', 'w').write('\n'.join(lines) + '\n')


def hud_part():
    """A part file: title.json splices these children in with {"splice": "lobby_hud"}."""
    comment = ('The lobby scene and its HUD, generated by assets/art/lobby/generator/layout.py: '
               'spliced into title.json, present in the lobby look (2).')
    inner = ',\n'.join('    ' + dumps(o, 2) for o in hud())
    text = '{\n  "comment": ' + json.dumps(comment) + ',\n  "children": [\n' + inner + '\n  ]\n}\n'
    json.loads(text)
    return text


def build():
    s = scene()
    open(f'{LAYOUTS}/lobby_scene.json', 'w').write(dumps(s) + '\n')
    open(f'{LAYOUTS}/lobby_hud.json', 'w').write(hud_part())
    walks()


if __name__ == '__main__':
    build()
