"""Draws the dentist level's art into ../ and writes ../../layouts/level_dentist.json.
Run: python3 src/levels/dentist/art/generator/make_art.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dental_layout as layout  # noqa: E402
import patient  # noqa: E402
import dental_room as scene  # noqa: E402
import teeth  # noqa: E402
import tools  # noqa: E402

teeth_art = teeth.build()
tool_art = tools.build()
pers, gura = patient.build()
sc = scene.build()
layout.build(teeth_art, tool_art, pers, gura, sc)
