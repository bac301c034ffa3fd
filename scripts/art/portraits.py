"""The dialogue portraits: busts of the player, the shop manager (dianzhang) and Suzuko, one
sprite per mood. 64 x 80 art with the origin at the bottom middle; the box draws them at
scale 4, standing on its lower edge.

A portrait is built in layers: the back hair, the body and clothes, the neck and head, the
face of the mood, the front hair, then one outline around it all.
"""
from canvas import Canvas

W, H = 64, 80
HEAD_CX, HEAD_CY, HEAD_RX, HEAD_RY = 32, 36, 14.5, 16


def _ellipse(c, cx, cy, rx, ry, k, y_from=-999, y_to=999):
    for y in range(H):
        for x in range(W):
            if y_from <= y <= y_to and ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                c.set(x, y, k)


def _torso(c, cloth, shade):
    """Shoulders and chest from y 58 down, rounded at the top corners."""
    for y in range(58, H):
        inset = max(0, 6 - (y - 58)) if y < 64 else 0
        c.hline(7 + inset, 56 - inset, y, cloth)
    # shade under the arms and along the left side
    for y in range(62, H):
        c.set(8, y, shade)
        c.set(9, y, shade)
        c.set(55, y, shade)
    c.hline(8, 55, H - 1, shade)
    # the arms hang beside the chest: a seam from the shoulder down
    for y in range(64, H):
        c.set(15, y, shade)
        c.set(48, y, shade)
    c.set(14, 63, shade)
    c.set(49, 63, shade)


def _neck(c):
    c.rect(27, 49, 10, 11, 's')
    c.hline(27, 36, 50, 'S')
    c.hline(28, 35, 51, 'S')


def _head(c):
    _ellipse(c, HEAD_CX, HEAD_CY, HEAD_RX, HEAD_RY, 's')
    # ears
    c.rect(16, 36, 2, 6, 's')
    c.rect(46, 36, 2, 6, 's')
    c.set(16, 38, 'S')
    c.set(47, 38, 'S')
    # the jaw's shaded side
    for y in range(40, 52):
        for x in range(18, 46):
            if c.get(x, y) == 's' and c.get(x - 2, y) in '.':
                c.set(x, y, 'S')


def _eye(c, x, y, mood, side):
    """An eye with its top-left at (x, y): 4 wide, 5 high, a highlight at the top."""
    if mood == 'happy':
        # a closed, smiling eye: an arc
        c.hline(x, x + 3, y + 2, 'k')
        c.set(x - 1, y + 3, 'k')
        c.set(x + 4, y + 3, 'k')
        return
    if mood == 'shy':
        c.hline(x, x + 3, y + 3, 'k')
        c.hline(x + 1, x + 2, y + 4, 'k')
        return
    tall = 6 if mood == 'surprised' else 5
    top = y - 1 if mood == 'surprised' else y
    c.rect(x, top, 4, tall, 'k')
    c.rect(x + 1, top + 1, 2, tall - 2, 'D')
    c.set(x + 1, top + 1, 'w')
    if mood == 'surprised':
        c.set(x + 2, top + 1, 'w')
    # eyes looking aside while worried
    if mood == 'worried':
        c.set(x + (2 if side < 0 else 1), top + tall - 2, 'b')
    c.hline(x - 1, x + 4, top - 1, 'k')  # the lashes' line


def _brows(c, mood, hair):
    lx, rx, y = 23, 37, 31
    if mood == 'surprised':
        y -= 2
    if mood == 'serious':
        c.hline(lx, lx + 4, y + 1, hair)
        c.set(lx + 4, y + 2, hair)
        c.hline(rx, rx + 4, y + 1, hair)
        c.set(rx, y + 2, hair)
        return
    if mood in ('worried', 'shy'):
        c.hline(lx, lx + 3, y + 1, hair)
        c.set(lx + 4, y, hair)
        c.hline(rx + 1, rx + 4, y + 1, hair)
        c.set(rx, y, hair)
        return
    c.hline(lx, lx + 4, y, hair)
    c.hline(rx, rx + 4, y, hair)


def _mouth(c, mood):
    x, y = 32, 46
    if mood == 'happy':
        c.hline(x - 3, x + 2, y - 1, 'k')
        c.hline(x - 2, x + 1, y, 'R')
        c.hline(x - 1, x, y + 1, 'r')
        c.set(x - 2, y + 1, 'k')
        c.set(x + 1, y + 1, 'k')
    elif mood == 'surprised':
        c.rect(x - 1, y - 1, 3, 3, 'k')
        c.set(x, y, 'R')
    elif mood == 'serious':
        c.hline(x - 2, x + 1, y, 'k')
        c.set(x - 3, y + 1, 'k')
        c.set(x + 2, y + 1, 'k')
    elif mood == 'worried':
        c.set(x - 2, y, 'k')
        c.hline(x - 1, x, y - 1, 'k')
        c.set(x + 1, y, 'k')
    elif mood == 'shy':
        c.hline(x - 1, x, y, 'K')
    else:  # normal: a small smile
        c.set(x - 2, y - 1, 'k')
        c.hline(x - 1, x, y, 'k')
        c.set(x + 1, y - 1, 'k')


def _face(c, mood, hair_dark):
    _eye(c, 24, 36, mood, -1)
    _eye(c, 37, 36, mood, 1)
    _brows(c, mood, hair_dark)
    c.set(32, 42, 'S')  # the nose
    blush = mood in ('happy', 'shy', 'normal')
    if blush:
        for bx in (21, 41):
            c.hline(bx, bx + 2, 43, 'p')
    if mood == 'shy':
        for bx in (20, 40):
            c.hline(bx, bx + 4, 42, 'p')
            c.hline(bx + 1, bx + 3, 44, 'p')
    if mood == 'worried':  # a bead of sweat
        c.set(47, 30, 'b')
        c.rect(46, 31, 2, 2, 'b')
        c.set(47, 31, 'w')
    _mouth(c, mood)


def _fringe(c, hair, dark, light, parts):
    """The hair on top of the head and the fringe over the forehead. parts: x ranges whose
    strands hang lower (the fringe's locks)."""
    _ellipse(c, HEAD_CX, HEAD_CY - 3, HEAD_RX + 2.5, HEAD_RY, hair, y_to=28)
    for x0, x1, drop in parts:
        for x in range(x0, x1 + 1):
            for y in range(26, 29 + drop):
                c.set(x, y, hair)
    # the sides down to the ears
    c.rect(15, 26, 4, 12, hair)
    c.rect(45, 26, 4, 12, hair)
    # shade under the fringe, a shine on top
    for x in range(18, 47):
        for y in range(27, 34):
            if c.get(x, y) == hair and c.get(x, y + 1) == 's':
                c.set(x, y, dark)
    for x, y in ((24, 22), (25, 21), (26, 21), (27, 20), (28, 20), (29, 20), (36, 21), (37, 21)):
        c.set(x, y, light)


# --- the three speakers ---------------------------------------------------------------------

def _player(mood):
    hair, dark, light = 'H', 'k', 'h'
    c = Canvas(W, H)
    # the ponytail, behind the head on the right
    _ellipse(c, 49, 42, 5, 12, hair)
    _ellipse(c, 50, 44, 1.6, 7, light)
    _torso(c, 'w', 'W')
    # the apron: tea-coloured bib with a yellow hem and straps
    c.rect(20, 66, 24, 14, 'T')
    c.hline(20, 43, 66, 'Y')
    c.vline(21, 60, 66, 'T')
    c.vline(42, 60, 66, 'T')
    c.rect(29, 70, 6, 5, 't')  # the pocket
    c.hline(29, 34, 70, 'j')
    # the shirt's collar
    c.hline(25, 38, 58, 'W')
    c.set(27, 59, 'W')
    c.set(36, 59, 'W')
    _neck(c)
    _head(c)
    _face(c, mood, dark)
    _fringe(c, hair, dark, light, [(19, 24, 3), (27, 31, 1), (35, 40, 2), (42, 45, 4)])
    # the shop's red headband across the hair
    for x in range(17, 48):
        y = 24 if 21 < x < 43 else 25
        if c.get(x, y) in (hair, dark, light):
            c.set(x, y, 'r')
            c.set(x, y - 1, 'r' if c.get(x, y - 1) in (hair, light) else c.get(x, y - 1))
    c.outline('k')
    return c


def _dianzhang(mood):
    hair, dark, light = 'K', 'k', 'n'
    c = Canvas(W, H)
    # the bun on top
    _ellipse(c, 32, 13, 7, 6, hair)
    c.hline(28, 31, 10, light)
    c.hline(26, 38, 18, 'e')  # the green hair tie
    _torso(c, 'P', 'R')
    # a green apron over the rose cardigan, with the shop's cup stitched on
    c.rect(18, 64, 28, 16, 'e')
    c.hline(18, 45, 64, 'E')
    c.vline(19, 59, 64, 'E')
    c.vline(44, 59, 64, 'E')
    c.rect(29, 69, 6, 7, 'w')
    c.hline(29, 34, 69, 'W')
    c.set(30, 74, 'k')
    c.set(32, 74, 'k')
    c.set(33, 73, 'k')
    # the blouse's white collar
    c.hline(26, 37, 58, 'w')
    c.hline(27, 36, 59, 'w')
    _neck(c)
    _head(c)
    _face(c, mood, dark)
    # round glasses
    for gx in (22, 35):
        c.frame(gx, 34, 8, 8, 'Y')
    c.hline(30, 34, 37, 'Y')
    _fringe(c, hair, dark, light, [(18, 22, 5), (23, 30, 2), (31, 32, 0), (33, 41, 2), (42, 46, 5)])
    # a loose strand and the earrings
    c.vline(46, 38, 46, hair)
    c.set(16, 43, 'y')
    c.set(47, 43, 'y')
    c.outline('k')
    return c


def _suzuko(mood):
    hair, dark, light = 'o', 'O', 'y'
    c = Canvas(W, H)
    # two twin tails, behind and beside the head
    _ellipse(c, 11, 46, 5, 13, hair)
    _ellipse(c, 53, 46, 5, 13, hair)
    _ellipse(c, 10, 49, 2, 7, dark)
    _ellipse(c, 54, 49, 2, 7, dark)
    _torso(c, 'm', 'D')
    # a sailor collar and a red bow
    for y in range(58, 66):
        c.hline(22 - (y - 58), 22 + (y - 58) // 2, y, 'w')
        c.hline(41 - (y - 58) // 2, 41 + (y - 58), y, 'w')
    c.hline(15, 23, 65, 'B')
    c.hline(40, 48, 65, 'B')
    c.rect(28, 60, 8, 4, 'r')
    c.rect(30, 64, 4, 4, 'r')
    c.set(31, 61, 'R')
    c.set(32, 61, 'R')
    _neck(c)
    _head(c)
    _face(c, mood, dark)
    _fringe(c, hair, dark, light, [(18, 21, 4), (22, 26, 2), (28, 30, 3), (33, 36, 1), (38, 42, 3), (43, 46, 4)])
    # the hair ties of the tails: blue beads
    c.rect(14, 30, 3, 3, 'B')
    c.rect(47, 30, 3, 3, 'B')
    c.set(15, 30, 'b')
    c.set(48, 30, 'b')
    c.outline('k')
    return c


SPEAKERS = {
    'player': (_player, ('normal', 'happy', 'surprised', 'worried')),
    'dianzhang': (_dianzhang, ('normal', 'happy', 'surprised', 'serious')),
    'suzuko': (_suzuko, ('normal', 'happy', 'surprised', 'shy')),
}

DESCRIBED = {
    'player': 'The player, a young barista: dark ponytail, the red headband and tea apron of the shop',
    'dianzhang': 'The shop manager: dark hair in a bun, round glasses, a green apron over a rose cardigan',
    'suzuko': 'Suzuko: orange twin tails, a lilac sailor top with a red bow',
}


def portraits():
    """(sprite name, file name, comment, canvas) for every speaker and mood."""
    out = []
    for who, (paint, moods) in SPEAKERS.items():
        for mood in moods:
            out.append((f'spr_portrait_{who}_{mood}', f'portrait_{who}_{mood}.spr',
                        f'{DESCRIBED[who]}; {mood}.', paint(mood)))
    return out
