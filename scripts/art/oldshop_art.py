#!/usr/bin/env python3
"""Writes the sprites of the tea shop as it was (assets/sprites/shop_old/*.spr) and their
manifest entries.

Run from anywhere: python3 scripts/art/oldshop_art.py. It draws:

  spr_beveragesShop_customer1..6  the six earlier guests' walking sheets (rows right, up,
        left, down), drawn like the townsfolk; each stands on the first frame of its facing
  spr_customer_feedback   the older guests' verdict, frames bad, ok, good, in a bubble
  spr_chair_old           the older room's bentwood chair, frame q faces q x 90 deg
  spr_desk_old            a seat marker's mask (the desks mark the seats; never drawn)
  spr_station_menu        the menu board on its stand; spr_menu_board the board read close up
  spr_station_iceMachine, spr_station_milkTea (off, usable, selected), spr_station_coffeeMachine
                          the older counter's machines
  spr_oldshop_*           the older rooms' props: the brass lamp, the crates of tea, the framed
                          poster, the old gramophone, the counter bell
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import townsfolk_art as TF  # noqa: E402
import shop_art as SA  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# The earlier guests: people of the shop's first years, each with its own look.
EARLIER = {
    1: dict(hair='H', hair2='k', style='short', top='B', top2='D', legs='n', shoe='k', hat='cap'),
    2: dict(hair='Y', hair2='T', style='bob', top='p', top2='P', legs='D', shoe='H', skirt=True),
    3: dict(hair='k', hair2='K', style='long', top='e', top2='E', legs='q', shoe='k', glasses=True),
    4: dict(hair='O', hair2='R', style='bun', top='y', top2='Y', legs='h', shoe='H', scarf='r'),
    5: dict(hair='g', hair2='G', style='side', top='m', top2='D', legs='k', shoe='k', vest='h', fringe=True),
    6: dict(hair='h', hair2='H', style='short', top='r', top2='R', legs='B', shoe='H', hat='beret', wide=True),
}


def earlier_guest(n):
    name = f'earlier_guest_{n}'
    TF.PEOPLE[name] = EARLIER[n]
    return TF.run(name)


def feedback():
    """The older verdict: an angry, a plain and a happy face in the shop's bubble."""
    return [SA.face(m) for m in ('angry', 'ok', 'great')]


def chair_old():
    """A bentwood chair from above: a cushioned seat, the curved back away from the table."""
    base = Canvas(16, 16)
    base.rect(3, 4, 10, 9, 'O'); base.rect(4, 5, 8, 7, 'o'); base.hline(5, 10, 6, 'y')
    base.rect(2, 12, 12, 3, 'H'); base.hline(3, 12, 12, 'h')
    base.set(2, 12, '.'); base.set(13, 12, '.')
    base.outline('k')
    # the base faces up (its back at the bottom); frame q faces q x 90 deg, the back behind
    return [SA._turn(base, q) for q in (1, 0, 3, 2)]


def desk_mask():
    c = Canvas(8, 8)
    c.rect(0, 0, 8, 8, 'k')
    return [c]


def menu_stand():
    """The menu board on its easel at the end of the counter: chalk lines and a cup."""
    c = Canvas(20, 28)
    c.vline(3, 14, 27, 'H'); c.vline(16, 14, 27, 'H'); c.vline(10, 20, 27, 'h')
    c.rect(1, 1, 18, 15, 'h'); c.rect(2, 2, 16, 13, 'q')
    for i, (y, col) in enumerate(((4, 'w'), (7, 'y'), (10, 'w'))):
        c.hline(4, 10 - (i % 2) * 2, y, col); c.hline(13, 15, y, 'g')
    c.disc(13, 12, 1.5, 't')
    c.outline('k')
    return [c]


def menu_board():
    """The menu board read close up, filling the screen: a chalkboard in a wooden frame with the
    drinks drawn in chalk, each with its price in coins."""
    c = Canvas(320, 180)
    c.rect(0, 0, 320, 180, 'H')
    c.rect(4, 4, 312, 172, 'h'); c.rect(10, 10, 300, 160, 'q')
    c.speckle(10, 10, 300, 160, 'Q', 900, 7)
    # chalk border and the shop's cup in the middle of the top
    c.frame(16, 16, 288, 148, 'g')
    c.disc(160, 30, 9, 'w'); c.disc(160, 30, 7, 'q'); c.rect(154, 22, 13, 3, 'w'); c.vline(163, 12, 22, 'w')
    drinks = [('t', 'k'), ('w', 'k'), ('O', 'k'), ('l', 'E'), ('p', 'P'), ('y', 'Y')]
    for i, (liquid, pearls) in enumerate(drinks):
        col, row = i % 2, i // 2
        x, y = 40 + col * 140, 52 + row * 36
        # a chalk cup: its outline, the drink, the pearls at the bottom, the straw
        c.frame(x, y, 14, 22, 'w'); c.rect(x + 1, y + 5, 12, 16, liquid)
        for px in range(x + 2, x + 12, 3):
            c.set(px, y + 19, pearls); c.set(px + 1, y + 18, pearls)
        c.vline(x + 9, y - 6, y + 4, 'r')
        # chalk words as strokes, then the price in coins
        for j, w in enumerate((46, 34)):
            c.hline(x + 22, x + 22 + w - (i % 3) * 4, y + 6 + j * 7, 'w' if j == 0 else 'g')
        for k in range(2 + i % 3):
            c.disc(x + 92 + k * 9, y + 12, 3, 'y'); c.disc(x + 92 + k * 9, y + 12, 1.5, 'Y')
    # a little chalk flourish at the bottom
    for x in range(40, 280, 12):
        c.set(x, 158, 'p'); c.set(x + 1, 157, 'p'); c.set(x + 2, 158, 'p')
    return [c]


def ice_machine():
    c = Canvas(16, 24)
    c.rect(1, 4, 14, 18, 'g'); c.rect(2, 5, 12, 7, 'b'); c.hline(2, 13, 5, 'w')
    for x, y in ((4, 8), (7, 9), (10, 7), (5, 10), (11, 10)):
        c.rect(x, y, 2, 2, 'w')
    c.rect(3, 14, 10, 3, 'G'); c.rect(6, 17, 4, 2, 'n')
    c.rect(0, 22, 16, 2, 'n')
    c.outline('k')
    return [c]


def milk_tea_urn(state):
    """The milk-tea urn: dark while off, its lamp lit while usable, glowing while selected."""
    c = Canvas(16, 24)
    c.rect(3, 3, 10, 14, 'j'); c.rect(4, 4, 8, 12, 't'); c.vline(4, 4, 15, 'T'); c.hline(4, 11, 4, 'w')
    c.rect(2, 1, 12, 3, 'h'); c.rect(6, 0, 4, 1, 'H')
    c.rect(7, 17, 2, 3, 'G'); c.rect(6, 19, 4, 1, 'n')
    c.rect(1, 21, 14, 3, 'h')
    lamp = {'off': 'n', 'on': 'e', 'selected': 'y'}[state]
    c.rect(11, 7, 2, 2, lamp)
    c.outline('y' if state == 'selected' else 'k')
    return c


def coffee_machine():
    c = Canvas(16, 24)
    c.rect(1, 2, 14, 20, 'n'); c.rect(2, 3, 12, 6, 'G'); c.rect(3, 4, 4, 4, 'R'); c.rect(9, 4, 4, 2, 'g')
    c.rect(5, 10, 6, 2, 'g'); c.rect(7, 12, 2, 3, 'G')
    c.rect(5, 16, 6, 5, 'w'); c.rect(6, 17, 4, 3, 'h')
    c.rect(0, 22, 16, 2, 'k')
    c.outline('k')
    return [c]


def lamp():
    """A brass floor lamp with a fringed shade."""
    c = Canvas(12, 32)
    c.rect(1, 2, 10, 7, 'y'); c.hline(2, 9, 2, 'w'); c.hline(1, 10, 8, 'Y')
    for x in range(1, 11, 2):
        c.set(x, 9, 'O')
    c.vline(6, 10, 29, 'Y'); c.vline(5, 10, 29, 'O')
    c.rect(2, 29, 8, 2, 'Y')
    c.outline('k')
    return [c]


def crates():
    """Two crates of tea leaves, one on the other."""
    c = Canvas(24, 24)
    c.rect(1, 11, 22, 12, 'j'); c.rect(2, 12, 20, 10, 'h'); c.hline(2, 21, 16, 'j')
    c.rect(4, 2, 16, 10, 'j'); c.rect(5, 3, 14, 8, 'h'); c.hline(5, 18, 6, 'j')
    c.rect(9, 13, 6, 3, 'E'); c.rect(10, 4, 4, 2, 'l')
    c.outline('k')
    return [c]


def poster():
    """A framed poster of the shop's first cup, hung on the wall."""
    c = Canvas(12, 14)
    c.rect(0, 0, 12, 14, 'Y'); c.rect(1, 1, 10, 12, 'w')
    c.rect(4, 5, 4, 6, 't'); c.hline(4, 7, 5, 'w'); c.vline(6, 2, 6, 'r')
    c.set(5, 10, 'k'); c.set(7, 9, 'k')
    c.hline(2, 9, 12, 'R')
    c.outline('k')
    return [c]


def gramophone():
    c = Canvas(16, 20)
    c.rect(2, 13, 12, 6, 'h'); c.hline(2, 13, 13, 'j'); c.rect(6, 15, 4, 2, 'Y')
    c.disc(10, 6, 5.5, 'Y'); c.disc(10, 6, 3.5, 'y'); c.disc(10, 6, 1.5, 'O')
    c.vline(5, 7, 12, 'Y')
    c.outline('k')
    return [c]


def bell():
    c = Canvas(8, 8)
    c.disc(4, 4.5, 3, 'y'); c.hline(1, 6, 6, 'Y'); c.set(4, 1, 'Y'); c.rect(0, 7, 8, 1, 'n')
    c.outline('k')
    return [c]


def sprites():
    out = []
    for n in range(1, 7):
        out.append((f'spr_beveragesShop_customer{n}', f'customer{n}.spr',
                    f'Earlier guest {n} walking: rows right, up, left, down; frame 0 of a row is its standing pose.',
                    lambda n=n: earlier_guest(n), {'frames': 24, 'fps': 10, 'origin': [8, 23], 'bbox': SA.GUEST_BOX}))
    out.append(('spr_customer_feedback', 'customer_feedback.spr', "An older guest's verdict: bad, ok, good.",
                feedback, {'frames': 3, 'origin': [26, 58]}))
    out.append(('spr_chair_old', 'chair_old.spr', "The older room's chair from above; frame q faces q x 90 deg.",
                chair_old, {'frames': 4, 'origin': [8, 8], 'bbox': 'full'}))
    out.append(('spr_desk_old', 'desk_old.spr', "A seat marker's reach (never drawn).", desk_mask,
                {'origin': [4, 4], 'bbox': 'full'}))
    out.append(('spr_station_menu', 'station_menu.spr', 'The menu board on its easel.', menu_stand,
                {'origin': [10, 27], 'bbox': [1, 14, 18, 27]}))
    out.append(('spr_menu_board', 'menu_board.spr', 'The menu board read close up (drawn at 4x over the screen).',
                menu_board, {'origin': [0, 0]}))
    out.append(('spr_station_iceMachine', 'station_iceMachine.spr', 'The older ice machine.', ice_machine,
                {'origin': [8, 23], 'bbox': [0, 2, 15, 23]}))
    out.append(('spr_station_milkTea', 'station_milkTea.spr', 'The milk-tea urn: off, usable, selected.',
                lambda: [milk_tea_urn(s) for s in ('off', 'on', 'selected')],
                {'frames': 3, 'origin': [8, 23], 'bbox': [0, 2, 15, 23]}))
    out.append(('spr_station_coffeeMachine', 'station_coffeeMachine.spr', 'The older coffee machine, never used.',
                coffee_machine, {'origin': [8, 23], 'bbox': [0, 2, 15, 23]}))
    out.append(('spr_oldshop_lamp', 'oldshop_lamp.spr', 'A brass floor lamp.', lamp,
                {'origin': [6, 31], 'bbox': [2, 28, 9, 31]}))
    out.append(('spr_oldshop_crates', 'oldshop_crates.spr', 'Crates of tea leaves.', crates,
                {'origin': [12, 23], 'bbox': [1, 12, 22, 23]}))
    out.append(('spr_oldshop_poster', 'oldshop_poster.spr', 'A framed poster on the wall.', poster,
                {'origin': [6, 14]}))
    out.append(('spr_oldshop_gramophone', 'oldshop_gramophone.spr', 'A gramophone on a low cabinet.', gramophone,
                {'origin': [8, 19], 'bbox': [1, 12, 14, 19]}))
    out.append(('spr_oldshop_bell', 'oldshop_bell.spr', 'The counter bell.', bell, {'origin': [4, 8]}))
    return out


def main():
    write_sprite_set(SPR, 'shop_old', sprites(), 'oldshop_art.py')


if __name__ == '__main__':
    main()
