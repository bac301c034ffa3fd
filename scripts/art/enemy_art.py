#!/usr/bin/env python3
"""Writes the dungeon enemies' text sprites (assets/sprites/dungeon/enemies/*.spr) and their
manifest entries: the scapegoat (a little office goat in a tie, with its dash effects and
the dash's hit mask), the empty collision mask, the basic enemy bullet and the werewolf
buff's marker. The spark an enemy's shot leaves is the pearls' splash (spr_hitEffect of
scripts/art/weapon_art.py).

Run from anywhere: python3 scripts/art/enemy_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

World art is 1:1. The scapegoat stands on its feet (origin at the bottom centre of a 32 x 32
cell, about 24 pixels tall). Its sheets hold two facings: the first half faces right, the
second half is the same frames mirrored. The effect sheets and the hit mask hold four equal
groups, one per quadrant of the dash's direction in order: 0 up-right, 1 up-left, 2
down-left, 3 down-right (and straight right).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# Colours the shared palette lacks; written into each file of this set.
COLOURS = [
    ('1', '#fbf3e4'),  # wool light
    ('2', '#e4d6c1'),  # wool
    ('3', '#bfae98'),  # wool shade
    ('4', '#8d7b6a'),  # horn
    ('5', '#5d4c45'),  # horn dark, hooves
    ('6', '#3f67b0'),  # tie
    ('7', '#27427a'),  # tie dark
    ('8', '#ff5d5d'),  # angry eye glint
    ('9', '#ffffffcc'),  # speed line
    ('0', '#fff4d499'),  # dust
    ('a', '#e6dccb88'),  # dust light
    ('c', '#ffe9a8'),  # hit spark core
    ('C', '#ffb14e'),  # hit spark
    ('d', '#ff6b4a'),  # enemy bullet glow
    ('D', '#c22f3c'),  # enemy bullet rim
    ('f', '#ffd0c2'),  # enemy bullet core
    ('u', '#b05bd6'),  # buff marker
    ('U', '#6d2f91'),  # buff marker dark
    ('v', '#e9b9ff'),  # buff marker light
    ('x', '#ff000001'),  # mask ink (never drawn: the hit mask only)
]

CELL = 32


def goat(pose='stand', t=0, blink=False, chew=False, lean=0, squash=0, stretch=0, legs=None, tongue=False,
         angry=False):
    """One right-facing scapegoat frame. pose: stand, run, crouch, dash, skid."""
    c = Canvas(CELL, CELL)
    bob = 0
    if pose == 'stand':
        bob = 1 if t in (1, 2) else 0
    elif pose == 'run':
        bob = 1 if t % 3 == 1 else 0
    ground = 30
    # Body: a woolly oval.
    bx0, bx1 = 8 - stretch + lean, 22 + lean
    by0, by1 = 14 + bob + squash, 25
    cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
    rx, ry = (bx1 - bx0) / 2, (by1 - by0) / 2
    for y in range(by0 - 1, by1 + 2):
        for x in range(bx0 - 1, bx1 + 2):
            d = ((x + 0.5 - cx) / (rx + 0.5)) ** 2 + ((y + 0.5 - cy) / (ry + 0.5)) ** 2
            if d <= 1:
                k = '2'
                if y < cy - ry * 0.35 and x < cx + rx * 0.3:
                    k = '1'
                if y > cy + ry * 0.45 or x > cx + rx * 0.75:
                    k = '3'
                c.set(x, y, k)
    # Wool curls on the back.
    for x, y in ((bx0 + 3, by0), (bx0 + 7, by0 - 1 + (1 if squash else 0)), (bx0 + 11, by0)):
        c.set(x, y, '1')
        c.set(x + 1, y, '1')
    # Tail.
    c.set(bx0 - 1, by0 + 2, '1')
    c.set(bx0 - 2, by0 + 1, '2')
    # Legs: four thin legs with dark hooves; `legs` gives each leg's forward offset.
    offs = legs if legs is not None else (0, 0, 0, 0)
    for i, lx in enumerate((bx0 + 2, bx0 + 5, bx1 - 5, bx1 - 2)):
        o = offs[i]
        top = by1 - 1
        for y in range(top, ground):
            c.set(lx + (o if y > top + 1 else 0), y, '3' if i in (1, 3) else '2')
        c.set(lx + o, ground, '5')
    # Head: forward and up, lower when crouching or dashing.
    hx = bx1 - 1 + (1 if pose in ('dash', 'crouch') else 0)
    hy = by0 - 6 + bob + (5 if pose == 'dash' else 3 if pose == 'crouch' else 2 if pose == 'skid' else 0)
    c.rect(hx, hy + 1, 7, 6, '2')
    c.rect(hx + 1, hy, 5, 1, '1')
    c.rect(hx + 1, hy + 1, 3, 2, '1')
    c.rect(hx + 5, hy + 4, 3, 3, '2')  # muzzle
    c.set(hx + 7, hy + 5, 'K')           # nose
    c.rect(hx + 1, hy + 7, 5, 1, '3')    # chin shade
    if chew:
        c.set(hx + 6, hy + 7, '3')
        c.set(hx + 7, hy + 7, '3')
    if tongue:
        c.set(hx + 7, hy + 7, 'p')
        c.set(hx + 7, hy + 8, 'P')
    # Eye.
    if blink:
        c.hline(hx + 4, hx + 5, hy + 3, 'k')
    else:
        c.set(hx + 4, hy + 2, 'k')
        c.set(hx + 4, hy + 3, 'k')
        c.set(hx + 5, hy + 2, '8' if angry else 'w')
    # Ear, drooping back.
    c.set(hx - 1, hy + 2, '3')
    c.set(hx - 2, hy + 3, '3')
    c.set(hx, hy + 2, '2')
    # Horns: small curls, leading the dash.
    if pose == 'dash':
        c.hline(hx + 2, hx + 6, hy - 1, '4')
        c.set(hx + 7, hy, '5')
    else:
        c.set(hx + 1, hy - 1, '4')
        c.set(hx + 2, hy - 2, '4')
        c.set(hx + 3, hy - 2, '4')
        c.set(hx + 4, hy - 1, '5')
    # The office tie under the chin.
    tx = hx + 1
    c.set(tx, hy + 7, '6')
    c.set(tx + 1, hy + 7, '6')
    c.set(tx, hy + 8, '6')
    c.set(tx + 1, hy + 8, '7')
    c.set(tx + 1, hy + 9, '6')
    if pose == 'dash' or stretch:
        c.set(tx - 1, hy + 9, '6')
        c.set(tx - 2, hy + 9, '7')
    c.outline('k')
    return c


def mirrored(frames):
    out = []
    for f in frames:
        m = Canvas(f.w, f.h)
        m.paste(f, 0, 0, flip=True)
        out.append(m)
    return out


def two_facings(frames):
    return frames + mirrored(frames)


def idle(variant):
    if variant == 0:
        return two_facings([goat('stand', t) for t in range(4)])
    # The other idle: blinks and chews.
    return two_facings([goat('stand', 0, chew=True), goat('stand', 1, blink=True), goat('stand', 2, chew=True),
                        goat('stand', 3)])


RUN_LEGS = [(1, -1, 1, -1), (0, 0, 0, 0), (-1, 1, -1, 1), (-1, 1, -1, 1), (0, 0, 0, 0), (1, -1, 1, -1)]


def run(variant):
    return two_facings([goat('run', i, legs=RUN_LEGS[i], tongue=variant == 1 and i % 2 == 0) for i in range(6)])


def dash_start():
    return two_facings([goat('crouch', squash=s, lean=-l, angry=True, legs=(0, 0, 1, 1))
                        for s, l in ((1, 0), (2, 1), (3, 1), (3, 2))])


def dash():
    return two_facings([goat('dash', squash=2, stretch=3, angry=True, legs=(-2, -2, 2, 2)),
                        goat('dash', squash=2, stretch=2, angry=True, legs=(-2, -1, 2, 1))])


def dash_end():
    return two_facings([goat('skid', squash=2, lean=1, legs=(2, 2, 2, 2)), goat('skid', squash=1, lean=1, legs=(1, 1, 2, 2)),
                        goat('skid', squash=1, legs=(0, 0, 1, 1)), goat('stand', 0)])


# Quadrant mid-directions, degrees: 0 up-right, 1 up-left, 2 down-left, 3 down-right.
QUADRANT_DIRS = (45, 135, 225, 315)
EFFECT = 48
EFFECT_ORIGIN = (24, 40)


def unit(deg):
    a = math.radians(deg)
    return math.cos(a), -math.sin(a)


def effect_frame(q, kind, t):
    """An effect frame for quadrant q, drawn around the body's middle (origin at its feet)."""
    c = Canvas(EFFECT, EFFECT)
    ox, oy = EFFECT_ORIGIN[0], EFFECT_ORIGIN[1] - 10
    dx, dy = unit(QUADRANT_DIRS[q])
    if kind == 'start':
        # Dust kicked up behind the crouching goat, gathering as the wind-up goes on.
        for i in range(3 + t):
            d = 9 + i * 3 - t
            px, py = ox - dx * d + (i % 2) * 2 - 1, oy + 10 - abs(dy) * 2 - i % 3
            c.disc(px, py, 1.6 - (i % 2) * 0.5 + t * 0.2, '0' if i % 2 else 'a')
        # A tense glint ahead.
        if t >= 2:
            gx, gy = ox + dx * 11, oy + dy * 11
            c.set(int(gx), int(gy), 'w')
            c.set(int(gx) + 1, int(gy), '9')
            c.set(int(gx) - 1, int(gy), '9')
            c.set(int(gx), int(gy) + 1, '9')
            c.set(int(gx), int(gy) - 1, '9')
    elif kind == 'dash':
        # Speed lines trailing behind.
        px, py = -dy, dx
        for i, off in enumerate((-6, -2, 3, 7)):
            length = 8 + ((i + t) % 3) * 3
            start = 8 + (i * 5 + t * 3) % 5
            for s in range(length):
                x = ox - dx * (start + s) + px * off
                y = oy - dy * (start + s) + py * off
                c.set(int(round(x)), int(round(y)), '9')
    else:
        # The skid: dust puffs spreading at the feet, fading.
        for i in range(5 - t):
            ang = QUADRANT_DIRS[q] + 180 + (i - 2) * 28
            ux, uy = unit(ang)
            d = 6 + t * 3 + i % 2
            c.disc(ox + ux * d, EFFECT_ORIGIN[1] - 2 + uy * d * 0.4, 2.2 - t * 0.45, '0' if (i + t) % 2 else 'a')
    return c


def effect(kind, n):
    return [effect_frame(q, kind, t) for q in range(4) for t in range(n)]


def damage_mask():
    """The dash's hit area: the head and horns' reach in the quadrant's direction."""
    frames = []
    for q in range(4):
        c = Canvas(CELL, CELL)
        dx, dy = unit(QUADRANT_DIRS[q])
        cx, cy = 16 + dx * 6, 20 + dy * 5
        for y in range(CELL):
            for x in range(CELL):
                if ((x + 0.5 - cx) / 9) ** 2 + ((y + 0.5 - cy) / 7) ** 2 <= 1:
                    c.set(x, y, 'x')
        frames.append(c)
    return frames


def empty_mask():
    return [Canvas(1, 1)]


def enemy_bullet():
    """A glowing red pellet with a bright core (drawn turned, so its spin shows by the notch)."""
    c = Canvas(8, 8)
    c.disc(4, 4, 3.6, 'D')
    c.disc(4, 4, 2.8, 'd')
    c.disc(3.6, 3.6, 1.4, 'f')
    c.set(5, 2, 'w')
    c.set(6, 4, 'D')
    return [c]


def buff_marker():
    """A fang badge that pops up over a buffed enemy and stays (last frame held)."""
    frames = []
    for t, s in enumerate((0.5, 1.1, 1.35, 1.0)):
        c = Canvas(11, 11)
        c.disc(5.5, 5.5, 4.6 * s, 'U')
        c.disc(5.5, 5.5, 3.6 * s, 'u')
        if s >= 1:
            # Two fangs.
            c.vline(4, 3, 6, 'w')
            c.vline(7, 3, 6, 'w')
            c.set(4, 7, 'v')
            c.set(7, 7, 'v')
        frames.append(c)
    return frames


ORIGIN = [16, 30]
BOX = [10, 8, 22, 30]

SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_enemy_scapegoat_idle_0', 'scapegoat_idle_0.spr', 'The scapegoat standing, breathing.',
     lambda: idle(0), {'frames': 8, 'fps': 6, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_idle_1', 'scapegoat_idle_1.spr', 'The scapegoat standing, blinking and chewing.',
     lambda: idle(1), {'frames': 8, 'fps': 6, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_run_0', 'scapegoat_run_0.spr', 'The scapegoat trotting.',
     lambda: run(0), {'frames': 12, 'fps': 10, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_run_1', 'scapegoat_run_1.spr', 'The scapegoat trotting, tongue out.',
     lambda: run(1), {'frames': 12, 'fps': 10, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_dash_start', 'scapegoat_dash_start.spr', 'The scapegoat crouching, horns lowered.',
     dash_start, {'frames': 8, 'fps': 8, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_dash', 'scapegoat_dash.spr', 'The scapegoat dashing, horns first.',
     dash, {'frames': 4, 'fps': 12, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_dash_end', 'scapegoat_dash_end.spr', 'The scapegoat skidding to a stop.',
     dash_end, {'frames': 8, 'fps': 10, 'origin': ORIGIN, 'bbox': BOX}),
    ('spr_enemy_scapegoat_effect_dash_start', 'scapegoat_effect_dash_start.spr',
     'Dust and a glint as the scapegoat winds up, per quadrant.',
     lambda: effect('start', 4), {'frames': 16, 'fps': 8, 'origin': list(EFFECT_ORIGIN), 'bbox': 'full'}),
    ('spr_enemy_scapegoat_effect_dash', 'scapegoat_effect_dash.spr', 'Speed lines behind the dash, per quadrant.',
     lambda: effect('dash', 3), {'frames': 12, 'fps': 12, 'origin': list(EFFECT_ORIGIN), 'bbox': 'full'}),
    ('spr_enemy_scapegoat_effect_dash_end', 'scapegoat_effect_dash_end.spr', 'Skid dust at the dash\'s end, per quadrant.',
     lambda: effect('end', 4), {'frames': 16, 'fps': 10, 'origin': list(EFFECT_ORIGIN), 'bbox': 'full'}),
    ('spr_enemy_scapegoat_damageMask', 'scapegoat_damage_mask.spr',
     "The dash's hit area per quadrant (a mask: never drawn).",
     damage_mask, {'frames': 4, 'origin': ORIGIN, 'mask': 'precise'}),
    ('spr_emptyMask', 'empty_mask.spr', 'A collision mask with no area: it meets nothing.',
     empty_mask, {'mask': 'precise'}),
    ('spr_bullet_enemy', 'bullet_enemy.spr', "The basic enemy bullet.",
     enemy_bullet, {'origin': 'centre', 'bbox': 'full'}),
    ('spr_buffMarker_werewolf', 'buff_marker_werewolf.spr', "The werewolf buff's badge over an enemy.",
     buff_marker, {'frames': 4, 'fps': 12, 'origin': 'centre'}),
]


def main():
    import canvas
    plain = canvas.write_spr

    def with_colours(path, comment, frames, colours=()):
        plain(path, comment, frames, COLOURS)

    canvas.write_spr = with_colours
    try:
        write_sprite_set(SPR, 'dungeon/enemies', SPRITES, 'enemy_art.py')
    finally:
        canvas.write_spr = plain


if __name__ == '__main__':
    main()
