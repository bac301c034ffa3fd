"""The title's compliance windows: their panels, the window button spr_button and the
age-rating badge. Writes assets/sprites/ui/compliance/*.spr, assets/sprites/ui/button.spr
and assets/sprites/title/privacy_panel.spr, and their manifest entries.

The panels share the message pop-up's look (windows.py): a wooden frame round a cream
card. The game places texts, fields and buttons from the panel's top left in interface
pixels (art pixels x 4); each panel's collision box (the card) sets the button spacing:
  reading panels (privacy, summary, age rating)  200 x 128, the reading pane at (9, 9)
      180 x 80 under the scroll frame, the button row below it (the privacy panel's box is
      the whole panel: its two buttons sit higher, between the pane and the foot)
  log-in            160 x 150, a sign with a key over the card from y 50; the form from y 64
  verification      160 x 160, a sign with an identity card; two stacked buttons
  anti-addiction    160 x 140, a sign with a moon and a clock

Run: python3 scripts/art/compliance_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_sprite_set  # noqa: E402
from windows import rounded, wood_card, sparkle  # noqa: E402

SPRITES = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'sprites')


def hanging_sign(c, cx, top, w, h, card_top):
    """A cream sign on two cords over the card, centred on cx."""
    x0 = cx - w // 2
    c.vline(x0 + 8, top + h - 2, card_top, 'H')
    c.vline(x0 + w - 9, top + h - 2, card_top, 'H')
    rounded(c, x0, top, w, h, 'k', 4)
    rounded(c, x0 + 1, top + 1, w - 2, h - 2, 'j', 4)
    rounded(c, x0 + 2, top + 2, w - 4, h - 5, 'w', 3)
    c.hline(x0 + 3, x0 + w - 4, top + h - 4, 'W')


def key_emblem(c, cx, cy):
    """A golden key lying across the sign."""
    c.disc(cx - 9, cy, 6, 'k')
    c.disc(cx - 9, cy, 5, 'y')
    c.disc(cx - 9, cy, 2, 'w')
    c.set(cx - 12, cy - 3, 'w')
    c.rect(cx - 4, cy - 2, 18, 4, 'k')
    c.rect(cx - 4, cy - 1, 17, 2, 'y')
    c.hline(cx - 4, cx + 12, cy + 1, 'Y')
    for tx in (cx + 6, cx + 10):  # the bit's teeth
        c.rect(tx, cy + 2, 2, 4, 'k')
        c.rect(tx, cy + 2, 1, 3, 'Y')


def card_emblem(c, cx, cy):
    """An identity card: a portrait and three lines of text."""
    rounded(c, cx - 15, cy - 10, 30, 20, 'k', 2)
    rounded(c, cx - 14, cy - 9, 28, 18, 'b', 2)
    c.rect(cx - 14, cy - 9, 28, 4, 'B')
    c.rect(cx - 11, cy - 3, 9, 10, 'w')
    c.disc(cx - 6.5, cy + 0.5, 2.5, 'S')
    c.rect(cx - 10, cy + 4, 7, 3, 'B')
    for j, length in ((-2, 12), (1, 10), (4, 12)):
        c.hline(cx + 1, cx + length, cy + j, 'D')


def moon_clock_emblem(c, cx, cy):
    """A crescent moon leaning on a small clock: the hours minors may play."""
    c.disc(cx - 8, cy, 9, 'k')
    c.disc(cx - 8, cy, 8, 'y')
    c.disc(cx - 4, cy - 3, 7.5, 'w')
    c.disc(cx + 8, cy + 2, 8, 'k')
    c.disc(cx + 8, cy + 2, 7, 'w')
    c.vline(cx + 8, cy - 3, cy + 2, 'k')
    c.hline(cx + 8, cx + 11, cy + 2, 'r')
    for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0)):
        c.set(cx + 8 + dx, cy + 2 + dy, 'K')


def reading_pane(c, x, y, w, h):
    """The sunk reading pane under the scroll frame: a stone rim, darker above and left."""
    c.rect(x - 1, y - 1, w + 2, h + 2, 'g')
    c.hline(x - 1, x + w, y - 1, 'G')
    c.vline(x - 1, y - 1, y + h, 'G')
    c.rect(x, y, w, h, 'w')


def sign_panel(w, h, card_top, emblem):
    c = Canvas(w, h)
    wood_card(c, 0, card_top, w, h - card_top)
    top = card_top - 40
    hanging_sign(c, w // 2, top, 64, 40, card_top)
    emblem(c, w // 2, top + 18)
    c.outline('k')
    for sx, sy, k in ((w // 2 - 44, top + 10, 'y'), (w // 2 + 42, top + 22, 'p'), (w // 2 - 40, top + 30, 'b')):
        sparkle(c, sx, sy, k)
    return c


def reading_panel(trim):
    """200 x 128: the card with the reading pane; trim decorates the foot's corners."""
    w, h = 200, 128
    c = Canvas(w, h)
    wood_card(c, 0, 0, w, h)
    reading_pane(c, 9, 9, 180, 80)
    trim(c, w, h)
    return c


def cups_trim(c, w, h):
    sparkle(c, 30, h - 22, 'y')
    sparkle(c, w - 30, h - 22, 'p')


def shield_trim(c, w, h):
    """A small green shield at each lower corner (the minors' protection)."""
    for sx in (18, w - 19):
        c.rect(sx - 5, h - 24, 11, 8, 'k')
        c.rect(sx - 4, h - 23, 9, 7, 'e')
        for j in range(4):
            c.hline(sx - 4 + j, sx + 4 - j, h - 16 + j, 'e')
            c.set(sx - 5 + j, h - 16 + j, 'k')
            c.set(sx + 5 - j, h - 16 + j, 'k')
        c.set(sx, h - 12, 'k')
        c.vline(sx, h - 22, h - 15, 'l')
        c.hline(sx - 2, sx + 2, h - 20, 'l')


DIGITS = {
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['##.', '..#', '.#.', '#..', '###'],
    '+': ['...', '.#.', '###', '.#.', '...'],
}


def badge():
    """The age rating's title button: a green badge reading 12+ over a little shield."""
    w, h = 17, 20
    c = Canvas(w, h)
    rounded(c, 0, 0, w, h, 'k', 2)
    rounded(c, 1, 1, w - 2, h - 2, 'E', 2)
    rounded(c, 2, 2, w - 4, 9, 'e', 1)
    c.hline(3, w - 4, 2, 'l')
    x = 3
    for ch in '12+':
        for j, row in enumerate(DIGITS[ch]):
            for i, p in enumerate(row):
                if p == '#':
                    c.set(x + i, 4 + j, 'w')
        x += 4
    c.rect(6, 12, 5, 3, 'w')
    c.hline(7, 9, 15, 'w')
    c.set(8, 16, 'w')
    c.vline(8, 12, 15, 'E')
    return c


def plate(look):
    """spr_button: a 40 x 14 berry plate for white labels; 0 normal, 1 selected (a yellow rim,
    brighter), 2 pressed (sunk by one pixel)."""
    c = Canvas(40, 14)
    dy = 1 if look == 2 else 0
    hgt = 14 - dy
    rounded(c, 0, dy, 40, hgt, 'k', 2)
    rim = 'y' if look == 1 else 'p'
    rounded(c, 1, dy + 1, 38, hgt - 2, rim, 2)
    face = 'r' if look == 1 else 'P'
    c.rect(2, dy + 2, 36, hgt - 4, face)
    c.rect(2, dy + hgt - 4, 36, 2, 'R')
    c.hline(3, 36, dy + 2, 'p' if look != 1 else 'y')
    if look != 2:
        c.hline(2, 37, dy + hgt - 1, 'k')
    return c


def main():
    w = 160
    entries = [
        ('spr_popup_logIn', 'logIn_panel.spr', 'The log-in panel: a key on a sign over the card.',
         lambda: [sign_panel(w, 150, 50, key_emblem)], {'bbox': [0, 56, w - 1, 149]}),
        ('spr_popup_verification', 'verification_panel.spr',
         'The real-name verification panel: an identity card on a sign over the card.',
         lambda: [sign_panel(w, 160, 46, card_emblem)], {'bbox': [0, 86, w - 1, 159]}),
        ('spr_popup_antiAddiction', 'antiAddiction_panel.spr',
         'The anti-addiction notice: a moon and a clock on a sign over the card.',
         lambda: [sign_panel(w, 140, 50, moon_clock_emblem)], {'bbox': [0, 46, w - 1, 139]}),
        ('spr_popup_summary', 'summary_panel.spr', "The minors' summary: the reading pane, shields at the foot.",
         lambda: [reading_panel(shield_trim)], {'bbox': [0, 42, 199, 127]}),
        ('spr_popup_ageRating', 'ageRating_panel.spr', 'The age rating: the reading pane, pearls at the foot.',
         lambda: [reading_panel(cups_trim)], {'bbox': [0, 42, 199, 127]}),
        ('spr_ageRating_badge', 'ageRating_badge.spr', "The title's age-rating button: a green 12+ badge.",
         lambda: [badge()], {}),
    ]
    write_sprite_set(SPRITES, 'ui/compliance', entries, 'compliance_art.py')
    write_sprite_set(SPRITES, 'ui', [
        ('spr_button', 'button.spr', 'Interface button for white labels: normal, selected and pressed.',
         lambda: [plate(i) for i in range(3)], {'frames': 3, 'origin': [20, 7], 'nineslice': [4, 4, 4, 5]})],
        'compliance_art.py')
    write_sprite_set(SPRITES, 'title', [
        ('spr_popup_privacy', 'privacy_panel.spr', "The privacy agreement's panel with its reading pane.",
         lambda: [reading_panel(cups_trim)], {})], 'compliance_art.py')


if __name__ == '__main__':
    main()
