#!/usr/bin/env python3
"""Writes the furniture layout editor's sprites (assets/sprites/layout/*.spr) and their
manifest entries: the floor cell marks, the furniture shop bar (its wooden board, the cards
with their cover, strips and frames, the two category tabs and their icons, the paging
arrows) and the comfort panel (plaque, bar, fill, glass cover, heart icon).

Run from anywhere: python3 scripts/art/layout_art.py. Entries of these sprites in
assets/sprites/manifest.json are replaced, every other entry is kept. The bar and the panel
are drawn at scale 4 on the 1280 x 720 interface; the floor marks at scale 1 in the room.

Sizes the editor relies on: a card is 28 x 42 (112 x 168 on screen; six of them with 20 px
gaps from x 100 end before the right arrow at x 908), the price strip starts 31 px down the
card, the lock strip is centred 36 px down, the board is 250 x 74 (its foot, below the cards, is left for the key hints) and the tabs stand on
their bottom edge.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drink_art import Pic, hexc, mix, shade, INK, CREAM, CREAM2, WOOD, WOOD_D, WOOD_L, LEAF, LEAF_L, GOLD, \
    GOLD_D, PINK, PINK_D, RED, CLEAR, write_spr  # noqa: E402
from canvas import merge_manifest  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'layout')

WHITE = (255, 255, 255, 255)
GREY = hexc('a59c96')
GREY_D = hexc('6f6661')
MINT = hexc('9fdcc2')
MINT_D = hexc('4f9c7e')
SHADE = (40, 28, 24, 150)

CARD_W, CARD_H = 28, 42
BOARD_W, BOARD_H = 250, 74


def write(name, comment, frames):
    write_spr(OUT, 'layout_art.py', name, comment, frames)


# ---- the floor ----------------------------------------------------------------------------

def blocks():
    """Floor cell marks, 16 x 16: 0 free, 1 passes, 2 chair slot, 3 taken or failing, 4 cursor."""
    frames = []
    looks = [
        ((255, 255, 255, 60), (255, 255, 255, 150)),
        ((110, 220, 120, 120), (60, 170, 80, 230)),
        ((255, 214, 110, 110), (220, 160, 50, 230)),
        ((240, 80, 70, 120), (190, 40, 40, 230)),
    ]
    for fill, edge in looks:
        p = Pic(16, 16)
        p.rect(1, 1, 14, 14, fill)
        p.frame(0, 0, 16, 16, edge)
        frames.append(p)
    # frame 2 carries a small seat mark so a slot reads as a place for a chair
    for x, y in ((6, 7), (7, 7), (8, 7), (9, 7), (6, 8), (9, 8), (6, 9), (9, 9)):
        frames[2].set(x, y, (200, 140, 40, 230))
    # frame 4: the cursor's corner brackets, white on dark, over whatever the cell shows
    p = Pic(16, 16)
    for (x, y, dx, dy) in ((0, 0, 1, 1), (15, 0, -1, 1), (0, 15, 1, -1), (15, 15, -1, -1)):
        for k in range(5):
            p.set(x + dx * k, y, WHITE)
            p.set(x, y + dy * k, WHITE)
            p.set(x + dx * k, y + dy, INK)
            p.set(x + dx, y + dy * k, INK)
        p.set(x + dx, y + dy, WHITE)
    frames.append(p)
    return frames


# ---- the shop bar -------------------------------------------------------------------------

def planks(p, x, y, w, h, base):
    """Horizontal planks with seams and a little grain."""
    p.rect(x, y, w, h, base)
    for j in range(y + 6, y + h, 7):
        p.hline(x, x + w - 1, j, shade(base, 0.8))
        p.hline(x, x + w - 1, j + 1, mix(base, CREAM, 0.15))
    for i in range(x + 9, x + w - 3, 23):
        for j in range(y + 2, y + h - 2, 7):
            p.hline(i, i + 5, j + 2, shade(base, 0.9))


def board():
    """The bar's wooden board: a frame round a plank floor that holds six cards and the arrows."""
    p = Pic(BOARD_W, BOARD_H)
    p.rrect(0, 0, BOARD_W, BOARD_H, WOOD_D, 3)
    planks(p, 3, 3, BOARD_W - 6, BOARD_H - 6, WOOD)
    p.frame(2, 2, BOARD_W - 4, BOARD_H - 4, WOOD_L)
    # the shelf the cards stand in: a darker inset
    p.rrect(22, 9, 206, 46, shade(WOOD, 0.75), 2)
    p.hline(23, 226, 9, shade(WOOD_D, 0.8))
    # the foot below the shelf: a darker ledge the key hints stand on
    p.rect(3, 57, BOARD_W - 6, 14, shade(WOOD, 0.85))
    p.hline(3, BOARD_W - 4, 57, WOOD_L)
    # nail heads at the corners
    for x, y in ((5, 5), (BOARD_W - 6, 5), (5, BOARD_H - 6), (BOARD_W - 6, BOARD_H - 6)):
        p.set(x, y, GOLD_D)
        p.set(x + 1, y, GOLD)
    p.outline(INK)
    return [p]


def card_bg():
    """A card: 0 a cream card with a soft shelf; 1 the grey wash laid over a locked card."""
    p = Pic(CARD_W, CARD_H)
    p.rrect(0, 0, CARD_W, CARD_H, shade(CREAM2, 0.7), 3)
    p.rrect(1, 1, CARD_W - 2, CARD_H - 2, CREAM, 3)
    p.rect(2, 24, CARD_W - 4, 6, mix(CREAM, CREAM2, 0.6))
    p.hline(2, CARD_W - 3, 24, shade(CREAM2, 0.9))
    locked = Pic(CARD_W, CARD_H)
    locked.rrect(1, 1, CARD_W - 2, CARD_H - 2, (120, 112, 108, 150), 3)
    return [p, locked]


def card_cover():
    """The shade over a card with none in stock."""
    p = Pic(CARD_W, CARD_H)
    p.rrect(1, 1, CARD_W - 2, CARD_H - 2, SHADE, 3)
    return [p]


def price_strip():
    """The price strip along a card's foot: a coin on the left, the stock corner on the right."""
    p = Pic(CARD_W, 7)
    p.rect(1, 0, CARD_W - 2, 7, mix(GOLD, CREAM, 0.55))
    p.hline(1, CARD_W - 2, 0, GOLD_D)
    p.disc(6, 3, 2, GOLD)
    p.set(6, 3, GOLD_D)
    p.set(5, 2, CREAM)
    p.rrect(20, 1, 7, 6, shade(WOOD, 0.8), 1)
    return [p]


def describe_strip():
    """The lock strip of a locked card, with its padlock; origin on its left middle."""
    p = Pic(CARD_W, 8)
    p.rect(1, 0, CARD_W - 2, 8, mix(GREY, CREAM, 0.5))
    p.hline(1, CARD_W - 2, 0, GREY_D)
    p.hline(1, CARD_W - 2, 7, GREY_D)
    return [p]


def card_frame():
    """The ring round a card: 0 selected (gold), 1 unused, 2 in hand (green)."""
    frames = []
    for c, d in ((GOLD, GOLD_D), (CLEAR, CLEAR), (LEAF_L, LEAF)):
        p = Pic(CARD_W + 2, CARD_H + 2)
        if c != CLEAR:
            p.rrect(0, 0, CARD_W + 2, CARD_H + 2, d, 3)
            p.rrect(1, 1, CARD_W, CARD_H, c, 3)
            p.rrect(2, 2, CARD_W - 2, CARD_H - 2, CLEAR, 3)
            for y in range(2, CARD_H):
                for x in range(2, CARD_W):
                    p.put(x, y, CLEAR)
        frames.append(p)
    return frames


def tag():
    """A category tab standing on its bottom edge: 0 not chosen, 1 chosen (taller, lighter)."""
    frames = []
    for chosen in (False, True):
        p = Pic(24, 12)
        top = 0 if chosen else 2
        body = mix(CREAM, PINK, 0.35) if chosen else mix(WOOD_L, CREAM, 0.35)
        p.rrect(0, top, 24, 12 - top + 2, shade(body, 0.7), 3)
        p.rrect(1, top + 1, 22, 12 - top, body, 3)
        p.outline(INK)
        frames.append(p)
    return frames


def tag_icon(kind):
    """A tab's icon, same frames and size as the tab: a table, or a chair."""
    frames = []
    for chosen in (False, True):
        p = Pic(24, 12)
        y0 = 3 if not chosen else 2
        wood = WOOD if chosen else shade(WOOD, 0.85)
        if kind == 'table':
            p.rect(7, y0 + 1, 10, 3, WOOD_L)
            p.hline(7, 16, y0 + 4, wood)
            p.vline(8, y0 + 5, y0 + 8, wood)
            p.vline(15, y0 + 5, y0 + 8, wood)
        else:
            p.rect(9, y0, 2, 5, wood)
            p.rect(9, y0 + 4, 7, 2, WOOD_L)
            p.vline(10, y0 + 6, y0 + 8, wood)
            p.vline(15, y0 + 6, y0 + 8, wood)
        frames.append(p)
    return frames


def arrow(left):
    """A paging arrow: 0 idle, 1 hovered, 2 pressed."""
    frames = []
    for look in range(3):
        p = Pic(12, 14)
        body = (mix(GOLD, CREAM, 0.4), mix(GOLD, CREAM, 0.1), GOLD_D)[look]
        dy = 1 if look == 2 else 0
        p.rrect(0, dy, 12, 13, shade(body, 0.7), 3)
        p.rrect(0, dy, 12, 12, body, 3)
        for k in range(4):
            x = 4 + k if left else 7 - k
            p.vline(x, 6 - k + dy, 6 + k + dy, WOOD_D)
        p.outline(INK)
        frames.append(p)
    return frames


# ---- the comfort panel --------------------------------------------------------------------

def comfort_plaque():
    """The plaque behind the title and the bar; its origin sits 2 px in and 4 px down."""
    p = Pic(56, 24)
    p.rrect(0, 0, 56, 24, WOOD_D, 3)
    planks(p, 2, 2, 52, 20, WOOD_L)
    p.rrect(4, 2, 34, 8, CREAM, 2)
    p.outline(INK)
    return [p]


def bar_bg():
    p = Pic(35, 8)
    p.rrect(0, 0, 35, 8, shade(WOOD_D, 0.8), 2)
    p.rect(1, 1, 33, 6, (70, 46, 40, 255))
    return [p]


def bar_fill():
    """The fill, one pixel of it per point up to 34; drawn stretched by the comfort share."""
    p = Pic(34, 8)
    p.rect(1, 1, 33, 6, PINK)
    p.hline(1, 33, 2, mix(PINK, CREAM, 0.5))
    p.hline(1, 33, 6, PINK_D)
    return [p]


def bar_cover():
    """Glass over the bar: a highlight and tick marks every quarter."""
    p = Pic(35, 8)
    p.hline(2, 32, 1, (255, 255, 255, 90))
    for x in (9, 17, 25):
        p.vline(x, 5, 6, (255, 255, 255, 120))
    return [p]


def comfort_icon():
    """A heart on a cushion: what the furniture gives the guests."""
    p = Pic(16, 16)
    p.rrect(1, 9, 14, 6, MINT_D, 2)
    p.rrect(2, 9, 12, 4, MINT, 2)
    heart = ['.11.11.', '1111111', '1111111', '.11111.', '..111..', '...1...']
    for j, row in enumerate(heart):
        for i, k in enumerate(row):
            if k == '1':
                p.set(4 + i, 2 + j, RED)
    p.set(5, 3, CREAM)
    p.outline(INK)
    return [p]


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    def add(name, pics, comment, **extra):
        entries.append((name, pics, comment, extra))

    add('spr_layout_blocks', blocks(), 'Floor cell marks: free, passes, chair slot, taken or failing, cursor.',
        frames=5, origin=[0, 0])
    add('spr_layout_UI_bg', board(), "The furniture shop bar's wooden board.", origin=[0, 0])
    add('spr_layout_UIBlock_bg', card_bg(), 'A furniture card: 0 the card, 1 the wash over a locked one.',
        frames=2, origin=[0, 0])
    add('spr_layout_UIBlock_cover', card_cover(), 'The shade over a card with none in stock.', origin=[0, 0])
    add('spr_layout_UIBlockPrice_bg', price_strip(), "A card's price strip.", origin=[0, 0])
    add('spr_layout_UIBlockDescribe_bg', describe_strip(), "A locked card's lock strip.", origin=[0, 4])
    add('spr_layout_UIBlock_frame', card_frame(), 'The ring round a card: 0 selected, 2 in hand.', frames=3,
        origin=[0, 0])
    add('spr_layout_UITagButton', tag(), 'A category tab on its bottom edge: 0 idle, 1 chosen.', frames=2,
        origin=[0, 12])
    add('spr_layout_UITagButton_icon_0', tag_icon('table'), "The tables tab's icon.", frames=2, origin=[0, 12])
    add('spr_layout_UITagButton_icon_1', tag_icon('chair'), "The chairs tab's icon.", frames=2, origin=[0, 12])
    add('spr_layout_UI_leftArrow', arrow(True), 'Page back: idle, hovered, pressed.', frames=3, origin=[0, 0])
    add('spr_layout_UI_rightArrow', arrow(False), 'Page on: idle, hovered, pressed.', frames=3, origin=[0, 0])
    add('spr_layout_UI_ComfortValue_bg', comfort_plaque(), "The comfort panel's plaque.", origin=[2, 4])
    add('spr_layout_UI_ComfortValueBar_bg', bar_bg(), "The comfort bar's groove.", origin=[0, 4])
    add('spr_layout_UI_ComfortValueBar', bar_fill(), "The comfort bar's fill, stretched by the share.",
        origin=[0, 4])
    add('spr_layout_UI_ComfortValueBar_cover', bar_cover(), "The comfort bar's glass.", origin=[0, 4])
    add('spr_layout_UI_icon_ComfortValue', comfort_icon(), 'The comfort icon: a heart on a cushion.',
        origin=[0, 0])

    made = {}
    for name, pics, comment, extra in entries:
        fname = name.replace('spr_', '') + '.spr'
        write(fname[:-4], comment, pics)
        e = {'name': name, 'spr': 'layout/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)


if __name__ == '__main__':
    main()
