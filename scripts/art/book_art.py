"""The book menu's art: a cloth-bound notebook with leather corners and spine, cream ruled
pages, a red ribbon bookmark and two paper tabs. Writes assets/sprites/ui/book_*.spr; the
manifest entries are written by hand (origins top-left).

Sizes are art pixels, drawn at scale 4 in the interface:
  boards 125 x 142 (500 x 568): the cover (front), the inside of the cover (spine on the
  right), the inside of the back board (spine on the left); the back board under the right
  sheets is 2 pixels larger and casts a shadow, so the book shows its thickness;
  pages 116 x 130 (the 464 x 520 page area), frame 0 blank and frame 1 ruled;
  tab 25 x 13 in two frames (frame 1 selected) and the two tab icons on the same canvas;
  block 16 x 16 in four frames (item-bar slot, slot, locked, bin); the selection frame
  20 x 20; the description card 106 x 104, its title line at row 10 and its rule at 16.

Run: python3 scripts/art/book_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'sprites', 'ui')
BOARD_W, BOARD_H = 125, 142
PAGE_W, PAGE_H = 116, 130

# The book's own colours, beside the shared palette.
COLOURS = [
    ('1', '#3f6f78'),   # cloth
    ('2', '#2f555e'),   # cloth shade
    ('3', '#5d9097'),   # cloth light (the weave's raised threads)
    ('4', '#7a4632'),   # leather
    ('5', '#5a3122'),   # leather shade
    ('6', '#a0644a'),   # leather light
    ('7', '#cfe0ea'),   # ruling
    ('8', '#f2c2b8'),   # margin line
    ('9', '#e9d9bd'),   # page shade near the spine
    ('0', '#2b1d2a66'),  # shadow
    ('a', '#fbf3e2'),   # endpaper
    ('c', '#e7d5b5'),   # endpaper print
]


def rounded(c, x, y, w, h, k, r=2):
    for j in range(h):
        cut = max(0, r - j, r - (h - 1 - j))
        c.hline(x + cut, x + w - 1 - cut, y + j, k)


def cloth(c, x, y, w, h, seed):
    """Book cloth: a fill with a faint diagonal weave."""
    c.rect(x, y, w, h, '1')
    for j in range(h):
        for i in range(w):
            if (i + 2 * j) % 7 == 0 and (i * 3 + j) % 5 != 0:
                c.set(x + i, y + j, '3')
            elif (i - j + seed) % 11 == 0:
                c.set(x + i, y + j, '2')


def corner(c, x, y, size, dx, dy):
    """A leather corner triangle at the board corner (x, y) pointing inwards by (dx, dy)."""
    for j in range(size):
        for i in range(size - j):
            c.set(x + dx * i, y + dy * j, '4')
    for i in range(size):
        c.set(x + dx * i, y + dy * (size - 1 - i), '5')  # the stitched edge
    for i in range(1, size - 1, 2):
        c.set(x + dx * i, y + dy * (size - 3 - i) if size - 3 - i >= 0 else y, '6')


def board_outline(c, x, y, w, h):
    rounded(c, x, y, w, h, 'k', 2)


def cover():
    c = Canvas(BOARD_W, BOARD_H)
    board_outline(c, 0, 0, BOARD_W, BOARD_H)
    cloth(c, 1, 1, BOARD_W - 2, BOARD_H - 2, 3)
    # The leather spine band along the hinge (left), with stitching.
    c.rect(1, 1, 14, BOARD_H - 2, '4')
    c.vline(14, 1, BOARD_H - 2, '5')
    c.vline(15, 1, BOARD_H - 2, 'k')
    c.vline(2, 2, BOARD_H - 3, '6')
    for yy in range(6, BOARD_H - 5, 5):
        c.set(11, yy, 'w')
        c.set(11, yy + 1, 'W')
    # Leather corners on the open side.
    corner(c, BOARD_W - 2, 1, 16, -1, 1)
    corner(c, BOARD_W - 2, BOARD_H - 2, 16, -1, -1)
    # The elastic band that keeps the book shut.
    c.rect(BOARD_W - 24, 1, 4, BOARD_H - 2, 'k')
    c.vline(BOARD_W - 23, 1, BOARD_H - 2, 'K')
    c.vline(BOARD_W - 22, 1, BOARD_H - 2, 'q')
    # The label: a cream card with an ink rim, a title rule and the shop's cup.
    lx, ly, lw, lh = 36, 30, 60, 52
    rounded(c, lx - 1, ly - 1, lw + 2, lh + 2, 'k', 3)
    rounded(c, lx, ly, lw, lh, 'w', 3)
    c.hline(lx + 2, lx + lw - 3, ly + lh - 2, 'W')
    c.frame(lx + 3, ly + 3, lw - 6, lh - 6, 'Y')
    cup(c, lx + lw // 2, ly + 8)
    c.hline(lx + 10, lx + lw - 11, ly + lh - 9, 'T')
    c.hline(lx + 14, lx + lw - 15, ly + lh - 7, 'T')
    # A pearl doodle chain under the label.
    for i, px in enumerate(range(44, 90, 7)):
        c.disc(px + 0.5, 96.5 + (i % 2), 1.6, 'k')
        c.set(px, 96 + (i % 2), 'n')
    return c


def cup(c, cx, top):
    """A small cup of pearl milk tea, 18 wide and 30 tall, with a straw."""
    for i in range(8):
        c.set(cx + 2 + i // 3, top + 6 - i, 'r')
        c.set(cx + 3 + i // 3, top + 6 - i, 'R')
    rounded(c, cx - 6, top + 5, 13, 3, 'p', 1)
    c.hline(cx - 8, cx + 8, top + 8, 'P')
    for j in range(18):
        inset = j // 6
        c.hline(cx - 7 + inset, cx + 7 - inset, top + 9 + j, 't')
        c.set(cx - 7 + inset, top + 9 + j, 'T')
        c.set(cx + 7 - inset, top + 9 + j, 'T')
    c.hline(cx - 6, cx + 6, top + 9, 'w')
    for px, py in ((-4, 20), (-1, 22), (2, 20), (4, 23), (-3, 24), (1, 24)):
        c.rect(cx + px, top + py, 2, 2, 'K')
    c.set(cx - 3, top + 14, 'k')
    c.set(cx + 3, top + 14, 'k')
    c.hline(cx - 1, cx + 1, top + 16, 'k')
    c.set(cx - 5, top + 15, 'p')
    c.set(cx + 5, top + 15, 'p')


def endpaper(c, x, y, w, h):
    """The lining paper inside a board: cream printed with small leaves and pearls."""
    c.rect(x, y, w, h, 'a')
    for j in range(0, h, 12):
        for i in range(0, w, 12):
            ox = 6 if (j // 12) % 2 else 0
            px, py = x + i + ox + 2, y + j + 3
            if (i // 12 + j // 12) % 3 == 0:
                c.set(px, py, 'c')
                c.set(px + 1, py, 'c')
                c.set(px, py + 1, 'c')
            else:
                c.set(px + 1, py + 1, 'c')
                c.set(px + 2, py, 'c')
                c.set(px, py + 2, 'c')


def inner_board(spine_right):
    """The inside of a board: its cloth turned over the edges round the endpaper."""
    c = Canvas(BOARD_W, BOARD_H)
    board_outline(c, 0, 0, BOARD_W, BOARD_H)
    cloth(c, 1, 1, BOARD_W - 2, BOARD_H - 2, 5)
    m = 5
    ex = 1 if spine_right else m
    ew = BOARD_W - m - 1 if spine_right else BOARD_W - m - 1
    if spine_right:
        ex, ew = m, BOARD_W - m - 1
    else:
        ex, ew = 1, BOARD_W - m - 1
    endpaper(c, ex, m, ew, BOARD_H - 2 * m)
    c.frame(ex - 1, m - 1, ew + 2, BOARD_H - 2 * m + 2, '2')
    # The hinge: a leather strip where the board meets the spine, darker into the fold.
    sx = BOARD_W - 6 if spine_right else 0
    c.rect(sx, 0, 6, BOARD_H, '4')
    c.vline(sx + (5 if spine_right else 0), 0, BOARD_H - 1, '5')
    c.vline(sx + (0 if spine_right else 5), 0, BOARD_H - 1, '6')
    c.vline(sx + (4 if spine_right else 1), 0, BOARD_H - 1, 'k')
    return c


def back_board():
    """The back board under the right-hand sheets: its cloth edge shows 2 pixels right of
    and below them, with a soft shadow beyond."""
    c = Canvas(BOARD_W + 5, BOARD_H + 4)
    c.rect(3, 3, BOARD_W + 2, BOARD_H + 1, '0')
    board_outline(c, 0, 0, BOARD_W + 2, BOARD_H + 2)
    cloth(c, 1, 1, BOARD_W, BOARD_H, 7)
    # The page block's edges between the top sheet and the board.
    c.hline(2, BOARD_W, BOARD_H - 1, 'W')
    c.vline(BOARD_W - 1, 3, BOARD_H - 1, 'W')
    c.hline(2, BOARD_W - 1, BOARD_H, 'G')
    return c


def page(left, ruled):
    c = Canvas(PAGE_W, PAGE_H)
    c.rect(0, 0, PAGE_W, PAGE_H, 'w')
    # The paper curves into the gutter: shade near the spine side.
    gx = PAGE_W - 1 if left else 0
    d = -1 if left else 1
    for i, k in enumerate(('G', '9', '9', 'W', 'W')):
        c.vline(gx + d * i, 0, PAGE_H - 1, k)
    # Outer edge: the stacked leaves below show as a thin line.
    ox = 0 if left else PAGE_W - 1
    c.vline(ox, 0, PAGE_H - 1, 'W')
    c.hline(0, PAGE_W - 1, PAGE_H - 1, 'W')
    c.hline(0, PAGE_W - 1, 0, 'W')
    if ruled:
        for yy in range(14, PAGE_H - 4, 8):
            x0, x1 = (2, PAGE_W - 7) if left else (6, PAGE_W - 3)
            c.hline(x0, x1, yy, '7')
        mx = 4 if left else PAGE_W - 6
        c.vline(mx, 1, PAGE_H - 2, '8')
        # A corner doodle: a pearl and a leaf, the notebook's owner's.
        dx = 10 if left else PAGE_W - 20
        c.disc(dx + 0.5, PAGE_H - 8.5, 2.2, 'K')
        c.set(dx, PAGE_H - 9, 'n')
        c.set(dx + 4, PAGE_H - 11, 'e')
        c.set(dx + 5, PAGE_H - 12, 'e')
        c.set(dx + 6, PAGE_H - 12, 'l')
        c.set(dx + 5, PAGE_H - 11, 'E')
        if not left:
            sketch(c, PAGE_W // 2, 34)
    return c


def sketch(c, cx, top):
    """A pencil sketch on the right-hand page (under the item card on the backpack page,
    seen on the system page's blank side): a cup of pearl tea with a bent straw, a few
    pearls rolling away and a scribbled heading."""
    ink = 'G'
    # The straw.
    for i in range(14):
        c.set(cx + 4 + i // 4, top + 12 - i, ink)
    c.hline(cx + 7, cx + 11, top - 2, ink)
    # The lid and the cup, narrowing to its foot.
    c.hline(cx - 10, cx + 10, top + 12, ink)
    c.hline(cx - 8, cx + 8, top + 10, ink)
    c.set(cx - 9, top + 11, ink)
    c.set(cx + 9, top + 11, ink)
    for j in range(30):
        inset = j // 8
        c.set(cx - 10 + inset, top + 13 + j, ink)
        c.set(cx + 10 - inset, top + 13 + j, ink)
    c.hline(cx - 6, cx + 6, top + 43, ink)
    c.hline(cx - 8, cx + 8, top + 18, 'g')  # the milk line
    for px, py in ((-5, 36), (-1, 38), (3, 36), (5, 39), (-3, 40), (1, 41)):
        c.frame(cx + px, top + py, 2, 2, ink)
    for px, py in ((16, 42), (21, 43), (27, 42)):
        c.frame(cx + px, top + py, 2, 2, 'g')
    # The face, and a heading scribbled above.
    c.set(cx - 4, top + 25, ink)
    c.set(cx + 4, top + 25, ink)
    c.hline(cx - 1, cx + 1, top + 28, ink)
    for x0, x1, y in ((-24, -4, -14), (-20, 8, -10), (14, 26, 60), (-26, 10, 60), (-26, 18, 68)):
        for x in range(cx + x0, cx + x1):
            if (x * 7) % 5:
                c.set(x, top + y, 'g')


def bookmark():
    c = Canvas(10, 24)
    c.rect(1, 0, 8, 20, 'r')
    c.vline(1, 0, 19, 'R')
    c.vline(8, 0, 19, 'R')
    c.vline(3, 0, 18, 'o')
    # The forked end.
    for j in range(4):
        c.hline(1, 3 - j // 2 + 0, 20 + j, 'r')
        c.hline(6 + j // 2, 8, 20 + j, 'r')
    c.set(4, 20, 'R')
    c.set(5, 20, 'R')
    c.outline('k')
    return c


def tab(selected):
    c = Canvas(25, 13)
    fill, shade, lit = ('y', 'Y', 'w') if selected else ('W', 'g', 'w')
    rounded(c, 0, 0, 25, 16, 'k', 3)
    rounded(c, 1, 1, 23, 15, fill, 3)
    c.hline(3, 21, 1, lit)
    c.vline(23, 2, 12, shade)
    c.hline(1, 23, 12, shade)
    return c


def icon_backpack(selected):
    c = Canvas(25, 13)
    ink = 'k' if selected else 'n'
    body, flap = ('o', 'O') if selected else ('t', 'T')
    x, y = 7, 2
    c.frame(x + 4, y, 4, 2, ink)  # the handle
    rounded(c, x, y + 2, 11, 8, ink, 2)
    rounded(c, x + 1, y + 3, 9, 6, body, 1)
    c.hline(x + 1, x + 9, y + 5, flap)
    c.hline(x + 1, x + 9, y + 4, flap)
    c.set(x + 5, y + 6, 'y' if selected else 'W')
    return c


def icon_gear(selected):
    c = Canvas(25, 13)
    ink = 'k' if selected else 'n'
    body = 'b' if selected else 'g'
    cx, cy = 12.5, 6.5
    c.disc(cx, cy, 4.6, ink)
    for dx, dy in ((0, -5), (0, 5), (-5, 0), (5, 0), (-4, -4), (4, -4), (-4, 4), (4, 4)):
        c.rect(int(cx + dx * 0.9) - 1 + (1 if dx < 0 else 0), int(cy + dy * 0.9) - 1 + (1 if dy < 0 else 0), 2, 2, ink)
    c.disc(cx, cy, 3.5, body)
    c.disc(cx, cy, 1.5, ink)
    return c


def block(kind):
    c = Canvas(16, 16)
    rim = {'bar': 'Y', 'slot': 'T', 'locked': 'G', 'bin': 'R'}[kind]
    fill = {'bar': 'w', 'slot': 'w', 'locked': 'g', 'bin': 'W'}[kind]
    rounded(c, 0, 0, 16, 16, rim, 2)
    rounded(c, 1, 1, 14, 14, fill, 2)
    c.hline(2, 13, 14, 'W' if kind != 'locked' else 'G')
    c.vline(14, 2, 13, 'W' if kind != 'locked' else 'G')
    c.hline(2, 12, 1, 'a' if kind != 'locked' else 'g')
    if kind == 'bar':
        c.set(2, 2, 'y')
        c.set(13, 2, 'y')
    if kind == 'locked':
        # A small padlock.
        c.frame(6, 4, 4, 4, 'n')
        c.rect(5, 7, 6, 5, 'n')
        c.rect(6, 8, 4, 3, 'G')
        c.set(7, 9, 'k')
        c.set(8, 9, 'k')
    if kind == 'bin':
        # A waste bin with its lid.
        c.hline(4, 11, 4, 'n')
        c.hline(6, 9, 3, 'n')
        for j in range(5, 13):
            c.hline(5, 10, j, 'G')
            c.set(5, j, 'n')
            c.set(10, j, 'n')
        c.hline(5, 10, 12, 'n')
        c.vline(7, 6, 11, 'n')
        c.vline(8, 6, 11, 'g')
    return c


def selection_frame():
    c = Canvas(20, 20)
    for (x, y, dx, dy) in ((0, 0, 1, 1), (19, 0, -1, 1), (0, 19, 1, -1), (19, 19, -1, -1)):
        for i in range(6):
            c.set(x + dx * i, y, 'k')
            c.set(x, y + dy * i, 'k')
            c.set(x + dx * i, y + dy, 'y')
            c.set(x + dx, y + dy * i, 'y')
        c.set(x + dx, y + dy, 'w')
        c.set(x + dx * 5, y + dy, 'Y')
        c.set(x + dx, y + dy * 5, 'Y')
    return c


def describe_card():
    w, h = 106, 104
    c = Canvas(w, h)
    c.rect(2, 3, w - 2, h - 3, '0')
    rounded(c, 0, 0, w - 1, h - 1, 'k', 2)
    rounded(c, 1, 1, w - 3, h - 3, 'w', 2)
    c.hline(2, w - 4, h - 3, 'W')
    c.vline(w - 3, 2, h - 4, 'W')
    # The title's band and the rule under it.
    c.rect(3, 4, w - 7, 12, 'a')
    c.hline(4, w - 6, 16, 'T')
    c.hline(4, w - 6, 17, 't')
    # Tape holding the card at its top corners.
    for tx in (4, w - 18):
        for j in range(5):
            c.hline(tx + (1 if j in (0, 4) else 0), tx + 12, j - 1 if j else 0, 'b' if j % 2 else 'B')
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    made = 'Made by scripts/art/book_art.py.'
    sprites = [
        ('book_cover.spr', 'The book menu: the front cover, cloth with a leather spine band and corners.', [cover()]),
        ('book_back_board.spr', 'The book menu: the back board showing under the right-hand sheets, with its shadow.',
         [back_board()]),
        ('book_inside_left.spr', 'The book menu: the inside of the front cover (spine on the right).',
         [inner_board(True)]),
        ('book_inside_right.spr', 'The book menu: the inside of the back board (spine on the left).',
         [inner_board(False)]),
        ('book_page_left.spr', 'The book menu: a left-hand page, frame 0 blank, frame 1 ruled.',
         [page(True, False), page(True, True)]),
        ('book_page_right.spr', 'The book menu: a right-hand page, frame 0 blank, frame 1 ruled.',
         [page(False, False), page(False, True)]),
        ('book_bookmark.spr', 'The book menu: the ribbon bookmark.', [bookmark()]),
        ('book_tag.spr', 'The book menu: a page tab, frame 0 idle, frame 1 selected.', [tab(False), tab(True)]),
        ('book_tag_icon_backpack.spr', 'The book menu: the backpack tab icon (frames as the tab).',
         [icon_backpack(False), icon_backpack(True)]),
        ('book_tag_icon_system.spr', 'The book menu: the system tab icon (frames as the tab).',
         [icon_gear(False), icon_gear(True)]),
        ('book_block.spr', 'The backpack page: a block, frames item-bar slot, slot, locked, bin.',
         [block('bar'), block('slot'), block('locked'), block('bin')]),
        ('book_block_frame.spr', 'The backpack page: the selection frame round a block.', [selection_frame()]),
        ('book_describe.spr', 'The backpack page: the item card on the right-hand page.', [describe_card()]),
    ]
    for name, comment, frames in sprites:
        write_spr(os.path.join(OUT, name), comment + '\n' + made, frames, COLOURS)


if __name__ == '__main__':
    main()
