#!/usr/bin/env python3
"""Writes the night office's room rewards (assets/sprites/rewards/*.spr) and their manifest
entries: the skill cards (a blank card and one card per passive skill), the bullet swap
station with its lit frame, and the sakura petal's topping body that the station holds up.

Run from anywhere: python3 scripts/art/reward_art.py (build_all.py runs it with the others).
Entries of these sprites in the manifest are replaced where they stand; new ones go at the end.

A card is 60 x 80 room pixels, its origin the centre: a gold-rimmed frame, the skill's emblem
on a coloured field in the upper part, and a dark panel in the lower part where the game
writes the skill's description in white (from 18 pixels below the centre down to the frame).
The station stands on the point the floor builder places it at: its origin is the middle of
its base, its collision box the base's footprint, so walkers pass behind the pillar's top.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

COLOURS = [
    ('1', '#3a2418'),  # pearl dark
    ('2', '#5a3622'),  # pearl
    ('3', '#8a5a3c'),  # pearl light
    ('4', '#d9b08c'),  # pearl glint
    ('5', '#f6e7c8'),  # card paper
    ('6', '#e6cfa6'),  # card paper shade
    ('7', '#2f2838'),  # text panel
    ('8', '#463c52'),  # text panel rim
    ('9', '#ffe9a8'),  # gold light
    ('a', '#e0ac45'),  # gold
    ('c', '#a8732c'),  # gold dark
    ('d', '#ffffff'),  # spark
    ('f', '#9aa0b8'),  # steel
    ('F', '#6d7390'),  # steel dark
    ('J', '#c8cde0'),  # steel light
    ('u', '#7fe0ff'),  # station glow
    ('U', '#c8f4ff'),  # station glow light
    ('x', '#fbd3e0'),  # petal light
    ('X', '#f09ab8'),  # petal
    ('Z', '#c9668d'),  # petal shade
]

CARD_W, CARD_H = 60, 80
# The emblem's field: top-left, size.
FIELD = (5, 6, 50, 44)
# The description panel; the game's text starts 18 pixels below the centre (row 58).
PANEL = (4, 54, 52, 22)

# Each skill's field colour (light, dark) and its card name.
SKILLS = [
    ('size_up', 'o', 'O'),
    ('speed_up', 'b', 'B'),
    ('dmg_up', 'r', 'R'),
    ('frequency_up', 'y', 'Y'),
    ('range_up', 'l', 'e'),
    ('strand_up', 'm', 'D'),
    ('amount_up', 'p', 'P'),
]


def rounded(c, x, y, w, h, k, r=2):
    """A filled rectangle with its corners cut by r pixels."""
    for j in range(h):
        cut = max(0, r - j, r - (h - 1 - j))
        c.hline(x + cut, x + w - 1 - cut, y + j, k)


def card_frame():
    c = Canvas(CARD_W, CARD_H)
    rounded(c, 0, 0, CARD_W, CARD_H, 'k', 4)        # ink edge
    rounded(c, 1, 1, CARD_W - 2, CARD_H - 2, 'c', 3)  # gold rim, dark
    rounded(c, 2, 2, CARD_W - 4, CARD_H - 4, 'a', 3)  # gold rim
    c.hline(4, CARD_W - 5, 2, '9')                    # the rim's lit top edge
    c.vline(2, 4, CARD_H - 6, '9')
    rounded(c, 3, 3, CARD_W - 6, CARD_H - 6, '5', 2)  # paper
    for j in range(3, CARD_H - 3):                     # the paper's grain
        if j % 4 == 1:
            c.set(3 + (j * 7) % (CARD_W - 8) + 1, j, '6')
    # corner studs of the rim
    for (sx, sy) in ((3, 3), (CARD_W - 4, 3), (3, CARD_H - 4), (CARD_W - 4, CARD_H - 4)):
        c.set(sx, sy, '9')
    # the description panel, sunk into the paper
    px, py, pw, ph = PANEL
    rounded(c, px, py, pw, ph, '8', 2)
    rounded(c, px + 1, py + 1, pw - 2, ph - 2, '7', 1)
    c.hline(px + 2, px + pw - 3, py, '6')
    # a small gold diamond joining the field and the panel
    mid = CARD_W // 2
    for dx, dy in ((0, -2), (-1, -1), (0, -1), (1, -1), (-2, 0), (-1, 0), (0, 0), (1, 0), (2, 0),
                   (-1, 1), (0, 1), (1, 1), (0, 2)):
        c.set(mid - 1 + dx, py - 3 + dy, 'a')
    c.set(mid - 1, py - 3, '9')
    return c


def field(c, light, dark):
    """The emblem's field: a rounded panel of the skill's colour with a soft light from above."""
    x, y, w, h = FIELD
    rounded(c, x, y, w, h, dark, 3)
    rounded(c, x + 1, y + 1, w - 2, h - 2, light, 2)
    for j in range(y + h - 9, y + h - 1):             # shade at its foot
        for i in range(x + 2, x + w - 2):
            if (i + j) % 2 == 0:
                c.set(i, j, dark)
    for i in range(x + 4, x + w - 4, 7):               # glints at its top
        c.set(i, y + 2, 'w')


def pearl(c, cx, cy, r):
    """A tapioca pearl of radius r centred on (cx, cy), lit from the top left."""
    c.disc(cx, cy, r + 1, 'k')
    c.disc(cx, cy, r, '1')
    c.disc(cx - 0.4, cy - 0.4, r - 1, '2')
    c.disc(cx - r / 3.0, cy - r / 3.0, max(1.0, r / 2.5), '3')
    c.set(int(cx - r / 2.0), int(cy - r / 2.0), '4')


def arrow(c, x0, y0, dx, dy, n, k):
    """An arrow from (x0, y0) n pixels along (dx, dy) (one of the eight directions)."""
    for i in range(n):
        c.set(x0 + dx * i, y0 + dy * i, k)
    hx, hy = x0 + dx * (n - 1), y0 + dy * (n - 1)
    if dx == 0 or dy == 0:      # straight: two barbs
        px, py = -dy, dx
        for s in (1, 2):
            c.set(hx - dx * s + px * s, hy - dy * s + py * s, k)
            c.set(hx - dx * s - px * s, hy - dy * s - py * s, k)
    else:                        # diagonal: barbs along the axes
        for s in (1, 2, 3):
            c.set(hx - dx * s, hy, k)
            c.set(hx, hy - dy * s, k)


def emblem(c, name):
    x, y, w, h = FIELD
    cx, cy = x + w // 2, y + h // 2
    if name == 'size_up':
        pearl(c, cx - 13, cy + 8, 3)           # a small pearl grows into a big one
        pearl(c, cx + 3, cy - 1, 10)
        for dx, dy in ((1, -1), (1, 1), (-1, -1)):
            arrow(c, cx + 3 + dx * 12, cy - 1 + dy * 12, dx, dy, 6, 'w')
    elif name == 'speed_up':
        pearl(c, cx + 9, cy, 8)
        for j, (lx, ln) in enumerate(((-20, 14), (-16, 18), (-22, 12), (-15, 16), (-19, 12))):
            yy = cy - 6 + j * 3
            c.hline(cx + lx, cx + lx + ln - 1, yy, 'w' if j % 2 == 0 else 'D')
    elif name == 'dmg_up':
        # an impact star behind the pearl
        for i in range(-15, 16):
            c.set(cx + i, cy, 'y')
            c.set(cx, cy + i, 'y')
            if abs(i) < 11:
                c.set(cx + i, cy + i, 'o')
                c.set(cx + i, cy - i, 'o')
        c.disc(cx, cy, 6, 'y')
        c.disc(cx, cy, 3, 'd')
        pearl(c, cx - 6, cy + 6, 6)
        for i in range(3):                      # the mark of more damage: three chevrons
            c.set(cx + 12 + i, cy - 16 + i, 'w')
            c.set(cx + 12 - i, cy - 16 + i, 'w')
    elif name == 'frequency_up':
        for i, px in enumerate((-15, -2, 11)):
            pearl(c, cx + px, cy + 3, 5)
        # a stopwatch in the corner
        c.disc(cx + 12, cy - 11, 6, 'k')
        c.disc(cx + 12, cy - 11, 5, 'w')
        c.rect(cx + 11, cy - 19, 3, 2, 'k')
        c.vline(cx + 12, cy - 15, cy - 11, 'k')
        c.hline(cx + 12, cx + 15, cy - 11, 'R')
        for dx in (-22, -19):                   # double chevron: quicker
            for i in range(4):
                c.set(cx + dx + i, cy - 14 + i, 'Y')
                c.set(cx + dx + i, cy - 8 - i, 'Y')
    elif name == 'range_up':
        pearl(c, cx - 15, cy + 10, 4)
        for i in range(0, 24, 3):               # the long dotted flight
            c.set(cx - 10 + i, cy + 8 - i // 2, 'w')
            c.set(cx - 10 + i, cy + 9 - i // 2, 'w')
        c.disc(cx + 15, cy - 6, 7, 'w')          # the far target
        c.disc(cx + 15, cy - 6, 5, 'r')
        c.disc(cx + 15, cy - 6, 3, 'w')
        c.disc(cx + 15, cy - 6, 1.2, 'r')
    elif name == 'strand_up':
        ox, oy = cx - 16, cy + 12
        for tx, ty in ((cx + 12, cy - 14), (cx + 16, cy - 2), (cx + 10, cy + 10)):
            steps = max(abs(tx - ox), abs(ty - oy))
            for s in range(0, steps - 6, 2):
                c.set(ox + (tx - ox) * s // steps, oy + (ty - oy) * s // steps, 'w')
            pearl(c, tx, ty, 4)
        c.disc(ox, oy, 3, 'y')
        c.disc(ox, oy, 1.5, 'd')
    elif name == 'amount_up':
        c.rect(x + w - 10, y + 3, 5, h - 6, 'G')  # the wall it bounces off
        c.vline(x + w - 10, y + 3, y + h - 4, 'g')
        for j in range(y + 5, y + h - 4, 5):
            c.hline(x + w - 9, x + w - 6, j, 'n')
        path = [(cx - 18, cy - 12), (cx + 11, cy + 2), (cx - 8, cy + 14)]
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            steps = max(abs(bx - ax), abs(by - ay))
            for s in range(0, steps, 2):
                c.set(ax + (bx - ax) * s // steps, ay + (by - ay) * s // steps, 'w')
        c.disc(cx + 11, cy + 2, 2, 'y')           # the bounce's flash
        pearl(c, cx - 8, cy + 14, 4)
        pearl(c, cx - 18, cy - 12, 3)


def skill_card(name, light, dark):
    c = card_frame()
    field(c, light, dark)
    emblem(c, name)
    return c


def petal():
    """The sakura petal's topping body: a heart-notched pink petal, lit at its tip."""
    c = Canvas(10, 10)
    rows = ['..XXX.XX..',
            '.XxxXXxXX.',
            '.XxxxxXXZ.',
            'XxxxxxXXXZ',
            'XxxxxXXXXZ',
            '.XxxXXXXZ.',
            '.XXXXXXXZ.',
            '..XXXXXZ..',
            '...XXXZ...',
            '....ZZ....']
    for j, row in enumerate(rows):
        for i, k in enumerate(row):
            if k != '.':
                c.set(i, j, k)
    c.set(3, 2, 'd')
    return c


def station(lit):
    """The bullet swap station: a steel pillar with a tea-coloured panel and a pearl emblem,
    crowned by a glowing ring that the held bullet floats over; lit, the ring and rim glow."""
    c = Canvas(24, 26)
    glow, glow2 = ('U', 'u') if lit else ('u', 'b')
    c.rect(3, 21, 18, 4, 'F')                 # base plate
    c.hline(3, 20, 21, 'f')
    c.hline(4, 19, 24, 'n')
    c.rect(6, 9, 12, 12, 'f')                 # pillar
    c.vline(6, 9, 20, 'J')
    c.vline(17, 9, 20, 'F')
    c.rect(8, 11, 8, 7, 't')                  # the panel
    c.rect(8, 17, 8, 1, 'T')
    c.disc(12, 14, 3, '1')                    # its pearl emblem
    c.disc(11.7, 13.7, 2, '2')
    c.set(11, 13, '4')
    c.rect(4, 5, 16, 4, 'f')                  # the tray
    c.hline(4, 19, 5, 'J')
    c.hline(4, 19, 8, 'F')
    c.hline(6, 17, 4, glow)                   # the glowing ring
    c.hline(7, 16, 3, glow2)
    c.set(5, 4, glow2)
    c.set(18, 4, glow2)
    c.outline('k')
    if lit:                                   # a glowing rim round the whole station
        add = [(i, j) for j in range(c.h) for i in range(c.w)
               if c.get(i, j) == '.' and any(c.get(i + dx, j + dy) == 'k'
                                             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for i, j in add:
            c.set(i, j, 'u')
    return c


SPRITES = [
    ('spr_passiveSkillsBG', 'card_blank.spr',
     'A blank skill card: gold-rimmed paper, an empty field and the dark description panel.',
     lambda: [card_frame()], {'origin': 'centre', 'bbox': 'full'}),
] + [
    (f'spr_passiveSkills_{name}', f'card_{name}.spr', f'The skill card of {name.replace("_", " ")}.',
     (lambda n=name, a=light, b=dark: [skill_card(n, a, b)]), {'origin': 'centre', 'bbox': 'full'})
    for name, light, dark in SKILLS
] + [
    ('spr_bulletChange', 'bullet_station.spr',
     'The bullet swap station: idle, and lit while the player is in reach.',
     lambda: [station(False), station(True)], {'frames': 2, 'origin': [12, 25], 'bbox': [3, 18, 20, 25]}),
    ('spr_hardbody_sakuraPetal', 'hardbody_sakuraPetal.spr', 'A sakura petal, as a topping body.',
     lambda: [petal()], {'origin': [5, 5]}),
]


def main():
    write_sprite_set(SPR, 'rewards', SPRITES, 'reward_art.py', COLOURS)


if __name__ == '__main__':
    main()
