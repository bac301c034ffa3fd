#!/usr/bin/env python3
"""Writes the tea shop's business-day sprites (assets/sprites/shop/*.spr) and their
manifest entries.

Run from anywhere: python3 scripts/art/shop_art.py. It draws:

  spr_customer_idle_0..54, spr_customer_run_0..54  the guests: 55 looks made from hair,
        hairstyle, tops, trousers or skirts, hats and glasses, drawn like the townsfolk
        (scripts/art/townsfolk_art.py); rows right, up, left, down
  spr_customer_mask_wait   a waiting guest's reach box, reaching up over the counter
  spr_timer3, spr_perlin3  the order bubble's patience dial, the shake noise (the bubble itself,
                           spr_bubble, is the cutscenes' drink bubble: scripts/art/cutscene_art.py)
  spr_menu_plasticCup*, spr_menu_failure   the open cups on the way to a drink, each showing
        what it holds, and the failed one (the finished milk teas and the ingredients' pictures
        are the recipe room's: scripts/art/drink_art.py draws them)
  spr_feedback_*           the six faces a graded guest shows
  spr_station_*            the counter stations, the till and the topping box's frame
  spr_pendingTable*        the pick-up cart, its front, its small cups and a menu cell
  spr_furniture_*          the tables and chairs of the layout (four turns each) and their shapes
  spr_shop_*               the menu board and the decorations of the shop floor

Drink pictures are 32 x 32 with their origin at the bottom left; they are shown at 5/7 in
bubbles (which place them by their size, centred in the bubble over a guest's head) and at 2x
in the cart's menu. The patience dial and the feedback faces have their origins far below
them: drawn at the bubble's point beside a guest's feet, the dial sits on the bubble's upper
corner and a face where the bubble was, over the guest's head.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
import townsfolk_art as TF  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# ---- guests -----------------------------------------------------------------------------

HAIR = [('k', 'K'), ('h', 'H'), ('Y', 'T'), ('O', 'R'), ('g', 'G'), ('K', 'k'), ('p', 'P'), ('t', 'T'),
        ('n', 'k'), ('w', 'W'), ('m', 'D')]
STYLES = ['short', 'bob', 'long', 'side', 'bun']
TOPS = [('r', 'R'), ('B', 'D'), ('e', 'E'), ('y', 'Y'), ('m', 'D'), ('o', 'O'), ('w', 'W'), ('p', 'P'),
        ('b', 'B'), ('T', 'h'), ('l', 'e'), ('g', 'G'), ('q', 'k')]
LEGS = ['q', 'D', 'h', 'n', 'E', 'k', 'T', 'B']
HATS = [None, None, None, 'cap', None, 'beret', None, None, 'straw', None, None]


def look(n):
    """Look n of 55: a person made from the lists above, no two alike."""
    rnd = random.Random(1000 + n)
    hair, hair2 = HAIR[n % len(HAIR)]
    top, top2 = TOPS[(n * 5) % len(TOPS)]
    p = dict(hair=hair, hair2=hair2, style=STYLES[(n // len(HAIR) + n) % len(STYLES)], top=top, top2=top2,
             legs=LEGS[(n * 3) % len(LEGS)], shoe=rnd.choice('kHh'))
    if n % 7 == 3:
        p['skirt'] = True
    if n % 4 == 1:
        p['fringe'] = True
    if n % 9 == 4:
        p['glasses'] = True
    if n % 6 == 5:
        p['wide'] = True
    if n % 8 == 6:
        p['short'] = 1
    hat = HATS[n % len(HATS)]
    if hat:
        p['hat'] = hat
    if n % 10 == 7:
        p['scarf'] = rnd.choice('rbyl')
    if n % 11 == 2:
        p['vest'] = rnd.choice('hDE')
    return p


def customer(n, run):
    name = f'customer_{n}'
    TF.PEOPLE[name] = look(n)
    return TF.run(name) if run else TF.idle(name)


def mask_wait():
    c = Canvas(16, 32)
    c.rect(0, 0, 16, 32, 'k')
    return [c]


# ---- bubbles, dial, noise ---------------------------------------------------------------

def bubble():
    """A round speech bubble whose tail points down-left to the speaker."""
    c = Canvas(32, 32)
    c.rect(5, 1, 26, 25, 'w')
    for x, y in ((5, 1), (30, 1), (5, 25), (30, 25)):
        c.set(x, y, '.')
    c.hline(6, 29, 0, 'k'); c.hline(6, 29, 26, 'k'); c.vline(4, 2, 24, 'k'); c.vline(31, 2, 24, 'k')
    for x, y in ((5, 1), (30, 1), (5, 25), (30, 25)):
        c.set(x, y, 'k')
    # the tail
    for i in range(5):
        c.hline(4 - i // 2 + 2, 9 - i, 26 + i, 'w')
    c.set(1, 31, 'k'); c.set(2, 30, 'k'); c.set(3, 29, 'k'); c.set(4, 28, 'k'); c.set(5, 27, 'k')
    c.hline(6, 10, 27, 'k') if False else None
    c.set(9, 27, 'k'); c.set(8, 28, 'k'); c.set(7, 29, 'k'); c.set(6, 30, 'k'); c.set(5, 31, 'k')
    c.hline(2, 5, 31, 'k')
    c.hline(7, 28, 24, 'W')
    return c


def timer_dial(frames=12):
    """A small clock in the bubble's top corner, its red wedge growing as patience goes."""
    import math
    out = []
    cx, cy, r = 25.5, 6.5, 4.6
    for f in range(frames):
        c = Canvas(32, 32)
        share = f / (frames - 1)
        for y in range(32):
            for x in range(32):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                if d <= r + 1.0 and d > r:
                    c.set(x, y, 'k')
                elif d <= r:
                    ang = (math.atan2(dx, -dy) / (2 * math.pi)) % 1.0
                    c.set(x, y, 'r' if ang < share else 'w')
        c.set(25, 6, 'k'); c.set(25, 4, 'k'); c.set(26, 6, 'k')
        out.append(c)
    return out


def perlin():
    """Smooth grey noise for the shake; only its red channel is read."""
    rnd = random.Random(3)
    n = 8
    grid = [[rnd.random() for _ in range(n + 1)] for _ in range(n + 1)]
    for i in range(n + 1):
        grid[i][n] = grid[i][0]
        grid[n][i] = grid[0][i]
    keys = 'knGgW'
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            gx, gy = x / 8, y / 8
            x0, y0 = int(gx), int(gy)
            tx, ty = gx - x0, gy - y0
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = grid[y0][x0] * (1 - tx) + grid[y0][x0 + 1] * tx
            b = grid[y0 + 1][x0] * (1 - tx) + grid[y0 + 1][x0 + 1] * tx
            v = a * (1 - ty) + b * ty
            c.set(x, y, keys[min(4, int(v * 5))])
    return c


# ---- drinks -----------------------------------------------------------------------------

LIQUID = {
    None: None,
    'milk': ('w', 'W'),
    'blacktea': ('O', 'h'),
    'milktea': ('t', 'T'),
    'matcha': ('l', 'e'),
    'matchalatte': ('l', 'w'),   # green over milk
}

TOPPING = {
    'boba': 'boba', 'redbean': 'redbean', 'coconutJelly': 'coconut', 'brownsugarBoba': 'brownsugar',
    'BrownsugarBoba': 'brownsugar', 'bobo': 'bobo', 'sago': 'sago', 'herbalJelly': 'herbal',
    'poppingBoba': 'popping', 'Boba': 'boba', 'Redbean': 'redbean', 'CoconutJelly': 'coconut', 'Bobo': 'bobo',
    'Sago': 'sago', 'HerbalJelly': 'herbal', 'PoppingBoba': 'popping',
}


def _toppings(c, kind, x0, x1, y0, y1, seed):
    """Fills the cup's bottom band with one topping."""
    rnd = random.Random(seed)
    if kind == 'boba':
        for y in range(y1, y0 - 1, -2):
            for x in range(x0 + (y % 4) // 2, x1, 2):
                c.set(x, y, 'k' if rnd.random() < 0.7 else 'K')
    elif kind == 'brownsugar':
        for y in range(y1, y0 - 1, -2):
            for x in range(x0 + (y % 4) // 2, x1, 2):
                c.set(x, y, 'H' if rnd.random() < 0.6 else 'k')
        # syrup streaks up the wall
        for x in (x0, x0 + 1, x1 - 1, x1 - 2):
            for y in range(y0 - 6, y0):
                if rnd.random() < 0.5:
                    c.set(x, y, 'h')
    elif kind == 'redbean':
        for y in range(y0, y1 + 1):
            for x in range(x0, x1):
                c.set(x, y, 'R' if (x + y) % 3 else 'H')
    elif kind == 'coconut':
        for y in range(y0, y1 + 1, 3):
            for x in range(x0 + (y % 2), x1 - 1, 3):
                c.rect(x, y, 2, 2, 'w')
    elif kind == 'bobo':
        for y in range(y1, y0 - 1, -2):
            for x in range(x0 + (y % 4) // 2, x1, 2):
                c.set(x, y, 'W' if rnd.random() < 0.6 else 'p')
    elif kind == 'sago':
        for y in range(y0, y1 + 1):
            for x in range(x0, x1):
                if rnd.random() < 0.45:
                    c.set(x, y, 'w')
    elif kind == 'herbal':
        for y in range(y0, y1 + 1, 3):
            for x in range(x0 + (y % 2), x1 - 1, 3):
                c.rect(x, y, 2, 2, 'q')
    elif kind == 'popping':
        cols = 'roy'
        for y in range(y1, y0 - 1, -2):
            for x in range(x0 + (y % 4) // 2, x1, 2):
                c.set(x, y, cols[rnd.randrange(3)])


def drink(liquid=None, toppings=(), seed=0, failed=False):
    """An open plastic cup seen from the side, with what it holds so far."""
    c = Canvas(32, 32)
    # cup: narrower at the bottom
    top, bottom = 9, 29
    for y in range(top, bottom + 1):
        inset = (y - top) // 7
        l, r = 10 + inset, 21 - inset
        c.set(l, y, 'G'); c.set(r, y, 'G')
        for x in range(l + 1, r):
            c.set(x, y, 'W' if (x == l + 1) else 'w' if x == l + 2 else '.')
    c.hline(11, 20, bottom, 'G')
    # contents
    fill_top = 12 if liquid else bottom
    liq = LIQUID.get(liquid)
    for y in range(fill_top, bottom):
        inset = (y - top) // 7
        l, r = 11 + inset, 20 - inset
        for x in range(l, r + 1):
            if liq:
                key = liq[0] if x > l + 1 else liq[1]
                if liquid == 'matchalatte' and y > 19:
                    key = 'w' if x > l + 1 else 'W'
                c.set(x, y, key)
            else:
                c.set(x, y, '.')
    if liq:
        c.hline(11, 20, fill_top, liq[1])
    # toppings in the bottom third
    n = len(toppings)
    for i, t in enumerate(toppings):
        y0 = 23 if n == 1 else (25 if i == 0 else 21)
        y1 = bottom - 1 if i == 0 or n == 1 else 24
        inset = 2
        _toppings(c, TOPPING[t], 12 + (1 if i else 0), 20 - inset + 2, y0, y1, seed + i)
    c.hline(10, 21, 8, 'G')
    if failed:
        # a murky mess with a crack and a bubble of steam
        for y in range(14, bottom):
            inset = (y - top) // 7
            for x in range(11 + inset, 21 - inset):
                c.set(x, y, 'n' if (x * 3 + y) % 5 else 'G')
        c.set(15, 16, 'k'); c.set(16, 17, 'k'); c.set(15, 18, 'k'); c.set(16, 19, 'k'); c.set(17, 20, 'k')
        c.disc(24.5, 5.5, 2.2, 'g'); c.disc(21, 2.5, 1.4, 'g')
    c.outline('k')
    return c


def drink_list():
    """(sprite name, liquid, toppings, seed, failed) of the cups this script draws."""
    singles = ['boba', 'redbean', 'coconutJelly', 'brownsugarBoba', 'bobo', 'sago', 'herbalJelly', 'poppingBoba']
    caps = {'boba': 'Boba', 'redbean': 'Redbean', 'coconutJelly': 'CoconutJelly', 'brownsugarBoba': 'BrownsugarBoba',
            'bobo': 'Bobo', 'sago': 'Sago', 'herbalJelly': 'HerbalJelly', 'poppingBoba': 'PoppingBoba'}
    out = [('spr_menu_plasticCup', None, (), False, False), ('spr_menu_plasticCup_milk', 'milk', (), False, False),
           ('spr_menu_plasticCup_blacktea', 'blacktea', (), False, False),
           ('spr_menu_milktea', 'milktea', (), True, False)]
    for t in singles:
        low = 'BrownsugarBoba' if t == 'brownsugarBoba' else t
        out.append((f'spr_menu_plasticCup_{t}', None, (t,), False, False))
        out.append((f'spr_menu_plasticCup_{low}_milk', 'milk', (t,), False, False))
        out.append((f'spr_menu_plasticCup_{low}_blacktea', 'blacktea', (t,), False, False))
        out.append((f'spr_menu_milktea_{caps[t]}', 'milktea', (t,), True, False))
    for a, b, cap in (('boba', 'coconutJelly', 'Boba_CoconutJelly'), ('redbean', 'bobo', 'Redbean_Bobo')):
        out.append((f'spr_menu_plasticCup_{a}_{b}', None, (a, b), False, False))
        out.append((f'spr_menu_plasticCup_{a}_{b}_milk', 'milk', (a, b), False, False))
        out.append((f'spr_menu_plasticCup_{a}_{b}_blacktea', 'blacktea', (a, b), False, False))
        out.append((f'spr_menu_milktea_{cap}', 'milktea', (a, b), True, False))
    out.append(('spr_menu_plasticCup_redbean_matcha', 'matcha', ('redbean',), False, False))
    out.append(('spr_menu_milktea_Matcha_Redbean', 'matchalatte', ('redbean',), True, False))
    out.append(('spr_menu_plasticCup_BrownsugarBoba_matcha', 'matcha', ('brownsugarBoba',), False, False))
    out.append(('spr_menu_milktea_Matcha_BrownsugarBoba', 'matchalatte', ('brownsugarBoba',), True, False))
    out.append(('spr_menu_failure', None, (), False, True))
    # The finished milk teas are drawn by drink_art.py. Each cup keeps its place in the whole
    # list as the seed of its toppings, so the pictures stay as they were.
    return [(name, liquid, tops, seed, failed) for seed, (name, liquid, tops, finished, failed) in enumerate(out)
            if not finished]


# ---- feedback faces ---------------------------------------------------------------------

def face(mood):
    """A round face in a bubble: the grade a guest gives its drink."""
    c = bubble()
    colour = {'excellent': 'y', 'great': 'y', 'good': 'o', 'ok': 't', 'angry': 'r', 'confused': 'm'}[mood]
    c.disc(17.5, 13, 8.5, colour)
    c.disc(17.5, 13, 7.2, colour)
    eyes = {'excellent': '^', 'great': '^', 'good': 'o', 'ok': '-', 'angry': 'v', 'confused': '?'}[mood]
    for ex in (14, 21):
        if eyes == '^':
            c.set(ex - 1, 11, 'k'); c.set(ex, 10, 'k'); c.set(ex + 1, 11, 'k')
        elif eyes == 'v':
            c.set(ex - 1, 10, 'k'); c.set(ex, 11, 'k'); c.set(ex + 1, 12, 'k') if ex == 14 else None
            if ex == 21:
                c.set(ex + 1, 10, 'k'); c.set(ex, 11, 'k'); c.set(ex - 1, 12, 'k')
        elif eyes == '-':
            c.hline(ex - 1, ex + 1, 11, 'k')
        else:
            c.rect(ex, 10, 1, 2, 'k')
    if mood in ('excellent', 'great'):
        c.hline(14, 21, 15, 'k'); c.hline(15, 20, 16, 'R'); c.hline(16, 19, 17, 'k')
        if mood == 'excellent':
            for x, y in ((8, 4), (27, 3), (28, 20)):
                c.set(x, y, 'y'); c.set(x - 1, y, 'Y'); c.set(x + 1, y, 'Y'); c.set(x, y - 1, 'Y'); c.set(x, y + 1, 'Y')
        c.set(12, 14, 'p'); c.set(23, 14, 'p')
    elif mood == 'good':
        c.set(14, 15, 'k'); c.hline(15, 20, 16, 'k'); c.set(21, 15, 'k')
    elif mood == 'ok':
        c.hline(15, 20, 16, 'k')
    elif mood == 'angry':
        c.set(14, 17, 'k'); c.hline(15, 20, 16, 'k'); c.set(21, 17, 'k')
        c.set(26, 5, 'R'); c.set(27, 6, 'R'); c.set(26, 7, 'R'); c.set(28, 5, 'R'); c.set(28, 7, 'R')
    elif mood == 'confused':
        c.hline(15, 17, 16, 'k'); c.hline(18, 20, 17, 'k')
        c.hline(25, 27, 3, 'k'); c.set(28, 4, 'k'); c.set(27, 5, 'k'); c.set(26, 6, 'k'); c.set(26, 8, 'k')
    return c


# ---- stations ---------------------------------------------------------------------------


def station(kind):
    """A counter station, 16 x 24, standing on the back counter (feet at the bottom)."""
    c = Canvas(16, 24)
    if kind == 'cups':
        for i, x in enumerate((3, 8)):
            for j in range(4 + i):
                y = 20 - j * 3
                c.hline(x, x + 4, y, 'w'); c.hline(x, x + 4, y + 1, 'W'); c.hline(x + 1, x + 3, y + 2, 'g')
        c.rect(1, 21, 14, 3, 'j')
    elif kind in ('milk', 'blackTea', 'matcha'):
        tank = {'milk': ('w', 'W'), 'blackTea': ('O', 'h'), 'matcha': ('l', 'e')}[kind]
        c.rect(3, 2, 10, 13, 'g'); c.rect(4, 3, 8, 11, tank[0]); c.vline(4, 3, 13, tank[1])
        c.hline(5, 10, 4, 'w') if kind != 'milk' else c.hline(5, 10, 4, 'b')
        c.rect(2, 15, 12, 3, 'G'); c.rect(7, 18, 2, 2, 'n'); c.set(7, 20, tank[0])
        c.rect(4, 21, 8, 2, 'G'); c.rect(1, 22, 14, 2, 'n')
        label = {'milk': 'B', 'blackTea': 'y', 'matcha': 'E'}[kind]
        c.rect(6, 7, 4, 3, label)
    elif kind == 'box':
        c.rect(0, 10, 16, 13, 'h'); c.hline(0, 15, 10, 'j'); c.rect(1, 11, 14, 5, 'H')
        for i, col in enumerate(('k', 'R', 'w', 'o')):
            c.rect(1 + i * 4, 12, 3, 3, col)
        c.rect(2, 18, 12, 3, 'j'); c.rect(6, 19, 4, 1, 'H')
        c.rect(11, 4, 2, 7, 'g'); c.rect(9, 3, 5, 2, 'G')  # a scoop on top
    elif kind == 'sink':
        c.rect(0, 12, 16, 11, 'g'); c.rect(2, 13, 12, 5, 'b'); c.hline(2, 13, 13, 'B')
        c.rect(7, 4, 2, 9, 'G'); c.rect(7, 4, 5, 2, 'G'); c.set(11, 6, 'b'); c.set(11, 8, 'b')
        c.rect(1, 19, 14, 4, 'G')
    elif kind == 'register':
        c.rect(1, 11, 14, 11, 'R'); c.rect(2, 12, 12, 4, 'k'); c.hline(3, 9, 13, 'l')
        for i in range(3):
            for j in range(2):
                c.rect(3 + i * 4, 17 + j * 2, 2, 1, 'w')
        c.rect(3, 5, 10, 6, 'G'); c.rect(4, 6, 8, 4, 'b')  # the customer display
        c.rect(0, 22, 16, 2, 'H')
    c.outline('k')
    return c


def carousel_frame():
    """The carousel's frame: a rounded band around the strip, the middle cell marked."""
    c = Canvas(84, 20)
    c.frame(0, 0, 84, 20, 'k'); c.frame(1, 1, 82, 18, 'h'); c.frame(2, 1, 80, 18, 'j')
    for x, y in ((0, 0), (83, 0), (0, 19), (83, 19)):
        c.set(x, y, '.')
    c.frame(33, 0, 18, 20, 'y'); c.frame(34, 1, 16, 18, 'Y')
    c.set(41, 0, 'k'); c.set(42, 0, 'k'); c.set(41, 19, 'k'); c.set(42, 19, 'k')
    return c


# ---- the cart ---------------------------------------------------------------------------

def cart():
    c = Canvas(24, 24)
    c.rect(1, 4, 22, 14, 'j'); c.hline(1, 22, 4, 'w'); c.rect(1, 5, 22, 2, 'W')
    c.rect(2, 7, 20, 10, 'h'); c.rect(3, 8, 18, 8, 'j')
    for x in (2, 20):
        c.rect(x, 17, 2, 4, 'n'); c.disc(x + 1, 21.5, 1.8, 'k')
    c.outline('k')
    return c


def cart_top():
    c = Canvas(24, 8)
    c.rect(0, 3, 24, 4, 'R'); c.hline(0, 23, 3, 'r')
    for x in range(2, 22, 4):
        c.rect(x, 4, 2, 2, 'w')
    c.outline('k')
    return c


def cart_cup():
    c = Canvas(4, 6)
    c.rect(0, 1, 4, 5, 't'); c.hline(0, 3, 0, 'w'); c.set(2, 0, 'r')
    c.set(0, 5, 'T'); c.set(3, 5, 'T')
    return c


def cart_cell():
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, 'W'); c.frame(0, 0, 32, 32, 'G'); c.frame(1, 1, 30, 30, 'w')
    c.disc(16, 26, 9, 'g'); c.disc(16, 26, 7, 'W')
    return c


# ---- furniture --------------------------------------------------------------------------

def _turn(c, q):
    """The canvas turned q quarter turns counter-clockwise (square canvases)."""
    for _ in range(q % 4):
        n = Canvas(c.h, c.w)
        for y in range(c.h):
            for x in range(c.w):
                n.set(y, c.w - 1 - x, c.get(x, y))
        c = n
    return c


# Each table's cells at direction 0, rows from the top: D desk, S a chair slot (a seat of its
# "Seat" cell), . nothing. The desk shape covers the D cells, the "_withChair" shape the D and
# S cells; the picture's top stands on the desk cells.
TABLE_CELLS = {
    '0001': ['S', 'D', 'S'],
    '0002': ['SS', 'DD', 'SS'],
    '0003': ['S', 'D'],
    '0004': ['.S.', 'SDS', '.S.'],
    '0005': ['SSS', 'DDD', 'SSS'],
    '0006': ['SDS'],
}


def _cells_canvas(cells, keys):
    """A square canvas 16 x max(w, h) cells wide with the given cells filled, centred."""
    h, w = len(cells), len(cells[0])
    s = 16 * max(w, h)
    c = Canvas(s, s)
    x0, y0 = s // 2 - 8 * w, s // 2 - 8 * h
    for j, row in enumerate(cells):
        for i, k in enumerate(row):
            if k in keys:
                c.rect(x0 + 16 * i, y0 + 16 * j, 16, 16, 'k')
    return c


def cell_shape(cells, keys):
    """The shape of the given cells, four turns (never drawn; masks are per pixel)."""
    base = _cells_canvas(cells, keys)
    return [_turn(base, q) for q in range(4)]


def desk_extent(cells):
    """The desk's pixel box [left, top, right, bottom] on the table's square canvas."""
    h, w = len(cells), len(cells[0])
    s = 16 * max(w, h)
    x0, y0 = s // 2 - 8 * w, s // 2 - 8 * h
    xs = [i for row in cells for i, k in enumerate(row) if k == 'D']
    ys = [j for j, row in enumerate(cells) if 'D' in row]
    return [x0 + 16 * min(xs), y0 + 16 * min(ys), x0 + 16 * max(xs) + 15, y0 + 16 * max(ys) + 15]


def table(fid, round_top=False, top='j', edge='h'):
    """A table's top over its desk cells, seen from above and a little from the front, with
    its cup and napkin holder; four turns (0, 90, 180, 270) on a square canvas."""
    cells = TABLE_CELLS[fid]
    h, w = len(cells), len(cells[0])
    s = 16 * max(w, h)
    base = Canvas(s, s)
    l, t, r, b = desk_extent(cells)
    x0, y0, ww, hh = l + 1, t + 1, r - l - 1, b - t - 2
    # the shadow on the floor under the front edge
    base.hline(x0 + 1, x0 + ww - 2, y0 + hh + 1, 'n')
    if round_top:
        cx, cy, rad = (l + r + 1) / 2, (t + b) / 2, min(ww, hh) / 2
        base.disc(cx, cy + 1, rad, edge)
        base.disc(cx, cy, rad - 1, top)
        base.disc(cx - rad / 3, cy - rad / 3, 1.5, 'w')
        base.rect(int(cx) - 1, int(cy) - 1, 3, 3, 'p'); base.set(int(cx), int(cy) - 2, 'w')
    else:
        base.rect(x0, y0, ww, hh, top)
        base.hline(x0, x0 + ww - 1, y0 + hh - 1, edge); base.hline(x0, x0 + ww - 1, y0 + hh - 2, edge)
        base.hline(x0 + 1, x0 + ww - 2, y0, 'w')
        for i in range(x0 + 3, x0 + ww - 3, 5):
            base.set(i, y0 + 3 + (i % 3), 'W')
        # a cup on each cell of the desk, a napkin holder in the middle
        for cx in range(x0 + 5, x0 + ww - 4, 16):
            base.rect(cx, y0 + 4, 3, 4, 'w'); base.set(cx + 1, y0 + 4, 't'); base.set(cx + 1, y0 + 3, 'p')
        base.rect(x0 + ww // 2 - 1, y0 + hh // 2, 3, 2, 'G')
    base.outline('k')
    return [_turn(base, q) for q in range(4)]


def chair(seat, back):
    """A stool-chair seen from above, its back away from the table: frame q faces q x 90 deg."""
    base = Canvas(16, 16)
    base.rect(3, 4, 10, 9, seat); base.hline(4, 11, 5, 'w'); base.rect(2, 12, 12, 3, back)
    base.outline('k')
    # frame 0 faces right: the back on the left
    turned = [_turn(base, q) for q in (1, 2, 3, 0)]
    return turned


def shape_box(w, h, s=None, frames=1):
    s = s or max(w, h)
    out = []
    for q in range(frames):
        c = Canvas(s, s)
        ww, hh = (w, h) if q % 2 == 0 else (h, w)
        c.rect((s - ww) // 2, (s - hh) // 2, ww, hh, 'k')
        out.append(c)
    return out


# ---- the shop's decorations -------------------------------------------------------------

def menu_board():
    """The chalk menu board on the wall behind the counter: drinks and prices in chalk."""
    c = Canvas(48, 24)
    c.rect(0, 0, 48, 24, 'h'); c.rect(2, 2, 44, 20, 'q')
    for i, (y, col) in enumerate(((4, 'w'), (8, 'y'), (12, 'w'), (16, 'p'))):
        c.hline(5, 24 - (i % 2) * 4, y, col); c.hline(34, 41, y, 'g')
    c.disc(30, 18, 2.2, 't'); c.rect(29, 13, 3, 4, 'w')
    c.outline('k')
    return c


def shop_plant():
    c = Canvas(16, 24)
    c.rect(4, 16, 8, 7, 'O'); c.hline(3, 12, 16, 'o')
    for x, y, r in ((8, 9, 4), (5, 11, 3), (11, 11, 3), (8, 5, 2.5)):
        c.disc(x, y, r, 'e')
    for x, y in ((6, 8), (10, 10), (8, 4), (4, 12)):
        c.set(x, y, 'l')
    c.outline('k')
    return c


# ---- the list -----------------------------------------------------------------------------

GUEST_BOX = [4, 16, 11, 23]
FURNITURE = {
    # id: the table's picture (four turns)
    '0001': lambda: table('0001'),
    '0002': lambda: table('0002'),
    '0003': lambda: table('0003', round_top=True, top='w', edge='g'),
    '0004': lambda: table('0004', round_top=True),
    '0005': lambda: table('0005', top='t', edge='T'),
    '0006': lambda: table('0006', top='W', edge='G'),
}
CHAIRS = {'0200': ('h', 'H'), '0201': ('r', 'R'), '0202': ('j', 'h'), '0203': ('B', 'D')}


def sprites():
    out = []
    for n in range(55):
        out.append((f'spr_customer_idle_{n}', f'customer_{n}_idle.spr', f'Guest look {n} standing: rows right, up, left, down.',
                    lambda n=n: customer(n, False), {'frames': 16, 'fps': 3, 'origin': [8, 23], 'bbox': GUEST_BOX}))
        out.append((f'spr_customer_run_{n}', f'customer_{n}_run.spr', f'Guest look {n} walking: rows right, up, left, down.',
                    lambda n=n: customer(n, True), {'frames': 24, 'fps': 10, 'origin': [8, 23], 'bbox': GUEST_BOX}))
    out.append(('spr_customer_mask_wait', 'customer_mask_wait.spr',
                "A waiting guest's reach box: over the counter, so the barista can hand a drink across (never drawn).",
                mask_wait, {'origin': [8, 31], 'bbox': 'full'}))
    out.append(('spr_timer3', 'timer3.spr', "The bubble's patience dial: the red wedge grows as patience runs out.",
                timer_dial, {'frames': 12, 'origin': [19, 66]}))
    out.append(('spr_perlin3', 'perlin3.spr', 'Smooth noise the shake shader reads (never drawn).',
                lambda: [perlin()], {'origin': [0, 0]}))
    for name, liquid, tops, seed, failed in drink_list():
        out.append((name, name[4:] + '.spr', f'Drink picture {name[4:]}.',
                    lambda a=(liquid, tops, seed, failed): [drink(*a)], {'origin': [0, 31]}))
    for mood in ('excellent', 'great', 'good', 'ok', 'angry', 'confused'):
        out.append((f'spr_feedback_{mood}', f'feedback_{mood}.spr', f'A graded guest looks {mood}.',
                    lambda m=mood: [face(m)], {'origin': [26, 58]}))
    for name, kind in (('spr_station_cups', 'cups'), ('spr_station_milk', 'milk'), ('spr_station_blackTea', 'blackTea'),
                       ('spr_station_matcha', 'matcha'), ('spr_station_ingredientsBox', 'box'),
                       ('spr_station_sink', 'sink'), ('spr_station_cashRegister', 'register')):
        out.append((name, name[4:] + '.spr', f'The counter station: {kind}.', lambda k=kind: [station(k)],
                    {'origin': [8, 23], 'bbox': [0, 2, 15, 23]}))
    out.append(('spr_ingredientsBox_frame', 'ingredientsBox_frame.spr', "The topping carousel's frame.",
                lambda: [carousel_frame()], {'origin': [42, 10]}))
    out.append(('spr_pendingTable', 'pendingTable.spr', 'The pick-up cart.', lambda: [cart()],
                {'origin': [12, 12], 'bbox': [0, 0, 23, 23]}))
    out.append(('spr_pendingTable_top', 'pendingTable_top.spr', "The cart's front rail, over its cups.",
                lambda: [cart_top()], {'origin': [12, 8]}))
    out.append(('spr_pendingTable_cup', 'pendingTable_cup.spr', 'A small cup on the cart.', lambda: [cart_cup()],
                {'origin': [2, 3]}))
    out.append(('spr_pendingTable_cell', 'pendingTable_cell.spr', "A cell of the cart's slot menu.",
                lambda: [cart_cell()], {'origin': [0, 0]}))
    for fid, make in FURNITURE.items():
        cells = TABLE_CELLS[fid]
        size = 16 * max(len(cells), len(cells[0]))
        half = size // 2
        # the box of frame 0: the desk's top (the walkers keep off it); turned with the table
        l, t, r, b = desk_extent(cells)
        out.append((f'spr_furniture_{fid}', f'furniture_{fid}.spr', f'Table {fid} from above; frames turned by 90 deg.',
                    make, {'frames': 4, 'origin': [half, half], 'bbox': [l + 1, t + 1, r - 1, b - 1]}))
        out.append((f'spr_furniture_{fid}_collision', f'furniture_{fid}_collision.spr',
                    f'The desk of table {fid}, per turn (never drawn).',
                    lambda c=cells: cell_shape(c, 'D'), {'frames': 4, 'origin': [half, half], 'mask': 'precise'}))
        out.append((f'spr_furniture_{fid}_collision_withChair', f'furniture_{fid}_collision_withChair.spr',
                    f'The desk of table {fid} with its chair slots, per turn (never drawn).',
                    lambda c=cells: cell_shape(c, 'DS'), {'frames': 4, 'origin': [half, half], 'mask': 'precise'}))
    for fid, (seat, back) in CHAIRS.items():
        out.append((f'spr_furniture_{fid}', f'furniture_{fid}.spr', f'Chair {fid} from above; frame q faces q x 90 deg.',
                    lambda s=seat, b=back: chair(s, b), {'frames': 4, 'origin': [8, 8], 'bbox': 'full'}))
        out.append((f'spr_furniture_{fid}_collision', 'chair_collision.spr', 'One floor cell, per turn (never drawn).',
                    lambda: shape_box(16, 16, 16, 4), {'frames': 4, 'origin': [8, 8], 'bbox': 'full'}))
    out.append(('spr_layout_chair_collision_1_1', 'chair_collision.spr', 'One floor cell, per turn (never drawn).',
                lambda: shape_box(16, 16, 16, 4), {'frames': 4, 'origin': [8, 8], 'bbox': 'full'}))
    out.append(('spr_shop_menuBoard', 'shop_menuBoard.spr', 'The chalk menu board behind the counter.',
                lambda: [menu_board()], {'origin': [24, 24]}))
    out.append(('spr_shop_plant', 'shop_plant.spr', 'A potted plant on the shop floor.', lambda: [shop_plant()],
                {'origin': [8, 23], 'bbox': [3, 16, 12, 23]}))
    return out


def main():
    write_sprite_set(SPR, 'shop', sprites(), 'shop_art.py')


if __name__ == '__main__':
    main()
