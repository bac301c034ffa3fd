#!/usr/bin/env python3
"""Writes the preparation room's shop buttons (assets/sprites/preparation/*.spr) and their
manifest entries.

Run from anywhere: python3 scripts/art/preparation_art.py. The buttons stand on the floor of
the room like furniture, each a thing the player walks up to; a press plays its frames once:

  spr_button_beveragesShop_selectRecipes   the menu easel: chalk doodles appear on the board
  spr_button_beveragesShop_startBusiness   the door sign on its post: it flips from the red
                                           "closed" face to the green "open" one and shines
  spr_button_beveragesShop_interior        the toolbox: its hammer lifts and taps, a spark
  spr_button_beveragesShop_recipe          the recipe book open on its stand (always greyed)

All are 24 x 32 with their origin at the centre (the label stands 25 pixels above it); their masks are precise, so the
pointer selects a button only over its painted pixels.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
W, H = 24, 32
# Painted on a 32 x 40 board, then cut to the sprite's 24 x 32 from (4, 7).
PW, PH, CUT_X, CUT_Y = 32, 40, 4, 7


def shadow(c, cx, y, half):
    c.hline(cx - half, cx + half, y, 'n')
    c.hline(cx - half + 2, cx + half - 2, y + 1, 'n')


# ---- the menu easel ------------------------------------------------------------------------

DOODLES = [
    [],
    [('line', 9, 14, 20, 'w')],
    [('line', 9, 14, 20, 'w'), ('line', 9, 17, 16, 'y')],
    [('line', 9, 14, 20, 'w'), ('line', 9, 17, 16, 'y'), ('cup', 21, 17)],
    [('line', 9, 14, 20, 'w'), ('line', 9, 17, 16, 'y'), ('cup', 21, 17), ('line', 9, 20, 18, 'p')],
    [('line', 9, 14, 20, 'w'), ('line', 9, 17, 16, 'y'), ('cup', 21, 17), ('line', 9, 20, 18, 'p'),
     ('star', 23, 10)],
]


def easel(step):
    c = Canvas(PW, PH)
    shadow(c, 16, 37, 10)
    # the A-frame legs behind the board, the back leg darker
    for i in range(12):
        c.set(8 - i // 4, 26 + i, 'H'); c.set(24 + i // 4, 26 + i, 'H')
    c.vline(16, 28, 37, 'h')
    lean = 1 if step in (1, 2) else 0          # the board rocks as the chalk touches it
    top = 8 + lean
    c.rect(6, top, 21, 19, 'h')                # the frame
    c.rect(8, top + 2, 17, 15, 'q')            # the board
    c.hline(8, 24, top + 2, 'Q')
    c.hline(7, 25, top + 19, 'j')              # the chalk tray
    c.set(10, top + 18, 'w'); c.set(11, top + 18, 'w'); c.set(14, top + 18, 'y')
    # today's heading, always there
    c.hline(10, 17, top + 4, 'W'); c.set(19, top + 4, 'W')
    for d in DOODLES[step]:
        if d[0] == 'line':
            _, x0, y, x1, k = d
            for x in range(x0 + 1, x1, 2):
                c.set(x, y + lean - 8 + top - 1 + 1, k)
                c.set(x + 1, y + lean - 8 + top - 1 + 1, k)
        elif d[0] == 'cup':
            _, x, y = d
            y += lean - 8 + top
            c.rect(x - 1, y - 3, 3, 4, 'w'); c.hline(x - 2, x + 2, y - 4, 'w'); c.set(x, y - 5, 'p')
        elif d[0] == 'star':
            _, x, y = d
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, 'y')
    c.outline('k')
    return c


# ---- the open sign ---------------------------------------------------------------------------

def sign(step):
    """Frames: closed face, turning, edge on, turning, open face, open face shining."""
    c = Canvas(PW, PH)
    shadow(c, 16, 37, 8)
    c.rect(14, 20, 4, 17, 'h'); c.vline(14, 20, 36, 'H')   # the post
    c.rect(11, 35, 10, 2, 'H')                               # its foot
    c.hline(10, 22, 7, 'G')                                  # the bar the sign hangs from
    c.set(13, 8, 'G'); c.set(19, 8, 'G')
    widths = [14, 9, 2, 9, 14, 14]
    w = widths[step]
    face = 'R' if step < 2 else ('G' if step == 2 else 'e')
    x0 = 16 - w // 2
    c.rect(x0, 9, w, 11, face)
    if w >= 9:
        inner = 'r' if step < 2 else 'l'
        c.rect(x0 + 1, 10, w - 2, 9, inner)
        if step in (0, 1):
            # closed: a crescent moon
            c.disc(16, 14.5, 3, 'y'); c.disc(17.2, 13.6, 2.6, inner)
        else:
            # open: a steaming cup
            c.rect(14, 13, 5, 5, 'w'); c.hline(13, 19, 12, 'w'); c.set(19, 15, 'w'); c.set(20, 15, 'w')
            c.set(15, 10, 'W'); c.set(17, 11, 'W')
    if step == 5:
        for x, y in ((6, 8), (25, 10), (8, 18), (24, 17)):
            c.set(x, y, 'y'); c.set(x, y - 1, 'w')
    c.outline('k')
    return c


# ---- the toolbox -------------------------------------------------------------------------------

HAMMER = [(-30, 0), (10, 0), (45, 0), (10, 0), (-30, 1), (-10, 0)]


def toolbox(step):
    c = Canvas(PW, PH)
    shadow(c, 16, 37, 11)
    c.rect(5, 26, 22, 11, 'r'); c.hline(5, 26, 26, 'o'); c.hline(5, 26, 36, 'R')
    c.rect(14, 29, 4, 2, 'Y')                                # the clasp
    c.rect(11, 22, 10, 2, 'G'); c.vline(11, 22, 26, 'G'); c.vline(20, 22, 26, 'G')  # the handle
    c.rect(7, 23, 3, 3, 'B')                                  # a tape measure on the lid
    # the hammer: its handle from (22, 26) at an angle, the head at its end
    import math
    ang, spark = HAMMER[step]
    a = math.radians(90 + ang)
    for i in range(12):
        x = 22 + math.cos(a) * i * 0.9
        y = 26 - math.sin(a) * i * 0.9
        c.set(int(round(x)), int(round(y)), 'h')
    hx, hy = 22 + math.cos(a) * 11, 26 - math.sin(a) * 11
    px, py = -math.sin(a), -math.cos(a)
    for t in range(-3, 4):
        for s in (0, 1):
            c.set(int(round(hx + px * t + math.cos(a) * s)), int(round(hy + py * t - math.sin(a) * s)), 'n')
    if spark:
        for x, y in ((25, 21), (26, 23), (24, 18), (27, 19)):
            c.set(x, y, 'y')
    c.outline('k')
    return c


# ---- the recipe book -----------------------------------------------------------------------------

def lectern():
    """An open recipe book on a low reading stand: broad pages with lines of writing, the
    spine dipping between them, a ribbon hanging from it. It is always drawn greyed, so
    the open book's outline carries it."""
    c = Canvas(PW, PH)
    shadow(c, 16, 37, 7)
    c.rect(15, 27, 3, 9, 'h'); c.vline(15, 27, 35, 'H')     # the stand's post
    c.rect(11, 35, 11, 2, 'H')                               # its foot
    c.rect(9, 24, 15, 3, 'j'); c.hline(9, 23, 26, 'h')       # the ledge the book leans on
    # the covers, a pixel beyond the pages
    for x in range(8, 25):
        d = abs(x - 16)
        top = 12 + (2 - d if d < 2 else 0)
        c.vline(x, top, 25, 'B')
    # the pages: higher at the outer edges, dipping to the spine
    for x in range(9, 24):
        if x == 16:
            continue
        d = abs(x - 16)
        top = 11 + (3 - d if d < 3 else 0)
        c.vline(x, top, 23, 'w')
        c.set(x, 23, 'W')
    c.vline(16, 13, 24, 'G')                                 # the spine's fold
    for y in (15, 17, 19, 21):                               # lines of the recipe
        c.hline(10, 14 - (y == 21) * 2, y, 'G')
        c.hline(18, 22 - (y == 17) * 2, y, 'G')
    c.rect(10, 12, 3, 2, 'r')                                 # a drink drawn on the left page
    c.vline(16, 25, 29, 'r'); c.set(16, 30, 'R')             # the ribbon
    c.outline('k')
    return c


def cut(c):
    out = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            out.set(x, y, c.get(x + CUT_X, y + CUT_Y))
    return out


def sprites():
    meta = {'origin': [12, 16], 'mask': 'precise'}
    return [
        ('spr_button_beveragesShop_selectRecipes', 'button_selectRecipes.spr',
         'The menu easel; a press draws chalk doodles on it, frame by frame.',
         lambda: [cut(easel(i)) for i in range(6)], dict(meta, frames=6, fps=10)),
        ('spr_button_beveragesShop_startBusiness', 'button_startBusiness.spr',
         'The door sign on its post; a press flips it from closed to open.',
         lambda: [cut(sign(i)) for i in range(6)], dict(meta, frames=6, fps=10)),
        ('spr_button_beveragesShop_interior', 'button_interior.spr',
         'The toolbox; a press lifts its hammer and taps.',
         lambda: [cut(toolbox(i)) for i in range(6)], dict(meta, frames=6, fps=12)),
        ('spr_button_beveragesShop_recipe', 'button_recipe.spr',
         'The recipe book, open on its stand (always shown greyed).',
         lambda: [cut(lectern())], dict(meta)),
    ]


def main():
    write_sprite_set(SPR, 'preparation', sprites(), 'preparation_art.py')


if __name__ == '__main__':
    main()
