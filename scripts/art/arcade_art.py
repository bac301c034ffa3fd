#!/usr/bin/env python3
"""Writes the arcade's sprites (assets/sprites/arcade/*.spr) and their manifest entries: the
flappy machine standing in town, the game centre's cabinet table, and everything the flappy
game draws on its 72 x 128 screen (bird, pipes, ground, skies, banners, result box, medals,
twinkle, record badge, buttons, digits) with the cabinet around the screen.

Run from anywhere: python3 scripts/art/arcade_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')

# The machine's screen has colours of its own, brighter than the town's palette.
COLOURS = (
    ('1', '#70c5ce'),  # day sky
    ('2', '#9adbe0'),  # day sky, lower
    ('3', '#e9fcd9'),  # far city, light
    ('4', '#b8e6c3'),  # far city
    ('5', '#2f3b73'),  # dusk sky
    ('6', '#5a4d8c'),  # dusk sky, lower
    ('7', '#7d6aa8'),  # dusk city
    ('8', '#73bf2e'),  # pipe green
    ('9', '#558022'),  # pipe shade
    ('0', '#9ce659'),  # pipe light
    ('a', '#ded895'),  # ground sand
    ('A', '#d0a84a'),  # ground sand shade
    ('c', '#1a1426'),  # cabinet black
    ('C', '#2e2440'),  # cabinet plum
    ('d', '#ff5fa2'),  # neon pink
    ('f', '#55e0ff'),  # neon cyan
)

# A 3 x 5 pixel alphabet for the banners and the digits.
GLYPHS = {
    'A': ('###', '#.#', '###', '#.#', '#.#'), 'D': ('##.', '#.#', '#.#', '#.#', '##.'),
    'E': ('###', '#..', '##.', '#..', '###'), 'G': ('###', '#..', '#.#', '#.#', '###'),
    'M': ('#.#', '###', '###', '#.#', '#.#'), 'N': ('##.', '#.#', '#.#', '#.#', '#.#'),
    'O': ('###', '#.#', '#.#', '#.#', '###'), 'R': ('##.', '#.#', '##.', '#.#', '#.#'),
    'T': ('###', '.#.', '.#.', '.#.', '.#.'), 'V': ('#.#', '#.#', '#.#', '#.#', '.#.'),
    'W': ('#.#', '#.#', '###', '###', '#.#'), 'Y': ('#.#', '#.#', '.#.', '.#.', '.#.'),
    '0': ('###', '#.#', '#.#', '#.#', '###'), '1': ('.#.', '##.', '.#.', '.#.', '###'),
    '2': ('###', '..#', '###', '#..', '###'), '3': ('###', '..#', '.##', '..#', '###'),
    '4': ('#.#', '#.#', '###', '..#', '..#'), '5': ('###', '#..', '###', '..#', '###'),
    '6': ('###', '#..', '###', '#.#', '###'), '7': ('###', '..#', '.#.', '.#.', '.#.'),
    '8': ('###', '#.#', '###', '#.#', '###'), '9': ('###', '#.#', '###', '..#', '###'),
    'F': ('###', '#..', '##.', '#..', '#..'), 'L': ('#..', '#..', '#..', '#..', '###'),
    'P': ('##.', '#.#', '##.', '#..', '#..'),
    ' ': ('...', '...', '...', '...', '...'),
}


def text(c, x, y, s, k, scale=1, advance=None):
    for ch in s:
        g = GLYPHS[ch]
        for j, row in enumerate(g):
            for i, v in enumerate(row):
                if v == '#':
                    c.rect(x + i * scale, y + j * scale, scale, scale, k)
        x += advance or 4 * scale


def text_width(s, scale=1, advance=None):
    return (advance or 4 * scale) * len(s) - (advance or 4 * scale) + 3 * scale


def bird():
    frames = []
    for wing_dy in (0, 2):
        c = Canvas(12, 10)
        c.disc(5.5, 5, 4.6, 'y')
        for yy in range(6, 10):
            for xx in range(12):
                if c.get(xx, yy) == 'y':
                    c.set(xx, yy, 'w' if yy >= 7 else 'y')
        c.rect(1, 3 + wing_dy, 4, 2, 'W')   # the wing
        c.hline(1, 4, 5 + wing_dy, 'Y')
        c.rect(7, 2, 2, 2, 'w')              # the eye
        c.set(8, 3, 'k')
        c.rect(9, 5, 3, 1, 'o')              # the beak
        c.rect(9, 6, 2, 1, 'O')
        c.set(5, 0, 'r'); c.set(6, 0, 'r'); c.set(6, 1, 'r')  # the comb
        c.outline('k')
        frames.append(c)
    return frames


def pipe():
    c = Canvas(14, 100)
    for y in range(100):
        for x in range(1, 13):
            c.set(x, y, '0' if x in (2, 3) else '9' if x >= 10 else '8')
    for y in range(6):  # the lip
        for x in range(14):
            c.set(x, y, '0' if x in (1, 2) else '9' if x >= 11 else '8')
    c.hline(0, 13, 6, 'k')
    c.frame(0, 0, 14, 7, 'k')
    c.vline(1, 7, 99, 'k')
    c.vline(12, 7, 99, 'k')
    return [c]


def ground():
    c = Canvas(90, 28)
    c.rect(0, 0, 90, 28, 'a')
    c.hline(0, 89, 0, 'k')
    for x in range(90):  # the grass lip, stripes every 18 px
        for y in range(1, 5):
            c.set(x, y, 'l' if ((x + y) % 18) < 9 else 'e')
        c.set(x, 5, 'E')
    for x in range(0, 90, 6):
        c.set(x, 10 + (x // 6) % 3 * 5, 'A')
        c.set(x + 3, 13 + (x // 6) % 2 * 6, 'A')
    return [c]


def sky(top, low, city_a, city_b, stars):
    c = Canvas(72, 128)
    c.rect(0, 0, 72, 128, top)
    c.rect(0, 60, 72, 68, low)
    # clouds
    for cx, cy, r in ((8, 72, 6), (20, 70, 7), (34, 73, 6), (48, 69, 8), (62, 72, 6), (70, 71, 5)):
        c.disc(cx, cy, r, city_a)
    # the far city
    for bx, bw, bh in ((0, 8, 18), (9, 6, 24), (16, 10, 14), (27, 7, 28), (35, 9, 20), (45, 6, 30),
                       (52, 10, 16), (63, 9, 22)):
        c.rect(bx, 100 - bh, bw, bh, city_b)
        for wy in range(100 - bh + 3, 98, 4):
            for wx in range(bx + 2, bx + bw - 1, 3):
                c.set(wx, wy, city_a)
    if stars:
        for sx, sy in ((6, 8), (17, 20), (30, 6), (44, 15), (57, 9), (66, 24), (12, 36), (51, 33)):
            c.set(sx, sy, 'w')
    return c


def backgrounds():
    return [sky('1', '2', '3', '4', False), sky('5', '6', '7', 'C', True)]


def banner(word, fill, shade):
    # letters 6 px wide with a 1 px gap, so "GAME OVER" fits the 72 px screen
    w = text_width(word, 2, 7) + 4
    c = Canvas(w, 15)
    text(c, 2, 3, word, shade, 2, 7)
    text(c, 2, 2, word, fill, 2, 7)
    c.outline('k')
    return [c]


def messagebox():
    c = Canvas(60, 30)
    c.rect(1, 1, 58, 28, 'W')
    c.rect(2, 2, 56, 26, 'w')
    c.frame(0, 0, 60, 30, 'H')
    c.frame(1, 1, 58, 28, 'j')
    c.rect(4, 4, 20, 22, 'W')   # the medal's plate
    c.frame(4, 4, 20, 22, 'T')
    c.hline(30, 55, 16, 'W')  # between this game's score (above) and the best (below)
    c.hline(30, 55, 17, 'T')
    return [c]


def medal():
    frames = []
    for rim, face, mark in (('G', 'g', 'n'), ('O', 'o', 'O'), ('G', 'g', 'w'), ('Y', 'y', 'Y'), ('B', 'b', 'w')):
        c = Canvas(14, 14)
        c.disc(7, 7, 6.5, rim)
        c.disc(7, 7, 5.0, face)
        if mark != 'n':  # no medal below ten points: a plain grey disc
            c.hline(5, 8, 5, mark)
            c.vline(6, 4, 10, mark)
            c.set(4, 3, 'w')
        frames.append(c)
    return frames


def twinkle():
    frames = []
    for r in range(5):
        c = Canvas(7, 7)
        if r:
            c.hline(3 - r // 2 - 1, 3 + r // 2 + 1, 3, 'w')
            c.vline(3, 3 - r // 2 - 1, 3 + r // 2 + 1, 'w')
        c.set(3, 3, 'w')
        frames.append(c)
    return frames


def newrecord():
    frames = []
    for k in ('r', 'R'):
        c = Canvas(15, 7)
        c.rect(0, 0, 15, 7, k)
        text(c, 2, 1, 'NEW', 'w')
        frames.append(c)
    return frames


def button(kind):
    c = Canvas(26, 14)
    c.rect(0, 0, 26, 14, 'w')
    c.rect(0, 11, 26, 3, 'O')
    c.frame(0, 0, 26, 14, 'k')
    c.rect(1, 1, 24, 10, 'o')
    c.hline(1, 24, 1, 'y')
    if kind == 'play':  # a white triangle pointing right
        for i in range(7):
            c.vline(10 + i // 1, 3 + i // 2, 9 - i // 2, 'w')
    else:  # an arrow curling back left
        c.hline(9, 17, 6, 'w')
        c.hline(9, 17, 7, 'w')
        for i in range(4):
            c.vline(9 - i, 6 - i, 7 + i, 'w')
        c.vline(16, 3, 6, 'w')
        c.vline(17, 3, 6, 'w')
        c.hline(12, 17, 3, 'w')
    return [c]


def digits():
    frames = []
    for d in '0123456789':
        c = Canvas(5, 7)
        text(c, 1, 1, d, 'w')
        c.outline('k')
        frames.append(c)
    return frames


def cabinet():
    """The cabinet around the screen, seen from the stool: bezel, neon marquee, buttons."""
    c = Canvas(320, 180)
    c.rect(0, 0, 320, 180, 'c')
    for y in range(0, 180, 2):  # faint scan of the room behind
        for x in range((y // 2) % 4, 320, 4):
            c.set(x, y, 'C')
    sx, sy = 124, 26  # the screen's corner in the picture
    c.rect(sx - 34, 0, 72 + 68, 180, 'C')
    c.rect(sx - 30, 0, 72 + 60, 180, 'q')
    c.frame(sx - 30, 0, 72 + 60, 180, 'd')
    c.rect(sx - 6, sy - 6, 84, 140, 'v')   # the bezel
    c.frame(sx - 6, sy - 6, 84, 140, 'Q')
    c.frame(sx - 2, sy - 2, 76, 132, 'k')
    c.frame(sx - 1, sy - 1, 74, 130, 'k')
    c.rect(sx, sy, 72, 128, '.')  # the screen: the game shows through
    # the marquee strip glowing above the screen
    c.rect(sx - 24, 4, 120, 12, 'k')
    c.frame(sx - 24, 4, 120, 12, 'f')
    text(c, sx + 36 - text_width('FLAP') // 2, 7, 'FLAP', 'd')
    # the control deck under the screen
    c.rect(sx - 24, 162, 120, 18, 'Q')
    c.hline(sx - 24, sx + 95, 162, 'f')
    c.disc(sx + 10, 171, 4, 'r'); c.disc(sx + 10, 170, 3, 'p')
    c.disc(sx + 62, 171, 4, 'y'); c.disc(sx + 62, 170, 3, 'w')
    # neon strips down the room's walls either side
    for x in (30, 290):
        c.vline(x, 20, 160, 'd' if x < 100 else 'f')
        c.vline(x + 1, 20, 160, 'p' if x < 100 else 'b')
    return [c]


def arcade():
    """The flappy machine in town: a plum cabinet with a lit screen and a pink marquee."""
    c = Canvas(20, 34)
    c.rect(2, 4, 16, 30, 'C')
    c.rect(3, 5, 14, 28, 'q')
    c.rect(1, 0, 18, 6, 'd')
    c.hline(2, 17, 1, 'p')
    c.rect(5, 8, 10, 10, 'k')
    c.rect(6, 9, 8, 8, '1')
    c.rect(6, 15, 8, 2, '8')
    c.set(9, 12, 'y'); c.set(10, 12, 'y'); c.set(10, 11, 'y')
    c.rect(2, 19, 16, 4, 'Q')
    c.set(7, 20, 'r'); c.set(12, 20, 'y')
    c.rect(4, 24, 12, 8, 'v')
    c.rect(7, 26, 6, 2, 'n')
    c.outline('k')
    return [c]


def table():
    """A cocktail cabinet: a table with a game screen under glass, two stools' worth wide."""
    c = Canvas(32, 22)
    c.rect(1, 2, 30, 14, 'C')
    c.rect(2, 3, 28, 12, 'q')
    c.rect(7, 5, 18, 8, 'k')
    c.rect(8, 6, 16, 6, '5')
    for x, k in ((10, 'f'), (14, 'd'), (19, 'y')):
        c.rect(x, 8, 2, 2, k)
    c.rect(3, 16, 26, 4, 'v')
    c.rect(5, 20, 4, 2, 'v'); c.rect(23, 20, 4, 2, 'v')
    c.set(4, 9, 'r'); c.set(27, 9, 'b')
    c.outline('k')
    return [c]


SPRITES = [
    ('spr_arcade', 'arcade.spr', 'The flappy machine standing in town.', arcade,
     {'origin': [10, 33], 'bbox': [2, 24, 17, 33]}),
    ('spr_gameCenter_table', 'table.spr', "The game centre's cocktail cabinet table.", table,
     {'origin': [16, 21], 'bbox': [1, 8, 30, 21]}),
    ('spr_flappychicken', 'bird.spr', 'The flappy bird: wings up, wings down.', bird,
     {'frames': 2, 'origin': [6, 5]}),
    ('spr_pipe', 'pipe.spr', 'A pipe, lip at the top; drawn upright under a gap, turned over above it.', pipe,
     {'origin': [7, 0]}),
    ('spr_ground', 'ground.spr', 'The ground strip; its stripes repeat every 18 px.', ground, {}),
    ('spr_background_flappychicken', 'background.spr', 'The sky behind the pipes: day, dusk.', backgrounds,
     {'frames': 2}),
    ('spr_gameready', 'gameready.spr', 'The get-ready banner.', lambda: banner('GET READY', 'y', 'O'),
     {'origin': 'centre'}),
    ('spr_gameover', 'gameover.spr', 'The game-over banner.', lambda: banner('GAME OVER', 'r', 'R'),
     {'origin': 'centre'}),
    ('spr_messagebox', 'messagebox.spr', 'The result box: medal plate, score and best.', messagebox,
     {'origin': 'centre'}),
    ('spr_medal', 'medal.spr', 'Medals: none, bronze, silver, gold, platinum.', medal,
     {'frames': 5, 'origin': 'centre'}),
    ('spr_twinkle', 'twinkle.spr', "The medal's twinkle, small to large.", twinkle,
     {'frames': 5, 'origin': 'centre'}),
    ('spr_newrecord', 'newrecord.spr', 'The new-record badge, blinking; it sits left of the point it is drawn at.',
     newrecord, {'frames': 2, 'origin': [15, 3]}),
    ('spr_flappy_button_play', 'button_play.spr', 'The Play button.', lambda: button('play'), {'origin': 'centre'}),
    ('spr_flappy_button_back', 'button_back.spr', 'The Back button.', lambda: button('back'), {'origin': 'centre'}),
    ('spr_flappy_digits', 'digits.spr', "The machine's digits 0-9.", digits, {'frames': 10}),
    ('spr_flappy_cabinet', 'cabinet.spr', 'The cabinet around the screen, drawn over the playfield: the screen is left open.', cabinet, {}),
]


def main():
    write_sprite_set(SPR, 'arcade', SPRITES, 'arcade_art.py', COLOURS)


if __name__ == '__main__':
    main()
