"""Draws the shop's art and writes its layouts. Run: python3 src/screens/shop/generator/make_shop.py"""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import items
import panel
import lists
for m in (items, panel, lists):
    m.build()
