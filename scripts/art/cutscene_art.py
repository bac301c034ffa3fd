#!/usr/bin/env python3
"""Writes the cutscenes' sprites (assets/sprites/story/cutscene/*.spr) and their manifest
entries: Suzuko's standing and walking sheets, the train, the bus, the manager on her cargo
tricycle and the tricycle on its own, the player knocked down and getting up, the sleep
picture, the drink bubble and the wipe's frames.

Run from anywhere: python3 scripts/art/cutscene_art.py (after townsfolk_art.py, whose look
Suzuko's sheets share). Entries of assets/sprites/manifest.json with these names are
replaced; every other entry is kept.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import townsfolk_art as TF  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# Suzuko: orange hair in a bob with a red bow, a lilac sailor top, a pleated skirt.
TF.PEOPLE['nvzhu'] = dict(hair='o', hair2='O', style='bob', top='m', top2='w', legs='D', skirt=True, scarf='r',
                          shoe='H', fringe=True, short=1)


def train(frame):
    """A two-car local train seen side on, heading right; the wheels turn between frames."""
    c = Canvas(224, 40)
    for car, x0 in ((0, 0), (1, 114)):
        w = 110
        c.rect(x0 + 2, 4, w - 4, 1, 'g')              # roof edge
        c.rect(x0 + 1, 5, w - 2, 26, 'w')             # body
        c.rect(x0 + 1, 5, w - 2, 2, 'W')
        c.rect(x0 + 1, 22, w - 2, 3, 'B')             # the blue band
        c.rect(x0 + 1, 25, w - 2, 1, 'D')
        c.rect(x0 + 1, 29, w - 2, 2, 'G')             # skirt
        for wx in range(x0 + 8, x0 + w - 12, 14):     # windows
            c.rect(wx, 10, 10, 8, 'D')
            c.rect(wx + 1, 11, 8, 6, 'b')
            c.hline(wx + 1, wx + 3, 11, 'w')
        c.rect(x0 + w // 2 - 4, 9, 8, 18, 'g')        # the door
        c.rect(x0 + w // 2 - 3, 10, 6, 7, 'b')
        c.vline(x0 + w // 2, 9, 26, 'G')
        for bx in (x0 + 14, x0 + w - 22):             # bogies
            c.rect(bx - 2, 31, 14, 2, 'n')
            for k, wx in enumerate((bx, bx + 7)):
                c.disc(wx + 1, 35, 3, 'k')
                spoke = (frame + k) % 2
                c.set(wx + 1, 35, 'G')
                c.set(wx + 1 + (1 if spoke else 0), 34 + (0 if spoke else 1), 'g')
    c.rect(110, 12, 4, 14, 'n')                       # the coupling
    # the driver's end: a rounded nose with a headlight
    for y in range(5, 31):
        c.set(223, y, '.')
    c.rect(214, 8, 8, 12, 'D'); c.rect(215, 9, 6, 10, 'b')
    c.disc(220, 26, 1, 'y')
    c.set(222, 5, '.'); c.set(222, 6, '.'); c.set(223, 7, '.')
    c.vline(222, 7, 30, 'g')
    return c


def bus(frame):
    """The little town bus, seen side on, nose to the right; its door is open at the front."""
    c = Canvas(112, 48)
    c.rect(4, 6, 104, 32, 'y')
    c.rect(4, 6, 104, 3, 'Y')
    c.rect(6, 3, 96, 3, 'w')                          # roof
    c.rect(4, 30, 104, 3, 'r')                        # the red stripe
    c.rect(4, 36, 104, 2, 'Y')
    for wx in range(10, 80, 14):
        c.rect(wx, 12, 11, 12, 'D')
        c.rect(wx + 1, 13, 9, 10, 'b')
        c.hline(wx + 1, wx + 4, 13, 'w')
    c.rect(86, 11, 12, 25, 'D'); c.rect(87, 12, 10, 23, 'B')   # the door
    c.vline(92, 12, 34, 'D')
    c.rect(100, 11, 7, 12, 'D'); c.rect(101, 12, 5, 10, 'b')   # the windscreen
    c.rect(105, 27, 3, 2, 'w')                                 # headlight
    c.rect(0, 33, 4, 2, 'n')                                   # rear bumper
    for wx in (22, 84):
        c.disc(wx, 40, 5, 'k'); c.disc(wx, 40, 2, 'g')
        c.set(wx + (1 if frame else -1), 40, 'G')
    c.rect(40, 16, 30, 5, 'w')                                 # the route board
    c.hline(42, 67, 18, 'B')
    return c


def rider(c, x, y):
    """The manager on the saddle, seen from the right: dark bun, rose cardigan, green apron."""
    c.rect(x, y + 7, 6, 7, 'P'); c.rect(x + 2, y + 9, 3, 5, 'e')
    c.rect(x, y, 6, 7, 's'); c.rect(x, y - 1, 6, 3, 'K'); c.disc(x + 1, y - 2, 2, 'K')
    c.rect(x, y, 2, 5, 'K'); c.set(x + 4, y + 3, 'k'); c.set(x + 5, y + 3, 'g')
    c.rect(x + 5, y + 9, 5, 2, 'P'); c.set(x + 10, y + 10, 's')                # arms to the bar
    c.rect(x + 1, y + 14, 3, 4, 'q'); c.rect(x + 3, y + 17, 3, 2, 'q')         # legs to the pedal


def tricycle(ridden, frame=0):
    """A cargo tricycle with a tea box at the front, facing right."""
    c = Canvas(40, 32)
    c.disc(7, 26, 5, 'k'); c.disc(7, 26, 2, 'g')                  # rear wheel
    c.disc(32, 26, 5, 'k'); c.disc(32, 26, 2, 'g')                # front wheels (one behind the other)
    c.set(7 + (1 if frame else -1), 26, 'G')
    c.hline(7, 24, 22, 'n'); c.vline(12, 15, 22, 'n')            # frame and seat post
    c.rect(10, 14, 6, 2, 'k')                                     # saddle
    c.vline(24, 10, 22, 'n'); c.hline(22, 26, 10, 'k')           # steering post and bar
    c.rect(25, 12, 14, 11, 'h'); c.rect(26, 13, 12, 9, 'j')      # the wooden box
    c.disc(32, 17, 3, 'w'); c.disc(32, 17, 2, 'p'); c.set(32, 17, 'k')   # its cup sign
    if ridden:
        rider(c, 9, 0)
    return c


def tricycle_tipped():
    """The tricycle after the crash: on its side, the box spilt open."""
    c = Canvas(40, 32)
    c.disc(9, 22, 5, 'k'); c.disc(9, 22, 2, 'g')
    c.hline(9, 26, 26, 'n'); c.vline(13, 20, 26, 'n')
    c.rect(24, 22, 14, 9, 'h'); c.rect(25, 23, 12, 7, 'j')
    c.disc(31, 26, 2, 'p')
    c.disc(36, 30, 1, 't'); c.set(20, 30, 't'); c.set(16, 31, 'T')   # a few spilt pearls
    c.disc(30, 12, 5, 'k'); c.disc(30, 12, 2, 'g')                    # a wheel in the air
    return c


def player_down(i):
    """The player flat on the street, sitting up, kneeling, then standing (facing right)."""
    c = Canvas(24, 24)
    H, S, W, T, D, K = 'H', 's', 'w', 'T', 'D', 'k'
    if i == 0:      # flat on the back, head to the left
        c.rect(2, 17, 7, 6, S); c.rect(1, 16, 4, 7, H)
        c.rect(9, 18, 8, 5, W); c.rect(11, 18, 4, 5, T)
        c.rect(17, 19, 5, 3, D); c.rect(22, 19, 2, 3, K)
        c.set(5, 19, K); c.set(14, 14, 'y'); c.set(16, 13, 'y'); c.set(12, 12, 'y')   # stars
    elif i == 1:    # sitting up
        c.rect(6, 9, 7, 7, S); c.rect(6, 8, 7, 3, H); c.rect(6, 9, 3, 5, H)
        c.rect(6, 16, 8, 5, W); c.rect(9, 16, 4, 5, T)
        c.rect(13, 20, 8, 3, D); c.rect(21, 20, 2, 3, K)
        c.set(11, 12, K)
    elif i == 2:    # on one knee
        c.rect(7, 5, 7, 7, S); c.rect(7, 4, 7, 3, H); c.rect(7, 5, 3, 5, H)
        c.rect(7, 12, 8, 6, W); c.rect(10, 12, 4, 6, T)
        c.rect(8, 18, 3, 4, D); c.rect(12, 18, 5, 2, D); c.rect(15, 20, 2, 3, D)
        c.rect(8, 22, 3, 1, K); c.rect(15, 23, 3, 1, K)
        c.set(12, 8, K)
    else:           # up again
        body = TF.Canvas(16, 24)
        import figures
        body = figures.player_idle()[0]
        c.paste(body, 4, 0)
    return c


def sleep_picture(i):
    """A crescent moon with a few stars, three Zs drifting up one by one."""
    c = Canvas(48, 40)
    c.disc(14, 22, 10, 'y'); c.disc(19, 18, 9, '.')          # the crescent
    c.disc(14, 22, 10, 'y') if False else None
    for k, (sx, sy) in enumerate(((34, 30), (4, 8), (40, 10))):
        if (i + k) % 2 == 0:
            c.set(sx, sy, 'w'); c.set(sx - 1, sy, 'W'); c.set(sx + 1, sy, 'W'); c.set(sx, sy - 1, 'W'); c.set(sx, sy + 1, 'W')
    for k in range(min(i, 3)):
        zx, zy, s = 24 + 6 * k, 22 - 8 * k, 3 + k
        c.hline(zx, zx + s, zy, 'w'); c.hline(zx, zx + s, zy + s, 'w')
        for d in range(s + 1):
            c.set(zx + s - d, zy + d, 'w')
    return c


def bubble():
    """A rounded speech bubble just big enough to frame a drink picture at 5/7 of its size,
    its tail in the middle of its lower edge pointing down to the speaker's head.

    Its origin (27, 61) lies below the picture: drawn at 5/7 from the point 6 pixels beside
    and 8 above a figure's feet (mirrored or not), the bubble stands centred over the
    figure's head (within a pixel), clear of the neighbours 28 pixels to either side and
    of its own face."""
    w, body = 34, 35
    c = Canvas(w, body + 5)
    x0, y0, x1, y1, r = 0, 0, w - 1, body - 1, 5
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            d = dx * dx + dy * dy
            if d <= r * r:
                c.set(x, y, 'k' if d > (r - 1) * (r - 1) or x in (x0, x1) or y in (y0, y1) else 'w')
    mid = w // 2                                      # the tail, narrowing to its tip
    for i in range(5):
        half = 4 - i
        for x in range(mid - half, mid + half):
            c.set(x, y1 + i, 'w')
        c.set(mid - half - 1, y1 + i, 'k')
        c.set(mid + half, y1 + i, 'k')
    c.set(mid - 1, y1 + 5 - 1, 'k')
    c.hline(6, w - 8, 2, 'W')                         # a soft shine along the top
    return c


FRAMES = 15


def wipe(i):
    """One cell of the wipe: a diamond that grows with the frame until, on the last, it fills
    the whole cell (drawn black, tiled over the screen at four times its size)."""
    c = Canvas(16, 16)
    r = (i + 1) / FRAMES * 15
    for y in range(16):
        for x in range(16):
            if abs(x - 7.5) + abs(y - 7.5) <= r:
                c.set(x, y, 'w')
    return c


def sprites():
    return [
        ('spr_npc_nvzhu_idle', 'nvzhu_idle.spr', 'Suzuko standing: rows right, up, left, down; a slow breath.',
         lambda: TF.idle('nvzhu'), {'frames': 16, 'fps': 3, 'origin': [8, 23], 'bbox': TF.BOX}),
        ('spr_npc_nvzhu_run', 'nvzhu_run.spr', 'Suzuko walking: rows right, up, left, down; six frames a stride.',
         lambda: TF.run('nvzhu'), {'frames': 24, 'fps': 10, 'origin': [8, 23], 'bbox': TF.BOX}),
        # Placed by its front, standing on the station's rails well above its place.
        ('spr_train_cutscene', 'train.spr', 'The local train, heading right; the wheels turn.',
         lambda: [train(0), train(1)], {'frames': 2, 'fps': 8, 'origin': [223, 121]}),
        ('spr_bus_cutscene', 'bus.spr', 'The town bus, nose to the right, door open.',
         lambda: [bus(0), bus(1)], {'frames': 2, 'fps': 6, 'origin': [56, 44]}),
        ('spr_dianzhang_drive_cutscene', 'dianzhang_drive.spr', 'The manager on her cargo tricycle, facing right.',
         lambda: [tricycle(True, 0), tricycle(True, 1)], {'frames': 2, 'fps': 8, 'origin': [20, 31]}),
        ('spr_tricycle_cutscene', 'tricycle.spr', 'The cargo tricycle tipped over after the crash.',
         lambda: [tricycle_tipped()], {'origin': [20, 31]}),
        ('spr_player_down_cutscene', 'player_down.spr', 'The player knocked down, sitting up, kneeling, up again.',
         lambda: [player_down(i) for i in range(4)], {'frames': 4, 'fps': 3, 'origin': [12, 23]}),
        ('spr_sleep_effect_cutscene', 'sleep.spr', 'Falling asleep: a crescent moon, three Zs drifting up.',
         lambda: [sleep_picture(i) for i in range(5)], {'frames': 5, 'fps': 2, 'origin': [0, 40]}),
        ('spr_bubble', 'bubble.spr', 'The bubble over an actor holding the drink it shows.',
         lambda: [bubble()], {'origin': [27, 61]}),
        ('spr_transition', 'transition.spr', 'The wipe: a diamond growing to fill its cell, frame by frame.',
         lambda: [wipe(i) for i in range(FRAMES)], {'frames': FRAMES}),
    ]


def main():
    write_sprite_set(SPR, 'story/cutscene', sprites(), 'cutscene_art.py')


if __name__ == '__main__':
    main()
