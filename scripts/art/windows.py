"""The modal windows' art: the message pop-up's panel, the pause menu's panel and its
three button plates. Writes assets/sprites/ui/*.spr; the manifest entries are written by hand.

The panels share the privacy agreement's look: a wooden frame round a cream card, a bright
reading pane sunk into it. Above the card a header carries an emblem (a cup of pearl milk
tea on the pop-up, a pause badge on the menu). The layout values of the game code come from
these sizes: the pop-up's text pane sits 9 art pixels in and 62 down and is 115 x 51; the
collision boxes named in the manifest set the button spacing.

Run: python3 scripts/art/windows.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'sprites', 'ui')
PANE = ('!', '#fffdf6')


def rounded(c, x, y, w, h, k, r=2):
    """A filled box with its corners cut by r pixels on a diagonal."""
    for j in range(h):
        cut = max(0, r - j, r - (h - 1 - j))
        c.hline(x + cut, x + w - 1 - cut, y + j, k)


def wood_card(c, x, y, w, h):
    """The wooden frame and the cream card inside it (as the privacy panel)."""
    rounded(c, x, y, w, h, 'k', 3)
    rounded(c, x + 1, y + 1, w - 2, h - 2, 'H', 3)
    rounded(c, x + 1, y + 1, w - 2, h - 3, 'h', 3)
    c.hline(x + 4, x + w - 5, y + 1, 'j')  # the lit top edge of the wood
    rounded(c, x + 3, y + 3, w - 6, h - 6, 'k', 1)
    c.rect(x + 4, y + 4, w - 8, h - 8, 'w')
    c.hline(x + 4, x + w - 5, y + h - 5, 'W')  # the card's shaded foot
    c.vline(x + w - 5, y + 4, y + h - 5, 'W')
    # Nail heads in the frame's corners.
    for nx, ny in ((x + 2, y + 2), (x + w - 3, y + 2), (x + 2, y + h - 3), (x + w - 3, y + h - 3)):
        c.set(nx, ny, 'Y')


def pane(c, x, y, w, h):
    """The sunk reading pane: a stone rim, darker above and left."""
    c.rect(x - 1, y - 1, w + 2, h + 2, 'g')
    c.hline(x - 1, x + w, y - 1, 'G')
    c.vline(x - 1, y - 1, y + h, 'G')
    c.rect(x, y, w, h, '!')


def pearl(c, x, y):
    """A 3 x 3 tapioca pearl with its glint."""
    c.rect(x, y, 3, 3, 'K')
    c.set(x + 1, y + 1, 'k')
    c.set(x, y, 'n')


def tea_cup(c, cx, top):
    """A cup of pearl milk tea, 26 wide and 34 tall, a bent straw and a face."""
    # Straw, leaning right out of the lid.
    for i in range(12):
        c.rect(cx + 2 + i // 3, top + 11 - i, 3, 1, 'r')
        c.set(cx + 2 + i // 3, top + 11 - i, 'R')
    # Lid: a dome over a rim.
    rounded(c, cx - 9, top + 8, 18, 4, 'p', 2)
    c.hline(cx - 12, cx + 11, top + 12, 'P')
    c.hline(cx - 12, cx + 11, top + 13, 'P')
    # Cup body, narrowing to the foot.
    for j in range(20):
        inset = j // 5
        c.hline(cx - 11 + inset, cx + 10 - inset, top + 14 + j, 't')
        c.set(cx - 11 + inset, top + 14 + j, 'W')
    c.hline(cx - 10, cx + 9, top + 14, 'w')  # the milk line
    for px, py in ((-7, 27), (-3, 29), (1, 27), (4, 30), (-5, 31), (0, 31)):
        pearl(c, cx + px, top + py)
    # Face.
    c.set(cx - 5, top + 19, 'k')
    c.set(cx - 5, top + 20, 'k')
    c.set(cx + 4, top + 19, 'k')
    c.set(cx + 4, top + 20, 'k')
    c.hline(cx - 1, cx, top + 22, 'k')
    c.set(cx - 2, top + 21, 'k')
    c.set(cx + 1, top + 21, 'k')
    c.rect(cx - 8, top + 21, 2, 1, 'p')
    c.rect(cx + 6, top + 21, 2, 1, 'p')


def sparkle(c, x, y, k='y'):
    c.set(x, y, k)
    c.set(x - 1, y, k)
    c.set(x + 1, y, k)
    c.set(x, y - 1, k)
    c.set(x, y + 1, k)


def pearl_garland(c, x0, x1, y, swags=3):
    """A string of pearls hung in swags from x0 to x1 below y, pinned at each end and between
    the swags with a little bow: trim for a window that has no title."""
    span = (x1 - x0) / swags
    for x in range(x0, x1 + 1):
        t = ((x - x0) % span) / span
        sag = 4 * t * (1 - t) * 5                      # a parabola, 5 deep in the middle
        c.set(x, int(round(y + sag)), 'T')
    for i in range(swags):
        for k in range(1, 6):
            px = x0 + span * (i + k / 6)
            t = k / 6
            pearl(c, int(round(px)) - 1, int(round(y + 4 * t * (1 - t) * 5)) - 1)
    for i in range(swags + 1):                         # the pins: a pink bow
        bx = int(round(x0 + span * i))
        c.rect(bx - 2, y - 1, 2, 3, 'p')
        c.rect(bx + 1, y - 1, 2, 3, 'p')
        c.set(bx, y, 'P')
        c.set(bx - 2, y + 1, 'P')
        c.set(bx + 2, y + 1, 'P')


def popup_panel():
    w, h = 133, 141
    c = Canvas(w, h)
    card_top = 40
    wood_card(c, 0, card_top, w, h - card_top)
    # The header: a sign hanging over the card on two cords, the cup on it.
    c.vline(38, 20, card_top, 'H')
    c.vline(94, 20, card_top, 'H')
    rounded(c, 30, 6, 73, 34, 'k', 4)
    rounded(c, 31, 7, 71, 32, 'j', 4)
    rounded(c, 32, 8, 69, 29, 'w', 3)
    c.hline(33, 99, 36, 'W')
    tea_cup(c, 66, 4)
    c.outline('k')
    for sx, sy, k in ((44, 14, 'y'), (88, 22, 'y'), (48, 28, 'b'), (86, 12, 'p')):
        sparkle(c, sx, sy, k)
    # A pearl garland across the card's top (the pop-up has no title) and the reading pane.
    pearl_garland(c, 12, w - 13, card_top + 7)
    pane(c, 9, 62, 115, 51)
    # Pearls along the card's foot, left and right of the button row.
    for px in (10, 16, w - 19, w - 13):
        pearl(c, px, h - 12)
    return c


def pause_badge(c, cx, cy):
    """A round badge with the two bars of a pause."""
    c.disc(cx, cy, 11, 'k')
    c.disc(cx, cy, 10, 'b')
    c.disc(cx - 1, cy - 1, 8.5, 'b')
    for j in range(-9, 10):  # shade the lower right of the disc
        for i in range(-9, 10):
            if i + j > 7 and i * i + j * j <= 90:
                c.set(int(cx + i), int(cy + j), 'B')
    c.rect(cx - 5, cy - 5, 3, 10, 'w')
    c.rect(cx + 2, cy - 5, 3, 10, 'w')
    c.set(cx - 6, cy - 7, 'w')


def pause_panel():
    w, h = 80, 96
    c = Canvas(w, h)
    card_top = 18
    wood_card(c, 0, card_top, w, h - card_top)
    pearl_garland(c, 8, w - 9, card_top + 4, swags=2)
    pause_badge(c, w // 2, 14)
    c.outline('k')
    sparkle(c, w // 2 - 19, 8, 'y')
    sparkle(c, w // 2 + 19, 11, 'p')
    return c


PLATES = {
    # name: (face, face shade, rim light, rim dark)
    1: ('t', 'j', 'w', 'T'),   # tea: quit, and every pop-up's continue
    2: ('b', 'B', 'w', 'D'),   # sky: back to the title
    3: ('l', 'e', 'w', 'E'),   # leaf: continue the night
}


def plate(kind, look):
    """One look of a 60 x 14 button plate: 0 normal, 1 selected (brighter, a yellow rim),
    2 pressed (sunk by two pixels)."""
    face, shade, light, dark = PLATES[kind]
    c = Canvas(60, 14)
    dy = 2 if look == 2 else 0
    hgt = 14 - dy
    rounded(c, 0, dy, 60, hgt, 'k', 2)
    rim = 'y' if look == 1 else light
    rounded(c, 1, dy + 1, 58, hgt - 2, rim, 2)
    body_h = hgt - 4
    c.rect(2, dy + 2, 56, body_h, face)
    c.rect(2, dy + 2 + body_h - (3 if look != 2 else 2), 56, 3 if look != 2 else 2, shade)
    c.hline(3, 56, dy + 2, light if look != 1 else 'w')
    if look != 2:
        c.hline(2, 57, dy + hgt - 1, 'k')
        c.hline(2, 57, dy + hgt - 2, dark)
    # A pearl stud at each end.
    for px in (4, 53):
        c.rect(px, dy + 5, 3, 3, 'K')
        c.set(px + 1, dy + 6, 'k')
        c.set(px, dy + 5, 'n' if look != 1 else 'y')
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    write_spr(os.path.join(OUT, 'popup_panel.spr'),
              "The message pop-up's panel: a sign with a cup of tea over a wooden card and its reading pane.\n"
              'Made by scripts/art/windows.py.', [popup_panel()], [PANE])
    write_spr(os.path.join(OUT, 'pause_panel.spr'),
              "The dungeon pause menu's panel: a pause badge over a wooden card.\nMade by scripts/art/windows.py.",
              [pause_panel()])
    for kind, what in ((1, 'quit (and the pop-up continue)'), (2, 'back to the title'), (3, 'continue')):
        write_spr(os.path.join(OUT, f'window_button_{kind}.spr'),
                  f'Window button plate {kind}, {what}: normal, selected and pressed.\n'
                  'Made by scripts/art/windows.py.', [plate(kind, look) for look in range(3)])


if __name__ == '__main__':
    main()
