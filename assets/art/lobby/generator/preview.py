"""Renders check pictures of the lobby: python3 preview.py a|b|c OUT_DIR (full scene new, full scene
upgraded, home view with the HUD)."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compose import compose, load, render

SN = ['statie_hair', 'statie_make', 'statie_mani', 'statie_pedi', 'statie_sol']


def state(furn, stations, seated, deco=None, coins=None, walker=None, extra=None, prefix='lobbyMc/'):
    o = {}
    for n, k in zip(['podea', 'pereti', 'usa', 'receptie', 'scaune'], furn):
        o[prefix + n] = {'look': k}
    for n, k in zip(SN, stations):
        o[prefix + n] = {'look': k}
    for i in range(5):
        if i < len(seated) and seated[i]:
            look, need = seated[i]
            o[prefix + f'clientS_{i}'] = {'look': look}
            o[prefix + f'clientS_{i}/bula'] = {'look': need}
        else:
            o[prefix + f'clientS_{i}'] = {'visible': False}
    deco = deco or {}
    for p, cnt in (('f_', 24), ('s_', 7), ('t_', 12)):
        for i in range(cnt):
            k = deco.get(f'{p}{i}', 1)
            o[prefix + f'{p}{i}'] = {'look': k, 'alpha': 1 if k > 1 else 0}
    for i, (look, face) in (coins or {}).items():
        o[prefix + f'ban_{i}'] = {'visible': True, 'look': look}
        o[prefix + f'ban_{i}/feteMc'] = {'look': face}
    if walker:
        name, look, x, y, walk = walker
        o[prefix + name] = {'visible': True, 'alpha': 1, 'look': look, 'x': x, 'y': y}
        o[prefix + name + '/walk'] = {'look': walk}
    o.update(extra or {})
    return o


if __name__ == '__main__':
    which = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else '.'
    scene = load('lobby_scene')
    if which == 'a':
        o = state([1, 1, 1, 1, 1], [1, 2, 1, 1, 1], [(3, 2), (1, 2), (5, 2)])
        compose(scene, o, (0, 0, 2560, 1500), out + '/a.svg', out + '/a.png', zoom=0.6)
    if which == 'b':
        deco = {f'f_{i}': 2 + i % 10 for i in range(24)}
        deco.update({f's_{i}': 2 + (i * 3) % 12 for i in range(7)})
        deco.update({f't_{i}': 2 + i % 5 for i in range(12)})
        o = state([7, 9, 4, 5, 3], [6, 5, 4, 3, 2], [(1, 1), (2, 2), (3, 3), (4, 4), (5, 5)], deco,
                  coins={1: (2, 1), 2: (1, 3)}, walker=('clientGo', 4, 1300, 480, 4),
                  extra={'lobbyMc/pesteMore': {'visible': True}, 'lobbyMc/mcAmb1/mcUrg': {'visible': True},
                         'lobbyMc/clientS_1/mc': {'look': 2}})
        compose(scene, o, (0, 0, 2560, 1500), out + '/b.svg', out + '/b.png', zoom=0.6)
    if which == 'c':
        root = load('title')
        o = state([1, 1, 1, 1, 1], [1, 2, 1, 1, 1], [(3, 2), (1, 2), (5, 2)], prefix='StartCuravel/lobbyMc/',
                  walker=('clientVenit', 2, 560, 440, 1))
        o['StartCuravel'] = {'look': 2}
        o['StartCuravel/mcBar'] = {'look': 34}
        o['StartCuravel/mcBar/txtProcent'] = {'text': '34 / 100'}
        o['StartCuravel/btScratch/bula'] = {'visible': False}
        compose(root, o, (0, 0, 1024, 600), out + '/c.svg', out + '/c.png', zoom=1)
