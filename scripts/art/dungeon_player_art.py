#!/usr/bin/env python3
"""Writes the night player's own sprites and the pickups (assets/sprites/dungeon_player/*.spr)
and their manifest entries. The walking, idle and rolling sheets are the town player's
(scripts/art/figures.py); what only the night needs is drawn here:

  spr_player_dungeon_getBullet   the barista holding a new bullet up (facing down, 6 frames;
                                 the body rises on frames 2 and 5 and the bullet with it)
  spr_deadEffect                 the puff the player leaves on falling (one play, 10 frames)
  spr_hurtEffect_player          the red edge over the whole 320 x 180 view when hurt
  spr_restore                    the health drop: a small heart-shaped tea biscuit
  spr_souls                      a soul: a pale flame that flickers (4 frames)
  spr_ingredient_dropped_*       the ingredient drops named by the ingredient table's
                                 "DroppedSprite" column: a little heap that glints (4 frames)

Run from anywhere: python3 scripts/art/dungeon_player_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import figures as F  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')


def get_bullet():
    """Facing the camera with both hands up, holding the bullet that is drawn over the head."""
    frames = []
    for i in range(6):
        bob = -1 if i in (2, 5) else 0
        c = F._body('down', 0, bob)
        y0 = 4 + bob
        # the hanging arms give way to raised ones, up past the ears
        for x in (2, 3, 12, 13):
            for y in range(y0 + 8, y0 + 17):
                if c.get(x, y) in ('w', 's', 'k'):
                    c.set(x, y, '.')
        for x, out in ((3, 2), (12, 13)):
            c.set(x, y0 + 9, 'w'); c.set(x, y0 + 8, 'w')
            c.vline(out, y0 - 1, y0 + 7, 'w')
            c.set(out, y0 - 2, 's'); c.set(out, y0 - 3, 's')
        c.set(7, y0 + 6, 'k'); c.set(8, y0 + 6, 'k')  # mouth open: pleased with the find
        c.outline('k')
        frames.append(c)
    return frames


def dead_effect():
    """A ring of cream smoke that swells and thins, with a few pink sparks flying out."""
    frames = []
    for i in range(10):
        c = Canvas(32, 32)
        t = i / 9
        r = 3 + t * 11
        thick = max(1.0, 4.5 * (1 - t))
        for y in range(32):
            for x in range(32):
                d = math.hypot(x - 15.5, y - 15.5)
                if abs(d - r) <= thick / 2:
                    c.set(x, y, 'W' if (x + y + i) % 5 == 0 else 'w')
                elif d < r - thick / 2 and i < 3:
                    c.set(x, y, 'g')
        for k in range(6):
            a = k * math.pi / 3 + 0.4
            sr = 4 + t * 14
            sx, sy = int(15.5 + math.cos(a) * sr), int(15.5 - math.sin(a) * sr)
            if i < 8 and 0 <= sx < 32 and 0 <= sy < 32:
                c.set(sx, sy, 'p' if k % 2 else 'y')
        if i < 7:
            c.outline('K')
        frames.append(c)
    return frames


# Red bands of the hurt edge, from faint inside to strong at the border.
HURT_KEYS = [('1', '#c8283c18'), ('2', '#c8283c30'), ('3', '#c8283c4c'), ('4', '#b01c3070'),
             ('5', '#a0142894')]


def hurt_overlay():
    c = Canvas(320, 180)
    for y in range(180):
        for x in range(320):
            # distance to the nearest edge, rounded off in the corners
            dx = min(x, 319 - x)
            dy = min(y, 179 - y)
            e = min(dx, dy) if min(dx, dy) > 24 else 24 - math.hypot(max(0, 24 - dx), max(0, 24 - dy))
            e = min(e, dx, dy)
            band = 5 - int(e // 5)
            if band >= 1:
                c.set(x, y, str(min(band, 5)))
    return [c]


HEART = [
    '..xx..xx..',
    '.xxxxxxxx.',
    'xxxxxxxxxx',
    'xxxxxxxxxx',
    'xxxxxxxxxx',
    '.xxxxxxxx.',
    '..xxxxxx..',
    '...xxxx...',
    '....xx....',
]


def restore():
    """A heart-shaped biscuit with a jam middle."""
    c = Canvas(12, 12)
    for y, row in enumerate(HEART):
        for x, k in enumerate(row):
            if k == 'x':
                c.set(x + 1, y + 2, 'j')
    for x, y in ((4, 4), (5, 4), (6, 4), (7, 4), (4, 5), (5, 5), (6, 5), (7, 5), (5, 6), (6, 6)):
        c.set(x + 1, y, 'r')
    c.set(5, 5, 'R'); c.set(7, 6, 'R')
    c.set(2, 3, 'w'); c.set(3, 3, 'W')
    c.hline(3, 9, 9, 'T'); c.hline(5, 7, 10, 'T')
    c.outline('k')
    return [c]


def souls():
    frames = []
    for i in range(4):
        c = Canvas(10, 12)
        sway = (0, 1, 0, -1)[i]
        for y in range(12):
            for x in range(10):
                # a teardrop flame, its tip swaying
                t = y / 11
                cx = 4.5 + sway * (1 - t)
                w = 3.6 * math.sin(math.pi * min(1.0, t * 1.15)) if t > 0.05 else 0
                if abs(x - cx) <= w:
                    core = abs(x - cx) <= w * 0.45 and y > 4
                    c.set(x, y, 'w' if core else ('b' if y > 3 else 'm'))
        c.outline('D')
        frames.append(c)
    return frames


# Ingredient drops: a heap of pieces with a glint that runs across in four frames.
# name: (piece colour, shade, highlight, shape)
HEAPS = {
    'boba': ('n', 'q', 'g', 'pearl'),
    'brownsugarBoba': ('H', 'k', 'j', 'pearl'),
    'bobo': ('p', 'P', 'w', 'small'),
    'sago': ('w', 'g', 'w', 'small'),
    'poppingBoba': ('o', 'O', 'y', 'pearl'),
    'redBean': ('R', 'K', 'r', 'bean'),
    'coconutJelly': ('w', 'W', 'w', 'cube'),
    'herbalJelly': ('q', 'v', 'Q', 'cube'),
}
# Places of the pieces in the 12 x 10 heap, back row first.
PLACES = [(3, 3), (6, 2), (9, 3), (2, 6), (5, 5), (8, 6), (4, 8), (7, 8)]


def heap(kind):
    fill, shade, light, shape = HEAPS[kind]
    frames = []
    for i in range(4):
        c = Canvas(12, 11)
        for n, (px, py) in enumerate(PLACES):
            # each piece keeps a dark rim so the heap reads as pieces, not a lump
            rim = 'k' if fill not in ('q', 'v') else 'Q'
            if shape == 'cube':
                c.rect(px - 2, py - 2, 5, 5, rim)
            elif shape in ('pearl',):
                c.disc(px, py, 2.4, rim)
            else:
                c.rect(px - 2, py - 1, 4, 4, rim)
            if shape == 'cube':
                c.rect(px - 1, py - 1, 3, 3, fill); c.hline(px - 1, px + 1, py + 1, shade)
            elif shape == 'bean':
                c.rect(px - 1, py, 3, 2, fill); c.set(px, py - 1, fill); c.set(px + 1, py + 1, shade)
            elif shape == 'small':
                c.rect(px - 1, py, 2, 2, fill); c.set(px, py + 1, shade)
            else:
                c.disc(px, py, 1.6, fill); c.set(px + 1, py + 1, shade)
            if n == (i * 2) % len(PLACES) or n == (i * 2 + 3) % len(PLACES):
                c.set(px - 1 if shape != 'small' else px - 1, py - 1 if shape != 'small' else py, light)
        c.outline('k')
        frames.append(c)
    return frames


def entries():
    out = [
        ('spr_player_dungeon_getBullet', 'player_getBullet.spr',
         'The barista holding a new bullet up, facing down; six frames, rising on frames 2 and 5.', get_bullet,
         {'frames': 6, 'fps': 6, 'origin': [8, 23], 'bbox': [5, 16, 11, 23]}),
        ('spr_deadEffect', 'dead_effect.spr', 'The puff the player leaves on falling: one play of ten frames.',
         dead_effect, {'frames': 10, 'fps': 15, 'origin': 'centre'}),
        ('spr_hurtEffect_player', 'hurt_effect.spr', 'The red edge over the whole view while the player is hurt.',
         hurt_overlay, {'origin': [0, 0]}),
        ('spr_restore', 'restore.spr', 'The health drop: a heart-shaped tea biscuit with a jam middle.', restore,
         {'origin': [6, 11], 'mask': 'box'}),
        ('spr_souls', 'souls.spr', 'A soul: a pale flame whose tip sways; four frames.', souls,
         {'frames': 4, 'fps': 8, 'origin': [5, 11], 'mask': 'box'}),
    ]
    for kind in HEAPS:
        out.append(('spr_ingredient_dropped_' + kind, 'dropped_%s.spr' % kind,
                    'A dropped heap of %s; a glint runs over it in four frames.' % kind, lambda k=kind: heap(k),
                    {'frames': 4, 'fps': 4, 'origin': [6, 10], 'mask': 'box'}))
    return out


def main():
    es = entries()
    # The hurt edge's colours are its own; write_sprite_set writes the shared palette's keys.
    write_sprite_set(SPR, 'dungeon_player', es, 'dungeon_player_art.py')
    path = os.path.join(SPR, 'dungeon_player', 'hurt_effect.spr')
    lines = open(path).read().split('\n')
    at = next(i for i, l in enumerate(lines) if l.startswith('size'))
    lines[at + 1:at + 1] = ['colour %s %s' % kv for kv in HURT_KEYS]
    open(path, 'w').write('\n'.join(lines))


if __name__ == '__main__':
    main()
