#!/usr/bin/env python3
"""Makes the browser's asset folder from a desktop build's: the 1x pictures (2x only for the
art a view zooms in on past 1.5: the lobby and who walks in it) in a palette of at most 256
colours, sounds as Ogg Vorbis, and each SVG cut to its opening tag (the game reads only its
viewBox there). Converted files are kept by their source's hash under CURAVEL_WEB_CACHE
(~/.cache/curavel-web), so a fresh clone does not convert them again.

    web-assets.py HOST_ASSETS OUT_DIR
"""
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import threading
import sys

SHARP = ("lobby/", "characters/")  # art drawn past 1.5x when the lobby is zoomed in


CACHE = os.path.join(os.environ.get("CURAVEL_WEB_CACHE") or os.path.expanduser("~/.cache/curavel-web"),
                     "assets")


def converted(src, dst, kind):
    """dst made from src by the converter of its kind, through the cache."""
    with open(src, "rb") as f:
        key = hashlib.sha256(f.read() + kind.encode()).hexdigest()
    kept = os.path.join(CACHE, key[:2], key + os.path.splitext(dst)[1])
    if not os.path.exists(kept):
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        tmp = kept + ".tmp%d.%d" % (os.getpid(), threading.get_ident())
        if kind == "ogg":
            subprocess.run(["oggenc", "-Q", "-q", "3", "-o", tmp, src], check=True)
        else:
            # Flat cartoon colours survive the palette; a picture it cannot shrink stays as it is.
            r = subprocess.run(["pngquant", "--quality=70-95", "--speed", "3", "--skip-if-larger", "--force",
                                "--output", tmp, "--", src])
            if r.returncode in (98, 99):  # larger, or under the quality floor
                shutil.copyfile(src, tmp)
            elif r.returncode != 0:
                raise SystemExit(f"web-assets: pngquant failed on {src}")
        os.replace(tmp, kept)
    write_if_changed(dst, open(kept, "rb").read())


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def write_if_changed(dst, data):
    if os.path.exists(dst):
        with open(dst, "rb") as f:
            if f.read() == data:
                return
    with open(dst, "wb") as f:
        f.write(data)


def svg_head(src):
    with open(src, "rb") as f:
        head = f.read(4096)
    m = re.search(rb"<svg\b[^>]*>", head)
    if not m:
        raise SystemExit(f"web-assets: {src}: no <svg> tag in its first 4 KiB")
    return m.group(0) + b"</svg>\n"


def main(host, out):
    wanted = set()
    jobs = []
    for root, _, files in os.walk(host):
        for name in files:
            src = os.path.join(root, name)
            rel = os.path.relpath(src, host)
            if rel.startswith("art/"):
                art = rel[len("art/"):]
                if name.endswith("@2x.png") and not art.startswith(SHARP):
                    continue
            elif rel.startswith("sounds/") and name.endswith(".wav"):
                rel = rel[:-4] + ".ogg"
            dst = os.path.join(out, rel)
            wanted.add(dst)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if rel.endswith(".svg"):
                write_if_changed(dst, svg_head(src))
            elif rel.endswith(".ogg"):
                jobs.append((src, dst, "ogg"))
            elif rel.startswith("art/") and rel.endswith(".png"):
                jobs.append((src, dst, "png"))
            elif newer(src, dst):
                shutil.copy2(src, dst)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for f in [pool.submit(converted, *j) for j in jobs]:
            f.result()
    # Nothing the host build no longer makes stays behind.
    for root, _, files in os.walk(out):
        for name in files:
            path = os.path.join(root, name)
            if path not in wanted:
                os.remove(path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
