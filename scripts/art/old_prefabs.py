#!/usr/bin/env python3
"""Writes data/DungeonRoomData_old.json: the room prefabs of the oldest floor generators
(obj_randomDungeon_old2 and obj_randomDungeon_old), in the older cell order of seven values:

    [Tiles_test_1, Tiles_test_2, Tiles_test_3, Collision, HollowCollision, object or 0, Ice]

Rooms come in the two widths those generators pick, ROOM_SIZE_WIDTH.SMALL (16 cells) and
.MEDIUM (24), each ceil(w x 0.5625) cells high, drawn with the older tile set
(spr_tiles_dungeon_old, see scripts/art/dungeon_art.py):
    101 floor (on Tiles_test_2)    146 wall top    170 wall face
    172 / 173 the edge of a wall on a floor cell's right / left
    148 / 149 a wall corner on a floor cell's top right / top left
    196 / 197 a wall face ending at a side wall on its left / right

Run from anywhere: python3 scripts/art/old_prefabs.py
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SMALL, MEDIUM = 16, 24
ALL_SIDES = [0, 1, 2, 3]


def height(w):
    return math.ceil(w * 0.5625)


def room(w, objects, ice=()):
    """A walled room w wide: two rows of wall on top, one below, a column each side."""
    h = height(w)
    cols = []
    for x in range(w):
        col = []
        for y in range(h):
            cell = [0, 0, 0, 0, 0, 0, 0]
            side = x == 0 or x == w - 1
            if y == 0 or y == h - 1 or side:
                cell[0], cell[3] = 146, 1
            elif y == 1:
                cell[0], cell[3] = 170, 1
            else:
                cell[1] = 101
                if x == 1:
                    cell[2] = 173
                elif x == w - 2:
                    cell[2] = 172
            if (x, y) in ice:
                cell[6] = 1
            col.append(cell)
        cols.append(col)
    for (x, y), name in objects.items():
        assert 1 <= x <= w - 2 and 2 <= y <= h - 2, (x, y, name)
        cols[x][y][5] = name
    return cols


def placement(w, exits=True):
    h = height(w)
    # A hallway's three rows (columns) meet the floor between the walls.
    row, col = (h - 2) // 2 - 1 + 1, w // 2 - 2
    return {'width': w, 'height': h, 'enter_dir': ALL_SIDES, 'exit_dir': ALL_SIDES if exits else [],
            'west': [row], 'east': [row], 'north': [col], 'south': [col]}


def main():
    prefabs = {
        'start': {
            'start_old_s': (SMALL, {(7, 5): 'obj_playerCreater', (2, 2): 'obj_flowerpot_1', (13, 2): 'obj_crate'}),
        },
        'normal': {
            'normal_old_s': (SMALL, {(4, 3): 'obj_enemy_scapegoat', (11, 6): 'obj_enemy_scapegoat',
                                     (2, 6): 'obj_crate', (3, 6): 'obj_box', (12, 3): 'obj_chair_dungeon'}),
            'normal_old_s2': (SMALL, {(8, 4): 'obj_enemy_scapegoat', (2, 2): 'obj_desk_small_2',
                                      (12, 6): 'obj_bomb'}),
            'normal_old_m': (MEDIUM, {(5, 4): 'obj_enemy_scapegoat', (18, 4): 'obj_enemy_scapegoat',
                                      (12, 9): 'obj_enemy_scapegoat', (3, 9): 'obj_desk_long_1',
                                      (19, 9): 'obj_crate', (20, 9): 'obj_box', (11, 3): 'obj_partitionWall_2'},
                             {(x, y) for x in range(8, 16) for y in range(6, 9)}),
        },
        'finish': {
            'finish_old_s': (SMALL, {(7, 4): 'obj_export'}),
            'finish_old_m': (MEDIUM, {(11, 6): 'obj_export', (4, 3): 'obj_flowerpot_1'}),
        },
        'boss': {
            'boss_old_s': (SMALL, {(7, 4): 'obj_export', (3, 3): 'obj_enemy_scapegoat',
                                   (12, 6): 'obj_enemy_scapegoat'}),
            'boss_old_m': (MEDIUM, {(11, 6): 'obj_export', (4, 4): 'obj_enemy_scapegoat',
                                    (19, 4): 'obj_enemy_scapegoat', (12, 10): 'obj_enemy_scapegoat'}),
        },
    }
    doc, date = {}, {}
    for kind, pool in prefabs.items():
        doc[kind] = {}
        for name, entry in pool.items():
            w, objects = entry[0], entry[1]
            ice = entry[2] if len(entry) > 2 else ()
            doc[kind][name] = room(w, objects, ice)
            date[name] = placement(w, exits=kind in ('start', 'normal'))
    doc['Date'] = date
    text = json.dumps(doc, separators=(',', ':'))
    # One prefab a line keeps the file readable in a diff.
    text = text.replace('"start_old', '\n"start_old').replace('"normal_old', '\n"normal_old')
    text = text.replace('"finish_old', '\n"finish_old').replace('"boss_old', '\n"boss_old')
    open(os.path.join(ROOT, 'data', 'DungeonRoomData_old.json'), 'w').write(text + '\n')


if __name__ == '__main__':
    main()
