#!/usr/bin/env python3
"""Writes the day's recipe plan sprites (assets/sprites/plan/*.spr) and their manifest
entries: the menu board with its five slots (empty art per slot, the filled card, the face
on the cup, the pin, the stars, the coin and the back button), and the catalogue (its
background, category tabs, title plate, recipe cards with their frames and marks, the
cup-shaped details backdrop, badges, digits, the number card and the selector's buttons).

Run from anywhere: python3 scripts/art/plan_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is. Everything
is drawn at scale 4 on the 1280 x 720 interface, so one art pixel is four screen pixels.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drink_art import (ICONS, icon, Pic, hexc, mix, shade, INK, CREAM, CREAM2, WOOD, WOOD_D, WOOD_L,  # noqa: E402
                       PINK, PINK_D, LEAF, LEAF_L, GOLD, GOLD_D, STONE, STONE_L, SKY, BLUE, RED, CLEAR,
                       write_spr)
from canvas import merge_manifest  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'plan')

MINT = hexc('9fdcc2')
MINT_D = hexc('5aa889')
LEMON = hexc('ffe58f')
LILAC = hexc('c9b3ec')
LILAC_D = hexc('8c72bd')
COCOA = hexc('6b4636')
PLATE = hexc('7a4a3a')      # the dark plates that carry light text
PLATE_L = hexc('935d49')
CHALK = hexc('3f5a4c')      # the board's green slate
CHALK_L = hexc('577564')
GREY = hexc('a59c96')
GREY_D = hexc('7b716c')
WHITE = (255, 255, 255, 255)

# 3 x 5 digits for badges.
DIGITS = {
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '011', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
    '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '010', '010', '010'],
    '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
}


def digit(p, ch, x, y, c):
    for j, row in enumerate(DIGITS[ch]):
        for i, k in enumerate(row):
            if k == '1':
                p.set(x + i, y + j, c)


def write(name, comment, frames):
    write_spr(OUT, 'plan_art.py', name, comment, frames)


def dashed_frame(p, x, y, w, h, c, dash=2):
    for i in range(x, x + w):
        if ((i - x) // dash) % 2 == 0:
            p.set(i, y, c)
            p.set(i, y + h - 1, c)
    for j in range(y, y + h):
        if ((j - y) // dash) % 2 == 0:
            p.set(x, j, c)
            p.set(x + w - 1, j, c)


def cup_silhouette(p, ox, oy, c):
    """A takeaway cup outline with a dome lid and a straw, 18 wide and 26 high."""
    for y in range(8, 26):
        t = (y - 8) / 17.0
        x0 = int(round(ox + 1 + 2 * t))
        x1 = int(round(ox + 16 - 2 * t))
        p.set(x0, oy + y, c)
        p.set(x1, oy + y, c)
    p.hline(ox + 3, ox + 14, oy + 25, c)
    p.hline(ox, ox + 17, oy + 7, c)
    for i in range(ox + 2, ox + 16):
        d = abs(i - (ox + 8.5)) / 7.0
        p.set(i, oy + 7 - int(round(3 * (1 - d * d))), c)
    p.line(ox + 11, oy + 4, ox + 14, oy - 2, c)


def padlock(p, x, y, body, shackle):
    p.rect(x + 2, y, 5, 1, shackle)
    p.vline(x + 1, y + 1, y + 3, shackle)
    p.vline(x + 7, y + 1, y + 3, shackle)
    p.rrect(x, y + 4, 9, 7, body, 1)
    p.set(x + 4, y + 6, INK)
    p.vline(x + 4, y + 7, y + 8, INK)


# --- the menu board --------------------------------------------------------------------------

BOARD_W, BOARD_H = 272, 124
SLOT_X0, SLOT_DX, SLOT_Y, SLOT_W, SLOT_H = 23, 46, 21, 40, 79


def board():
    """The menu board: a wooden frame around a slate, a pink banner across the top, five
    hooks above the slot niches and chalk doodles between them."""
    p = Pic(BOARD_W, BOARD_H)
    p.rrect(0, 0, BOARD_W, BOARD_H, WOOD_D, 7)
    p.rrect(2, 2, BOARD_W - 4, BOARD_H - 4, WOOD, 6)
    for x in range(6, BOARD_W - 6, 9):  # grain
        p.hline(x, x + 3, 3, WOOD_L)
        p.hline(x + 4, x + 6, BOARD_H - 4, shade(WOOD, 0.85))
    p.rrect(6, 6, BOARD_W - 12, BOARD_H - 12, CHALK, 4)
    for y in range(8, BOARD_H - 8, 5):  # the slate's faint streaks
        p.hline(9 + (y * 7) % 11, 9 + (y * 7) % 11 + 20, y, mix(CHALK, CHALK_L, 0.35))
    # The banner over the slots.
    p.rrect(60, 1, 152, 15, PINK_D, 4)
    p.rrect(61, 2, 150, 12, PINK, 4)
    p.hline(64, 207, 3, mix(PINK, CREAM, 0.5))
    for x in (66, 200):  # two little cups printed on it
        p.rect(x, 6, 5, 6, CREAM)
        p.rect(x - 1, 5, 7, 1, CREAM)
        p.set(x + 4, 3, CREAM)
        p.set(x + 3, 4, CREAM)
    for i in range(5):  # chalked dots naming today's five places
        cx = 96 + i * 20
        p.disc(cx, 8.5, 2.2, CREAM if i < 4 else GREY)
    # The niches the slot cards hang in, and a hook above each.
    for i in range(5):
        x = SLOT_X0 + SLOT_DX * i
        p.rrect(x - 2, SLOT_Y - 1, SLOT_W + 4, SLOT_H + 3, shade(CHALK, 0.8), 4)
        p.rect(x + SLOT_W // 2 - 1, SLOT_Y - 4, 2, 3, GOLD_D)
        p.set(x + SLOT_W // 2 - 1, SLOT_Y - 5, GOLD)
    # Chalk doodles in the gutters: a star, a heart, a swirl, a leaf.
    for k, x in enumerate((SLOT_X0 + SLOT_W + 1, SLOT_X0 + SLOT_W + 1 + SLOT_DX,
                           SLOT_X0 + SLOT_W + 1 + 2 * SLOT_DX, SLOT_X0 + SLOT_W + 1 + 3 * SLOT_DX)):
        y = SLOT_Y + 38 + (k % 2) * 12
        c = mix(CHALK, CREAM, 0.55)
        if k == 0:
            p.set(x + 2, y, c); p.hline(x + 1, x + 3, y + 1, c); p.set(x + 2, y + 2, c)
        elif k == 1:
            p.set(x + 1, y, c); p.set(x + 3, y, c); p.hline(x + 1, x + 3, y + 1, c); p.set(x + 2, y + 2, c)
        elif k == 2:
            p.hline(x + 1, x + 3, y, c); p.set(x + 3, y + 1, c); p.hline(x + 1, x + 2, y + 2, c)
        else:
            p.line(x + 1, y + 2, x + 3, y, c); p.set(x + 3, y + 1, c)
    # Chalk tray along the bottom with a stick of chalk.
    p.rect(8, BOARD_H - 7, BOARD_W - 16, 2, WOOD_D)
    p.rect(30, BOARD_H - 9, 7, 2, CREAM)
    p.rect(230, BOARD_H - 9, 5, 2, PINK)
    p.outline(INK)
    return [p]


def slot_card(highlight):
    """A filled slot: a cream card with the picture's arch on top, a dark name plate, a
    small count plate and the price strip at the foot."""
    p = Pic(SLOT_W, SLOT_H)
    edge = GOLD if highlight else PINK_D
    p.rrect(0, 0, SLOT_W, SLOT_H, edge, 4)
    p.rrect(1, 1, SLOT_W - 2, SLOT_H - 2, CREAM, 4)
    # The picture's arch.
    p.rrect(3, 3, SLOT_W - 6, 37, mix(CREAM, PINK, 0.32), 8)
    for y in range(5, 38, 4):
        p.hline(5, SLOT_W - 6, y, mix(CREAM, PINK, 0.24))
    p.rect(4, 36, SLOT_W - 8, 3, shade(mix(CREAM, PINK, 0.32), 0.88))  # the shelf
    # Name plate, count plate, price strip.
    p.rrect(3, 41, SLOT_W - 6, 18, PLATE, 3)
    p.hline(5, SLOT_W - 6, 42, PLATE_L)
    p.rrect(10, 60, SLOT_W - 20, 8, COCOA, 2)
    p.set(12, 61, PLATE_L)
    p.rrect(3, 69, SLOT_W - 6, 8, mix(CREAM2, GOLD, 0.35), 3)
    if highlight:
        p.frame(1, 1, SLOT_W - 2, SLOT_H - 2, mix(GOLD, CREAM, 0.4))
        for (x, y) in ((2, 2), (SLOT_W - 3, 2), (2, SLOT_H - 3), (SLOT_W - 3, SLOT_H - 3)):
            p.set(x, y, WHITE)
    p.outline(INK)
    return p


SLOT_ACCENTS = [(PINK, PINK_D), (MINT, MINT_D), (SKY, BLUE), (LEMON, GOLD_D), (LILAC, LILAC_D)]


def empty_slot(index):
    """An empty slot of its own colour: dashed edge, a chalk cup with a plus, and its
    number; highlighted it lifts and glows; locked it greys and shows a padlock."""
    frames = []
    fill, dark = SLOT_ACCENTS[index]
    for look in range(3):
        p = Pic(SLOT_W, SLOT_H)
        if look == 2:
            body, edge = mix(GREY, CREAM2, 0.3), GREY_D
        elif look == 1:
            body, edge = mix(fill, CREAM, 0.35), GOLD
        else:
            body, edge = mix(fill, CREAM, 0.55), dark
        p.rrect(0, 0, SLOT_W, SLOT_H, edge, 4)
        p.rrect(1, 1, SLOT_W - 2, SLOT_H - 2, body, 4)
        dashed_frame(p, 4, 4, SLOT_W - 8, SLOT_H - 8, shade(body, 0.8), 3)
        ink = shade(body, 0.62) if look != 1 else dark
        cup_silhouette(p, 11, 20, ink)
        if look != 2:
            p.hline(18, 22, 38, ink)  # the plus on the cup
            p.vline(20, 36, 40, ink)
        else:
            padlock(p, 15, 33, GREY_D, shade(GREY_D, 0.8))
        # The slot's number on a round badge at the foot.
        p.disc(20, 63, 6, edge)
        p.disc(20, 62.6, 5, CREAM if look != 2 else mix(CREAM2, GREY, 0.4))
        digit(p, str(index + 1), 19, 60, ink)
        if look == 1:
            p.frame(2, 2, SLOT_W - 4, SLOT_H - 4, mix(GOLD, CREAM, 0.5))
        p.outline(INK)
        frames.append(p)
    return frames


def face(eyes, mouth, blush=True):
    """A face on the picture's cup (32 x 32, the recipe pictures' own frame)."""
    p = Pic(32, 32)
    ey = 19
    for ex in (12, 19):
        if eyes == 'open':
            p.rect(ex, ey, 2, 2, INK)
            p.set(ex, ey, WHITE)
        elif eyes == 'closed':
            p.hline(ex, ex + 1, ey + 1, INK)
        elif eyes == 'happy':
            p.set(ex, ey + 1, INK)
            p.set(ex + 1, ey, INK)
            p.set(ex + 2, ey + 1, INK)
        elif eyes == 'wide':
            p.rect(ex, ey - 1, 2, 3, INK)
            p.set(ex, ey - 1, WHITE)
    if mouth == 'smile':
        p.set(15, 23, INK)
        p.set(16, 24, INK)
        p.set(17, 23, INK)
    elif mouth == 'open':
        p.rect(15, 23, 3, 2, INK)
        p.set(16, 24, RED)
    elif mouth == 'flat':
        p.hline(15, 17, 23, INK)
    if blush:
        p.rect(10, 22, 2, 1, (240, 120, 140, 170))
        p.rect(21, 22, 2, 1, (240, 120, 140, 170))
    return p


def expression_once():
    """The cup wakes up: eyes shut, a squeeze, a wide look, a happy grin."""
    return [face('closed', 'flat'), face('closed', 'flat'), face('wide', 'open'),
            face('happy', 'open'), face('happy', 'smile')]


def expression_loop():
    """The cup's idle face: a calm smile that blinks now and then."""
    return [face('open', 'smile')] * 6 + [face('closed', 'smile'), face('open', 'smile')]


def pin():
    """A pushpin dropping into the card and settling: three frames in, one at rest."""
    frames = []
    for dy, squash in ((-6, 0), (-3, 0), (0, 1), (0, 0)):
        p = Pic(8, 10)
        top = 1 + dy
        p.disc(4, top + 2.5, 3 + (0.3 if squash else 0), RED)
        p.disc(3, top + 1.8, 1, mix(RED, CREAM, 0.6))
        p.rect(3, top + 5, 2, 1, shade(RED, 0.7))
        p.vline(4, top + 6, top + 8, STONE)
        p.outline(INK)
        frames.append(p)
    return frames


def stars():
    """Sparkles bursting around the picture once, leaving two small twinkles."""
    spots = [(6, 10), (33, 8), (4, 30), (35, 28), (19, 2), (30, 40), (8, 42)]
    frames = []
    for k in range(6):
        p = Pic(SLOT_W, SLOT_H)
        for n, (x, y) in enumerate(spots):
            if k == 5 and n not in (1, 2):
                continue
            r = (0, 1, 2, 2, 1, 1)[k]
            c = GOLD if (n + k) % 2 else WHITE
            if r == 0:
                p.set(x, y, c)
                continue
            p.hline(x - r, x + r, y, c)
            p.vline(x, y - r, y + r, c)
            if r == 2:
                p.set(x, y, WHITE)
        frames.append(p)
    return frames


def coin(size=6):
    p = Pic(size, size)
    c = size / 2.0
    p.disc(c, c, c - 0.2, GOLD_D)
    p.disc(c - 0.3, c - 0.3, c - 1.2, GOLD)
    p.vline(int(c) - 1, 2, size - 3, GOLD_D)
    return [p]


def back_button():
    """A round wooden button with a cross: normal, hovered."""
    frames = []
    for k in range(2):
        p = Pic(16, 16)
        f = PINK_D if k == 0 else mix(PINK_D, GOLD, 0.45)
        p.disc(8, 8.5, 7.5, shade(f, 0.7))
        p.disc(8, 7.7, 7, f)
        p.disc(6, 5, 1.5, mix(f, CREAM, 0.5))
        for d in range(-3, 4):
            p.set(8 + d - 0.5, 8 + d - 0.5, CREAM)
            p.set(8 - d - 0.5, 8 + d - 0.5, CREAM)
        p.outline(INK)
        frames.append(p)
    return frames


# --- the catalogue ------------------------------------------------------------------------------

CAT_W, CAT_H = 252, 146


def catalogue_background():
    """An open recipe binder: the card pages on the left with a slot for the scroll bar, a
    ring binding down the middle, the details page on the right."""
    p = Pic(CAT_W, CAT_H)
    p.rrect(0, 0, CAT_W, CAT_H, WOOD_D, 7)
    p.rrect(2, 2, CAT_W - 4, CAT_H - 4, WOOD, 6)
    for x in range(8, CAT_W - 8, 11):
        p.hline(x, x + 4, 3, WOOD_L)
    # Left page.
    p.rrect(5, 5, 114, CAT_H - 10, CREAM, 4)
    for y in range(26, CAT_H - 8, 5):
        p.hline(8, 106, y, mix(CREAM, CREAM2, 0.45))
    p.rrect(109, 25, 9, 119, mix(CREAM2, WOOD_L, 0.25), 3)  # the scroll bar's groove
    # Binding rings.
    p.rect(119, 5, 4, CAT_H - 10, shade(WOOD, 0.8))
    for y in range(14, CAT_H - 10, 18):
        p.rrect(117, y, 8, 5, STONE_L, 2)
        p.hline(118, 123, y + 1, CREAM)
    # Right page.
    p.rrect(123, 5, CAT_W - 128, CAT_H - 10, mix(CREAM, PINK, 0.08), 4)
    for x in range(126, CAT_W - 8, 3):  # a dotted rule under the heading
        p.set(x, 24, mix(CREAM, PINK_D, 0.3))
    # Corner tape on the right page.
    p.rect(CAT_W - 18, 6, 10, 4, (245, 169, 188, 200))
    p.rect(126, CAT_H - 10, 10, 4, (124, 195, 230, 190))
    p.outline(INK)
    return [p]


def tab(kind):
    """A category tab: chosen (bright) and not chosen (dim), with its drink's icon."""
    colour = {'milkTea': PINK, 'fruit': hexc('f39a4a'), 'tea': LEAF_L, 'coffee': hexc('c48a5a')}[kind]
    frames = []
    for look in range(2):
        p = Pic(14, 20)
        f = colour if look == 0 else mix(colour, GREY, 0.55)
        p.rrect(0, 0, 16, 20, shade(f, 0.75), 4)
        p.rrect(1, 1, 15, 18, f, 4)
        ink = INK if look == 0 else shade(f, 0.6)
        if kind == 'milkTea':
            p.rect(4, 8, 6, 8, CREAM)
            p.hline(3, 10, 7, ink)
            p.line(7, 6, 9, 3, ink)
            p.set(5, 14, ink); p.set(7, 14, ink)
        elif kind == 'fruit':
            p.disc(7, 11, 3.5, hexc('e8574a') if look == 0 else shade(f, 0.8))
            p.set(7, 6, LEAF); p.set(8, 6, LEAF)
        elif kind == 'tea':
            p.line(3, 15, 10, 6, ink)
            p.disc(7, 10, 3, LEAF if look == 0 else shade(f, 0.8))
        else:
            p.ellipse(7, 11, 3, 4, COCOA if look == 0 else shade(f, 0.7))
            p.line(7, 8, 7, 14, mix(COCOA, CREAM, 0.4))
        p.outline(INK)
        frames.append(p)
    return frames


def title_plate():
    p = Pic(60, 14)
    p.line(6, 0, 9, 3, WOOD_D)
    p.line(53, 0, 50, 3, WOOD_D)
    p.rrect(1, 3, 58, 11, PINK_D, 3)
    p.rrect(2, 4, 56, 8, PINK, 3)
    p.hline(5, 54, 5, mix(PINK, CREAM, 0.5))
    p.outline(INK)
    return [p]


def recipe_card(look, w=31, h=36, tag=True):
    """A catalogue card: 0 idle, 1 selected (warmer, lifted). The older binder's record card
    is the same card, larger, without the count tag (its strip of toppings shows the counts)."""
    p = Pic(w, h)
    edge = PINK_D if look == 0 else GOLD_D
    p.rrect(0, 0, w, h, edge, 3)
    p.rrect(1, 1, w - 2, h - 2, CREAM if look == 0 else mix(CREAM, GOLD, 0.18), 3)
    arch = 24 if h == 36 else 34
    p.rrect(2, 2, w - 4, arch, mix(CREAM, PINK, 0.25 if look == 0 else 0.12), 3)
    p.hline(3, w - 4, arch + 1, shade(mix(CREAM, PINK, 0.25), 0.9))
    if tag:
        p.rrect(20, 27, 9, 7, mix(CREAM2, STONE_L, 0.3), 2)  # the count tag
    p.outline(INK)
    return p


def money_plate():
    p = Pic(18, 8)
    p.rrect(0, 0, 18, 8, mix(CREAM2, GOLD, 0.4), 3)
    p.paste(coin(6)[0], 1, 1)
    return [p]


def in_plan_mark():
    """The mark of a recipe another slot already holds: a small pinned ticket."""
    p = Pic(8, 8)
    p.rrect(0, 1, 8, 7, MINT_D, 2)
    p.rrect(1, 2, 6, 5, MINT, 1)
    p.set(2, 4, INK); p.set(3, 5, INK); p.set(4, 4, INK); p.set(5, 3, INK)
    p.disc(4, 1, 1.2, RED)
    p.outline(INK)
    return [p]


def hover_frames(w=31, h=36):
    """The selected card's breathing gold frame."""
    frames = []
    for k in (0, 1, 2, 1):
        p = Pic(w, h)
        c = mix(GOLD, CREAM, 0.18 * k)
        p.frame(0, 0, w, h, c)
        p.frame(1, 1, w - 2, h - 2, (c[0], c[1], c[2], 150 - 30 * k))
        for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            p.put(x, y, CLEAR)
        for x, y in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
            p.set(x, y, WHITE)
        frames.append(p)
    return frames


def focus_frame(w=31, h=36):
    p = Pic(w, h)
    p.frame(0, 0, w, h, GOLD_D)
    p.frame(1, 1, w - 2, h - 2, GOLD)
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        p.put(x, y, CLEAR)
    return [p]


def band(w, h, fill, kind):
    """One band of the cup-shaped backdrop: the lid's dome, the drink, the pearls' foot."""
    p = Pic(w, h)
    if kind == 'lid':
        p.rrect(0, 2, w, h - 2, shade(fill, 0.8), 6)
        p.rrect(1, 3, w - 2, h - 5, fill, 5)
        p.hline(6, w - 7, 4, mix(fill, CREAM, 0.6))
        p.rect(w // 2 - 1, 0, 2, 3, shade(fill, 0.8))  # the lid's knob
    else:
        inset = 2 if kind == 'liquid' else 4
        for y in range(h):
            t = y / float(h - 1)
            x0 = int(round(inset * t))
            x1 = w - 1 - x0
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (0, h - 1)
                p.set(x, y, shade(fill, 0.82) if edge else fill)
        if kind == 'liquid':
            for x in range(4, w - 4, 6):
                p.set(x, 2, mix(fill, CREAM, 0.5))
        else:
            for x, y in ((8, 10), (15, 11), (22, 9), (50, 10), (58, 11), (64, 9)):
                p.disc(x, y, 1.6, mix(fill, COCOA, 0.35))
    p.outline(INK)
    return [p]


def rope():
    p = Pic(10, 36)
    for y in range(0, 30):
        x = 4 + (1 if (y // 3) % 2 else 0)
        p.set(x, y, hexc('c9a36b'))
        p.set(x + 1, y, hexc('a67f4c'))
    p.rrect(1, 28, 8, 8, hexc('e8d3a6'), 2)  # the tag at its end
    p.set(4, 30, INK)
    p.outline(INK)
    return [p]


def badge(size=9):
    p = Pic(size, size)
    p.disc(size / 2.0, size / 2.0, size / 2.0 - 0.1, PLATE)
    p.disc(size / 2.0 - 0.4, size / 2.0 - 0.4, size / 2.0 - 1.4, PLATE_L)
    return [p]


def numbers():
    """Digits 0 to 9 in white, one frame each, tinted by the caller."""
    frames = []
    for d in '0123456789':
        p = Pic(5, 7)
        digit(p, d, 1, 1, WHITE)
        frames.append(p)
    return frames


def number_card():
    p = Pic(56, 26)
    p.rrect(0, 0, 56, 26, WOOD_D, 5)
    p.rrect(1, 1, 54, 23, mix(CREAM, LEMON, 0.35), 5)
    for x in range(4, 52, 4):
        p.set(x, 23, mix(CREAM, LEMON, 0.6))
    p.outline(INK)
    return [p]


def number_box():
    p = Pic(24, 14)
    p.rrect(0, 0, 24, 14, shade(CREAM2, 0.8), 3)
    p.rrect(1, 1, 22, 12, WHITE, 3)
    return [p]


def describe_card():
    p = Pic(122, 19)
    p.rrect(0, 0, 122, 19, PINK_D, 4)
    p.rrect(1, 1, 120, 17, mix(CREAM, PINK, 0.15), 4)
    for y in range(6, 17, 5):
        p.hline(4, 117, y, mix(CREAM, PINK, 0.28))
    p.outline(INK)
    return [p]


BAND_COLOURS = [hexc('d9b38c'), mix(CREAM, hexc('b98054'), 0.45), PINK, SKY]


def count_badges():
    frames = []
    for c in BAND_COLOURS:
        p = Pic(10, 8)
        p.rrect(0, 0, 10, 8, shade(c, 0.7), 3)
        p.rrect(1, 1, 8, 6, mix(c, CREAM, 0.6), 2)
        frames.append(p)
    return frames


def name_badges():
    frames = []
    for c in BAND_COLOURS:
        p = Pic(22, 10)
        p.rrect(0, 0, 22, 10, shade(c, 0.75), 3)
        p.rrect(1, 1, 20, 8, mix(c, CREAM, 0.7), 3)
        frames.append(p)
    return frames


def empty_position():
    """A position the recipe leaves empty: a dashed ring, its place number inside."""
    frames = []
    for k in range(8):
        p = Pic(12, 12)
        c = mix(CREAM2, STONE, 0.45)
        for i in range(12):
            for j in range(12):
                d = ((i + 0.5 - 6) ** 2 + (j + 0.5 - 6) ** 2) ** 0.5
                if 4.6 <= d <= 5.6 and (i + j) % 3:
                    p.set(i, j, c)
        digit(p, str(k + 1), 5, 4, c)
        frames.append(p)
    return frames


def arrow_button(kind):
    """The selector's small buttons: Max (a double chevron up), -1 (left), +1 (right);
    normal, hovered, inactive."""
    frames = []
    for look in range(3):
        p = Pic(12, 12)
        f = (PINK, mix(PINK, GOLD, 0.5), GREY)[look]
        p.rrect(0, 1, 12, 11, shade(f, 0.7), 3)
        p.rrect(0, 0, 12, 10, f, 3)
        c = CREAM
        if kind == 'max':
            for y in (2, 5):
                for d in range(4):
                    p.set(6 - d, y + d, c)
                    p.set(5 + d, y + d, c)
        elif kind == 'left':
            for d in range(4):
                p.vline(4 + d, 5 - d, 4 + d, c)
            p.hline(4, 8, 5, c)
        else:
            for d in range(4):
                p.vline(7 - d, 5 - d, 4 + d, c)
            p.hline(3, 7, 5, c)
        p.outline(INK)
        frames.append(p)
    return frames


def wide_button(w, symbol, fill):
    frames = []
    for look in range(3):
        p = Pic(w, 12)
        f = (fill, mix(fill, CREAM, 0.35), GREY)[look]
        p.rrect(0, 1, w, 11, shade(f, 0.7), 3)
        p.rrect(0, 0, w, 10, f, 3)
        p.hline(3, w - 4, 1, mix(f, CREAM, 0.5))
        cx = w // 2
        if symbol == 'check':
            p.line(cx - 4, 5, cx - 2, 7, CREAM)
            p.line(cx - 2, 7, cx + 3, 2, CREAM)
            p.line(cx - 4, 4, cx - 2, 6, CREAM)
            p.line(cx - 2, 6, cx + 3, 1, CREAM)
        else:  # a curved arrow going back
            p.hline(cx - 3, cx + 2, 3, CREAM)
            p.vline(cx + 3, 4, 6, CREAM)
            p.hline(cx - 2, cx + 2, 7, CREAM)
            p.set(cx - 4, 3, CREAM); p.set(cx - 3, 2, CREAM); p.set(cx - 3, 4, CREAM)
        p.outline(INK)
        frames.append(p)
    return frames


# --- the older board and binder -------------------------------------------------------------


def older_back_button():
    """The binder's round close button: normal, hovered, held."""
    frames = []
    for look in range(3):
        p = Pic(16, 16)
        f = (WOOD, mix(WOOD, GOLD, 0.45), shade(WOOD, 0.8))[look]
        lift = 0 if look != 2 else 1
        p.disc(8, 8.6, 7.5, shade(f, 0.65))
        p.disc(8, 7.8 + lift * 0.6, 7, f)
        p.disc(6, 5 + lift, 1.6, mix(f, CREAM, 0.5))
        # A left-pointing arrow: back to the board.
        for d in range(4):
            p.vline(4 + d, 7 + lift - d, 8 + lift + d, CREAM)
        p.rect(8, 7 + lift, 4, 2, CREAM)
        p.outline(INK)
        frames.append(p)
    return frames


def ingredient_plates():
    """The plate behind one consumable of a binder card, a colour per ingredient."""
    frames = []
    for c in (hexc('e2c7a4'), mix(CREAM, hexc('b98054'), 0.45), mix(CREAM, PINK, 0.5), mix(CREAM, SKY, 0.5)):
        p = Pic(26, 11)
        p.rrect(0, 0, 26, 11, shade(c, 0.7), 4)
        p.rrect(1, 1, 24, 9, c, 4)
        p.rrect(17, 2, 8, 7, mix(c, WHITE, 0.6), 3)  # where the count goes
        p.hline(3, 14, 1, mix(c, CREAM, 0.5))
        frames.append(p)
    return frames


DET_W, DET_H = 142, 148


def details_panel():
    """The details page that slides in beside the binder: a cream sheet on a wooden board,
    a clip rail on the right edge."""
    p = Pic(DET_W, DET_H)
    body = 120
    p.rrect(0, 0, body, DET_H, WOOD_D, 6)
    p.rrect(2, 2, body - 4, DET_H - 4, WOOD, 5)
    p.rrect(5, 5, body - 10, DET_H - 10, CREAM, 4)
    for y in range(30, DET_H - 12, 8):
        p.hline(9, body - 10, y, mix(CREAM, PINK, 0.12))
    p.rrect(8, 8, body - 16, 20, mix(CREAM, PINK, 0.25), 4)  # the name band
    p.rrect(body - 2, 40, DET_W - body + 2, 80, WOOD_D, 4)   # the rail the clip holds
    p.rrect(body, 42, DET_W - body - 2, 76, WOOD_L, 3)
    p.outline(INK)
    return [p]


def details_clip():
    p = Pic(14, 22)
    p.rrect(0, 0, 14, 22, STONE, 4)
    p.rrect(2, 2, 10, 18, STONE_L, 3)
    p.rect(5, 6, 4, 10, shade(STONE, 0.8))
    p.outline(INK)
    return [p]


def count_picker():
    """The drawer that slides out from under the binder to set an amount."""
    p = Pic(60, 40)
    p.rrect(0, 0, 60, 40, WOOD_D, 5)
    p.rrect(2, 2, 56, 36, WOOD, 4)
    p.rrect(4, 4, 52, 32, mix(CREAM, LEMON, 0.3), 4)
    for x in range(8, 54, 6):
        p.set(x, 34, mix(CREAM, LEMON, 0.6))
    p.outline(INK)
    return [p]


def count_plate():
    p = Pic(24, 14)
    p.rrect(0, 0, 24, 14, shade(CREAM2, 0.75), 4)
    p.rrect(1, 1, 22, 12, WHITE, 3)
    return [p]


def older_empty_slot():
    """An empty older slot card: dashed edge, a chalk cup with a plus; 0 normal, 1 hovered,
    2 unusable."""
    frames = []
    for look in range(3):
        p = Pic(SLOT_W, SLOT_H)
        body, edge = ((mix(MINT, CREAM, 0.5), MINT_D), (mix(MINT, CREAM, 0.3), GOLD),
                      (mix(GREY, CREAM2, 0.3), GREY_D))[look]
        p.rrect(0, 0, SLOT_W, SLOT_H, edge, 4)
        p.rrect(1, 1, SLOT_W - 2, SLOT_H - 2, body, 4)
        dashed_frame(p, 4, 4, SLOT_W - 8, SLOT_H - 8, shade(body, 0.8), 3)
        ink = shade(body, 0.6) if look != 1 else edge
        cup_silhouette(p, 11, 24, ink)
        p.hline(17, 23, 42, ink)
        p.vline(20, 39, 45, ink)
        if look == 1:
            p.frame(2, 2, SLOT_W - 4, SLOT_H - 4, mix(GOLD, CREAM, 0.5))
        p.outline(INK)
        frames.append(p)
    return frames


def complete_button():
    """The board's done button: a green tag with a tick; normal, hovered."""
    frames = []
    for look in range(2):
        p = Pic(28, 14)
        f = LEAF if look == 0 else mix(LEAF, LEAF_L, 0.6)
        p.rrect(0, 1, 28, 13, shade(f, 0.65), 4)
        p.rrect(0, 0, 28, 12, f, 4)
        p.hline(4, 23, 1, mix(f, CREAM, 0.5))
        p.line(9, 6, 12, 9, CREAM)
        p.line(12, 9, 19, 2, CREAM)
        p.line(9, 5, 12, 8, CREAM)
        p.line(12, 8, 19, 1, CREAM)
        p.outline(INK)
        frames.append(p)
    return frames


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    def add(name, pics, comment, **extra):
        entries.append((name, pics, comment, extra))

    add('spr_background_selectRecipes', board(), "The day's menu board behind the five slots.", origin=[0, 0])
    add('spr_selectRecipes_button', [slot_card(False), slot_card(True)],
        'A filled slot: 0 normal, 1 highlighted.', frames=2, origin=[0, 0])
    for i in range(5):
        add('spr_selectRecipes_button_%d' % i, empty_slot(i),
            'Empty slot %d: 0 normal, 1 highlighted, 2 locked.' % (i + 1), frames=3, origin=[0, 0])
    add('spr_selectRecipes_button_expression', expression_once(),
        "The cup's face waking up when a recipe goes in; played once.", frames=5, fps=10, origin=[0, 32])
    add('spr_selectRecipes_button_expression_loop', expression_loop(),
        "The cup's idle face, shared by every filled slot.", frames=8, fps=6, origin=[0, 32])
    add('spr_selectRecipes_pin', pin(), 'The pin dropping onto a filled slot; played once.', frames=4, fps=12,
        origin=[4, 0])
    add('spr_selectRecipes_stars', stars(), 'Sparkles around a newly filled slot; played once.', frames=6, fps=12,
        origin=[0, 0])
    add('spr_selectRecipes_coin', coin(), 'The coin beside a price.', origin=[3, 3])
    add('spr_button_back_selectRecipes', back_button(), "The menu board's close button: normal, hovered.",
        frames=2, origin=[8, 8])

    add('spr_selectRecipes_menu_background', catalogue_background(), 'The recipe binder: cards left, details right.',
        origin=[0, 0])
    for kind in ('milkTea', 'fruit', 'tea', 'coffee'):
        add('spr_button_selecetRecipes_menu_' + kind, tab(kind), 'A category tab: 0 chosen, 1 not chosen.',
            frames=2, origin=[0, 0])
    add('spr_selectRecipes_menu_title', title_plate(), "The binder's title plate.", origin=[0, 0])
    add('spr_background_selectRecipes_singleMenu', [recipe_card(0), recipe_card(1)],
        'A recipe card in the binder: 0 idle, 1 selected.', frames=2, origin=[0, 0])
    add('spr_selectRecipes_money_recipes', money_plate(), "A card's price plate.", origin=[0, 0])
    add('spr_selectRecipes_selected', in_plan_mark(), 'The mark of a recipe already on the menu.', origin=[0, 0])
    add('spr_selectRecipes_hover', hover_frames(), "The chosen card's breathing frame.", frames=4, fps=6,
        origin=[0, 0])
    add('spr_selectRecipes_focus', focus_frame(), 'The still frame of the card whose amount is being set.',
        origin=[0, 0])
    add('spr_selectRecipes_menu_details_ingredientsBG_lid', band(80, 13, mix(CREAM, SKY, 0.45), 'lid'),
        "The details' cup: the lid band.", origin=[0, 0])
    add('spr_selectRecipes_menu_details_ingredientsBG_liquid', band(76, 14, mix(CREAM, hexc('b98054'), 0.35), 'liquid'),
        "The details' cup: the drink band.", origin=[0, 0])
    add('spr_selectRecipes_menu_details_ingredientsBG_bottom', band(72, 14, hexc('e2c7a4'), 'bottom'),
        "The details' cup: the pearls' band at the foot.", origin=[0, 0])
    add('spr_selectRecipes_menu_details_rope', rope(), 'The string and tag tied to the cup.', origin=[0, 0])
    add('spr_selectRecipes_menu_details_badge', badge(), 'A round badge under a band number.', origin=[4, 4])
    add('spr_number', numbers(), 'Digits 0 to 9, one a frame, white to be tinted.', frames=10, origin=[2, 3])
    add('spr_selectRecipes_menu_details_numberCard', number_card(), 'The card around the amount.', origin=[28, 13])
    add('spr_selectRecipes_menu_details_numberBG', number_box(), 'The box the amount is written in.',
        origin=[12, 7])
    add('spr_selectRecipes_menu_details_describe', describe_card(), "The recipe's description card.", origin=[0, 0])
    add('spr_selectRecipes_menu_details_ingredientsBG_count', count_badges(),
        "A position's count badge, one frame per band.", frames=4, origin=[5, 4])
    add('spr_selectRecipes_menu_details_ingredientsBG_name', name_badges(),
        "A position's name badge, one frame per band.", frames=4, origin=[11, 5])
    add('spr_selectRecipes_menu_details_ingredient_empty', empty_position(),
        'A cup position the recipe leaves empty, one frame per position.', frames=8, origin=[6, 6])
    for kind in ('max', 'left', 'right'):
        add('spr_button_%s_selectRecipes' % kind, arrow_button(kind),
            'The amount button %s: normal, hovered, inactive.' % kind, frames=3, origin=[6, 6])
    add('spr_button_confirm_beveragesShop', wide_button(20, 'check', LEAF), 'Confirm: normal, hovered, inactive.',
        frames=3, origin=[10, 6])
    add('spr_button_back_beveragesShop', wide_button(16, 'back', hexc('f39a4a')), 'Back: normal, hovered, inactive.',
        frames=3, origin=[8, 6])

    add('spr_button_back_bartending_makeStation', older_back_button(),
        "The older binder's back button: normal, hovered, held.", frames=3, origin=[8, 8])
    add('spr_background_selectRecipes_singleMenu_large', [recipe_card(0, 45, 61, False), recipe_card(1, 45, 61, False)],
        "A record card in the older binder: 0 idle, 1 selected.", frames=2, origin=[0, 0])
    add('spr_selectRecipes_hover_large', hover_frames(45, 61), "The chosen record card's breathing frame.", frames=4,
        fps=6, origin=[0, 0])
    add('spr_selectRecipes_focus_large', focus_frame(45, 61), 'The still frame of the record card being set.',
        origin=[0, 0])
    add('spr_selectRecipes_ingredients_bg', ingredient_plates(),
        "The plate of one consumable on an older binder card, one frame per ingredient.", frames=4, origin=[0, 0])
    add('spr_selectRecipes_menu_details_bg', details_panel(), "The older binder's details page.", origin=[0, 0])
    add('spr_selectRecipes_menu_details_clip', details_clip(), "The clip that holds the details page.",
        origin=[0, 0])
    add('spr_selectRecipes_button_confirm', wide_button(24, 'check', LEAF),
        'Confirm an amount: normal, hovered, inactive.', frames=3, origin=[12, 6])
    add('spr_button_selectCount_arrow_left', arrow_button('left'), 'The drawer\'s -1: normal, hovered, inactive.',
        frames=3, origin=[6, 6])
    add('spr_button_selectCount_arrow_right', arrow_button('right'), 'The drawer\'s +1: normal, hovered, inactive.',
        frames=3, origin=[6, 6])
    add('spr_button_selectCoun_count', count_plate(), "The plate the drawer's amount is written on.",
        origin=[0, 0])
    add('spr_button_selectCount_old', count_picker(), 'The amount drawer under the older binder.', origin=[0, 0])
    add('spr_button_selectRecipes_old', older_empty_slot(), 'An empty older slot: normal, hovered, unusable.',
        frames=3, origin=[0, 0])
    add('spr_button_selectRecipes_complete', complete_button(), "The older board's done button: normal, hovered.",
        frames=2, origin=[14, 7])

    # The ingredients' small pictures in the details, drawn as the shelf's.
    for name, kind in ICONS.items():
        add(name.replace("spr_ingredient_", "spr_ingredient_icon_"), icon(kind),
            "An ingredient's picture beside its cup position.", origin=[0, 0])

    made = {}
    for name, pics, comment, extra in entries:
        fname = name.replace('spr_', '') + '.spr'
        write(fname[:-4], comment, pics)
        e = {'name': name, 'spr': 'plan/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
