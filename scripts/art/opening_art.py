#!/usr/bin/env python3
"""Writes the opening story's picture book (assets/sprites/opening/*.spr) and their manifest
entries: nine pages and the cover frame they are drawn under.

Run from anywhere: python3 scripts/art/opening_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.

Every page is 240 x 180 art pixels, enlarged 4x (960 x 720 on the interface). The cover is
black with a window at (20, 14) of 200 x 76 art pixels; a page paints a scene of 200 x 80
from (20, 10), its top rows under the frame. Page 9
is a tall scene: the opening slides it up 90 art pixels (360 on the interface) under the
window, from the hill road down to the town on the lake.

The story, page by page: the city's grey days, the late office with its one cup of tea, the
job notice from a lakeside tea shop, the morning train out, the lake from the train window,
the little station, (page 7 has only words), the bus over the hill, the town coming into
view, and the manager waving at the shop's door.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, merge_manifest, write_spr  # noqa: E402
import figures as F  # noqa: E402
import townsfolk_art as T  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'opening')

W, H = 240, 180           # a page
WX, WY, WW, WH = 20, 14, 200, 76  # the cover's window
SH = 80  # a scene's height: its top 4 rows stay under the frame
BLACK = ('X', '#000000')  # the room's own black around the window


# --- painting helpers ----------------------------------------------------------------------

def bands(c, y0, keys, heights):
    """Horizontal colour bands from y0 down, each change softened by a two-row dither."""
    y = y0
    for i, (k, h) in enumerate(zip(keys, heights)):
        c.rect(0, y, c.w, h, k)
        if i > 0:
            prev = keys[i - 1]
            for x in range(0, c.w):
                if x % 2 == 0:
                    c.set(x, y, prev)
                if x % 4 == 1:
                    c.set(x, y + 1, prev)
        y += h
    return y


def ridge(c, base, amp, period, phase, k, top=None, seed=0):
    """A hill line: filled below a gentle wave (its crest a row of `top`)."""
    for x in range(c.w):
        y = int(base - amp * (0.6 * math.sin((x + phase) / period) + 0.4 * math.sin((x + phase * 2) / (period * 0.47))))
        c.vline(x, y, c.h - 1, k)
        if top:
            c.set(x, y, top)
    return c


def water(c, y0, y1, deep='B', light='b', seed=1):
    c.rect(0, y0, c.w, y1 - y0, deep)
    rnd = random.Random(seed)
    for j in range(y0 + 1, y1, 3):
        for _ in range(c.w // 14):
            x = rnd.randrange(c.w)
            c.hline(x, x + rnd.randrange(2, 6), j, light)


def cloud(c, x, y, w):
    c.rect(x + 2, y, w - 4, 2, 'w')
    c.rect(x, y + 2, w, 3, 'w')
    c.hline(x + 1, x + w - 2, y + 5, 'W')
    c.disc(x + w // 3, y + 1, 2.5, 'w')


def tree(c, x, y, k='e', dark='E'):
    """A round tree with its foot at (x, y)."""
    c.vline(x, y - 3, y, 'h')
    c.disc(x + 0.5, y - 6, 4, dark)
    c.disc(x, y - 7, 3.2, k)
    c.set(x - 1, y - 9, 'l')


def person(c, who, x, y, facing='down'):
    """A figure of the town's size with its feet at (x, y)."""
    if who == 'barista':
        fig = F._body(facing)
    else:
        fig = T._person(T.PEOPLE[who], 'right' if facing == 'left' else facing)
        if facing == 'left':
            m = Canvas(16, 24)
            m.paste(fig, 0, 0, flip=True)
            fig = m
    c.paste(fig, x - 8, y - 23)


def suitcase(c, x, y):
    """A red suitcase standing with its foot at (x, y)."""
    c.rect(x, y - 8, 8, 8, 'r')
    c.hline(x, x + 7, y - 8, 'p')
    c.vline(x + 7, y - 7, y - 1, 'R')
    c.hline(x + 2, x + 5, y - 10, 'k')
    c.set(x + 2, y - 9, 'k'); c.set(x + 5, y - 9, 'k')
    c.hline(x + 1, x + 6, y - 4, 'R')
    c.frame(x - 1, y - 9, 10, 10, 'k')


def cup(c, x, y, h=12, w=8):
    """A bubble-tea cup standing at (x, y): lid, straw, milk tea and pearls."""
    c.rect(x, y - h, w, h, 't')
    c.rect(x, y - 4, w, 4, 'T')
    for i in range(x + 1, x + w - 1, 2):
        c.set(i, y - 2, 'k'); c.set(i + 1, y - 3, 'k')
    c.hline(x - 1, x + w, y - h - 1, 'w')
    c.vline(x + w - 3, y - h - 6, y - h - 2, 'r')
    c.vline(x, y - h, y - 1, 'W')
    c.frame(x - 1, y - h - 1, w + 2, h + 2, 'k')
    c.hline(x - 2, x + w + 1, y - h - 1, 'k')


def building(c, x, base, w, h, wall, shade, lit=0.35, seed=0, window='y', dark='K'):
    c.rect(x, base - h, w, h, wall)
    c.vline(x + w - 1, base - h, base - 1, shade)
    rnd = random.Random(seed)
    for j in range(base - h + 3, base - 3, 5):
        for i in range(x + 2, x + w - 3, 4):
            c.rect(i, j, 2, 3, window if rnd.random() < lit else dark)
    c.hline(x, x + w - 1, base - h, shade)


def house(c, x, base, w, h, wall='w', roof='r', roof_dark='R', door='h'):
    """A small town house with a pitched roof."""
    c.rect(x, base - h, w, h, wall)
    c.vline(x + w - 1, base - h, base - 1, 'W' if wall == 'w' else 'g')
    for j in range(0, w // 2 + 2):
        c.hline(x - 1 + j, x + w - j, base - h - 1 - j, roof)
    c.hline(x - 1, x + w, base - h - 1, roof_dark)
    c.rect(x + w // 2 - 1, base - 5, 3, 5, door)
    if w >= 10:
        c.rect(x + 2, base - h + 3, 2, 2, 'b')
        c.rect(x + w - 4, base - h + 3, 2, 2, 'b')


def waving(p):
    """A townsperson facing us with the left-hand arm (as we see it) raised in a wave."""
    fig = T._person(p, 'down')
    y0 = 4 + p.get('short', 0)
    # the hanging arm and its outline go (the shoulder stays)
    for j in range(y0 + 9, y0 + 16):
        fig.px[j][12] = '.'
    for j in range(y0 + 8, y0 + 16):
        fig.px[j][13] = '.'
    arm = [(12, y0 + 8), (13, y0 + 7), (13, y0 + 6), (14, y0 + 5), (14, y0 + 4)]
    hand = [(14, y0 + 2), (15, y0 + 2), (14, y0 + 3), (15, y0 + 3)]
    new = []
    for x, y in arm:
        fig.px[y][x] = p['top']
        new.append((x, y))
    for x, y in hand:
        if 0 <= x < fig.w:
            fig.px[y][x] = 's'
            new.append((x, y))
    for x, y in new:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if fig.get(x + dx, y + dy) == '.' and 0 <= x + dx < fig.w and 0 <= y + dy < fig.h:
                fig.px[y + dy][x + dx] = 'k'
    # the shirt's edge where the arm was
    for j in range(y0 + 9, y0 + 15):
        if fig.px[j][11] != '.' and fig.px[j][12] == '.':
            fig.px[j][12] = 'k'
    return fig


def frame_in(page, scene):
    """A page: the scene pasted into the cover's window."""
    c = Canvas(W, H)
    c.paste(scene, WX, WY + WH - SH)
    return c


# --- the pages -----------------------------------------------------------------------------

def page_1():
    """The city at dusk: towers without end, a train on the viaduct, a small figure below."""
    s = Canvas(WW, SH)
    bands(s, 0, ['D', 'm', 'P', 'p', 'o'], [16, 14, 12, 10, 28])
    s.disc(150, 52, 7, 'y')
    for x, y in ((12, 4), (40, 9), (77, 3), (104, 11), (131, 5), (170, 8), (188, 2)):
        s.set(x, y, 'w')
        s.set(x + 1, y + 1, 'b')
    rnd = random.Random(4)
    x = 0
    while x < WW:
        w = rnd.randrange(12, 22)
        building(s, x, 80, w, rnd.randrange(30, 62), 'n', 'K', lit=0.3, seed=x)
        x += w + rnd.randrange(0, 3)
    x = -6
    while x < WW:
        w = rnd.randrange(16, 26)
        building(s, x, 80, w, rnd.randrange(16, 34), 'G', 'n', lit=0.45, seed=x + 99, dark='n')
        x += w
    # the viaduct and its train
    s.rect(0, 58, WW, 3, 'K')
    for px in range(6, WW, 18):
        s.rect(px, 61, 3, 19, 'K')
    s.rect(30, 52, 70, 6, 'g')
    s.hline(30, 99, 55, 'y')
    for wx in range(34, 98, 8):
        s.rect(wx, 53, 4, 2, 'y')
    s.frame(29, 51, 72, 8, 'k')
    s.rect(0, 76, WW, 4, 'k')
    person(s, 'barista', 120, 79, 'left')
    return frame_in(1, s)


def page_2():
    """Late at the office: the desk lamp, a screen, the stacks of paper, one cup of tea."""
    s = Canvas(WW, SH)
    s.rect(0, 0, WW, 58, 'q')
    s.rect(0, 58, WW, 22, 'v')
    # a night window behind
    s.rect(112, 6, 76, 40, 'D')
    for i, (bx, bh) in enumerate(((114, 22), (126, 30), (140, 18), (152, 34), (168, 26), (178, 16))):
        building(s, bx, 46, 12, bh, 'K', 'v', lit=0.3, seed=i, dark='v')
    s.frame(111, 5, 78, 42, 'Q')
    s.vline(150, 6, 45, 'Q')
    # the desk
    s.rect(10, 54, 150, 5, 'h')
    s.hline(10, 159, 54, 'j')
    s.rect(14, 59, 4, 21, 'H')
    s.rect(152, 59, 4, 21, 'H')
    # the screen's glow
    s.rect(40, 30, 40, 22, 'k')
    s.rect(42, 32, 36, 18, 'b')
    for j in range(34, 48, 3):
        s.hline(44, 44 + (j * 7) % 28, j, 'B')
    s.rect(57, 52, 6, 2, 'k')
    # stacks of paper
    for px, ph in ((16, 14), (24, 20), (128, 16), (138, 10)):
        s.rect(px, 54 - ph, 8, ph, 'w')
        for j in range(54 - ph, 54, 2):
            s.hline(px, px + 7, j, 'W')
        s.frame(px - 1, 53 - ph, 10, ph + 2, 'k')
    # the lamp
    s.vline(104, 40, 53, 'G')
    s.rect(98, 36, 12, 5, 'y')
    s.frame(97, 35, 14, 7, 'k')
    for j in range(42, 54):
        for i in range(100 - (j - 42) // 2, 109 + (j - 42) // 2):
            if (i + j) % 3 == 0:
                s.set(i, j, 'Y')
    cup(s, 112, 54)
    # the barista from behind, still at work
    person(s, 'barista', 60, 78, 'up')
    return frame_in(2, s)


def page_3():
    """A notice on the station wall: a cup, a lake and a sun; the barista stops to read it."""
    s = Canvas(WW, SH)
    s.rect(0, 0, WW, 64, 'g')
    for j in range(0, 64, 8):
        s.hline(0, WW - 1, j, 'G')
        for i in range((j // 8) % 2 * 8, WW, 16):
            s.vline(i, j, j + 7, 'G')
    s.rect(0, 64, WW, 16, 'n')
    s.hline(0, WW - 1, 64, 'k')
    # other notices, faded
    for px, py, k in ((14, 10, 'W'), (160, 14, 'p'), (176, 30, 'W')):
        s.rect(px, py, 18, 22, k)
        s.frame(px - 1, py - 1, 20, 24, 'G')
    # the notice: a lake, a sun and a cup of bubble tea
    s.rect(64, 6, 70, 50, 'w')
    s.frame(63, 5, 72, 52, 'k')
    s.rect(68, 10, 62, 30, 'b')
    s.disc(118, 18, 5, 'y')
    ridge_c = Canvas(62, 30)
    ridge(ridge_c, 18, 4, 7, 3, 'e', 'l')
    water(ridge_c, 22, 30, seed=3)
    s.paste(ridge_c, 68, 10)
    cup(s, 86, 52, h=14, w=10)
    for i, k in enumerate('rpyp'):
        s.rect(104 + i * 6, 44, 4, 4, k)
    s.hline(100, 128, 50, 'G')
    # a pin at each corner
    for px, py in ((65, 7), (132, 7)):
        s.set(px, py, 'r')
    person(s, 'barista', 98, 79, 'up')
    return frame_in(3, s)


def page_4():
    """The morning train: a cream carriage with a red stripe, the barista with one suitcase."""
    s = Canvas(WW, SH)
    bands(s, 0, ['b', 'w', 'W'], [24, 14, 42])
    for i, (bx, bh) in enumerate(((0, 30), (20, 42), (44, 26), (150, 38), (172, 48), (190, 30))):
        building(s, bx, 50, 18, bh, 'g', 'G', lit=0.0, seed=i, dark='G')
    cloud(s, 60, 6, 18)
    cloud(s, 120, 12, 14)
    # the train
    s.rect(0, 22, 170, 34, 'w')
    s.rect(0, 22, 170, 3, 'g')
    s.rect(0, 44, 170, 4, 'r')
    s.hline(0, 169, 48, 'R')
    for wx in range(8, 160, 22):
        s.rect(wx, 28, 14, 11, 'D')
        s.hline(wx, wx + 13, 28, 'b')
        s.set(wx + 2, 30, 'b')
    s.rect(120, 28, 12, 26, 'G')  # the open door
    s.rect(121, 29, 10, 25, 'q')
    s.rect(170, 26, 10, 30, 'w')  # the rounded nose
    s.rect(180, 32, 6, 24, 'w')
    s.rect(172, 30, 10, 8, 'D')
    s.rect(170, 44, 16, 4, 'r')
    s.set(184, 50, 'y')
    for wx in range(10, 180, 30):
        s.disc(wx + 4, 57, 3, 'k')
    s.outline('k')
    # the platform
    s.rect(0, 60, WW, 20, 'G')
    s.hline(0, WW - 1, 60, 'y')
    for i in range(0, WW, 12):
        s.vline(i, 61, 79, 'n')
    suitcase(s, 140, 74)
    person(s, 'barista', 130, 76, 'left')
    return frame_in(4, s)


def page_5():
    """Through the train window: fields, hills and the lake shining to the sky."""
    s = Canvas(WW, SH)
    bands(s, 0, ['b', 'w'], [34, 46])
    cloud(s, 30, 8, 22)
    cloud(s, 130, 4, 16)
    ridge(s, 34, 6, 18, 10, 'E', 'e')
    water(s, 40, 52, seed=5)
    ridge(s, 60, 3, 9, 40, 'l', 'y')
    for i in range(0, WW, 9):
        s.vline(i, 62, 79, 'e')
    for x in (40, 58, 150, 170):
        tree(s, x, 62)
    # the carriage around the window
    s.rect(0, 0, 18, SH, 'j')
    s.rect(182, 0, 18, SH, 'j')
    s.rect(0, 0, WW, 6, 'j')
    s.rect(0, 66, WW, 14, 'h')
    s.hline(0, WW - 1, 66, 'T')
    s.frame(17, 5, 166, 62, 'H')
    s.vline(100, 6, 65, 'H')
    # on the sill: a cup and the ticket
    cup(s, 140, 66)
    s.rect(60, 62, 14, 4, 'y')
    s.frame(59, 61, 16, 6, 'k')
    s.hline(62, 70, 63, 'Y')
    return frame_in(5, s)


def page_6():
    """A station of one platform: a wooden hut, flowers, the train pulling away."""
    s = Canvas(WW, SH)
    bands(s, 0, ['b', 'w'], [40, 40])
    ridge(s, 46, 5, 16, 0, 'e', 'l')
    cloud(s, 20, 6, 18)
    # the train leaving to the right
    s.rect(170, 36, 30, 18, 'w')
    s.rect(170, 46, 30, 3, 'r')
    s.rect(174, 40, 8, 4, 'D')
    s.frame(169, 35, 32, 20, 'k')
    # the hut
    s.rect(24, 30, 60, 28, 'j')
    for i in range(26, 84, 4):
        s.vline(i, 30, 57, 'h')
    for j in range(0, 10):
        s.hline(20 + j, 88 - j, 29 - j, 'R' if j == 0 else 'r')
    s.rect(44, 40, 14, 18, 'H')
    s.rect(62, 36, 14, 10, 'b')
    s.frame(61, 35, 16, 12, 'H')
    # the name board hangs blank: the town is still only a name on a ticket
    s.rect(36, 22, 36, 6, 'w')
    s.frame(35, 21, 38, 8, 'k')
    s.hline(40, 67, 24, 'G')
    # platform
    s.rect(0, 58, WW, 22, 'g')
    s.hline(0, WW - 1, 58, 'y')
    for i in range(0, WW, 14):
        s.vline(i, 59, 79, 'G')
    for px in (92, 104):
        s.rect(px, 52, 6, 6, 'O')
        s.disc(px + 3, 50, 3, 'p')
        s.set(px + 2, 49, 'w')
    suitcase(s, 130, 74)
    person(s, 'barista', 122, 76, 'down')
    return frame_in(6, s)


def page_8():
    """The little bus climbing the hill road, trees along the bends."""
    s = Canvas(WW, SH)
    bands(s, 0, ['b', 'w'], [30, 50])
    cloud(s, 140, 6, 20)
    cloud(s, 40, 12, 14)
    ridge(s, 32, 6, 20, 30, 'E', 'e')
    ridge(s, 48, 8, 14, 0, 'e', 'l')
    # the road winding up to the right
    for x in range(WW):
        y = int(72 - x * 0.16 + 2 * math.sin(x / 11))
        s.vline(x, y - 3, y + 3, 'g')
        s.set(x, y - 4, 'G')
        if x % 6 < 3:
            s.set(x, y, 'w')
    for x in (16, 30, 176, 190):
        tree(s, x, int(66 - x * 0.16) if x > 100 else 66)
    # the bus
    bx, by = 80, 52
    s.rect(bx, by, 46, 16, 'y')
    s.rect(bx, by + 10, 46, 3, 'o')
    s.rect(bx + 2, by - 3, 42, 3, 'y')
    for wx in range(bx + 4, bx + 40, 9):
        s.rect(wx, by + 2, 7, 6, 'b')
        s.set(wx + 1, by + 3, 'w')
    s.rect(bx + 40, by + 2, 5, 8, 'D')
    s.disc(bx + 10, by + 17, 3, 'k')
    s.disc(bx + 36, by + 17, 3, 'k')
    s.set(bx + 45, by + 12, 'w')
    # a face at the window
    s.rect(bx + 14, by + 3, 3, 3, 's')
    s.hline(bx + 13, bx + 17, by + 2, 'H')
    s.frame(bx - 1, by - 4, 48, 20, 'k')
    return frame_in(8, s)


def page_9():
    """Tall: the sky over the last hill, then, 90 pixels down, the town on the lake."""
    s = Canvas(WW, 170)
    bands(s, 0, ['D', 'B', 'b', 'w'], [12, 22, 40, 96])
    for x, y, w in ((20, 14, 22), (120, 8, 18), (160, 30, 24), (60, 40, 16), (10, 60, 20), (140, 64, 18)):
        cloud(s, x, y, w)
    # birds
    for bx, by in ((90, 22), (98, 26), (104, 20)):
        s.set(bx, by, 'k'); s.set(bx - 1, by - 1, 'k'); s.set(bx + 1, by - 1, 'k')
    # blue mountains far off at the foot of the first view, the hills, the lake and the town
    ridge(s, 84, 10, 26, 40, 'D', 'B')
    ridge(s, 94, 6, 13, 12, 'B', 'b')
    ridge(s, 104, 6, 18, 5, 'E', 'e')
    water(s, 110, 136, seed=9)
    for i in range(20, 180, 9):
        s.hline(i, i + 4, 114 + (i % 5), 'w')
    s.rect(0, 136, WW, 34, 'l')
    s.hline(0, WW - 1, 136, 'y')  # the sandy shore
    # the lakeside road, then two rows of houses climbing back from it
    s.rect(0, 140, WW, 4, 'g')
    s.hline(0, WW - 1, 144, 'G')
    rnd = random.Random(7)
    for row, (base, x0) in enumerate(((156, 4), (167, 12))):
        for i, x in enumerate(range(x0, WW - 12, 19 + row * 3)):
            if row == 0 and 88 <= x <= 104:
                continue  # the shop stands here
            w = rnd.choice((10, 11, 13))
            house(s, x + rnd.randrange(0, 4), base, w, rnd.randrange(7, 11), wall='w' if (i + row) % 3 else 'W',
                  roof=('r', 'o', 'P')[(i + row) % 3], roof_dark=('R', 'O', 'P')[(i + row) % 3])
    # the bubble-tea shop by the road: a striped awning and its cup sign
    s.rect(92, 147, 18, 9, 'W')
    for i in range(92, 110, 2):
        s.vline(i, 147, 149, 'r' if (i // 2) % 2 else 'w')
    s.rect(99, 151, 4, 5, 'h')
    s.rect(98, 143, 6, 4, 'q')
    s.set(100, 144, 't'); s.set(101, 144, 't'); s.set(100, 145, 'k'); s.set(101, 145, 'T')
    s.hline(91, 110, 146, 'k')  # the flat roof, the sign standing on it
    s.vline(91, 146, 155, 'k'); s.vline(110, 146, 155, 'k')
    s.frame(97, 142, 8, 5, 'k')
    s.set(100, 144, 't'); s.set(101, 144, 't'); s.set(100, 145, 'T'); s.set(101, 145, 'T')
    for x in (2, 64, 130, 196):
        tree(s, x, 169)
    # the harbour: a jetty and a boat
    s.rect(150, 128, 30, 3, 'h')
    for px in (152, 164, 176):
        s.vline(px, 131, 135, 'H')
    s.rect(124, 128, 14, 3, 'w')
    s.hline(125, 136, 131, 'r')
    s.vline(130, 120, 127, 'h')
    for j in range(0, 6):
        s.hline(131, 131 + 5 - j, 121 + j, 'w')
    return frame_in(9, s)


def page_10():
    """The bubble-tea shop: a striped awning, a big cup on the sign, the manager waving."""
    s = Canvas(WW, SH)
    bands(s, 0, ['b', 'w'], [20, 60])
    cloud(s, 10, 4, 18)
    # the shop's front
    s.rect(30, 14, 140, 54, 'W')
    s.vline(169, 14, 67, 'g')
    s.rect(26, 10, 148, 5, 'h')
    # the sign with a cup on it
    s.rect(76, 2, 48, 12, 'q')
    s.frame(75, 1, 50, 14, 'k')
    cup(s, 96, 12, h=7, w=6)
    for i, k in enumerate('yryy'):
        s.set(82 + i * 3, 7, k)
        s.set(110 + i * 3, 7, k)
    # awning stripes
    for i in range(30, 170, 8):
        s.rect(i, 16, 4, 8, 'r')
        s.rect(i + 4, 16, 4, 8, 'w')
    for i in range(30, 170, 4):
        s.set(i, 24, 'R' if (i // 4) % 2 == 0 else 'W')
    # windows with cups inside and the door
    for wx in (38, 126):
        s.rect(wx, 30, 32, 22, 'b')
        s.frame(wx - 1, 29, 34, 24, 'H')
        cup(s, wx + 6, 50, h=9, w=6)
        cup(s, wx + 20, 50, h=9, w=6)
        s.rect(wx - 2, 52, 36, 3, 'h')
    s.rect(84, 30, 30, 38, 'h')
    s.rect(87, 33, 24, 14, 'b')
    s.frame(83, 29, 32, 40, 'H')
    s.set(106, 54, 'y')
    # flower tubs
    for px in (32, 160):
        s.rect(px, 60, 8, 8, 'O')
        s.disc(px + 4, 58, 4, 'e')
        s.set(px + 2, 56, 'p'); s.set(px + 5, 57, 'y')
    s.outline('k')
    # the street
    s.rect(0, 68, WW, 12, 'g')
    for i in range(0, WW, 10):
        s.vline(i, 69, 79, 'G')
    s.hline(0, WW - 1, 68, 'k')
    # the manager at the door; the barista with the suitcase
    s.paste(waving(T.PEOPLE['dianzhang']), 100 - 8, 76 - 23)
    person(s, 'barista', 136, 78, 'left')
    suitcase(s, 146, 77)
    return frame_in(10, s)


def cover():
    """Black round the window, a gold thread and pearls at the corners."""
    c = Canvas(W, H, 'X')
    c.rect(WX, WY, WW, WH, '.')
    c.frame(WX - 1, WY - 1, WW + 2, WH + 2, 'k')
    c.frame(WX - 2, WY - 2, WW + 4, WH + 4, 'Y')
    c.frame(WX - 3, WY - 3, WW + 6, WH + 6, 'K')
    for i in range(WX + 4, WX + WW - 4, 6):
        c.set(i, WY - 2, 'y')
        c.set(i + 3, WY + WH + 1, 'y')
    for x, y in ((WX - 3, WY - 3), (WX + WW + 2, WY - 3), (WX - 3, WY + WH + 2), (WX + WW + 2, WY + WH + 2)):
        c.rect(x - 1, y - 1, 3, 3, 'k')
        c.set(x - 1, y - 1, 'Q'); c.set(x, y - 1, 'Q')
        c.set(x, y, 'p')
    # a small gold knot under the window, between two threads
    cx, cy = WX + WW // 2, WY + WH + 6
    c.hline(cx - 30, cx - 5, cy, 'Y')
    c.hline(cx + 5, cx + 30, cy, 'Y')
    for d in range(3):
        c.hline(cx - 2 + d, cx + 2 - d, cy - d, 'y')
        c.hline(cx - 2 + d, cx + 2 - d, cy + d, 'y')
    c.set(cx, cy, 'w')
    return c


PAGES = [
    ('spr_opening_1', 'The big city at dusk: towers, a train on the viaduct, the barista small below.', page_1),
    ('spr_opening_2', 'Late at the office: a lamp, a glowing screen, paper stacks and one cup of tea.', page_2),
    ('spr_opening_3', 'A notice on the station wall from a tea shop by a lake.', page_3),
    ('spr_opening_4', 'The morning train out of the city, a red suitcase on the platform.', page_4),
    ('spr_opening_5', 'Through the train window: fields, hills and the lake.', page_5),
    ('spr_opening_6', 'The little station of one platform, the train pulling away.', page_6),
    ('spr_opening_8', 'The yellow bus climbing the hill road.', page_8),
    ('spr_opening_9', 'Tall page: the sky over the hill, then the town on the lake below it.', page_9),
    ('spr_opening_10', 'The bubble-tea shop, its manager waving at the door.', page_10),
    ('spr_opening_cover', 'The frame over every page: black round a window at (20, 14), 200 x 76.', cover),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, comment, paint in PAGES:
        write_spr(os.path.join(OUT, name.replace('spr_', '') + '.spr'),
                  comment + '\nMade by scripts/art/opening_art.py.', [paint()], colours=[BLACK])
    made = {name: {'name': name, 'spr': 'opening/' + name.replace('spr_', '') + '.spr', 'upscale': 4,
                   'magnify': True, 'origin': [0, 0]} for name, _, _ in PAGES}
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
