#!/usr/bin/env python3
"""Writes the workshop's panel sprites (assets/sprites/processing/*.spr) and their manifest
entries: the grinder's panel (the mill board with its queue, bar and products, the materials
crate, the slot, the selection, the bar), its count picker and buttons, and the mixer's
panel, bar, gear buttons and the pearl that drops out of it.

Everything is drawn at scale 4 on the 1280 x 720 interface, so one art pixel is four screen
pixels. Buttons have three frames: normal, hovered, inactive.

Run from anywhere: python3 scripts/art/processing_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drink_art import (Pic, hexc, mix, shade, INK, CREAM, WOOD, WOOD_D, WOOD_L, LEAF, LEAF_L, GOLD, GOLD_D,  # noqa: E402
                       STONE, STONE_L, SKY, BLUE, RED, PINK, TEA, TEA_D, write_spr)
from canvas import merge_manifest  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'processing')

PAPER = hexc('f6ead2')
PAPER_D = hexc('e3cfa9')
SLATE = hexc('5c6b73')
SLATE_L = hexc('7f9099')
STEEL = hexc('b8c4c9')
STEEL_D = hexc('7d8a90')
GREY = hexc('a59c96')
GREY_D = hexc('7b716c')
WHITE = (255, 255, 255, 255)
PEARL = hexc('3a2630')
PEARL_L = hexc('6e4a58')


def write(name, comment, frames):
    write_spr(OUT, 'processing_art.py', name, comment, frames)


def board(w, h, face, edge, light, grain=True, seed=0):
    """A framed wooden board: an ink outline, a bevelled edge and a grained face."""
    p = Pic(w, h)
    p.rrect(0, 0, w, h, INK, 3)
    p.rrect(1, 1, w - 2, h - 2, edge, 2)
    p.rect(3, 3, w - 6, h - 6, face)
    p.hline(3, w - 4, 2, light)
    p.vline(2, 3, h - 4, light)
    p.hline(3, w - 4, h - 3, shade(edge, 0.8))
    if grain:
        for j in range(4, h - 4):
            for i in range(4, w - 4):
                if (i * 7 + j * 3 + seed) % 23 == 0 or ((j + seed) % 9 == 0 and (i + j) % 5 < 2):
                    p.set(i, j, mix(face, edge, 0.35))
    # Nails in the corners.
    for cx, cy in ((4, 4), (w - 5, 4), (4, h - 5), (w - 5, h - 5)):
        p.set(cx, cy, STEEL_D)
    return p


def inset(p, x, y, w, h, face, dark, light):
    p.rect(x, y, w, h, face)
    p.hline(x, x + w - 1, y, dark)
    p.vline(x, y, y + h - 1, dark)
    p.hline(x, x + w - 1, y + h - 1, light)
    p.vline(x + w - 1, y, y + h - 1, light)


def millstone(p, cx, cy, r):
    """The grinder's emblem: a millstone seen from above with its grooves and handle."""
    p.disc(cx, cy, r + 1, INK)
    p.disc(cx, cy, r, STONE)
    p.disc(cx - 1, cy - 1, r - 2, STONE_L)
    for k in range(6):
        import math
        a = k * math.pi / 3
        p.line(cx, cy, cx + math.cos(a) * (r - 1), cy + math.sin(a) * (r - 1), STONE)
    p.disc(cx, cy, 2, INK)
    p.rect(cx + r - 1, cy - 1, 4, 2, WOOD_D)


def arrow_down(p, cx, y, c):
    for k in range(4):
        p.hline(cx - 3 + k, cx + 3 - k, y + k, c)
    p.rect(cx - 1, y - 4, 3, 4, c)


def grinding_bg():
    """The main panel 100 x 140: the queue shelf (fields at art y 10), the bar at 40, the
    product display at 50, the products shelf (slots at 90 and 111.5)."""
    p = board(100, 140, WOOD_L, WOOD, shade(WOOD_L, 1.12), seed=2)
    # Queue shelf.
    inset(p, 8, 6, 84, 24, mix(WOOD_L, PAPER, 0.35), WOOD_D, shade(WOOD_L, 1.1))
    # A paper ticket behind the bar and the product display.
    p.rrect(12, 35, 76, 48, PAPER, 2)
    p.frame(12, 35, 76, 48, PAPER_D)
    millstone(p, 24, 58, 7)
    millstone(p, 76, 58, 7)
    arrow_down(p, 50, 46, mix(WOOD_D, PAPER, 0.4))
    # Products shelf.
    inset(p, 8, 86, 84, 48, mix(WOOD_L, PAPER, 0.35), WOOD_D, shade(WOOD_L, 1.1))
    p.hline(9, 90, 109, mix(WOOD_D, WOOD_L, 0.5))
    return [p]


def materials_bg():
    """The materials crate 141 x 99: slots at art (10 + 21 c, 10 + 21 r)."""
    p = board(141, 99, mix(TEA, WOOD_L, 0.5), WOOD_D, shade(TEA, 1.1), seed=5)
    inset(p, 6, 6, 129, 87, mix(TEA, PAPER, 0.3), WOOD_D, shade(TEA, 1.15))
    for r in range(1, 4):
        p.hline(7, 133, 6 + r * 21 + 1, mix(TEA_D, TEA, 0.4))
    return [p]


def field_bg():
    p = Pic(16, 16)
    p.rrect(0, 0, 16, 16, WOOD_D, 2)
    p.rrect(1, 1, 14, 14, mix(PAPER, TEA, 0.25), 1)
    p.hline(2, 13, 1, mix(WOOD_D, TEA, 0.5))
    p.vline(1, 2, 13, mix(WOOD_D, TEA, 0.5))
    return [p]


def field_selected():
    p = Pic(16, 16)
    p.rrect(0, 0, 16, 16, GOLD, 2)
    p.rrect(1, 1, 14, 14, (0, 0, 0, 0), 1)
    for i in range(16):
        for j in range(16):
            if 1 <= i <= 14 and 1 <= j <= 14:
                p.put(i, j, (0, 0, 0, 0))
    for x, y in ((0, 0), (15, 0), (0, 15), (15, 15)):
        p.put(x, y, GOLD_D)
    p.hline(3, 12, 0, hexc('fff1b0'))
    return [p]


def bar_bg():
    p = Pic(72, 8)
    p.rrect(0, 0, 72, 8, INK, 2)
    p.rect(1, 1, 70, 6, hexc('4a3a34'))
    p.hline(2, 69, 1, hexc('3a2c28'))
    for i in range(8, 70, 8):
        p.set(i, 6, hexc('6a5850'))
    return [p]


def bar():
    p = Pic(70, 6)
    p.rect(0, 0, 70, 6, LEAF)
    p.hline(0, 69, 0, LEAF_L)
    p.hline(0, 69, 1, mix(LEAF, LEAF_L, 0.5))
    p.hline(0, 69, 5, shade(LEAF, 0.8))
    for i in range(2, 70, 6):
        p.set(i, 2, LEAF_L)
    return [p]


def picker_bg():
    """The count picker 60 x 40: the maximum button's shelf at art y 10, the count row at 28."""
    p = board(60, 40, mix(PAPER, TEA, 0.2), WOOD, shade(PAPER, 1.02), grain=False)
    p.hline(6, 53, 19, PAPER_D)
    return [p]


def button(w, h, face, icon=None):
    """Three frames of a rounded button: normal, hovered (lighter, raised), inactive (grey)."""
    out = []
    for k in range(3):
        f = face if k == 0 else shade(face, 1.15) if k == 1 else GREY
        p = Pic(w, h)
        p.rrect(0, 0, w, h, INK, 2)
        p.rrect(1, 1, w - 2, h - 2, shade(f, 0.75), 2)
        p.rrect(1, 1, w - 2, h - 3, f, 2)
        p.hline(3, w - 4, 2, shade(f, 1.2))
        if icon:
            icon(p, w, h, INK if k < 2 else GREY_D)
        out.append(p)
    return out


def max_icon(p, w, h, c):
    # A full measure: a jar filled to the brim with chevrons rising.
    cx = w // 2
    for dy in (0, 4):
        for k in range(3):
            # Upward chevrons: narrow at the top.
            p.hline(cx - 9 - k, cx - 9 + k, 2 + dy + k, c)
            p.hline(cx + 9 - k, cx + 9 + k, 2 + dy + k, c)
    p.rect(cx - 4, 3, 9, h - 6, c)
    p.rect(cx - 3, 4, 7, h - 8, GOLD)
    p.hline(cx - 3, cx + 3, 4, hexc('fff1b0'))


def marker():
    """The picker's marker: corner brackets round a button, 40 x 16, centred."""
    p = Pic(40, 16)
    c = hexc('e8574a')
    for x0, dx in ((0, 1), (39, -1)):
        for y0, dy in ((0, 1), (15, -1)):
            for k in range(4):
                p.set(x0 + dx * k, y0, c)
                p.set(x0, y0 + dy * k, c)
    return [p]


# --- the mixer -------------------------------------------------------------------------------

def mixer_bg():
    """The mixer panel 140 x 140: a steel-and-wood machine face; one rail at art y 63 to 77
    holds the gear buttons (screen 340 to 380) or the bar (centred on screen 360)."""
    p = board(140, 140, mix(STEEL, PAPER, 0.35), SLATE, STEEL, grain=False)
    # Drum window at the top with the tea swirling.
    p.disc(70, 34, 22, INK)
    p.disc(70, 34, 21, STEEL_D)
    p.disc(70, 34, 18, mix(TEA, CREAM, 0.3))
    for k in range(5):
        import math
        a = k * 2 * math.pi / 5
        p.disc(70 + math.cos(a) * 9, 34 + math.sin(a) * 9, 2.2, PEARL)
        p.set(70 + math.cos(a) * 9 - 1, 34 + math.sin(a) * 9 - 1, PEARL_L)
    p.disc(70, 34, 3, STEEL_D)
    # Rivets along the frame.
    for i in range(10, 131, 20):
        p.set(i, 6, STEEL_D)
        p.set(i, 133, STEEL_D)
    # The rail of the gears and the bar.
    inset(p, 6, 63, 128, 15, mix(SLATE, SLATE_L, 0.4), INK, SLATE_L)
    # A spout at the right end of the rail, where the pearl rolls out.
    p.rect(130, 66, 5, 9, STEEL_D)
    p.rect(131, 67, 4, 7, STEEL)
    # Name plate strip at the bottom.
    p.rrect(40, 112, 60, 14, WOOD, 2)
    p.rrect(41, 113, 58, 12, WOOD_L, 2)
    millstone(p, 70, 119, 4)
    return [p]


def mixer_bar_bg():
    """102 x 10: 400 screen pixels of track from 4 in, for the windows and the fill."""
    p = Pic(102, 10)
    p.rrect(0, 0, 102, 10, INK, 2)
    p.rect(1, 1, 100, 8, hexc('2f3a40'))
    p.hline(2, 99, 1, hexc('1f272b'))
    for i in range(11, 101, 10):
        p.vline(i, 7, 8, hexc('56646b'))
    return [p]


def mixer_bar():
    """100 x 6, white: tinted by the stage's colour."""
    p = Pic(100, 6)
    p.rect(0, 0, 100, 6, WHITE)
    p.hline(0, 99, 0, hexc('ffffff'))
    p.hline(0, 99, 4, hexc('dcdcdc'))
    p.hline(0, 99, 5, hexc('bdbdbd'))
    for i in range(3, 100, 7):
        p.set(i, 2, hexc('eeeeee'))
    return [p]


def gear_button():
    """20 x 10 gear buttons, white to be tinted; frames normal, hovered, inactive."""
    def icon(p, w, h, c):
        import math
        cx, cy = 6, h // 2
        for k in range(8):
            a = k * math.pi / 4
            p.set(cx + round(math.cos(a) * 3), cy + round(math.sin(a) * 3), c)
        p.disc(cx, cy, 2, c)
        p.set(cx, cy, (0, 0, 0, 0))
    return button(20, 10, hexc('f2f2f2'), icon)


def dropped_boba():
    """A tapioca pearl rolling: 8 x 8, six frames of its shine turning."""
    import math
    out = []
    for k in range(6):
        p = Pic(8, 8)
        p.disc(4, 4, 3.6, INK)
        p.disc(4, 4, 3, PEARL)
        a = k * math.pi / 3
        p.set(4 + round(math.cos(a) * 1.6) - 1, 4 + round(math.sin(a) * 1.6) - 1, PEARL_L)
        p.set(2, 2, hexc('9a7a88'))
        out.append(p)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    def add(name, pics, comment, **extra):
        entries.append((name, pics, comment, extra))

    add('spr_grinding_bg', grinding_bg(), "The grinder's board: queue shelf, bar ticket, products shelf.", origin=[0, 0])
    add('spr_grinding_bg_materials', materials_bg(), "The grinder's materials crate.", origin=[0, 0])
    add('spr_grinding_field_bg', field_bg(), 'A slot of the grinder.', origin=[0, 0])
    add('spr_grinding_field_selected', field_selected(), "The grinder's selected slot.", origin=[0, 0])
    add('spr_gringing_barBG', bar_bg(), "The track of the head unit's bar.", origin=[0, 0])
    add('spr_gringing_bar', bar(), "The head unit's bar, stretched by its progress.", origin=[0, 0])
    add('spr_grinding_selectCount', picker_bg(), "The grinder's count picker.", origin=[0, 0])
    add('spr_grinding_button_maxCount', button(40, 12, GOLD, max_icon),
        'Queue as many as possible: normal, hovered, inactive.', frames=3, origin=[20, 6])
    # The chosen-count box and its arrows are the recipe plan's count drawer's sprites.
    add('spr_button_selectCount_selected', marker(), "The picker's marker on the chosen button.", origin=[20, 8])

    add('spr_mixer_bg', mixer_bg(), "The mixer's face.", origin=[0, 0])
    # Both centred on the bar's y, where the windows are drawn from y - 20 to y + 20.
    add('spr_mixer_bar_bg', mixer_bar_bg(), "The mixer's track.", origin=[0, 5])
    add('spr_mixer_bar', mixer_bar(), "The mixer's fill, tinted by the stage.", origin=[0, 3])
    add('spr_mixer_gear_button', gear_button(), 'A gear button, tinted: normal, hovered, inactive.', frames=3,
        origin=[0, 0])
    add('spr_dropped_boba', dropped_boba(), 'A pearl dropping out of the mixer, rolling.', frames=6, fps=12,
        origin=[4, 4])

    made = {}
    for name, pics, comment, extra in entries:
        fname = name.replace('spr_', '') + '.spr'
        write(fname[:-4], comment, pics)
        e = {'name': name, 'spr': 'processing/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
