#!/usr/bin/env python3
"""Writes the townsfolk's sheets (assets/sprites/townsfolk/*.spr) and their manifest entries:
the seven scheduled townsfolk (standing and walking), the shopkeepers and the post clerk,
and the counter mask that the counter states share.

Run from anywhere: python3 scripts/art/townsfolk_art.py. Sheets hold four rows of equal
length, right, up, left, down; each frame is 16 x 24 with the feet at (8, 23), drawn like
the player (scripts/art/figures.py). Every person differs in build, hair and clothes:

  yang       an old lady: white hair in a bun, a lilac cardigan, a long skirt, a red scarf
  huli       a sharp young woman: a long copper side ponytail, a teal jacket, black trousers
  rongyuan   the skewer cook who paints: a pink bob under a beret, a cream shirt, a wood apron
  shuitun    a big easy-going man: short brown hair, a wide tea sweater, green trousers
  laoshu     a small careful fellow: grey hair, round glasses, a blue waistcoat
  nangua     the farmer: a straw hat, an orange shirt, blue dungarees
  dianzhang  the shop manager: dark hair in a bun, round glasses, a rose cardigan, a green apron
  tuzi, baihuli, xiongmao, lang, clerk: the shopkeepers and the post clerk (standing only)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import portraits as P  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

PEOPLE = {
    'yang': dict(hair='w', hair2='W', style='bun', top='m', top2='P', legs='P', skirt=True, scarf='r', short=1,
                 shoe='H'),
    'huli': dict(hair='O', hair2='R', style='side', top='E', top2='k', legs='q', shoe='k', fringe=True),
    'rongyuan': dict(hair='p', hair2='P', style='bob', top='w', top2='W', legs='D', apron='h', hat='beret', shoe='H'),
    'shuitun': dict(hair='h', hair2='H', style='short', top='T', top2='h', legs='E', wide=True, shoe='H'),
    'laoshu': dict(hair='g', hair2='G', style='short', top='w', top2='W', legs='n', vest='B', glasses=True, short=2,
                   shoe='k'),
    'nangua': dict(hair='Y', hair2='T', style='short', top='o', top2='O', legs='B', dungarees=True, hat='straw',
                   shoe='H'),
    'dianzhang': dict(hair='K', hair2='k', style='bun', top='P', top2='R', legs='q', apron='e', glasses=True,
                      shoe='k'),
    # fixed figures
    'tuzi': dict(hair='w', hair2='g', style='long', top='y', top2='Y', legs='h', apron='w', shoe='H', fringe=True),
    'baihuli': dict(hair='W', hair2='g', style='bob', top='r', top2='R', legs='q', apron='w', shoe='k'),
    'xiongmao': dict(hair='k', hair2='K', style='short', top='w', top2='g', legs='k', wide=True, apron='r',
                     hat='cook', shoe='k'),
    'lang': dict(hair='G', hair2='n', style='short', top='D', top2='k', legs='n', beard=True, hat='cap', shoe='k'),
    'clerk': dict(hair='h', hair2='H', style='side', top='B', top2='D', legs='q', shoe='k', hat='cap_post'),
}

SKIN, SHADE = 's', 'S'


def _person(p, facing, step=0, bob=0):
    """One pose, seen from the right, up or down (left mirrors right)."""
    c = Canvas(16, 24)
    y0 = 4 + bob + p.get('short', 0)
    shoe = p.get('shoe', 'k')
    wide = 1 if p.get('wide') else 0
    legs = p['legs']
    # legs, or a long skirt with the feet below it
    if p.get('skirt'):
        c.rect(4 - wide, y0 + 13, 8 + 2 * wide, 5, legs)
        c.hline(4, 11, y0 + 17, p['top2'])
        if facing in ('right', 'left'):
            c.rect(7 + step, y0 + 18, 3, 1, shoe)
        else:
            c.rect(5, y0 + 18, 2, 1, shoe); c.rect(9, y0 + 18, 2, 1, shoe)
    elif facing in ('right', 'left'):
        for x in (6 + step, 9 - step):
            c.rect(x, y0 + 14, 2, 4, legs); c.rect(x, y0 + 18, 3 if facing == 'right' else 2, 1, shoe)
    else:
        for i, x in enumerate((5, 9)):
            lift = 1 if (step == 1 and i == 0) or (step == -1 and i == 1) else 0
            c.rect(x, y0 + 14, 2, 4 - lift, legs); c.rect(x, y0 + 18 - lift, 2, 1, shoe)
    # torso
    top, top2 = p['top'], p['top2']
    c.rect(4 - wide, y0 + 8, 8 + 2 * wide, 7, top)
    c.vline(4 - wide, y0 + 8, y0 + 14, top2)
    if p.get('dungarees'):
        if facing == 'down':
            c.rect(5, y0 + 10, 6, 5, legs); c.set(5, y0 + 8, legs); c.set(10, y0 + 8, legs)
            c.vline(5, y0 + 8, y0 + 9, legs); c.vline(10, y0 + 8, y0 + 9, legs); c.set(7, y0 + 11, 'y')
        elif facing == 'up':
            c.rect(5, y0 + 11, 6, 4, legs); c.vline(6, y0 + 8, y0 + 10, legs); c.vline(9, y0 + 8, y0 + 10, legs)
        else:
            c.rect(7, y0 + 10, 5, 5, legs); c.vline(9, y0 + 8, y0 + 9, legs)
    if p.get('vest'):
        v = p['vest']
        if facing == 'down':
            c.rect(4, y0 + 8, 3, 7, v); c.rect(9, y0 + 8, 3, 7, v); c.set(7, y0 + 12, 'y')
        elif facing == 'up':
            c.rect(4, y0 + 8, 8, 7, v)
        else:
            c.rect(5, y0 + 8, 5, 7, v)
    if p.get('apron'):
        a = p['apron']
        if facing == 'down':
            c.rect(5, y0 + 9, 6, 6, a); c.hline(5, 10, y0 + 9, top2)
        elif facing in ('right', 'left'):
            c.rect(8, y0 + 9, 4 + wide, 6, a)
        else:
            c.hline(5, 10, y0 + 10, a); c.set(7, y0 + 11, a); c.set(8, y0 + 11, a)
    # arms swing opposite the legs
    sw = -step
    if facing in ('right', 'left'):
        c.rect(7 + sw, y0 + 9, 2, 5, top); c.set(7 + sw, y0 + 14, SKIN); c.set(8 + sw, y0 + 14, SKIN)
    else:
        c.rect(3 - wide, y0 + 9 + max(0, sw), 1, 5, top); c.rect(12 + wide, y0 + 9 + max(0, -sw), 1, 5, top)
        c.set(3 - wide, y0 + 14 + max(0, sw), SKIN); c.set(12 + wide, y0 + 14 + max(0, -sw), SKIN)
    if p.get('scarf'):
        c.hline(4, 11, y0 + 8, p['scarf'])
        if facing == 'down':
            c.vline(9, y0 + 9, y0 + 11, p['scarf'])
        elif facing in ('right', 'left'):
            c.vline(4, y0 + 9, y0 + 11, p['scarf'])
    # head
    hair, hair2 = p['hair'], p['hair2']
    c.rect(4, y0, 8, 8, SKIN)
    c.rect(4, y0 - 1, 8, 3, hair); c.hline(5, 10, y0 - 2, hair)
    style = p['style']
    if facing == 'up':
        c.rect(4, y0, 8, 7, hair)
        c.hline(5, 10, y0 + 6, hair2)
    elif facing == 'down':
        c.vline(4, y0, y0 + 3, hair); c.vline(11, y0, y0 + 3, hair)
        c.set(6, y0 + 4, 'k'); c.set(9, y0 + 4, 'k')
        c.set(5, y0 + 6, 'p'); c.set(10, y0 + 6, 'p')
        c.hline(7, 8, y0 + 6, SHADE)
        if p.get('fringe'):
            c.hline(5, 9, y0 + 1, hair)
    else:
        c.rect(4, y0, 4, 6, hair); c.set(10, y0 + 4, 'k'); c.set(11, y0 + 6, SHADE); c.set(9, y0 + 6, 'p')
        if p.get('fringe'):
            c.hline(8, 10, y0 + 1, hair)
    if p.get('beard') and facing != 'up':
        if facing == 'down':
            c.rect(5, y0 + 6, 6, 2, hair); c.hline(7, 8, y0 + 6, SHADE)
        else:
            c.rect(8, y0 + 6, 4, 2, hair)
    if p.get('glasses') and facing != 'up':
        if facing == 'down':
            for gx in (5, 8):
                c.frame(gx, y0 + 3, 3, 3, 'K')
            c.set(6, y0 + 4, 'b'); c.set(9, y0 + 4, 'b')
        else:
            c.frame(9, y0 + 3, 3, 3, 'K'); c.set(10, y0 + 4, 'b')
    # hair styles
    if style == 'bun':
        if facing == 'up':
            c.rect(6, y0 - 4, 4, 3, hair); c.hline(7, 8, y0 - 4, hair2)
        elif facing == 'down':
            c.rect(6, y0 - 4, 4, 2, hair)
        else:
            c.rect(2, y0 - 2, 3, 3, hair); c.set(2, y0 - 2, hair2)
    elif style == 'side':
        if facing == 'down':
            c.rect(11, y0 + 1, 2, 7, hair); c.set(12, y0 + 8, hair2)
        elif facing == 'up':
            c.rect(10, y0 + 4, 2, 7, hair)
        else:
            c.rect(2, y0 + 1, 2, 7, hair); c.set(3, y0 + 8, hair2)
    elif style == 'long':
        if facing == 'down':
            c.vline(4, y0, y0 + 8, hair); c.vline(11, y0, y0 + 8, hair)
        elif facing == 'up':
            c.rect(4, y0 + 7, 8, 3, hair); c.hline(4, 11, y0 + 9, hair2)
        else:
            c.rect(3, y0 + 1, 3, 9, hair)
    elif style == 'bob':
        if facing == 'down':
            c.vline(4, y0, y0 + 6, hair); c.vline(11, y0, y0 + 6, hair); c.hline(5, 10, y0 + 1, hair)
        elif facing == 'up':
            c.hline(4, 11, y0 + 7, hair2)
        else:
            c.rect(3, y0, 4, 7, hair); c.hline(8, 10, y0 + 1, hair)
    # hats
    hat = p.get('hat')
    if hat == 'straw':
        c.hline(2, 13, y0, 'y'); c.rect(4, y0 - 3, 8, 3, 'y'); c.hline(4, 11, y0 - 1, 'R')
    elif hat == 'beret':
        c.rect(4, y0 - 3, 8, 2, 'Y'); c.hline(3, 12, y0 - 1, 'Y'); c.set(8, y0 - 4, 'Y')
    elif hat == 'cook':
        c.rect(4, y0 - 5, 8, 5, 'w'); c.hline(4, 11, y0 - 1, 'W')
    elif hat in ('cap', 'cap_post'):
        col = 'D' if hat == 'cap_post' else 'h'
        c.rect(4, y0 - 2, 8, 2, col)
        if facing == 'right':
            c.hline(11, 13, y0, col)
        elif facing == 'down':
            c.hline(4, 11, y0, col)
        if hat == 'cap_post' and facing == 'down':
            c.set(7, y0 - 1, 'y'); c.set(8, y0 - 1, 'y')
    # rounded head
    for x, y in ((4, y0 - 1), (11, y0 - 1), (4, y0 + 7), (11, y0 + 7)):
        if c.get(x, y) in (SKIN, hair):
            c.set(x, y, '.')
    c.outline('k')
    return c


DIRS = ('right', 'up', 'left', 'down')


def _row(p, facing, poses):
    out = []
    for step, bob in poses:
        c = _person(p, 'right' if facing == 'left' else facing, step, bob)
        if facing == 'left':
            m = Canvas(16, 24); m.paste(c, 0, 0, flip=True); c = m
        out.append(c)
    return out


def idle(name):
    poses = [(0, 0), (0, 0), (0, 1), (0, 1)]  # a slow breath
    return [f for d in DIRS for f in _row(PEOPLE[name], d, poses)]


def run(name):
    poses = [(1, 0), (0, -1), (-1, 0), (-1, 0), (0, -1), (1, 0)]
    return [f for d in DIRS for f in _row(PEOPLE[name], d, poses)]


# --- portraits: busts in the dialogue box's style (scripts/art/portraits.py), one mood each ---

BUSTS = {
    # hair, dark, light, clothes, clothes shade, fringe locks, extras
    'yang': ('w', 'g', 'W', 'm', 'D', [(18, 23, 3), (24, 31, 1), (33, 40, 1), (41, 46, 3)], ('bun', 'scarf', 'lines')),
    'huli': ('O', 'R', 'o', 'E', 'k', [(18, 22, 5), (23, 27, 6), (29, 34, 2), (36, 46, 3)], ('side', 'collar')),
    'rongyuan': ('p', 'P', 'w', 'w', 'W', [(18, 24, 6), (25, 39, 5), (40, 46, 6)], ('bob', 'beret', 'apron')),
    'shuitun': ('h', 'H', 'j', 'T', 'h', [(19, 25, 1), (27, 34, 2), (36, 44, 1)], ('sleepy', 'wide')),
    'laoshu': ('g', 'G', 'w', 'B', 'D', [(19, 24, 1), (25, 30, 2), (33, 38, 1), (40, 45, 2)], ('glasses', 'shirt')),
    'nangua': ('Y', 'T', 'y', 'o', 'O', [(19, 26, 2), (28, 36, 1), (38, 45, 2)], ('straw', 'straps')),
    'tuzi': ('w', 'g', 'W', 'y', 'Y', [(18, 23, 5), (24, 30, 3), (32, 39, 3), (40, 46, 5)], ('long',)),
    'baihuli': ('W', 'g', 'w', 'r', 'R', [(18, 24, 6), (25, 39, 4), (40, 46, 6)], ('bob', 'apron_w')),
    'xiongmao': ('k', 'K', 'n', 'w', 'g', [(19, 27, 1), (29, 36, 2), (38, 45, 1)], ('cook', 'apron_r', 'wide')),
    'lang': ('G', 'n', 'g', 'D', 'k', [(19, 25, 1), (27, 35, 1), (37, 45, 1)], ('beard', 'cap')),
}


def bust(who):
    hair, dark, light, cloth, shade, locks, extra = BUSTS[who]
    c = Canvas(P.W, P.H)
    if 'bun' in extra:
        P._ellipse(c, 32, 13, 7, 6, hair)
        c.hline(28, 31, 10, light)
    if 'side' in extra:
        P._ellipse(c, 51, 48, 5, 14, hair)
        P._ellipse(c, 52, 50, 1.6, 8, dark)
    if 'long' in extra:
        c.rect(13, 30, 6, 34, hair)
        c.rect(45, 30, 6, 34, hair)
    if 'bob' in extra:
        c.rect(14, 30, 6, 22, hair)
        c.rect(44, 30, 6, 22, hair)
    P._torso(c, cloth, shade)
    if 'wide' in extra:
        for y in range(62, P.H):
            c.hline(4, 59, y, cloth)
            c.set(4, y, shade)
            c.set(59, y, shade)
    if 'apron' in extra:
        c.rect(20, 66, 24, 14, 'h')
        c.hline(20, 43, 66, 'H')
    if 'apron_w' in extra:
        c.rect(20, 66, 24, 14, 'w')
        c.hline(20, 43, 66, 'W')
    if 'apron_r' in extra:
        c.rect(20, 66, 24, 14, 'r')
        c.hline(20, 43, 66, 'R')
    if 'straps' in extra:
        c.rect(22, 62, 4, 18, 'B')
        c.rect(38, 62, 4, 18, 'B')
        c.rect(22, 72, 20, 8, 'B')
        c.set(24, 64, 'y')
        c.set(39, 64, 'y')
    if 'shirt' in extra:
        c.rect(26, 58, 12, 22, 'w')
        c.vline(31, 60, 79, 'W')
        for by in (64, 69, 74):
            c.set(32, by, 'y')
    if 'collar' in extra:
        for y in range(58, 66):
            c.hline(24 - (y - 58), 25, y, 'l')
            c.hline(38, 39 + (y - 58), y, 'l')
    if 'scarf' in extra:
        c.rect(20, 56, 24, 6, 'r')
        c.rect(34, 60, 5, 12, 'r')
        c.hline(20, 43, 61, 'R')
    P._neck(c)
    P._head(c)
    P._face(c, 'normal', dark)
    if 'sleepy' in extra:  # half-closed eyes: lids over the tops
        for ex in (24, 37):
            c.rect(ex - 1, 35, 6, 3, 's')
            c.hline(ex - 1, ex + 4, 37, 'k')
    if 'lines' in extra:  # laugh lines at the eyes' corners
        c.set(21, 39, 'S')
        c.set(22, 40, 'S')
        c.set(43, 39, 'S')
        c.set(42, 40, 'S')
    if 'glasses' in extra:
        for gx in (22, 35):
            c.frame(gx, 34, 8, 8, 'k')
        c.hline(30, 34, 37, 'k')
    if 'beard' in extra:
        for y in range(44, 52):
            for x in range(20, 45):
                if c.get(x, y) in ('s', 'S') and not (28 <= x <= 35 and 45 <= y <= 47):
                    c.set(x, y, hair)
        P._mouth(c, 'normal')
    P._fringe(c, hair, dark, light, locks)
    if 'beret' in extra:
        P._ellipse(c, 30, 21, 15, 5, 'Y')
        c.set(30, 15, 'Y')
        c.hline(18, 42, 24, 'y')
    if 'straw' in extra:
        P._ellipse(c, 32, 22, 25, 5, 'y')
        P._ellipse(c, 32, 15, 13, 7, 'y', y_to=21)
        c.hline(19, 45, 20, 'R')
        c.hline(10, 54, 24, 'Y')
    if 'cook' in extra:
        c.rect(19, 4, 26, 18, 'w')
        c.hline(19, 44, 21, 'W')
        c.vline(26, 6, 18, 'W')
        c.vline(37, 6, 18, 'W')
    if 'cap' in extra:
        P._ellipse(c, 32, 20, 15, 6, 'h', y_to=22)
        c.hline(17, 50, 23, 'H')
    c.outline('k')
    return c


def counter_mask():
    """The counter states' collision box: a shopkeeper's width behind a counter, reaching
    down over a counter one cell deep to its front, where the player's reach probe finds it
    from the guests' side (the feet at row 23, the counter's front 16 rows below)."""
    c = Canvas(16, 40)
    c.rect(0, 12, 16, 28, 'k')
    return [c]


BOX = [4, 16, 11, 23]  # 7 wide around x, 7 high up to the feet, as the player's

SCHEDULED = ('yang', 'huli', 'rongyuan', 'shuitun', 'laoshu', 'nangua', 'dianzhang')
FIXED = ('tuzi', 'baihuli', 'xiongmao', 'lang', 'clerk')


def sprites():
    out = []
    for n in SCHEDULED:
        desc = PEOPLE[n]
        out.append((f'spr_npc_{n}_idle', f'{n}_idle.spr', f'{n} standing: rows right, up, left, down; a slow breath.',
                    lambda n=n: idle(n), {'frames': 16, 'fps': 3, 'origin': [8, 23], 'bbox': BOX}))
        out.append((f'spr_npc_{n}_run', f'{n}_run.spr', f'{n} walking: rows right, up, left, down; six frames a stride.',
                    lambda n=n: run(n), {'frames': 24, 'fps': 10, 'origin': [8, 23], 'bbox': BOX}))
        del desc
    for n in FIXED:
        out.append((f'spr_npc_{n}', f'{n}.spr', f'{n} at work: rows right, up, left, down; a slow breath.',
                    lambda n=n: idle(n), {'frames': 16, 'fps': 3, 'origin': [8, 23], 'bbox': BOX}))
    for n in BUSTS:
        out.append((f'spr_portrait_{n}_normal', f'portrait_{n}.spr', f'{n} in the dialogue box.',
                    lambda n=n: [bust(n)], {'origin': [32, 79]}))
    out.append(('spr_npc_counter_mask', 'counter_mask.spr',
                'The collision box of a townsperson behind a counter (never drawn).', counter_mask,
                {'origin': [8, 23], 'bbox': 'full'}))
    return out


def main():
    write_sprite_set(SPR, 'townsfolk', sprites(), 'townsfolk_art.py')


if __name__ == '__main__':
    main()
