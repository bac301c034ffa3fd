"""The town player (a young barista) and the props of the house, the shops and the town.

Player sheets hold four rows of equal length, right, up, left, down; each frame is 16 x 24
with the feet at (8, 23).
"""
import math
from canvas import Canvas

HAIR, SKIN, SHIRT, APRON, LEGS, SHOE = 'H', 's', 'w', 'T', 'D', 'k'


def _body(facing, step=0, bob=0):
    """One standing or walking pose. facing: 'right', 'up', 'left', 'down'; step -1, 0, 1."""
    c = Canvas(16, 24)
    y0 = 4 + bob
    # legs
    if facing in ('right', 'left'):
        fx = [6 + step, 9 - step]
        for x in fx:
            c.rect(x, y0 + 14, 2, 4, LEGS); c.rect(x, y0 + 18, 2 + (1 if facing == 'right' else 0), 1, SHOE)
    else:
        for i, x in enumerate((5, 9)):
            lift = 1 if (step == 1 and i == 0) or (step == -1 and i == 1) else 0
            c.rect(x, y0 + 14, 2, 4 - lift, LEGS); c.rect(x, y0 + 18 - lift, 2, 1, SHOE)
    # torso: cream shirt, tea-coloured apron at the front
    c.rect(4, y0 + 8, 8, 7, SHIRT)
    if facing == 'down':
        c.rect(5, y0 + 9, 6, 6, APRON); c.hline(5, 10, y0 + 9, 'Y')
    elif facing in ('right', 'left'):
        ax = 8 if facing == 'right' else 4
        c.rect(ax, y0 + 9, 4, 6, APRON)
    else:
        c.hline(5, 10, y0 + 10, APRON)  # the apron's tie at the back
        c.set(7, y0 + 11, APRON); c.set(8, y0 + 11, APRON)
    # arms swing opposite the legs
    sw = -step
    if facing in ('right', 'left'):
        c.rect(7 + sw, y0 + 9, 2, 5, SHIRT); c.set(7 + sw, y0 + 14, SKIN); c.set(8 + sw, y0 + 14, SKIN)
    else:
        c.rect(3, y0 + 9 + max(0, sw), 1, 5, SHIRT); c.rect(12, y0 + 9 + max(0, -sw), 1, 5, SHIRT)
        c.set(3, y0 + 14 + max(0, sw), SKIN); c.set(12, y0 + 14 + max(0, -sw), SKIN)
    # head
    c.rect(4, y0, 8, 8, SKIN)
    c.rect(4, y0 - 1, 8, 3, HAIR); c.hline(5, 10, y0 - 2, HAIR)
    if facing == 'up':
        c.rect(4, y0, 8, 7, HAIR); c.rect(6, y0 + 7, 4, 1, HAIR)
    elif facing == 'down':
        c.vline(4, y0, y0 + 4, HAIR); c.vline(11, y0, y0 + 4, HAIR)
        c.set(6, y0 + 4, 'k'); c.set(9, y0 + 4, 'k'); c.set(5, y0 + 6, 'p'); c.set(10, y0 + 6, 'p')
        c.hline(7, 8, y0 + 6, 'S')
    else:
        c.rect(4, y0, 4, 6, HAIR); c.set(10, y0 + 4, 'k'); c.set(11, y0 + 6, 'S'); c.set(9, y0 + 6, 'p')
    # a red cap band: the shop's colour
    c.hline(4, 11, y0 - 1, 'r')
    # rounded head: the corners of the hair and the chin give way
    for x, y in ((4, y0 - 1), (11, y0 - 1), (4, y0 + 7), (11, y0 + 7)):
        c.set(x, y, '.')
    # a ponytail: behind the head seen from the side, down the back seen from behind
    if facing in ('right', 'left'):
        c.rect(2, y0 + 1, 2, 4, HAIR); c.set(3, y0 + 5, HAIR)
    elif facing == 'up':
        c.rect(7, y0 + 7, 2, 3, HAIR)
    # the shirt's shaded side
    c.vline(4, y0 + 8, y0 + 14, 'W')
    c.outline('k')
    if facing == 'left':
        m = Canvas(16, 24); m.paste(c, 0, 0, flip=True); return m
    return c


def _fix_left(row):
    """Left is the mirror of right, drawn from the right-facing poses."""
    return row


DIRS = ('right', 'up', 'left', 'down')


def _row(facing, poses):
    out = []
    for step, bob in poses:
        f = 'right' if facing == 'left' else facing
        c = _body(f, step, bob)
        if facing == 'left':
            m = Canvas(16, 24); m.paste(c, 0, 0, flip=True); c = m
        out.append(c)
    return out


def player_idle():
    poses = [(0, 0), (0, 0), (0, 1), (0, 1)]  # a slow breath
    return [f for d in DIRS for f in _row(d, poses)]


def player_run():
    poses = [(1, 0), (0, -1), (-1, 0), (0, -1)] * 1 + [(1, 0), (0, -1)]
    poses = [(1, 0), (0, -1), (-1, 0), (-1, 0), (0, -1), (1, 0)]
    return [f for d in DIRS for f in _row(d, poses)]


def player_roll():
    frames = []
    for d in DIRS:
        for i in range(6):
            c = Canvas(16, 24)
            cx, cy = 8, 17
            c.disc(cx, cy, 5.5, SHIRT)
            c.disc(cx, cy, 3.5, APRON)
            a = (i / 6) * 2 * math.pi * (-1 if d == 'left' else 1)
            hx, hy = cx + math.cos(a) * 3.5, cy - math.sin(a) * 3.5
            c.disc(hx, hy, 2.6, HAIR)
            c.set(int(hx), int(hy), 'r')
            c.outline('k')
            if d in ('up', 'down'):  # tumbling towards or away: the head moves up and down only
                c = Canvas(16, 24)
                c.disc(cx, cy, 5.5, SHIRT); c.disc(cx, cy, 3.5, APRON)
                hy = cy - math.cos(a) * 3.5
                c.disc(cx, hy, 2.6, HAIR if d == 'up' or math.cos(a) < 0 else SKIN)
                c.outline('k')
            frames.append(c)
    return frames


def player_delivery():
    frames = []
    for d in DIRS:
        for i in range(2):
            c = Canvas(32, 24)
            body = _body('right' if d == 'left' else d, 0, 0)
            if d in ('right', 'left'):
                # a cargo scooter under the barista, the tea box on the back
                c.rect(4, 18, 24, 2, 'n'); c.disc(7, 21, 2.5 - i * 0.3, 'k'); c.disc(25, 21, 2.5 - i * 0.3, 'k')
                c.rect(3, 10, 8, 8, 'r'); c.rect(4, 11, 6, 3, 'w'); c.vline(26, 9, 18, 'G'); c.hline(24, 28, 9, 'k')
                c.paste(body, 10, -3)
            else:
                c.rect(12, 14, 8, 8, 'r' if d == 'up' else 'n'); c.disc(16, 22, 2, 'k')
                c.hline(9, 22, 9 if d == 'down' else 10, 'k')
                c.paste(body, 8, -2 - i)
            c.outline('k')
            if d == 'left':
                m = Canvas(32, 24); m.paste(c, 0, 0, flip=True); c = m
            frames.append(c)
    return frames


# ---- props -----------------------------------------------------------------

def _box(w, h, top, front, depth, trim='k'):
    """A piece of furniture seen from above and the front: a top face over a front face."""
    c = Canvas(w, h)
    c.rect(0, 0, w, depth, top)
    c.rect(0, depth, w, h - depth, front)
    c.hline(0, w - 1, depth, trim if trim != 'k' else 'H')
    c.frame(0, 0, w, h, 'k')
    return c


def bed():
    c = Canvas(32, 48)
    c.rect(1, 1, 30, 46, 'h'); c.rect(3, 3, 26, 40, 'w')
    c.rect(5, 5, 22, 8, 'W'); c.frame(5, 5, 22, 8, 'g')  # pillow
    c.rect(3, 16, 26, 27, 'b'); c.hline(3, 28, 16, 'w')
    for y in range(20, 43, 5):
        c.hline(4, 27, y, 'B')
    c.rect(1, 43, 30, 4, 'H'); c.frame(0, 0, 32, 48, 'k')
    return [c]


def computer():
    c = Canvas(32, 32)
    c.paste(_box(32, 20, 'j', 'h', 8), 0, 12)
    c.rect(8, 0, 16, 12, 'k'); c.rect(9, 1, 14, 9, 'b'); c.hline(10, 18, 3, 'w'); c.hline(10, 15, 5, 'w')
    c.rect(14, 12, 4, 2, 'n'); c.rect(6, 14, 12, 3, 'g'); c.rect(21, 14, 3, 4, 'g')
    return [c]


def poster():
    c = Canvas(16, 20)
    c.rect(0, 0, 16, 20, 'y'); c.frame(0, 0, 16, 20, 'k')
    c.rect(2, 2, 12, 10, 'b'); c.disc(8, 9, 3, 'T'); c.hline(6, 10, 6, 'w'); c.vline(10, 3, 6, 'r')
    c.hline(3, 12, 14, 'R'); c.hline(3, 9, 16, 'K')
    return [c]


def door():
    frames = []
    for night in (False, True):
        c = Canvas(32, 64)
        c.rect(0, 0, 32, 64, 'H'); c.rect(2, 2, 28, 62, 'h')
        c.frame(5, 6, 22, 22, 'H'); c.frame(5, 34, 22, 26, 'H')
        c.rect(6, 7, 20, 20, 'y' if night else 'j')
        c.disc(25, 34, 1.5, 'y'); c.frame(0, 0, 32, 64, 'k')
        frames.append(c)
    return frames


def cabinet():
    c = _box(32, 32, 'j', 'h', 8)
    c.vline(15, 9, 30, 'H'); c.set(13, 18, 'y'); c.set(18, 18, 'y')
    c.rect(4, 2, 5, 5, 'e'); c.rect(20, 1, 6, 6, 'w')
    return [c]


def carpet():
    c = Canvas(48, 32)
    c.rect(0, 0, 48, 32, 'P'); c.frame(1, 1, 46, 30, 'y'); c.frame(3, 3, 42, 26, 'p')
    c.disc(24, 16, 6, 'p'); c.disc(24, 16, 3, 'y')
    return [c]


def wall():
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, 'K'); c.rect(0, 12, 16, 4, 'n'); c.frame(0, 0, 16, 16, 'k')
    return [c]


def sign():
    c = Canvas(16, 24)
    c.rect(7, 10, 2, 14, 'H'); c.rect(1, 1, 14, 10, 'j'); c.frame(1, 1, 14, 10, 'H')
    c.hline(3, 12, 4, 'H'); c.hline(3, 9, 7, 'H')
    c.outline('k')
    return [c]


def shadow_myroom():
    """Two frames at a quarter size, enlarged 4x: no shade by day, the evening's blue shade
    (solid; the room's shade object draws it translucent)."""
    a = Canvas(80, 60)
    b = Canvas(80, 60)
    for y in range(60):
        for x in range(80):
            b.set(x, y, 'D')
    for x in range(0, 80, 1):
        a.set(x, 59, '.')
    return [a, b]


def counter(w, h, top='w', front='j'):
    c = _box(w, h, top, front, 10)
    for x in range(6, w - 2, 8):
        c.vline(x, 12, h - 3, 'h')
    return [c]


def bun_counter(w=48, h=96):
    """The bun shop's long counter seen from above: a marble top with a bevelled edge, a glass
    case of buns along it and panelled wood on the customer's side."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'h')
    top = w - 14  # the worktop's width; the rest is the front face
    c.rect(1, 1, top - 1, h - 2, 'W')
    for y in range(5, h - 4, 9):  # faint marble veins
        c.hline(3 + (y % 5), min(top - 3, 10 + (y % 7) * 2), y, 'g')
        c.set(12 + (y % 4), y + 1, 'g')
    c.vline(top - 1, 1, h - 2, 'w')  # the rounded edge catches the light
    c.vline(top, 1, h - 2, 'H')
    # The glass case of buns near the serving end.
    c.rect(3, 44, top - 6, 30, 'b'); c.frame(3, 44, top - 6, 30, 'G')
    c.hline(4, top - 5, 45, 'w')
    for i, (bx, by) in enumerate([(7, 50), (17, 50), (26, 50), (7, 60), (17, 60), (26, 60), (12, 67), (22, 67)]):
        if bx + 6 < top - 3:
            c.rect(bx, by, 6, 4, 'w'); c.hline(bx + 1, bx + 4, by, 'W'); c.set(bx + 2, by + 1, 'Y')
    # Panelled front: three panels with dark grooves and a light upper rim.
    for y0 in (4, 35, 66):
        c.rect(top + 3, y0, w - top - 6, 26, 'j'); c.frame(top + 3, y0, w - top - 6, 26, 'H')
        c.vline(top + 4, y0 + 1, y0 + 24, 'w')
    c.rect(top + 1, h - 4, w - top - 2, 3, 'H')  # kick plate
    c.frame(0, 0, w, h, 'k')
    return [c]


def reach_mask(w, h, top):
    """A collision mask (never drawn): solid from row `top` down, the full width."""
    c = Canvas(w, h)
    c.rect(0, top, w, h - top, 'k')
    return c


def small(kind):
    c = Canvas(*{'lamp': (12, 16), 'envelope': (12, 8), 'plant': (12, 16), 'sack': (10, 12),
                 'thermal': (16, 14), 'register': (12, 10), 'steamer': (14, 10), 'flower': (12, 12)}[kind])
    if kind == 'lamp':
        c.rect(5, 6, 2, 8, 'G'); c.rect(3, 14, 6, 2, 'n'); c.rect(2, 1, 8, 5, 'y'); c.hline(2, 9, 5, 'Y')
    elif kind == 'envelope':
        c.rect(0, 0, 12, 8, 'w'); c.set(5, 3, 'g'); c.set(6, 3, 'g'); c.hline(1, 4, 1, 'g'); c.hline(7, 10, 1, 'g'); c.set(9, 5, 'r')
    elif kind in ('plant', 'flower'):
        c.rect(3, c.h - 5, 6, 5, 'O'); c.disc(6, c.h - 9, 4, 'e'); c.disc(5, c.h - 10, 2, 'l')
        if kind == 'flower':
            c.set(4, 2, 'p'); c.set(7, 3, 'y'); c.set(6, 1, 'r')
    elif kind == 'sack':
        c.rect(1, 2, 8, 10, 't'); c.hline(1, 8, 2, 'T'); c.set(4, 6, 'r'); c.set(5, 6, 'r')
    elif kind == 'thermal':
        c.rect(0, 0, 16, 14, 'g'); c.rect(2, 2, 12, 8, 'b'); c.rect(3, 5, 3, 3, 'W'); c.rect(8, 5, 3, 3, 'W'); c.set(13, 12, 'r')
    elif kind == 'register':
        c.rect(0, 4, 12, 6, 'n'); c.rect(2, 0, 8, 4, 'G'); c.rect(3, 1, 6, 2, 'l'); c.hline(1, 10, 6, 'g')
    elif kind == 'steamer':
        c.rect(0, 3, 14, 7, 'j'); c.hline(0, 13, 5, 'h'); c.hline(0, 13, 8, 'h'); c.rect(2, 0, 10, 3, 'j')
        c.set(4, -1, 'w')
    c.outline('k')
    return [c]


def bridge():
    c = Canvas(48, 32)
    c.rect(0, 6, 48, 20, 'h')
    for x in range(0, 48, 4):
        c.vline(x, 6, 25, 'H')
    c.rect(0, 2, 48, 3, 'j'); c.rect(0, 26, 48, 3, 'j')
    for x in range(0, 48, 8):
        c.rect(x, 0, 2, 6, 'H'); c.rect(x, 26, 2, 6, 'H')
    c.outline('k')
    return [c]


def stairs_wall():
    """The low wall beside the living room's stairs: papered like the room, a wooden cap
    rail on top and panelled wainscot below."""
    c = Canvas(16, 48)
    c.rect(0, 0, 16, 48, 'W')
    for x in (4, 8, 12):
        c.vline(x, 4, 31, 't')
    c.hline(0, 15, 0, 'j'); c.rect(0, 1, 16, 2, 'h'); c.hline(0, 15, 3, 'H')
    c.rect(0, 32, 16, 16, 'h'); c.hline(0, 15, 32, 'j')
    c.frame(3, 35, 10, 9, 'H'); c.vline(4, 36, 42, 'j')
    c.rect(0, 46, 16, 2, 'H')
    c.vline(0, 0, 47, 'k'); c.vline(15, 0, 47, 'k')
    return [c]


def nursing_home():
    c = Canvas(96, 80)
    c.rect(4, 28, 88, 50, 'w'); c.frame(4, 28, 88, 50, 'k')
    for y in range(0, 28):
        c.hline(max(0, 10 - y // 3), min(95, 85 + y // 3), y, 'E' if y % 4 == 3 else 'e')
    c.hline(2, 93, 27, 'k')
    for x in (14, 38, 62):
        c.rect(x, 40, 14, 12, 'b'); c.frame(x, 40, 14, 12, 'H'); c.vline(x + 7, 40, 51, 'w')
    c.rect(42, 58, 12, 20, 'h'); c.frame(42, 58, 12, 20, 'H'); c.rect(20, 60, 12, 6, 'p')
    return [c]


def ramp(adjacent, opposite, toward, keys='gwGn'):
    """A sloped path band: `adjacent` wide, rising `opposite` towards `toward`, 16 deep.

    The band is the ramp's area (precise mask): feet inside it walk up or down the slope.
    """
    c = Canvas(adjacent, opposite + 16)
    for x in range(adjacent):
        rise = round(opposite * (x + 0.5) / adjacent)
        if toward == 'left':
            rise = opposite - rise
        top = opposite - rise
        for y in range(top, top + 16):
            step = (x // 4) % 2
            c.set(x, y, keys[0] if (y - top) > 1 else (keys[1] if step else keys[2]))
        c.set(x, top + 15, keys[3])
    return [c]


def turntable_arm(body, edge):
    """One arm of the turntable: a rounded bar from the pivot (left middle) to the right.

    The arm turns about the pivot, so its whole sprite is its push wall (precise mask).
    """
    c = Canvas(36, 8)
    c.rect(3, 2, 31, 4, body); c.hline(3, 33, 2, edge); c.hline(3, 33, 5, 'K')
    c.rect(34, 1, 2, 6, edge)
    for x in range(8, 33, 6):
        c.set(x, 3, 'w')
    c.disc(3, 4, 3, 'G'); c.set(2, 3, 'g')
    c.outline('k')
    return [c]


def turntable_substrate():
    c = Canvas(24, 24)
    c.disc(12, 12, 11, 'n'); c.disc(12, 12, 9, 'G'); c.disc(12, 12, 4, 'n'); c.disc(12, 12, 2, 'g')
    for x, y in ((12, 3), (12, 20), (3, 12), (20, 12)):
        c.set(x, y, 'g')
    c.outline('k')
    return [c]


def street_lamp():
    c = Canvas(10, 32)
    c.rect(4, 8, 2, 22, 'q'); c.rect(2, 29, 6, 3, 'q')
    c.rect(1, 1, 8, 7, 'y'); c.hline(1, 8, 0, 'q'); c.hline(2, 7, 7, 'Y'); c.set(3, 3, 'w')
    c.outline('k')
    return [c]


def apple_tree():
    c = Canvas(32, 40)
    c.rect(13, 24, 6, 14, 'h'); c.vline(18, 24, 37, 'H'); c.hline(10, 21, 38, 'H')
    c.disc(16, 13, 12, 'E'); c.disc(14, 11, 10, 'e'); c.disc(11, 8, 5, 'l')
    c.speckle(5, 3, 22, 18, 'E', 14, 31)
    for x, y in ((9, 12), (20, 8), (22, 16), (14, 18), (17, 5)):
        c.rect(x, y, 2, 2, 'r'); c.set(x, y, 'p')
    c.outline('k')
    return [c]


def cell_marker():
    """A floor marker of the old arrangement mode: frame 0 idle, frame 1 the current cell."""
    frames = []
    for current in (False, True):
        c = Canvas(16, 16)
        k = 'y' if current else 'w'
        for i in range(4):
            c.set(1 + i, 1, k); c.set(1, 1 + i, k); c.set(14 - i, 1, k); c.set(14, 1 + i, k)
            c.set(1 + i, 14, k); c.set(1, 14 - i, k); c.set(14 - i, 14, k); c.set(14, 14 - i, k)
        if current:
            c.disc(8, 8, 2.5, 'y')
        frames.append(c)
    return frames
