#!/usr/bin/env python3
"""Writes the story's cutscene rooms (rooms/*_cutScenes.json) from the town's layouts.

Run: python3 scripts/art/cutscene_rooms.py (after rooms.py). Each cutscene room is the town
room it shows (the same ground, buildings and furniture, from rooms.py), without the town's
controllers, signs and townsfolk, with its one host and the authored paths its cutscene
steps walk. The shop's cutscene room is laid out here: the counter with its stations, the
floor where the shop's furniture stands, the door. Paths are drawn in room pixels from where
each walker stands when its walk starts (the game moves a path to its walker anyway).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import rooms  # noqa: E402
from mapkit import dump_compact  # noqa: E402

ROOT = rooms.ROOT


def copy_of(town, name, keep=lambda o: False):
    """The town room's map under a new name, keeping only the instances `keep` accepts."""
    m = rooms.ROOMS[town]()
    m.name = name
    m.objects = [o for o in m.objects if keep(o)]
    m.paths = []
    return m


def path(m, number, points, speeds=None):
    m.paths.append((number, [(float(x), float(y)) for x, y in points], speeds))


def not_exit(o):
    return 'target_room' not in o['props'] and not o['type'].endswith('_controller')


def trainstation():
    m = copy_of('room_trainstation', 'room_trainstation_cutScenes')
    m.obj('obj_trainStation_cutScenes', 0, 0)
    # The train rolls in from the left, slowing to a stop with its front at x 300; the player
    # steps off onto the platform; the train pulls away to the right.
    path(m, 101, [(0, 125), (200, 125), (305, 125)], [100, 100, 5])
    path(m, 102, [(184, 116), (184, 96), (184, 80)])
    path(m, 103, [(300, 125), (340, 125), (420, 125), (760, 125)], [20, 45, 100, 100])
    return m


def busstation():
    m = copy_of('room_busstation', 'room_busstation_cutScenes', keep=lambda o: 'target_room' in o['props'])
    m.fill(5, 4, 10, 1, 'paving', alt='paving_b')  # the bay the bus waits in
    m.obj('obj_busStation_cutScenes', 0, 0)
    # The kerb beside the bus's door: the step waits until the player walks in.
    m.obj('obj_cutscene_trigger', 128, 80, 56, 24)
    path(m, 104, [(153, 70), (190, 70), (260, 70), (480, 70)], [20, 45, 100, 100])
    return m


def business_region():
    town = rooms.ROOMS['room_businessRegion']()
    m = copy_of('room_businessRegion', 'room_businessRegion_cutScenes')
    # The business region's first eighteen instances, then the shop's old back-room exit,
    # which keeps no hours here.
    m.objects = town.objects[:18]
    m.exit('room_beveragesShop_preparation', 252, 176, (608, 420, 16, 12))
    m.obj('obj_businessRegion_cutScenes', 0, 0)
    path(m, 111, [(970, 493), (860, 493), (784, 493)], [100, 100, 5])
    path(m, 112, [(784, 493), (740, 493), (640, 493), (380, 493)], [20, 50, 100, 100])
    path(m, 113, [(752, 464), (700, 466), (640, 464)])
    path(m, 114, [(640, 464), (580, 462), (520, 464)])
    path(m, 115, [(272, 475), (380, 475), (430, 475)], [100, 100, 5])
    path(m, 116, [(427, 475), (496, 475), (502, 475)], [100, 100, 5])
    path(m, 117, [(572, 464), (583.25, 464)])
    path(m, 118, [(548, 464), (552, 444), (552, 424)])
    path(m, 119, [(583.25, 464), (566, 456), (560, 440), (558, 426)])
    return m


# The shop's counter stations, by object name (the shop's day builds them), and where each
# stands: the cup stack and the boxes along the back wall, the till on the counter.
STATIONS = [('obj_cups', 96, 48), ('obj_ingredientsBox', 144, 48), ('obj_sink', 176, 48),
            ('obj_liquidMilk', 208, 48), ('obj_liquidBlackTea', 240, 48), ('obj_cashRegister', 112, 88)]


def shop():
    """The shop floor as the story sees it: the counter across the top with the stations
    behind it, the seating below (the shop's own furniture, laid out by the host at
    (16 + x, 112 + y)), the door at the bottom right."""
    m = rooms.interior('room_beveragesShop_0_cutScenes', 21, 14, floor='floor_tile')
    m.put('Tiles_1', 16, 13, 'door', False)
    m.put('Tiles_Ground', 16, 12, 'rug_edge')
    for x in range(4, 17):
        m.put('Tiles_1', x, 5, 'counter')
    for x in (2, 3, 17, 18):
        m.put('Tiles_1', x, 2, 'shelf')
    for x in (5, 10, 15):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.put('Tiles_1', 1, 2, 'plant_pot')
    m.put('Tiles_1', 19, 2, 'plant_pot')
    m.put('Tiles_1', 1, 12, 'plant_pot')
    m.put('Tiles_1', 19, 12, 'plant_pot')
    m.rug(3, 7, 12, 4)
    m.obj('obj_beveragesShop_cutScenes', 0, 0)
    for obj, x, y in STATIONS:
        m.obj(obj, x, y)
    # The opening's tour.
    path(m, 131, [(240, 168), (296, 168), (296, 64), (224, 64)])
    path(m, 132, [(256, 216), (256, 128)])
    path(m, 133, [(224, 64), (160, 64)])
    path(m, 134, [(256, 128), (176, 112)])
    path(m, 135, [(160, 64), (192, 64)])
    # The evening tutorials: Suzuko comes in by the door and goes again.
    path(m, 151, [(260, 208), (260, 176), (232, 150)])
    path(m, 152, [(232, 150), (200, 110)])
    path(m, 153, [(224, 64), (200, 64)])
    path(m, 154, [(88, 104), (88, 136), (256, 200), (256, 222)])
    path(m, 155, [(224, 64), (136, 64)])
    path(m, 156, [(232, 150), (136, 104)])
    # The guided first drink: the customer to the counter; the manager along the stations.
    path(m, 161, [(144, 108), (144, 100)])
    path(m, 162, [(224, 64), (96, 64)])
    path(m, 163, [(144, 100), (112, 100)])
    path(m, 164, [(96, 64), (144, 64)])
    path(m, 165, [(144, 64), (208, 64)])
    path(m, 166, [(208, 64), (240, 64)])
    path(m, 167, [(240, 64), (112, 64)])
    return m


def living_downstairs():
    m = copy_of('room_livingroom_1F', 'room_livingroom_1F_cutScenes', keep=not_exit)
    m.obj('obj_livingRoom_cutScenes', 0, 0)
    path(m, 141, [(224, 152), (64, 152), (40, 136), (24, 120)])
    path(m, 142, [(256, 160), (72, 160), (44, 140), (28, 124)])
    path(m, 145, [(192, 72), (228, 72)])
    return m


def living_upstairs():
    m = copy_of('room_livingroom_2F', 'room_livingroom_2F_cutScenes',
                keep=lambda o: not o['type'].endswith('_controller'))
    m.obj('obj_livingRoom_cutScenes', 0, 0)
    path(m, 143, [(336, 156), (240, 156), (232, 120)])
    path(m, 144, [(336, 156), (264, 156), (264, 96)])
    path(m, 145, [(192, 72), (228, 72)])
    return m


BUILDERS = [trainstation, busstation, business_region, shop, living_downstairs, living_upstairs]


def main():
    listed_path = os.path.join(ROOT, 'rooms', 'rooms.json')
    listed = json.load(open(listed_path))
    for build in BUILDERS:
        m = build()
        m.close_edges()
        with open(os.path.join(ROOT, 'rooms', m.name + '.json'), 'w') as f:
            f.write(dump_compact(m.to_json()))
        if m.name not in listed['rooms']:
            listed['rooms'].append(m.name)
    with open(listed_path, 'w') as f:
        f.write(json.dumps(listed, indent=1) + '\n')


if __name__ == '__main__':
    main()
