#!/usr/bin/env python3
"""Adds the furnished office rooms to data/DungeonRoomData.json: an open office of cubicle
rows, a boardroom, a desk floor of long desks and a pantry, between them every furniture kind
and the wall lamps on all four walls. Each room takes the walls and floor of a shipped room of
its size and its own furniture; the prefabs already in the file stay as they are and where
they are, these are added (or rewritten) after them, as the type "office": a fixed layout names
them (the level "34"'s tree is written here), and a random floor may furnish a plain room with
the office of its shape (same size and doors: each office takes the walls of its base room).

Every piece's footprint (from scripts/art/prop_art.py) must lie on the floor, clear of every
other piece and of the two cells inside each doorway, or the script stops naming the piece.

Run from anywhere: python3 scripts/art/office_prefabs.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import prop_art  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
PATH = os.path.join(ROOT, 'data', 'DungeonRoomData.json')

# Footprints relative to an object's origin (the cell's top-left pixel): polygons for the
# desks, boxes (left, top, right, bottom, inclusive pixels) for the rest.
SHAPES = {f'obj_{name}': prop_art.footprint(point, outline) for name, point, outline, _ in prop_art.FURNITURE}
SHAPES['obj_conferenceTable'] = prop_art.footprint((0, -5), [(2, -2), (2, -43), (93, -43), (93, -2)])
BOXES = {
    'obj_waterDispenser_1': (1, -8, 10, -1), 'obj_flowerpot_1': (2, -7, 9, -1), 'obj_partitionWall_2': (0, -10, 15, -1),
    'obj_crate': (1, -10, 14, -1), 'obj_box': (1, -10, 14, -1), 'obj_chair_dungeon': (2, -8, 13, -1),
    'obj_fishTank_dungeon': (1, -12, 30, -1), 'obj_bomb': (1, -10, 14, -1),
}
LAMPS = ('obj_light_dungeon_top', 'obj_light_dungeon_bottom', 'obj_light_dungeon_left', 'obj_light_dungeon_right')


def cells_of(name, cx, cy):
    """The floor cells a piece at cell (cx, cy) covers."""
    ox, oy = 16 * cx, 16 * cy
    out = set()
    if name in SHAPES:
        poly = SHAPES[name]
        xs, ys = [p[0] for p in poly], [p[1] for p in poly]
        for gx in range((ox + min(xs)) // 16, (ox + max(xs)) // 16 + 1):
            for gy in range((oy + min(ys)) // 16, (oy + max(ys)) // 16 + 1):
                pts = [(gx * 16 + a - ox, gy * 16 + b - oy) for a in (4, 12) for b in (4, 12)]
                if any(prop_art.inside(poly, x + 0.5, y + 0.5) for x, y in pts):
                    out.add((gx, gy))
    elif name in BOXES:
        l, t, r, b = BOXES[name]
        for gx in range((ox + l) // 16, (ox + r) // 16 + 1):
            for gy in range((oy + t) // 16, (oy + b) // 16 + 1):
                out.add((gx, gy))
    return out


def furnish(doc, base, name, objects):
    """A copy of `base` holding only `objects` (cell -> object name)."""
    src = doc['normal'][base]
    date = dict(doc['Date'][base])
    w, h = date['width'], date['height']
    grid = copy.deepcopy(src)
    for col in grid:
        for cell in col:
            cell[6] = 0
    lanes = set()
    for side, offs in (('west', date['west']), ('east', date['east']), ('north', date['north']), ('south', date['south'])):
        for o in offs:
            for k in range(-1, 4):
                for d in (1, 2):
                    if side == 'west':
                        lanes.add((d, o + k))
                    elif side == 'east':
                        lanes.add((w - 1 - d, o + k))
                    elif side == 'north':
                        lanes.add((o + k, 1 + d))
                    else:
                        lanes.add((o + k, h - 1 - d))
    taken = {}
    for (cx, cy), obj in objects.items():
        grid[cx][cy][6] = obj
        if obj in LAMPS or obj.startswith('obj_enemy') or obj not in SHAPES and obj not in BOXES:
            continue
        for c in cells_of(obj, cx, cy):
            x, y = c
            if not (0 <= x < w and 0 <= y < h) or src[x][y][0] == 0:
                sys.exit(f'{name}: {obj} at {cx},{cy} leaves the floor at {c}')
            if c in lanes:
                sys.exit(f'{name}: {obj} at {cx},{cy} stands in a doorway at {c}')
            if c in taken:
                sys.exit(f'{name}: {obj} at {cx},{cy} overlaps {taken[c]} at {c}')
            taken[c] = f'{obj} at {cx},{cy}'
    doc.setdefault('office', {})[name] = grid
    doc['Date'][name] = date
    return taken


def dump(doc):
    """The file's own layout: a prefab column a line, a placement record a line."""
    out = ['{']
    kinds = list(doc.items())
    for i, (kind, members) in enumerate(kinds):
        last = i == len(kinds) - 1
        if kind == 'Date':
            out.append('  "Date": {')
            rows = [f'    {json.dumps(n)}: {json.dumps(v)}' for n, v in members.items()]
            out.append(',\n'.join(rows))
            out.append('  }' + ('' if last else ','))
        elif all(isinstance(v, list) for v in members.values()):
            out.append(f'  {json.dumps(kind)}: {{')
            names = list(members.items())
            for j, (n, grid) in enumerate(names):
                out.append(f'    {json.dumps(n)}: [')
                out.append(',\n'.join('      ' + json.dumps(col, separators=(',', ':')) for col in grid))
                out.append('    ]' + ('' if j == len(names) - 1 else ','))
            out.append('  }' + ('' if last else ','))
        else:
            text = json.dumps(members, indent=2)
            out.append(f'  {json.dumps(kind)}: ' + text.replace('\n', '\n  ') + ('' if last else ','))
    return '\n'.join(out + ['}']) + '\n'


def main():
    text = open(PATH).read()
    doc = json.loads(text)
    if '--check-format' in sys.argv:
        print('round trip', 'keeps the file' if dump(doc) == text else 'changes the file')
        return
    used = {}
    used['office_openPlan'] = furnish(doc, 'normal_cubicles', 'office_openPlan', {
        (4, 4): 'obj_desk_corner_1', (6, 4): 'obj_desk_corner_2', (4, 12): 'obj_desk_corner_3',
        (6, 12): 'obj_desk_corner_4', (13, 4): 'obj_desk_corner_5', (13, 12): 'obj_desk_corner_7',
        (5, 8): 'obj_partitionWall_2', (6, 8): 'obj_partitionWall_2', (12, 8): 'obj_partitionWall_2',
        (13, 8): 'obj_partitionWall_2', (7, 6): 'obj_chair_dungeon', (16, 13): 'obj_crate',
        (5, 1): 'obj_light_dungeon_top', (13, 1): 'obj_light_dungeon_top', (0, 10): 'obj_light_dungeon_left',
        (18, 10): 'obj_light_dungeon_right', (4, 14): 'obj_light_dungeon_bottom', (14, 14): 'obj_light_dungeon_bottom',
        (9, 5): 'obj_enemy_scapegoat', (10, 11): 'obj_enemy_scapegoat', (15, 7): 'obj_enemy_monkeyProgrammer',
    })
    used['office_boardroom'] = furnish(doc, 'normal_meeting', 'office_boardroom', {
        (7, 10): 'obj_conferenceTable', (8, 6): 'obj_chair_dungeon', (11, 6): 'obj_chair_dungeon',
        (8, 11): 'obj_chair_dungeon', (11, 11): 'obj_chair_dungeon', (1, 13): 'obj_desk_long_5',
        (13, 13): 'obj_desk_long_4', (17, 4): 'obj_desk_corner_8', (3, 4): 'obj_desk_dungeon_3',
        (6, 1): 'obj_light_dungeon_top', (15, 1): 'obj_light_dungeon_top', (0, 4): 'obj_light_dungeon_left',
        (20, 4): 'obj_light_dungeon_right', (10, 14): 'obj_light_dungeon_bottom',
        (14, 7): 'obj_enemy_hugChair', (5, 8): 'obj_enemy_scapegoat',
    })
    used['office_deskFloor'] = furnish(doc, 'normal_meeting', 'office_deskFloor', {
        (4, 6): 'obj_desk_long_1', (4, 11): 'obj_desk_long_2', (18, 11): 'obj_desk_corner_6',
        (2, 3): 'obj_flowerpot_1', (18, 3): 'obj_flowerpot_1', (16, 4): 'obj_desk_small_2',
        (5, 1): 'obj_light_dungeon_top', (15, 1): 'obj_light_dungeon_top', (0, 11): 'obj_light_dungeon_left',
        (20, 11): 'obj_light_dungeon_right', (4, 14): 'obj_light_dungeon_bottom', (16, 14): 'obj_light_dungeon_bottom',
        (10, 8): 'obj_enemy_scapegoat', (2, 12): 'obj_enemy_printer', (2, 4): 'obj_box',
    })
    used['office_pantry'] = furnish(doc, 'normal_server', 'office_pantry', {
        (3, 10): 'obj_desk_long_6', (14, 10): 'obj_desk_long_7', (4, 3): 'obj_waterDispenser_1',
        (12, 5): 'obj_desk_small_3', (13, 4): 'obj_desk_dungeon_1', (12, 16): 'obj_flowerpot_1',
        (3, 4): 'obj_fishTank_dungeon', (4, 16): 'obj_chair_dungeon',
        (3, 1): 'obj_light_dungeon_top', (13, 1): 'obj_light_dungeon_top', (0, 13): 'obj_light_dungeon_left',
        (16, 13): 'obj_light_dungeon_right', (3, 16): 'obj_light_dungeon_bottom', (13, 16): 'obj_light_dungeon_bottom',
        (8, 12): 'obj_enemy_coffeeCup', (5, 8): 'obj_enemy_scapegoat',
    })
    # The lobby, the open plan off it, the pantry and the boardroom off that, the lift off the
    # boardroom.
    doc['34'] = {'room_0': 'start_lobby', 'room_1': {
        'room_0': 'office_openPlan', 'room_1': {
            'room_0': 'office_pantry', 'room_1': 'office_boardroom', 'room_2': {'room_0': 'finish_elevator'}}}}
    kinds = {o for grid in doc['office'].values() for col in grid for cell in col for o in [cell[6]] if o}
    for t in ('start', 'normal', 'reward', 'finish'):
        kinds |= {cell[6] for grid in doc[t].values() for col in grid for cell in col if cell[6]}
    missing = [f'obj_{n}' for n, *_ in prop_art.FURNITURE if f'obj_{n}' not in kinds]
    missing += [o for o in ('obj_conferenceTable', 'obj_waterDispenser_1', 'obj_flowerpot_1') + LAMPS if o not in kinds]
    if missing:
        sys.exit('not placed in any room: ' + ', '.join(missing))
    open(PATH, 'w').write(dump(doc))
    if '--show' in sys.argv:
        for name, taken in used.items():
            d = doc['Date'][name]
            print(name)
            for y in range(d['height']):
                print(''.join('#' if doc['office'][name][x][y][0] == 0 else
                              (taken[(x, y)].split()[0][4:6] if (x, y) in taken else '.') for x in range(d['width'])))


if __name__ == '__main__':
    main()
