#!/usr/bin/env python3
"""Writes the farm's text sprites (assets/sprites/farm/*.spr) and their manifest entries:
the dry and watered soil sheets, the fertiliser tiles, the tool effects, the crops and
their toast pictures, the apple tree with its crown, the things to gather and the
processing room's machines.

Run from anywhere: python3 scripts/art/farm_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

Soil sheets: 8 cells of 16 pixels a row, cell n holding shape n (0 is empty). Shapes 1..26
are worked soil, open towards the worked neighbours named below; 27..41 are the rims an
untilled cell shows: soil filling the inner corners between worked neighbours.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402
import items_art as I  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'farm')

# Worked shapes: the sides joined to worked soil (n, w, e, s) and the top corners filled.
WORKED = {
    1: '', 2: 'e', 3: 'w', 4: 's', 5: 'n', 6: 'we', 7: 'ns', 8: 'es', 9: 'wes', 10: 'ws',
    11: 'nes' + 'R', 12: 'nes', 13: 'nwes' + 'LR', 14: 'nwes' + 'R', 15: 'nwes' + 'L', 16: 'nwes',
    17: 'nws' + 'L', 18: 'nws', 19: 'ne' + 'R', 20: 'ne', 21: 'nwe' + 'LR', 22: 'nwe' + 'R', 23: 'nwe' + 'L',
    24: 'nwe', 25: 'nw' + 'L', 26: 'nw',
}
# Rims: the worked neighbours of an untilled cell (compass names).
RIMS = {
    41: 'NW N NE W E SW S SE', 37: 'NW N NE W E SW S', 38: 'NW N NE W E S SE', 39: 'NW N W E SW S SE',
    40: 'N NE W E SW S SE', 35: 'NW N W E S SE', 36: 'N NE W E SW S', 31: 'NW N W SW S', 32: 'N NE E S SE',
    33: 'NW N NE W E', 34: 'W E SW S SE', 27: 'NW N W', 28: 'N NE E', 29: 'W SW S', 30: 'E S SE',
}

# Soil colours: dry (the town palette's woods) and watered (darker, wetter, with a sheen).
DRY = {'base': 'h', 'furrow': 'H', 'ridge': 'j', 'lip': 'j', 'edge': 'H', 'crumb': 'T'}
WET_COLOURS = [('1', '#5b3a2c'), ('2', '#3f2620'), ('3', '#77503a'), ('4', '#8c6a58')]
WET = {'base': '1', 'furrow': '2', 'ridge': '3', 'lip': '3', 'edge': '2', 'crumb': '4'}


def soil_cell(c, ox, oy, shape, pal):
    joined = WORKED[shape]
    n, w, e, s = ('n' in joined), ('w' in joined), ('e' in joined), ('s' in joined)
    nw, ne = 'L' in joined, 'R' in joined
    for y in range(16):
        for x in range(16):
            # furrows run across the bed: a ridge, soil, a furrow
            k = pal['ridge'] if (y % 4) == 1 else pal['furrow'] if (y % 4) == 3 else pal['base']
            if (x * 5 + y * 3 + shape) % 11 == 0:
                k = pal['crumb']
            c.set(ox + x, oy + y, k)
    # the bed's rim on every side that meets no worked soil
    for i in range(16):
        if not n:
            c.set(ox + i, oy, pal['edge']); c.set(ox + i, oy + 1, pal['lip'])
        if not s:
            c.set(ox + i, oy + 15, pal['edge']); c.set(ox + i, oy + 14, pal['lip'])
        if not w:
            c.set(ox, oy + i, pal['edge']); c.set(ox + 1, oy + i, pal['lip'])
        if not e:
            c.set(ox + 15, oy + i, pal['edge']); c.set(ox + 14, oy + i, pal['lip'])
    # outer corners rounded off where two open sides meet
    for cx, cy, a, b in ((0, 0, n, w), (15, 0, n, e), (0, 15, s, w), (15, 15, s, e)):
        if not a and not b:
            c.set(ox + cx, oy + cy, '.')
            c.set(ox + (1 if cx == 0 else 14), oy + (1 if cy == 0 else 14), pal['edge'])
    # a top corner notched where the diagonal cell is not worked
    if n and w and not nw:
        c.set(ox, oy, pal['edge']); c.set(ox + 1, oy, pal['lip']); c.set(ox, oy + 1, pal['lip'])
    if n and e and not ne:
        c.set(ox + 15, oy, pal['edge']); c.set(ox + 14, oy, pal['lip']); c.set(ox + 15, oy + 1, pal['lip'])


def rim_cell(c, ox, oy, shape, pal):
    on = set(RIMS[shape].split())
    corners = (('NW', 'N', 'W', 0, 0), ('NE', 'N', 'E', 15, 0), ('SW', 'S', 'W', 0, 15), ('SE', 'S', 'E', 15, 15))
    for diag, a, b, cx, cy in corners:
        if diag in on and a in on and b in on:
            # soil filling the inner corner, a quarter disc of radius 4 with a crumbly lip
            for y in range(16):
                for x in range(16):
                    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                    if d < 3.2:
                        c.set(ox + x, oy + y, pal['base'])
                    elif d < 4.3:
                        c.set(ox + x, oy + y, pal['edge'])
    # a trampled band of loose soil along each side that meets worked soil on a long rim
    for side in ('N', 'S', 'W', 'E'):
        if side not in on:
            continue
        ends = {'N': ('NW', 'NE'), 'S': ('SW', 'SE'), 'W': ('NW', 'SW'), 'E': ('NE', 'SE')}[side]
        if not (ends[0] in on and ends[1] in on):
            continue
        for i in range(16):
            if (i * 7 + shape) % 3 == 0:
                continue
            x, y = {'N': (i, 0), 'S': (i, 15), 'W': (0, i), 'E': (15, i)}[side]
            c.set(ox + x, oy + y, pal['crumb'])


def soil_sheet(pal):
    c = Canvas(128, 96)
    for shape in range(1, 42):
        ox, oy = (shape % 8) * 16, (shape // 8) * 16
        (soil_cell if shape <= 26 else rim_cell)(c, ox, oy, shape, pal)
    return [c]


def fertiliser_sheet():
    """Cell 1 a speed fertiliser (bright green-gold granules), cell 2 a retaining one (blue)."""
    c = Canvas(64, 16)
    for cell, keys in ((1, 'yYl'), (2, 'bBw')):
        ox = cell * 16
        for i in range(22):
            x, y = 2 + (i * 7) % 12, 2 + (i * 5 + i // 3) % 12
            c.set(ox + x, y, keys[i % 3])
            if i % 4 == 0:
                c.set(ox + x + 1, y, keys[(i + 1) % 3])
    return [c]


def hoe_dust():
    """Clods thrown up by the hoe: five frames, rising and settling."""
    import math
    frames = []
    for f in range(5):
        c = Canvas(16, 16)
        r = 2 + f
        for i in range(6):
            a = i * 1.05
            x = 8 + math.cos(a) * r
            y = 10 - math.sin(a) * (r - 0.5 * f * f / 4) - 1
            k = 'j' if i % 2 else 'h'
            if f < 4 or i % 2:
                c.set(int(x), int(y), k)
                if f < 2:
                    c.set(int(x) + 1, int(y), 'H')
        if f < 3:
            c.hline(5, 10, 12, 'T')
        frames.append(c)
    return frames


def water_splash():
    """The watering can's splash: drops fall, hit and spread in a ring."""
    import math
    frames = []
    for f in range(5):
        c = Canvas(16, 16)
        if f < 2:
            for x in (5, 8, 11):
                c.vline(x, 2 + f * 4, 4 + f * 4, 'b')
                c.set(x, 5 + f * 4, 'w')
        else:
            r = 2 + (f - 2) * 2
            for i in range(10):
                a = i * math.pi / 5
                c.set(int(8 + math.cos(a) * r), int(11 + math.sin(a) * r * 0.5), 'b' if i % 2 else 'B')
            if f == 2:
                for x in (6, 10):
                    c.set(x, 8, 'w')
        frames.append(c)
    return frames


# ---- crops ---------------------------------------------------------------------------------
# Each crop: stages + 1 frames, seedling first, ripe last. 16 x 24, standing on the point
# 4 pixels below its cell's centre.

def _mound(c):
    c.hline(4, 11, 22, 'H'); c.hline(5, 10, 21, 'h')


def _bush(c, cx, top, r, light='l', mid='e', dark='E'):
    c.disc(cx, top + r, r, dark)
    c.disc(cx - 0.5, top + r - 0.5, r - 1, mid)
    c.disc(cx - 1.5, top + r - 1.5, max(r - 3, 1), light)


def crop_frames(kind, stages):
    frames = []
    for f in range(stages + 1):
        c = Canvas(16, 24)
        _mound(c)
        grown = f / stages
        if f == 0:
            # a seedling: two round leaves on a short stem
            c.vline(8, 18, 21, 'e')
            c.disc(6.5, 17.5, 1.4, 'l'); c.disc(9.5, 17, 1.4, 'l'); c.set(6, 18, 'e'); c.set(10, 17, 'e')
        elif kind == 'tapioca':
            # cassava: tall stems with hand-shaped leaves, roots showing when ripe
            h = 5 + int(grown * 12)
            for x in (6, 10):
                c.vline(x, 21 - h, 21, 'P' if f > 1 else 'e')
            for x, y in ((6, 21 - h), (10, 21 - h), (8, 21 - h + 3)):
                for dx, dy in ((-2, 0), (-1, -1), (0, -2), (1, -1), (2, 0)):
                    c.set(x + dx, y + dy, 'e'); c.set(x + dx, y + dy + 1, 'E' if f > 2 else 'l')
            if f == stages:
                c.disc(5, 21, 1.6, 'h'); c.disc(11, 21, 1.6, 'h'); c.set(5, 20, 'j'); c.set(11, 20, 'j')
        elif kind == 'redbean':
            # bean vines climbing a bamboo stake, red pods hanging when ripe
            top = 21 - 4 - int(grown * 14)
            c.vline(8, top, 21, 'j'); c.set(8, top, 'h')
            for i, y in enumerate(range(top + 2, 21, 3)):
                side = -1 if i % 2 else 1
                c.disc(8 + side * 2.2, y, 1.6, 'e'); c.set(8 + side * 3, y - 1, 'l'); c.set(8 + side, y + 1, 'E')
            if f == stages:
                for x, y in ((5, top + 4), (11, top + 6), (5, top + 9), (11, top + 11)):
                    c.vline(x, y, y + 2, 'r'); c.set(x, y + 2, 'R')
        elif kind in ('oolong', 'fourSeason', 'blackTea'):
            # tea bushes: round, glossy, fresh tips when ready for plucking
            light, mid, dark = {'oolong': ('l', 'e', 'E'), 'fourSeason': ('l', 'l', 'e'), 'blackTea': ('e', 'E', 'H')}[kind]
            _bush(c, 8, 21 - 3 - int(grown * 10), 2 + int(grown * 4), light, mid, dark)
            c.vline(8, 19, 21, 'H')
            if f == stages:
                tip = {'oolong': 'y', 'fourSeason': 'w', 'blackTea': 'O'}[kind]
                for x, y in ((5, 11), (9, 9), (12, 12), (7, 14), (10, 15)):
                    c.set(x, y, tip); c.set(x, y - 1, 'w' if kind == 'fourSeason' else tip)
        elif kind == 'taro':
            # taro: big heart-shaped leaves on long stalks, a purple corm when ripe
            h = 4 + int(grown * 11)
            for x, lean in ((6, -2), (10, 2)):
                c.vline(x, 21 - h + 2, 21, 'e')
                c.disc(x + lean, 21 - h + 1, 1.5 + grown * 2.2, 'e')
                c.set(x + lean - 1, 21 - h, 'l')
            if f == stages:
                c.disc(8, 20, 2.2, 'm'); c.set(7, 19, 'p'); c.hline(6, 10, 21, 'P')
        c.outline('k')
        frames.append(c)
    return frames


# ---- the apple tree ---------------------------------------------------------------------------
# The tree's origin is the foot of its trunk (32, 90): the fruits hang at (-22, -82),
# (22, -71) and (-11, -50) from it, and fall onto the line 14 pixels below it.

def apple_trunk():
    c = Canvas(64, 96)
    c.rect(27, 52, 10, 38, 'h'); c.vline(35, 52, 89, 'H'); c.vline(36, 52, 89, 'H'); c.vline(28, 56, 86, 'j')
    for y in (60, 70, 80):
        c.hline(29, 33, y, 'H')
    c.hline(22, 41, 90, 'H'); c.rect(24, 88, 16, 2, 'h')  # roots
    c.set(23, 89, 'h'); c.set(40, 89, 'h')
    # the lowest boughs, under the crown
    for i in range(8):
        c.set(26 - i, 54 - i, 'h'); c.set(37 + i, 55 - i, 'h')
    c.outline('k')
    return [c]


def apple_crown():
    c = Canvas(64, 96)
    for cx, cy, r in ((32, 34, 24), (16, 30, 13), (48, 28, 14), (24, 16, 13), (42, 14, 13), (32, 48, 15)):
        c.disc(cx, cy, r, 'E')
    for cx, cy, r in ((28, 30, 19), (18, 26, 10), (44, 24, 11), (26, 13, 10), (40, 11, 9), (30, 44, 11)):
        c.disc(cx, cy, r, 'e')
    for cx, cy, r in ((22, 20, 7), (36, 10, 5), (14, 24, 4), (44, 20, 4)):
        c.disc(cx, cy, r, 'l')
    c.speckle(6, 4, 52, 54, 'E', 60, 7)
    c.speckle(10, 6, 40, 40, 'l', 16, 9)
    c.outline('k')
    return [c]


def apple():
    c = Canvas(12, 12)
    c.disc(6, 7, 4, 'r'); c.disc(5, 6, 2, 'p'); c.set(4, 5, 'w')
    c.vline(6, 1, 3, 'H'); c.set(7, 2, 'e'); c.set(8, 2, 'l')
    c.set(8, 9, 'R'); c.set(9, 8, 'R'); c.set(7, 10, 'R')
    c.outline('k')
    return [c]


def flower():
    c = Canvas(12, 12)
    c.vline(6, 6, 10, 'e'); c.set(5, 8, 'l'); c.set(7, 9, 'l')
    for dx, dy in ((0, -2), (2, 0), (0, 2), (-2, 0)):
        c.disc(6 + dx, 4 + dy, 1.3, 'p')
    c.set(6, 4, 'y'); c.set(5, 3, 'w')
    c.outline('k')
    return [c]


def mushroom():
    c = Canvas(12, 12)
    c.rect(5, 6, 3, 4, 'w'); c.vline(7, 6, 9, 'W')
    for x in range(2, 11):
        h = 4 - abs(x - 6) // 2
        c.vline(x, 7 - h, 6, 'r')
    c.set(4, 4, 'w'); c.set(8, 3, 'w'); c.set(6, 5, 'w')
    c.hline(4, 9, 10, 'W')
    c.outline('k')
    return [c]


def seashell():
    c = Canvas(12, 12)
    for i in range(5):
        c.vline(2 + i * 2, 4 + abs(2 - i), 9, 'p' if i % 2 else 'w')
        c.vline(3 + i * 2, 4 + abs(2 - i), 9, 'W')
    c.hline(4, 8, 10, 'P'); c.rect(5, 10, 3, 1, 'p')
    c.outline('k')
    return [c]


# ---- the processing room's machines ---------------------------------------------------------

def mixer():
    """A countertop mixer: frame 0 at rest, then one whirl of its paddle and back."""
    frames = []
    for f in range(6):
        c = Canvas(24, 32)
        c.rect(4, 22, 16, 9, 'G'); c.hline(4, 19, 22, 'g'); c.rect(9, 25, 6, 3, 'n')  # base and panel
        c.set(10, 26, 'r' if f else 'n'); c.set(13, 26, 'e')
        c.rect(14, 4, 5, 19, 'G'); c.vline(15, 4, 21, 'g')  # the column
        c.rect(4, 3, 15, 5, 'g'); c.hline(4, 18, 7, 'G')  # the head
        c.rect(5, 12, 10, 10, 'b'); c.frame(5, 12, 10, 10, 'w')  # the glass jug
        c.rect(6, 15, 8, 6, 't'); c.hline(6, 13, 15, 'T')
        # the paddle turns: four positions, then rest
        px = [9, 11, 9, 7, 9, 9][f]
        c.vline(10, 8, 16, 'n'); c.hline(px - 1, px + 1, 17, 'n')
        if f in (1, 2, 3):
            c.set(7 + f, 14, 'w')
        c.outline('k')
        frames.append(c)
    return frames


def pipe():
    """A wall pipe with a gauge; the water inside pulses along it."""
    frames = []
    for f in range(4):
        c = Canvas(32, 16)
        c.rect(0, 5, 32, 6, 'g'); c.hline(0, 31, 5, 'w'); c.hline(0, 31, 10, 'G')
        for x in (7, 23):
            c.rect(x, 4, 3, 8, 'G'); c.vline(x, 4, 11, 'g')
        c.disc(16, 8, 3.5, 'w'); c.disc(16, 8, 2.5, 'W')
        a = [(16, 6), (18, 8), (16, 10), (14, 8)][f]
        c.set(16, 8, 'k'); c.set(a[0], a[1], 'r')
        for i in range(3):
            x = (f * 3 + i * 11) % 32
            if not (5 <= x - 16 + 5 <= 10):
                c.set(x, 7, 'b'); c.set(x, 8, 'B')
        c.outline('k')
        frames.append(c)
    return frames


def grinder():
    """A stone mill: the upper stone turns and meal trickles into the tray."""
    frames = []
    for f in range(4):
        c = Canvas(32, 32)
        c.rect(4, 24, 24, 6, 'h'); c.hline(4, 27, 24, 'j'); c.hline(4, 27, 29, 'H')  # the wooden stand
        c.rect(6, 14, 20, 8, 'G'); c.hline(6, 25, 14, 'g'); c.hline(6, 25, 21, 'n')  # lower stone
        c.rect(8, 7, 16, 7, 'g'); c.hline(8, 23, 7, 'w'); c.hline(8, 23, 13, 'G')  # upper stone
        for i in range(3):  # the grooves move round as it turns
            x = 9 + (f * 4 + i * 5) % 14
            c.vline(x, 8, 12, 'G')
        hx = 9 + (f * 4) % 14
        c.vline(hx, 2, 6, 'H'); c.rect(hx - 1, 1, 3, 2, 'j')  # the handle
        c.rect(12, 22, 8, 2, 'W')  # the tray
        c.set(16, 22 + (f % 2), 't'); c.set(15, 23, 't')
        c.outline('k')
        frames.append(c)
    return frames


CROPS = [
    # sprite, toast sprite, kind, stages (from Farming_Crops.csv), the produce's picture
    ('spr_crop_tapioca', 'spr_notic_tapioca', 'tapioca', 4, I.cassava),
    ('spr_crop_redbean', 'spr_notic_redbean', 'redbean', 3, I.red_bean_raw),
    ('spr_crop_oolongTea', 'spr_notic_oolongTea', 'oolong', 3, I.oolong_leaves),
    ('spr_crop_fourSeasonTea', 'spr_notic_fourSeasonTea', 'fourSeason', 3, I.four_season_leaves),
    ('spr_crop_taro', 'spr_notic_taro', 'taro', 4, I.taro),
    ('spr_crop_blackTea', 'spr_notic_blackTea', 'blackTea', 3, I.black_tea_leaves),
]

SPRITES = [
    # name, file, comment, frames, manifest fields, own colours
    ('spr_tiles_soil_dry', 'soil_dry.spr', 'Dry soil: shapes 1..41 of the soil autotile, 8 cells a row (cell 0 empty).',
     lambda: soil_sheet(DRY), {'bbox': 'full'}, ()),
    ('spr_tiles_soil_watered', 'soil_watered.spr', 'Watered soil: the same 41 shapes, dark and wet.',
     lambda: soil_sheet(WET), {'bbox': 'full'}, WET_COLOURS),
    ('spr_tiles_fertilizer', 'fertilizer.spr', 'Fertiliser on the soil: cell 1 speed, cell 2 retaining (cell 0 empty).',
     fertiliser_sheet, {'bbox': 'full'}, ()),
    ('spr_player_effect_hoe', 'effect_hoe.spr', 'Clods thrown up by the hoe.', hoe_dust,
     {'frames': 5, 'fps': 15, 'origin': [8, 8]}, ()),
    ('spr_player_effect_waterCan', 'effect_water.spr', "The watering can's splash.", water_splash,
     {'frames': 5, 'fps': 15, 'origin': [8, 8]}, ()),
    ('spr_tree_9', 'apple_trunk.spr', 'The apple tree: its trunk, drawn behind the player.', apple_trunk,
     {'origin': [32, 90], 'bbox': [26, 84, 37, 90]}, ()),
    ('spr_tree_9_top', 'apple_crown.spr', "The apple tree's crown, drawn in front of the player.", apple_crown,
     {'origin': [32, 90]}, ()),
    ('spr_resource_apple', 'apple.spr', 'An apple.', apple, {'origin': [6, 10], 'bbox': [2, 3, 9, 10]}, ()),
    ('spr_resource_flower', 'resource_flower.spr', 'A wild flower to pick.', flower,
     {'origin': [6, 10], 'bbox': [2, 1, 9, 10]}, ()),
    ('spr_resource_mushroom', 'resource_mushroom.spr', 'A red mushroom.', mushroom,
     {'origin': [6, 10], 'bbox': [2, 2, 9, 10]}, ()),
    ('spr_resource_seashell', 'resource_seashell.spr', 'A seashell on the sand.', seashell,
     {'origin': [6, 10], 'bbox': [2, 4, 9, 10]}, ()),
    ('spr_processing_mixer', 'processing_mixer.spr', 'The mixer: at rest, then one whirl of its paddle.', mixer,
     {'frames': 6, 'fps': 10, 'origin': [12, 31], 'bbox': [4, 22, 19, 31]}, ()),
    ('spr_processing_pipe', 'processing_pipe.spr', 'A water pipe along the wall with its gauge.', pipe,
     {'frames': 4, 'fps': 4, 'origin': [16, 15]}, ()),
    ('spr_processing_grinding', 'processing_grinding.spr', 'The stone mill, turning.', grinder,
     {'frames': 4, 'fps': 6, 'origin': [16, 31], 'bbox': [4, 24, 27, 31]}, ()),
]
for spr, toast, kind, stages, produce in CROPS:
    SPRITES.append((spr, f'crop_{kind}.spr', f'The {kind} crop: {stages + 1} frames, seedling to ripe.',
                    (lambda k=kind, n=stages: crop_frames(k, n)),
                    {'frames': stages + 1, 'origin': [8, 20], 'bbox': [4, 12, 11, 22]}, ()))
    SPRITES.append((toast, f'notic_{kind}.spr', f'The {kind} harvest in the toast.', produce, {'origin': [0, 0]}, ()))


def main():
    os.makedirs(OUT, exist_ok=True)
    written = set()
    for name, fname, comment, make, _, colours in SPRITES:
        if fname not in written:
            write_spr(os.path.join(OUT, fname), comment + '\nMade by scripts/art/farm_art.py.', make(), colours)
            written.add(fname)
    path = os.path.join(SPR, 'manifest.json')
    man = json.load(open(path))
    # Our entries keep their places (a sprite's place is its index); new ones go at the end.
    ours = {}
    for name, fname, _, _, extra, _ in SPRITES:
        e = {'name': name, 'spr': 'farm/' + fname}
        e.update(extra)
        ours[name] = e
    kept = [ours.pop(s['name']) if s['name'] in ours else s for s in man['sprites']]
    kept.extend(ours.values())
    lines = [json.dumps(e, ensure_ascii=False) for e in kept]
    text = '{\n  "palette": %s,\n  "sprites": [\n    ' % json.dumps(man['palette'])
    text += ',\n    '.join(lines) + '\n  ]\n}\n'
    open(path, 'w').write(text)


if __name__ == '__main__':
    main()
