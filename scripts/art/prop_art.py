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


# ---- furniture: desks drawn from their footprints ----
#
# Each desk's footprint is the outline its shadow is cast from (the game's table of
# outlines, relative to the piece's origin). The top is drawn over the footprint, the front
# panel hangs below its lower edges, and monitors, keyboards, papers and mugs stand on it.
# The mask sprites are the footprints filled.

FURNITURE = [  # name, occluder point, outline, own mask
    ('desk_corner_1', (-16, 10), [(1, -1), (1, -25), (31, -25), (31, -10), (15, -10), (15, -1)], True),
    ('desk_corner_2', (-16, 10), [(1, -10), (1, -25), (31, -25), (31, -1), (17, -1), (17, -10)], True),
    ('desk_corner_3', (-16, 10), [(0, -1), (0, -26), (16, -26), (16, -10), (32, -10), (32, -1)], True),
    ('desk_corner_4', (-16, 10), [(0, -1), (0, -10), (16, -10), (16, -26), (32, -26), (32, -1)], True),
    ('desk_corner_5', (-16, 32), [(1, -1), (1, -47), (47, -47), (47, -24), (16, -24), (16, -1)], True),
    ('desk_corner_6', (-32, 9), [(1, -1), (1, -24), (47, -24), (47, 31), (38, 31), (38, -1)], True),
    ('desk_corner_7', (-16, 16), [(1, -1), (1, -31), (16, -31), (16, -15), (47, -15), (47, -1)], True),
    ('desk_corner_8', (-32, 16), [(1, -1), (1, -15), (32, -15), (32, -31), (47, -31), (47, -1)], True),
    ('desk_long_1', (0, 27), [(2, -2), (2, -41), (174, -41), (174, -2), (130, -2), (130, -27), (46, -27), (46, -2)], True),
    ('desk_long_2', (0, 11), [(2, -2), (2, -41), (46, -41), (46, -11), (130, -11), (130, -41), (174, -41), (174, -2)],
     True),
    ('desk_long_5', (0, 0), [(1, -1), (1, -47), (15, -47), (15, -16), (81, -16), (81, -47), (95, -47), (95, -1)], True),
    ('desk_long_6', (0, 0), [(1, -1), (1, -63), (15, -63), (15, -15), (79, -15), (79, 63), (65, 63), (65, -1)], True),
    ('desk_long_7', (0, 0), [(-1, -1), (-65, -1), (-65, 63), (-79, 63), (-79, -15), (-15, -15), (-15, -68), (-1, -68)],
     True),
    ('desk_dungeon_1', (0, 0), [(1, 0), (1, -31), (47, -31), (47, 0)], False),
    ('desk_small_2', (0, -6), [(1, -1), (1, -9), (31, -9), (31, -1)], False),
    ('desk_small_3', (-8, -6), [(1, -1), (1, -32), (15, -32), (15, -1)], False),
    # the box-following pieces: their footprint is their box
    ('desk_long_4', (0, 0), [(0, 0), (0, -24), (96, -24), (96, 0)], False),
    ('desk_dungeon_3', (0, 0), [(0, 0), (0, -28), (32, -28), (32, 0)], False),
]

FACE = 5   # the front panel's height below the top
ABOVE = 11  # room over the top for monitors


def inside(poly, x, y):
    """Whether the point lies inside the polygon (even-odd rule)."""
    n, c = len(poly), False
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def footprint(point, outline):
    return [(point[0] + x, point[1] + y) for x, y in outline]


def desk_frame(name, point, outline, seed, meeting=False):
    poly = footprint(point, outline)
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    left, top, right, bottom = min(xs) - 1, min(ys) - ABOVE, max(xs) + 1, max(ys) + FACE + 1
    w, h = right - left, bottom - top
    c = Canvas(w, h)
    top_px = set()
    for j in range(h):
        for i in range(w):
            if inside(poly, left + i + 0.5, top + j + 0.5):
                top_px.add((i, j))
    for j in range(h):                       # the front panel under the top's lower edges
        for i in range(w):
            if (i, j) in top_px:
                continue
            for k in range(1, FACE + 1):
                if (i, j - k) in top_px:
                    c.set(i, j, 'H' if k == FACE else ('h' if k > 1 else 'H'))
                    break
    rnd = random.Random(seed)
    for i, j in sorted(top_px):
        c.set(i, j, 'h' if meeting else 'j')
        if rnd.random() < 0.04:
            c.set(i, j, 'H' if meeting else 'T')  # grain
        if (i, j - 1) not in top_px:
            c.set(i, j, 'j' if meeting else 'Y')
    # things on the top: along each run of the top's back edge, a monitor every 32 pixels
    spots = []
    for j in range(h):
        for i in range(w):
            if (i, j) in top_px and (i, j - 1) not in top_px and all((i + d, j + 5) in top_px for d in range(10)) \
                    and all((i + d, j) in top_px for d in range(10)):
                if all(abs(i - si) > 22 or abs(j - sj) > 8 for si, sj in spots):
                    spots.append((i, j))
    for n, (i, j) in enumerate(spots):
        if meeting:
            c.rect(i + 1, j + 2, 6, 4, 'w')  # papers
            c.hline(i + 2, i + 5, j + 3, 'G')
            continue
        kind = rnd.random()
        c.rect(i + 1, j - 7, 9, 7, 'q')      # monitor, its screen lit blue
        c.rect(i + 2, j - 6, 7, 5, '5')
        c.hline(i + 2, i + 8, j - 6, '4')
        c.set(i + 3, j - 5, '6')
        c.rect(i + 5, j, 1, 1, 'Q')
        c.rect(i + 2, j + 2, 7, 2, 'g')      # keyboard
        c.hline(i + 2, i + 8, j + 2, 'w')
        if kind < 0.5:
            c.rect(i + 11, j + 1, 2, 3, 'r')  # mug
            c.set(i + 13, j + 2, 'r')
        else:
            c.rect(i + 11, j + 1, 4, 3, 'w')  # papers
            c.hline(i + 12, i + 14, j + 2, 'G')
    c.outline('k')
    mask = Canvas(w, h)
    for i, j in top_px:
        mask.set(i, j, 'k')
    bbox = [min(i for i, _ in top_px), min(j for _, j in top_px), max(i for i, _ in top_px),
            max(j for _, j in top_px)]
    return c, mask, [-left, -top], bbox


def conference_table():
    c, _, origin, bbox = desk_frame('conferenceTable', (0, -5), [(2, -2), (2, -43), (93, -43), (93, -2)], 5,
                                    meeting=True)
    return c, origin, bbox


def projector():
    c = Canvas(14, 10)
    c.rect(1, 3, 12, 5, 'g')
    c.hline(1, 12, 3, 'w')
    c.disc(4, 5.5, 2.1, 'q')
    c.set(4, 5, 'b')
    c.rect(8, 5, 3, 1, 'G')
    c.rect(2, 8, 2, 1, 'n')
    c.rect(10, 8, 2, 1, 'n')
    c.outline('k')
    return c


def water_dispenser():
    c = Canvas(12, 28)
    c.rect(3, 1, 6, 8, '4')            # bottle
    c.vline(3, 1, 8, '5')
    c.set(5, 2, '6')
    c.set(5, 3, '6')
    c.rect(5, 9, 2, 1, '5')
    c.rect(1, 10, 10, 16, 'w')         # body
    c.vline(9, 10, 25, 'W')
    c.vline(10, 10, 25, 'W')
    c.rect(2, 13, 8, 5, 'g')           # tap recess
    c.set(4, 14, 'r')
    c.set(7, 14, 'B')
    c.rect(3, 17, 6, 1, 'G')
    c.rect(1, 26, 10, 1, 'n')
    c.outline('k')
    return c


def flowerpot():
    c = Canvas(12, 22)
    for x, y, k in ((5, 2, 'l'), (4, 3, 'e'), (6, 3, 'e'), (3, 5, 'e'), (7, 4, 'l'), (8, 6, 'e'), (2, 8, 'E'),
                    (9, 9, 'E'), (5, 6, 'E')):
        c.disc(x + 0.5, y + 2.5, 2.2, k)
    c.vline(5, 6, 13, 'E')
    c.rect(2, 13, 8, 2, 'O')           # rim
    c.hline(2, 9, 13, 'o')
    c.rect(3, 15, 6, 6, 'o')
    c.vline(8, 15, 20, 'O')
    c.outline('k')
    return c


# ---- wall lamps: a fixture per wall, and the bulb that glows in it ----

def lamp_fixture(side):
    c = Canvas(16, 16)
    if side in ('top', 'bottom'):
        c.rect(5, 0, 6, 2, 'F')            # bracket
        c.rect(3, 2, 10, 4, 'J')           # shade
        c.hline(3, 12, 2, 'i' if False else 'g')
        c.rect(5, 6, 6, 3, 'G')            # the bulb's socket
        if side == 'bottom':
            c = flip_v(c)
    else:
        c.rect(0, 5, 2, 6, 'F')
        c.rect(2, 3, 4, 10, 'J')
        c.vline(2, 3, 12, 'g')
        c.rect(6, 5, 3, 6, 'G')
        if side == 'right':
            c = flip_h(c)
    c.outline('k')
    return c


def flip_v(c):
    out = Canvas(c.w, c.h)
    for j in range(c.h):
        out.px[j] = list(c.px[c.h - 1 - j])
    return out


def flip_h(c):
    out = Canvas(c.w, c.h)
    out.paste(c, 0, 0, flip=True)
    return out


def lamp_bulb():
    c = Canvas(6, 6)
    c.disc(3, 3, 2.6, 'y')
    c.disc(2.5, 2.5, 1.3, 'w')
    c.set(4, 4, 'Y')
    return c


def furniture_sprites():
    out = []
    for i, (name, point, outline, own_mask) in enumerate(FURNITURE):
        sprite, mask, origin, bbox = desk_frame(name, point, outline, 40 + i)
        what = 'A desk' if 'small' not in name else 'A side desk'
        extra = {'origin': origin, 'bbox': bbox}
        out.append((f'spr_{name}', f'{name}.spr', f'{what} ({name}), drawn over its footprint.',
                    (lambda s=sprite: [s]), extra))
        if own_mask:
            out.append((f'spr_{name}_mask', f'{name}_mask.spr', f'The footprint of {name} (its collision mask).',
                        (lambda m=mask: [m]), {'origin': origin, 'mask': 'precise', 'bbox': 'full'}))
    table, origin, bbox = conference_table()
    out.append(('spr_conferenceTable', 'conference_table.spr', 'The meeting room table with its papers.',
                lambda: [table], {'origin': origin, 'bbox': bbox}))
    out += [
        ('spr_projector', 'projector.spr', 'The projector on the meeting table.', lambda: [projector()],
         {'origin': [7, 9]}),
        ('spr_waterDispenser_1', 'water_dispenser.spr', 'A water dispenser with its blue bottle.',
         lambda: [water_dispenser()], {'origin': [0, 28], 'bbox': [1, 20, 10, 27]}),
        ('spr_flowerpot_1', 'flowerpot.spr', 'A potted office plant.', lambda: [flowerpot()],
         {'origin': [0, 22], 'bbox': [2, 15, 9, 21]}),
        ('spr_light_dungeon_bulb', 'lamp_bulb.spr', "A wall lamp's lit bulb.", lambda: [lamp_bulb()],
         {'origin': 'centre'}),
    ]
    for side in ('top', 'bottom', 'left', 'right'):
        out.append((f'spr_light_dungeon_{side}', f'wall_lamp_{side}.spr', f'A wall lamp hung on a {side} wall.',
                    (lambda s=side: [lamp_fixture(s)]), {'origin': [0, 0]}))
    return out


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
] + furniture_sprites()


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
