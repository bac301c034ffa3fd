#!/usr/bin/env python3
"""Writes the stamping chore's sprites (assets/sprites/stamping/*.spr) and their manifest entries:
the stamp and the desk stamp of the old room, the document (blank and stamped), the pile under
it at four heights, and the frame round the box to stamp.

Run from anywhere: python3 scripts/art/stamping_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

DOC_W, DOC_H = 96, 112
BOX_X, BOX_Y, BOX_W, BOX_H = 40, 85, 35, 15


def seal():
    """The stamp seen from above and a little in front: a wooden knob, a neck, the red rubber
    face 35 x 15 at the bottom (its top edge is the sprite's origin)."""
    c = Canvas(35, 45)
    c.disc(17.5, 8, 7.5, 'h')
    c.disc(16, 6.5, 4, 'j')
    c.set(14, 4, 'w')
    c.rect(14, 15, 7, 12, 'h')
    c.vline(15, 15, 26, 'j')
    c.rect(3, 26, 29, 4, 'H')
    c.rect(1, 30, 33, 15, 'T')
    c.rect(2, 31, 31, 10, 't')
    c.rect(1, 41, 33, 4, 'R')
    c.hline(2, 32, 41, 'r')
    c.outline('k')
    return [c]


def document(stamped):
    c = Canvas(DOC_W, DOC_H)
    c.rect(0, 0, DOC_W, DOC_H, 'w')
    c.frame(0, 0, DOC_W, DOC_H, 'g')
    c.rect(8, 8, 44, 3, 'K')               # the heading
    for y in range(18, 80, 6):             # the text's lines
        c.hline(8, 8 + (70 if y % 12 else 80) - (y * 7) % 13, y, 'G')
    c.rect(70, 8, 18, 3, 'g')
    c.hline(8, 34, 96, 'G')               # the signature line beside the box
    c.frame(BOX_X, BOX_Y, BOX_W, BOX_H, 'W')
    if stamped:
        # the seal's red mark: a double ring round two strokes, a little uneven as ink is
        c.frame(BOX_X + 2, BOX_Y + 1, BOX_W - 4, BOX_H - 2, 'r')
        c.frame(BOX_X + 4, BOX_Y + 3, BOX_W - 8, BOX_H - 6, 'R')
        c.hline(BOX_X + 8, BOX_X + 26, BOX_Y + 7, 'r')
        c.vline(BOX_X + 17, BOX_Y + 4, BOX_Y + 10, 'r')
        c.set(BOX_X + 3, BOX_Y + 5, 'p')
        c.set(BOX_X + 30, BOX_Y + 9, 'p')
    return c


def documents():
    return [document(False), document(True)]


def heap():
    """The pile under the top document: paper edges peeking out right and below, four heights
    from a full pile (frame 0) to the last few sheets (frame 3)."""
    frames = []
    for sheets in (8, 6, 4, 2):
        c = Canvas(DOC_W + 10, DOC_H + 10)
        for i in range(sheets, 0, -1):
            o = i + 1
            c.rect(o, o, DOC_W, DOC_H, 'W' if i % 2 else 'g')
            c.frame(o, o, DOC_W, DOC_H, 'G')
        frames.append(c)
    return frames


def seal_frame():
    """The frame round the box to stamp, white so the game can tint it."""
    c = Canvas(BOX_W + 6, BOX_H + 6)
    c.frame(0, 0, BOX_W + 6, BOX_H + 6, 'w')
    c.frame(1, 1, BOX_W + 4, BOX_H + 4, 'w')
    for x, y in ((0, 0), (BOX_W + 5, 0), (0, BOX_H + 5), (BOX_W + 5, BOX_H + 5)):
        c.set(x, y, '.')
    return [c]


def desk_stamp():
    """The stamp and its ink pad on the old desk."""
    c = Canvas(16, 14)
    c.rect(0, 8, 9, 5, 'D')
    c.rect(1, 9, 7, 3, 'R')
    c.disc(12, 4, 3, 'h')
    c.rect(11, 6, 3, 4, 'h')
    c.rect(9, 10, 7, 3, 'T')
    c.hline(9, 15, 12, 'R')
    c.outline('k')
    return [c]


SPRITES = [
    ('spr_seal', 'seal.spr', 'The stamp, its face at the bottom; the origin is the top edge of the face.', seal,
     {'origin': [17, 30], 'bbox': 'full'}),
    ('spr_file', 'file.spr', 'A document: blank, stamped.', documents, {'frames': 2, 'bbox': 'full'}),
    ('spr_fileHeap', 'file_heap.spr', 'The pile under the top document, full to the last sheets.', heap,
     {'frames': 4}),
    ('spr_sealFrame', 'seal_frame.spr', 'The frame round the box to stamp (tinted by the game).', seal_frame, {}),
    ('spr_seal_myroom', 'desk_stamp.spr', 'The stamp and ink pad on the old desk.', desk_stamp,
     {'origin': [8, 13], 'bbox': 'full'}),
]


def main():
    write_sprite_set(SPR, 'stamping', SPRITES, 'stamping_art.py')


if __name__ == '__main__':
    main()
