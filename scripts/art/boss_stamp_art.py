#!/usr/bin/env python3
"""Writes the stamp boss's text sprites (assets/sprites/dungeon/boss/*.spr) and their manifest
entries: the stamp itself, its two gloved hands, the cracks and ink marks their slams leave,
their floor shadows and the boss health bar with its face sign.

Run from anywhere: python3 scripts/art/boss_stamp_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

World art is 1:1. The stamp and the hands stand on their base centre (the point they land
on); cracks and shadows are centred on that point, so a crack made where the stamp landed
lies under its feet. The health bar is interface art drawn at scale 4: the bar is 65 pixels
wide and the fight stretches it to 184 of them (the inside of the background).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# Colours of the fight that the shared palette lacks; written into each file that uses them.
COLOURS = [
    ('1', '#3a2233'),  # lacquer deep
    ('2', '#5b3347'),  # lacquer
    ('3', '#7e4a61'),  # lacquer light
    ('4', '#a86f85'),  # lacquer shine
    ('5', '#b8b3c4'),  # steel
    ('6', '#8c87a0'),  # steel shade
    ('7', '#e3e0ea'),  # steel shine
    ('8', '#d23c3c'),  # stamp ink
    ('9', '#8e1f2c'),  # stamp ink dark
    ('0', '#f26b5e'),  # stamp ink light
    ('c', '#1d1424'),  # crack deep
    ('C', '#3d3049'),  # crack edge
    ('d', '#c0203380'),  # ink mark on the floor (half clear)
    ('D', '#8e1f2c99'),  # ink mark rim
    ('z', '#1208186e'),  # shadow
    ('Z', '#12081842'),  # shadow rim
    ('x', '#2a1d2ee6'),  # bar well
    ('X', '#4b3a52'),  # bar frame light
]

STAMP_W, STAMP_H = 48, 56


def shade_lr(c, x0, x1, y0, y1, dark, mid, light, shine=None):
    """Fills a column band left to right with a cylinder's light: a shine stripe near the left,
    the mid tone, and the dark side to the right."""
    w = x1 - x0 + 1
    for x in range(x0, x1 + 1):
        t = (x - x0) / max(1, w - 1)
        k = light if t < 0.22 else mid if t < 0.7 else dark
        if shine and 0.1 <= t < 0.18:
            k = shine
        for y in range(y0, y1 + 1):
            c.set(x, y, k)


def stamp():
    """The boss: a giant office stamp with a lacquered knob, a steel collar, a handle block with
    a grumpy face, and the red rubber pad it stamps with, standing on its base centre."""
    c = Canvas(STAMP_W, STAMP_H)
    cx = 24
    # The knob: a lacquered ball, lit from the upper left.
    for y in range(1, 16):
        for x in range(cx - 10, cx + 10):
            dx, dy = x + 0.5 - cx, y + 0.5 - 9
            if dx * dx / 100 + dy * dy / 64 <= 1:
                lit = -dx * 0.6 - dy * 0.8
                c.set(x, y, '4' if lit > 6 else '3' if lit > 1 else '2' if lit > -4 else '1')
    c.set(cx - 5, 4, 'w')
    c.set(cx - 6, 5, 'w')
    c.set(cx - 4, 4, '4')
    # The neck, a short lacquered stem.
    shade_lr(c, cx - 5, cx + 4, 14, 19, '1', '2', '3')
    # The steel collar where the handle meets the block.
    shade_lr(c, cx - 9, cx + 8, 19, 22, '6', '5', '7')
    c.hline(cx - 9, cx + 8, 22, '6')
    # The block: a wooden body a little wider at the foot.
    for y in range(23, 46):
        half = 17 + (y - 23) * 4 // 22
        shade_lr(c, cx - half, cx + half - 1, y, y, 'H', 'h', 'j')
    # Wood grain on the block.
    for gx, gy0, gy1 in ((cx - 12, 26, 31), (cx + 10, 33, 38), (cx - 3, 40, 43), (cx + 14, 25, 28)):
        c.vline(gx, gy0, gy1, 'H')
    # The face: two fierce eyes under slanted brows, and a stern mouth.
    for ex, side in ((cx - 8, -1), (cx + 7, 1)):
        c.rect(ex - 2, 30, 5, 4, 'w')
        c.rect(ex - 2, 33, 5, 1, 'W')
        c.rect(ex - 1 + (1 if side < 0 else 0), 31, 2, 2, 'k')
        # Brows fall toward the middle: an angry look.
        for i in range(6):
            bx = ex - 3 + i
            by = 27 + (i if side < 0 else 5 - i) // 2
            c.set(bx, by, 'k')
            c.set(bx, by + 1, 'K')
    c.hline(cx - 4, cx + 3, 38, 'k')
    c.set(cx - 5, 39, 'k')
    c.set(cx + 4, 39, 'k')
    # Blush of effort on the cheeks.
    for bx in (cx - 12, cx - 11, cx + 10, cx + 11):
        c.set(bx, 36, 'P')
    # The steel band over the pad.
    shade_lr(c, cx - 22, cx + 21, 46, 48, '6', '5', '7')
    c.hline(cx - 22, cx + 21, 48, '6')
    # The rubber pad, inked red, the full width, with its ink glistening.
    shade_lr(c, cx - 23, cx + 22, 49, 54, '9', '8', '0')
    c.hline(cx - 23, cx + 22, 54, '9')
    for gx in (cx - 18, cx - 17, cx + 6):
        c.set(gx, 51, 'w')
    c.outline('k')
    return [c]


def crack():
    """Where the stamp lands: its red ink mark, the rubber's lettering blurred into a seal, with
    the floor cracked around it. Centred on the landing point; also the landing's hurt area."""
    w, h = 72, 34
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    # The ink mark: a squashed rounded rectangle the pad leaves, a rim, a few clear flecks.
    for y in range(h):
        for x in range(w):
            dx, dy = abs(x + 0.5 - cx) / 25.0, abs(y + 0.5 - cy) / 9.0
            r = (dx ** 4 + dy ** 4) ** 0.25
            if r <= 1:
                c.set(x, y, 'D' if r > 0.82 else 'd')
    for fx, fy in ((cx - 14, cy - 3), (cx + 9, cy + 2), (cx - 2, cy + 4), (cx + 17, cy - 4)):
        c.set(int(fx), int(fy), 'D')
    # The pad's border printed inside the mark.
    for x in range(int(cx) - 19, int(cx) + 19):
        for y in (int(cy) - 6, int(cy) + 5):
            if (x + y) % 3:
                c.set(x, y, 'D')
    # A seal inside the mark: a ring and a tick.
    for a in range(0, 360, 12):
        x = cx + 7 * math.cos(math.radians(a))
        y = cy + 3.2 * math.sin(math.radians(a))
        c.set(int(x), int(y), 'D')
    for i, (x, y) in enumerate(((cx - 3, cy), (cx - 2, cy + 1), (cx - 1, cy + 2), (cx, cy + 1), (cx + 1, cy),
                                (cx + 2, cy - 1), (cx + 3, cy - 2))):
        c.set(int(x), int(y), 'D')
    # Cracks: jagged lines running out from under the rim, darker at the root.
    rays = ((-1.0, -0.15, 15), (-0.9, 0.45, 12), (1.0, 0.1, 14), (0.85, -0.55, 11), (-0.35, -1.0, 7),
            (0.3, 1.0, 7), (0.55, -0.95, 6), (-0.6, 0.95, 6))
    for i, (ux, uy, n) in enumerate(rays):
        ln = math.hypot(ux, uy)
        ux, uy = ux / ln, uy / ln
        x, y = cx + ux * 22, cy + uy * 7
        for s in range(n):
            jig = ((i * 7 + s * 3) % 5 - 2) * 0.35
            x += ux * 1.6 - uy * jig
            y += uy * 0.9 + ux * jig * 0.4
            c.set(int(x), int(y), 'c' if s < n * 0.6 else 'C')
            if s < n * 0.4:  # the root of a crack is two pixels wide
                c.set(int(x), int(y) + 1, 'C')
            if s == n // 2:  # a side branch
                c.set(int(x + uy), int(y - ux), 'C')
                c.set(int(x + 2 * uy), int(y - 2 * ux), 'C')
    return [c]


def shadow(w, h):
    """A soft floor shadow: an ellipse of the shadow colour with a lighter rim."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            r = dx * dx + dy * dy
            if r <= 1:
                c.set(x, y, 'Z' if r > 0.62 else 'z')
    return [c]


HAND = 24


def glove(flip=False):
    """A boss hand: a white cartoon glove seen from above, palm down, fingers pointing at the
    floor it slams, a lacquer cuff matching the knob. Stands on its base centre."""
    c = Canvas(HAND, HAND)
    # The cuff at the top.
    shade_lr(c, 6, 17, 1, 4, '1', '2', '3')
    c.hline(6, 17, 4, '1')
    c.hline(7, 16, 2, '4')
    # The back of the hand.
    for y in range(5, 16):
        for x in range(4, 20):
            dx, dy = (x + 0.5 - 12) / 8.2, (y + 0.5 - 11) / 6.5
            if dx * dx + dy * dy <= 1:
                c.set(x, y, 'w')
    # Four fingers down to the knuckles at the foot.
    for i, fx in enumerate((5, 9, 13, 17)):
        top, bottom = 13, 21 - (1 if i in (0, 3) else 0)
        c.rect(fx - 1, top, 3, bottom - top + 1, 'w')
        c.vline(fx + 1, top + 1, bottom, 'W')
        c.set(fx - 1, bottom, 'W')
    # The thumb on the inner side.
    for y in range(8, 15):
        c.set(20, y, 'w')
        c.set(21, y + 1, 'w' if y < 13 else 'W')
    c.set(20, 15, 'W')
    # Stitches on the back, shade on the lower right.
    for sx in (9, 12, 15):
        c.vline(sx, 7, 9, 'W')
    for y in range(5, 16):
        for x in range(4, 20):
            if c.get(x, y) == 'w' and (x - 12) * 0.7 + (y - 11) > 5.2:
                c.set(x, y, 'W')
    c.set(7, 6, 'g')
    c.outline('k')
    if flip:
        m = Canvas(HAND, HAND)
        m.paste(c, 0, 0, flip=True)
        return [m]
    return [c]


def hand_crack(flip=False):
    """Where a hand slams: four knuckle dents and short cracks. Centred on the hand's landing
    point; also the hand's hurt area."""
    w, h = 34, 18
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    for i, kx in enumerate((-8, -3, 2, 7)):
        for y in range(h):
            for x in range(w):
                dx, dy = (x + 0.5 - (cx + kx)) / 2.6, (y + 0.5 - (cy + 1 - (1 if i in (1, 2) else 0))) / 1.7
                if dx * dx + dy * dy <= 1:
                    c.set(x, y, 'c' if dx * dx + dy * dy < 0.4 else 'C')
    rays = ((-1, -0.3, 7), (-0.8, 0.7, 6), (1, -0.2, 7), (0.7, 0.8, 5), (-0.2, -1, 4), (0.3, -1, 4),
            (-0.3, 1, 3), (0.1, 1, 3))
    for i, (ux, uy, n) in enumerate(rays):
        ln = math.hypot(ux, uy)
        ux, uy = ux / ln, uy / ln
        x, y = cx + ux * 10, cy + uy * 3
        for s in range(n):
            jig = ((i * 5 + s * 3) % 5 - 2) * 0.3
            x += ux * 1.4 - uy * jig
            y += uy * 0.9 + ux * jig * 0.3
            c.set(int(x), int(y), 'c' if s < 2 else 'C')
    if flip:
        m = Canvas(w, h)
        m.paste(c, 0, 0, flip=True)
        return [m]
    return [c]


def bar_background():
    """The health bar's frame: a dark well 184 pixels long inside a two-pixel frame."""
    c = Canvas(192, 8)
    c.rect(0, 0, 192, 8, 'k')
    c.hline(1, 190, 1, 'X')
    c.rect(4, 2, 184, 4, 'x')
    c.hline(1, 190, 6, 'K')
    return [c]


def bar():
    """The health in the bar: 65 pixels of red with a highlight line and a darker foot."""
    c = Canvas(65, 4)
    c.rect(0, 0, 65, 4, '8')
    c.hline(0, 64, 0, '0')
    c.hline(0, 64, 3, '9')
    for x in range(3, 65, 9):
        c.set(x, 1, '0')
    return [c]


def sign():
    """The health bar's face sign, three frames: the stamp calm, cross, then cracked and furious
    as its health falls."""
    frames = []
    for mood in range(3):
        c = Canvas(14, 14)
        # A small stamp face: the block with its red pad.
        c.rect(2, 3, 10, 7, 'h')
        c.rect(2, 3, 2, 7, 'j')
        c.rect(10, 3, 2, 7, 'H')
        c.rect(1, 10, 12, 3, '8')
        c.hline(1, 12, 12, '9')
        c.rect(5, 0, 4, 3, '2')
        c.set(5, 0, '3')
        # Eyes and brows by mood.
        for ex in (4, 8):
            c.rect(ex, 5, 2, 2, 'w')
            c.set(ex + (1 if ex == 4 else 0), 6, 'k')
        if mood >= 1:
            c.set(4, 4, 'k')
            c.set(5, 4 if mood == 1 else 5, 'k')
            c.set(9, 4, 'k')
            c.set(8, 4 if mood == 1 else 5, 'k')
        c.hline(5, 8, 8, 'k')
        if mood == 2:
            c.set(5, 9, 'k')
            c.set(8, 9, 'k')
            # A crack down the block.
            for x, y in ((9, 3), (9, 4), (10, 5), (9, 6), (10, 7)):
                c.set(x, y, 'c')
        c.outline('k')
        frames.append(c)
    return frames


def sheet(make):
    """A maker of frames for write_sprite_set, with this fight's colours in the file."""
    return make


SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_boss_stamp', 'stamp.spr',
     'The stamp boss: a giant office stamp with a grumpy face, standing on its inked pad.',
     stamp, {'origin': [24, 55]}),
    ('spr_boss_stamp_crack', 'stamp_crack.spr',
     "The stamp's landing: its ink mark and the cracked floor, centred on where it landed.",
     crack, {'origin': 'centre'}),
    ('spr_boss_stamp_shadow', 'stamp_shadow.spr', "The stamp's floor shadow.",
     lambda: shadow(46, 14), {'origin': 'centre', 'bbox': 'full'}),
    ('spr_boss_stamp_leftHand', 'stamp_left_hand.spr', "The stamp's left glove, palm down.",
     glove, {'origin': [12, 23]}),
    ('spr_boss_stamp_rightHand', 'stamp_right_hand.spr', "The stamp's right glove, palm down.",
     lambda: glove(True), {'origin': [11, 23]}),
    ('spr_boss_stamp_leftHandCrack', 'stamp_left_hand_crack.spr',
     "A left glove's slam: knuckle dents and cracks, centred on where it landed.",
     hand_crack, {'origin': 'centre'}),
    ('spr_boss_stamp_rightHandCrack', 'stamp_right_hand_crack.spr',
     "A right glove's slam: knuckle dents and cracks, centred on where it landed.",
     lambda: hand_crack(True), {'origin': 'centre'}),
    ('spr_boss_stamp_handsShadow', 'stamp_hand_shadow.spr', "A glove's floor shadow.",
     lambda: shadow(20, 7), {'origin': 'centre', 'bbox': 'full'}),
    ('spr_healthBarBG', 'health_bar_bg.spr',
     "A boss health bar's frame (interface art, drawn at scale 4).",
     bar_background, {'origin': [4, 4], 'bbox': 'full'}),
    ('spr_healthBar', 'health_bar.spr',
     "A boss's health in its bar: 65 pixels the fight stretches to the frame's 184.",
     bar, {'origin': [0, 2], 'bbox': 'full'}),
    ('spr_healthBar_sign', 'health_bar_sign.spr',
     "The stamp's face beside its health bar: calm, cross, furious.",
     sign, {'frames': 3, 'origin': 'centre', 'bbox': 'full'}),
]


def main():
    # write_spr takes its colours per call; the sprite-set writer passes none, so the colour
    # lines are added here to every file of this set.
    import canvas
    plain = canvas.write_spr

    def with_colours(path, comment, frames, colours=()):
        plain(path, comment, frames, COLOURS)

    canvas.write_spr = with_colours
    try:
        write_sprite_set(SPR, 'dungeon/boss', SPRITES, 'boss_stamp_art.py')
    finally:
        canvas.write_spr = plain


if __name__ == '__main__':
    main()
