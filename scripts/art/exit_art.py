#!/usr/bin/env python3
"""Writes the dungeon exit's pictures (assets/sprites/dungeon/run/*.spr) and their manifest
entries. Run from anywhere: python3 scripts/art/exit_art.py.

  spr_export          the office lift the night's run leaves by: closed (frame 0) and with
                      its call light lit and its frame glowing, the player in reach (frame 1)
  spr_export_trigger  the player steps in: the doors slide open on a lit car, the rider's
                      shape inside, the doors close and the arrow above lights green; 14 frames

32 x 32, top-left origin (a prefab cell puts it at the cell's corner); the lower half blocks.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

W, H = 32, 32
DOOR_TOP, DOOR_BOTTOM = 9, 30  # rows of the doorway
DOOR_LEFT, DOOR_RIGHT = 7, 24  # columns of the doorway


def lift(open_by=0, arrow='n', glow=False, rider=0, car_light=False):
    """open_by: columns each door has slid back (0 shut .. 8 open); rider: 0 none, 1 faint,
    2 whole shape."""
    c = Canvas(W, H)
    # The wall panel around the lift, with a skirting line.
    c.rect(2, 2, 28, 29, 'G')
    c.rect(3, 3, 26, 27, 'g')
    c.hline(3, 28, 29, 'n')
    # The indicator box over the door with its arrow.
    c.rect(11, 3, 10, 5, 'k')
    c.rect(12, 4, 8, 3, 'q')
    for i, row in enumerate(['...x...', '..xxx..', '.xxxxx.']):
        for j, ch in enumerate(row):
            if ch == 'x':
                c.set(12 + j + 1, 4 + i, arrow)
    # The steel frame.
    frame_key = 'y' if glow else 'n'
    c.rect(DOOR_LEFT - 2, DOOR_TOP - 1, DOOR_RIGHT - DOOR_LEFT + 5, DOOR_BOTTOM - DOOR_TOP + 2, frame_key)
    c.rect(DOOR_LEFT - 1, DOOR_TOP, DOOR_RIGHT - DOOR_LEFT + 3, DOOR_BOTTOM - DOOR_TOP + 1, 'K')
    # The car behind the doors.
    car = 'w' if car_light else 'W'
    c.rect(DOOR_LEFT, DOOR_TOP, DOOR_RIGHT - DOOR_LEFT + 1, DOOR_BOTTOM - DOOR_TOP + 1, car)
    c.hline(DOOR_LEFT, DOOR_RIGHT, DOOR_BOTTOM, 'g')
    if rider:
        k = 'G' if rider == 1 else 'K'
        cx = (DOOR_LEFT + DOOR_RIGHT) // 2
        c.disc(cx + 0.5, 15.5, 2.6, k)          # head
        c.rect(cx - 2, 18, 6, 9, k)              # body
        c.rect(cx - 2, 27, 2, 3, k)              # legs
        c.rect(cx + 2, 27, 2, 3, k)
    # The two doors, sliding apart from the middle.
    half = (DOOR_RIGHT - DOOR_LEFT + 1) // 2
    for side in (0, 1):
        width = max(0, half - open_by)
        if width == 0:
            continue
        x0 = DOOR_LEFT if side == 0 else DOOR_RIGHT - width + 1
        c.rect(x0, DOOR_TOP, width, DOOR_BOTTOM - DOOR_TOP + 1, 'b')
        c.vline(x0 + (width - 1 if side == 0 else 0), DOOR_TOP, DOOR_BOTTOM, 'B')  # the meeting edge
        c.vline(x0 + (0 if side == 0 else width - 1), DOOR_TOP, DOOR_BOTTOM, 'D')
        if width > 2:
            c.vline(x0 + (1 if side == 0 else width - 2), DOOR_TOP + 1, DOOR_BOTTOM - 1, 'w')  # a sheen
    # The call button beside the door.
    c.rect(27, 17, 2, 3, 'k')
    c.set(27, 18, 'o' if glow else 'Q')
    c.set(28, 18, 'o' if glow else 'Q')
    c.outline('k')
    return c


def idle():
    return [lift(), lift(arrow='o', glow=True)]


def trigger():
    frames = []
    for n in (1, 3, 5, 7, 8, 8):                 # opening on the lit car
        frames.append(lift(open_by=n, arrow='o', glow=True, car_light=True))
    frames[-2] = lift(open_by=8, arrow='o', glow=True, car_light=True, rider=1)
    frames[-1] = lift(open_by=8, arrow='o', glow=True, car_light=True, rider=2)
    for n, rider in ((6, 2), (4, 2), (2, 2), (0, 0)):  # closing on the rider
        frames.append(lift(open_by=n, arrow='o', glow=True, car_light=True, rider=rider))
    for arrow in ('l', 'e', 'l', 'e'):                 # the car goes up
        frames.append(lift(arrow=arrow, glow=False))
    return frames


def sprites():
    box = {'origin': [0, 0], 'bbox': [2, 16, 29, 31]}
    return [
        ('spr_export', 'export.spr', 'The lift out of the office floor: closed, and lit with the player in reach.',
         idle, dict(box, frames=2)),
        ('spr_export_trigger', 'export_trigger.spr', 'The player steps into the lift: doors open, rider, doors close, up.',
         trigger, dict(box, frames=14, fps=12)),
    ]


if __name__ == '__main__':
    write_sprite_set(SPR, 'dungeon/run', sprites(), 'exit_art.py')
