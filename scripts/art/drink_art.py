#!/usr/bin/env python3
"""Writes the drink-making rooms' sprites (assets/sprites/drinks/*.spr) and their manifest
entries: the recipe menu (panel, cards, highlight, title plate, buttons, scroll bar), the
make station (panel, cup back, tray, cup front and rim), the shelf (liquid jugs, topping
plate, ingredient pictures), the condition board and its lines, the liquid blob, the eight
topping bodies, the recipe pictures, the cup on the counter and the back kitchen.

Run from anywhere: python3 scripts/art/drink_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is. The kitchen
picture's PNG copy (for Tiled) is rebuilt by scripts/export_art.sh.

Colours are free RGBA here: each file lists its own colour keys, so soft edges (the liquid
blob, glass) keep their alpha.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import merge_manifest  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'drinks')

KEYS = ('0123456789abcdfiuxzACFIJLMNUVXZ!$%&*+-/:;<=>?@^_~()[]{}|,\'"`'
        'kKwWgGnrRoOyYleEbBDpPmsShHjtTqQv')


def hexc(s, a=255):
    s = s.lstrip('#')
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, k):
    return (max(0, min(255, int(c[0] * k))), max(0, min(255, int(c[1] * k))), max(0, min(255, int(c[2] * k))), c[3])


INK = hexc('2b1d2a')
CREAM = hexc('fff7e8')
CREAM2 = hexc('f1dfc4')
WOOD = hexc('8a5a3b')
WOOD_D = hexc('5f3b2a')
WOOD_L = hexc('c48a5a')
TEA = hexc('e2b98c')
TEA_D = hexc('b98054')
PINK = hexc('f5a9bc')
PINK_D = hexc('c86f8f')
LEAF = hexc('6aa84f')
LEAF_L = hexc('a6d469')
GOLD = hexc('ffd866')
GOLD_D = hexc('d9a03c')
STONE = hexc('8f7f78')
STONE_L = hexc('c9b8a6')
SKY = hexc('7cc3e6')
BLUE = hexc('4a83c4')
RED = hexc('e8574a')
CLEAR = (0, 0, 0, 0)


class Pic:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h and c is not None:
            if c[3] == 255 or self.px[y][x][3] == 0:
                self.px[y][x] = c
            else:
                b = self.px[y][x]
                a = c[3] / 255.0
                self.px[y][x] = (int(b[0] + (c[0] - b[0]) * a), int(b[1] + (c[1] - b[1]) * a),
                                 int(b[2] + (c[2] - b[2]) * a), max(b[3], c[3]))

    def put(self, x, y, c):  # replace, no blending
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else CLEAR

    def rect(self, x, y, w, h, c):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, c)

    def frame(self, x, y, w, h, c):
        for i in range(x, x + w):
            self.set(i, y, c)
            self.set(i, y + h - 1, c)
        for j in range(y, y + h):
            self.set(x, j, c)
            self.set(x + w - 1, j, c)

    def rrect(self, x, y, w, h, c, r=1):
        for j in range(y, y + h):
            for i in range(x, x + w):
                dx = min(i - x, x + w - 1 - i)
                dy = min(j - y, y + h - 1 - j)
                if dx < r and dy < r and (r - dx) ** 2 + (r - dy) ** 2 > r * r + 0.5:
                    continue
                self.set(i, j, c)

    def hline(self, x0, x1, y, c):
        for i in range(x0, x1 + 1):
            self.set(i, y, c)

    def vline(self, x, y0, y1, c):
        for j in range(y0, y1 + 1):
            self.set(x, j, c)

    def disc(self, cx, cy, r, c):
        for j in range(int(cy - r) - 1, int(cy + r) + 2):
            for i in range(int(cx - r) - 1, int(cx + r) + 2):
                if (i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2 <= r * r:
                    self.set(i, j, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((i + 0.5 - cx) / rx) ** 2 + ((j + 0.5 - cy) / ry) ** 2 <= 1:
                    self.set(i, j, c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            t = k / max(n, 1)
            self.set(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), c)

    def outline(self, c=INK):
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x][3] == 0 and any(self.get(x + dx, y + dy)[3] > 128
                                                 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    add.append((x, y))
        for x, y in add:
            self.px[y][x] = c

    def paste(self, o, dx, dy):
        for j in range(o.h):
            for i in range(o.w):
                if o.px[j][i][3]:
                    self.set(dx + i, dy + j, o.px[j][i])

    def copy(self):
        p = Pic(self.w, self.h)
        p.px = [row[:] for row in self.px]
        return p


def write_spr(folder, maker, name, comment, frames):
    """Writes folder/name.spr from Pic frames: '.' for clear pixels, every other colour under
    a key of its own (KEYS, in the order the colours first appear; past the last key the
    nearest keyed colour), the comment as its header and a line naming the script `maker`."""
    colours = {}
    rows_all = []
    for f in frames:
        rows = []
        for y in range(f.h):
            r = []
            for x in range(f.w):
                c = f.px[y][x]
                if c[3] == 0:
                    r.append('.')
                    continue
                if c not in colours:
                    if len(colours) >= len(KEYS):
                        # Too many colours: take the nearest one already keyed.
                        best = min(colours, key=lambda k: sum((k[i] - c[i]) ** 2 for i in range(4)))
                        r.append(colours[best])
                        continue
                    colours[c] = KEYS[len(colours)]
                r.append(colours[c])
            rows.append(''.join(r))
        rows_all.append(rows)
    out = ['# ' + line for line in comment.split('\n')]
    out.append('# Made by scripts/art/%s.' % maker)
    out.append('size %d %d' % (frames[0].w, frames[0].h))
    for c, k in colours.items():
        a = '' if c[3] == 255 else '%02x' % c[3]
        out.append('colour %s #%02x%02x%02x%s' % (k, c[0], c[1], c[2], a))
    for rows in rows_all:
        out.append('frame')
        out.extend(rows)
    with open(os.path.join(folder, name + '.spr'), 'w') as fh:
        fh.write('\n'.join(out) + '\n')


def write(name, comment, frames):
    write_spr(OUT, 'drink_art.py', name, comment, frames)


def quantise(c, step=8):
    return tuple(min(255, (v // step) * step + step // 2) if i < 3 else v for i, v in enumerate(c))


# --- the menu -------------------------------------------------------------------------------

def panel_menu():
    """The recipe book: a cream page in a rounded wooden frame, a pink spine band at the top
    and a button column on the right."""
    w, h = 150, 148
    p = Pic(w, h)
    p.rrect(0, 0, w, h, WOOD_D, 6)
    p.rrect(2, 2, w - 4, h - 4, WOOD, 5)
    p.rrect(4, 4, w - 8, h - 8, CREAM, 4)
    for y in range(5, h - 5, 6):  # faint ruled lines on the page
        p.hline(6, 119, y, mix(CREAM, CREAM2, 0.5))
    p.rect(121, 5, 1, h - 10, CREAM2)   # the fold between list and button column
    p.rect(122, 5, 24, h - 10, mix(CREAM, PINK, 0.18))
    for x in range(3, w - 3, 7):        # wood grain studs on the frame
        p.set(x, 1, WOOD_L)
        p.set(x + 3, h - 2, WOOD_L)
    p.outline(INK)
    return [p]


def card(look):
    """A recipe card: learned (pink ribbon), learnable (dashed gold edge) or locked (grey)."""
    w, h = 100, 44
    p = Pic(w, h)
    if look == 0:
        edge, fill, band = PINK_D, CREAM, mix(CREAM, PINK, 0.35)
    elif look == 1:
        edge, fill, band = GOLD_D, mix(CREAM, CREAM2, 0.4), mix(CREAM, GOLD, 0.2)
    else:
        edge, fill, band = STONE, mix(CREAM2, STONE_L, 0.6), STONE_L
    p.rrect(0, 0, w, h, edge, 3)
    p.rrect(1, 1, w - 2, h - 2, fill, 3)
    p.rrect(4, 3, 34, 38, band, 2)          # the picture's alcove
    p.hline(6, 35, 38, shade(band, 0.9))
    for i in range(3):                       # three ingredient slots each side
        for col in (43, 71):
            p.rrect(col, 5 + 12 * i, 10, 10, shade(fill, 0.94), 2)
    if look == 1:
        for x in range(2, w - 2, 4):
            p.set(x, 0, CREAM)
            p.set(x + 2, h - 1, CREAM)
    if look == 0:
        p.rect(88, 0, 6, 9, PINK_D)
        p.set(90, 9, PINK_D)
        p.set(91, 9, PINK_D)
        p.set(89, 8, CLEAR)
        p.set(92, 8, CLEAR)
    if look == 2:
        p.rrect(86, 3, 9, 9, STONE, 2)       # a small padlock
        p.rect(88, 1, 5, 3, STONE)
        p.rect(89, 2, 3, 2, mix(CREAM2, STONE_L, 0.6))
        p.set(90, 6, INK)
        p.set(90, 7, INK)
    return p


def card_highlight():
    """The chosen card's gold frame, breathing over four frames."""
    frames = []
    for k in (0, 1, 2, 1):
        p = Pic(100, 44)
        c = mix(GOLD, CREAM, 0.15 * k)
        p.rrect(0, 0, 100, 44, c, 3)
        p.rrect(2, 2, 96, 40, CLEAR, 3)
        for i in range(2, 98, 1):
            for j in range(2, 42):
                p.put(i, j, CLEAR)
        glow = (c[0], c[1], c[2], 90 - 20 * k)
        p.frame(2, 2, 96, 40, glow)
        for x, y in ((3, 3), (96, 3), (3, 40), (96, 40)):
            p.set(x, y, CREAM)
        frames.append(p)
    return frames


def title_plate():
    """The sign over the book: a pink board on two cords."""
    p = Pic(56, 16)
    p.line(6, 0, 10, 4, WOOD_D)
    p.line(49, 0, 45, 4, WOOD_D)
    p.rrect(2, 4, 52, 12, PINK_D, 3)
    p.rrect(3, 5, 50, 10, PINK, 3)
    p.hline(5, 50, 6, mix(PINK, CREAM, 0.5))
    p.outline(INK)
    return [p]


def cup_shadow():
    p = Pic(24, 4)
    p.ellipse(12, 2, 12, 2, (43, 29, 42, 70))
    p.ellipse(12, 2, 8, 1.4, (43, 29, 42, 60))
    return [p]


def milktea_cup(liquid, top=None, toppings=(), foam=None, pic=None):
    """A takeaway cup with a dome lid and a straw: the drink's colour, its toppings in the foot."""
    p = Pic(32, 32) if pic is None else pic
    glass = (230, 240, 248, 255)
    # body: 7..24 wide at the top, tapering to 9..22 at the foot
    for y in range(9, 31):
        t = (y - 9) / 21.0
        x0 = int(round(7 + 2 * t))
        x1 = int(round(24 - 2 * t))
        for x in range(x0, x1 + 1):
            c = liquid if y >= 12 else mix(glass, liquid, 0.3)
            if top is not None and y < 16:
                c = mix(top, liquid, (y - 12) / 4.0) if y >= 12 else c
            if x == x0 or x == x1:
                c = shade(c, 0.82)
            p.set(x, y, c)
    p.vline(10, 13, 28, mix(liquid, (255, 255, 255, 255), 0.35))  # highlight
    rnd = random.Random(len(toppings) * 7 + liquid[0])
    for kind in toppings:
        col, r = {'boba': ((54, 33, 30, 255), 1.6), 'redbean': ((120, 45, 40, 255), 1.2),
                  'jelly': ((245, 245, 235, 220), 1.5), 'brown': ((120, 66, 30, 255), 1.6),
                  'bobo': ((250, 230, 235, 255), 1.1), 'sago': ((236, 240, 240, 230), 1.0),
                  'herbal': ((40, 30, 34, 255), 1.5), 'popping': ((250, 150, 60, 255), 1.6)}[kind]
        for _ in range(7):
            x = rnd.uniform(11, 21)
            y = rnd.uniform(25, 29)
            if kind in ('jelly', 'herbal'):
                p.rect(int(x), int(y), 2, 2, col)
            else:
                p.disc(x, y, r, col)
                p.set(int(x), int(y - r + 0.5), mix(col, (255, 255, 255, 255), 0.5))
    # dome lid and straw
    p.ellipse(15.5, 9, 10, 2.2, (250, 252, 255, 255))
    p.ellipse(15.5, 7.5, 6.5, 3.5, (236, 244, 250, 230))
    p.hline(6, 25, 10, (205, 215, 225, 255))
    p.rect(17, 0, 2, 8, (240, 120, 130, 255))
    p.rect(18, 0, 1, 8, (250, 170, 175, 255))
    p.outline(INK)
    return [p]


RECIPES = {
    'spr_menu_milktea': ((196, 140, 96, 255), []),
    'spr_menu_milktea_Boba': ((196, 140, 96, 255), ['boba']),
    'spr_menu_milktea_Redbean': ((190, 140, 110, 255), ['redbean']),
    'spr_menu_milktea_CoconutJelly': ((200, 150, 105, 255), ['jelly']),
    'spr_menu_milktea_BrownsugarBoba': ((226, 196, 160, 255), ['brown']),
    'spr_menu_milktea_Bobo': ((200, 146, 104, 255), ['bobo']),
    'spr_menu_milktea_Sago': ((222, 190, 150, 255), ['sago']),
    'spr_menu_milktea_HerbalJelly': ((196, 140, 96, 255), ['herbal']),
    'spr_menu_milktea_PoppingBoba': ((196, 140, 96, 255), ['popping']),
    'spr_menu_milktea_Boba_CoconutJelly': ((196, 140, 96, 255), ['boba', 'jelly']),
    'spr_menu_milktea_Redbean_Bobo': ((190, 140, 110, 255), ['redbean', 'bobo']),
    'spr_menu_milktea_Matcha_Redbean': ((150, 186, 104, 255), ['redbean']),
    'spr_menu_milktea_Matcha_BrownsugarBoba': ((160, 190, 116, 255), ['brown']),
}


def cup_unknown():
    """A recipe not learned yet: a dotted cup with a question mark (learnable), or a dark one."""
    frames = []
    for dark in (False, True):
        base = (170, 160, 170, 255) if dark else (235, 225, 205, 255)
        p = milktea_cup(base)[0]
        mark = (90, 80, 95, 255) if dark else GOLD_D
        for x, y in ((14, 15), (15, 14), (16, 14), (17, 15), (17, 16), (16, 17), (15, 18), (15, 19), (15, 22)):
            p.set(x, y, mark)
        frames.append(p)
    return frames


def button(w, h, fill, label_stripe=True):
    frames = []
    for k, (f, e) in enumerate(((fill, shade(fill, 0.7)), (mix(fill, CREAM, 0.3), shade(fill, 0.8)),
                                ((190, 182, 180, 255), (140, 130, 130, 255)))):
        p = Pic(w, h)
        p.rrect(0, 1, w, h - 1, e, 3)
        p.rrect(0, 0, w, h - 2, f, 3)
        p.hline(3, w - 4, 1, mix(f, CREAM, 0.5))
        p.outline(INK)
        frames.append(p)
    return frames


def round_button(symbol, size=14):
    frames = []
    for k in range(3):
        p = Pic(size, size)
        f = (WOOD_L, mix(WOOD_L, GOLD, 0.4), WOOD)[k]
        c = size / 2.0
        p.disc(c, c + 0.5, c - 0.5, WOOD_D)
        p.disc(c, c - 0.3, c - 1, f)
        p.disc(c - 1.5, c - 2, 1.2, mix(f, CREAM, 0.5))
        if symbol == 'x':
            for d in range(-3, 4):
                p.set(c + d - 0.5, c + d - 0.5, CREAM)
                p.set(c - d - 0.5, c + d - 0.5, CREAM)
        else:  # a door with an arrow leaving it
            p.rect(int(c) - 4, int(c) - 4, 5, 8, WOOD_D)
            p.rect(int(c) - 3, int(c) - 3, 3, 6, CREAM2)
            p.hline(int(c) - 1, int(c) + 3, int(c), CREAM)
            p.set(int(c) + 2, int(c) - 1, CREAM)
            p.set(int(c) + 2, int(c) + 1, CREAM)
        frames.append(p)
    return frames


def scroll_parts():
    bg = Pic(6, 32)
    bg.rrect(0, 0, 6, 32, mix(CREAM2, WOOD_L, 0.3), 2)
    bg.vline(2, 1, 30, shade(mix(CREAM2, WOOD_L, 0.3), 0.9))
    knob = Pic(6, 12)
    knob.rrect(0, 0, 6, 12, PINK_D, 2)
    knob.rrect(1, 1, 4, 10, PINK, 1)
    knob.hline(2, 3, 5, PINK_D)
    knob.hline(2, 3, 7, PINK_D)
    up = Pic(6, 4)
    for j in range(4):
        up.hline(2 - min(j, 2), 3 + min(j, 2), j, WOOD_D)
    down = Pic(6, 4)
    for j in range(4):
        down.hline(2 - min(3 - j, 2), 3 + min(3 - j, 2), j, WOOD_D)
    return {'spr_bartending_scroll_bar_bg': [bg], 'spr_bartending_scroll_bar': [knob],
            'spr_bartending_scroll_bar_arrow_up': [up], 'spr_bartending_scroll_bar_arrow_down': [down]}


# --- the make station and the cup ----------------------------------------------------------------

CUP_W, CUP_H, CUP_OX, CUP_OY = 112, 128, 56, 66
MOUTH_Y, FOOT_Y, MOUTH_HALF, FOOT_HALF = -60, 50, 46, 38


def inner_half(y):
    t = (y - MOUTH_Y) / float(FOOT_Y - MOUTH_Y)
    return MOUTH_HALF + (FOOT_HALF - MOUTH_HALF) * t


def station_panel():
    """The station: a tiled wall behind a wooden counter, a hanging menu slate and cups on
    hooks, lit warmly from the top right."""
    w, h = 160, 180
    p = Pic(w, h)
    tile_a, tile_b, grout = (246, 232, 214, 255), (238, 220, 200, 255), (214, 196, 178, 255)
    for y in range(0, 150):
        for x in range(w):
            tx, ty = x // 10, y // 10
            c = tile_a if (tx + ty) % 2 == 0 else tile_b
            if x % 10 == 0 or y % 10 == 0:
                c = grout
            p.put(x, y, c)
    for y in range(0, 150):  # warm light falling from the top right
        for x in range(w):
            d = math.hypot(x - 150, y - 0) / 200.0
            p.put(x, y, mix(p.px[y][x], (255, 226, 170, 255), max(0, 0.18 - d * 0.18)))
    p.rect(0, 60, w, 3, WOOD_D)             # a rail with hooks and cups
    p.rect(0, 60, w, 1, WOOD_L)
    for i, x in enumerate((12, 30, 132, 148)):
        p.vline(x, 63, 66, STONE)
        cc = (PINK, SKY, LEAF_L, GOLD)[i]
        p.rrect(x - 4, 66, 8, 7, cc, 2)
        p.rect(x + 3, 68, 2, 3, shade(cc, 0.8))
        p.hline(x - 3, x + 2, 67, mix(cc, CREAM, 0.5))
    p.rrect(8, 8, 30, 22, WOOD_D, 2)         # the slate
    p.rrect(10, 10, 26, 18, (52, 64, 60, 255), 1)
    for j, ln in enumerate((18, 12, 20)):
        p.hline(13, 13 + ln, 14 + j * 4, (220, 226, 220, 200))
    p.line(23, 8, 18, 3, WOOD_D)
    p.line(23, 8, 28, 3, WOOD_D)
    p.rect(0, 150, w, 30, WOOD)              # counter top and front
    p.rect(0, 150, w, 3, WOOD_L)
    p.rect(0, 153, w, 1, WOOD_D)
    for y in range(156, 180, 6):
        p.hline(0, w - 1, y, shade(WOOD, 0.88))
    for x in range(0, w, 40):
        p.vline(x, 154, 179, WOOD_D)
    p.frame(0, 0, w, h, WOOD_D)
    p.vline(w - 2, 0, h - 1, WOOD)
    return [p]


def cup_back():
    """The far wall of the glass seen through the drink: a faint cold tint and the back rim."""
    p = Pic(CUP_W, CUP_H)
    for y in range(MOUTH_Y, FOOT_Y + 1):
        hw = inner_half(y)
        for x in range(int(-hw), int(hw) + 1):
            p.set(CUP_OX + x, CUP_OY + y, (214, 232, 244, 54))
    p.ellipse(CUP_OX, CUP_OY + MOUTH_Y, MOUTH_HALF + 1.5, 4, (200, 222, 238, 110))
    p.ellipse(CUP_OX, CUP_OY + MOUTH_Y + 1, MOUTH_HALF - 1, 2.6, CLEAR)
    for x in range(-MOUTH_HALF + 1, MOUTH_HALF):
        y = MOUTH_Y + 1 - 2.6 * math.sqrt(max(0.0, 1 - (x / (MOUTH_HALF - 1.0)) ** 2))
        p.set(CUP_OX + x, CUP_OY + int(y), (235, 245, 252, 160))
    return [p]


def cup_tray():
    """The coaster under the cup: a round pink mat with a stitched edge."""
    p = Pic(CUP_W, CUP_H)
    cy = CUP_OY + FOOT_Y + 8
    p.ellipse(CUP_OX, cy + 1, 52, 5.5, (90, 50, 60, 120))
    p.ellipse(CUP_OX, cy, 52, 5, PINK_D)
    p.ellipse(CUP_OX, cy - 1, 50, 4, PINK)
    for x in range(-46, 47, 4):
        p.set(CUP_OX + x, cy - 1 + int(3 * math.sqrt(max(0, 1 - (x / 48.0) ** 2))), CREAM)
    return [p]


def cup_front():
    """The near wall of the glass, drawn over the drink: a thin rim, two highlights and the
    thick foot."""
    p = Pic(CUP_W, CUP_H)
    edge = (150, 180, 205, 200)
    for y in range(MOUTH_Y, FOOT_Y + 8):
        hw = inner_half(min(y, FOOT_Y))
        for side in (-1, 1):
            for k in range(3):
                x = side * (hw + k)
                a = (200, 150, 110)[k]
                p.set(CUP_OX + int(round(x)), CUP_OY + y, (200, 222, 240, a) if k else edge)
    for y in range(FOOT_Y, FOOT_Y + 8):  # the foot: solid glass
        hw = inner_half(FOOT_Y) + 2
        for x in range(int(-hw), int(hw) + 1):
            p.set(CUP_OX + x, CUP_OY + y, (206, 226, 240, 150 if y > FOOT_Y + 1 else 210))
    p.hline(CUP_OX - int(inner_half(FOOT_Y)) - 2, CUP_OX + int(inner_half(FOOT_Y)) + 2, CUP_OY + FOOT_Y + 7, edge)
    for y in range(MOUTH_Y + 8, FOOT_Y - 6):  # highlights down the left
        hw = inner_half(y)
        p.set(CUP_OX - int(hw) + 5, CUP_OY + y, (255, 255, 255, 120))
        if y % 3:
            p.set(CUP_OX - int(hw) + 7, CUP_OY + y, (255, 255, 255, 60))
    for y in range(MOUTH_Y + 14, MOUTH_Y + 40):
        p.set(CUP_OX + int(inner_half(y)) - 6, CUP_OY + y, (255, 255, 255, 90))
    for x in range(-MOUTH_HALF - 2, MOUTH_HALF + 3):  # the front rim
        y = MOUTH_Y + 3.6 * math.sqrt(max(0.0, 1 - (x / (MOUTH_HALF + 2.0)) ** 2))
        p.set(CUP_OX + x, CUP_OY + int(y), (240, 248, 255, 230))
        p.set(CUP_OX + x, CUP_OY + int(y) + 1, (170, 200, 225, 150))
    return [p]


# --- the shelf ------------------------------------------------------------------------------------

def plate():
    p = Pic(24, 24)
    p.ellipse(12, 17, 11, 5, WOOD_D)
    p.ellipse(12, 16, 11, 5, WOOD_L)
    p.ellipse(12, 16, 8, 3.4, mix(WOOD_L, CREAM, 0.3))
    p.outline(INK)
    return [p]


def jug(kind):
    """A liquid's shelf button: milk in a glass bottle, black tea in a pot, matcha in a tin."""
    p = Pic(24, 32)
    if kind == 'milk':
        p.rrect(6, 8, 12, 22, (236, 244, 250, 255), 4)
        p.rect(9, 3, 6, 6, (236, 244, 250, 255))
        p.rect(8, 1, 8, 3, (70, 130, 200, 255))
        p.rrect(7, 14, 10, 15, (252, 250, 244, 255), 3)
        p.rect(7, 18, 10, 6, (120, 170, 220, 255))
        p.hline(9, 14, 20, CREAM)
        p.vline(8, 10, 26, (255, 255, 255, 255))
    elif kind == 'blackTea':
        p.ellipse(12, 20, 9, 9, (150, 72, 38, 255))
        p.ellipse(12, 19, 8, 8, (176, 92, 52, 255))
        p.rect(7, 9, 10, 3, (120, 56, 30, 255))
        p.disc(12, 8, 2, (120, 56, 30, 255))
        p.line(20, 16, 23, 11, (150, 72, 38, 255))
        p.line(20, 17, 23, 12, (150, 72, 38, 255))
        p.line(3, 14, 2, 22, (120, 56, 30, 255))
        p.hline(6, 18, 22, GOLD)
        p.disc(9, 16, 1.4, (220, 140, 100, 255))
    else:
        p.rrect(5, 6, 14, 24, (118, 168, 72, 255), 2)
        p.rect(5, 4, 14, 4, (70, 110, 50, 255))
        p.rect(7, 13, 10, 10, CREAM)
        p.disc(12, 18, 3, (118, 168, 72, 255))
        p.disc(12, 18, 1.5, LEAF_L)
        p.vline(7, 8, 27, (150, 200, 100, 255))
    p.outline(INK)
    return [p]


def icon(kind):
    """Ingredient pictures, 24 x 24, used on the recipe cards and the shelf plates."""
    p = Pic(24, 24)
    if kind == 'cup':
        p.rect(7, 6, 10, 15, (230, 240, 248, 255))
        p.ellipse(12, 6, 6, 2, (250, 252, 255, 255))
        p.vline(9, 8, 19, (255, 255, 255, 255))
    elif kind in ('milk', 'blackTea', 'matcha'):
        j = jug(kind)[0]
        for y in range(24):
            for x in range(24):
                c = j.get(x, int(y * 32 / 24.0))
                if c[3]:
                    p.put(x, y, c)
        return [p]
    elif kind == 'ice':
        for (x, y) in ((5, 9), (12, 6), (9, 13)):
            p.rrect(x, y, 8, 8, (200, 236, 250, 230), 2)
            p.hline(x + 1, x + 4, y + 1, (255, 255, 255, 255))
    else:
        bowl = (236, 228, 214, 255)
        look = {'boba': ((54, 33, 30, 255), 2.2, 'round'), 'redBean': ((130, 46, 40, 255), 1.7, 'bean'),
                'coconutJelly': ((248, 248, 236, 240), 2.6, 'cube'),
                'brownsugarBoba': ((140, 78, 30, 255), 2.2, 'round'),
                'bobo': ((250, 220, 230, 255), 1.5, 'round'), 'sago': ((236, 242, 242, 235), 1.3, 'round'),
                'herbalJelly': ((40, 30, 34, 255), 2.6, 'cube'),
                'poppingBoba': ((250, 150, 60, 255), 2.2, 'round')}[kind]
        col, r, shape = look
        rnd = random.Random(kind)
        pts = [(7, 11), (12, 10), (17, 11), (9, 8), (15, 8), (12, 7), (10, 12), (14, 12)]
        for (x, y) in pts:
            x += rnd.uniform(-0.4, 0.4)
            if shape == 'cube':
                p.rect(int(x - r / 2), int(y - r / 2), int(r + 1), int(r + 1), col)
                p.set(int(x - r / 2), int(y - r / 2), mix(col, (255, 255, 255, 255), 0.6))
            elif shape == 'bean':
                p.ellipse(x, y, r + 0.6, r, col)
                p.set(int(x), int(y - 1), mix(col, (255, 255, 255, 255), 0.4))
            else:
                p.disc(x, y, r, col)
                p.set(int(x - 0.5), int(y - r + 0.8), mix(col, (255, 255, 255, 255), 0.6))
        p.ellipse(12, 15, 10, 5, shade(bowl, 0.85))
        p.ellipse(12, 14, 10, 4, bowl)
        p.rect(3, 14, 18, 3, bowl)
        p.ellipse(12, 17, 9, 3, shade(bowl, 0.9))
        p.hline(5, 19, 14, (255, 255, 255, 255))
    p.outline(INK)
    return [p]


ICONS = {'spr_ingredient_cup': 'cup', 'spr_ingredient_milk': 'milk', 'spr_ingredient_blackTea': 'blackTea',
         'spr_ingredient_boba': 'boba', 'spr_ingredient_redBean': 'redBean',
         'spr_ingredient_coconutJelly': 'coconutJelly', 'spr_ingredient_brownsugarBoba': 'brownsugarBoba',
         'spr_ingredient_matcha': 'matcha', 'spr_ingredient_bobo': 'bobo', 'spr_ingredient_ice': 'ice',
         'spr_ingredient_sago': 'sago', 'spr_ingredient_herbalJelly': 'herbalJelly',
         'spr_ingredient_poppingBoba': 'poppingBoba'}


# --- the condition board ------------------------------------------------------------------------

def notice_board():
    """A cork board in a wooden frame with a paper heading, pinned beside the station."""
    w, h = 103, 75
    p = Pic(w, h)
    p.rrect(0, 0, w, h, WOOD_D, 3)
    p.rrect(2, 2, w - 4, h - 4, WOOD, 2)
    cork = (196, 150, 100, 255)
    p.rect(4, 4, w - 8, h - 8, cork)
    rnd = random.Random(5)
    for _ in range(260):
        p.set(rnd.randrange(4, w - 4), rnd.randrange(4, h - 4), shade(cork, rnd.choice((0.86, 1.1))))
    p.rect(30, 1, 43, 6, CREAM)
    p.frame(30, 1, 43, 6, CREAM2)
    p.disc(33, 3.5, 1.2, RED)
    p.disc(70, 3.5, 1.2, RED)
    p.outline(INK)
    return [p]


def notice_line():
    """One condition: a paper strip with a box, empty while unmet and ticked once met."""
    frames = []
    for met in (False, True):
        p = Pic(87, 9)
        paper = mix(CREAM, LEAF_L, 0.28) if met else CREAM
        p.rrect(0, 0, 87, 9, shade(paper, 0.85), 2)
        p.rrect(0, 0, 87, 8, paper, 2)
        p.rect(2, 1, 7, 7, (255, 255, 255, 255))
        p.frame(2, 1, 7, 7, STONE)
        if met:
            for x, y in ((3, 4), (4, 5), (5, 6), (6, 5), (7, 4), (8, 3), (9, 2)):
                p.set(x, y, hexc('3e7a45'))
        frames.append(p)
    return frames


# --- the liquid and the toppings ------------------------------------------------------------------

def liquid_blob():
    """One drop as the liquid pass sees it: a white blob, opaque in the middle, fading out."""
    p = Pic(10, 10)
    for y in range(10):
        for x in range(10):
            d = math.hypot(x + 0.5 - 5, y + 0.5 - 5) / 5.0
            if d < 1:
                a = int(255 * (1 - d * d) ** 1.5)
                if a > 6:
                    p.put(x, y, (255, 255, 255, a))
    return [p]


def topping(kind):
    size = {'boba': 10, 'brownsugarBoba': 10, 'poppingBoba': 10, 'bobo': 10, 'redbean': 8, 'sago': 8,
            'coconutJelly': 8, 'herbalJelly': 8}[kind]
    p = Pic(size, size if kind != 'redbean' else 7)
    c = size / 2.0
    if kind in ('boba', 'brownsugarBoba', 'poppingBoba', 'bobo', 'sago'):
        col = {'boba': (58, 34, 30, 255), 'brownsugarBoba': (128, 70, 28, 255), 'poppingBoba': (250, 146, 56, 235),
               'bobo': (246, 214, 226, 255), 'sago': (232, 240, 240, 220)}[kind]
        p.disc(c, c, c - 0.2, shade(col, 0.75))
        p.disc(c - 0.3, c - 0.3, c - 1.2, col)
        p.disc(c - 1.6, c - 1.8, max(1.0, c / 4.0), mix(col, (255, 255, 255, 255), 0.6))
    elif kind == 'redbean':
        col = (122, 40, 36, 255)
        p.ellipse(4, 3.5, 3.9, 3.2, shade(col, 0.8))
        p.ellipse(3.8, 3.2, 3.2, 2.5, col)
        p.set(2, 2, (210, 140, 130, 255))
        p.hline(3, 5, 4, (230, 220, 210, 255))
    else:
        col = (248, 248, 236, 225) if kind == 'coconutJelly' else (44, 32, 36, 255)
        p.rect(0, 0, 8, 8, shade(col, 0.85))
        p.rect(0, 0, 7, 7, col)
        p.hline(1, 4, 1, mix(col, (255, 255, 255, 255), 0.7))
        p.set(1, 2, mix(col, (255, 255, 255, 255), 0.5))
    return [p]


TOPPINGS = ['boba', 'redbean', 'coconutJelly', 'brownsugarBoba', 'bobo', 'sago', 'herbalJelly', 'poppingBoba']


# --- the room ------------------------------------------------------------------------------------

def button_cup():
    """The cup waiting on the counter: an empty glass with a pink sleeve and a striped straw."""
    p = Pic(16, 24)
    for y in range(6, 23):
        t = (y - 6) / 16.0
        x0, x1 = int(round(2 + t)), int(round(13 - t))
        for x in range(x0, x1 + 1):
            p.set(x, y, (226, 240, 250, 255) if x not in (x0, x1) else (170, 200, 224, 255))
    p.rect(3, 12, 10, 5, PINK)
    p.hline(3, 12, 12, PINK_D)
    p.disc(8, 14.5, 1.5, CREAM)
    p.vline(4, 7, 21, (255, 255, 255, 255))
    p.ellipse(7.5, 6, 6, 1.6, (240, 248, 255, 255))
    p.line(9, 7, 12, 0, (240, 110, 120, 255))
    p.line(10, 7, 13, 0, (250, 180, 180, 255))
    p.outline(INK)
    return [p]


def kitchen():
    """The shop's back kitchen: a tiled wall with a window on the lake, open shelves of tea tins
    and pearl jars, a fridge humming in the corner, the tea urn and a stack of cups on the
    counter where the day's trial cup waits."""
    w, h = 320, 180
    p = Pic(w, h)
    wall, wall2, grout = (242, 226, 206, 255), (234, 216, 196, 255), (212, 192, 172, 255)
    for y in range(0, 122):
        for x in range(w):
            c = wall if ((x // 12) + (y // 12)) % 2 == 0 else wall2
            if x % 12 == 0 or y % 12 == 0:
                c = grout
            p.put(x, y, c)
    for y in range(80, 122):  # wainscot of mint tiles under a wooden rail
        for x in range(w):
            c = (176, 214, 196, 255) if ((x // 8) % 2 == 0) else (166, 204, 186, 255)
            if x % 8 == 0 or y % 8 == 0:
                c = (146, 184, 166, 255)
            p.put(x, y, c)
    p.rect(0, 78, w, 3, WOOD)
    p.rect(0, 78, w, 1, WOOD_L)
    # the window with the lake and a potted herb on its sill
    p.rect(118, 10, 64, 44, WOOD_D)
    for y in range(12, 52):
        for x in range(120, 180):
            t = (y - 12) / 40.0
            c = mix((150, 206, 236, 255), (206, 234, 246, 255), t)
            if y > 38:
                c = mix((90, 150, 190, 255), (120, 176, 210, 255), (y - 38) / 14.0)
            p.put(x, y, c)
    p.ellipse(136, 38, 12, 4, (110, 160, 110, 255))
    p.ellipse(166, 39, 10, 3, (96, 146, 100, 255))
    p.disc(170, 20, 4, (255, 246, 210, 255))
    p.rect(149, 12, 2, 40, WOOD_D)
    p.rect(120, 31, 60, 2, WOOD_D)
    p.rect(114, 52, 72, 4, WOOD_L)
    p.rect(114, 55, 72, 1, WOOD_D)
    p.rect(126, 44, 8, 8, (196, 110, 80, 255))
    p.rect(125, 44, 10, 2, (210, 128, 96, 255))
    for dx, dy in ((0, -4), (-3, -2), (3, -2), (-1, -7), (2, -6)):
        p.disc(130 + dx, 43 + dy, 2.4, LEAF)
    p.disc(129, 37, 1.2, LEAF_L)
    # curtains
    for x in range(116, 124):
        p.vline(x, 8, 46 - (x - 116), PINK if x % 3 else PINK_D)
    for x in range(176, 184):
        p.vline(x, 8, 46 - (183 - x), PINK if x % 3 else PINK_D)
    p.rect(112, 7, 76, 2, WOOD_D)
    # open shelves on the right with tins and jars
    for sy in (22, 48):
        p.rect(204, sy, 104, 3, WOOD)
        p.rect(204, sy + 3, 104, 1, WOOD_D)
        p.rect(208, sy + 4, 2, 4, WOOD_D)
        p.rect(302, sy + 4, 2, 4, WOOD_D)
    rnd = random.Random(3)
    x = 208
    while x < 300:
        kind = rnd.choice(('tin', 'jar', 'jar', 'box'))
        ww = 8 if kind != 'box' else 12
        hh = rnd.choice((10, 12, 14))
        col = rnd.choice(((176, 92, 52, 255), (118, 168, 72, 255), (74, 131, 196, 255), (232, 87, 74, 255),
                          (226, 185, 140, 255)))
        if kind == 'jar':
            p.rrect(x, 22 - hh, ww, hh, (220, 236, 244, 230), 2)
            fill = rnd.choice(((58, 34, 30, 255), (130, 46, 40, 255), (248, 240, 220, 255), (250, 150, 60, 255)))
            p.rect(x + 1, 22 - hh + 4, ww - 2, hh - 5, fill)
            p.rect(x, 22 - hh - 2, ww, 3, WOOD_L)
        elif kind == 'tin':
            p.rect(x, 22 - hh, ww, hh, col)
            p.rect(x + 1, 22 - hh + 3, ww - 2, 4, CREAM)
            p.rect(x, 22 - hh, ww, 1, shade(col, 0.7))
        else:
            p.rect(x, 22 - hh + 3, ww, hh - 3, (226, 200, 160, 255))
            p.rect(x + 2, 22 - hh + 6, ww - 4, 3, col)
        x += ww + rnd.choice((2, 3, 4))
    x = 210
    while x < 300:  # cups and bowls on the lower shelf
        col = rnd.choice((PINK, SKY, CREAM, LEAF_L, GOLD))
        p.rrect(x, 40, 10, 8, col, 2)
        p.hline(x + 1, x + 8, 41, mix(col, CREAM, 0.5))
        p.rect(x + 10, 42, 2, 3, shade(col, 0.8))
        x += 15
    # the fridge in the corner
    p.rrect(8, 20, 50, 102, (230, 236, 238, 255), 3)
    p.rect(8, 58, 50, 2, (190, 196, 200, 255))
    p.rect(50, 34, 3, 16, (170, 176, 182, 255))
    p.rect(50, 66, 3, 20, (170, 176, 182, 255))
    for k, col in enumerate((RED, GOLD, SKY)):
        p.rect(18 + 9 * k, 30, 6, 6, col)
    p.rect(16, 70, 20, 14, CREAM)          # the recipe pinned to its door
    for j in range(3):
        p.hline(18, 33, 73 + 3 * j, STONE)
    p.disc(26, 70, 1.3, RED)
    p.vline(9, 22, 118, (250, 252, 252, 255))
    # hanging utensils and a clock
    p.rect(64, 20, 44, 2, STONE)
    for k, x0 in enumerate((68, 78, 90, 100)):
        p.vline(x0, 22, 26, STONE)
        if k % 2 == 0:
            p.vline(x0, 26, 40, (190, 190, 196, 255))
            p.ellipse(x0, 42, 3, 4, (200, 200, 206, 255))
        else:
            p.vline(x0, 26, 36, WOOD)
            p.rect(x0 - 2, 36, 5, 6, WOOD_L)
    p.disc(86, 60, 8, WOOD_D)
    p.disc(86, 60, 7, CREAM)
    p.line(86, 60, 86, 55, INK)
    p.line(86, 60, 90, 62, INK)
    # the counter
    p.rect(0, 122, w, 58, WOOD)
    p.rect(0, 122, w, 4, WOOD_L)
    p.rect(0, 126, w, 2, WOOD_D)
    for x0 in range(0, w, 64):
        p.rect(x0 + 4, 134, 56, 40, shade(WOOD, 0.92))
        p.frame(x0 + 4, 134, 56, 40, WOOD_D)
        p.rect(x0 + 28, 150, 8, 2, GOLD_D)
    for y in range(128, 180, 5):
        for x in range(0, w, 7):
            p.set(x + (y % 3), y, shade(WOOD, 0.86))
    # on the counter: the tea urn, a stack of cups, a shaker and a cutting board
    p.rrect(232, 84, 26, 38, (200, 204, 210, 255), 4)
    p.rect(232, 96, 26, 3, (170, 176, 182, 255))
    p.rect(240, 80, 10, 5, (170, 176, 182, 255))
    p.rect(226, 108, 7, 3, (170, 176, 182, 255))
    p.rect(225, 111, 3, 4, (150, 150, 160, 255))
    p.vline(236, 86, 118, (236, 240, 244, 255))
    p.rect(236, 104, 18, 8, CREAM)
    p.hline(238, 251, 107, TEA_D)
    for k in range(5):
        p.rrect(272, 116 - 6 * k, 14, 7, (236, 244, 250, 255), 2)
        p.hline(273, 284, 117 - 6 * k, (200, 222, 236, 255))
    p.rect(276, 86, 6, 2, WOOD_D)
    p.rrect(140, 104, 12, 18, (210, 214, 220, 255), 3)
    p.rect(142, 100, 8, 5, (170, 176, 182, 255))
    p.vline(143, 106, 119, (240, 244, 248, 255))
    p.rrect(64, 116, 50, 6, WOOD_L, 2)
    p.hline(66, 111, 117, mix(WOOD_L, CREAM, 0.4))
    for k, col in enumerate(((250, 150, 60, 255), LEAF, (130, 46, 40, 255))):
        p.disc(76 + 10 * k, 114, 3, col)
        p.set(75 + 10 * k, 112, mix(col, (255, 255, 255, 255), 0.6))
    p.rect(166, 119, 60, 3, (236, 200, 210, 255))  # the mat the trial cup stands on
    p.hline(166, 225, 119, PINK_D)
    return [p]


# --- the free room -----------------------------------------------------------------------------

FREE_CUBBY_X, FREE_CUBBY_Y = 180, 4  # top left of the first cubby; cubbies are 24 x 40,
FREE_CUBBY_DX, FREE_CUBBY_DY = 28, 49  # 28 apart across and 49 down (the shelf blocks' boxes)
FREE_SLOT_X, FREE_SLOT_Y, FREE_SLOT_DX = 175, 160, 26  # the slots' bottom centres


def free_region(kind):
    """A shelf block's or a slot's box (24 x 40, its bottom centre the origin). The room's
    picture draws the cubby or the coaster; this only marks the drop area in Tiled."""
    p = Pic(24, 40)
    edge = (255, 236, 200, 60) if kind == 'shelf' else (255, 210, 220, 60)
    p.frame(0, 0, 24, 40, edge)
    return [p]


def free_cup():
    """The empty cup waiting in the back room: a tall glass with a mint sleeve and a lid."""
    p = Pic(16, 24)
    for y in range(6, 23):
        t = (y - 6) / 16.0
        x0, x1 = int(round(2 + t)), int(round(13 - t))
        for x in range(x0, x1 + 1):
            p.set(x, y, (226, 240, 250, 255) if x not in (x0, x1) else (170, 200, 224, 255))
    p.rect(3, 13, 10, 5, (150, 214, 190, 255))
    p.hline(3, 12, 13, (96, 168, 146, 255))
    p.hline(3, 12, 17, (96, 168, 146, 255))
    p.disc(8, 15, 1.4, CREAM)
    p.vline(4, 8, 21, (255, 255, 255, 255))
    p.rrect(1, 4, 14, 3, (236, 244, 250, 255), 1)
    p.rect(6, 2, 4, 2, (236, 244, 250, 255))
    p.line(10, 3, 12, 0, (120, 190, 230, 255))
    p.outline(INK)
    return [p]


def back_room():
    """The shop's back room after closing: a plum wall in lamplight, an evening window, a
    cabinet of ten cubbies where the player's ingredients wait, a wall shelf of jars and
    tins, and the counter with six coasters in a row and the cup at its left."""
    w, h = 320, 180
    p = Pic(w, h)
    wall, wall2 = (92, 64, 92, 255), (84, 58, 86, 255)
    for y in range(0, 132):
        for x in range(w):
            c = wall if (x // 10) % 2 == 0 else wall2
            # warm light from the lamp over the counter, falling off with distance
            d = math.hypot(x - 128, (y - 30) * 1.4)
            k = max(0.0, 1.0 - d / 150.0)
            c = mix(c, (196, 132, 104, 255), 0.45 * k)
            p.put(x, y, quantise(c))
    for y in range(100, 132):  # the panelled dado under a rail
        for x in range(w):
            c = (74, 50, 62, 255) if (x // 16) % 2 == 0 else (68, 46, 58, 255)
            if x % 16 == 0:
                c = (54, 36, 48, 255)
            p.put(x, y, c)
    p.rect(0, 98, w, 3, WOOD)
    p.rect(0, 98, w, 1, WOOD_L)
    # the evening window: the sky from gold to violet, the first stars, the town's roofs
    p.rect(18, 10, 70, 52, WOOD_D)
    for y in range(12, 60):
        for x in range(20, 86):
            t = (y - 12) / 48.0
            c = mix((70, 60, 130, 255), (250, 160, 110, 255), t)
            p.put(x, y, c)
    for sx, sy in ((28, 16), (47, 20), (70, 15), (80, 24), (36, 27)):
        p.put(sx, sy, (255, 246, 210, 255))
    p.disc(74, 40, 5, (255, 214, 150, 255))
    for rx, rw, rh in ((20, 14, 8), (32, 12, 12), (44, 16, 6), (60, 10, 10), (70, 16, 7)):
        p.rect(rx, 60 - rh, rw, rh, (58, 44, 76, 255))
        p.put(rx + 4, 60 - rh + 3, (255, 214, 120, 255))
    p.rect(52, 12, 2, 48, WOOD_D)
    p.rect(20, 35, 66, 2, WOOD_D)
    p.rect(14, 60, 78, 4, WOOD_L)
    p.rect(14, 63, 78, 1, WOOD_D)
    for x in range(14, 22):
        p.vline(x, 8, 52 - (x - 14), (176, 92, 120, 255) if x % 3 else (140, 66, 96, 255))
    for x in range(84, 92):
        p.vline(x, 8, 52 - (91 - x), (176, 92, 120, 255) if x % 3 else (140, 66, 96, 255))
    p.rect(10, 7, 86, 2, WOOD_D)
    # the lamp over the counter
    p.vline(128, 0, 14, INK)
    p.ellipse(128, 18, 12, 5, (226, 170, 80, 255))
    p.rect(116, 14, 25, 4, (198, 140, 64, 255))
    p.ellipse(128, 22, 7, 2, (255, 240, 190, 255))
    # a wall shelf of jars and tins under the window
    p.rect(12, 84, 100, 3, WOOD)
    p.rect(12, 87, 100, 1, WOOD_D)
    rnd = random.Random(14)
    x = 16
    while x < 104:
        kind = rnd.choice(('jar', 'jar', 'tin'))
        ww, hh = (9, rnd.choice((12, 14))) if kind == 'jar' else (8, rnd.choice((10, 12)))
        if kind == 'jar':
            p.rrect(x, 84 - hh, ww, hh, (214, 230, 240, 230), 2)
            fill = rnd.choice(((58, 34, 30, 255), (130, 46, 40, 255), (248, 240, 220, 255), (250, 150, 60, 255),
                               (150, 200, 110, 255)))
            p.rect(x + 1, 84 - hh + 4, ww - 2, hh - 5, fill)
            p.rect(x, 84 - hh - 2, ww, 3, WOOD_L)
        else:
            col = rnd.choice(((176, 92, 52, 255), (118, 168, 72, 255), (74, 131, 196, 255), (232, 87, 74, 255)))
            p.rect(x, 84 - hh, ww, hh, col)
            p.rect(x + 1, 84 - hh + 3, ww - 2, 4, CREAM)
        x += ww + rnd.choice((2, 3))
    # the cabinet of cubbies on the right
    cab_l, cab_r = FREE_CUBBY_X - 5, FREE_CUBBY_X + 4 * FREE_CUBBY_DX + 24 + 5
    p.rect(cab_l, 0, cab_r - cab_l, 102, WOOD_D)
    p.rect(cab_l + 1, 0, cab_r - cab_l - 2, 100, WOOD)
    for r in range(2):
        for c in range(5):
            x0, y0 = FREE_CUBBY_X + FREE_CUBBY_DX * c, FREE_CUBBY_Y + FREE_CUBBY_DY * r
            for y in range(y0, y0 + 40):
                t = (y - y0) / 40.0
                p.hline(x0, x0 + 23, y, mix((52, 32, 30, 255), (96, 62, 46, 255), t))
            p.hline(x0, x0 + 23, y0, (36, 22, 22, 255))
            p.vline(x0, y0, y0 + 39, (44, 28, 26, 255))
            p.rect(x0 - 1, y0 + 40, 26, 3, WOOD_L)  # the shelf board the tile stands on
            p.hline(x0 - 1, x0 + 24, y0 + 43, WOOD_D)
            p.rect(x0 + 8, y0 + 44, 8, 3, GOLD_D if r == 0 else GOLD)  # a brass label plate
    p.rect(cab_l, 100, cab_r - cab_l, 2, WOOD_L)
    # the counter: its top in lamplight, six coasters in a row, the cup's mat at the left
    p.rect(0, 132, w, 48, WOOD)
    for y in range(132, 168):
        t = (y - 132) / 36.0
        p.hline(0, w - 1, y, mix(WOOD_L, WOOD, t))
    p.hline(0, w - 1, 132, mix(WOOD_L, CREAM, 0.4))
    for y in range(136, 168, 6):
        for x in range(0, w, 9):
            p.set(x + (y % 4), y, shade(WOOD_L, 0.9))
    p.rect(0, 168, w, 12, WOOD_D)
    p.hline(0, w - 1, 168, shade(WOOD_D, 0.7))
    for x0 in range(6, w, 40):
        p.rect(x0, 171, 30, 7, shade(WOOD_D, 0.85))
    for i in range(6):
        cx = FREE_SLOT_X + FREE_SLOT_DX * i
        p.ellipse(cx, FREE_SLOT_Y - 1, 12, 4, (120, 70, 60, 255))
        p.ellipse(cx, FREE_SLOT_Y - 2, 12, 4, (236, 214, 186, 255))
        p.ellipse(cx, FREE_SLOT_Y - 2, 9, 2.6, (246, 228, 204, 255) if i % 2 else (240, 206, 210, 255))
    p.ellipse(92, 159, 16, 5, (150, 214, 190, 255))  # the cup's mat
    p.ellipse(92, 158, 14, 4, (176, 228, 206, 255))
    # on the counter's left: a row of pearl jars, a sugar pot and the tea towel
    for k, fill in enumerate(((58, 34, 30, 255), (248, 240, 220, 255), (130, 46, 40, 255))):
        jx = 14 + 16 * k
        p.rrect(jx, 140, 12, 18, (214, 230, 240, 230), 3)
        p.rect(jx + 1, 146, 10, 11, fill)
        p.rect(jx, 137, 12, 4, WOOD_L)
        p.vline(jx + 2, 142, 155, (250, 252, 255, 255))
    p.rrect(64, 148, 12, 10, CREAM, 3)
    p.rect(67, 145, 6, 3, GOLD_D)
    p.rect(120, 150, 26, 6, (232, 87, 74, 255))
    for x in range(121, 146, 4):
        p.vline(x, 150, 155, CREAM)
    return [p]


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []  # name, frames, comment, manifest fields

    def add(name, pics, comment, **extra):
        entries.append((name, pics, comment, extra))

    add('spr_background_menu', panel_menu(), 'The recipe book panel, drawn at scale 4.', origin=[0, 0])
    add('spr_background_singleMenu', [card(0), card(1), card(2)],
        'A recipe card: 0 learned, 1 learnable, 2 locked; drawn at scale 4.', frames=3, origin=[0, 0])
    add('spr_background_singleMenu_selected', card_highlight(), "The chosen card's breathing gold frame.",
        frames=4, fps=6, origin=[0, 0])
    add('spr_bartending_background_menu_title', title_plate(), 'The sign over the recipe book.', origin=[0, 0])
    add('spr_cup_shadow', cup_shadow(), "A cup's shadow on a card.", origin=[12, 2])
    add('spr_cup_unknown', cup_unknown(), 'A recipe not learned yet: 0 learnable, 1 locked.', frames=2, origin=[0, 32])
    for name, (liquid, tops) in RECIPES.items():
        add(name, milktea_cup(liquid, toppings=tops), 'A recipe picture: the finished drink.', origin=[0, 32])
    add('spr_button_make', button(24, 12, PINK), 'The make button: idle, hovered, inactive.', frames=3, origin=[0, 0])
    add('spr_button_complete', button(26, 12, LEAF_L), 'The finish button: idle, hovered, inactive.', frames=3,
        origin=[13, 6])
    add('spr_button_resetting', button(22, 12, SKY)[:2], 'The redo button: idle, hovered.', frames=2, origin=[11, 6])
    add('spr_button_back', round_button('x'), 'The back button: idle, hovered, held.', frames=3, origin=[7, 7])
    add('spr_button_leave', round_button('door', 16), 'The leave button: idle, hovered, held.', frames=3,
        origin=[8, 8])
    for name, frames in scroll_parts().items():
        add(name, frames, "The recipe book's scroll bar part.", origin=[0, 0])
    add('spr_background_makeStation', station_panel(), 'The make station, drawn at scale 4.', origin=[0, 0])
    add('spr_cup_bottom_new', cup_back(), "The glass's far wall, at the cup centre.", origin=[CUP_OX, CUP_OY])
    add('spr_foreground_makeStation', cup_tray(), 'The coaster under the cup.', origin=[CUP_OX, CUP_OY])
    add('spr_cup_top', cup_front(), "The glass's near wall and rim, over the drink.", origin=[CUP_OX, CUP_OY])
    add('spr_button_ingredient_background', plate(), "A topping's shelf plate, drawn at scale 3.", origin=[0, 0])
    for kind in ('milk', 'blackTea', 'matcha'):
        add('spr_ingredient_bartending_' + kind, jug(kind), "A liquid's shelf button, drawn at scale 3.",
            origin=[0, 0])
    for name, kind in ICONS.items():
        add(name, icon(kind), 'An ingredient picture.', origin=[0, 0])
    add('spr_notice', notice_board(), 'The condition board, drawn at scale 4.', origin=[0, 0])
    add('spr_notice_line', notice_line(), 'A condition line: 0 unmet, 1 met.', frames=2, upscale=4, origin=[0, 0])
    add('spr_liquid', liquid_blob(), 'One liquid drop: a soft white blob tinted per drop.', origin=[5, 5])
    for kind in TOPPINGS:
        frames = topping(kind)
        add('spr_hardbody_' + kind, frames, 'A topping body.', origin=[frames[0].w // 2, frames[0].h // 2])
    add('spr_buttonCup', button_cup(), 'The trial cup on the counter.', origin=[8, 23], mask='precise')
    add('spr_bartending_kitchen', kitchen(), "The shop's back kitchen.", origin=[0, 0])
    add('spr_bartending_backroom', back_room(), "The shop's back room after closing.", origin=[0, 0])
    add('spr_bartending_shelveRegion', free_region('shelf'), 'A shelf cubby: its box is the drop area.',
        origin=[12, 40])
    add('spr_bartending_selectRegion', free_region('slot'), 'A coaster on the counter: its box is the drop area.',
        origin=[12, 40])
    add('spr_buttonCup_free', free_cup(), 'The cup of the free room.', origin=[8, 23], mask='precise')

    made = {}
    for name, pics, comment, extra in entries:
        fname = name.replace('spr_', '') + '.spr'
        write(fname[:-4], comment, pics)
        e = {'name': name, 'spr': 'drinks/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
