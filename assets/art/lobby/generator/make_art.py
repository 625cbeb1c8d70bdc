"""Draws the lobby and HUD art and writes the lobby layout, the walk points and the HUD
part of the title layout. Run: python3 assets/art/lobby/generator/make_art.py"""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chars, scene, garden, furniture, stations, deco, props, layout
for m in (chars, scene, garden, furniture, stations, deco, props, layout):
    m.build()
