#!/usr/bin/env python3
"""Writes the HUD's text sprites (assets/sprites/hud/*.spr) and their manifest entries.

Run from anywhere: python3 scripts/art/hud_art.py. The .spr files it writes are the sources
the game loads; rerun it after changing a painter. Entries of these sprites in
assets/sprites/manifest.json are replaced in their places, every other entry is kept as it is.

The HUD is drawn on the 1280 x 720 interface at scale 4, so one art pixel here is four
interface pixels; the panels that stretch (key hint, task rows) are enlarged 4x in the
manifest and stretched as nine-slices.

Palette of the HUD: dark plum plates (q fill, Q lit edge, v shade, k outline) that keep
white text readable over any room, with gold (y, Y) and cream (w, W) accents.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402
import items_art  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')


def rounded_plate(c, x, y, w, h, fill='q', lit='Q', shade='v', out='k', r=2):
    """A plate with an outline, a lit top-left edge and a shaded bottom edge."""
    def inside(i, j):
        # corners cut by r pixels on a diagonal
        for cx, cy in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)):
            dx, dy = abs(i - cx), abs(j - cy)
            if dx + dy < r:
                return False
        return x <= i < x + w and y <= j < y + h
    for j in range(y, y + h):
        for i in range(x, x + w):
            if inside(i, j):
                c.set(i, j, fill)
    for j in range(y, y + h):
        for i in range(x, x + w):
            if not inside(i, j):
                continue
            edge = not all(inside(i + dx, j + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                c.set(i, j, out)
            elif not inside(i, j - 2) or not inside(i - 2, j):
                c.set(i, j, lit)
            elif not inside(i, j + 2):
                c.set(i, j, shade)


# --- clock block ---------------------------------------------------------------------------

def timeblock_plate():
    """The clock's plate (weekday and date above, the time below), joined to the window.

    Drawn at the window's centre (1180, 80) like the window itself, outside the dungeon.
    """
    c = Canvas(83, 24)
    rounded_plate(c, 0, 0, 58, 24, r=3)
    c.hline(4, 50, 12, 'Q')  # a rule between the calendar row and the clock row
    for i in range(4, 51, 3):
        c.set(i, 12, 'n')
    c.set(51, 12, 'Y'); c.set(52, 12, 'y')
    # a short bar that joins the plate to the window
    c.rect(56, 9, 6, 7, 'q'); c.hline(56, 61, 8, 'k'); c.hline(56, 61, 16, 'k')
    c.hline(56, 61, 9, 'Q')
    c.set(3, 3, 'Y'); c.set(3, 20, 'Y')  # rivets
    return [c]


def timeblock():
    """The round day/night window at (1180, 80): frame 0 the sun, frame 1 the moon."""
    frames = []
    for night in (False, True):
        c = Canvas(83, 24)
        cx, cy = 69.5, 12.5
        c.disc(cx, cy, 11.5, 'k')
        c.disc(cx, cy, 10.5, 'Y')
        c.disc(cx, cy, 9.5, 'y')
        c.disc(cx, cy, 8.5, 'k')
        c.disc(cx, cy, 7.5, 'D' if night else 'b')
        if night:
            for sx, sy in ((64, 8), (74, 16), (66, 17), (75, 7)):
                c.set(sx, sy, 'w')
            c.disc(70.5, 11.5, 4.5, 'w')
            c.disc(72.5, 10.5, 4.0, 'D')  # the bite that makes a crescent
            for j in range(8, 17):
                for i in range(65, 76):
                    if c.get(i, j) == 'w' and c.get(i + 1, j) == 'D':
                        c.set(i, j, 'W')
        else:
            # sky lighter near the bottom, a sun with short rays
            for j in range(18, 21):
                for i in range(60, 80):
                    if c.get(i, j) == 'b':
                        c.set(i, j, 'w')
            c.disc(69.5, 11.5, 3.5, 'y')
            c.disc(68.5, 10.5, 1.5, 'w')
            for dx, dy in ((0, -5), (0, 5), (-5, 0), (5, 0), (-4, -4), (4, -4), (-4, 4), (4, 4)):
                c.set(int(69.5 + dx), int(11.5 + dy), 'o')
            c.hline(62, 67, 17, 'w'); c.hline(70, 77, 18, 'w')  # two wisps of cloud
        frames.append(c)
    return frames


# --- bars ------------------------------------------------------------------------------------

BAR_W, BAR_H, BAR_TOP, BAR_ROWS = 35, 12, 3, 6


def bar_bg(kind):
    """Background of a bar: a badge with its emblem, then the trough the bar lies in."""
    c = Canvas(50, BAR_H)
    rounded_plate(c, 6, 1, 44, 10, r=2)
    c.rect(13, BAR_TOP, BAR_W, BAR_ROWS, 'v')
    c.hline(13, 13 + BAR_W - 1, BAR_TOP + BAR_ROWS - 1, 'n')
    c.disc(6, 6, 6, 'k')
    c.disc(6, 6, 5, 'Y' if kind == 'health' else 'E')
    c.disc(6, 6, 4, 'y' if kind == 'health' else 'e')
    if kind == 'health':
        heart = ['.##.##.', '#######', '#######', '.#####.', '..###..', '...#...']
        for j, row in enumerate(heart):
            for i, ch in enumerate(row):
                if ch == '#':
                    c.set(3 + i, 3 + j, 'r')
        c.set(4, 4, 'p')
        c.hline(5, 7, 7, 'R'); c.set(6, 8, 'R')
    else:
        bolt = ['...##', '..##.', '.####', '..##.', '.##..', '##...']
        for j, row in enumerate(bolt):
            for i, ch in enumerate(row):
                if ch == '#':
                    c.set(4 + i, 3 + j, 'y')
        c.set(7, 3, 'w')
    return c


def bar(kind):
    """A full bar, 35 pixels long, lying in the trough of its background."""
    top, mid, low = ('p', 'r', 'R') if kind == 'health' else ('l', 'e', 'E')
    c = Canvas(BAR_W, BAR_H)
    for i in range(BAR_W):
        c.set(i, BAR_TOP, top)
        for j in range(BAR_TOP + 1, BAR_TOP + BAR_ROWS - 1):
            c.set(i, j, mid)
        c.set(i, BAR_TOP + BAR_ROWS - 1, low)
    for i in range(1, BAR_W, 6):  # a faint tick every six pixels
        c.set(i, BAR_TOP + 1, top)
    c.set(0, BAR_TOP, mid)
    return c


def cover_bar():
    """The used share of a bar: the empty trough, the same in every column (it is stretched)."""
    c = Canvas(BAR_W, BAR_H)
    for i in range(BAR_W):
        c.set(i, BAR_TOP, 'k')
        for j in range(BAR_TOP + 1, BAR_TOP + BAR_ROWS - 1):
            c.set(i, j, 'v')
        c.set(i, BAR_TOP + BAR_ROWS - 1, 'n')
    return c


# --- task bar panels --------------------------------------------------------------

TASK_TYPES = [
    # band colours (light, mid, dark) and the emblem of each quest type
    ('r', 'R', 'star'),     # 0 the story
    ('B', 'D', 'leaf'),     # 1 townsfolk's requests
    ('e', 'E', 'sun'),      # 2 the shop's day
    ('m', 'P', 'pearl'),    # 3 the dungeon
    ('G', 'n', 'dot'),      # 4 not shown
]


def taskbar_top():
    frames = []
    for mid, dark, emblem in TASK_TYPES:
        c = Canvas(60, 10)
        rounded_plate(c, 0, 0, 60, 10, fill=mid, lit=mid, shade=dark, r=2)
        c.hline(2, 57, 1, 'w' if mid not in ('G',) else 'g')
        c.hline(2, 57, 1, mid)
        for i in range(12, 57, 2):
            c.set(i, 2, 'w')
        for i in range(12, 57, 2):
            c.set(i, 2, mid)
        # emblem badge at the left
        c.disc(5.5, 5, 4.2, 'k')
        c.disc(5.5, 5, 3.4, 'y')
        if emblem == 'star':
            for x, y in ((5, 2), (6, 2), (3, 4), (4, 4), (5, 4), (6, 4), (7, 4), (8, 4), (4, 5), (5, 5), (6, 5), (7, 5),
                         (4, 6), (7, 6), (5, 3), (6, 3)):
                c.set(x, y, 'R')
        elif emblem == 'leaf':
            for x, y in ((7, 2), (6, 3), (7, 3), (5, 4), (6, 4), (4, 5), (5, 5), (4, 6), (3, 7)):
                c.set(x, y, 'E')
        elif emblem == 'sun':
            c.disc(5.5, 5, 1.8, 'O')
        elif emblem == 'pearl':
            c.disc(5.5, 5.5, 2.2, 'k'); c.set(5, 4, 'Q')
        else:
            c.set(5, 5, 'n'); c.set(6, 5, 'n')
        # a pennant notch at the right end
        c.set(59, 4, '.'); c.set(59, 5, '.'); c.set(58, 4, 'k'); c.set(58, 5, 'k')
        frames.append(c)
    return frames


def taskbar_bg():
    """The body of a task row: dark plum with a lit rim, 2-pixel borders as a nine-slice."""
    c = Canvas(8, 8)
    c.rect(0, 0, 8, 8, 'q')
    c.vline(0, 0, 7, 'k'); c.vline(7, 0, 7, 'k'); c.hline(0, 7, 7, 'k')
    c.vline(1, 0, 6, 'Q'); c.hline(1, 6, 6, 'v')
    c.set(0, 7, '.'); c.set(7, 7, '.'); c.set(1, 7, 'k'); c.set(6, 7, 'k'); c.set(1, 6, 'k'); c.set(6, 6, 'k')
    return c


# --- item bar --------------------------------------------------------------------------------

SLOT_X0, SLOT_STEP, SLOT_Y, SLOT = 11, 21, 10, 16


def item_bar_bg():
    """The shelf the six slots sit in: 143 x 29 (572 x 116 on the interface)."""
    c = Canvas(143, 29)
    rounded_plate(c, 1, 5, 141, 24, fill='h', lit='j', shade='H', r=3)
    # a small plaque in the middle of the top edge
    rounded_plate(c, 59, 0, 25, 8, fill='h', lit='j', shade='H', r=2)
    for x in (65, 71, 77):
        c.disc(x + 0.5, 3.5, 1.6, 'k')
        c.set(x, 3, 'Q')
    # wood grain
    for y, x0, x1 in ((9, 4, 9), (26, 30, 38), (26, 94, 101), (9, 134, 139)):
        c.hline(x0, x1, y, 'H')
    for i in range(6):
        x = SLOT_X0 + i * SLOT_STEP
        c.rect(x - 1, SLOT_Y - 1, SLOT + 2, SLOT + 2, 'H')
        c.hline(x - 1, x + SLOT, SLOT_Y + SLOT, 'j')
    return c


DIGITS_3x5 = {
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['##.', '..#', '.#.', '#..', '###'],
    '3': ['##.', '..#', '.#.', '..#', '##.'],
    '4': ['#.#', '#.#', '###', '..#', '..#'],
    '5': ['###', '#..', '##.', '..#', '##.'],
    '6': ['.##', '#..', '###', '#.#', '###'],
}


def item_slot(selected):
    frames = []
    for n in range(1, 7):
        c = Canvas(16, 16)
        rounded_plate(c, 0, 0, 16, 16, fill='w', lit='w', shade='W', out='k', r=2)
        if selected:
            rounded_plate(c, 0, 0, 16, 16, fill='y', lit='y', shade='Y', out='k', r=2)
            c.rect(2, 2, 12, 12, 'w')
            c.hline(2, 13, 13, 'W')
        else:
            c.hline(2, 13, 13, 'g')
        for j, row in enumerate(DIGITS_3x5[str(n)]):
            for i, ch in enumerate(row):
                if ch == '#':
                    c.set(2 + i, 2 + j, 'O' if selected else 'G')
        frames.append(c)
    return frames


# --- money counter ---------------------------------------------------------------------------

DIGITS_6x9 = {
    '0': ['.####.', '##..##', '##..##', '##.###', '###.##', '##..##', '##..##', '##..##', '.####.'],
    '1': ['..##..', '.###..', '####..', '..##..', '..##..', '..##..', '..##..', '..##..', '######'],
    '2': ['.####.', '##..##', '....##', '...##.', '..##..', '.##...', '##....', '##....', '######'],
    '3': ['.####.', '##..##', '....##', '..###.', '....##', '....##', '....##', '##..##', '.####.'],
    '4': ['...##.', '..###.', '.####.', '##.##.', '##.##.', '######', '...##.', '...##.', '...##.'],
    '5': ['######', '##....', '##....', '#####.', '....##', '....##', '....##', '##..##', '.####.'],
    '6': ['.####.', '##..##', '##....', '#####.', '##..##', '##..##', '##..##', '##..##', '.####.'],
    '7': ['######', '....##', '....##', '...##.', '...##.', '..##..', '..##..', '..##..', '..##..'],
    '8': ['.####.', '##..##', '##..##', '.####.', '##..##', '##..##', '##..##', '##..##', '.####.'],
    '9': ['.####.', '##..##', '##..##', '##..##', '.#####', '....##', '....##', '##..##', '.####.'],
}


def digit_strip(light, shade):
    """Ten glyphs, 9 x 12: the digit lit above and shaded below, on a clear ground so the
    counter's window shows through as the wheels roll."""
    frames = []
    for n in range(10):
        c = Canvas(9, 12)
        for j, row in enumerate(DIGITS_6x9[str(n)]):
            for i, ch in enumerate(row):
                if ch == '#':
                    c.set(1 + i, 1 + j, light if j < 5 else shade)
        frames.append(c)
    return frames


def money_bg():
    """The counter's window for the ten wheels and the coin beside it (drawn at (918, 156))."""
    c = Canvas(83, 11)
    rounded_plate(c, 0, 0, 70, 11, fill='v', lit='v', shade='v', r=2)
    c.hline(2, 67, 1, 'n')           # the drum's top, in shadow
    c.hline(2, 67, 9, 'n')
    c.hline(2, 67, 5, 'v')
    # the coin's seat
    rounded_plate(c, 69, 0, 14, 11, r=2)
    return c


def money_sign():
    """A gold coin with a square hole."""
    c = Canvas(9, 9)
    c.disc(4.5, 4.5, 4.5, 'k')
    c.disc(4.5, 4.5, 3.6, 'Y')
    c.disc(4.2, 4.2, 3.0, 'y')
    c.rect(4, 4, 1, 1, 'k')
    c.set(3, 4, 'Y'); c.set(5, 4, 'Y'); c.set(4, 3, 'Y'); c.set(4, 5, 'Y')
    c.set(2, 2, 'w')
    return c


# --- guide arrow -----------------------------------------------------------------------------

def arrow():
    """The guide arrow pointing up and to the right (drawn turned towards its target)."""
    rows = ['...######',
            '....#####',
            '.....####',
            '....#####',
            '...####.#',
            '..####...',
            '.####....',
            '####.....',
            '.##......']
    c = Canvas(11, 11)
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == '#':
                c.set(1 + i, 1 + j, 'y')
    for j in range(11):
        for i in range(11):
            if c.get(i, j) == 'y' and (c.get(i + 1, j + 1) == '.' or c.get(i, j + 1) == '.'):
                c.set(i, j, 'y')
    for i, j in ((6, 1), (7, 1), (8, 1), (9, 1), (9, 2), (9, 3)):
        c.set(i, j, 'w')
    c.outline('k')
    return c


SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_timeblock', 'timeblock.spr', 'The day/night window: frame 0 the sun (day), frame 1 the moon (from 19:00).',
     timeblock, {'frames': 2, 'origin': [69, 13]}),
    ('spr_timeblock_plate', 'timeblock_plate.spr', "The clock's plate behind the weekday, the date and the time.",
     timeblock_plate, {'origin': [69, 13]}),
    ('spr_health_bg', 'health_bg.spr', 'Background of the health bar: the heart badge and the trough.',
     lambda: [bar_bg('health')], {}),
    ('spr_stamina_bg', 'stamina_bg.spr', 'Background of the stamina bar: the bolt badge and the trough.',
     lambda: [bar_bg('stamina')], {}),
    ('spr_health', 'health.spr', 'The health bar, full: 35 pixels long.', lambda: [bar('health')], {}),
    ('spr_stamina', 'stamina.spr', 'The stamina bar, full: 35 pixels long.', lambda: [bar('stamina')], {}),
    ('spr_coverBar', 'cover_bar.spr', "A bar's empty trough; drawn from its right end leftwards, stretched to the used share.",
     lambda: [cover_bar()], {'origin': [35, 0]}),
    ('spr_taskbar_top', 'taskbar_top.spr', "Header strip of a quest row, by quest type: 0 story, 1 requests, 2 the shop's day, "
     '3 the dungeon, 4 hidden.', taskbar_top, {'frames': 5}),
    ('spr_taskbar_bg', 'taskbar_bg.spr', 'Body of a quest row (a nine-slice).', lambda: [taskbar_bg()],
     {'upscale': 4, 'nineslice': [8, 0, 8, 8]}),
    ('spr_itemBar_bg', 'item_bar_bg.spr', 'The shelf of the item bar: 143 x 29, six slot wells.', lambda: [item_bar_bg()], {}),
    ('spr_itemBar_button', 'item_slot.spr', 'An item-bar slot, frames 0 to 5 marked 1 to 6.',
     lambda: item_slot(False), {'frames': 6}),
    ('spr_itemBar_button_selected', 'item_slot_selected.spr', 'The selected item-bar slot, frames 0 to 5 marked 1 to 6.',
     lambda: item_slot(True), {'frames': 6}),
    ('s_font', 'digits_money.spr', "The money counter's wheel glyphs 0 to 9 (cream).",
     lambda: digit_strip('w', 'W'), {'frames': 10, 'upscale': 2}),
    ('s_font_dungeon', 'digits_souls.spr', "The souls counter's wheel glyphs 0 to 9 (spirit blue), the same size.",
     lambda: digit_strip('b', 'm'), {'frames': 10, 'upscale': 2}),
    ('spr_money_BG', 'money_bg.spr', "The money counter's window and the coin's seat.", lambda: [money_bg()], {}),
    ('spr_money', 'money_sign.spr', 'The money sign: a gold coin.', lambda: [money_sign()], {}),
    ('spr_arrow_global', 'guide_arrow.spr', 'The guide arrow, pointing up and to the right.', lambda: [arrow()],
     {'origin': 'centre'}),
]


def entries():
    """(name, folder/file, comment, make, manifest fields) of the HUD and of the items."""
    out = [(n, 'hud/' + f, c, m, e) for n, f, c, m, e in SPRITES]
    out += [(n, 'items/' + f, c, m, {}) for n, f, c, m in items_art.SPRITES]
    return out


def main():
    written = set()
    for name, path, comment, make, _ in entries():
        if path not in written:
            full = os.path.join(SPR, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            write_spr(full, comment + '\nMade by scripts/art/hud_art.py.', make())
            written.add(path)
    path = os.path.join(SPR, 'manifest.json')
    man = json.load(open(path))
    ours = {}
    for name, fname, _, _, extra in entries():
        e = {'name': name, 'spr': fname}
        e.update(extra)
        ours[name] = e
    # Entries keep their places (a sprite's index is its place); new ones go at the end.
    kept = [ours.pop(s['name']) if s['name'] in ours else s for s in man['sprites']]
    kept += list(ours.values())
    lines = [json.dumps(e, ensure_ascii=False) for e in kept]
    text = '{\n  "palette": %s,\n  "sprites": [\n    ' % json.dumps(man['palette'])
    text += ',\n    '.join(lines) + '\n  ]\n}\n'
    open(path, 'w').write(text)


if __name__ == '__main__':
    main()
