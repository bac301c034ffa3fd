#!/usr/bin/env python3
"""Writes the lights' text sprites (assets/sprites/lights/*.spr) and their manifest entries.

Glows, the night halo and the window-light patches are white shapes whose opacity falls off
in a few flat steps (pixel art, not a smooth gradient): the lighting tints them. The lamps are
props whose bulbs sit where their glows are set out (light_entities.hpp lists the offsets).

Run from anywhere: python3 scripts/art/light_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced where they stand, every other entry is kept as it is.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, merge_manifest, write_spr  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'lights')

# White at falling opacity: '1' the faintest ... '8' full.
STEPS = '12345678'
WHITE_STEPS = [(k, '#ffffff%02x' % round(255 * (i + 1) / len(STEPS))) for i, k in enumerate(STEPS)]


def radial(size, radius, steps, core=0.0, power=1.0, dither=False):
    """A disc whose opacity falls from the centre to `radius` in `steps` flat rings.

    The centre `core` (fraction of the radius) is full. With `dither`, ring borders are
    checkered for one pixel (softer, but busier)."""
    c = Canvas(size, size)
    mid = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - mid, y + 0.5 - mid) / radius
            if d >= 1:
                continue
            f = 1.0 if d <= core else 1 - ((d - core) / (1 - core)) ** power
            level = f * steps
            if dither and (x + y) % 2 == 0:
                level += 0.35
            n = min(steps, max(0, int(level)))
            if n > 0:
                c.set(x, y, STEPS[round((n / steps) * len(STEPS)) - 1])
    return c


def glow():
    return [radial(48, 23, 6, core=0.08, power=0.8)]


def glow_big():
    return [radial(128, 63, 7, core=0.05, power=0.9)]


def aperture():
    # The halo round the player at night: wide and flat in the middle so the player and the
    # ground near them read clearly, falling off over the outer third.
    return [radial(112, 55, 6, core=0.45, power=1.3)]


def window_patch(fade=False):
    """Daylight through a two-pane window falling onto the floor: a band 28 wide under the
    window (x 14..42 at the top) that slants left and widens as it reaches into the room,
    split by the shadows of the window's bars."""
    w, h = 48, 64
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        x0 = 14 - t * 12
        width = 28 + t * 6
        for x in range(w):
            u = (x + 0.5 - x0) / width
            if not 0 <= u <= 1:
                continue
            if 0.47 < u < 0.53 or 0.44 < t < 0.48:
                continue             # the bars' shadows
            edge = min(u, 1 - u, t * 4, (1 - t) * 2)
            level = 4 if edge > 0.14 else 3 if edge > 0.07 else 2
            if fade:
                level -= 1 if edge > 0.14 else 0
            if (x + y) % 2 == 0 and edge < 0.07:
                level -= 1
            if level > 0:
                c.set(x, y, STEPS[level * 2 - 1])
    return [c]


# ---- lamps -----------------------------------------------------------------------------------
# Keys: q lamp metal (palette), k ink, y/Y/w bulb, g/G/n stone.

def garden_lantern():
    """A stone garden lantern, 16 x 16, origin at its bottom-left (0, 15): the light box's
    window sits at (8, 7), where obj_lamp_1 sets out its glow."""
    c = Canvas(16, 16)
    c.rect(5, 13, 7, 2, 'G'); c.hline(4, 12, 15, 'n')            # base
    c.rect(7, 10, 3, 3, 'g'); c.vline(9, 10, 12, 'G')           # post
    c.rect(5, 5, 7, 5, 'g')                                     # light box
    c.rect(7, 6, 3, 3, 'y'); c.set(8, 7, 'w'); c.hline(7, 9, 8, 'Y')
    c.hline(4, 12, 4, 'G'); c.hline(5, 11, 3, 'g'); c.hline(6, 10, 2, 'G'); c.set(8, 1, 'n')  # roof
    c.outline('k')
    return [c]


def twin_lamp(hi, lo):
    """A low post with two globes on arms, 16 x 16, origin (0, 15): globes at `hi` and `lo`
    (obj_lamp_2: (11, 5) and (5, 8); obj_lamp_3, its mirror: (5, 5) and (11, 8))."""
    c = Canvas(16, 16)
    c.rect(7, 9, 2, 5, 'q'); c.rect(5, 14, 6, 2, 'q')           # post and foot
    c.hline(5, 10, 10, 'q')                                     # the cross arm
    for (x, y) in (hi, lo):
        c.vline(x, y + 2, 10, 'q')
        c.disc(x + 0.5, y + 0.5, 2.3, 'y'); c.set(x - 1, y - 1, 'w'); c.set(x, y + 1, 'Y')
    c.outline('k')
    return [c]


def high_lamp():
    """A tall street lamp, 16 x 40, origin (11, 39) at its foot: the pole rises at x = 11 and
    bends left to a lantern whose bulb is at (8, 6), 3 left of and 33 above the foot."""
    c = Canvas(16, 40)
    c.rect(10, 10, 2, 27, 'q'); c.vline(11, 10, 36, 'Q')         # pole
    c.rect(8, 36, 6, 3, 'q'); c.hline(8, 13, 39, 'Q')          # foot
    c.hline(9, 12, 3, 'q'); c.hline(10, 11, 2, 'q'); c.vline(11, 3, 9, 'q')  # the crook
    c.rect(6, 3, 5, 2, 'Q')                                    # the lantern's cap
    c.rect(6, 5, 5, 4, 'y'); c.set(7, 5, 'w'); c.set(8, 6, 'w'); c.hline(6, 10, 8, 'Y')
    c.hline(7, 9, 9, 'q')
    c.outline('k')
    return [c]


SPRITES = [
    # name, file, comment, frames, colours, manifest fields
    ('spr_glow', 'glow.spr', 'A lamp glow: white in five soft steps (the lighting tints it).', glow, WHITE_STEPS,
     {'origin': 'centre'}),
    ('spr_glow_big', 'glow_big.spr', "A dungeon fixture's light: 128 px, white in seven steps.", glow_big, WHITE_STEPS,
     {'origin': 'centre'}),
    ('spr_aperture', 'aperture.spr', "The night halo round the player: opacity is the halo's strength.", aperture,
     WHITE_STEPS, {'origin': 'centre'}),
    ('spr_lighting_window', 'window_light.spr', 'Daylight from a two-pane window falling onto the floor.',
     window_patch, WHITE_STEPS, {}),
    ('spr_lighting_window_fade', 'window_light_fade.spr', 'A softer patch of daylight, added onto the floor.',
     lambda: window_patch(True), WHITE_STEPS, {}),
    ('spr_lamp_1', 'garden_lantern.spr', 'A stone garden lantern.', garden_lantern, (),
     {'origin': [0, 15], 'bbox': [4, 12, 12, 15]}),
    ('spr_lamp_2', 'twin_lamp_2.spr', 'A low lamp post with two globes, the higher on the right.',
     lambda: twin_lamp((11, 5), (5, 8)), (), {'origin': [0, 15], 'bbox': [5, 13, 11, 15]}),
    ('spr_lamp_3', 'twin_lamp_3.spr', 'A low lamp post with two globes, the higher on the left.',
     lambda: twin_lamp((5, 5), (11, 8)), (), {'origin': [0, 15], 'bbox': [5, 13, 11, 15]}),
    ('spr_highLamp', 'high_lamp.spr', 'A tall street lamp with a crooked arm.', high_lamp, (),
     {'origin': [11, 39], 'bbox': [8, 36, 13, 39]}),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fname, comment, make, colours, _ in SPRITES:
        write_spr(os.path.join(OUT, fname), comment + '\nMade by scripts/art/light_art.py.', make(), colours)
    made = {}
    for name, fname, _, _, _, extra in SPRITES:
        e = {'name': name, 'spr': 'lights/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)

if __name__ == '__main__':
    main()
