"""Writes layouts/level_dentist.json from the same numbers the art is drawn with."""
import json
import math
import os

from common import *
import patient
import dental_room as scene

MOUTH = (585, 345)             # the centre of the open mouth on the stage
TOOTH_X = [-155, -93, -31, 31, 93, 155]
TOOTH_TILT = [-8, -4, -1.5, 1.5, 4, 8]
GUM_DEPTH = 18                 # how far a tooth's top sits below the edge of the opening
TOOTH_HALF = 32
TOOL_REST = (1120, 300)        # tools wait out of view
TRAY = dict(rest=1150, y=522)  # slides in to x 820 (the level code's kTavaIn)


def edge_y(dx):
    """Distance from the mouth's centre to the top (or bottom) edge of the opening at dx."""
    k = 1 - abs(dx / patient.MOUTH_RX) ** 3
    return patient.MOUTH_RY * k ** (1 / 3)


def hit(x, y, w, h):
    return {"name": "hitMc", "x": x, "y": y, "scaleX": w / 100, "scaleY": h / 100, "alpha": 0, "looks": ["level/hit"]}


def tooth(i, art):
    upper = i < 6
    side = 'up' if upper else 'down'
    a = art[side]
    dx = TOOTH_X[i % 6]
    sy = 1 if upper else -1
    cy = MOUTH[1] - sy * (edge_y(dx) - GUM_DEPTH - TOOTH_HALF)
    return {
        "name": f"dinte_{i}", "x": round(MOUTH[0] + dx, 1), "y": round(cy, 1),
        "rotation": (TOOTH_TILT[i % 6] if upper else -TOOTH_TILT[i % 6]), "mouse": False,
        "look": 5,
        "looks": [a['clean'], a['clean'], a['gap'], a['clean'], None],
        "comment": "1 brush, 2 drill, 3 pull, 4 tartar, 5 healthy; mc follows the look",
        "tracks": {"mc": [{"at": k, "look": k} for k in (1, 2, 3, 4)]},
        "children": [
            {"name": "mc", "in": [1, 2, 3, 4], "looks": [a['plaque'], a['cavity'], a['bad'], a['tartar']]},
            {"name": "mcBun", "in": [3, 5], "looks": [a['healthy']]},
            hit(0, 14 * sy, 34, 28),
        ],
    }


def tool(name, kind, art, anim=None):
    o = {"name": name, "x": TOOL_REST[0], "y": TOOL_REST[1], "mouse": False, "looks": art[kind],
         "comment": "looks = the three options; the working tip at the origin"}
    kids = []
    if anim:
        kids.append(anim)
    kids.append(hit(0, 0, 22, 22))
    o["children"] = kids
    return o


def foam_anim(art):
    keys = {}
    spots = {"foam_a": (-14, 10, 0), "foam_b": (12, 16, 4), "foam_c": (0, 26, 8)}
    for n, (x, y, lag) in spots.items():
        ks = [{"at": 1, "alpha": 0, "scale": 0.4, "x": x, "y": y}]
        for j, at in enumerate((2 + lag % 12, 8 + lag % 12)):
            pass
        ks = [{"at": 1, "alpha": 0, "scale": 0.3, "x": x, "y": y},
              {"at": 3 + lag // 2, "alpha": 1, "scale": 0.8, "x": x - 2, "y": y - 2},
              {"at": 10 + lag // 2, "alpha": 1, "scale": 1.1, "x": x + 3, "y": y + 1},
              {"at": 16, "alpha": 0.2, "scale": 0.9, "x": x, "y": y - 4}]
        keys[n] = ks
    return {"name": "mc", "looks": 16, "mouse": False, "comment": "look 1 at rest; foam while brushing",
            "tracks": keys,
            "children": [{"name": n, "x": x, "y": y, "alpha": 0, "looks": [art['foam']]}
                         for n, (x, y, _) in spots.items()]}


def spin_anim(art):
    return {"name": "mc", "looks": 6, "mouse": False, "comment": "look 1 at rest; the bur spins while drilling",
            "tracks": {"spin": [{"at": 1, "rotation": 0, "alpha": 0}, {"at": 2, "rotation": 60, "alpha": 1},
                                {"at": 6, "rotation": 300, "alpha": 1}]},
            "children": [{"name": "spin", "alpha": 0, "looks": [art['spin']]}]}


def pliers(art, teeth_art):
    o = tool("mcCleste", "pliers", art)
    held = [teeth_art['up']['bad'], teeth_art['down']['bad']]
    new = [teeth_art['up']['new'], teeth_art['down']['new']]
    o["children"] = [
        {"name": "mcC", "look": 2, "looks": art['jaws'], "comment": "1 closed, 2 open"},
        {"name": "mc", "scale": 0.75, "alpha": 0, "looks": held, "comment": "the pulled tooth; look = tooth group"},
        {"name": "mcBun", "scale": 0.75, "alpha": 0, "looks": new, "comment": "the new tooth; look = tooth group"},
        hit(0, 0, 22, 22),
    ]
    return o


def tray(art, teeth_art):
    held = [teeth_art['up']['bad'], teeth_art['down']['bad']]
    new = [teeth_art['up']['new'], teeth_art['down']['new']]
    return {"name": "mcTava", "x": TRAY['rest'], "y": TRAY['y'], "mouse": False, "looks": [art['tray']],
            "children": [
                {"name": "mc", "x": -44, "y": -4, "rotation": -70, "scale": 0.85, "alpha": 0, "looks": held},
                {"name": "mcBun", "x": 44, "y": -4, "rotation": 70, "scale": 0.85, "alpha": 0, "looks": new}]}


def build(teeth_art, tool_art, pers, gura, sc):
    kids = [{"name": "mcBack", "mouse": False, "looks": [sc['room']]},
            {"name": "pers", "x": MOUTH[0], "y": MOUTH[1], "mouse": False, "looks": pers},
            {"name": "gura", "x": MOUTH[0], "y": MOUTH[1], "mouse": False, "looks": gura}]
    kids += [tooth(i, teeth_art) for i in range(12)]
    kids.append(tray(tool_art, teeth_art))
    for r in range(4):
        for o in range(3):
            key = f'bt_{r + 1}{o}'
            kids.append({"name": key, "x": scene.BUTTON_X[o], "y": scene.BUTTON_Y[r], "looks": sc['buttons'][key]})
    kids.append({"name": "mcInd", "x": 950, "y": 128, "visible": False, "mouse": False, "looks": sc['ind'],
                 "comment": "1 no tooth of the phase done yet, 2 one done; mc = the phase's tool",
                 "children": [{"name": "mc", "looks": sc['ind_icons']}]})
    kids.append(tool("mcPerie", "brush", tool_art, foam_anim(tool_art)))
    kids.append(tool("mcFreza", "drill", tool_art, spin_anim(tool_art)))
    kids.append(pliers(tool_art, teeth_art))
    kids.append(tool("mcTartru", "scraper", tool_art))
    kids.append({"name": "baraScor", "x": 512, "y": 36, "looks": 13, "mouse": False,
                 "tracks": {"fill": [{"at": 1, "scaleX": 0.02, "alpha": 0}, {"at": 2, "scaleX": 0.09, "alpha": 1},
                                     {"at": 13, "scaleX": 1}]},
                 "children": [{"name": "back", "looks": ["level/score_back"]},
                              {"name": "fill", "x": -150, "scaleX": 0.02, "alpha": 0, "looks": ["level/score_fill"]},
                              {"name": "front", "looks": ["level/score_front"]}]})
    kids.append({"name": "mcSageata", "visible": False, "mouse": False, "looks": 12,
                 "comment": "points down with its tip at the origin; the child bobs",
                 "tracks": {"mc": [{"at": 1, "y": 0}, {"at": 6, "y": -18}, {"at": 12, "y": -3}]},
                 "children": [{"name": "mc", "looks": ["level/arrow"]}]})
    doc = {"root": {"name": "level_dentist", "looks": 1, "children": kids}}
    out = os.path.join(LEVEL, 'layouts', 'level_dentist.json')
    with open(out, 'w') as fh:
        json.dump(doc, fh, indent=1)
        fh.write('\n')
