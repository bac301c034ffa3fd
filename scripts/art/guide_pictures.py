"""The tutorial cards' art: the frame, the title plate, and two pictures per page.

Pictures are 144 x 88 art pixels (enlarged 10x, drawn by the cards at 0.3). They share the
town's figures (the barista of figures.py) and a few props drawn here: the counter, cups,
soil, the fishing float, the layout grid.
"""
import math

from canvas import Canvas
import figures as F

PW, PH = 144, 88


# --- the card ---------------------------------------------------------------------------------

def card_frame():
    """A cream sheet in a wooden frame, 290 x 168 (the card draws it at scale 4, centred).
    Mats behind the two pictures; a dotted fold between the halves."""
    w, h = 290, 168
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'h')
    c.frame(0, 0, w, h, 'k')
    c.frame(1, 1, w - 2, h - 2, 'j')
    c.frame(4, 4, w - 8, h - 8, 'H')
    c.rect(5, 5, w - 10, h - 10, 'w')
    c.hline(5, w - 6, 5, 'W')
    c.vline(5, 5, h - 6, 'W')
    # wood grain on the frame
    for i in range(7, w - 7, 11):
        c.set(i, 2, 'H')
        c.set(i + 5, h - 3, 'H')
    for j in range(9, h - 9, 13):
        c.set(2, j, 'H')
        c.set(w - 3, j + 6, 'H')
    # brass studs in the corners
    for x, y in ((2, 2), (w - 4, 2), (2, h - 4), (w - 4, h - 4)):
        c.rect(x, y, 2, 2, 'Y')
        c.set(x, y, 'y')
    # mats behind the pictures (the pictures cover their middle)
    for mx in (30, 149):
        c.rect(mx, 29, 112, 70, 'W')
        c.frame(mx, 29, 112, 70, 'g')
    # the fold between the halves
    for y in range(12, h - 12, 3):
        c.set(145, y, 'g')
    return c


# The card's "title plate", drawn over each picture (at scale 4, from 104 right of the
# picture's corner and 32 above it): the cards have no titles, so it is two strips of pink
# tape holding the picture's upper corners to the sheet. Its origin (36, 1) puts the strips on
# the corners of the picture's mat (8 beyond the 432 x 264 picture).
TAPE_ORIGIN = (36, 1)


def title_plate():
    """Two strips of washi tape, 128 x 14, across the upper corners of a card's picture."""
    c = Canvas(128, 14)
    for (cx, cy), (dx, dy) in (((8, 7), (1, -1)), ((120, 7), (1, 1))):
        for y in range(14):
            for x in range(128):
                u = ((x - cx) * dx + (y - cy) * dy) / 2 ** 0.5   # along the strip
                v = ((x - cx) * dy - (y - cy) * dx) / 2 ** 0.5   # across it
                if abs(u) > 6.2 or abs(v) > 2.3:
                    continue
                edge = abs(v) > 1.6
                torn = abs(u) > 5.4 and (x + y) % 2 == 0       # the torn ends, ragged
                if torn:
                    continue
                c.set(x, y, 'P' if edge else ('w' if (x + 2 * y) % 5 == 0 else 'p'))
    return c


# --- props ---------------------------------------------------------------------------------

def _room(c, wall='W', floor='t', horizon=52, trim='j'):
    c.rect(0, 0, PW, horizon, wall)
    c.rect(0, horizon, PW, PH - horizon, floor)
    c.hline(0, PW - 1, horizon, trim)
    for x in range(0, PW, 12):
        c.vline(x, horizon + 1, PH - 1, 'T' if floor == 't' else trim)


def _player(c, x, y, facing='down'):
    """The barista with the feet at (x, y)."""
    c.paste(F._body(facing), x - 8, y - 23)


def _customer(c, x, y, hair='o', shirt='b'):
    fig = F._body('down')
    for j in range(fig.h):
        for i in range(fig.w):
            k = fig.px[j][i]
            fig.px[j][i] = {'H': hair, 'w': shirt, 'W': 'B', 'T': shirt, 'Y': shirt, 'r': hair}.get(k, k)
    c.paste(fig, x - 8, y - 23)


def _counter(c, x, y, w, h=12):
    c.rect(x, y, w, 3, 'w')
    c.rect(x, y + 3, w, h - 3, 'j')
    c.hline(x, x + w - 1, y + 3, 'h')
    for i in range(x + 6, x + w, 10):
        c.vline(i, y + 5, y + h - 2, 'h')
    c.frame(x - 1, y - 1, w + 2, h + 2, 'k')


def _cup(c, x, y, tea='t', pearls=True, lid=True, h=14, w=10):
    """A clear cup with its bottom-left at (x, y)."""
    top = y - h
    for j in range(h):
        inset = j * 2 // h
        c.hline(x + 1 - inset + 1, x + w - 2 + inset - 1, top + j, tea)
    if pearls:
        for i in range(x + 2, x + w - 2, 2):
            c.set(i, y - 2, 'k')
            c.set(i + 1, y - 3, 'K')
    c.vline(x, top, y, 'g')
    c.vline(x + w - 1, top, y, 'g')
    c.hline(x, x + w - 1, y, 'g')
    c.vline(x + 2, top + 2, y - 4, 'w')
    if lid:
        c.hline(x - 1, x + w, top - 1, 'w')
        c.vline(x + w // 2 + 1, top - 6, top - 2, 'r')
        c.vline(x + w // 2 + 2, top - 6, top - 2, 'R')


def _bubble(c, x, y, w, h):
    c.rect(x, y, w, h, 'w')
    c.frame(x, y, w, h, 'k')
    c.set(x, y, '.')
    c.set(x + w - 1, y, '.')
    c.set(x + 3, y + h, 'k')
    c.set(x + 4, y + h, 'w')
    c.set(x + 4, y + h + 1, 'k')


def _arrow(c, x0, y0, x1, y1, k='r'):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for s in range(n + 1):
        x = round(x0 + (x1 - x0) * s / n)
        y = round(y0 + (y1 - y0) * s / n)
        c.rect(x, y, 2, 2, k)
    ang = math.atan2(y1 - y0, x1 - x0)
    for side in (-1, 1):
        a = ang + math.pi - side * 0.6
        for s in range(1, 6):
            c.rect(round(x1 + math.cos(a) * s), round(y1 + math.sin(a) * s), 2, 2, k)


def _star(c, x, y, k='y'):
    c.vline(x, y - 3, y + 3, k)
    c.hline(x - 3, x + 3, y, k)
    c.set(x - 1, y - 1, k)
    c.set(x + 1, y - 1, k)
    c.set(x - 1, y + 1, k)
    c.set(x + 1, y + 1, k)
    c.set(x, y, 'w')


def _coin(c, x, y):
    c.disc(x, y, 3, 'y')
    c.vline(int(x), int(y) - 1, int(y) + 1, 'Y')
    c.set(int(x) - 1, int(y) - 2, 'w')


def _check(c, x, y, k='e'):
    for s in range(3):
        c.rect(x + s, y + s, 2, 2, k)
    for s in range(6):
        c.rect(x + 2 + s, y + 2 - s, 2, 2, k)


def _cross(c, x, y, k='r'):
    for s in range(6):
        c.rect(x + s, y + s, 2, 2, k)
        c.rect(x + 5 - s, y + s, 2, 2, k)


def _note(c, x, y, k='k'):
    c.rect(x, y, 3, 2, k)
    c.vline(x + 2, y - 6, y, k)
    c.hline(x + 3, x + 4, y - 6, k)


def _soil(c, x, y, kind):
    """A 12 x 10 cell: 'raw', 'tilled', 'watered'."""
    base = {'raw': 'e', 'tilled': 'h', 'watered': 'H'}[kind]
    c.rect(x, y, 12, 10, base)
    if kind == 'raw':
        c.speckle(x, y, 12, 10, 'lE', 10, x * 7 + y)
    else:
        for j in (2, 5, 8):
            c.hline(x + 1, x + 10, y + j, 'H' if kind == 'tilled' else 'k')
        if kind == 'watered':
            c.set(x + 3, y + 1, 'B')
            c.set(x + 8, y + 4, 'B')


def _sprout(c, x, y, big=False):
    c.vline(x, y - (6 if big else 3), y, 'E')
    c.rect(x - 3, y - (6 if big else 4), 3, 2, 'l')
    c.rect(x + 1, y - (7 if big else 4), 3, 2, 'e')
    if big:
        c.disc(x, y - 9, 3, 'r')
        c.set(x - 1, y - 11, 'w')


def _picture(paint):
    c = Canvas(PW, PH)
    paint(c)
    c.frame(0, 0, PW, PH, 'k')
    return c


# --- the pictures ----------------------------------------------------------------------------

def shop_0(c):
    """Customers line up at the counter and say what they want."""
    _room(c, wall='p', floor='t', horizon=50)
    for x in range(8, PW, 24):  # a striped awning along the wall
        c.rect(x, 6, 12, 8, 'r')
        c.rect(x + 12, 6, 12, 8, 'w')
    c.hline(0, PW - 1, 14, 'R')
    _player(c, 40, 52)
    _counter(c, 14, 48, 60)
    _cup(c, 22, 47, h=10, w=8)
    for i, (hair, shirt) in enumerate((('o', 'b'), ('K', 'e'), ('Y', 'm'))):
        _customer(c, 52 + i * 28, 82, hair, shirt)
    _bubble(c, 64, 30, 20, 18)
    _cup(c, 70, 44, tea='m', h=9, w=8)
    for i in range(3):
        c.rect(108 + i * 6, 40, 3, 3, 'k')


def shop_1(c):
    """Make the drink at the stations, hand it over and be paid."""
    _room(c, wall='b', floor='t', horizon=46)
    # three taps on the back counter
    for i, tea in enumerate(('w', 'T', 'e')):
        x = 14 + i * 18
        c.rect(x, 14, 10, 16, 'G')
        c.rect(x + 2, 16, 6, 8, tea)
        c.rect(x + 4, 30, 2, 4, 'n')
        c.frame(x - 1, 13, 12, 18, 'k')
    _counter(c, 6, 40, 132)
    _cup(c, 48, 39, tea='T', h=12)
    _player(c, 70, 72)
    _arrow(c, 82, 56, 104, 56, 'r')
    _customer(c, 118, 82, 'K', 'm')
    for i in range(3):
        _coin(c, 100 + i * 8, 24 - i * 3)
    _star(c, 128, 16)


def fishing_0(c):
    """Cast the line from the shore and wait for the float to bob."""
    c.rect(0, 0, PW, 40, 'b')
    c.rect(0, 40, PW, PH - 40, 'B')
    for x, y in ((10, 50), (60, 60), (100, 48), (30, 74), (120, 70)):
        c.hline(x, x + 8, y, 'b')
    c.disc(118, 14, 7, 'y')
    c.rect(0, 62, 40, 26, 'l')
    c.rect(0, 62, 40, 3, 'e')
    _player(c, 22, 74, 'right')
    # rod and line
    for s in range(24):
        c.set(28 + s, 60 - s // 2, 'h')
    for s in range(40):
        c.set(52 + s, 48 + int(s * s / 200), 'w')
    c.disc(93, 56, 2.5, 'r')
    c.rect(91, 57, 5, 2, 'w')
    for r in (5, 8):
        for a in range(0, 360, 30):
            c.set(93 + round(math.cos(math.radians(a)) * r), 58 + round(math.sin(math.radians(a)) * r / 3), 'b')


def fishing_1(c):
    """Press on the beat as the notes reach the ring."""
    c.rect(0, 0, PW, PH, 'D')
    c.rect(8, 34, 128, 20, 'q')
    c.frame(8, 34, 128, 20, 'Q')
    c.disc(24, 44, 8, 'y')
    c.disc(24, 44, 5, 'D')
    for i, x in enumerate((44, 66, 88, 110)):
        c.disc(x, 44, 4, 'p' if i % 2 else 'b')
        c.set(x - 1, 42, 'w')
    for x, y in ((40, 18), (70, 14), (100, 20)):
        _note(c, x, y, 'y')
    _check(c, 16, 64, 'l')
    c.rect(30, 66, 30, 4, 'l')
    _star(c, 24, 24)
    # a leaping fish
    c.disc(116, 72, 5, 'o')
    c.rect(105, 70, 5, 5, 'O')
    c.set(119, 70, 'k')


def farming_0(c):
    """Till the soil with the hoe, then plant seeds."""
    c.rect(0, 0, PW, PH, 'l')
    c.speckle(0, 0, PW, PH, 'eE', 160, 5)
    for j in range(3):
        for i in range(6):
            kind = 'raw' if i > 3 else 'tilled'
            _soil(c, 20 + i * 13, 36 + j * 11, kind)
    for i in range(3):
        _sprout(c, 26 + i * 13, 44)
    _player(c, 118, 62, 'left')
    c.vline(104, 40, 58, 'h')  # the hoe
    c.rect(100, 56, 6, 3, 'G')
    _arrow(c, 96, 30, 76, 30, 'Y')


def farming_1(c):
    """Water the crops every day, and harvest them when they are ripe."""
    c.rect(0, 0, PW, PH, 'l')
    c.speckle(0, 0, PW, PH, 'eE', 160, 9)
    for i in range(5):
        _soil(c, 14 + i * 13, 50, 'watered')
        _sprout(c, 20 + i * 13, 58, big=i >= 3)
    # watering can with drops
    c.rect(24, 20, 16, 11, 'B')
    c.frame(24, 20, 16, 11, 'k')
    for s in range(8):
        c.set(40 + s, 22 - s // 2, 'k')
    for x, y in ((48, 24), (50, 30), (46, 34), (52, 38)):
        c.rect(x, y, 2, 3, 'b')
    _arrow(c, 92, 44, 112, 30, 'Y')
    c.disc(122, 22, 6, 'r')
    c.rect(121, 14, 2, 3, 'E')
    c.set(119, 19, 'w')
    _star(c, 132, 12)


def layout_0(c):
    """Pick up a piece of furniture and place it on the grid."""
    c.rect(0, 0, PW, PH, 't')
    for x in range(0, PW, 12):
        c.vline(x, 0, PH - 1, 'T')
    for y in range(0, PH, 12):
        c.hline(0, PW - 1, y, 'T')
    def table(x, y, k='j'):
        c.rect(x, y, 20, 14, k)
        c.frame(x, y, 20, 14, 'k')
        c.hline(x + 1, x + 18, y + 1, 'w' if k == 'j' else k)
    table(14, 14)
    table(14, 56)
    # the lifted piece and its ghost where it will go
    for x in range(86, 108):
        for y in (46, 61):
            if x % 2 == 0:
                c.set(x, y, 'w')
    for y in range(46, 62):
        for x in (86, 107):
            if y % 2 == 0:
                c.set(x, y, 'w')
    table(60, 22)
    _arrow(c, 70, 40, 90, 52, 'y')
    c.disc(120, 20, 6, 'e')  # a plant
    c.rect(118, 26, 5, 6, 'O')


def layout_1(c):
    """Turn chairs to face the tables: seats make the shop more comfortable."""
    c.rect(0, 0, PW, PH, 't')
    for x in range(0, PW, 12):
        c.vline(x, 0, PH - 1, 'T')
    for y in range(0, PH, 12):
        c.hline(0, PW - 1, y, 'T')
    c.rect(52, 30, 40, 26, 'j')
    c.frame(52, 30, 40, 26, 'k')
    c.hline(53, 90, 31, 'w')
    for x, y in ((36, 36), (98, 36)):
        c.rect(x, y, 12, 12, 'r')
        c.frame(x, y, 12, 12, 'k')
        c.rect(x + 2, y + 2, 8, 3, 'R')
    # turning arrows round the right chair
    for a in range(20, 300, 12):
        c.rect(104 + round(math.cos(math.radians(a)) * 14), 42 + round(math.sin(math.radians(a)) * 14), 2, 2, 'y')
    for i in range(3):
        c.disc(26 + i * 12, 72, 4, 'p')
        c.set(25 + i * 12, 70, 'w')
    c.rect(70, 66, 50, 10, 'w')
    c.frame(70, 66, 50, 10, 'k')
    c.rect(72, 68, 34, 6, 'l')


def drink(step):
    """The guided first drink, step by step."""
    def paint(c):
        c.rect(0, 0, PW, PH, 'W')
        c.rect(0, 62, PW, PH - 62, 'j')
        c.hline(0, PW - 1, 62, 'h')
        if step == 0:  # the recipe card with what the drink needs
            c.rect(30, 10, 84, 64, 'w')
            c.frame(30, 10, 84, 64, 'k')
            c.rect(30, 10, 84, 10, 'r')
            for i, k in enumerate(('w', 'T', 'k')):
                c.rect(40, 28 + i * 14, 8, 8, k)
                c.frame(40, 28 + i * 14, 8, 8, 'K')
                c.rect(54, 31 + i * 14, 40 - i * 8, 3, 'g')
            _cup(c, 98, 66, h=16, w=12)
        elif step in (1, 2):  # pour milk, then tea
            k = 'w' if step == 1 else 'T'
            c.rect(50, 6, 28, 30, 'G')
            c.frame(50, 6, 28, 30, 'k')
            c.rect(54, 10, 20, 14, k)
            c.rect(62, 36, 4, 6, 'n')
            for y in range(42, 58, 2):
                c.rect(63, y, 2, 2, k)
            _cup(c, 58, 80, tea='w' if step == 1 else 't', pearls=False, lid=False, h=20, w=14)
            _arrow(c, 96, 20, 96, 50, 'r')
        elif step == 3:  # the pearls go in
            _cup(c, 62, 80, tea='t', pearls=True, lid=False, h=20, w=14)
            c.rect(92, 14, 26, 20, 'h')
            c.frame(92, 14, 26, 20, 'k')
            for x in range(95, 116, 3):
                c.rect(x, 17 + (x % 2), 2, 2, 'k')
            for x, y in ((80, 34), (76, 44), (72, 52)):
                c.rect(x, y, 2, 2, 'k')
        elif step == 4:  # every condition met
            c.rect(20, 8, 70, 50, 'w')
            c.frame(20, 8, 70, 50, 'k')
            for i in range(3):
                _check(c, 26, 14 + i * 14, 'e')
                c.rect(40, 17 + i * 14, 42, 3, 'g')
            _cup(c, 104, 78, h=20, w=14)
        else:  # done: the drink joins the menu
            _cup(c, 64, 60, tea='t', h=24, w=16)
            for x, y in ((40, 20), (100, 18), (30, 50), (112, 48), (50, 8)):
                _star(c, x, y)
            c.rect(20, 68, 104, 12, 'r')
            c.frame(20, 68, 104, 12, 'k')
            c.hline(24, 119, 73, 'p')
    return paint


PICTURES = [
    ('spr_shop_guide_0', 'Shop card, left: customers line up at the counter.', lambda: _picture(shop_0)),
    ('spr_shop_guide_1', 'Shop card, right: the taps, a drink handed over, coins.', lambda: _picture(shop_1)),
    ('spr_beatFishing_guide_0', 'Fishing card, left: casting from the shore.', lambda: _picture(fishing_0)),
    ('spr_beatFishing_guide_1', 'Fishing card, right: notes meeting the ring.', lambda: _picture(fishing_1)),
    ('spr_farming_guide_0', 'Farming card, left: tilling and planting.', lambda: _picture(farming_0)),
    ('spr_farming_guide_1', 'Farming card, right: watering and harvesting.', lambda: _picture(farming_1)),
    ('spr_layout_guide_0', 'Layout card, left: moving a table on the grid.', lambda: _picture(layout_0)),
    ('spr_layout_guide_1', 'Layout card, right: turning chairs, comfort.', lambda: _picture(layout_1)),
] + [('spr_cutscene_gride_%d' % i, 'Drink-making card, step %d.' % (i + 1), (lambda i=i: _picture(drink(i))))
     for i in range(6)]
