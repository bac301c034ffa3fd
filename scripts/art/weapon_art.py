#!/usr/bin/env python3
"""Writes the dungeon gun's text sprites (assets/sprites/weapons/*.spr) and their manifest
entries: the bubble gun and its ammo pack, the heat gauge, the muzzle flash and the hit
splash, every bullet kind (also its icon), the popping boba's burst and smoke, and the
freeze trail's speck.

Run from anywhere: python3 scripts/art/weapon_art.py. Entries of these sprites in the
manifest are replaced where they stand; new ones are added at the end.

Bullets are drawn at the size they fly at (the game scales a sprite to the kind's diameter
by its box width), so most show pixel for pixel.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
FOLDER = 'weapons'

# The gun room's own colours (keys not in the shared palette).
COLOURS = [
    ('1', '#3a2418'),  # tapioca dark
    ('2', '#5a3622'),  # tapioca
    ('3', '#8a5a3c'),  # tapioca light
    ('4', '#d9b08c'),  # tapioca glint
    ('5', '#ff9d3aee'),  # popping juice
    ('6', '#ffd27acc'),  # popping juice light
    ('7', '#e9f4ffcc'),  # sago
    ('8', '#9c2f2f'),  # red bean
    ('9', '#6b1d22'),  # red bean dark
    ('a', '#ffc9dc'),  # petal light
    ('c', '#f49ab9'),  # petal
    ('d', '#f7f4e6cc'),  # coconut jelly
    ('f', '#e2dcc3cc'),  # coconut jelly shade
    ('i', '#ffffffee'),  # glint
    ('u', '#7fd0ff'),  # bubble tank
    ('x', '#c8ecff'),  # bubble tank light
    ('z', '#9aa0b8'),  # gun metal
    ('A', '#cfd4e6'),  # gun metal light
    ('C', '#ffffffaa'),  # splash
    ('F', '#ffffff66'),  # splash faint
    ('I', '#fff2b0'),  # flash core
    ('J', '#ffb347cc'),  # flash
    ('L', '#8c8a94aa'),  # smoke
    ('M', '#b4b2bc88'),  # smoke light
    ('N', '#6c6a7466'),  # smoke dark
    ('U', '#ffffff'),  # gauge
    ('V', '#8b8b8b'),  # gauge shade
]


def pearl(d, dark, mid, light, glint):
    c = Canvas(d, d)
    r = d / 2
    c.disc(r, r, r, dark)
    c.disc(r - 0.4, r - 0.4, r - 1, mid)
    if d >= 5:
        c.disc(r - 1, r - 1, max(1, r - 2.5), light)
    c.set(int(r - r / 2), int(r - r / 2), glint)
    return c


def gun():
    c = Canvas(24, 12)
    # Tank-fed bubble blaster seen from the side, muzzle to the right; pivot at the grip.
    c.rect(2, 4, 16, 5, 'z')
    c.hline(2, 17, 4, 'A')
    c.rect(18, 5, 5, 3, 'z')
    c.hline(18, 22, 5, 'A')
    c.rect(22, 4, 2, 5, 'G')
    c.disc(9, 3, 3, 'u')
    c.disc(8.5, 2.5, 1.5, 'x')
    c.rect(4, 8, 3, 4, 'n')
    c.rect(10, 8, 2, 2, 'n')
    c.set(5, 9, 'G')
    c.outline('k')
    return [c]


def ammo_pack():
    c = Canvas(8, 10)
    c.rect(1, 1, 6, 8, 'u')
    c.vline(2, 2, 7, 'x')
    c.hline(1, 6, 1, 'x')
    c.rect(2, 0, 4, 1, 'z')
    c.disc(4.5, 5.5, 1, 'w')
    c.outline('k')
    return [c]


def heat_bg():
    c = Canvas(22, 4)
    c.frame(0, 0, 22, 4, 'U')
    c.hline(1, 20, 2, 'V')
    return [c]


def heat_marker():
    c = Canvas(3, 6)
    c.rect(0, 0, 3, 6, 'U')
    c.vline(1, 1, 4, 'V')
    return [c]


def fire_effect():
    frames = []
    for f, (r, core) in enumerate([(4, 3), (5, 3.5), (4, 2), (2.5, 1)]):
        c = Canvas(12, 12)
        c.disc(4 + f * 0.6, 6, r, 'J')
        c.disc(3 + f * 0.6, 6, core, 'I')
        for a in (-35, 0, 35):
            l = r + 2 - f
            for t in range(int(l)):
                c.set(int(4 + (r + t) * math.cos(math.radians(a))), int(6 - (r + t) * math.sin(math.radians(a))), 'J')
        frames.append(c)
    return frames


def hit_effect():
    frames = []
    for f in range(5):
        c = Canvas(12, 12)
        r = 1.5 + f * 1.1
        for k in range(8):
            a = k * math.pi / 4 + 0.3
            x, y = 6 + r * math.cos(a), 6 + r * math.sin(a)
            c.set(int(x), int(y), 'C' if f < 3 else 'F')
            if f < 2:
                c.set(int(6 + (r - 1) * math.cos(a)), int(6 + (r - 1) * math.sin(a)), 'w')
        if f == 0:
            c.disc(6, 6, 2, 'w')
        frames.append(c)
    return frames


def red_bean():
    c = Canvas(7, 7)
    for y in range(7):
        for x in range(7):
            dx, dy = (x + 0.5 - 3.5) / 3.4, (y + 0.5 - 3.5) / 2.6
            if dx * dx + dy * dy <= 1:
                c.set(x, y, '8')
    c.hline(1, 5, 5, '9')
    c.set(0, 4, '9')
    c.set(6, 4, '9')
    c.hline(3, 4, 2, 'w')
    c.set(2, 2, 'i')
    return [c]


def sakura():
    c = Canvas(6, 6)
    rows = ['..cc..', '.caac.', 'caaaac', 'caaaac', '.cPPc.', '..cc..']
    for y, row in enumerate(rows):
        for x, k in enumerate(row):
            if k != '.':
                c.set(x, y, k)
    c.set(2, 1, 'i')
    return [c]


def coconut():
    c = Canvas(15, 15)
    c.rect(1, 1, 13, 13, 'd')
    c.frame(1, 1, 13, 13, 'f')
    c.hline(2, 12, 2, 'i')
    c.vline(2, 2, 11, 'i')
    c.rect(9, 9, 3, 3, 'f')
    c.set(4, 4, 'w')
    return [c]


def explode():
    frames = []
    for f in range(12):
        c = Canvas(32, 32)
        t = f / 11
        r = 3 + 12 * (1 - (1 - t) ** 2)
        if f < 9:
            c.disc(16, 16, r, '5' if f < 6 else '6')
            if f < 7:
                c.disc(16, 16, r * (0.6 - t * 0.4), '6')
            if f < 3:
                c.disc(16, 16, r * 0.35, 'i')
        # Droplets thrown out on eight spokes.
        for k in range(8):
            a = k * math.pi / 4 + (0.2 if k % 2 else 0)
            d = r + 1 + f * 0.8
            if d < 15.5:
                x, y = 16 + d * math.cos(a), 16 + d * math.sin(a)
                c.disc(x, y, 1.2 if f < 8 else 0.8, '5' if f < 8 else '6')
        if f >= 9:
            c.disc(16, 16, r * (1.2 - t), 'F')
        frames.append(c)
    return frames


def smoke():
    frames = []
    puffs = [(-5, -2, 4), (4, -3, 5), (0, 4, 4.5), (-3, 6, 3), (6, 4, 3)]
    for f in range(6):
        c = Canvas(32, 32)
        for i, (dx, dy, r) in enumerate(puffs):
            g = 1 + f * 0.35
            cx, cy = 16 + dx * g, 16 + dy * g - f * 0.8
            rr = r * (0.8 + f * 0.12)
            c.disc(cx, cy, rr, 'L')
            c.disc(cx - 1, cy - 1, rr * 0.6, 'M')
            if i % 2 == 0:
                c.disc(cx + 1, cy + 1, rr * 0.3, 'N')
        frames.append(c)
    return frames


def speck():
    c = Canvas(3, 3)
    c.set(1, 0, 'w')
    c.rect(0, 1, 3, 1, 'w')
    c.set(1, 2, 'w')
    return [c]


def centre(w, h):
    return [w // 2, h // 2]


def entries():
    # name, file, comment, make, manifest fields
    return [
        ('spr_gun_babo', 'gun_babo.spr', 'The bubble gun, muzzle to the right; the pivot at the grip.', gun,
         {'origin': [4, 6], 'mask': 'box'}),
        ('spr_ammoPack_bubble', 'ammo_pack.spr', 'The bubble tank on the player\'s back.', ammo_pack,
         {'origin': [4, 5]}),
        ('spr_weapon_heat_bg', 'heat_bg.spr', 'The heat gauge\'s frame (tinted by its heat).', heat_bg,
         {'origin': [1, 2]}),
        ('spr_weapon_heat', 'heat_marker.spr', 'The heat gauge\'s marker.', heat_marker, {'origin': [1, 3]}),
        ('spr_fireEffect', 'fire_effect.spr', 'The muzzle flash, pointing right.', fire_effect,
         {'frames': 4, 'fps': 30, 'origin': [2, 6]}),
        ('spr_hitEffect', 'hit_effect.spr', 'A pearl\'s splash on a wall or an enemy.', hit_effect,
         {'frames': 5, 'fps': 30, 'origin': [6, 6]}),
        ('spr_bullet_boba', 'bullet_boba.spr', 'A tapioca pearl (the boba, also its icon).',
         lambda: [pearl(8, '1', '2', '3', '4')], {'origin': [4, 4], 'bbox': 'full'}),
        ('spr_bullet_bigBoba', 'bullet_bigBoba.spr', 'A big tapioca pearl.',
         lambda: [pearl(13, '1', '2', '3', '4')], {'origin': [6, 6], 'bbox': 'full'}),
        ('spr_bullet_bobo', 'bullet_bobo.spr', 'A small chewy pearl.',
         lambda: [pearl(5, '2', '3', '3', '4')], {'origin': [2, 2], 'bbox': 'full'}),
        ('spr_bullet_sago', 'bullet_sago.spr', 'A sago pearl.', lambda: [pearl(2, '7', '7', '7', 'i')],
         {'origin': [1, 1], 'bbox': 'full'}),
        ('spr_bullet_poppingBoba', 'bullet_poppingBoba.spr', 'A popping boba, juice in a thin skin.',
         lambda: [pearl(8, 'O', '5', '6', 'i')], {'origin': [4, 4], 'bbox': 'full'}),
        ('spr_bullet_redbean', 'bullet_redbean.spr', 'A red bean.', red_bean, {'origin': [3, 3], 'bbox': 'full'}),
        ('spr_bullet_sakuraPetal', 'bullet_sakuraPetal.spr', 'A sakura petal.', sakura,
         {'origin': [3, 3], 'bbox': 'full'}),
        ('spr_bullet_coconutJelly', 'bullet_coconutJelly.spr', 'A cube of coconut jelly, thrown spinning.',
         coconut, {'origin': [7, 7], 'bbox': 'full'}),
        ('spr_bullet_explode', 'bullet_explode.spr', 'The popping boba\'s burst: a splash of juice.', explode,
         {'frames': 12, 'fps': 30, 'origin': [16, 16], 'mask': 'precise'}),
        ('spr_poppingSmok', 'popping_smoke.spr', 'The burst\'s sweet smoke, drifting up over three seconds.',
         smoke, {'frames': 6, 'origin': [16, 16]}),
        ('spr_part_bullet_freeze', 'part_freeze.spr', 'A frost speck of the freeze trail.', speck,
         {'origin': [1, 1]}),
    ]


def main():
    out = os.path.join(SPR, FOLDER)
    os.makedirs(out, exist_ok=True)
    es = entries()
    for name, fname, comment, make, _ in es:
        write_spr(os.path.join(out, fname), comment + '\nMade by scripts/art/weapon_art.py.', make(), COLOURS)
    path = os.path.join(SPR, 'manifest.json')
    man = json.load(open(path))
    ours = {e[0]: e for e in es}
    kept, seen = [], set()
    for s in man['sprites']:
        if s['name'] in ours:
            e = ours[s['name']]
            s = {'name': e[0], 'spr': FOLDER + '/' + e[1]}
            s.update(e[4])
            seen.add(e[0])
        kept.append(s)
    for name, fname, _, _, extra in es:
        if name not in seen:
            e = {'name': name, 'spr': FOLDER + '/' + fname}
            e.update(extra)
            kept.append(e)
    lines = [json.dumps(e, ensure_ascii=False) for e in kept]
    text = '{\n  "palette": %s,\n  "sprites": [\n    ' % json.dumps(man['palette'])
    text += ',\n    '.join(lines) + '\n  ]\n}\n'
    open(path, 'w').write(text)


if __name__ == '__main__':
    main()
