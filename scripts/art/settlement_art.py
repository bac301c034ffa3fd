#!/usr/bin/env python3
"""Writes the result screens' pictures (assets/sprites/shop/settlement/*.spr) and their
manifest entries: the tea shop's end-of-day settlement and the dungeon's run summary.

Run from anywhere: python3 scripts/art/settlement_art.py. Everything is interface art drawn
at scale 4 from its top-left corner (1 art pixel = 4 interface pixels).

  spr_settleMent_beverageShop_bg  the settlement's card, 248 x 124 (992 x 496 on screen)
  spr_settlement_board_left/right the two notice boards; spr_settlement_title their ribbon
  spr_settlement_clock_back, spr_settlement_clock, spr_settlement_clock_front   the wall clock
  spr_settlement_ornament         two stickers (a boba cup, a tea sprig)
  spr_settlement_bar_back/fill/cover   the favourability bar
  spr_settlement_score_sign, _heart_back, _score_label   the satisfaction block
  spr_settlement_heart, _heart_half    a heart filling up, 6 frames each
  spr_settlement_arrow            the change against yesterday: 0 not up, 1 up
  spr_settlement_revenue_frame    the takings' coin plaque
  spr_settlement_mvp_bg, _mvp_sign     the best recipe's turning sunburst and its medal
  spr_settlement_banner           the awning banner over the card
  spr_settlement_button           continue: normal, hovered, disabled (in a clear margin that
                                  brings it inside the card, see button())
  spr_dungeon_summary_bg/_fg      the run summary's clipboard and its clip
  spr_dungeon_summary_gun, _bucket   the summary's two stickers
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')


def rounded(c, x, y, w, h, k, r=2):
    """A filled rectangle with its corners cut by r pixels."""
    for j in range(h):
        cut = max(0, r - j, r - (h - 1 - j))
        c.hline(x + cut, x + w - 1 - cut, y + j, k)


def rounded_frame(c, x, y, w, h, k, r=2):
    for j in range(h):
        cut = max(0, r - j, r - (h - 1 - j))
        if j in (0, h - 1):
            c.hline(x + cut, x + w - 1 - cut, y + j, k)
        else:
            c.set(x + cut, y + j, k)
            c.set(x + w - 1 - cut, y + j, k)
    for i in range(1, r):  # the diagonal of each corner
        for cx, cy, dx, dy in ((x, y, 1, 1), (x + w - 1, y, -1, 1), (x, y + h - 1, 1, -1), (x + w - 1, y + h - 1, -1, -1)):
            c.set(cx + dx * i, cy + dy * (r - i), k)


# ---- the settlement card ------------------------------------------------------------------

def panel():
    w, h = 248, 124
    c = Canvas(w, h)
    rounded(c, 0, 2, w, h - 2, 'T', 4)       # shadow under the card
    rounded(c, 0, 0, w, h - 3, 'j', 4)       # wooden rim
    rounded(c, 3, 3, w - 6, h - 9, 'w', 3)   # the paper
    rounded_frame(c, 0, 0, w, h - 3, 'H', 4)
    # A light check on the paper, like a café menu card.
    for y in range(5, h - 8):
        for x in range(5, w - 5):
            if (x // 6 + y // 6) % 2 == 0 and c.get(x, y) == 'w':
                c.set(x, y, 'W') if (x + y) % 2 == 0 else None
    # Stitching along the inside of the rim.
    for x in range(8, w - 8, 3):
        c.set(x, 5, 't')
        c.set(x, h - 9, 't')
    for y in range(8, h - 10, 3):
        c.set(5, y, 't')
        c.set(w - 6, y, 't')
    # Highlights along the top of the rim.
    c.hline(5, w - 6, 1, 'y')
    return [c]


def board(w, h, pin_keys):
    c = Canvas(w, h)
    rounded(c, 1, 2, w - 1, h - 2, 'T', 2)  # drop shadow
    rounded(c, 0, 0, w - 1, h - 2, 'h', 2)
    rounded(c, 2, 2, w - 5, h - 6, 'W', 1)
    rounded_frame(c, 0, 0, w - 1, h - 2, 'H', 2)
    c.hline(2, w - 4, 1, 'j')
    # Ruled lines, as on an order pad.
    for y in range(14, h - 6, 12):
        for x in range(5, w - 7):
            if c.get(x, y) == 'W' and x % 2 == 0:
                c.set(x, y, 'g')
    # Two pins.
    for px, k in zip((6, w - 8), pin_keys):
        c.disc(px + 0.5, 5.5, 2, k)
        c.set(px, 4, 'w')
    return [c]


def title():
    w, h = 44, 10
    c = Canvas(w, h)
    # Ribbon tails behind the band.
    for x, flip in ((0, False), (w - 6, True)):
        t = Canvas(6, 8)
        t.rect(0, 2, 6, 6, 'Y')
        t.set(0 if not flip else 5, 7, '.')
        t.set(0 if not flip else 5, 2, '.')
        c.paste(t, x, 2, flip)
    rounded(c, 3, 0, w - 6, 8, 'y', 1)
    c.hline(4, w - 5, 0, 'w')
    c.hline(3, w - 4, 7, 'Y')
    c.outline('k')
    return [c]


def clock_back():
    c = Canvas(20, 24)
    c.rect(9, 0, 2, 4, 'H')              # the hook
    c.disc(10, 13, 9.6, 'h')
    c.disc(10, 13, 8, 'W')
    c.outline('k')
    return [c]


def clock_face():
    c = Canvas(20, 24)
    c.disc(10, 13, 7.4, 'w')
    for a in range(12):  # the hour marks
        r = 6.2
        x = 10 + r * math.sin(a * math.pi / 6)
        y = 13 - r * math.cos(a * math.pi / 6)
        c.set(int(x), int(y), 'K' if a % 3 else 'k')
    # Ten past six, when the shop closes its till.
    for i in range(5):
        c.set(10, 13 + i // 1 if i < 5 else 13, 'k')
    for i in range(4):
        c.set(10 + i, 13 - i // 2, 'R')
    c.set(10, 13, 'k')
    return [c]


def clock_front():
    c = Canvas(20, 24)
    # A glint on the glass and the little bell on top.
    for i in range(3):
        c.set(5 + i, 9 - i, 'w')
    c.set(4, 10, 'w')
    c.disc(10, 3.5, 2, 'y')
    c.set(10, 1, 'Y')
    c.set(9, 3, 'w')
    return [c]


def ornaments():
    cup = Canvas(16, 16)
    cup.rect(4, 5, 8, 10, 'w')
    cup.rect(4, 5, 8, 3, 't')
    for x, y in ((5, 12), (7, 13), (9, 12), (6, 10), (10, 10), (8, 11)):
        cup.set(x, y, 'k')
    cup.rect(3, 4, 10, 1, 'b')    # the lid
    cup.vline(10, 0, 4, 'r')      # the straw
    cup.vline(11, 0, 1, 'r')
    cup.outline('k')
    sprig = Canvas(16, 16)
    for i in range(10):
        sprig.set(3 + i, 13 - i, 'E')
    for cx, cy in ((6, 8), (9, 5), (11, 8), (5, 11)):
        sprig.disc(cx, cy, 2.1, 'e')
        sprig.set(cx - 1, cy - 1, 'l')
    sprig.outline('k')
    return [cup, sprig]


def bar_back():
    c = Canvas(64, 6)
    rounded(c, 0, 0, 64, 6, 'K', 2)
    c.hline(2, 61, 1, 'k')
    return [c]


def bar_fill():
    c = Canvas(64, 6)
    c.rect(1, 1, 62, 4, 'p')
    c.hline(1, 62, 1, 'w')
    c.hline(1, 62, 4, 'P')
    return [c]


def bar_cover():
    c = Canvas(64, 6)
    rounded_frame(c, 0, 0, 64, 6, 'k', 2)
    for x in range(16, 64, 16):  # quarter marks
        c.set(x, 4, 'k')
    c.hline(3, 10, 1, 'w')
    return [c]


def score_sign():
    c = Canvas(14, 14)
    c.disc(7, 7, 6.4, 'y')
    c.disc(7, 7.4, 5, 'y')
    c.set(5, 5, 'k'); c.set(5, 6, 'k'); c.set(9, 5, 'k'); c.set(9, 6, 'k')
    c.hline(4, 10, 9, 'k'); c.set(3, 8, 'k'); c.set(11, 8, 'k')
    c.set(3, 7, 'p'); c.set(11, 7, 'p')
    c.set(4, 3, 'w'); c.set(5, 2, 'w')
    c.outline('k')
    return [c]


def heart_shape():
    c = Canvas(10, 9)
    rows = ['.xx..xx...', 'xxxxxxxx..', 'xxxxxxxx..', 'xxxxxxxx..', '.xxxxxx...',
            '..xxxx....', '...xx.....']
    for y, r in enumerate(rows):
        for x, k in enumerate(r):
            if k == 'x':
                c.set(x + 1, y + 1, 'x')
    return c


def heart_frames(half):
    base = heart_shape()
    pts = [(x, y) for y in range(base.h) for x in range(base.w) if base.get(x, y) == 'x']
    ys = sorted({y for _, y in pts})
    frames = []
    n = 6
    for f in range(n):
        c = Canvas(10, 9)
        level = ys[-1] + 1 - (f / (n - 1)) * (len(ys))  # red rises from the bottom
        for x, y in pts:
            filled = y >= level and (not half or x <= 4)
            c.set(x, y, 'r' if filled else 'W')
        if f == n - 1:
            c.set(2, 2, 'w'); c.set(3, 2, 'w'); c.set(2, 3, 'w')
            if half:
                c.set(2, 2, 'w')
        c.outline('k')
        frames.append(c)
    return frames


def heart_back():
    # 15 rows: the hearts (9 rows from 4 down) sit in it, and it ends above the takings' label.
    c = Canvas(70, 15)
    rounded(c, 0, 0, 70, 15, 'W', 4)
    rounded_frame(c, 0, 0, 70, 15, 'T', 4)
    c.hline(4, 65, 13, 't')
    return [c]


def score_label():
    c = Canvas(6, 7)
    for y, r in enumerate(['.x.x..', 'xxxxx.', 'xxxxx.', '.xxx..', '..x...']):
        for x, k in enumerate(r):
            if k == 'x':
                c.set(x, y + 1, 'r')
    c.set(1, 1, 'w')
    return [c]


def arrows():
    down = Canvas(7, 9)
    up = Canvas(7, 9)
    for c, k, flip in ((down, 'G', True), (up, 'e', False)):
        rows = ['...x...', '..xxx..', '.xxxxx.', 'xxxxxxx', '..xxx..', '..xxx..', '..xxx..']
        if flip:
            rows = rows[::-1]
        for y, r in enumerate(rows):
            for x, ch in enumerate(r):
                if ch == 'x':
                    c.set(x, y + 1, k)
    up.set(3, 2, 'l')
    return [down, up]


def revenue_frame():
    c = Canvas(14, 12)
    rounded(c, 0, 0, 14, 12, 'y', 3)
    rounded(c, 1, 1, 12, 10, 'w', 2)
    rounded_frame(c, 0, 0, 14, 12, 'Y', 3)
    c.hline(3, 10, 10, 'W')
    return [c]


def mvp_bg():
    frames = []
    for f in range(4):
        c = Canvas(28, 36)
        rounded(c, 0, 0, 28, 36, 'W', 3)
        cx, cy = 14, 21
        for y in range(36):
            for x in range(28):
                if c.get(x, y) != 'W':
                    continue
                a = math.atan2(y - cy, x - cx) + f * math.pi / 16
                if math.floor(a / (math.pi / 8)) % 2 == 0:
                    c.set(x, y, 'y')
        c.disc(cx, cy, 8, 'w')
        rounded_frame(c, 0, 0, 28, 36, 'Y', 3)
        frames.append(c)
    return frames


def mvp_sign():
    c = Canvas(24, 8)
    c.rect(2, 2, 20, 5, 'r')
    c.rect(0, 3, 3, 4, 'R')
    c.rect(21, 3, 3, 4, 'R')
    c.hline(2, 21, 2, 'p')
    for x in (9, 11, 13):  # three little stars
        c.set(x, 4, 'y')
    c.set(12, 1, 'y'); c.set(11, 0, 'y'); c.set(13, 0, 'y'); c.set(12, 0, 'y')
    c.outline('k')
    return [c]


def banner():
    c = Canvas(68, 16)
    # The awning's scallops along the bottom, red and cream in turn.
    for x in range(68):
        k = 'r' if (x // 6) % 2 == 0 else 'w'
        depth = 12 + (1 if (x % 6) in (2, 3) else 0)
        c.vline(x, 2, depth, k)
    rounded(c, 10, 1, 48, 11, 'R', 2)
    c.hline(11, 56, 1, 'r')
    c.outline('k')
    return [c]


# The continue button's picture is placed by its corner: its top-left at the card's
# bottom-right corner less half the picture's drawn size. The button itself takes the
# picture's top-left 40 x 10; the clear rest of the picture brings it inside the card, in the
# strip under the results board and left of the best recipe's medal (art 173..213 across,
# 109..119 down the card).
BUTTON_W, BUTTON_H = 40, 10
BUTTON_PICTURE = (150, 30)


def button():
    frames = []
    for face, light, dark in (('e', 'l', 'E'), ('l', 'w', 'e'), ('g', 'W', 'G')):
        b = Canvas(BUTTON_W, BUTTON_H)
        rounded(b, 0, 1, BUTTON_W, BUTTON_H - 1, dark, 3)
        rounded(b, 0, 0, BUTTON_W, BUTTON_H - 2, face, 3)
        b.hline(3, BUTTON_W - 4, 1, light)
        b.outline('k')
        c = Canvas(*BUTTON_PICTURE)
        c.paste(b, 0, 0)
        frames.append(c)
    return frames


# ---- the run summary ------------------------------------------------------------------------

def summary_bg():
    w, h = 248, 124
    c = Canvas(w, h)
    rounded(c, 0, 2, w, h - 2, 'n', 4)
    rounded(c, 0, 0, w, h - 3, 'G', 4)       # a grey office clipboard
    rounded(c, 4, 6, w - 8, h - 13, 'w', 2)  # its sheet
    rounded_frame(c, 0, 0, w, h - 3, 'k', 4)
    c.hline(4, w - 5, 1, 'g')
    # Printed form lines on the sheet, and a column rule between icons and counts.
    for y in range(20, h - 12, 10):
        for x in range(10, w - 10):
            if c.get(x, y) == 'w':
                c.set(x, y, 'W')
    c.vline(148, 10, h - 14, 'b')
    c.vline(149, 10, h - 14, 'W')
    # The floor plate under the level label ("1-" and the day, written in white at the
    # panel's middle, 11 art pixels down), like a lift's floor display.
    rounded(c, 108, 67, 32, 12, 'k', 2)
    rounded(c, 109, 68, 30, 10, 'q', 2)
    c.hline(111, 136, 68, 'Q')
    return [c]


def summary_fg():
    # The clip across the top of the board, drawn over everything at (0, 0) of the screen,
    # so it sits at the panel's top centre: (144 + 496) / 4 = 160 art pixels in.
    c = Canvas(320, 180)
    cx = 160
    rounded(c, cx - 18, 24, 36, 8, 'g', 2)
    rounded(c, cx - 12, 20, 24, 6, 'G', 2)
    c.disc(cx, 22.5, 2, 'n')
    c.hline(cx - 16, cx + 16, 25, 'w')
    c.outline('k')
    return [c]


def summary_gun():
    c = Canvas(24, 16)
    c.rect(2, 5, 16, 5, 'b')      # the barrel, a bubble gun
    c.rect(2, 5, 16, 1, 'w')
    c.rect(16, 4, 5, 7, 'B')      # the tank
    c.disc(18.5, 3, 2.2, 'p')     # a pearl in the hopper
    c.rect(6, 10, 4, 5, 'D')      # the grip
    c.set(11, 11, 'D')
    c.outline('k')
    return [c]


def summary_bucket():
    c = Canvas(20, 20)
    for y in range(6, 19):
        inset = (y - 6) // 4
        c.hline(3 + inset, 16 - inset, y, 'B')
    c.hline(3, 16, 6, 'b')
    for x, y in ((6, 4), (9, 3), (12, 4), (8, 5), (11, 5)):  # pearls heaped in it
        c.disc(x, y, 1.6, 'k' if (x + y) % 2 else 'T')
    c.hline(4, 15, 9, 'D')
    c.outline('k')
    return [c]


def sprites():
    top_left = {'origin': [0, 0]}

    def e(name, fname, comment, make, **extra):
        d = dict(top_left)
        d.update(extra)
        return (name, fname, comment, make, d)

    return [
        e('spr_settleMent_beverageShop_bg', 'settlement_panel.spr', "The settlement's card: paper in a wooden rim.", panel),
        e('spr_settlement_board_left', 'board_left.spr', 'The left notice board (served drinks).',
          lambda: board(88, 88, ('r', 'b'))),
        e('spr_settlement_board_right', 'board_right.spr', 'The right notice board (the results).',
          lambda: board(96, 88, ('y', 'e'))),
        e('spr_settlement_title', 'title.spr', "A board's yellow title ribbon.", title),
        e('spr_settlement_clock_back', 'clock_back.spr', 'The wall clock: its wooden back and hook.', clock_back),
        e('spr_settlement_clock', 'clock.spr', 'The wall clock: its face and hands.', clock_face),
        e('spr_settlement_clock_front', 'clock_front.spr', 'The wall clock: the glint on its glass and its bell.',
          clock_front),
        e('spr_settlement_ornament', 'ornament.spr', 'Stickers: a boba cup, a tea sprig.', ornaments, frames=2),
        e('spr_settlement_bar_back', 'bar_back.spr', 'The favourability bar: its dark groove.', bar_back),
        e('spr_settlement_bar_fill', 'bar_fill.spr', 'The favourability bar: the pink fill, stretched to the rate.',
          bar_fill),
        e('spr_settlement_bar_cover', 'bar_cover.spr', 'The favourability bar: its rim and quarter marks.', bar_cover),
        e('spr_settlement_score_sign', 'score_sign.spr', 'The satisfaction block: a smiling badge.', score_sign),
        e('spr_settlement_heart_back', 'heart_back.spr', 'The satisfaction block: the strip the hearts sit on.',
          heart_back),
        e('spr_settlement_score_label', 'score_label.spr', 'The satisfaction label: a little heart.', score_label),
        e('spr_settlement_heart', 'heart.spr', 'A heart filling from the bottom: empty, four steps, full.',
          lambda: heart_frames(False), frames=6, fps=20),
        e('spr_settlement_heart_half', 'heart_half.spr', 'A half heart filling from the bottom.',
          lambda: heart_frames(True), frames=6, fps=20),
        e('spr_settlement_arrow', 'arrow.spr', 'The change against yesterday: grey down (not up), green up.', arrows,
          frames=2),
        e('spr_settlement_revenue_frame', 'revenue_frame.spr', "The takings' golden plaque.", revenue_frame),
        e('spr_settlement_mvp_bg', 'mvp_bg.spr', "The best recipe's sunburst, turning.", mvp_bg, frames=4, fps=6),
        e('spr_settlement_mvp_sign', 'mvp_sign.spr', "The best recipe's ribbon medal.", mvp_sign),
        e('spr_settlement_banner', 'banner.spr', 'The awning banner over the card.', banner),
        e('spr_settlement_button', 'button.spr', 'Continue: normal, hovered, disabled.', button, frames=3),
        e('spr_dungeon_summary_bg', 'summary_bg.spr', "The run summary's clipboard and sheet.", summary_bg),
        e('spr_dungeon_summary_fg', 'summary_fg.spr', "The run summary's clip, over the whole screen.", summary_fg),
        e('spr_dungeon_summary_gun', 'summary_gun.spr', 'The run summary: a bubble-gun sticker.', summary_gun),
        e('spr_dungeon_summary_bucket', 'summary_bucket.spr', 'The run summary: a bucket of pearls.', summary_bucket),
    ]


def main():
    write_sprite_set(SPR, 'shop/settlement', sprites(), 'settlement_art.py')


if __name__ == '__main__':
    main()
