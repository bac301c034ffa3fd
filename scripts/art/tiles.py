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
    if name.startswith('sign_'):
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
        # a round table for two, the stools either side
        c.disc(2.5, 9, 2.5, 'H'); c.disc(13.5, 9, 2.5, 'H')
        c.disc(8, 8, 5, 'j'); c.disc(8, 7.5, 4, 'w'); c.set(7, 6, 'p'); c.set(8, 6, 'T')
        c.vline(8, 13, 15, 'H')
        c.outline('k')
        return c
    if name == 'station_roof':
        c.rect(0, 0, 16, 16, 'n'); c.hline(0, 15, 3, 'G'); c.hline(0, 15, 11, 'G'); c.rect(0, 14, 16, 2, 'k')
        return c
    raise KeyError(name)


def sheet():
    s = Canvas(256, 16 * ((len(TILE_NAMES) + 15) // 16))
    for i, n in enumerate(TILE_NAMES):
        s.paste(paint(n), (i % 16) * 16, (i // 16) * 16)
    return s
