"""The town's tile sheet spr_tiles_town: 16 cells of 16 pixels a row.

Cell 0 is the empty tile. TILES names every cell by its index; the room builder
(scripts/art/rooms.py) places tiles by these names.
"""
import random
from canvas import Canvas

TILE_NAMES = [
    # row 0: ground
    'empty', 'solid', 'grass', 'grass_b', 'grass_flowers', 'grass_tuft', 'path', 'path_b',
    'paving', 'paving_b', 'sand', 'sand_b', 'water', 'water_b', 'floor_wood', 'floor_wood_b',
    # row 1: shores and indoor floors
    'shore_n', 'shore_s', 'shore_w', 'shore_e', 'shore_nw', 'shore_ne', 'shore_sw', 'shore_se',
    'floor_tile', 'carpet', 'wall_paper', 'wall_skirt', 'wall_top', 'stairs', 'stairs_side', 'bridge',
    # row 2: buildings
    'roof_red', 'roof_red_eave', 'roof_blue', 'roof_blue_eave', 'roof_green', 'roof_green_eave',
    'house_wall', 'brick_wall', 'window', 'door', 'awning_red', 'awning_yellow', 'awning_blue',
    'awning_pink', 'sign_blank', 'wood_wall',
    # row 3: fences, trees, farm, station
    'fence', 'fence_post', 'tree_tl', 'tree_tr', 'tree_bl', 'tree_br', 'bush', 'rock',
    'soil', 'soil_tilled', 'sprout', 'flower_bed', 'rail', 'platform', 'bench', 'ramp',
    # row 4: shop signs and indoor fittings
    'sign_bun', 'sign_post', 'sign_skewer', 'sign_noodle', 'sign_cake', 'sign_game', 'sign_tea',
    'sign_train', 'sign_bus', 'counter', 'shelf', 'wall_window', 'plant_pot', 'rug_edge',
    'ramp_side', 'station_roof',
    # row 5: decorations shown in Chinese only (the "ChineseOnly" layer)
    'couplet_top', 'couplet_bottom', 'blessing', 'name_board_l', 'name_board_r',
    # and the tables of the cafes and eateries
    'cafe_table',
    # a rug's border around carpet tiles (Map.rug)
    'rug_nw', 'rug_n', 'rug_ne', 'rug_w', 'rug_e', 'rug_sw', 'rug_s', 'rug_se',
    # the game centre: its floor and walls, the neon sign, the prize counter, a vending
    # machine, the token changer and a sofa to wait on
    'floor_arcade', 'floor_arcade_b', 'wall_arcade', 'wall_arcade_skirt', 'neon_l', 'neon_r', 'poster_star',
    'prize_l', 'prize_r', 'vending_t', 'vending_b', 'token_machine', 'sofa_l', 'sofa_r',
    # the noodle shop: long tables and their stools, lanterns, the menu plaques, the stove
    'table_l', 'table_r', 'stool', 'lantern', 'menu_plaque', 'stove', 'noren',
    # the station: the timetable board, a long bench, the kiosk, signs, a bin and planters
    'timetable_tl', 'timetable_tr', 'timetable_bl', 'timetable_br', 'bench_l', 'bench_r',
    'kiosk_tl', 'kiosk_tm', 'kiosk_tr', 'kiosk_bl', 'kiosk_bm', 'kiosk_br', 'sign_exit', 'bin', 'planter_l',
    'planter_r',
    # the cake shop's glass case on its counter, the skewer grill
    'cake_case', 'grill',
]
T = {n: i for i, n in enumerate(TILE_NAMES)}


def _grass(c, seed, flowers=False, tuft=False):
    c.rect(0, 0, 16, 16, 'e')
    c.speckle(0, 0, 16, 16, 'lE', 26, seed)
    if tuft:
        for x, y in ((4, 9), (10, 5), (12, 12)):
            c.set(x, y, 'E'); c.set(x - 1, y - 1, 'l'); c.set(x + 1, y - 1, 'l'); c.set(x, y - 2, 'l')
    if flowers:
        rnd = random.Random(seed)
        for _ in range(5):
            x, y = rnd.randrange(1, 15), rnd.randrange(1, 15)
            k = rnd.choice('wyp')
            c.set(x, y, k); c.set(x + 1, y, k); c.set(x, y + 1, k); c.set(x + 1, y + 1, 'Y')


def _path(c, seed):
    c.rect(0, 0, 16, 16, 't')
    c.speckle(0, 0, 16, 16, 'TjW', 22, seed)


def _paving(c, seed):
    c.rect(0, 0, 16, 16, 'g')
    for y in (0, 8):
        c.hline(0, 15, y, 'G')
    off = seed % 2 * 4
    for x in (off, off + 8):
        c.vline(x, 1, 7, 'G')
        c.vline((x + 4) % 16, 9, 15, 'G')
    c.speckle(0, 0, 16, 16, 'wW', 6, seed)


def _sand(c, seed):
    c.rect(0, 0, 16, 16, 'W')
    c.speckle(0, 0, 16, 16, 'tw', 20, seed)


def _water(c, seed, sparkle=False):
    c.rect(0, 0, 16, 16, 'B')
    rnd = random.Random(seed)
    for _ in range(4):
        x, y = rnd.randrange(0, 13), rnd.randrange(1, 15)
        c.hline(x, x + 3, y, 'b')
    if sparkle:
        c.set(7, 6, 'w'); c.set(8, 6, 'b'); c.set(3, 12, 'w')
    c.speckle(0, 0, 16, 16, 'D', 8, seed + 1)


def _wood_floor(c, seed):
    c.rect(0, 0, 16, 16, 'h')
    for y in (3, 7, 11, 15):
        c.hline(0, 15, y, 'H')
    rnd = random.Random(seed)
    for y in (0, 4, 8, 12):
        c.hline(0, 15, y, 'j')
        c.vline(rnd.randrange(16), y, y + 2, 'H')
    c.speckle(0, 0, 16, 16, 'T', 4, seed)


def _shore(c, side):
    _water(c, 7)
    sand = Canvas(16, 16)
    _sand(sand, 9)
    for y in range(16):
        for x in range(16):
            inside = {
                'n': y < 6, 's': y > 9, 'w': x < 6, 'e': x > 9,
                'nw': x < 6 or y < 6, 'ne': x > 9 or y < 6, 'sw': x < 6 or y > 9, 'se': x > 9 or y > 9,
            }[side]
            if inside:
                c.set(x, y, sand.get(x, y))
    # the foam line where sand meets water
    for y in range(16):
        for x in range(16):
            if c.get(x, y) in 'Bb' and any(c.get(x + dx, y + dy) in 'Wtw'
                                             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(x, y, 'w' if (x + y) % 3 else 'b')


def _roof(c, main, dark, eave):
    c.rect(0, 0, 16, 16, main)
    for y in range(1, 16, 4):
        c.hline(0, 15, y, dark)
        for x in range(y % 8, 16, 8):
            c.vline(x, y - 3 if y > 3 else 0, y, dark)
    if eave:
        c.rect(0, 12, 16, 4, dark)
        c.hline(0, 15, 15, 'k')
        for x in range(1, 16, 3):
            c.set(x, 13, main)


def _awning(c, a, b):
    for x in range(16):
        c.vline(x, 0, 11, a if (x // 4) % 2 == 0 else b)
    for x in range(16):
        if (x // 2) % 2 == 0:
            c.set(x, 12, a if (x // 4) % 2 == 0 else b)
    c.hline(0, 15, 0, 'k')


def _sign(c, icon):
    c.rect(0, 2, 16, 12, 'h')
    c.frame(0, 2, 16, 12, 'H')
    c.rect(2, 4, 12, 8, 'w')
    icon(c)


def _icons():
    def bun(c):
        c.disc(8, 8.5, 3.5, 'W'); c.hline(6, 10, 6, 'w'); c.set(7, 8, 'T'); c.set(9, 8, 'T')
    def post(c):
        c.rect(4, 6, 8, 5, 'y'); c.frame(4, 6, 8, 5, 'Y'); c.set(6, 7, 'Y'); c.set(7, 8, 'Y'); c.set(8, 8, 'Y'); c.set(9, 7, 'Y')
    def skewer(c):
        for i in range(8):
            c.set(4 + i, 11 - i, 'H')
        for cx, cy in ((6, 9), (8, 7), (10, 5)):
            c.rect(cx - 1, cy - 1, 2, 2, 'O')
    def noodle(c):
        c.rect(4, 8, 8, 3, 'r'); c.hline(3, 12, 7, 'R'); c.hline(5, 10, 6, 'y'); c.vline(10, 4, 7, 'H'); c.vline(12, 4, 7, 'H')
    def cake(c):
        c.rect(5, 7, 6, 4, 'p'); c.hline(5, 10, 7, 'w'); c.set(8, 5, 'r'); c.set(8, 6, 'w')
    def game(c):
        c.rect(4, 7, 8, 4, 'm'); c.set(5, 8, 'k'); c.set(6, 8, 'k'); c.set(10, 8, 'r'); c.set(9, 9, 'y')
    def tea(c):
        c.rect(6, 6, 4, 6, 'T'); c.hline(5, 10, 5, 'w'); c.vline(9, 3, 5, 'r')
        c.set(7, 10, 'k'); c.set(8, 11, 'k')
    def train(c):
        c.rect(4, 5, 8, 6, 'B'); c.rect(5, 6, 6, 2, 'b'); c.set(5, 11, 'k'); c.set(10, 11, 'k')
    def bus(c):
        c.rect(3, 6, 10, 5, 'o'); c.rect(4, 7, 8, 2, 'b'); c.set(5, 11, 'k'); c.set(10, 11, 'k')
    return [bun, post, skewer, noodle, cake, game, tea, train, bus]


def _slice(big, name, names, cols):
    """The cell of a picture of several cells: names in reading order, `cols` a row."""
    i = names.index(name)
    ox, oy = (i % cols) * 16, (i // cols) * 16
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            c.set(x, y, big.get(ox + x, oy + y))
    return c


def _arcade_floor(c, seed):
    # a dark carpet scattered with bright confetti shapes
    c.rect(0, 0, 16, 16, 'Q')
    c.speckle(0, 0, 16, 16, 'q', 14, seed)
    rnd = random.Random(seed + 40)
    for _ in range(3):
        x, y, k = rnd.randrange(1, 14), rnd.randrange(1, 14), rnd.choice('mpyb')
        if rnd.random() < 0.5:
            c.hline(x, x + 2, y, k)
        else:
            c.set(x, y, k); c.set(x + 1, y + 1, k); c.set(x - 1, y + 1, k)


def _neon():
    """The game centre's neon sign, two cells wide: a joystick and a star in glowing tubes
    on a dark board."""
    big = Canvas(32, 16)
    big.rect(1, 2, 30, 12, 'v'); big.frame(1, 2, 30, 12, 'K')
    # joystick: a pink ball on a stick, a base
    big.disc(8, 6.5, 2.2, 'p'); big.set(7, 5, 'w')
    big.vline(8, 8, 10, 'm'); big.hline(5, 11, 11, 'm'); big.hline(5, 11, 12, 'P')
    # a star in yellow
    for x, y in ((23, 4), (22, 6), (23, 6), (24, 6), (20, 7), (21, 7), (22, 7), (23, 7), (24, 7), (25, 7),
                 (26, 7), (22, 8), (23, 8), (24, 8), (21, 9), (22, 9), (24, 9), (25, 9), (20, 10), (26, 10),
                 (23, 5)):
        big.set(x, y, 'y')
    big.set(23, 7, 'w')
    # the glow around the tubes
    for y in range(3, 13):
        for x in range(2, 30):
            if big.get(x, y) == 'v' and any(big.get(x + dx, y + dy) in 'pmyw'
                                            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                big.set(x, y, 'q')
    return big


def _prize():
    """The prize counter, two cells: a glass case of plush toys on a wooden base."""
    big = Canvas(32, 16)
    big.rect(0, 0, 32, 11, 'b'); big.frame(0, 0, 32, 11, 'D')
    for x in (10, 21):
        big.vline(x, 1, 9, 'D')
    # plush toys: a bear, a cat, a bunny, each a head with ears
    for cx, k, d in ((5, 'o', 'O'), (15.5, 'p', 'P'), (26, 'y', 'Y')):
        big.disc(cx, 6.5, 3, k); big.set(int(cx) - 2, 3, d); big.set(int(cx) + 2, 3, d)
        big.set(int(cx) - 1, 6, 'k'); big.set(int(cx) + 1, 6, 'k'); big.set(int(cx), 8, d)
    big.hline(1, 30, 1, 'w'); big.set(2, 2, 'w'); big.set(3, 2, 'w')
    big.rect(0, 11, 32, 5, 'h'); big.hline(0, 31, 11, 'j'); big.hline(0, 31, 15, 'H')
    for x in range(4, 32, 8):
        big.vline(x, 12, 14, 'H')
    return big


def _vending():
    big = Canvas(16, 32)
    big.rect(1, 1, 14, 30, 'r'); big.frame(1, 1, 14, 30, 'R')
    big.rect(3, 3, 7, 18, 'b'); big.frame(3, 3, 7, 18, 'D')
    for i, y in enumerate((5, 10, 15)):
        for j, x in enumerate((4, 6, 8)):
            big.rect(x, y, 1, 3, 'ypwlo'[(i + j) % 5])
        big.hline(4, 8, y + 3, 'D')
    big.rect(11, 4, 2, 6, 'n'); big.set(11, 5, 'y'); big.set(12, 7, 'l')   # buttons and the coin slot
    big.rect(3, 23, 10, 4, 'k'); big.hline(4, 11, 24, 'n')                  # the tray
    big.hline(2, 13, 2, 'o')
    return big


def _timetable():
    """The departures board on two posts, two cells wide and two tall."""
    big = Canvas(32, 32)
    big.rect(1, 1, 30, 18, 'D'); big.frame(0, 0, 32, 20, 'k')
    big.rect(2, 2, 28, 3, 'B')
    for x in range(4, 28, 4):  # the board's heading
        big.hline(x, x + 2, 3, 'w')
    for i, y in enumerate((7, 10, 13, 16)):
        big.hline(3, 6, y, 'y'); big.set(7, y, 'Y'); big.hline(8, 10, y, 'y')   # the time
        big.hline(13, 22 - i % 2 * 3, y, 'w')                                    # the stop
        big.hline(25, 28, y, 'l' if i else 'o')                                  # on time / boarding
    for x in (6, 25):
        big.rect(x, 20, 2, 11, 'n'); big.vline(x + 1, 20, 30, 'G')
    big.hline(4, 9, 31, 'k'); big.hline(23, 28, 31, 'k')
    return big


def _kiosk():
    """The platform kiosk, three cells by two: a striped awning over a counter of papers,
    drinks and sweets."""
    big = Canvas(48, 32)
    for x in range(48):
        big.vline(x, 0, 10, 'e' if (x // 6) % 2 == 0 else 'w')
    for x in range(0, 48, 6):
        big.set(x + 2, 11, 'e'); big.set(x + 3, 11, 'e')
    big.hline(0, 47, 0, 'k')
    big.rect(1, 12, 46, 19, 'h'); big.frame(0, 12, 48, 20, 'k')
    big.rect(2, 13, 44, 6, 'H')                     # the dark window behind the counter
    for x in range(3, 45, 3):                       # bottles and cans on the back shelf
        big.rect(x, 14, 2, 4, 'bryol'[x % 5])
    big.rect(1, 19, 46, 3, 'j'); big.hline(1, 46, 19, 'w')   # the counter top
    for x, k in ((4, 'w'), (10, 'W'), (16, 'w')):   # folded newspapers
        big.rect(x, 20, 5, 2, k); big.hline(x, x + 4, 21, 'g')
    for x in (28, 32, 36):                          # jars of sweets
        big.rect(x, 17, 3, 4, 'b'); big.set(x + 1, 18, 'p'); big.set(x + 1, 19, 'y')
    big.rect(2, 23, 44, 8, 'o'); big.frame(2, 23, 44, 8, 'O')
    big.rect(20, 25, 8, 4, 'w'); big.frame(20, 25, 8, 4, 'O')  # the kiosk's name plate
    big.hline(22, 25, 27, 'R')
    return big


def paint(name):
    c = Canvas(16, 16)
    if name == 'empty':
        return c
    if name == 'solid':  # only on hidden collision layers; a plain marker in the editor
        c.rect(0, 0, 16, 16, 'r'); c.frame(0, 0, 16, 16, 'R')
        for i in range(16):
            c.set(i, i, 'R'); c.set(15 - i, i, 'R')
        return c
    simple = {
        'grass': lambda: _grass(c, 1), 'grass_b': lambda: _grass(c, 2),
        'grass_flowers': lambda: _grass(c, 3, flowers=True), 'grass_tuft': lambda: _grass(c, 4, tuft=True),
        'path': lambda: _path(c, 5), 'path_b': lambda: _path(c, 6),
        'paving': lambda: _paving(c, 0), 'paving_b': lambda: _paving(c, 1),
        'sand': lambda: _sand(c, 7), 'sand_b': lambda: _sand(c, 8),
        'water': lambda: _water(c, 9), 'water_b': lambda: _water(c, 10, sparkle=True),
        'floor_wood': lambda: _wood_floor(c, 11), 'floor_wood_b': lambda: _wood_floor(c, 12),
    }
    if name in simple:
        simple[name]()
        return c
    if name.startswith('shore_'):
        _shore(c, name[6:])
        return c
    if name == 'floor_tile':
        for y in range(16):
            for x in range(16):
                c.set(x, y, 'w' if ((x // 8) + (y // 8)) % 2 == 0 else 'W')
        c.hline(0, 15, 15, 'g'); c.vline(15, 0, 15, 'g')
        return c
    if name == 'carpet':
        c.rect(0, 0, 16, 16, 'P')
        for y in range(0, 16, 4):
            for x in range(y % 8 // 2, 16, 4):
                c.set(x, y + 1, 'p')
        return c
    if name.startswith('rug_'):
        # the carpet with a gold band two pixels in from its outer edges and a dark hem
        side = name[4:]
        c.paste(paint('carpet'), 0, 0)
        n, s_, w, e = 'n' in side, 's' in side, 'w' in side, 'e' in side
        for i in range(16):
            if n:
                c.set(i, 0, 'R'); c.set(i, 2, 'y'); c.set(i, 3, 'Y'); c.set(i, 1, 'P')
            if s_:
                c.set(i, 15, 'R'); c.set(i, 13, 'y'); c.set(i, 12, 'Y'); c.set(i, 14, 'P')
            if w:
                c.set(0, i, 'R'); c.set(2, i, 'y'); c.set(3, i, 'Y'); c.set(1, i, 'P')
            if e:
                c.set(15, i, 'R'); c.set(13, i, 'y'); c.set(12, i, 'Y'); c.set(14, i, 'P')
        # corners: the bands meet, the hem rounds off
        for (cx, cy) in ((0, 0), (15, 0), (0, 15), (15, 15)):
            if (cy == 0) == n and (cy == 15) == s_ and (cx == 0) == w and (cx == 15) == e:
                c.set(cx, cy, '.')
        return c
    if name == 'wall_paper':
        c.rect(0, 0, 16, 16, 'W')
        for x in range(0, 16, 4):
            c.vline(x, 0, 15, 't')
        c.speckle(0, 0, 16, 16, 'w', 6, 13)
        return c
    if name == 'wall_skirt':
        c.rect(0, 0, 16, 16, 'W')
        for x in range(0, 16, 4):
            c.vline(x, 0, 9, 't')
        c.rect(0, 10, 16, 6, 'h'); c.hline(0, 15, 10, 'j'); c.hline(0, 15, 15, 'H')
        return c
    if name == 'wall_top':
        c.rect(0, 0, 16, 16, 'K'); c.hline(0, 15, 15, 'n'); c.speckle(0, 0, 16, 14, 'k', 10, 14)
        return c
    if name == 'stairs':
        # four steps a cell: a pale tread, its nosing, then the dark riser below
        for y in range(16):
            c.hline(0, 15, y, ('W', 't', 't', 'T')[y % 4])
        c.rect(0, 0, 2, 16, 'H'); c.rect(14, 0, 2, 16, 'H')
        return c
    if name == 'stairs_side':
        c.rect(0, 0, 16, 16, 'H')
        for y in range(0, 16, 4):
            c.hline(0, 15 - y, 15 - y, 'h')
        c.vline(7, 0, 15, 'j')
        return c
    if name == 'bridge':
        for x in range(16):
            c.vline(x, 0, 15, 'h' if x % 4 else 'H')
        c.hline(0, 15, 0, 'j'); c.hline(0, 15, 15, 'H')
        c.speckle(0, 0, 16, 16, 'T', 5, 15)
        return c
    roofs = {'roof_red': ('r', 'R'), 'roof_blue': ('B', 'D'), 'roof_green': ('e', 'E')}
    for base, (m, d) in roofs.items():
        if name == base:
            _roof(c, m, d, False); return c
        if name == base + '_eave':
            _roof(c, m, d, True); return c
    if name == 'house_wall':
        c.rect(0, 0, 16, 16, 'w'); c.hline(0, 15, 7, 'W'); c.hline(0, 15, 15, 'W'); c.vline(0, 0, 15, 'W')
        return c
    if name == 'brick_wall':
        c.rect(0, 0, 16, 16, 'o')
        for y in range(0, 16, 4):
            c.hline(0, 15, y, 'O')
            for x in range((y // 4) % 2 * 4, 16, 8):
                c.vline(x, y, y + 3, 'O')
        return c
    if name == 'wood_wall':
        for x in range(16):
            c.vline(x, 0, 15, 'j' if x % 5 else 'h')
        c.speckle(0, 0, 16, 16, 'h', 6, 16)
        return c
    if name in ('window', 'wall_window'):
        c.rect(0, 0, 16, 16, 'w' if name == 'window' else 'W')
        c.rect(3, 2, 10, 11, 'H'); c.rect(4, 3, 8, 9, 'b'); c.vline(7, 3, 11, 'w'); c.hline(4, 11, 7, 'w')
        c.set(5, 4, 'w'); c.set(5, 5, 'w'); c.hline(2, 13, 13, 'j')
        return c
    if name == 'door':
        c.rect(0, 0, 16, 16, 'w'); c.rect(3, 1, 10, 15, 'h'); c.frame(3, 1, 10, 15, 'H')
        c.rect(5, 3, 6, 4, 'b'); c.set(10, 10, 'y')
        return c
    awnings = {'awning_red': 'r', 'awning_yellow': 'y', 'awning_blue': 'B', 'awning_pink': 'p'}
    if name in awnings:
        _awning(c, awnings[name], 'w')
        return c
    if name == 'sign_blank':
        _sign(c, lambda c: None)
        return c
    if name.startswith('sign_') and name != 'sign_exit':
        order = ['sign_bun', 'sign_post', 'sign_skewer', 'sign_noodle', 'sign_cake', 'sign_game', 'sign_tea',
                 'sign_train', 'sign_bus']
        _sign(c, _icons()[order.index(name)])
        return c
    if name == 'fence':
        c.rect(0, 5, 16, 2, 'j'); c.rect(0, 10, 16, 2, 'j'); c.hline(0, 15, 6, 'h'); c.hline(0, 15, 11, 'h')
        for x in (2, 10):
            c.rect(x, 2, 3, 13, 'j'); c.vline(x + 2, 2, 14, 'h'); c.set(x + 1, 2, 'w')
        return c
    if name == 'fence_post':
        c.rect(6, 1, 4, 14, 'j'); c.vline(9, 1, 14, 'h'); c.hline(6, 9, 14, 'H')
        return c
    if name.startswith('tree_'):
        big = Canvas(32, 32)
        big.disc(16, 12, 11, 'E'); big.disc(14, 10, 9, 'e'); big.disc(12, 8, 5, 'l')
        big.speckle(6, 3, 20, 16, 'E', 16, 18); big.speckle(6, 3, 16, 12, 'l', 10, 19)
        big.rect(13, 21, 6, 9, 'h'); big.vline(18, 21, 29, 'H'); big.hline(11, 20, 30, 'H')
        big.outline('k')
        ox = 0 if name in ('tree_tl', 'tree_bl') else 16
        oy = 0 if name in ('tree_tl', 'tree_tr') else 16
        for y in range(16):
            for x in range(16):
                c.set(x, y, big.get(ox + x, oy + y))
        return c
    if name == 'bush':
        c.disc(8, 9, 6.5, 'E'); c.disc(7, 8, 5, 'e'); c.disc(6, 6, 2, 'l'); c.outline('k')
        return c
    if name == 'rock':
        c.disc(8, 10, 5, 'G'); c.disc(7, 9, 3.5, 'g'); c.set(6, 8, 'w'); c.outline('k')
        return c
    if name in ('soil', 'soil_tilled', 'sprout'):
        c.rect(0, 0, 16, 16, 'h'); c.speckle(0, 0, 16, 16, 'Hj', 20, 20)
        if name != 'soil':
            for y in (3, 8, 13):
                c.hline(1, 14, y, 'H'); c.hline(1, 14, y - 1, 'j')
        if name == 'sprout':
            for x in (4, 11):
                c.set(x, 6, 'e'); c.set(x - 1, 5, 'l'); c.set(x + 1, 5, 'l'); c.set(x, 11, 'e'); c.set(x + 1, 10, 'l')
        return c
    if name == 'flower_bed':
        c.rect(0, 0, 16, 16, 'h'); c.frame(0, 0, 16, 16, 'H')
        for i, (x, y) in enumerate(((3, 4), (8, 3), (12, 5), (4, 10), (9, 11), (13, 10))):
            c.disc(x, y, 2, 'e'); c.set(x, y - 1, 'rpymwr'[i]); c.set(x - 1, y - 1, 'rpymwr'[i])
        return c
    if name == 'rail':
        c.rect(0, 0, 16, 16, 'G'); c.speckle(0, 0, 16, 16, 'ng', 20, 21)
        for x in (1, 9):
            c.rect(x, 2, 5, 12, 'H')
        c.hline(0, 15, 4, 'g'); c.hline(0, 15, 11, 'g'); c.hline(0, 15, 5, 'n'); c.hline(0, 15, 12, 'n')
        return c
    if name == 'platform':
        c.rect(0, 0, 16, 16, 'g'); c.rect(0, 12, 16, 4, 'y')
        for x in range(0, 16, 4):
            c.rect(x, 12, 2, 4, 'k')
        return c
    if name == 'bench':
        c.rect(1, 5, 14, 3, 'j'); c.rect(1, 9, 14, 2, 'h'); c.vline(2, 11, 14, 'n'); c.vline(13, 11, 14, 'n')
        return c
    if name == 'ramp':
        for y in range(16):
            c.hline(0, 15, y, 'g' if y % 3 else 'G')
        c.hline(0, 15, 0, 'w')
        return c
    if name == 'ramp_side':
        for y in range(16):
            for x in range(16):
                c.set(x, y, 'G' if x < 16 - y else 'g')
        return c
    if name == 'counter':
        c.rect(0, 0, 16, 6, 'j'); c.hline(0, 15, 0, 'w'); c.rect(0, 6, 16, 10, 'h'); c.hline(0, 15, 6, 'H')
        c.vline(7, 7, 15, 'H')
        return c
    if name == 'shelf':
        c.rect(0, 0, 16, 16, 'h'); c.frame(0, 0, 16, 16, 'H')
        for y, ks in ((2, 'ryBp'), (8, 'oley')):
            c.hline(1, 14, y + 4, 'H')
            for i, k in enumerate(ks):
                c.rect(2 + i * 3, y, 2, 4, k)
        return c
    if name == 'plant_pot':
        c.rect(5, 10, 6, 5, 'O'); c.hline(4, 11, 10, 'o'); c.disc(8, 6, 4.5, 'e'); c.disc(7, 5, 2, 'l'); c.outline('k')
        return c
    if name == 'rug_edge':
        c.rect(0, 0, 16, 16, 'P')
        c.hline(0, 15, 1, 'y'); c.hline(0, 15, 14, 'y')
        for x in range(0, 16, 2):
            c.set(x, 15, 'W')
        return c
    if name in ('couplet_top', 'couplet_bottom'):
        # a strip of red paper with brush strokes in gold, hung beside a door at the new year
        c.rect(5, 0, 6, 16, 'r'); c.vline(5, 0, 15, 'R'); c.vline(10, 0, 15, 'R')
        for y in (2, 8) if name == 'couplet_top' else (1, 7, 12):
            c.hline(6, 9, y, 'y'); c.vline(8, y, y + 3, 'y'); c.set(6, y + 2, 'Y'); c.set(9, y + 3, 'Y')
        return c
    if name == 'blessing':
        # the diamond of red paper with a blessing stroke pattern, pasted on doors and walls
        for y in range(16):
            half = 7 - abs(7 - y) if y < 15 else 0
            c.hline(7 - half, 8 + half, y, 'r')
        c.hline(5, 10, 5, 'y'); c.vline(7, 4, 11, 'y'); c.hline(5, 10, 8, 'Y'); c.hline(6, 9, 11, 'y'); c.set(10, 10, 'y')
        return c
    if name in ('name_board_l', 'name_board_r'):
        c.rect(0, 3, 16, 10, 'D'); c.hline(0, 15, 3, 'k'); c.hline(0, 15, 12, 'k')
        c.vline(0 if name == 'name_board_l' else 15, 3, 12, 'k')
        for x in (3, 9):
            c.hline(x, x + 4, 6, 'w'); c.vline(x + 2, 5, 10, 'w'); c.set(x, 9, 'w'); c.set(x + 4, 9, 'w')
        return c
    if name == 'cafe_table':
        # a round table for two under a cloth, a cake and a cup on it, a chair either side
        for x0 in (0, 12):
            c.rect(x0, 5, 4, 7, 'P'); c.rect(x0 + (0 if x0 == 0 else 3), 3, 1, 9, 'H')   # the backs
            c.rect(x0, 8, 4, 3, 'p')
            c.vline(x0 + 1, 11, 14, 'H')
        c.disc(8, 7.5, 5.2, 'W'); c.disc(8, 7, 4.5, 'w')
        c.rect(5, 5, 3, 3, 'p'); c.hline(5, 7, 5, 'w'); c.set(6, 4, 'r')              # a slice of cake
        c.rect(9, 7, 3, 3, 'T'); c.hline(9, 11, 7, 't'); c.set(12, 8, 'T')             # a cup of tea
        c.vline(8, 13, 15, 'H')
        c.outline('k')
        return c
    if name == 'station_roof':
        c.rect(0, 0, 16, 16, 'n'); c.hline(0, 15, 3, 'G'); c.hline(0, 15, 11, 'G'); c.rect(0, 14, 16, 2, 'k')
        return c
    # ---- the game centre
    if name in ('floor_arcade', 'floor_arcade_b'):
        _arcade_floor(c, 30 if name == 'floor_arcade' else 31)
        return c
    if name == 'wall_arcade':
        c.rect(0, 0, 16, 16, 'B')
        for x in (3, 11):
            c.vline(x, 0, 15, 'D')
        c.set(7, 4, 'y'); c.set(6, 5, 'Y'); c.set(8, 5, 'Y'); c.set(7, 6, 'Y'); c.set(14, 11, 'w'); c.set(1, 13, 'b')
        return c
    if name == 'wall_arcade_skirt':
        c.rect(0, 0, 16, 16, 'B')
        for x in (3, 11):
            c.vline(x, 0, 9, 'D')
        c.hline(0, 15, 10, 'p'); c.hline(0, 15, 11, 'P')   # a neon strip along the wall
        c.rect(0, 12, 16, 4, 'v'); c.hline(0, 15, 15, 'k')
        return c
    if name in ('neon_l', 'neon_r'):
        return _slice(_neon(), name, ['neon_l', 'neon_r'], 2)
    if name == 'poster_star':
        c.rect(3, 2, 10, 12, 'm'); c.frame(3, 2, 10, 12, 'k')
        c.rect(4, 3, 8, 6, 'b'); c.disc(8, 6, 2.2, 'y'); c.hline(5, 10, 10, 'w'); c.hline(5, 8, 12, 'w')
        return c
    if name in ('prize_l', 'prize_r'):
        return _slice(_prize(), name, ['prize_l', 'prize_r'], 2)
    if name in ('vending_t', 'vending_b'):
        return _slice(_vending(), name, ['vending_t', 'vending_b'], 1)
    if name == 'token_machine':
        c.rect(3, 1, 10, 14, 'G'); c.frame(3, 1, 10, 14, 'k')
        c.rect(5, 3, 6, 3, 'b'); c.hline(6, 9, 4, 'w')     # the display
        c.disc(8, 9, 1.6, 'y'); c.set(8, 9, 'Y')           # a token
        c.rect(6, 12, 4, 2, 'k')                           # the tray
        c.hline(4, 11, 2, 'g')
        return c
    if name in ('sofa_l', 'sofa_r'):
        big = Canvas(32, 16)
        big.rect(1, 2, 30, 7, 'P'); big.rect(1, 8, 30, 6, 'p'); big.hline(2, 29, 8, 'w')
        big.rect(0, 4, 3, 10, 'P'); big.rect(29, 4, 3, 10, 'P')
        big.vline(16, 9, 13, 'P')
        big.rect(2, 14, 2, 2, 'H'); big.rect(28, 14, 2, 2, 'H')
        big.outline('k')
        return _slice(big, name, ['sofa_l', 'sofa_r'], 2)
    # ---- the noodle shop
    if name in ('table_l', 'table_r'):
        big = Canvas(32, 16)
        big.rect(1, 2, 30, 9, 'j'); big.hline(1, 30, 2, 'w'); big.rect(1, 11, 30, 2, 'h'); big.hline(1, 30, 12, 'H')
        for x in range(4, 30, 7):
            big.vline(x, 4, 10, 't')
        big.rect(2, 13, 2, 3, 'H'); big.rect(28, 13, 2, 3, 'H')
        # two bowls of noodles with chopsticks, soy sauce in the middle
        for bx in (8, 23):
            big.disc(bx, 6.5, 3, 'w'); big.disc(bx, 6.5, 2, 'y'); big.set(bx - 1, 6, 'o'); big.set(bx + 1, 7, 'l')
            big.hline(bx + 2, bx + 5, 4, 'H')
        big.rect(15, 5, 2, 3, 'R'); big.set(15, 4, 'k')
        big.outline('k')
        return _slice(big, name, ['table_l', 'table_r'], 2)
    if name == 'stool':
        c.disc(8, 7, 4.5, 'h'); c.disc(8, 6.5, 3.5, 'r'); c.set(7, 5, 'p')
        c.vline(5, 11, 14, 'H'); c.vline(11, 11, 14, 'H')
        c.outline('k')
        return c
    if name == 'lantern':
        c.vline(8, 0, 2, 'k')
        c.rect(6, 2, 4, 1, 'k')
        c.disc(8, 8, 4.5, 'r'); c.disc(7, 7, 2, 'o')
        for y in (5, 8, 11):
            c.hline(4, 12, y, 'R')
        c.rect(6, 13, 4, 1, 'k'); c.vline(8, 14, 15, 'y')
        c.outline('k')
        return c
    if name == 'menu_plaque':
        c.rect(0, 0, 16, 16, 'W')
        for x in range(0, 16, 4):
            c.vline(x, 0, 15, 't')
        for x in (2, 7, 12):                  # three wooden tablets, each with a dish written down it
            c.rect(x, 2, 3, 12, 'j'); c.frame(x, 2, 3, 12, 'H')
            for y in range(4, 12, 3):
                c.set(x + 1, y, 'k')
        return c
    if name == 'stove':
        c.rect(0, 0, 16, 6, 'G'); c.hline(0, 15, 0, 'g'); c.rect(0, 6, 16, 10, 'n'); c.hline(0, 15, 6, 'k')
        c.disc(8, 3, 4, 'n'); c.disc(8, 2.5, 3, 'g'); c.hline(6, 10, 2, 'w')   # the stock pot
        c.set(5, 0, 'w'); c.set(10, 0, 'w')                                       # steam
        c.rect(3, 9, 3, 3, 'r'); c.rect(10, 9, 3, 3, 'r')                         # the knobs' glow
        return c
    if name == 'noren':
        c.rect(0, 0, 16, 16, 'W')
        c.rect(1, 1, 14, 2, 'H')
        for x in (1, 6, 11):                 # three panels of indigo cloth with a white bowl
            c.rect(x, 3, 4, 11, 'D'); c.set(x + 1, 8, 'w'); c.set(x + 2, 8, 'w'); c.set(x + 1, 9, 'w')
        return c
    # ---- the station
    if name.startswith('timetable_'):
        return _slice(_timetable(), name, ['timetable_tl', 'timetable_tr', 'timetable_bl', 'timetable_br'], 2)
    if name in ('bench_l', 'bench_r'):
        big = Canvas(32, 16)
        big.rect(1, 3, 30, 4, 'B'); big.hline(1, 30, 3, 'b')           # the back rest
        big.rect(1, 8, 30, 3, 'B'); big.hline(1, 30, 8, 'b')           # the seat
        for x in (3, 15, 27):
            big.rect(x, 7, 2, 8, 'n')
        big.outline('k')
        return _slice(big, name, ['bench_l', 'bench_r'], 2)
    if name.startswith('kiosk_'):
        return _slice(_kiosk(), name, ['kiosk_tl', 'kiosk_tm', 'kiosk_tr', 'kiosk_bl', 'kiosk_bm', 'kiosk_br'], 3)
    if name == 'sign_exit':
        c.vline(8, 0, 3, 'n')
        c.rect(1, 4, 14, 8, 'e'); c.frame(1, 4, 14, 8, 'E')
        c.hline(4, 11, 8, 'w'); c.set(10, 7, 'w'); c.set(9, 6, 'w'); c.set(10, 9, 'w'); c.set(9, 10, 'w')
        c.rect(3, 6, 2, 5, 'w')                       # a figure stepping out, then the arrow
        return c
    if name == 'bin':
        c.rect(4, 4, 8, 11, 'G'); c.rect(3, 3, 10, 2, 'n'); c.vline(6, 6, 13, 'g'); c.vline(9, 6, 13, 'g')
        c.outline('k')
        return c
    if name in ('planter_l', 'planter_r'):
        big = Canvas(32, 16)
        big.rect(1, 9, 30, 6, 'O'); big.hline(1, 30, 9, 'o')
        for cx in (5, 11, 17, 23, 28):
            big.disc(cx, 6.5, 3.6, 'e'); big.disc(cx - 1, 5.5, 1.6, 'l')
        for x, k in ((8, 'p'), (14, 'y'), (20, 'w'), (26, 'p')):
            big.set(x, 4, k); big.set(x + 1, 5, k)
        big.outline('k')
        return _slice(big, name, ['planter_l', 'planter_r'], 2)
    if name == 'cake_case':
        # the counter with a glass case on it: a tier of cakes, slices on a plate
        c.paste(paint('counter'), 0, 0)
        c.rect(1, 0, 14, 9, 'b'); c.frame(1, 0, 14, 9, 'D'); c.hline(2, 13, 1, 'w')
        c.rect(3, 4, 5, 4, 'p'); c.hline(3, 7, 4, 'w'); c.set(5, 3, 'r')            # a strawberry cake
        c.rect(9, 5, 4, 3, 'T'); c.hline(9, 12, 5, 't'); c.set(10, 4, 'y')          # a slice of cheesecake
        return c
    if name == 'grill':
        c.rect(0, 0, 16, 7, 'n'); c.hline(0, 15, 0, 'G'); c.rect(0, 7, 16, 9, 'G'); c.hline(0, 15, 7, 'k')
        for x in range(1, 16, 3):                        # the bars over the glowing charcoal
            c.vline(x, 1, 6, 'K')
        c.speckle(1, 1, 14, 6, 'ro', 10, 41)
        for x in (3, 8, 12):                             # skewers laid across
            c.hline(x - 2, x + 2, 3, 'j'); c.rect(x - 1, 2, 2, 3, 'O')
        c.rect(3, 10, 10, 3, 'n')
        return c
    raise KeyError(name)


def sheet():
    s = Canvas(256, 16 * ((len(TILE_NAMES) + 15) // 16))
    for i, n in enumerate(TILE_NAMES):
        s.paste(paint(n), (i % 16) * 16, (i // 16) * 16)
    return s
