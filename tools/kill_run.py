#!/usr/bin/env python3
"""Kills the game at random moments of a long autoplay run and checks what survived.

The game runs headless with --autoplay on one record, again and again; each run is killed
with SIGKILL, either at a random time or right after a moment its --trace says is under
way (a roll of the spin wheel, a scratch card in play, the plate asking to confirm a
purchase or just answered, a level-up, a task's end, a customer paid). After every kill,
with the game gone:

  - the record passes SQLite's integrity check;
  - it holds exactly what the game had saved: the trace writes the keys of every save
    before it and "saved" after it, so the record is the sum of the saves up to the last
    "saved" (or one save further, for a kill inside the commit), nothing less and nothing
    else;
  - every value the screen showed (coins, XP, level, stations, furnishings, decorations,
    the spin and card badges) was saved before it was shown.

The runs go on until N customers were paid over all of them; the last one is not killed
and must end with exit 0. Prints the figures at the end; exit 0 when nothing was lost.

  tools/kill_run.py --binary build/curavel --kills 20 --customers 40 --seed 1
"""

import argparse
import datetime
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Where a kill may be aimed, after the trace line that starts (or ends) the moment.
TARGETS = [
    ("moment", "roll"),
    ("moment", "scratch"),
    ("moment", "confirm"),
    ("end", "confirm"),
    ("moment", "levelup"),
    ("moment", "task"),
    ("end", "task"),
    ("moment", "paid"),
]

# What the screen shows, and the record key it shows.
SHOWN_KEYS = {
    "coins": "punctaj",
    "xp": "xp",
    "level": "level",
    "stations": "levelStation",
    "furnishings": "arrValElem2",
    "decorations": "arrValElem",
    "spins": "spin",
    "scratches": "scratch",
}


class Lost(Exception):
    pass


def number(v):
    return v if isinstance(v, int) else None


PURCHASES = {"levelStation", "arrValElem", "arrValElem2", "_arrPretDec", "_arrPretItems"}

# Changes that are one to a child, so one save: a kill between their halves would lose one.
# Each: what it is, whether a save starts one (before, the save's keys), and what the same
# save must hold then.
WHOLE = [
    ("coins spent on nothing bought",
     lambda old, new: number(new.get("punctaj")) is not None and number(old.get("punctaj")) is not None
     and new["punctaj"] < old["punctaj"],
     lambda old, new: bool(PURCHASES & set(new))),
    ("a level-up without its XP reset and its tasks",
     lambda old, new: "level" in new and new["level"] != old.get("level"),
     lambda old, new: "xp" in new and "nrTask" in new),
    ("a task's end without its reward or its removal",
     lambda old, new: number(new.get("nrTask")) is not None and number(old.get("nrTask")) is not None
     and new["nrTask"] < old["nrTask"],
     lambda old, new: "xp" in new and "task1" in new),
    ("a spin used without its prize",
     lambda old, new: number(new.get("spin")) is not None and number(old.get("spin")) is not None
     and new["spin"] < old["spin"],
     lambda old, new: "punctaj" in new or "scratch" in new),
]


def shown_matches(field, shown, stored):
    if stored is None:
        return False
    if field == "xp":
        # Past the bar's end it says "100 / 100", or the number itself when a lobby opens so.
        return shown in (stored, min(stored, 100))
    if field == "stations":
        # A station whose level is not built stays locked on screen whatever is stored.
        return all(s == v or s == 0 for s, v in zip(shown, stored)) and len(shown) == len(stored)
    return shown == stored


def read_record(db):
    """The record's rows as values, after its integrity check; the game must not be running."""
    if not os.path.exists(db):
        return {}
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchall()
        if verdict != [("ok",)]:
            raise Lost("integrity check: %r" % (verdict,))
        tables = {r[0] for r in con.execute("SELECT name FROM sqlite_schema WHERE type = 'table'")}
        if "record" not in tables:
            return {}
        return {k: json.loads(v) for k, v in con.execute("SELECT key, value FROM record")}
    finally:
        con.close()


class Checker:
    """Follows one run's trace: the record it has saved, what it showed, its moments."""

    def __init__(self, saved, figures):
        self.saved = dict(saved)  # every key as the last "saved" left it
        self.pending = None  # the keys of a save not yet reported done
        self.last_shown = {}
        self.figures = figures
        self.under = set()
        self.resaved = set()  # keys saved again since the screen last showed them
        self.paid = 0
        self.faults = []

    def line(self, text):
        parts = text.split(" ", 2)
        if len(parts) < 2:
            return None
        kind, rest = parts[1], parts[2] if len(parts) > 2 else ""
        if kind == "save":
            self.pending = json.loads(rest)
            for what, starts, holds in WHOLE:
                if starts(self.saved, self.pending) and not holds(self.saved, self.pending):
                    self.faults.append("tick %s: %s: %s" % (parts[0], what, rest[:300]))
        elif kind == "saved":
            if self.pending is not None:
                self.saved.update(self.pending)
                self.resaved.update(self.pending)
            self.pending = None
        elif kind == "unsaved":
            self.pending = None  # still pending in the game: its next save names them again
        elif kind == "shown":
            self.check_shown(parts[0], json.loads(rest))
        elif kind == "moment":
            if rest == "paid":
                self.paid += 1
            else:
                self.under.add(rest)
            self.figures["moments"][rest] = self.figures["moments"].get(rest, 0) + 1
        elif kind == "end":
            self.under.discard(rest)
        return (kind, rest)

    def check_shown(self, tick, now):
        for field, value in now.items():
            if self.last_shown.get(field) != value:
                self.figures["changes seen"] += 1
            key = SHOWN_KEYS[field]
            if not shown_matches(field, value, self.saved.get(key)):
                self.faults.append("tick %s: the screen shows %s=%s, the record holds %s=%s"
                                   % (tick, field, json.dumps(value), key, json.dumps(self.saved.get(key))))
            self.resaved.discard(key)
        self.last_shown.update(now)

    def after_kill(self, record):
        """The record after a kill: the saves up to the last one done, or one further."""
        candidates = [self.saved]
        if self.pending is not None:
            candidates.append(dict(self.saved, **self.pending))
            self.figures["kills during a save"] += 1
        for c in candidates:
            if c == record:
                if c is not self.saved:
                    self.resaved.update(self.pending)  # the kill came after the commit
                    self.figures["saves done before their kill"] += 1
                self.saved = dict(c)
                self.pending = None
                break
        else:
            diff = sorted(k for k in set(record) | set(self.saved) if record.get(k) != self.saved.get(k))
            raise Lost("the record is not what was saved; keys differing: %s (record %s, saved %s)"
                       % (", ".join(diff[:8]),
                          json.dumps({k: record.get(k) for k in diff[:3]}),
                          json.dumps({k: self.saved.get(k) for k in diff[:3]})))
        for field, value in self.last_shown.items():
            key = SHOWN_KEYS[field]
            if key in self.resaved:
                continue  # saved again since, and the screen had not caught up yet
            if not shown_matches(field, value, record.get(key)):
                raise Lost("shown %s=%s, after the kill %s=%s" % (field, json.dumps(value), key,
                                                                   json.dumps(record.get(key))))
            self.figures["shown values kept"] += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--customers", type=int, default=40, help="customers over all runs")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--date", default="2026-03-02", help="the day every run starts on")
    ap.add_argument("--days-apart", type=int, default=1, help="days between one run's start and the next")
    ap.add_argument("--aimed", type=float, default=0.6, help="share of kills aimed at a moment")
    ap.add_argument("--session", type=int, default=15, help="customers a run plays at most")
    ap.add_argument("--spread", type=float, default=8,
                    help="a kill comes within about this many customers of a run's start")
    ap.add_argument("--work", help="folder for the record, traces and logs, kept (default: a temporary one, "
                    "kept only when something was lost)")
    ap.add_argument("extra", nargs="*", help="more options for every run (after --)")
    a = ap.parse_args()

    rng = random.Random(a.seed)
    work = a.work or tempfile.mkdtemp(prefix="kill-run-")
    keep = bool(a.work)
    os.makedirs(work, exist_ok=True)
    if os.listdir(work):
        sys.exit("kill run: %s is not empty: a new record and traces need a folder of their own" % work)
    record_dir = os.path.join(work, "record")
    db = os.path.join(record_dir, "VuradEzizoz.db")
    figures = {"kills": 0, "aimed kills": 0, "kills inside a moment": 0, "restarts": 0,
               "integrity checks": 0, "kills during a save": 0, "saves done before their kill": 0, "changes seen": 0, "shown values kept": 0, "moments": {}}
    aimed_at, inside_of = {}, {}
    customers = 0
    saved = read_record(db)
    started = time.monotonic()
    run = 0
    live = None
    # Wall seconds to the record's first save, and a customer, from the runs so far.
    startup, per_customer, timed = 0.2, 0.05, []
    try:
        while True:
            # A child's session at most; more customers than asked for when kills are still due.
            left = max(2, min(a.session, a.customers - customers))
            trace = os.path.join(work, "trace-%03d.txt" % run)
            log = os.path.join(work, "run-%03d.log" % run)
            # The child comes back the next day: a new spin, so rolls to kill too.
            day = datetime.date.fromisoformat(a.date) + datetime.timedelta(days=run * a.days_apart)
            argv = [a.binary, "--headless", "--record", record_dir, "--seed", str(a.seed * 1000 + run),
                    "--date", day.isoformat(), "--autoplay", str(left), "--trace", trace] + a.extra
            kill = figures["kills"] < a.kills
            target = rng.choice(TARGETS) if kill and rng.random() < a.aimed else None
            # Timed by the customers the trace says were paid, so a slow build (a sanitizer's)
            # is killed as much inside its play as a fast one: the customers left shared among
            # the kills left. A random kill comes after `after` customers and a part of the
            # next one; an aimed one waits for its moment, up to `after` customers.
            share = max(1.0, (a.customers - customers) / (a.kills - figures["kills"] + 1)) if kill else 0
            after = min(left - 1, round(share * (10 if target else rng.uniform(0, 2))))
            part = rng.random()
            delay = rng.choice([0, 0, 0.0002, 0.001, 0.003])  # after the aimed-at line
            if run:
                figures["restarts"] += 1
            # Made here, so the game only appends to the file this reads.
            fd = os.open(trace, os.O_RDONLY | os.O_CREAT, 0o644)
            with open(log, "wb") as out:
                p = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT)
            live = p
            checker = Checker(saved, figures)
            buf = b""
            t0 = time.monotonic()
            killed = False
            kill_at = None
            hit = False
            first_save = None
            while p.poll() is None:
                chunk = os.read(fd, 1 << 16)
                buf += chunk
                while b"\n" in buf:
                    raw, buf = buf.split(b"\n", 1)
                    what = checker.line(raw.decode())
                    now = time.monotonic() - t0
                    if what == ("moment", "paid"):
                        timed.append(now)
                    elif what and what[0] == "save" and first_save is None:
                        first_save = now
                    if kill and target and not hit and what == target:
                        hit = True
                        kill_at = time.monotonic() + delay
                        break
                    if kill and kill_at is None and checker.paid >= after and (what == ("moment", "paid") or after == 0):
                        # Within the next customer (the start-up too, for the first).
                        kill_at = time.monotonic() + part * (per_customer + (startup if after == 0 else 0))
                        if target:
                            kill_at, target = time.monotonic(), None  # its moment never came
                if kill and kill_at is not None and time.monotonic() >= kill_at:
                    p.send_signal(signal.SIGKILL)
                    killed = True
                    if hit:
                        figures["aimed kills"] += 1
                        name = "%s %s" % target
                        aimed_at[name] = aimed_at.get(name, 0) + 1
                    break
                if not chunk:
                    time.sleep(0.0002)  # short: a roll of the wheel is a millisecond or two
            status = p.wait()
            if os.environ.get("KILL_RUN_DEBUG"):
                print("run %d: target %s after %d customers, killed %s after %.3f s, startup %.3f per customer %.4f"
                      % (run, target, after, killed, time.monotonic() - t0, startup, per_customer))
            if first_save is not None:
                startup = 0.5 * startup + 0.5 * first_save
            if len(timed) >= 2:
                per_customer = 0.5 * per_customer + 0.5 * (timed[-1] - timed[0]) / (len(timed) - 1)
            timed = []
            while True:
                chunk = os.read(fd, 1 << 16)
                if not chunk:
                    break
                buf += chunk
            os.close(fd)
            for raw in buf.split(b"\n")[:-1] if buf.endswith(b"\n") else buf.split(b"\n")[:-1]:
                checker.line(raw.decode())
            record = read_record(db)
            figures["integrity checks"] += 1
            if checker.faults:
                raise Lost("run %d: %s" % (run, "; ".join(checker.faults[:5])))
            if killed and status == -signal.SIGKILL:
                figures["kills"] += 1
                for kind in checker.under:
                    inside_of[kind] = inside_of.get(kind, 0) + 1
                figures["kills inside a moment"] += bool(checker.under)
                checker.after_kill(record)
                saved = checker.saved
                customers += checker.paid
                run += 1
                continue
            # Not killed (or it ended first): it must have finished its customers cleanly.
            with open(log, errors="replace") as f:
                text = f.read()
            if status != 0:
                raise Lost("run %d ended with %s:\n%s" % (run, status, text[-2000:]))
            m = re.search(r"^autoplay: customers=(\d+)", text, re.M)
            if not m:
                raise Lost("run %d printed no verdict:\n%s" % (run, text[-2000:]))
            checker.after_kill(record)
            saved = checker.saved
            customers += int(m.group(1))
            run += 1
            if customers >= a.customers and figures["kills"] >= a.kills:
                break
    except Lost as e:
        print("kill run: LOST after %d kills (kept in %s): %s" % (figures["kills"], work, e))
        keep = True
        return 1
    finally:
        if live and live.poll() is None:
            live.kill()
            live.wait()
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    moments = figures.pop("moments")
    print("kill run: customers=%d runs=%d %s wall=%.1fs" % (
        customers, run, " ".join("%s=%d" % (k.replace(" ", "_"), v) for k, v in figures.items()),
        time.monotonic() - started))
    print("kill run: aimed at " + (", ".join("%s:%d" % kv for kv in sorted(aimed_at.items())) or "nothing"))
    print("kill run: killed inside " + (", ".join("%s:%d" % kv for kv in sorted(inside_of.items())) or "nothing"))
    print("kill run: moments traced " + ", ".join("%s:%d" % kv for kv in sorted(moments.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
