#!/usr/bin/env python3
"""Writes the story's text sprites (assets/sprites/story/*.spr) and their manifest entries:
the dialogue box and its option arrow, the portraits (portraits.py), the toast looks, and
the tutorial cards' frame, title plate and pictures (guide_pictures.py).

Run from anywhere: python3 scripts/art/story_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

Interface art is made at a quarter size and enlarged 4x (one art pixel is one world pixel
at the game's scale). The card pictures are kept at their art size (144 x 88) and drawn
3x, so 16 of them cost the atlas little.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, merge_manifest, write_spr  # noqa: E402
import portraits  # noqa: E402
import guide_pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'story')


def textbox():
    """The dialogue box: a dark plum panel with a soft inner rim and a gold thread, rounded
    corners; borders of 8 art pixels stretch as a nine-slice."""
    n = 24
    c = Canvas(n, n)
    c.rect(1, 1, n - 2, n - 2, 'q')
    for x, y in ((1, 1), (n - 2, 1), (1, n - 2), (n - 2, n - 2)):
        c.set(x, y, '.')
    c.frame(2, 2, n - 4, n - 4, 'Q')
    c.frame(3, 3, n - 6, n - 6, 'v')
    c.frame(4, 4, n - 8, n - 8, 'Y')
    for x, y in ((4, 4), (n - 5, 4), (4, n - 5), (n - 5, n - 5)):
        c.set(x, y, 'y')
    c.outline('k')
    return [c]


def option_arrow():
    """The choice arrow: a small cup-shaped pointer nudging right, four frames."""
    frames = []
    for dx in (0, 1, 1, 0):
        c = Canvas(8, 7)
        for j, w in enumerate((1, 2, 3, 4, 3, 2, 1)):
            c.hline(dx, dx + w, j, 'y')
        c.hline(dx, dx + 1, 3, 'Y')
        c.set(dx, 2, 'w')
        frames.append(c)
    return frames


# Toast looks by frame: 0 the ordinary one, 1 something unlocked, 2 an order taken or lost,
# 3 a delivery order. (fill, rim, thread)
LOOKS = [('q', 'Q', 'Y'), ('H', 'h', 'y'), ('K', 'P', 'p'), ('D', 'B', 'b')]


def toast_theme():
    frames = []
    for fill, rim, thread in LOOKS:
        c = Canvas(12, 12)
        c.rect(1, 1, 10, 10, fill)
        for x, y in ((1, 1), (10, 1), (1, 10), (10, 10)):
            c.set(x, y, '.')
        c.frame(2, 2, 8, 8, rim)
        c.hline(3, 8, 9, thread)
        c.outline('k')
        frames.append(c)
    return frames


def toast_accessory():
    """A short stitched tab by the toast's left edge: three pearls on a thread."""
    frames = []
    for fill, rim, thread in LOOKS:
        c = Canvas(2, 7)
        for y in (0, 3, 6):
            c.set(0, y, thread)
            c.set(1, y, thread)
        c.set(0, 1, rim)
        c.set(1, 4, rim)
        frames.append(c)
    return frames


def toast_cover():
    """The delivery toast's time-left cover: a lighter glaze over the background."""
    frames = []
    for fill, rim, thread in LOOKS:
        c = Canvas(12, 12)
        c.rect(0, 0, 12, 12, rim)
        c.hline(0, 11, 0, thread)
        frames.append(c)
    return frames


SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_textbox', 'textbox.spr', 'The dialogue box: a dark panel with a gold thread; a nine-slice.',
     textbox, {'upscale': 4, 'nineslice': [32, 32, 32, 32]}),
    ('spr_textbox_arrow', 'textbox_arrow.spr', 'The arrow beside the highlighted choice, nudging right.',
     option_arrow, {'frames': 4, 'fps': 6, 'origin': [7, 3]}),
    ('spr_notification_theme', 'notification_theme.spr',
     'Toast and key-hint background, one frame per look (ordinary, unlocked, taken, delivery); a nine-slice.',
     toast_theme, {'frames': 4, 'upscale': 4, 'nineslice': [16, 16, 16, 16]}),
    ('spr_notification_theme_accessories', 'notification_accessory.spr',
     "The toast's stitched tab by its edge, one frame per look.",
     toast_accessory, {'frames': 4, 'upscale': 4, 'origin': [0, 14]}),
    ('spr_notification_cover', 'notification_cover.spr', "The delivery toast's time-left glaze, one frame per look.",
     toast_cover, {'frames': 4, 'upscale': 4, 'nineslice': [4, 4, 4, 4]}),
]


def _portrait_entries():
    out = []
    for name, fname, comment, canvas in portraits.portraits():
        out.append((name, fname, comment, (lambda c=canvas: [c]), {'origin': [32, 79]}))
    return out


def _card_entries():
    out = [
        ('spr_cutscene_gride_bg', 'guide_frame.spr', 'The tutorial card: a cream sheet in a wooden frame, drawn at scale 4.',
         lambda: [guide_pictures.card_frame()], {'origin': [0, 0]}),
        ('spr_cutscene_gride_title', 'guide_title.spr',
         'The title plate over each of a card\'s two pictures: tape holding its upper corners (no titles).',
         lambda: [guide_pictures.title_plate()], {'origin': list(guide_pictures.TAPE_ORIGIN)}),
    ]
    for name, comment, paint in guide_pictures.PICTURES:
        out.append((name, name.replace('spr_', 'guide_') + '.spr', comment, (lambda p=paint: [p()]),
                    {'origin': [0, 0]}))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = SPRITES + _portrait_entries() + _card_entries()
    for name, fname, comment, make, _ in entries:
        write_spr(os.path.join(OUT, fname), comment + '\nMade by scripts/art/story_art.py.', make())
    # Our entries replace theirs in place (sprite indexes keep their order); new ones go last.
    made = {}
    for name, fname, _, _, extra in entries:
        e = {'name': name, 'spr': 'story/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
