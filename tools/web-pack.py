#!/usr/bin/env python3
"""Splits the page's asset folder in two: what the start reads before the title (every file
but the pictures, and the pictures of the loading screen and the title) goes to FIRST_DIR,
packed by the build with emscripten's file packager; the other pictures go, one after the
other, into LATER_PACK, which the page fetches once the game runs. FIRST_DIR/art/later.txt
lists them in the pack's order, a "path bytes" line each: the lobby's first, since Play
shows it, the 2x pictures last.

    web-pack.py ASSETS_DIR FIRST_DIR LATER_PACK
"""
import os
import shutil
import sys

FIRST = ("title/", "loading/")
PLAY_SHOWS = ("lobby/", "characters/", "hud/", "tasks/", "kit/")


def order(rel):
    sharp = rel.endswith("@2x.png")
    play = next((i for i, p in enumerate(PLAY_SHOWS) if rel.startswith(p)), len(PLAY_SHOWS))
    return (sharp, play, rel)


def main(assets, first, pack):
    if os.path.exists(first):
        shutil.rmtree(first)
    later = []
    for root, _, files in os.walk(assets):
        for name in files:
            src = os.path.join(root, name)
            rel = os.path.relpath(src, assets).replace(os.sep, "/")
            art = rel[len("art/"):] if rel.startswith("art/") else None
            if art is not None and art.endswith(".png") and not art.startswith(FIRST):
                if any(c.isspace() for c in art):
                    raise SystemExit(f"web-pack: {rel}: the game reads later.txt as words, so no spaces")
                later.append(art)
                continue
            dst = os.path.join(first, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            try:
                os.link(src, dst)
            except OSError:
                shutil.copyfile(src, dst)
    later.sort(key=order)
    lines = []
    tmp = pack + ".tmp"
    with open(tmp, "wb") as out:
        for art in later:
            with open(os.path.join(assets, "art", art), "rb") as f:
                data = f.read()
            out.write(data)
            lines.append(f"{art} {len(data)}\n")
    os.replace(tmp, pack)
    os.makedirs(os.path.join(first, "art"), exist_ok=True)
    with open(os.path.join(first, "art", "later.txt"), "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
