#!/usr/bin/env python3
"""Makes the README's pictures with the real game: each one a headless run on a fresh record
(seeded, on a fixed date) driven by an input script, its last tick saved as docs/<name>.png.

    tools/readme_pictures.py                 # all of them, into docs/
    tools/readme_pictures.py --out DIR shop  # some of them, elsewhere
    tools/readme_pictures.py --list

A new picture is one more entry in PICTURES: the record it starts from (keys of the save
record; what is left out gets its default) and the input, one step a line, as --input takes it;
`seed` where the picture needs other draws than the rest.
"""
import argparse
import json
import pathlib
import sqlite3
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SEED, DATE = '1', '2026-01-01'

# Past the guided first game, with the coins it leaves.
PLAYED = {'_firstBol': False, 'pasTutorial': 4, 'punctaj': 920}
EVERYTHING = dict(PLAYED, **{
    'levelStation': [5, 5, 5, 5, 5],
    'arrValElem2': [5, 5, 5, 9, 8],
    'arrValElem': [[2 + i % 10 for i in range(24)], [2 + i % 12 for i in range(7)], [2 + i % 5 for i in range(12)]],
})
CUSTOMERS_SEATED = '1 tap bt_play\n'
CARDS = dict(PLAYED, day=1, spin=1, scratch=3)
PULL = '4 press 808,190\n' + ''.join(f'{4 + 0.05 * k:.2f} move 808,{190 + 12 * k}\n' for k in range(1, 12)) + '4.7 release 808,322\n'
HALF_RUB = ('4 press 210,190\n' + ''.join(f'{4 + 0.1 * k:.1f} move {210 + 90 * k},{190 + 4 * k}\n' for k in range(1, 7)) +
            '4.8 move 760,260\n5.0 move 300,300\n5.2 release 300,300\n')
WHOLE_RUB = '4 press 220,174\n' + ''.join(
    f'{4 + 0.04 * (i + 1):.2f} move {220 + 40 * (i % 15)},{(174, 300, 426)[i // 15]}\n' for i in range(45)) + '5.90 release 780,426\n'

PICTURES = {
    'title': {'record': None, 'input': '', 'run_for': 3},
    'lobby': {'record': PLAYED, 'input': CUSTOMERS_SEATED, 'run_for': 40},
    'lobby_zoomed_out': {'record': PLAYED, 'input': CUSTOMERS_SEATED + '38 pinch 0.6\n38.5 pinch 0.6\n', 'run_for': 40},
    'lobby_zoomed_in': {'record': PLAYED, 'input': CUSTOMERS_SEATED + '38 pinch 1.5 512,330\n', 'run_for': 40},
    # The first visit to the bones station: its guide shows the way to the X-ray's puzzle.
    'bones_xray': {'record': dict(PLAYED, firstStatie=[2, 1, 2, 2, 2]),
                   'input': CUSTOMERS_SEATED + '30 tap lobbyMc/clientS_0/hit\n31 tap lobbyMc/loc_1\n42 tap bt_0\n',
                   'run_for': 46},
    'shop': {'record': PLAYED, 'input': '1 tap bt_play\n4 tap btShop\n5 tap bt_0\n', 'run_for': 6},
    'lobby_decorated': {'record': EVERYTHING, 'input': '1 tap bt_play\n3 pinch 0.45\n', 'run_for': 5},
    # The lever pulled down one step a tick from its knob, then the roll and its pop-up.
    'spin_rolling': {'record': PLAYED, 'input': '1 tap bt_play\n3 tap btSpin\n' + PULL, 'run_for': 6.2},
    'spin_won': {'record': PLAYED, 'input': '1 tap bt_play\n3 tap btSpin\n' + PULL, 'run_for': 13},
    # A stroke along the top row and back through the middle one; then every row rubbed.
    'scratch_half': {'record': CARDS, 'input': '1 tap bt_play\n3 tap btScratch\n' + HALF_RUB, 'run_for': 6},
    'scratch_won': {'record': CARDS, 'input': '1 tap bt_play\n3 tap btScratch\n' + WHOLE_RUB, 'run_for': 6.6, 'seed': '2'},
    'task_bar': {'record': PLAYED, 'input': '1 tap bt_play\n', 'run_for': 6},
    'task_list': {'record': PLAYED, 'input': '1 tap bt_play\n3 tap mcTask\n', 'run_for': 5},
}


def write_record(folder, keys):
    db = sqlite3.connect(folder / 'VuradEzizoz.db')
    db.execute('CREATE TABLE record(key TEXT PRIMARY KEY, value TEXT)')
    db.executemany('INSERT INTO record VALUES (?, ?)', [(k, json.dumps(v)) for k, v in keys.items()])
    db.commit()
    db.close()


def make(name, binary, out):
    p = PICTURES[name]
    with tempfile.TemporaryDirectory(prefix='curavel-pictures-') as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / 'record').mkdir()
        if p['record'] is not None:
            write_record(tmp / 'record', p['record'])
        script = tmp / 'input.txt'
        script.write_text(p['input'])
        run = subprocess.run([str(binary), '--headless', '--record', str(tmp / 'record'), '--seed', p.get('seed', SEED),
                              '--date', DATE, '--input', str(script), '--run-for', str(p['run_for']),
                              '--screenshot', str(out / f'{name}.png')], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f'{name}: the game exited {run.returncode}: {run.stderr.strip()}')


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--binary', default=str(ROOT / 'build' / 'curavel'))
    ap.add_argument('--out', default=str(ROOT / 'docs'))
    ap.add_argument('--list', action='store_true', help='print the picture names and stop')
    ap.add_argument('names', nargs='*', help='pictures to make (default: all)')
    a = ap.parse_args()
    if a.list:
        print('\n'.join(PICTURES))
        return
    unknown = [n for n in a.names if n not in PICTURES]
    if unknown:
        sys.exit(f'no such picture: {", ".join(unknown)} (try --list)')
    out = pathlib.Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    for name in a.names or PICTURES:
        make(name, pathlib.Path(a.binary), out)


if __name__ == '__main__':
    main()
