#!/usr/bin/env python3
"""Writes the night office's props (assets/sprites/props/*.spr) and their manifest entries:
the breakable props with their damage, hurt and break frames, the bomb and its blast.

Run from anywhere: python3 scripts/art/prop_art.py (build_all.py runs it with the others).
Entries of these sprites in the manifest are replaced where they stand; new ones go at the end.

A prop stands on the cell above the point the floor builder places it at (the cell's top-left
corner): its origin is the bottom-left corner of its picture, and its collision box is the
footprint at the bottom of the picture, so that walkers pass behind its top.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, merge_manifest, write_spr  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

COLOURS = [
    ('a', '#c7cbd6'),  # partition fabric
    ('A', '#a4a9b8'),  # partition fabric shade
    ('c', '#7d8396'),  # partition frame
    ('C', '#5c6175'),  # partition frame dark
    ('4', '#9fd4ee'),  # glass
    ('5', '#6fa8cf'),  # glass shade
    ('6', '#e9f6fb'),  # glint
    ('7', '#3f86b8'),  # tank water
    ('8', '#2d6690'),  # tank water deep
    ('F', '#5b6078'),  # metal
    ('J', '#9aa2bd'),  # metal light
    ('x', '#3a3f52'),  # chair seat
    ('X', '#2a2e3d'),  # chair seat dark
    ('z', '#262833'),  # bomb shell
    ('Z', '#444858'),  # bomb shell light
    ('u', '#fff3b0'),  # blast core
    ('U', '#ffc24a'),  # blast flame
    ('i', '#ef6a2e'),  # blast fire
    ('I', '#8c3a2a'),  # blast ember
    ('d', '#6c6470'),  # smoke
    ('f', '#9c94a0'),  # smoke light
]


def ring(c, cx, cy, r0, r1, k):
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r0 <= d <= r1:
                c.set(x, y, k)


# ---- partition wall: a cubicle screen, four damage frames ----

def partition(stage):
    c = Canvas(16, 28)
    if stage < 3:
        c.rect(1, 2, 14, 20, 'a')            # fabric panel
        c.speckle(2, 3, 12, 18, 'A', 18, 5)
        c.frame(0, 1, 16, 22, 'c')           # aluminium frame
        c.hline(0, 15, 1, 'J')
        c.rect(2, 23, 3, 3, 'C')             # feet
        c.rect(11, 23, 3, 3, 'C')
        c.rect(4, 6, 5, 4, 'w')              # a memo pinned on it
        c.hline(5, 7, 7, 'G')
        c.set(6, 6, 'r')
        if stage >= 1:                        # a dent and a tear
            c.vline(10, 8, 14, 'A')
            c.set(11, 11, 'k')
            c.set(9, 13, 'k')
            c.set(10, 12, 'k')
        if stage >= 2:                        # the frame buckles, the memo is gone
            c.rect(4, 6, 5, 4, 'a')
            for y, x in ((3, 5), (4, 6), (5, 6), (6, 7), (15, 3), (16, 4), (17, 4), (18, 5)):
                c.set(x, y, 'k')
            c.rect(12, 16, 3, 5, '.')
            c.set(12, 15, 'C')
    else:                                     # flattened: the screen on the floor, feet up
        c.rect(0, 19, 16, 6, 'c')
        c.rect(1, 20, 14, 4, 'a')
        c.speckle(1, 20, 14, 4, 'A', 8, 6)
        c.rect(3, 17, 2, 2, 'C')
        c.rect(11, 17, 2, 2, 'C')
        c.set(6, 22, 'k')
        c.set(9, 21, 'k')
        c.rect(13, 25, 2, 1, 'w')             # the memo
    c.outline('k')
    return c


# ---- crate: a wooden shipping crate; its second frame is the wreck ----

def crate(label, broken):
    c = Canvas(16, 16)
    if not broken:
        c.rect(1, 2, 14, 13, 'h')
        c.rect(1, 2, 14, 3, 'j')              # lid, lit
        c.hline(1, 14, 5, 'H')
        for x in (4, 11):
            c.vline(x, 6, 14, 'H')            # planks
        for i in range(9):                    # the brace across
            c.set(2 + i + (i // 3), 13 - i, 'j')
        if label == 1:
            c.rect(6, 8, 4, 3, 'w')
            c.hline(6, 9, 9, 'G')
        else:
            c.frame(6, 7, 4, 4, 'r')
            c.set(7, 8, 'r')
    else:
        for x0, y0, w, k in ((0, 11, 9, 'h'), (6, 13, 10, 'j'), (2, 9, 6, 'H'), (9, 10, 6, 'h')):
            c.rect(x0, y0, w, 2, k)
        c.set(4, 14, 'H')
        c.set(12, 8, 'j')
        c.set(13, 8, 'j')
    c.outline('k')
    return c


# ---- box: a cardboard box; it jolts when hit and bursts open when broken ----

def box(squash=0, lean=0):
    c = Canvas(16, 16)
    top = 4 + squash
    c.rect(1 + lean, top, 14, 15 - top, 't')
    c.rect(1 + lean, top, 14, 2, 'W')
    c.hline(1 + lean, 14 + lean, top + 2, 'T')
    c.vline(8 + lean, top, 14, 'Y')
    c.rect(3 + lean, top + 5, 4, 3, 'w')
    c.hline(3 + lean, 6 + lean, top + 6, 'G')
    c.hline(1, 14, 14, 'T')
    c.outline('k')
    return c


def box_hurt():
    return [box(), box(2, 0), box(1, 0), box(0, 0)]


def box_broke():
    frames = []
    rnd = random.Random(11)
    bits = [(rnd.uniform(-1, 1), rnd.uniform(-1.6, -0.4), rnd.choice('tTWY')) for _ in range(8)]
    for f in range(6):
        c = Canvas(16, 16)
        h = max(0, 8 - 2 * f)
        if f < 4:
            c.rect(1, 15 - h - 2, 14, h + 2, 't')    # the box caving in
            c.hline(1, 14, 15 - h - 2, 'T')
            c.set(4, 15 - h - 1, 'W')
            c.set(11, 15 - h, 'W')
        else:
            c.rect(0, 13, 7, 2, 't')                 # flattened flaps
            c.rect(8, 12, 8, 3, 'T')
            c.hline(9, 14, 12, 'W')
        for dx, dy, k in bits:
            t = f + 1
            px = int(8 + dx * 3 * t)
            py = int(8 + dy * 3 * t + 0.5 * t * t)
            if f < 5:
                c.set(px, py, k)
        c.outline('k')
        frames.append(c)
    return frames


# ---- fish tank: a desk aquarium; cracks, then it shatters and spills ----

def fish_tank(stage):
    c = Canvas(32, 24)
    c.rect(1, 17, 30, 6, 'h')                        # cabinet
    c.hline(1, 30, 17, 'j')
    c.rect(3, 19, 12, 3, 'H')
    c.rect(17, 19, 12, 3, 'H')
    c.rect(2, 3, 28, 14, '4')                        # glass
    c.rect(3, 6, 26, 10, '7')                        # water
    c.rect(3, 12, 26, 4, '8')
    c.hline(3, 28, 6, '5')
    c.rect(4, 14, 24, 2, 'Y')                        # gravel
    c.speckle(4, 14, 24, 2, 'Oy', 10, 3)
    for x, y in ((8, 9), (19, 11)):                  # two fish
        c.rect(x, y, 3, 2, 'o')
        c.set(x + 3, y, 'O')
        c.set(x + 3, y + 1, 'O')
        c.set(x, y, 'k')
    c.vline(24, 8, 13, 'e')                          # weed
    c.vline(25, 10, 13, 'E')
    c.vline(5, 4, 8, '6')
    c.hline(1, 30, 2, 'F')                           # lid
    c.hline(1, 30, 3, 'J')
    cracks = [[(12, 4), (13, 5), (13, 6), (14, 7)],
              [(21, 5), (20, 6), (20, 7), (19, 8), (22, 7), (23, 8)],
              [(7, 10), (8, 11), (6, 11), (15, 12), (16, 13), (27, 5), (26, 6)]]
    for s in range(min(stage, 3)):
        for x, y in cracks[s]:
            c.set(x, y, '6')
    if stage >= 3:
        c.rect(3, 6, 26, 3, '4')                     # it leaks: the water level drops
    c.outline('k')
    return c


def fish_tank_broke():
    frames = []
    for f in range(6):
        c = Canvas(32, 24)
        c.rect(1, 17, 30, 6, 'h')
        c.hline(1, 30, 17, 'j')
        c.rect(3, 19, 12, 3, 'H')
        c.rect(17, 19, 12, 3, 'H')
        glass = max(0, 12 - 4 * f)
        if glass:
            c.rect(2, 17 - glass, 28, glass, '4')
            c.rect(3, 17 - glass + 2, 26, max(0, glass - 2), '7')
        # shards flying out, then lying on the cabinet
        for i, (dx, dy) in enumerate(((-1.2, -1.0), (1.3, -0.8), (-0.6, -1.4), (0.8, -1.3), (1.6, -0.2))):
            t = f + 1
            x = int(16 + dx * 3.2 * t)
            y = int(9 + dy * 3 * t + 0.6 * t * t)
            if y < 16:
                c.set(x, y, '6' if i % 2 else '4')
        c.rect(4, 15, 24, 2, 'Y')                    # the gravel left behind
        if f >= 3:
            c.rect(5, 14, 3, 1, '4')                 # jagged stumps of glass
            c.rect(24, 13, 2, 2, '4')
            c.set(13, 14, '5')
        if f >= 2:                                   # a fish on the gravel
            c.rect(14, 13, 3, 2, 'o')
            c.set(17, 13 + f % 2, 'O')
        c.outline('k')
        frames.append(c)
    return frames


# ---- office chair: swivel chair; it spins when hit and falls apart when broken ----

def chair(turn=0, tilt=0):
    c = Canvas(16, 20)
    back = [(3, 12), (4, 11), (2, 12)][turn % 3]
    bx, bw = back
    c.rect(bx, 2 + tilt, bw, 8, 'x')                 # backrest
    c.hline(bx, bx + bw - 1, 2 + tilt, 'Q')
    c.rect(bx + 1, 4 + tilt, 2, 4, 'X')
    c.rect(2, 10, 12, 4, 'x')                        # seat
    c.hline(2, 13, 10, 'Q')
    c.vline(7, 14, 16, 'F')                          # post
    c.vline(8, 14, 16, 'J')
    c.hline(3, 12, 17, 'F')                          # star base
    for x in (2, 7, 13):
        c.set(x, 18, 'k')
    c.outline('k')
    return c


def chair_hurt():
    return [chair(0), chair(1, 1), chair(2, 0), chair(0, 0)]


def chair_broken_frame():
    c = Canvas(16, 20)
    c.rect(1, 15, 9, 3, 'x')                         # the seat on the floor
    c.hline(1, 9, 15, 'Q')
    c.rect(9, 11, 6, 3, 'x')                         # the backrest beside it
    c.set(10, 12, 'X')
    c.hline(3, 12, 18, 'F')                          # the base, wheels up
    c.vline(11, 15, 17, 'J')
    c.set(4, 14, 'k')
    c.outline('k')
    return c


def chair_broke():
    frames = [chair(1, 2), chair(2, 4)]
    for f in range(2):
        c = Canvas(16, 20)
        c.rect(2, 11 + 2 * f, 10, 4, 'x')
        c.hline(2, 11, 11 + 2 * f, 'Q')
        c.rect(10 + f, 5 + 3 * f, 5, 6 - f, 'x')
        c.vline(7, 15, 17, 'F')
        c.hline(3, 12, 18, 'F')
        c.set(1 + 2 * f, 8 - f, 'J')                 # a wheel flying off
        c.outline('k')
        frames.append(c)
    frames.append(chair_broken_frame())
    return frames


# ---- bomb: a round bomb with a lit fuse; each hit cracks it and makes it glow ----

def bomb(stage):
    c = Canvas(16, 16)
    c.disc(8, 10, 5.6, 'z')
    c.disc(6.5, 8.5, 2.0, 'Z')
    c.set(5, 7, 'J')
    c.rect(7, 3, 3, 2, 'F')                          # cap
    c.set(10, 2, 'h')                                # fuse
    c.set(11, 1, 'h')
    c.set(12, 0, 'y' if stage % 2 == 0 else 'o')     # spark
    c.set(13, 1, 'y')
    if stage >= 1:
        c.set(10, 11, 'r')
        c.set(11, 12, 'r')
    if stage >= 2:
        c.disc(8, 11, 2.2, 'R')
        c.set(5, 12, 'r')
        c.set(4, 13, 'r')
    if stage >= 3:
        c.disc(8, 11, 2.5, 'r')
        c.set(8, 11, 'y')
        c.set(12, 9, 'o')
        c.set(13, 10, 'o')
    c.outline('k')
    return c


# ---- explosion: a 48-pixel blast that reaches the next cells, twelve frames ----

def explosion():
    frames = []
    rnd = random.Random(7)
    puffs = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.5, 1.0)) for _ in range(10)]
    for f in range(12):
        c = Canvas(48, 48)
        t = f / 11
        r = 6 + 17 * min(1, t * 2.2)
        for a, s in puffs:                           # smoke puffs rolling out behind the flame
            d = r * s
            pr = 5 * (1 - t) + 2
            cx, cy = 24 + math.cos(a) * d, 24 + math.sin(a) * d
            if f >= 3:
                c.disc(cx, cy, pr, 'd' if f > 7 else 'f')
                c.disc(cx - 1, cy - 1, pr * 0.5, 'f')
        if f < 8:
            fade = 1 - max(0, f - 4) / 4
            c.disc(24, 24, r * fade, 'i' if f > 2 else 'U')
            c.disc(24, 24, r * 0.75 * fade, 'U')
            c.disc(24, 24, r * 0.45 * (1 - t), 'u')
        if 2 <= f < 9:
            ring(c, 24, 24, r - 1, r + 0.6, 'I')
        frames.append(c)
    return frames


SPRITES = [
    ('spr_partitionWall_2', 'partition_wall.spr',
     'A cubicle screen: whole, dented, buckled, flattened (its damage frames).',
     lambda: [partition(i) for i in range(4)], {'frames': 4, 'origin': [0, 28], 'bbox': [0, 18, 15, 27]}),
    ('spr_crate_1', 'crate_1.spr', 'A wooden crate with a shipping label, and its wreck.',
     lambda: [crate(1, False), crate(1, True)], {'frames': 2, 'origin': [0, 16], 'bbox': [1, 6, 14, 15]}),
    ('spr_crate_2', 'crate_2.spr', 'A wooden crate marked fragile, and its wreck.',
     lambda: [crate(2, False), crate(2, True)], {'frames': 2, 'origin': [0, 16], 'bbox': [1, 6, 14, 15]}),
    ('spr_box_hurt', 'box_hurt.spr', 'A cardboard box jolted by a hit (frame 0: standing still).',
     box_hurt, {'frames': 4, 'fps': 15, 'origin': [0, 16], 'bbox': [1, 6, 14, 15]}),
    ('spr_box_broke', 'box_broke.spr', 'A cardboard box caving in and bursting flat.',
     box_broke, {'frames': 6, 'fps': 15, 'origin': [0, 16], 'bbox': [1, 6, 14, 15]}),
    ('spr_fishTank_dungeon', 'fish_tank.spr', 'An office aquarium on its cabinet; cracks with each hit.',
     lambda: [fish_tank(i) for i in range(4)], {'frames': 4, 'origin': [0, 24], 'bbox': [1, 12, 30, 23]}),
    ('spr_fishTank_dungeon_broke', 'fish_tank_broke.spr', 'The aquarium shattering; its last frame is the wreck.',
     fish_tank_broke, {'frames': 6, 'fps': 15, 'origin': [0, 24], 'bbox': [1, 12, 30, 23]}),
    ('spr_chair_dungeon_hurt', 'chair_hurt.spr', 'An office chair spun round by a hit (frame 0: still).',
     chair_hurt, {'frames': 4, 'fps': 15, 'origin': [0, 20], 'bbox': [2, 12, 13, 19]}),
    ('spr_chair_dungeon_broke', 'chair_broke.spr', 'The office chair tipping over and falling apart.',
     chair_broke, {'frames': 5, 'fps': 12, 'origin': [0, 20], 'bbox': [2, 12, 13, 19]}),
    ('spr_chair_dungeon_broken', 'chair_broken.spr', 'The office chair in pieces on the floor.',
     lambda: [chair_broken_frame()], {'origin': [0, 20], 'bbox': [2, 12, 13, 19]}),
    ('spr_bomb', 'bomb.spr', 'A bomb with a lit fuse; each damage frame glows hotter.',
     lambda: [bomb(i) for i in range(4)], {'frames': 4, 'origin': [0, 16], 'bbox': [2, 5, 13, 15]}),
    ('spr_explode', 'explode.spr', 'A bomb blast: flash, fireball, smoke (its box is the area it hurts).',
     explosion, {'frames': 12, 'fps': 20, 'origin': [24, 24], 'bbox': [2, 2, 45, 45], 'mask': 'box'}),
]


def main():
    out = os.path.join(SPR, 'props')
    os.makedirs(out, exist_ok=True)
    made = {}
    for name, fname, comment, make, extra in SPRITES:
        write_spr(os.path.join(out, fname), comment + '\nMade by scripts/art/prop_art.py.', make(), COLOURS)
        e = {'name': name, 'spr': 'props/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
