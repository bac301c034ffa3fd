"""Item pictures of data/Items.csv, 16 x 16 each, drawn at scale 4 in the item bar's slots
and the backpack. Each object keeps inside x 2..13, y 2..13 so the slot's rim and its
number stay visible; everything is outlined in ink (k) like the rest of the town's art.
"""
from canvas import Canvas


def _c():
    return Canvas(16, 16)


def _done(c):
    c.outline('k')
    return [c]


def _rows(c, rows, x0=0, y0=0):
    """Paints rows of palette keys ('.' leaves the pixel as it is)."""
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != '.':
                c.set(x0 + i, y0 + j, ch)


def _pearl(c, x, y, body='K', shine='Q', r=1.6):
    c.disc(x, y, r, body)
    c.set(int(x - 0.5), int(y - 0.5), shine)


def _pile(c, body, shine, spots):
    for x, y in spots:
        _pearl(c, x, y, body, shine)


PILE = [(5, 11), (8, 11.5), (11, 11), (6.5, 8.5), (9.5, 8.5), (8, 6)]


def _bowl(c, fill, rim='w', body='B', shade='D'):
    """A small bowl, its contents `fill` heaped above the rim."""
    c.rect(3, 9, 10, 1, rim)
    for j, (x0, x1) in enumerate(((3, 12), (4, 11), (5, 10))):
        c.hline(x0, x1, 10 + j, body)
    c.hline(5, 10, 12, shade)
    c.hline(6, 9, 13, shade)
    c.disc(8, 9, 4.2, fill)
    c.rect(3, 9, 10, 1, rim)


def boba():
    c = _c()
    _pile(c, 'K', 'Q', PILE)
    return _done(c)


def brownsugar_boba():
    c = _c()
    # glossy brown pearls heaped in a puddle of caramel syrup
    c.disc(8, 12, 5.2, 'O')
    c.hline(4, 12, 13, 'Y')
    for x, y in PILE + [(4, 9.5), (12, 9.5)]:
        _pearl(c, x, y - 0.5, 'h', 'o', 1.6)
    c.set(6, 4, 'O'); c.set(6, 5, 'O')  # a drip of syrup on the top pearl
    return _done(c)


def red_bean_raw():
    c = _c()
    for x, y in ((4, 11), (7, 12), (10, 11), (12, 12), (5.5, 8.5), (9, 9), (11.5, 8.5), (7, 6), (10, 6)):
        c.disc(x, y, 1.4, 'R')
        c.set(int(x - 0.5), int(y - 0.5), 'r')
        c.set(int(x + 0.5), int(y), 'w')
    return _done(c)


def sweet_red_bean():
    c = _c()
    _bowl(c, 'R', body='w', shade='W', rim='g')
    for x, y in ((6, 7), (8, 6), (10, 7), (7, 8), (9, 8)):
        c.set(x, y, 'r')
    c.set(5, 8, 'H')
    return _done(c)


def coconut_jelly():
    c = _c()
    for x, y in ((3, 9), (8, 10), (5, 5), (10, 5)):
        c.rect(x, y, 4, 4, 'w')
        c.hline(x, x + 3, y + 3, 'g')
        c.set(x, y, 'W')
        c.set(x + 3, y, 'g')
    return _done(c)


def herbal_jelly():
    c = _c()
    for x, y in ((3, 9), (8, 10), (5, 5), (10, 5)):
        c.rect(x, y, 4, 4, 'n')
        c.hline(x, x + 3, y + 3, 'v')
        c.set(x, y, 'E')
        c.set(x + 1, y, 'E')
    return _done(c)


def bobo():
    c = _c()
    for i, (x, y) in enumerate(PILE + [(4, 8), (12, 8)]):
        _pearl(c, x, y, 'p' if i % 2 else 'w', 'w' if i % 2 else 'W', 1.3)
    return _done(c)


def sago():
    c = _c()
    _bowl(c, 'W', body='b', shade='B')
    for x, y in ((5, 7), (7, 6), (9, 6), (11, 7), (6, 8), (8, 8), (10, 8)):
        c.set(x, y, 'w')
    return _done(c)


def popping_boba():
    c = _c()
    colours = ['o', 'r', 'y', 'p', 'o', 'l']
    for (x, y), col in zip(PILE, colours):
        c.disc(x, y, 1.7, col)
        c.set(int(x - 0.5), int(y - 0.7), 'w')
    return _done(c)


def milk():
    c = _c()
    c.rect(4, 5, 8, 9, 'w')
    c.rect(4, 9, 8, 3, 'B')
    c.hline(4, 11, 13, 'W')
    for i in range(5):  # the gable top
        c.hline(4 + i // 2, 11 - i // 2, 4 - i // 2 + 1, 'w' if i < 4 else 'W')
    c.hline(6, 9, 2, 'W')
    c.vline(11, 5, 12, 'W')
    c.set(6, 10, 'w'); c.set(7, 10, 'w')
    return _done(c)


def black_tea():
    c = _c()
    c.rect(4, 5, 8, 8, 'T')      # a glass of tea
    c.rect(5, 7, 6, 5, 'O')
    c.hline(5, 10, 7, 'o')
    c.vline(4, 5, 12, 'g'); c.vline(11, 5, 12, 'g')
    c.hline(4, 11, 13, 'g')
    c.hline(4, 11, 4, 'w')
    c.set(6, 8, 'y')
    return _done(c)


def matcha():
    c = _c()
    _bowl(c, 'e', body='h', shade='H', rim='j')
    c.disc(8, 8.5, 2.5, 'l')
    c.set(7, 7, 'w')
    c.vline(12, 3, 7, 'j'); c.set(12, 2, 'H')  # the whisk's handle
    return _done(c)


def plastic_cup():
    c = _c()
    c.disc(8, 5, 3.2, 'w')       # the dome lid
    c.rect(3, 5, 10, 1, 'g')
    for j in range(6, 14):
        x0 = 4 + (j - 6) // 4
        x1 = 11 - (j - 6) // 4
        c.hline(x0, x1, j, 'b' if j > 8 else 'w')
        c.set(x0, j, 'g'); c.set(x1, j, 'g')
    c.vline(9, 1, 5, 'r')        # the straw
    c.set(6, 9, 'w')
    return _done(c)


def ice():
    c = _c()
    for x, y in ((3, 8), (8, 9), (6, 4)):
        c.rect(x, y, 5, 5, 'b')
        c.hline(x, x + 4, y, 'w'); c.vline(x, y, y + 4, 'w')
        c.hline(x + 1, x + 4, y + 4, 'B')
        c.set(x + 1, y + 1, 'w')
    return _done(c)


def cassava():
    c = _c()
    # a thick root tapering from its cut end (lower left) to the tip (upper right)
    for i in range(10):
        x, y = 3.5 + i, 11.5 - i * 0.8
        c.disc(x, y, 2.9 - i * 0.24, 'h')
    for i in range(9):
        c.set(int(4 + i), int(10 - i * 0.8), 'j')
    for i in range(3, 9, 2):  # rings of the bark
        c.set(int(3.5 + i), int(12.5 - i * 0.8), 'H')
    c.disc(3.5, 11.5, 2.2, 'w')   # the cut end, white inside
    c.set(3, 11, 't')
    c.set(13, 3, 'H')
    return _done(c)


def _leaves(c, light, mid, dark, rolled=False):
    spots = ((5, 10), (9, 11), (11, 8), (7, 7), (4, 7), (9, 5), (6, 12))
    for x, y in spots:
        if rolled:
            c.disc(x, y, 1.4, mid); c.set(x - 1, y - 1, light); c.set(x, y, dark)
        else:
            c.hline(x - 1, x + 1, y, mid); c.set(x + 2, y - 1, mid); c.set(x - 1, y - 1, light)
            c.set(x, y + 1, dark)


def oolong_leaves():
    c = _c()
    _leaves(c, 'e', 'E', 'n', rolled=True)
    return _done(c)


def four_season_leaves():
    c = _c()
    for x, y, flip in ((4, 6, False), (8, 9, True), (6, 11, False), (10, 5, True)):
        for i in range(4):
            c.hline(x + (0 if not flip else 0), x + 3, y + i - 1, 'l' if i < 2 else 'e')
        c.set(x + 3, y - 2, 'l'); c.set(x, y + 2, 'E')
        c.set(x + 1, y, 'E'); c.set(x + 2, y + 1, 'E')
    return _done(c)


def black_tea_leaves():
    c = _c()
    _leaves(c, 'h', 'H', 'k')
    c.set(8, 8, 'O')
    return _done(c)


def taro():
    c = _c()
    c.disc(8, 9, 4.6, 'm')
    c.disc(8, 10, 3.6, 'P')
    for y in (7, 10, 12):
        c.hline(5, 11, y, 'h')
    c.disc(6.5, 7.5, 1.2, 'w')
    c.vline(8, 2, 4, 'e'); c.set(9, 2, 'l'); c.set(7, 3, 'E')
    return _done(c)


SEEDS = {
    # crop: the packet's band and the crop drawn on it
    'cassava': ('h', 'j'),
    'redBean': ('R', 'r'),
    'oolong': ('E', 'e'),
    'fourSeason': ('e', 'l'),
    'taro': ('P', 'm'),
    'blackTea': ('H', 'O'),
}


def seed_packet(crop):
    def make():
        dark, light = SEEDS[crop]
        c = _c()
        c.rect(4, 3, 8, 10, 'w')
        c.hline(4, 11, 3, 'W')          # the folded top
        c.hline(4, 11, 12, 'W')
        c.vline(11, 4, 11, 'W')
        c.rect(4, 5, 8, 5, dark)
        c.disc(8, 7.5, 1.8, light)    # the crop on the label
        c.set(8, 5, 'e'); c.set(9, 5, 'l')
        for x in (5, 8, 10):          # seeds at the bottom
            c.set(x, 11, 'h')
        return _done(c)
    return make


def fish():
    c = _c()
    c.disc(7, 8, 3.6, 'b')
    c.disc(6, 9, 2.6, 'B')
    c.hline(4, 10, 6, 'w')
    for i in range(4):  # the tail
        c.vline(10 + i, 8 - i, 8 + i, 'B')
    c.set(4, 7, 'k')
    c.set(5, 10, 'w')
    return _done(c)


def hoe():
    c = _c()
    _rows(c, [
        '........GGgg....',
        '.......GgggwG...',
        '........hGgwwG..',
        '.......hj..GwwG.',
        '......hj....Gw..',
        '.....hj.........',
        '....hj..........',
        '...hj...........',
        '..hj............',
        '.hj.............',
    ], 0, 3)
    return _done(c)


def water_can():
    c = _c()
    c.rect(4, 6, 7, 7, 'B')
    c.hline(4, 10, 6, 'b'); c.vline(4, 6, 12, 'b')
    c.hline(4, 10, 12, 'D')
    for i in range(4):  # the spout
        c.set(11 + i, 9 - i, 'B')
    c.hline(13, 14, 4, 'g')
    c.hline(5, 9, 3, 'G'); c.vline(5, 3, 5, 'G'); c.vline(9, 3, 5, 'G')  # the handle
    c.set(7, 9, 'w')
    return _done(c)


def axe():
    c = _c()
    _rows(c, [
        '......GGgg......',
        '.....wggGGhh....',
        '....wwggGhj.....',
        '....wwggGj......',
        '.....wgGhj......',
        '......Ghj.......',
        '......hj........',
        '.....hj.........',
        '....hj..........',
        '...hj...........',
        '..hj............',
    ], 0, 2)
    return _done(c)


def fishing_rod():
    c = _c()
    for i in range(11):
        c.set(2 + i, 13 - i, 'h' if i < 4 else 'j')
    c.disc(4.5, 10.5, 1.4, 'G')  # the reel
    c.vline(13, 3, 10, 'g')       # the line and its float
    c.set(13, 11, 'r'); c.set(13, 12, 'w')
    return _done(c)


def unknown_item():
    c = _c()
    c.rect(3, 4, 10, 9, 't')
    c.hline(3, 12, 4, 'j'); c.hline(3, 12, 12, 'T')
    q = ['.##.', '#..#', '...#', '..#.', '.#..', '....', '.#..']
    for j, row in enumerate(q):
        for i, ch in enumerate(row):
            if ch == '#':
                c.set(6 + i, 5 + j, 'H')
    return _done(c)


SPRITES = [
    ('spr_item_boba', 'boba.spr', 'Tapioca pearls.', boba),
    ('spr_item_brownsugarBoba', 'brownsugar_boba.spr', 'Brown-sugar pearls in their syrup.', brownsugar_boba),
    ('spr_item_redBeanRaw', 'red_bean_raw.spr', 'Raw red beans.', red_bean_raw),
    ('spr_item_sweetRedBean', 'sweet_red_bean.spr', 'A bowl of sweet red beans.', sweet_red_bean),
    ('spr_item_coconutJelly', 'coconut_jelly.spr', 'Coconut jelly cubes.', coconut_jelly),
    ('spr_item_herbalJelly', 'herbal_jelly.spr', 'Herbal (grass) jelly cubes.', herbal_jelly),
    ('spr_item_bobo', 'bobo.spr', 'Small pink and white bobo pearls.', bobo),
    ('spr_item_sago', 'sago.spr', 'A bowl of sago.', sago),
    ('spr_item_poppingBoba', 'popping_boba.spr', 'Popping pearls in fruit colours.', popping_boba),
    ('spr_item_milk', 'milk.spr', 'A carton of milk.', milk),
    ('spr_item_blackTea', 'black_tea.spr', 'A glass of black tea.', black_tea),
    ('spr_item_matcha', 'matcha.spr', 'Matcha in a bowl, with the whisk.', matcha),
    ('spr_item_plasticCup', 'plastic_cup.spr', 'A plastic cup with a dome lid and a straw.', plastic_cup),
    ('spr_item_ice', 'ice.spr', 'Ice cubes.', ice),
    ('spr_item_cassava', 'cassava.spr', 'A cassava root.', cassava),
    ('spr_item_oolongLeaves', 'oolong_leaves.spr', 'Rolled oolong tea leaves.', oolong_leaves),
    ('spr_item_fourSeasonLeaves', 'four_season_leaves.spr', 'Fresh four-season tea leaves.', four_season_leaves),
    ('spr_item_blackTeaLeaves', 'black_tea_leaves.spr', 'Dried black tea leaves.', black_tea_leaves),
    ('spr_item_taro', 'taro.spr', 'A taro.', taro),
    ('spr_item_seed_cassava', 'seed_cassava.spr', 'A packet of cassava cuttings.', seed_packet('cassava')),
    ('spr_item_seed_redBean', 'seed_red_bean.spr', 'A packet of red bean seeds.', seed_packet('redBean')),
    ('spr_item_seed_oolong', 'seed_oolong.spr', 'A packet of oolong tea seeds.', seed_packet('oolong')),
    ('spr_item_seed_fourSeason', 'seed_four_season.spr', 'A packet of four-season tea seeds.', seed_packet('fourSeason')),
    ('spr_item_seed_taro', 'seed_taro.spr', 'A packet of taro seed corms.', seed_packet('taro')),
    ('spr_item_seed_blackTea', 'seed_black_tea.spr', 'A packet of black tea seeds.', seed_packet('blackTea')),
    ('spr_item_fish', 'fish.spr', 'A fish.', fish),
    ('spr_item_hoe', 'hoe.spr', 'The hoe.', hoe),
    ('spr_item_waterCan', 'water_can.spr', 'The watering can.', water_can),
    ('spr_item_axe', 'axe.spr', 'The axe.', axe),
    ('spr_item_fishingRod', 'fishing_rod.spr', 'The fishing rod.', fishing_rod),
    ('spr_item_unknown', 'unknown.spr', "Stand-in for an item whose picture is missing: a parcel with a question mark.",
     unknown_item),
]
