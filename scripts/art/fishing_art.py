#!/usr/bin/env python3
"""Writes the farm tools' swings and the fishing art (assets/sprites/tools/*.spr) and their
manifest entries.

- The swings: spr_player_<tool>_1_firstHalf and _secondHalf for the hoe, the watering can and
  the axe, at the player's frame size (16 x 24, feet at (8, 23)), four rows right, up, left,
  down of three frames each. The first half lifts the tool, the second strikes (the hoe bites
  the soil, the can tips and pours, the axe chops).
- The rod spr_fishingRod (a bamboo pole, its origin at the grip), the float spr_fishingFloat
  (red over white): frames 0..6 are one bob of the float on the water, frame 7 the float in
  flight. The player's bobbing counter runs -3..4 and its ceiling -2..4 picks frame
  counter + 2, so the float sinks a little and comes back up once a cycle.
- The charge bar: spr_fishing_chargeBar_bg (a framed trough, centred) and
  spr_fishing_chargeBar_fill (its fill, origin at its left edge, stretched by the charge).
- spr_farming_frame: the farm cell's corner brackets, 16 x 16, centred.
- The fish spr_testfish_blue, _green and _red (16 x 10, centred).
- Beat fishing: the arrow notes spr_beatButtons_up/_down/_left/_right (20 x 20, centred, their
  box the whole square, drawn at 0.625: a press reaches a note whose centre is up to 5 pixels
  from the line on either side) and spr_beatButtons, the four of them as one sheet, whose
  width sets how far past the line a note leaves the track (10 pixels, where it scores 0);
  spr_checkPoint, a ring of radius 50 drawn at 0.1.

Run from anywhere: python3 scripts/art/fishing_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import figures as F  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

PLAYER_BOX = [5, 16, 11, 23]
DIRS = ('right', 'up', 'left', 'down')


# ---- tools -------------------------------------------------------------------

def _line(c, x0, y0, x1, y1, k):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / n
        c.set(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), k)


def _shaft(c, hx, hy, angle, length):
    """A wooden handle from the hands along angle (degrees, 0 right, 90 up); its far end."""
    a = math.radians(angle)
    ex, ey = hx + math.cos(a) * length, hy - math.sin(a) * length
    _line(c, hx, hy, ex, ey, 'h')
    # the lit side of the wood
    _line(c, hx + math.sin(a) * 0.6, hy + math.cos(a) * 0.6, ex + math.sin(a) * 0.6, ey + math.cos(a) * 0.6, 'j')
    return ex, ey, a


def _hoe_head(c, ex, ey, a):
    # a flat blade bent at right angles to the handle, towards the ground side
    bx, by = math.cos(a - math.pi / 2), -math.sin(a - math.pi / 2)
    for i in range(4):
        c.set(int(round(ex + bx * i)), int(round(ey + by * i)), 'g' if i < 3 else 'G')
    c.set(int(round(ex)), int(round(ey)), 'G')


def _axe_head(c, ex, ey, a):
    # a wedge on both sides of the handle's end, the edge bright
    bx, by = math.cos(a - math.pi / 2), -math.sin(a - math.pi / 2)
    ux, uy = math.cos(a), -math.sin(a)
    for i in range(1, 4):
        for j in (-1, 0):
            c.set(int(round(ex + bx * i + ux * j)), int(round(ey + by * i + uy * j)), 'G' if i < 3 else 'w')
    c.set(int(round(ex)), int(round(ey)), 'n')


def _can(c, hx, hy, tip, pour):
    """The watering can held at the hands, tipped `tip` steps (0 level, 2 well tipped)."""
    x0, y0 = hx - 1, hy - 2 + (1 if tip else 0)
    c.rect(x0, y0, 4, 3, 'B')
    c.hline(x0, x0 + 3, y0, 'b')
    c.set(x0 + 1, y0 - 1, 'G'); c.set(x0 + 2, y0 - 1, 'G')  # the handle's top
    # the spout rises ahead when level and dips as the can tips
    sx, sy = x0 + 4, y0 + 1
    for i in range(3):
        c.set(sx + i, sy - (1 - tip) * (i // 1) + tip * (i // 2), 'D')
    if pour:
        ex, ey = sx + 3, sy + tip
        for i, (dx, dy) in enumerate(((0, 1), (1, 2), (0, 3), (1, 4))[:pour + 1]):
            c.set(ex + dx, ey + dy, 'b')


# Per facing: the hands' place and, per frame, the handle's angle (degrees) and whether the
# tool lies over the body (facing down or sideways in front) or behind it.
SWING = {
    # first half: the lift; second half: the strike
    'right': {'hand': (10, 17), 'first': (55, 72, 88), 'second': (40, -10, -40)},
    'up':    {'hand': (12, 15), 'first': (75, 85, 95), 'second': (100, 95, 90)},
    'down':  {'hand': (11, 16), 'first': (70, 90, 105), 'second': (200, 245, 265)},
}


def _tool_frame(tool, facing, angle, half, i):
    base = 'right' if facing == 'left' else facing
    body = F._body(base, 0, 1 if half == 'second' and i == 1 else 0)
    hx, hy = SWING[base]['hand']
    t = Canvas(16, 24)  # the tool alone, outlined in ink like the items
    if tool == 'waterCan':
        tip = 0 if half == 'first' else min(2, i + 1)
        lift = (0, 1, 2)[i] if half == 'first' else 1
        pour = i if half == 'second' else 0
        if base == 'up':
            _can(t, hx - 3, hy - 7 - lift, tip, pour)
        elif base == 'down':
            _can(t, hx - 2, hy - lift + 2, tip, pour)
        else:
            _can(t, hx, hy - lift, tip, pour)
    else:
        length = (8 if tool == 'hoe' else 7) + (3 if base == 'up' else 0)
        ex, ey, a = _shaft(t, hx, hy, angle, length)
        (_hoe_head if tool == 'hoe' else _axe_head)(t, ex, ey, a)
    t.outline('k')
    c = Canvas(16, 24)
    if base == 'up':
        # seen from behind, the tool is held in front of the body: the body hides its lower end
        c.paste(t, 0, 0)
        c.paste(body, 0, 0)
    else:
        c.paste(body, 0, 0)
        c.paste(t, 0, 0)
        c.set(hx, hy, 's')  # the hands on the handle
    if tool == 'axe' and half == 'second' and i == 1:
        # chips flying off the chop
        for dx, dy in ((3, -2), (4, 0)):
            c.set(min(15, hx + dx), hy + dy, 'j')
    if facing == 'left':
        m = Canvas(16, 24)
        m.paste(c, 0, 0, flip=True)
        c = m
    return c


def swing(tool, half):
    def make():
        frames = []
        for d in DIRS:
            base = 'right' if d == 'left' else d
            for i, angle in enumerate(SWING[base][half]):
                frames.append(_tool_frame(tool, d, angle, half, i))
        return frames
    return make


# ---- fishing -----------------------------------------------------------------

def rod():
    """A bamboo pole standing straight up from its grip at the bottom, drawn turned."""
    c = Canvas(3, 18)
    for y in range(18):
        c.set(1, y, 'j' if y > 3 else 'Y')
        if y % 5 == 2:
            c.set(1, y, 'T')  # the bamboo's joints
    c.rect(0, 14, 3, 4, 'h')  # the cork grip
    c.set(2, 13, 'G')  # the reel's edge
    c.set(1, 0, 'g')  # the tip ring
    return [c]


def float_frames():
    """Seven frames of one bob on the water (frame = counter + 2), then the float in flight."""
    frames = []
    dips = (0, 1, 1, 2, 1, 1, 0)
    for i, dip in enumerate(dips):
        c = Canvas(7, 7)
        cy = 1 + dip
        c.rect(2, cy, 3, 2, 'r')             # the red cap
        c.set(2, cy, 'R')
        c.rect(2, cy + 2, 3, 5 - (cy + 2), 'w')  # the white body down to the waterline
        c.set(3, cy - 1, 'k')                # the antenna
        # the ring of water round it, wider as it sinks, a glint moving along it
        r = 2 + (1 if dip == 2 else 0)
        c.hline(3 - r, 3 + r, 5, 'b')
        c.set(3 - r + (i % 3), 5, 'w')
        frames.append(c)
    c = Canvas(7, 7)  # in flight: the whole float, slanting
    c.rect(2, 1, 3, 2, 'r'); c.set(2, 1, 'R')
    c.rect(2, 3, 3, 2, 'w'); c.set(3, 5, 'W')
    c.set(3, 0, 'k')
    frames.append(c)
    return frames


def charge_bg():
    c = Canvas(20, 5)
    c.rect(0, 0, 20, 5, 'k')
    c.rect(1, 1, 18, 3, 'q')
    c.hline(1, 18, 1, 'v')
    return [c]


def charge_fill():
    c = Canvas(18, 3)
    c.rect(0, 0, 18, 3, 'o')
    c.hline(0, 17, 0, 'y')
    c.hline(0, 17, 2, 'O')
    return [c]


def farming_frame():
    c = Canvas(16, 16)
    for (x, y, dx, dy) in ((0, 0, 1, 1), (15, 0, -1, 1), (0, 15, 1, -1), (15, 15, -1, -1)):
        for i in range(4):
            c.set(x + dx * i, y, 'w'); c.set(x, y + dy * i, 'w')
        c.set(x + dx, y + dy, 'k')
    return [c]


def fish(body, belly, fin):
    def make():
        c = Canvas(16, 10)
        c.disc(7, 5, 3.7, body)
        c.rect(4, 5, 7, 2, belly)
        for i in range(4):  # the tail
            c.vline(11 + i, 5 - i, 5 + i, fin)
        c.hline(6, 8, 1, fin)  # the dorsal fin
        c.set(4, 4, 'k'); c.set(4, 3, 'w')  # the eye and its shine
        c.set(3, 6, 'K')  # the mouth
        c.outline('k')
        return [c]
    return make


ARROW = {  # rows of an arrow pointing up; the others are turned from it
    'up': ['......##......', '.....####.....', '....######....', '...########...', '..##########..',
           '.....####.....', '.....####.....', '.....####.....', '.....####.....'],
}
NOTE_COLOURS = {'up': ('e', 'l', 'E'), 'down': ('b', 'w', 'B'), 'left': ('p', 'w', 'P'), 'right': ('y', 'w', 'Y')}


def _turn(rows, d):
    g = [list(r) for r in rows]
    h, w = len(g), len(g[0])
    if d == 'up':
        return g
    if d == 'down':
        return g[::-1]
    # left: rotate up by 90 degrees anticlockwise; right: clockwise
    rot = [[g[y][x] for y in range(h)] for x in range(w - 1, -1, -1)] if d == 'left' else \
          [[g[h - 1 - y][x] for y in range(h)] for x in range(w)]
    return rot


def note(d):
    def make():
        c = Canvas(20, 20)
        body, shine, dark = NOTE_COLOURS[d]
        c.disc(10, 10, 9.4, 'k')
        c.disc(10, 10, 8.5, dark)
        c.disc(10, 9.5, 7.5, body)
        rows = _turn(ARROW['up'], d)
        h, w = len(rows), len(rows[0])
        ox, oy = 10 - w // 2, 10 - h // 2
        for j, r in enumerate(rows):
            for i, ch in enumerate(r):
                if ch == '#':
                    c.set(ox + i, oy + j, 'w')
        c.set(6, 4, shine); c.set(5, 5, shine); c.set(4, 6, shine)
        return [c]
    return make


def note_sheet():
    return [note(d)()[0] for d in ('up', 'down', 'left', 'right')]


def check_point():
    c = Canvas(104, 104)
    for y in range(104):
        for x in range(104):
            r = math.hypot(x + 0.5 - 52, y + 0.5 - 52)
            if 44 <= r <= 52:
                c.set(x, y, 'w' if r > 47 else 'y')
    return [c]


SPRITES = [
    ('spr_player_hoe_1_firstHalf', 'hoe_1_first.spr', 'The hoe lifted: rows right, up, left, down; three frames.',
     swing('hoe', 'first'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_hoe_1_secondHalf', 'hoe_1_second.spr', 'The hoe struck into the soil: rows right, up, left, down.',
     swing('hoe', 'second'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_waterCan_1_firstHalf', 'waterCan_1_first.spr', 'The watering can lifted: rows right, up, left, down.',
     swing('waterCan', 'first'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_waterCan_1_secondHalf', 'waterCan_1_second.spr', 'The watering can tipped and pouring: rows right, up, left, down.',
     swing('waterCan', 'second'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_axe_1_firstHalf', 'axe_1_first.spr', 'The axe raised: rows right, up, left, down.',
     swing('axe', 'first'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_axe_1_secondHalf', 'axe_1_second.spr', 'The axe swung down: rows right, up, left, down.',
     swing('axe', 'second'), {'frames': 12, 'fps': 12, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_fishingRod', 'rod.spr', 'A bamboo fishing rod, standing up from its grip.', rod, {'origin': [1, 17]}),
    ('spr_fishingFloat', 'float.spr', 'The red-and-white float: frames 0..6 one bob, frame 7 in flight.',
     float_frames, {'frames': 8, 'fps': 0, 'origin': [3, 5]}),
    ('spr_fishing_chargeBar_bg', 'charge_bg.spr', "The cast's charge bar, empty.", charge_bg, {'origin': [10, 2]}),
    ('spr_fishing_chargeBar_fill', 'charge_fill.spr', "The charge bar's fill, stretched by the charge.", charge_fill,
     {'origin': [0, 1]}),
    ('spr_farming_frame', 'farming_frame.spr', 'Corner brackets round the farm cell in front of the player.',
     farming_frame, {'origin': [8, 8]}),
    ('spr_testfish_blue', 'fish_blue.spr', 'A blue pond fish.', fish('b', 'w', 'B'), {'origin': [8, 5]}),
    ('spr_testfish_green', 'fish_green.spr', 'A green pond fish.', fish('e', 'l', 'E'), {'origin': [8, 5]}),
    ('spr_testfish_red', 'fish_red.spr', 'A rare red fish.', fish('r', 'o', 'R'), {'origin': [8, 5]}),
    ('spr_beatButtons', 'beat_buttons.spr', 'The four arrow notes: up, down, left, right.', note_sheet,
     {'frames': 4, 'fps': 0, 'origin': [10, 10], 'bbox': 'full'}),
    ('spr_beatButtons_up', 'beat_up.spr', 'The up arrow note.', note('up'), {'origin': [10, 10], 'bbox': 'full'}),
    ('spr_beatButtons_down', 'beat_down.spr', 'The down arrow note.', note('down'), {'origin': [10, 10], 'bbox': 'full'}),
    ('spr_beatButtons_left', 'beat_left.spr', 'The left arrow note.', note('left'), {'origin': [10, 10], 'bbox': 'full'}),
    ('spr_beatButtons_right', 'beat_right.spr', 'The right arrow note.', note('right'), {'origin': [10, 10], 'bbox': 'full'}),
    ('spr_checkPoint', 'check_point.spr', "Beat fishing's check point: a ring, drawn at a tenth.", check_point,
     {'origin': [52, 52]}),
]


def main():
    write_sprite_set(SPR, 'tools', SPRITES, 'fishing_art.py')


if __name__ == '__main__':
    main()
