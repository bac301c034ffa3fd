#!/usr/bin/env python3
"""Writes the night office's text sprites (assets/sprites/dungeon/*.spr) and their manifest
entries: the office tile sheet and its overlay sheets, the gates, the minimap pieces.

Run from anywhere: python3 scripts/art/dungeon_art.py, then scripts/export_art.sh to rebuild
the PNG copies room_Dungeon names. Entries of these sprites in the manifest are replaced where
they stand; new ones are added at the end.

The office sheet spr_tiles_dungeon has 16 cells of 16 pixels a row; the floor builder places
its cells by index:
   1 office floor       2 hallway floor      4 wall top           20 wall face
  49 wall bottom edge   50 west wall side    51 east wall side
  52 / 53 a side wall meeting a bottom edge (the open side right / left)
  68 / 69 a side wall turning into a hallway's top wall (rim left / right)
  84 / 85 a hallway's wall face ending at a room's side wall (end left / right)
The overlay sheets (carpet, window, ice, lamp light) hold their one picture at index 1.

The older sheet spr_tiles_dungeon_old (16 cells a row, 13 rows) is the tile set of the oldest
floor generators' layers "Tiles_test_1..3" (their prefabs in scripts/art/old_prefabs.py):
 101 floor (grey-green lino)       146 wall top          170 wall face
 172 / 173 a wall's edge on the right / left of a floor cell
 148 / 149 a wall corner in the top right / top left of a floor cell
 196 / 197 a wall face ending at a side wall on its left / right
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, write_spr  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'dungeon')

# The night office's own colours (keys not in the shared palette).
COLOURS = [
    ('a', '#7d8aa3'),  # floor carpet tile
    ('A', '#6c7890'),  # floor carpet seam
    ('c', '#8e9ab2'),  # floor fleck
    ('d', '#262a3d'),  # wall top
    ('f', '#33384f'),  # wall top light
    ('i', '#5d6688'),  # wall rim
    ('I', '#8690b4'),  # wall rim highlight
    ('u', '#d8d0bf'),  # wall face paint
    ('U', '#bfb6a2'),  # wall face shade
    ('x', '#8d97b0'),  # wainscot
    ('X', '#6f7894'),  # wainscot shade
    ('z', '#474d66'),  # baseboard
    ('L', '#b5ae9e'),  # hallway lino
    ('M', '#a29b8b'),  # hallway lino seam
    ('N', '#c9c2b2'),  # hallway lino shine
    ('1', '#7a2f3f'),  # rug
    ('2', '#5c2230'),  # rug dark
    ('3', '#c58a4a'),  # rug gold
    ('4', '#9fd4ee'),  # glass
    ('5', '#6fa8cf'),  # glass shade
    ('6', '#e9f6fb'),  # glint
    ('7', '#cfeaf5'),  # ice
    ('8', '#b3dced'),  # ice shade
    ('9', '#ffe7a866'),  # lamp glow
    ('0', '#ffd9706b'),  # lamp glow core
    ('Z', '#e2b13a'),  # hazard yellow
    ('V', '#1f2130'),  # hazard black
    ('F', '#5b6078'),  # post metal
    ('J', '#9aa2bd'),  # post light
    ('C', '#d94b4b'),  # gate lamp red
    ('$', '#14161fd9'),  # minimap ground
    ('%', '#2a2f45e6'),  # minimap grid
]


def tile():
    return Canvas(16, 16)


def office_floor():
    c = tile()
    c.rect(0, 0, 16, 16, 'a')
    # Four carpet squares with a seam between them.
    c.hline(0, 15, 0, 'A')
    c.vline(0, 0, 15, 'A')
    c.hline(0, 15, 8, 'A')
    c.vline(8, 0, 15, 'A')
    c.speckle(1, 1, 15, 15, 'cA', 14, 21)
    return c


def hallway_floor():
    c = tile()
    c.rect(0, 0, 16, 16, 'L')
    c.hline(0, 15, 0, 'M')
    c.hline(0, 15, 15, 'M')
    for x in range(2, 15, 4):
        c.set(x, 5, 'N')
        c.set(x + 1, 10, 'N')
    c.vline(7, 1, 14, 'M')
    return c


def wall_fill(c):
    c.rect(0, 0, 16, 16, 'd')
    c.speckle(0, 0, 16, 16, 'f', 10, 5)


def wall_top():
    c = tile()
    wall_fill(c)
    c.hline(0, 15, 15, 'i')
    return c


def wall_face(end=None):
    c = tile()
    c.rect(0, 0, 16, 16, 'u')
    c.hline(0, 15, 0, 'I')
    c.hline(0, 15, 1, 'U')
    c.rect(0, 9, 16, 4, 'x')
    c.hline(0, 15, 9, 'X')
    c.rect(0, 13, 16, 3, 'z')
    c.hline(0, 15, 13, 'X')
    if end:
        # The end of the hallway's wall where it meets the room's side wall.
        xs = range(0, 3) if end == 'left' else range(13, 16)
        for x in xs:
            c.vline(x, 0, 15, 'd')
        c.vline(3 if end == 'left' else 12, 0, 15, 'i')
    return c


def wall_rims(top=False, bottom=False, left=False, right=False):
    c = tile()
    wall_fill(c)
    if top:
        c.hline(0, 15, 0, 'I')
        c.hline(0, 15, 1, 'i')
    if bottom:
        c.hline(0, 15, 15, 'i')
    if left:
        c.vline(0, 0, 15, 'I')
        c.vline(1, 0, 15, 'i')
    if right:
        c.vline(15, 0, 15, 'I')
        c.vline(14, 0, 15, 'i')
    return c


def office_sheet():
    cells = {
        1: office_floor(),
        2: hallway_floor(),
        4: wall_top(),
        20: wall_face(),
        49: wall_rims(top=True),
        50: wall_rims(right=True),
        51: wall_rims(left=True),
        52: wall_rims(top=True, left=True),
        53: wall_rims(top=True, right=True),
        68: wall_rims(left=True),
        69: wall_rims(right=True),
        84: wall_face('left'),
        85: wall_face('right'),
    }
    sheet = Canvas(256, 96)
    for i, c in cells.items():
        sheet.paste(c, (i % 16) * 16, (i // 16) * 16)
    return sheet


# The older office's colours, for its sheet alone.
OLD_COLOURS = [
    ('a', '#8f9a8a'),  # lino
    ('A', '#7b8676'),  # lino grout
    ('c', '#a4ae9d'),  # lino shine
    ('d', '#2e3431'),  # wall top
    ('f', '#3a423e'),  # wall top fleck
    ('i', '#5f6b63'),  # wall rim
    ('I', '#8d9a90'),  # wall rim light
    ('u', '#c9cdb6'),  # wall paint
    ('U', '#b2b69f'),  # wall paint shade
    ('x', '#6f7d6c'),  # dado
    ('X', '#5a6758'),  # dado shade
    ('z', '#3f4a41'),  # skirting
]


def old_floor():
    c = tile()
    c.rect(0, 0, 16, 16, 'a')
    # Large lino squares, laid in a checker of two shades.
    c.rect(0, 0, 8, 8, 'c')
    c.rect(8, 8, 8, 8, 'c')
    c.hline(0, 15, 15, 'A')
    c.vline(15, 0, 15, 'A')
    c.speckle(0, 0, 16, 16, 'A', 8, 33)
    return c


def old_wall_top():
    c = tile()
    c.rect(0, 0, 16, 16, 'd')
    c.speckle(0, 0, 16, 16, 'f', 9, 12)
    c.hline(0, 15, 15, 'i')
    return c


def old_wall_face(end=None):
    c = tile()
    c.rect(0, 0, 16, 16, 'u')
    c.hline(0, 15, 0, 'I')
    c.rect(0, 8, 16, 5, 'x')
    c.hline(0, 15, 8, 'X')
    c.rect(0, 13, 16, 3, 'z')
    if end:
        xs = range(0, 3) if end == 'left' else range(13, 16)
        for x in xs:
            c.vline(x, 0, 15, 'd')
        c.vline(3 if end == 'left' else 12, 0, 15, 'i')
    return c


def old_edge(right):
    """The thickness of a side wall standing over the floor cell next to it."""
    c = tile()
    xs = range(12, 16) if right else range(0, 4)
    for x in xs:
        c.vline(x, 0, 15, 'd')
    c.vline(12 if right else 3, 0, 15, 'i')
    return c


def old_corner(right):
    """A wall's corner over the top of a floor cell."""
    c = tile()
    x0 = 12 if right else 0
    c.rect(x0, 0, 4, 4, 'd')
    c.hline(x0, x0 + 3, 3, 'i')
    c.vline(12 if right else 3, 0, 3, 'i')
    return c


def old_sheet():
    cells = {
        101: old_floor(),
        146: old_wall_top(),
        148: old_corner(True),
        149: old_corner(False),
        170: old_wall_face(),
        172: old_edge(True),
        173: old_edge(False),
        196: old_wall_face('left'),
        197: old_wall_face('right'),
    }
    sheet = Canvas(256, 208)
    for i, c in cells.items():
        sheet.paste(c, (i % 16) * 16, (i // 16) * 16)
    return sheet


def one_tile_sheet(c):
    s = Canvas(32, 16)
    s.paste(c, 16, 0)
    return s


def rug():
    c = tile()
    c.rect(0, 0, 16, 16, '1')
    for y in range(16):
        for x in range(16):
            if (x + y) % 8 == 0 or (x - y) % 8 == 0:
                c.set(x, y, '2')
    for x, y in ((4, 4), (12, 4), (4, 12), (12, 12), (0, 0), (8, 8)):
        c.set(x, y, '3')
    return c


def window():
    c = tile()
    c.rect(2, 2, 12, 6, '4')
    c.frame(1, 1, 14, 8, 'U')
    c.vline(8, 2, 7, 'U')
    c.hline(2, 7, 6, '5')
    c.hline(9, 13, 6, '5')
    c.set(3, 3, '6')
    c.set(4, 3, '6')
    c.set(10, 3, '6')
    return c


def ice():
    c = tile()
    c.rect(0, 0, 16, 16, '7')
    c.speckle(0, 0, 16, 16, '8', 20, 9)
    for x, y in ((3, 4), (4, 3), (11, 10), (12, 9), (13, 8)):
        c.set(x, y, '6')
    return c


def lamp_glow():
    c = tile()
    c.disc(8, 8, 7.5, '9')
    c.disc(8, 8, 4, '0')
    return c


def gate_frames(closing):
    """A folding security barrier across a hallway: posts at both ends, a striped bar that
    unfolds from the left post (four frames) with a red lamp lit once shut."""
    frames = []
    for step in range(5):
        c = Canvas(48, 16)
        # Floor plates and posts.
        for px in (0, 44):
            c.rect(px, 3, 4, 11, 'F')
            c.vline(px + 1, 3, 13, 'J')
            c.hline(px, px + 3, 14, 'z')
        reach = [0, 10, 20, 31, 40][step]
        if reach:
            for x in range(4, 4 + reach):
                k = 'Z' if ((x // 4) % 2 == 0) else 'V'
                c.vline(x, 6, 9, k)
            c.hline(4, 3 + reach, 5, 'J')
            c.hline(4, 3 + reach, 10, 'z')
        if step == 4:
            c.rect(1, 1, 2, 2, 'C')
            c.rect(45, 1, 2, 2, 'C')
        frames.append(c)
    return frames if closing else frames[::-1]


def map_bg():
    c = Canvas(33, 33)
    c.rect(0, 0, 33, 33, '$')
    for i in range(0, 33, 11):
        c.vline(i, 0, 32, '%')
        c.hline(0, 32, i, '%')
    return c


def map_icon(fill, edge, mark=None):
    c = Canvas(4, 4)
    c.rect(0, 0, 4, 4, fill)
    c.frame(0, 0, 4, 4, edge)
    if mark:
        c.rect(1, 1, 2, 2, mark)
    return c


def map_stub(d):
    if d in (0, 2):
        c = Canvas(3, 4)
        c.hline(0, 2, 1, 'g')
        c.hline(0, 2, 2, 'G')
    else:
        c = Canvas(4, 3)
        c.vline(1, 0, 2, 'g')
        c.vline(2, 0, 2, 'G')
    return c


def map_frame():
    c = Canvas(30, 30)
    c.frame(0, 0, 30, 30, 'k')
    c.frame(1, 1, 28, 28, 'i')
    c.frame(2, 2, 26, 26, 'd')
    for x, y in ((1, 1), (28, 1), (1, 28), (28, 28)):
        c.set(x, y, 'I')
    return c


SPRITES = [
    ('spr_tiles_dungeon', 'tiles_office.spr', 'The night office tile sheet (indices in scripts/art/dungeon_art.py).',
     lambda: [office_sheet()], {'bbox': 'full'}),
    ('spr_tiles_dungeon_carpet', 'tiles_carpet.spr', 'Office rug, cell 1.', lambda: [one_tile_sheet(rug())],
     {'bbox': 'full'}),
    ('spr_tiles_dungeon_window', 'tiles_window.spr', 'Window in a wall face, cell 1.',
     lambda: [one_tile_sheet(window())], {'bbox': 'full'}),
    ('spr_tiles_dungeon_ice', 'tiles_ice.spr', 'Icy floor, cell 1.', lambda: [one_tile_sheet(ice())], {'bbox': 'full'}),
    ('spr_tiles_dungeon_light', 'tiles_light.spr', 'Warm lamp light thrown on a wall, cell 1.',
     lambda: [one_tile_sheet(lamp_glow())], {'bbox': 'full'}),
    ('spr_tiles_dungeon_old', 'tiles_office_old.spr',
     'The older office tile sheet of the oldest floor generators (indices in scripts/art/dungeon_art.py).',
     lambda: [old_sheet()], {'bbox': 'full'}),
    ('spr_gate_close', 'gate_close.spr', 'A hallway gate shutting: the striped barrier unfolds, the lamps light.',
     lambda: gate_frames(True), {'frames': 5, 'fps': 15, 'origin': [0, 0], 'bbox': 'full'}),
    ('spr_gate_open', 'gate_open.spr', 'A hallway gate opening: the barrier folds back into its post.',
     lambda: gate_frames(False), {'frames': 5, 'fps': 15, 'origin': [0, 0], 'bbox': 'full'}),
    ('spr_miniMap_bg', 'minimap_bg.spr', 'The minimap ground, drawn at scale 10.', lambda: [map_bg()], {}),
    ('spr_miniMap_exitRoom', 'minimap_exit.spr', 'Minimap: the lift out.', lambda: [map_icon('e', 'E', 'w')], {}),
    ('spr_miniMap_bossRoom', 'minimap_boss.spr', "Minimap: the boss's room.", lambda: [map_icon('r', 'R', 'y')], {}),
    ('spr_miniMap_discoveredRoom', 'minimap_discovered.spr', 'Minimap: a room seen from next door.',
     lambda: [map_icon('G', 'g')], {}),
    ('spr_miniMap_clearRoom', 'minimap_visited.spr', 'Minimap: a room already visited.',
     lambda: [map_icon('W', 'w')], {}),
    ('spr_miniMap_insideRoom', 'minimap_inside.spr', 'Minimap: the room the player is in.',
     lambda: [map_icon('y', 'w', 'o')], {}),
    ('spr_miniMap_hallwayDir_0', 'minimap_stub_0.spr', 'Minimap: hallway stub to the east.', lambda: [map_stub(0)], {}),
    ('spr_miniMap_hallwayDir_1', 'minimap_stub_1.spr', 'Minimap: hallway stub to the north.', lambda: [map_stub(1)], {}),
    ('spr_miniMap_hallwayDir_2', 'minimap_stub_2.spr', 'Minimap: hallway stub to the west.', lambda: [map_stub(2)], {}),
    ('spr_miniMap_hallwayDir_3', 'minimap_stub_3.spr', 'Minimap: hallway stub to the south.', lambda: [map_stub(3)], {}),
    ('spr_miniMap_frame', 'minimap_frame.spr', 'The minimap frame, drawn at scale 5.', lambda: [map_frame()], {}),
]

# Glyphs the run's hints name, drawn by the engine's painters.
PAINTED = [
    {'name': 'spr_mb_Left', 'painter': 'mouse', 'args': {'button': 'left'}, 'size': [52, 64], 'upscale': 4,
     'origin': 'right-centre'},
    {'name': 'spr_mb_Right', 'painter': 'mouse', 'args': {'button': 'right'}, 'size': [52, 64], 'upscale': 4,
     'origin': 'right-centre'},
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fname, comment, make, _ in SPRITES:
        colours = OLD_COLOURS if name == 'spr_tiles_dungeon_old' else COLOURS
        write_spr(os.path.join(OUT, fname), comment + '\nMade by scripts/art/dungeon_art.py.', make(), colours)
    path = os.path.join(SPR, 'manifest.json')
    man = json.load(open(path))
    entries = {}
    for name, fname, _, _, extra in SPRITES:
        e = {'name': name, 'spr': 'dungeon/' + fname}
        e.update(extra)
        entries[name] = e
    for e in PAINTED:
        entries[e['name']] = e
    out = []
    for s in man['sprites']:
        out.append(entries.pop(s['name'], s))
    out.extend(entries.values())
    lines = [json.dumps(e, ensure_ascii=False) for e in out]
    text = '{\n  "palette": %s,\n  "sprites": [\n    ' % json.dumps(man['palette'])
    text += ',\n    '.join(lines) + '\n  ]\n}\n'
    open(path, 'w').write(text)


if __name__ == '__main__':
    main()
