#!/usr/bin/env python3
"""Writes the free drink-making room, rooms/room_beveragesShop_bartending_free.json.

Run: python3 scripts/art/drink_rooms.py (after drink_art.py, which draws the back room).
The room is one picture, spr_bartending_backroom, and four instances in creation order: the
make station first (the shelf's tiles take their depth from it), then the shelf controller
(it makes the grid the cup registers in), the cup on its mat at the counter's left, and the
drink simulation. The shelf's cubbies and the counter's coasters in the picture stand where
the shelf controller puts its blocks and slots.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
NAME = 'room_beveragesShop_bartending_free'
CUP = (92, 157)  # the cup sprite's origin is near its foot: it stands on the mat


def point(oid, cls, x, y):
    return {'id': oid, 'name': '', 'type': cls, 'x': x, 'y': y, 'width': 0, 'height': 0, 'rotation': 0,
            'visible': True, 'point': True}


def group(lid, name, objects):
    return {'type': 'objectgroup', 'name': name, 'id': lid, 'x': 0, 'y': 0, 'opacity': 1, 'visible': True,
            'draworder': 'index', 'objects': objects}


def free_room():
    instances = [point(1, 'obj_bartending_makeStation_free', 0, 0),
                 point(2, 'obj_bartending_free_ingredient', 0, 0),
                 point(3, 'obj_buttonCup_free', CUP[0], CUP[1]),
                 point(4, 'obj_bartendingController', 0, 0)]
    return {
        'type': 'map', 'version': '1.10', 'tiledversion': '1.10.2', 'orientation': 'orthogonal',
        'renderorder': 'right-down', 'width': 16, 'height': 9, 'tilewidth': 20, 'tileheight': 20,
        'infinite': False, 'nextlayerid': 7, 'nextobjectid': 5,
        'properties': [{'name': 'colour', 'type': 'int', 'value': 0x3a2838}],
        'tilesets': [],
        'layers': [
            {'type': 'imagelayer', 'name': 'Background', 'id': 1,
             'image': '../assets/sprites/images/spr_bartending_backroom.png', 'offsetx': 0, 'offsety': 0,
             'repeatx': False, 'repeaty': False, 'opacity': 1, 'visible': True},
            group(2, 'Instances', instances),
            group(3, 'Instances_2', []),
            group(4, 'Instances_3', []),
            group(5, 'Instances_4', []),
        ],
    }


def main():
    with open(os.path.join(ROOT, 'rooms', NAME + '.json'), 'w') as fh:
        json.dump(free_room(), fh, indent=1)
        fh.write('\n')


if __name__ == '__main__':
    main()
