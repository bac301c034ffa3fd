#!/usr/bin/env python3
"""Writes the post office window's sprites (assets/sprites/trade/*.spr) and their manifest
entries: the goods panel in the post office's green with airmail stripes, the backpack panel
in canvas and leather, their tags, the goods rows and slots with their frames, the two detail
boards, the number boxes, the six count buttons and the goods list's scroll bar.

Everything is drawn at scale 4 on the 1280 x 720 interface. Frames are noted per sprite.

Run from anywhere: python3 scripts/art/trade_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept as it is.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drink_art import Pic, hexc, mix, shade, INK, CREAM, WOOD, WOOD_D, WOOD_L, GOLD, GOLD_D, RED, write_spr  # noqa: E402
from canvas import merge_manifest  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'trade')

POST = hexc('3f7d5c')      # the post office's green
POST_D = hexc('2c5a42')
POST_L = hexc('6aa884')
AIR_RED = hexc('c8463c')
AIR_BLUE = hexc('3f6fb0')
PAPER = hexc('f8f0dc')
PAPER_D = hexc('e4d5b4')
CANVAS = hexc('c9a77a')
CANVAS_D = hexc('9c7a52')
CANVAS_L = hexc('e0c49a')
LEATHER = hexc('7a4632')
LEATHER_L = hexc('a0644a')
GREY = hexc('a59c96')
GREY_D = hexc('7b716c')
ORANGE = hexc('f39a4a')
CLEAR = (0, 0, 0, 0)


def write(name, comment, frames):
    write_spr(OUT, 'trade_art.py', name, comment, frames)


def airmail(p, x, y, w, h, k=4):
    """Red and blue slanted stripes round an envelope's edge."""
    for i in range(w):
        for j in range(h):
            on_edge = j < 2 or j >= h - 2 or i < 2 or i >= w - 2
            if not on_edge:
                continue
            band = ((i + j) // k) % 3
            p.set(x + i, y + j, AIR_RED if band == 0 else PAPER if band == 1 else AIR_BLUE)


def panel(w, h, face, edge, light):
    p = Pic(w, h)
    p.rrect(0, 0, w, h, INK, 3)
    p.rrect(1, 1, w - 2, h - 2, edge, 3)
    p.rrect(2, 2, w - 4, h - 4, face, 2)
    p.hline(4, w - 5, 2, light)
    return p


def shop_bg():
    """126 x 103: rows inside at art (4, 6 + 24 r), 110 x 24 each; the bar at (115, 6)."""
    p = panel(126, 103, POST, POST_D, POST_L)
    p.rect(3, 5, 111, 97, mix(PAPER, POST_L, 0.15))
    airmail(p, 3, 5, 111, 95, 3)
    p.rect(113, 5, 9, 97, POST_D)
    # A postmark in the corner under the tag.
    p.disc(112, 3, 2, GOLD)
    return [p]


def pack_bg():
    """130 x 141: slots at art (12 + 18 c, 20 + 20 r); the money line at row 15."""
    p = panel(130, 141, CANVAS, LEATHER, CANVAS_L)
    for j in range(4, 137):
        for i in range(4, 126):
            if (i + j * 3) % 13 == 0:
                p.set(i, j, mix(CANVAS, CANVAS_D, 0.4))
    # Stitched seam round the face.
    for i in range(5, 125, 3):
        p.set(i, 5, CANVAS_D)
        p.set(i, 135, CANVAS_D)
    for j in range(5, 136, 3):
        p.set(5, j, CANVAS_D)
        p.set(124, j, CANVAS_D)
    # The purse plate under the money text and the bin corner.
    p.rrect(80, 9, 44, 8, CANVAS_L, 2)
    p.hline(81, 122, 16, CANVAS_D)
    return [p]


def tag(face, icon):
    out = []
    for k in range(2):
        f = face if k == 1 else mix(face, GREY, 0.55)
        p = Pic(28, 12)
        p.rrect(0, 0, 28, 12, INK, 2)
        p.rrect(1, 1, 26, 10, f, 2)
        p.hline(3, 24, 1, shade(f, 1.2))
        icon(p, INK if k == 1 else GREY_D)
        out.append(p)
    return out


def parcel_icon(p, c):
    p.rect(10, 3, 8, 6, c)
    p.rect(11, 4, 6, 4, PAPER)
    p.vline(14, 3, 8, AIR_RED)
    p.hline(10, 17, 6, AIR_RED)


def bag_icon(p, c):
    p.rect(10, 4, 8, 6, c)
    p.rect(11, 5, 6, 4, CANVAS_L)
    p.hline(12, 15, 3, c)
    p.set(11, 3, c)
    p.set(16, 3, c)
    p.rect(13, 6, 2, 2, LEATHER)


def row_bg():
    """106 x 20, two frames: 0 normal, 1 the row of an open deal."""
    out = []
    for k in range(2):
        p = Pic(106, 20)
        face = PAPER if k == 0 else hexc('fff2c2')
        p.rrect(0, 0, 106, 20, PAPER_D, 2)
        p.rrect(1, 1, 104, 18, face, 2)
        p.rrect(2, 2, 16, 16, mix(PAPER_D, face, 0.4), 2)   # behind the item picture
        # The stamp-like price corner.
        for i in range(86, 104):
            for j in range(3, 17):
                if (i in (86, 103) or j in (3, 16)) and (i + j) % 2 == 0:
                    p.set(i, j, AIR_RED)
        out.append(p)
    return out


def row_frame():
    """110 x 24, three frames: 0 selected, 1 (same, lighter), 2 in a deal."""
    out = []
    for k, c in enumerate((GOLD, hexc('ffe58f'), ORANGE)):
        p = Pic(110, 24)
        p.rrect(0, 0, 110, 24, c, 3)
        p.rrect(2, 2, 106, 20, CLEAR, 2)
        for i in range(2, 108):
            for j in range(2, 22):
                p.put(i, j, CLEAR)
        p.rrect(1, 1, 108, 22, shade(c, 0.8), 3)
        for i in range(3, 107):
            for j in range(3, 21):
                p.put(i, j, CLEAR)
        out.append(p)
    return out


def slot_bg():
    """16 x 16, five frames: 0 item bar, 1 slot, 2 locked, 3 in a deal, 4 the bin."""
    out = []
    for k in range(5):
        p = Pic(16, 16)
        edge = LEATHER if k != 2 else GREY_D
        face = {0: hexc('fff2c2'), 1: PAPER, 2: GREY, 3: hexc('ffd9a0'), 4: hexc('d6d0c8')}[k]
        p.rrect(0, 0, 16, 16, edge, 2)
        p.rrect(1, 1, 14, 14, face, 1)
        p.hline(2, 13, 1, shade(face, 0.85))
        if k == 2:  # a little padlock
            p.rect(6, 7, 5, 4, GREY_D)
            p.frame(7, 4, 3, 4, GREY_D)
        if k == 4:  # a bin
            p.rect(5, 5, 7, 1, GREY_D)
            p.rect(7, 4, 3, 1, GREY_D)
            p.rect(6, 6, 5, 6, hexc('8f8a84'))
            for x in (7, 9):
                p.vline(x, 7, 10, hexc('6e6a65'))
        out.append(p)
    return out


def slot_frame():
    """20 x 20, three frames: 0 selected, 1 lighter, 2 in a deal."""
    out = []
    for c in (GOLD, hexc('ffe58f'), ORANGE):
        p = Pic(20, 20)
        p.rrect(0, 0, 20, 20, c, 3)
        for i in range(2, 18):
            for j in range(2, 18):
                p.put(i, j, CLEAR)
        p.frame(1, 1, 18, 18, shade(c, 0.8))
        for i in range(2, 18):
            for j in range(2, 18):
                p.put(i, j, CLEAR)
        out.append(p)
    return out


def detail(face, edge, light):
    """126 x 31: the description on the left, the count box and its buttons on the right."""
    p = panel(126, 31, face, edge, light)
    p.rect(5, 4, 80, 23, mix(face, PAPER, 0.6))
    for j in (10, 16, 22):
        p.hline(7, 82, j, mix(face, PAPER_D, 0.5))
    return [p]


def box(w, h, face, icon=None):
    p = Pic(w, h)
    p.rrect(0, 0, w, h, INK, 2)
    p.rrect(1, 1, w - 2, h - 2, face, 2)
    p.hline(3, w - 4, 1, shade(face, 1.2))
    if icon:
        icon(p)
    return [p]


def coin(p):
    p.disc(4, 4.5, 2.6, GOLD_D)
    p.disc(4, 4.5, 2, GOLD)


def stock_mark(p):
    p.rect(2, 3, 4, 3, CANVAS_D)
    p.rect(3, 2, 2, 1, CANVAS_D)


def count_button(kind, face):
    """Two frames: 0 live (a deal open), 1 resting."""
    out = []
    w, h = (23, 9) if kind == 'top' else (5, 8)
    for k in range(2):
        f = face if k == 0 else GREY
        p = Pic(w, h)
        p.rrect(0, 0, w, h, INK, 1)
        p.rrect(1, 1, w - 2, h - 2, f, 1)
        c = INK if k == 0 else GREY_D
        if kind == 'top':
            # "+10": two chevrons up.
            for dx in (-4, 4):
                for r in range(3):
                    p.hline(w // 2 + dx - r, w // 2 + dx + r, 3 + r, c)
        elif kind == 'left':
            for r in range(3):
                p.vline(1 + r, 4 - r, 4 + r - 1 if r else 4, c)
        else:
            for r in range(3):
                p.vline(w - 2 - r, 4 - r, 4 + r - 1 if r else 4, c)
        out.append(p)
    return out


def scroll_track():
    p = Pic(5, 96)
    p.rrect(0, 0, 5, 96, POST_D, 1)
    p.vline(2, 2, 93, hexc('24493a'))
    return [p]


def scroll_thumb():
    p = Pic(5, 8)
    p.rrect(0, 0, 5, 8, INK, 1)
    p.rect(1, 1, 3, 6, PAPER)
    p.hline(1, 3, 4, AIR_RED)
    return [p]


def scroll_arrow(up):
    p = Pic(5, 3)
    for r in range(3):
        y = r if up else 2 - r
        p.hline(2 - r, 2 + r, y, PAPER)
    return [p]


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    def add(name, pics, comment, **extra):
        entries.append((name, pics, comment, extra))

    add('spr_shopPostOffice_bg', shop_bg(), "The post office's goods panel.", origin=[0, 0])
    # The tags stand on the panels' top edges, like index tabs.
    add('spr_tag_shopPostOffice', tag(POST_L, parcel_icon), "The goods panel's tag: 0 resting, 1 focused.",
        frames=2, origin=[0, 9])
    add('spr_shop_bg', pack_bg(), "The post office's backpack panel.", origin=[0, 0])
    add('spr_tag_shop', tag(CANVAS_L, bag_icon), "The backpack panel's tag: 0 resting, 1 focused.", frames=2,
        origin=[0, 9])
    add('spr_button_shopPostOffice_bg', row_bg(), 'A goods row: 0 normal, 1 in a deal.', frames=2, origin=[0, 0])
    add('spr_shopPostOffice_farme', row_frame(), "The selected goods row's frame: 0, 1, 2 in a deal.", frames=3,
        origin=[0, 0])
    add('spr_button_shop_bg', slot_bg(), 'A backpack slot: item bar, slot, locked, in a deal, bin.', frames=5,
        origin=[0, 0])
    add('spr_shop_farme', slot_frame(), "The selected slot's frame: 0, 1, 2 in a deal.", frames=3, origin=[0, 0])
    add('spr_shopPostOffice_detail', detail(POST_L, POST_D, hexc('9fd0b2')), 'The detail board of the goods.',
        origin=[0, 0])
    add('spr_shop_detail', detail(CANVAS_L, LEATHER, hexc('f0dcb8')), 'The detail board of the backpack.',
        origin=[0, 0])
    add('spr_shop_stockBG', box(25, 9, PAPER, stock_mark), 'The box of how many are held.', origin=[0, 4])
    add('spr_shop_moneyBG', box(25, 9, hexc('fff2c2'), coin), "The box of the deal's price.", origin=[0, 4])
    add('spr_shop_countBG', box(21, 8, PAPER), "The box of the deal's count.", origin=[0, 0])
    for kind, cap in (('top', 'Top'), ('left', 'Left'), ('right', 'Right')):
        add('spr_button_shpoPostOffice_count' + cap, count_button(kind, POST_L),
            'A count button (goods): 0 live, 1 resting.', frames=2, origin=[0, 0])
        add('spr_button_shpo_count' + cap, count_button(kind, CANVAS_L),
            'A count button (backpack): 0 live, 1 resting.', frames=2, origin=[0, 0])
    add('spr_shopPostOffice_scroll_bar_bg', scroll_track(), "The goods list's scroll track.", origin=[0, 0])
    add('spr_shopPostOffice_scroll_bar', scroll_thumb(), "The goods list's scroll thumb.", origin=[0, 0])
    add('spr_shopPostOffice_scroll_bar_arrow_up', scroll_arrow(True), "The goods list's up arrow.", origin=[0, 0])
    add('spr_shopPostOffice_scroll_bar_arrow_down', scroll_arrow(False), "The goods list's down arrow.",
        origin=[0, 0])

    made = {}
    for name, pics, comment, extra in entries:
        fname = name.replace('spr_', '') + '.spr'
        write(fname[:-4], comment, pics)
        e = {'name': name, 'spr': 'trade/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
