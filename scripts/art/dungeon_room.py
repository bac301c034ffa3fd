#!/usr/bin/env python3
"""Writes rooms/room_Dungeon.json: the night office's empty floor, 208 x 208 cells of 16
pixels, with the tile layers the floor generator paints and the controllers it holds; and the
rooms that stand the earlier floor generators instead (room_Dungeon_old3, _old4), reached only
through an input script's `room` line, listed at the end of rooms/rooms.json.

The floor's reach sets the size: the first room stands in the middle, and the shipped level
grows three hallways (5 cells) and rooms (up to 25 cells) from it each way, about 100 cells.

Run from anywhere: python3 scripts/art/dungeon_room.py, then scripts/export_art.sh.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SIDE = 208

SHEETS = [  # name, columns, rows
    ('spr_tiles_dungeon', 16, 6),
    ('spr_tiles_dungeon_carpet', 2, 1),
    ('spr_tiles_dungeon_window', 2, 1),
    ('spr_tiles_dungeon_ice', 2, 1),
    ('spr_tiles_dungeon_light', 2, 1),
]
# The older tile set of the oldest generators' layers (cells 101 .. 197).
OLD_SHEET = ('spr_tiles_dungeon_old', 16, 13)
# Their layers, added to the rooms that stand them: the older floor under the office's, its
# walls drawn over the walkers as the office's tops are.
OLD_LAYERS = [
    ('Tiles', 'spr_tiles_dungeon_old', True, 1350),
    ('Tiles_test_2', 'spr_tiles_dungeon_old', True, 1250),
    ('Tiles_test_1', 'spr_tiles_dungeon_old', True, 250),
    ('Tiles_test_3', 'spr_tiles_dungeon_old', True, 240),
]

# Bottom to top: the floor, the walls' lower parts, the hidden masks, the floor leftovers, the
# marks left on the floor and the shadows cast on it, the walkers, then the walls' tops and
# faces drawn over them. Every layer states its depth, so adding a layer never moves another.
# The walkers take their depth from their feet (minus their y, down to minus the room's
# height), which puts them above every tile layer; the layers for what is drawn over the
# walkers stand past that: "Laser" (the gun's long shots), "Instances_top", "Top_Effect"
# (beams, lobbed bombs, charge effects) and "Top" (what stands above everything on the floor).
# The light hosts keep their own depths, above all of these.
LAYERS = [  # name, sheet (None: an instance layer), visible, depth
    ('Lighting', None, True, -50),
    ('Tiles_1', 'spr_tiles_dungeon', True, 1400),
    ('Tiles_Ground', 'spr_tiles_dungeon', True, 1300),
    ('Tiles_Ground_Hallway', 'spr_tiles_dungeon', True, 1200),
    ('Ice', 'spr_tiles_dungeon_ice', True, 1100),
    ('Tiles_Carpet', 'spr_tiles_dungeon_carpet', True, 1000),
    ('Tiles_BelowWall', 'spr_tiles_dungeon', True, 900),
    ('AntiSilhouette', 'spr_tiles_dungeon', False, 800),
    # Puddles and other floor hazards, shown through the floor mask above.
    ('Legacy', None, True, 750),
    ('Collision', 'spr_tiles_dungeon', False, 700),
    ('HollowCollision', 'spr_tiles_dungeon', False, 600),
    ('Crack', None, True, 500),
    ('Shadow', None, True, 400),
    ('Instances', None, True, 300),
    ('Tiles_AboveWall', 'spr_tiles_dungeon', True, 200),
    ('Tiles_Window', 'spr_tiles_dungeon_window', True, 100),
    ('ImpulseLight', 'spr_tiles_dungeon_light', False, 0),
    ('Laser', None, True, -4000),
    ('Instances_top', None, True, -4100),
    ('Top_Effect', None, True, -4200),
    ('Top', None, True, -4300),
]

# Placed in this order: the music, the floor (built in its creation), the map, then the run
# controller, which reads the floor's layers when it is created.
INSTANCES = ['obj_impulseLight', 'obj_randomDungeon', 'obj_miniMap', 'obj_dungeonGame']
# The light hosts stand on their own layer, first in the file so that they are made before the
# floor (which casts its walls' shadows on them) and drawn over the whole floor (its depth).
# obj_bulb_over, the overlay host, darkens the view to the glow of its overlay lights (the night
# player's, which walks with it).
LIGHTS = ['obj_bulb', 'obj_bulb_over']


# The rooms of the earlier generators: room name, generator, whether they are the oldest
# (the older layers, no minimap).
VARIANTS = [
    ('room_Dungeon_old4', 'obj_randomDungeon_old4', False),
    ('room_Dungeon_old3', 'obj_randomDungeon_old3', False),
    ('room_Dungeon_old2', 'obj_randomDungeon_old2', True),
    ('room_Dungeon_old', 'obj_randomDungeon_old', True),
]


def write_room(room_name, instances, oldest=False):
    tilesets, gid = [], 1
    sheets = SHEETS + [OLD_SHEET] if oldest else SHEETS
    all_layers = list(LAYERS)
    if oldest:
        # Each older layer goes in by its depth; the light hosts' layer stays first.
        for layer in OLD_LAYERS:
            at = next(i for i in range(1, len(all_layers)) if all_layers[i][3] < layer[3])
            all_layers.insert(at, layer)
    for name, cols, rows in sheets:
        tilesets.append({'firstgid': gid, 'name': name, 'columns': cols, 'tilewidth': 16, 'tileheight': 16,
                         'tilecount': cols * rows, 'image': f'../assets/sprites/tiles/{name}.png',
                         'imagewidth': cols * 16, 'imageheight': rows * 16, 'margin': 0, 'spacing': 0})
        gid += cols * rows
    layers, lid = [], 1
    for name, sheet, visible, depth in all_layers:
        if sheet is None:
            placed = LIGHTS if name == 'Lighting' else instances if name == 'Instances' else []
            first = 1 if name == 'Lighting' else len(LIGHTS) + 1
            objs = [{'id': first + i, 'type': o, 'name': '', 'x': 0, 'y': 0, 'width': 0, 'height': 0, 'point': True,
                     'rotation': 0, 'visible': True} for i, o in enumerate(placed)]
            layer = {'type': 'objectgroup', 'name': name, 'id': lid, 'visible': True, 'opacity': 1, 'x': 0,
                     'y': 0, 'draworder': 'index', 'objects': objs}
            layer['properties'] = [{'name': 'depth', 'type': 'int', 'value': depth}]
            layers.append(layer)
        else:
            layers.append({'type': 'tilelayer', 'name': name, 'id': lid, 'width': SIDE, 'height': SIDE,
                           'visible': visible, 'opacity': 1, 'x': 0, 'y': 0,
                           'properties': [{'name': 'depth', 'type': 'int', 'value': depth},
                                          {'name': 'tileset', 'type': 'string', 'value': sheet}],
                           'data': [0] * (SIDE * SIDE)})
        lid += 1
    room = {'type': 'map', 'version': '1.10', 'tiledversion': '1.10.2', 'orientation': 'orthogonal',
            'renderorder': 'right-down', 'width': SIDE, 'height': SIDE, 'tilewidth': 16, 'tileheight': 16,
            'infinite': False, 'nextlayerid': lid, 'nextobjectid': len(instances) + len(LIGHTS) + 1,
            'properties': [{'name': 'colour', 'type': 'int', 'value': 0x1a1210}],
            'tilesets': tilesets, 'layers': layers}
    text = json.dumps(room, separators=(',', ':'))
    # One layer a line keeps the file readable in a diff.
    text = text.replace('{"type":"tilelayer"', '\n{"type":"tilelayer"').replace('{"type":"objectgroup"', '\n{"type":"objectgroup"')
    open(os.path.join(ROOT, 'rooms', room_name + '.json'), 'w').write(text + '\n')


def main():
    write_room('room_Dungeon', INSTANCES)
    listed_path = os.path.join(ROOT, 'rooms', 'rooms.json')
    listed = json.load(open(listed_path))
    for name, generator, oldest in VARIANTS:
        placed = [generator if o == 'obj_randomDungeon' else o for o in INSTANCES]
        if oldest:
            placed.remove('obj_miniMap')
        write_room(name, placed, oldest)
        if name not in listed['rooms']:
            listed['rooms'].append(name)  # at the end: saved room indices stay
    with open(listed_path, 'w') as f:
        f.write(json.dumps(listed, indent=1) + '\n')


if __name__ == '__main__':
    main()
