#!/usr/bin/env python3
"""Writes the quests' text sprites (assets/sprites/quest/*.spr) and their manifest entries.

Run from anywhere: python3 scripts/art/quest_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

The quest marker is drawn at 0.6 of its size over the town's 1:1 art, so its art is made at
half size and enlarged 2x: one art pixel then lands on about one world pixel (1.2).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

SIGN_W, SIGN_H = 13, 19


def sign_badge():
    """A round yellow badge with a dark exclamation mark and a small tail pointing down."""
    c = Canvas(SIGN_W, 16)
    c.disc(6.5, 6.5, 5.6, 'y')
    # The tail under the badge, pointing at the one who has something to say.
    c.hline(5, 7, 12, 'y')
    c.set(6, 13, 'y')
    # Shade on the lower right, light on the upper left.
    for y in range(c.h):
        for x in range(c.w):
            if c.get(x, y) == 'y' and (x - 6.5) + (y - 6.5) > 5.2:
                c.set(x, y, 'Y')
    c.set(3, 3, 'w')
    c.set(4, 2, 'w')
    c.set(3, 4, 'W')
    # The mark: a bar and a dot.
    c.vline(6, 3, 7, 'k')
    c.vline(7, 3, 6, 'K')
    c.set(6, 9, 'k')
    c.set(7, 9, 'K')
    c.outline('k')
    return c


def quest_sign():
    """Four frames of a slow bob: the badge rises a pixel and settles, a glint passes."""
    badge = sign_badge()
    frames = []
    for i, dy in enumerate((1, 0, 0, 1)):
        f = Canvas(SIGN_W, SIGN_H)
        f.paste(badge, 0, 2 + dy)
        if i == 1:  # a glint on the rim at the top of the bob
            f.set(10, 2 + dy + 2, 'w')
        if i == 2:
            f.set(11, 2 + dy + 1, 'w')
            f.set(10, 2 + dy + 2, 'W')
        frames.append(f)
    return frames


def apple():
    """The test quest's apple lying on the ground: red, a highlight, a stalk and a leaf."""
    c = Canvas(10, 12)
    c.disc(5, 6.5, 4.0, 'r')
    for y in range(c.h):
        for x in range(c.w):
            if c.get(x, y) == 'r' and (x - 5) + (y - 6.5) > 2.6:
                c.set(x, y, 'R')
    c.set(3, 4, 'w')
    c.set(3, 5, 'p')
    c.set(5, 2, 'H')
    c.set(5, 1, 'H')
    c.set(6, 1, 'e')
    c.set(7, 1, 'l')
    c.set(7, 0, 'e')
    c.outline('k')
    return [c]


def trigger_area():
    """The one-shot trigger area: invisible in the game; a dashed frame for the room editor."""
    c = Canvas(16, 16)
    for i in range(16):
        if i % 4 < 2:
            for x, y in ((i, 0), (i, 15), (0, i), (15, i)):
                c.set(x, y, 'y')
    return [c]


SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_questSign', 'quest_sign.spr',
     'The quest marker over someone with something to offer: four frames of a slow bob.',
     quest_sign, {'frames': 4, 'fps': 4, 'upscale': 2, 'origin': 'bottom-centre'}),
    ('spr_quest_apple', 'apple.spr', "The test quest's apple, lying where it rolled.", apple,
     {'origin': 'bottom-centre', 'bbox': 'full'}),
    ('spr_quest_triggerArea', 'trigger_area.spr', 'The one-shot trigger area (not drawn in the game).', trigger_area,
     {'bbox': 'full'}),
]


def main():
    write_sprite_set(SPR, 'quest', SPRITES, 'quest_art.py')


if __name__ == '__main__':
    main()
