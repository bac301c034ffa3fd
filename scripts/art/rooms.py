#!/usr/bin/env python3
"""Writes the town's room files (rooms/<name>.json) from the layouts below.

Run: python3 scripts/art/rooms.py. Each layout draws the ground, buildings and furniture
with tiles, places the room's instances (controllers, props, signs, exits with their
values) and is checked before it is written: every arrival point of every exit into the
room must lie inside the room, on a free collision cell, outside every exit.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from mapkit import TILESET, Map, dump_compact  # noqa: E402
import townsfolk_paths  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ROOMS = {}


def room(fn):
    ROOMS[fn.__name__] = fn
    return fn


HOUSE_EXIT = 'obj_roomchage_myroom'


def interior(name, cols, rows, floor='floor_wood', top_rows=2):
    m = Map(name, cols, rows, ground=floor)
    m.fill(0, 0, cols, rows, floor, alt=floor + '_b' if floor == 'floor_wood' else None)
    m.room_walls(top_rows)
    return m


def bottom_door(m, col, target, tx, ty, cls='obj_roomchage', hours=None):
    """A door in the bottom wall with a doormat in front of it; the exit is the door cell."""
    m.put('Tiles_1', col, m.rows - 1, 'door', False)
    m.put('Tiles_Ground', col, m.rows - 2, 'rug_edge')
    return m.exit(target, tx, ty, (col * 16, (m.rows - 1) * 16, 16, 16), cls=cls, hours=hours)


# ---- the player's house ------------------------------------------------------------------

@room
def room_myroom():
    m = interior('room_myroom', 20, 15, top_rows=3)
    m.obj('obj_myroom_controller', 0, 0)
    # the door to the landing, in the top wall at the left
    m.put('Tiles_1', 2, 2, 'door', False)
    m.put('Tiles_1', 2, 1, 'wall_paper', True)
    m.put('Tiles_Ground', 2, 3, 'rug_edge')
    m.exit('room_livingroom_2F', 244, 52, (32, 44, 16, 12), cls=HOUSE_EXIT)
    for x in (11, 12):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.put('Tiles_1', 16, 2, 'shelf')
    m.put('Tiles_1', 1, 13, 'plant_pot')
    m.put('Tiles_1', 18, 13, 'plant_pot')
    m.obj('obj_carpet', 120, 112)
    m.obj('obj_myroom_bed', 272, 112)
    m.obj('obj_computer', 88, 80)
    m.obj('obj_poster', 136, 40)
    m.obj('obj_cabinet', 216, 80)
    # the lower half: a reading corner at the left, a dresser and a second rug at the right
    for y in (8, 9, 10):
        m.put('Tiles_1', 1, y, 'shelf')
    m.obj('obj_carpet', 56, 176)  # the reading corner's rug
    for x in (14, 15, 16):
        m.put('Tiles_1', x, 12, 'counter')
    m.obj('obj_cabinet', 280, 200)
    m.obj('obj_carpet', 216, 152)
    m.obj('obj_flower_7', 40, 200)
    m.obj('obj_flower_7', 232, 192)
    m.obj('obj_shadow_myroom', 0, 0)
    # the room's own daylight: the window's light on the floor, the desk lamp at night
    m.obj('obj_lighting_indoor', 0, 0)
    m.obj('obj_lighting_project_window', 164, 46)
    m.obj('obj_lighting_lamp', 80, 58)
    return m


@room
def room_myroom_old():
    """The player's room as it was when they moved in: the same walls and door, boxes not yet
    unpacked, the bed, and the old desk with its stamp and ink pad (the stamping chore)."""
    m = interior('room_myroom_old', 20, 15, top_rows=3)
    m.put('Tiles_1', 2, 2, 'door', False)
    m.put('Tiles_1', 2, 1, 'wall_paper', True)
    m.put('Tiles_Ground', 2, 3, 'rug_edge')
    m.exit('room_livingroom_2F', 244, 52, (32, 44, 16, 12), cls=HOUSE_EXIT)
    for x in (11, 12):
        m.put('Tiles_1', x, 1, 'wall_window')
    # the old desk along the wall, its stamp on the front edge
    for x in (4, 5, 6):
        m.put('Tiles_1', x, 4, 'counter')
    m.obj('obj_seal_myroom', 88, 82)
    m.obj('obj_myroom_bed', 272, 112)
    m.obj('obj_carpet', 120, 112)
    m.obj('obj_cabinet', 216, 80)
    for x, y in ((14, 11), (15, 11), (14, 12), (16, 12)):  # moving boxes, not yet unpacked
        m.put('Tiles_1', x, y, 'counter')
    m.put('Tiles_1', 1, 13, 'plant_pot')
    m.obj('obj_lighting_indoor', 0, 0)
    m.obj('obj_lighting_project_window', 164, 46)
    return m


@room
def room_stamping():
    """The stamping chore's desk top: the pile of ten documents at the left, the stamp at its
    home on the right."""
    m = Map('room_stamping', 20, 12, ground='floor_wood')
    m.fill(0, 0, 20, 12, 'floor_wood', alt='floor_wood_b')
    m.obj('obj_file', 60, 34)
    m.obj('obj_seal', 255, 82)
    return m


@room
def room_livingroom_2F():
    m = interior('room_livingroom_2F', 22, 12)
    m.obj('obj_livingroom_2F_controller', 0, 0)
    m.exit('room_livingroom_1F', 24, 160, (288, 176, 48, 16), cls=HOUSE_EXIT)
    m.exit('room_myroom', 158, 150, (256, 28, 16, 12), cls=HOUSE_EXIT)
    m.put('Tiles_1', 16, 1, 'door', False)          # my room
    m.put('Tiles_1', 4, 1, 'door', False)           # the bathroom (shut)
    m.block(4, 1)
    for x in (8, 9, 12, 13):
        m.put('Tiles_1', x, 1, 'wall_window')
    # the stairs down at the bottom right, walled on their left
    for y in range(8, 12):
        for x in (18, 19, 20):
            m.put('Tiles_1', x, y, 'stairs', False)
        m.put('Tiles_1', 17, y, 'stairs_side')
    m.obj('obj_stairs_livingroom_wall', 272, 191)
    m.rug(6, 5, 6, 3)
    m.put('Tiles_1', 1, 2, 'plant_pot')
    m.put('Tiles_1', 6, 2, 'shelf')
    m.put('Tiles_1', 7, 2, 'shelf')
    m.obj('obj_cabinet', 72, 80)
    m.obj('obj_flower_7', 200, 64)
    m.need('ChineseOnly')
    m.put('ChineseOnly', 10, 1, 'blessing', False)  # a paper blessing on the wall, in Chinese only
    # daylight through both windows, the nearer one soft; a lamp on the cabinet at night
    m.obj('obj_lighting_indoor', 0, 0)
    m.obj('obj_lighting_project_window', 114, 30)
    m.obj('obj_lighting_project_window_fade', 178, 30)
    m.obj('obj_lighting_lamp', 64, 58)
    return m


@room
def room_livingroom_1F():
    m = interior('room_livingroom_1F', 20, 14)
    m.exit('room_livingroom_2F', 300, 158, (16, 104, 16, 24), cls=HOUSE_EXIT)
    bottom_door(m, 15, 'room_neighborhood', 558, 445, cls=HOUSE_EXIT)
    # the stairs up at the left, climbing to the upper left
    for y in range(5, 9):
        for x in (0, 1, 2):
            m.put('Tiles_1', x, y, 'stairs', False)
        m.put('Tiles_1', 3, y, 'stairs_side')
    m.put('Tiles_1', 0, 9, 'empty', False)  # the foot of the stairs reaches the left edge
    m.obj('obj_ramp_livingroom', 20, 150)
    # kitchen along the top wall at the right, a dining table, a sofa corner
    for x in range(12, 19):
        m.put('Tiles_1', x, 2, 'counter')
    m.put('Tiles_1', 11, 2, 'plant_pot')
    for x in (6, 7):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.rug(6, 7, 7, 4)
    m.obj('obj_carpet', 208, 112)
    m.obj('obj_cabinet', 160, 96)
    m.obj('obj_cabinet', 112, 176)
    m.put('Tiles_1', 18, 11, 'plant_pot')
    m.put('Tiles_1', 1, 12, 'shelf')
    m.obj('obj_flower_7', 280, 200)
    return m


# ---- the town ------------------------------------------------------------------------

@room
def room_neighborhood():
    m = Map('room_neighborhood', 42, 40)
    m.grass_noise()
    # roads: two east-west streets to the business region, one north-south to the lake
    m.fill(0, 18, 42, 3, 'path', alt='path_b')
    m.fill(8, 31, 34, 3, 'path', alt='path_b')
    m.fill(14, 0, 3, 40, 'path', alt='path_b')
    m.fill(33, 26, 3, 5, 'path')        # to the house
    m.fill(10, 29, 2, 2, 'path')        # to the cake shop
    m.fill(31, 9, 2, 9, 'path')         # to the game centre
    m.fill(17, 4, 3, 2, 'path')         # to the footbridge
    m.fill(26, 4, 2, 6, 'path')
    m.fill(26, 9, 6, 1, 'path')
    # the pond and the stream that feeds it, crossed by the footbridge
    m.lake(18, 9, 10, 7)
    for y in range(0, 10):
        m.put('Tiles_Ground', 21, y, 'shore_w')
        m.put('Tiles_Ground', 22, y, 'water' if y % 3 else 'water_b')
        m.put('Tiles_Ground', 23, y, 'water')
        m.put('Tiles_Ground', 24, y, 'shore_e')
        m.water(22, y); m.water(23, y)   # the stream holds fish too
    m.put('Tiles_Ground', 21, 9, 'shore_n'); m.put('Tiles_Ground', 24, 9, 'shore_n')
    # footbridge: steps up at both ends, a deck over the stream
    for y in (4, 5):
        m.put('Tiles_1', 20, y, 'ramp_side', False)
        m.put('Tiles_1', 25, y, 'ramp_side', False)
        for x in range(21, 25):
            m.put('Tiles_1', x, y, 'bridge')  # over the water: still solid on the ground layer
    # The steps lift a walker 16 pixels up the screen (45 degrees over 16 across), so the bridge's
    # layer is free a row higher than the path (rows 3 to 5) from one bank to the other. Each
    # ramp ends a few pixels before the deck, so the lift is whole before the walker's leading
    # edge reaches it; each trigger reaches a row above the path for the same reason. A walker
    # still on the ground's layer stops up to a pixel short of the deck, its box (x - 3 .. x + 3)
    # a pixel and a half from it: the triggers' bridge-side edges stand two pixels inside the
    # banks, where that box touches them.
    m.need('Collision_2')
    m.block(0, 0, 42, 40, 'Collision_2')
    m.free(19, 3, 8, 3, 'Collision_2')
    m.obj('obj_layerChange_footbridge_2', 319, 48, 16, 48)
    m.obj('obj_layerChange_footbridge_3', 402, 48, 16, 48)
    m.obj('obj_footbridge_ramp_1', 312, 96)
    m.obj('obj_footbridge_ramp_2', 408, 96)
    # a flat bridge over the stream at the top
    m.fill(17, 1, 10, 2, 'path')
    m.free(21, 1, 4, 2)
    m.obj('obj_bridge_neighborhood', 336, 16)
    # the player's house (door faces the lane down to the street)
    m.building(31, 21, 7, 'roof_red', walls=3, door=34)
    m.put('Tiles_1', 33, 25, 'door', False)              # the house's double front door
    m.fence(29, 26, 4); m.fence(36, 26, 4)
    # cake shop and game centre
    m.building(8, 25, 6, 'roof_red', walls=2, door=10, awning='awning_pink', sign='sign_cake')
    m.building(28, 5, 8, 'roof_blue', walls=2, door=31, awning='awning_blue', sign='sign_game')
    m.put('Tiles_1', 32, 8, 'door', False)               # a double door
    # the raised park at the top left, up a sloped path from the street
    for x in range(0, 13):
        if x not in (3, 4, 5):
            m.put('Tiles_1', x, 15, 'rock')
    m.fill(3, 15, 3, 3, 'ramp', solid=False)
    m.fill(3, 11, 3, 4, 'path')                        # the park's footpath from the slope
    m.fill(6, 11, 7, 2, 'path')
    m.put('Tiles_1', 7, 13, 'bench', True)
    m.obj('obj_neighborhood_ramp_1', 48, 290)
    # the lower garden down a second slope
    for x in range(26, 42):
        if x not in (35, 36, 37, 38):
            m.put('Tiles_1', x, 35, 'rock')
    m.fill(35, 34, 4, 3, 'ramp', solid=False)
    m.obj('obj_neighborhood_ramp_2', 560, 592)
    m.fill(22, 37, 12, 2, 'flower_bed', solid=True)
    # trees along the edges and about
    for cx, cy in ((0, 0), (5, 1), (9, 3), (0, 6), (4, 8), (11, 9), (0, 12), (26, 0), (36, 1), (39, 5),
                   (38, 11), (2, 22), (5, 35), (0, 37), (20, 36), (24, 24), (28, 13), (19, 22), (39, 22)):
        m.tree(cx, cy)
    for cx, cy in ((3, 3), (12, 6), (37, 16), (0, 30), (25, 29), (40, 29)):
        m.put('Tiles_1', cx, cy, 'bush')
    # values, in the room's creation order
    m.obj('obj_neighborhood_controller', 0, 0)
    m.exit('room_livingroom_1F', 244, 168, (528, 404, 32, 12))
    m.exit('room_businessRegion', 16, 336, (656, 292, 16, 40))
    m.exit('room_businessRegion', 16, 624, (656, 496, 16, 48))
    for x, y in ((208, 286), (600, 488), (288, 624)):
        m.obj('obj_introduction', x, y, StartNode='introduction_14')
    m.obj('obj_introduction', 472, 168, StartNode='introduction_9')
    m.obj('obj_introduction', 120, 488, StartNode='introduction_13')
    m.obj('obj_introduction', 600, 440, StartNode='introduction_12')
    m.obj('obj_lamp_1', 280, 284, light_color=255)
    m.obj('obj_lamp_1', 440, 348, light_color=16776960)
    # The shop's back gate: exits that the story's cutscenes use, behind the park's hedge.
    m.exit('room_beveragesShop_cutScenes', 8, 120, (0, 0, 16, 16))
    m.exit('room_beveragesShop_0_cutScenes', 312, 80, (16, 0, 16, 16))
    m.obj('obj_resourcesPoint_appalTree', 120, 216, ID=0)
    m.obj('obj_resourcesPoint_appalTree', 136, 120, ID=1)
    m.exit('room_beveragesShop_0_layout', -1, -1, (32, 0, 16, 16))
    m.exit('room_beveragesShop_0_preparation', 252, 176, (0, 16, 16, 16))
    m.exit('room_lakeside', 160, 16, (232, 628, 48, 12))
    m.exit('room_cakeShop', 56, 236, (160, 452, 16, 12), hours=(0, 22))
    m.exit('room_gameCenter', 171, 264, (496, 132, 16, 12))
    m.exit('room_beveragesShop_0_cutScenes', 0, 0, (16, 16, 16, 16), cls='obj_roomchage_cutscene',
           key='bartending_free', index='0')
    m.exit('room_beveragesShop_0_cutScenes', 0, 0, (32, 16, 16, 16), cls='obj_roomchage_cutscene',
           key='bartending_free', index='1')
    m.block(0, 0, 3, 2)                   # the gate area is fenced off from the park
    m.fence(0, 2, 3)
    for x, y in ((360, 300), (96, 520), (520, 470), (600, 600)):
        m.obj('obj_flower_7', x, y)
    m.need('ChineseOnly')
    # the house's new-year couplet either side of the door and a blessing on it
    for x in (32, 35):
        m.put('ChineseOnly', x, 24, 'couplet_top', False)
        m.put('ChineseOnly', x, 25, 'couplet_bottom', False)
    m.put('ChineseOnly', 33, 24, 'blessing', False)
    # street lamps on both sides of the main road, and the silhouette pass for walkers behind them
    for x, y in ((330, 286), (600, 286), (130, 346), (470, 346)):
        m.obj('obj_highLamp', x, y)
    m.obj('objSilhouetteManager', 0, 0)
    return m


@room
def room_businessRegion():
    # 41 rows: the lane along the bottom (rows 37-39) keeps a hedge below it at the room's edge.
    m = Map('room_businessRegion', 56, 41)
    m.grass_noise()
    for x in range(0, 56):
        m.put('Tiles_1', x, 40, 'bush')
    m.fill(0, 18, 56, 5, 'paving', alt='paving_b')     # the upper street
    m.fill(0, 27, 56, 3, 'paving', alt='paving_b')     # the shop street
    m.fill(0, 37, 56, 3, 'path', alt='path_b')         # the lane to the lower neighbourhood
    m.fill(44, 22, 3, 15, 'paving')                    # the east side street
    m.building(47, 14, 8, 'roof_blue', walls=2, door=50, wall='brick_wall')
    m.building(47, 23, 8, 'roof_green', walls=2, door=51)
    m.fill(48, 31, 6, 4, 'flower_bed', solid=True)
    m.fill(2, 29, 3, 9, 'path')
    m.fill(18, 30, 14, 7, 'paving_b')                  # the square
    m.lake(22, 32, 6, 4, fish=False)                   # its fountain pool
    m.fill(40, 22, 3, 6, 'paving')
    # upper row of shops, facing down on the upper street
    m.building(30, 14, 7, 'roof_green', walls=2, door=33, awning='awning_yellow', sign='sign_noodle')
    m.building(38, 14, 6, 'roof_red', walls=2, door=43, awning='awning_red', sign='sign_skewer')
    m.building(20, 13, 8, 'roof_blue', walls=3, windows=True)
    m.building(6, 13, 10, 'roof_green', walls=3, door=12)
    # lower row: post office, bun shop and the bubble-tea shop
    m.building(9, 23, 7, 'roof_blue', walls=2, door=12, wall='brick_wall', awning='awning_blue', sign='sign_post')
    m.put('Tiles_1', 11, 26, 'door', False)           # the post office's double door
    m.building(21, 23, 7, 'roof_red', walls=2, door=24, awning='awning_yellow', sign='sign_bun')
    m.building(32, 23, 8, 'roof_red', walls=2, door=35, wall='wood_wall', awning='awning_pink', sign='sign_tea')
    m.put('Tiles_1', 34, 26, 'door', False)              # the tea shop's double door
    m.put('Tiles_1', 38, 26, 'door', False)
    # behind the shops: a back lane with the houses of the shopkeepers and a small orchard
    m.fill(0, 9, 56, 2, 'path', alt='path_b')
    m.fill(17, 11, 2, 7, 'path')                      # the alley up to the back lane
    m.building(6, 3, 5, 'roof_red', walls=3, door=9)
    m.building(12, 4, 5, 'roof_blue', walls=2, door=14)
    m.building(26, 3, 7, 'roof_green', walls=3, door=29, wall='wood_wall')
    m.building(36, 4, 5, 'roof_red', walls=2, door=38, wall='brick_wall')
    for x in (9, 14, 29, 38):
        m.fill(x, 8 if x in (5, 29) else 8, 1, 1, 'path')
    m.fence(0, 2, 56)
    m.fill(18, 3, 6, 5, 'flower_bed', solid=True)
    m.building(44, 3, 6, 'roof_blue', walls=3, door=46, wall='wood_wall')
    for cx, cy in ((0, 0), (10, 0), (19, 0), (24, 0), (33, 0), (41, 0), (0, 5), (2, 4), (42, 5), (0, 32),
                   (8, 33), (36, 31), (40, 33), (51, 0), (53, 5), (50, 8), (54, 11)):
        m.tree(cx, cy)
    m.fence(0, 12, 17); m.fence(19, 12, 1); m.fence(28, 12, 28)
    for x in range(6, 16, 3):
        m.put('Tiles_1', x, 30, 'bench', True)
    m.obj('obj_roomchage', 0, 316, 8, 40, target_room='room_neighborhood', target_x=632, target_y=312)
    m.exit('room_beveragesShop_preparation', 252, 176, (608, 420, 16, 12), hours=(6, 19))
    signs = [(228, 444), (344, 448), (420, 440), (480, 300), (512, 296), (600, 300), (660, 310), (168, 300)]
    for i, (x, y) in enumerate(signs, start=1):
        m.obj('obj_introduction', x, y, StartNode=f'introduction_{i}')
    for x, y in ((80, 600), (300, 592), (640, 600)):
        m.obj('obj_introduction', x, y, StartNode='introduction_14')
    for x, y in ((304, 500), (448, 500), (304, 576), (448, 576)):
        m.obj('obj_flower_7', x, y, Collider=False)
    m.exit('room_neighborhood', 632, 520, (0, 600, 8, 40))
    m.exit('room_beveragesShop_0_preparation', 252, 176, (560, 420, 16, 12), cls='obj_roomchage_beveragesShop')
    m.exit('room_bunShop', 271, 153, (384, 416, 16, 12), hours=(0, 22))
    m.exit('room_postOffice', 243, 168, (192, 416, 16, 12), hours=(0, 22))
    m.exit('room_friedSkewersShop', 57, 154, (688, 272, 16, 12), hours=(0, 22))
    m.exit('room_noodlesShop', 114, 164, (528, 272, 16, 12), hours=(0, 22))
    m.obj('obj_lamp_1', 288, 470)
    m.obj('obj_lamp_1', 464, 470)
    # street lamps along the main street, and the silhouette pass for walkers behind them
    for x, y in ((60, 380), (300, 380), (475, 380)):
        m.obj('obj_highLamp', x, y)
    m.obj('objSilhouetteManager', 0, 0)
    return m


@room
def room_lakeside():
    m = Map('room_lakeside', 30, 12)
    m.grass_noise()
    m.fill(8, 0, 4, 12, 'path', alt='path_b')
    m.fill(12, 1, 16, 10, 'sand', alt='sand_b')
    m.lake(14, 2, 14, 8)
    for y in range(5, 7):
        for x in range(12, 19):
            m.put('Tiles_1', x, y, 'bridge', False)   # the jetty
        m.free(12, y, 7, 1)
        m.free(12, y, 7, 1, layer='Waters')        # no float rests on the planks
    for cx, cy in ((0, 0), (3, 2), (0, 5), (4, 7), (1, 9), (28, 0), (28, 9)):
        m.tree(cx, cy)
    m.put('Tiles_1', 6, 4, 'bush'); m.put('Tiles_1', 13, 10, 'rock')
    m.exit('room_resort', 160, 16, (136, 184, 48, 8))
    m.exit('room_neighborhood', 252, 608, (136, 0, 48, 6))
    m.obj('obj_flower_7', 104, 120)
    m.obj('obj_introduction', 200, 40)
    return m


@room
def room_resort():
    # The farm: the big field "soil_0" (tiles 2..16 x 20..28) fenced at the bottom left, and
    # the small plot "soil_1" (24..28 x 17..21) fenced on the right, still overgrown until it
    # is given to the player. The game draws the worked soil over the ground there.
    m = Map('room_resort', 30, 29, soil=True)
    m.grass_noise()
    m.fill(8, 0, 4, 18, 'path', alt='path_b')
    m.fill(12, 6, 14, 2, 'path')
    m.fill(2, 17, 21, 2, 'path', alt='path_b')   # the lane past both plots
    # soil_0: fence along the lane with a gate, posts down both sides to the room's edge
    m.fence(1, 19, 17)
    for y in range(19, 29):
        m.put('Tiles_1', 1, y, 'fence_post'); m.put('Tiles_1', 17, y, 'fence_post')
    for x in (9, 10):
        m.free(x, 19); m.put('Tiles_1', x, 19, 'empty')  # the field's gate
    # soil_1: a small plot behind its own fence, gate shut
    m.fence(23, 16, 7)
    m.fence(23, 22, 7)
    for y in range(16, 23):
        m.put('Tiles_1', 23, y, 'fence_post')
    for y in range(17, 22):
        for x in range(24, 29):
            if (x * 3 + y) % 4 == 0:
                m.put('Tiles_Ground', x, y, 'grass_tuft')
    for cx, cy in ((0, 0), (4, 1), (0, 4), (26, 0), (27, 4), (27, 10), (19, 10), (19, 23), (25, 24), (21, 26)):
        m.tree(cx, cy)
    m.put('Tiles_1', 18, 27, 'bush'); m.put('Tiles_1', 28, 27, 'rock'); m.put('Tiles_1', 23, 24, 'bush')
    m.exit('room_lakeside', 160, 168, (136, 0, 48, 6))
    m.obj('obj_introduction', 200, 88, StartNode='introduction_14')
    m.obj('obj_resort_nursingHome_0', 72, 232)
    m.obj('obj_flower_7', 216, 264)
    return m


# ---- shops ---------------------------------------------------------------------------

def shop(name, cols, rows, door_col, target, tx, ty, floor='floor_tile'):
    m = interior(name, cols, rows, floor=floor)
    bottom_door(m, door_col, target, tx, ty)
    for x in range(2, cols - 2, 5):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.put('Tiles_1', 1, rows - 2, 'plant_pot')
    m.put('Tiles_1', cols - 2, rows - 2, 'plant_pot')
    return m


@room
def room_bunShop():
    m = shop('room_bunShop', 20, 12, 16, 'room_businessRegion', 392, 436)
    for x in range(3, 9):
        m.put('Tiles_1', x, 2, 'shelf')
    m.obj('obj_bunShop_counter_0', 112, 128)
    m.obj('obj_cabinet', 240, 64)
    m.obj('obj_carpet', 208, 96)
    return m


@room
def room_postOffice():
    m = shop('room_postOffice', 20, 13, 14, 'room_businessRegion', 195, 437)
    for x in range(12, 18):
        m.put('Tiles_1', x, 2, 'shelf')
    # behind the counter: pigeonholes on the wall and the sorting desk the counter sets its
    # letter on; its plant stands on the pigeonholes
    for x in range(7, 11):
        m.put('Tiles_1', x, 2, 'shelf')
    for x in (7, 8, 9):
        m.put('Tiles_1', x, 3, 'counter')
    m.obj('obj_postOffice_counter_0', 112, 96)
    m.obj('obj_cabinet', 272, 112)
    m.obj('obj_introduction', 232, 136)
    return m


@room
def room_friedSkewersShop():
    m = shop('room_friedSkewersShop', 20, 12, 3, 'room_businessRegion', 693, 298, floor='floor_wood')
    # the grill counter across the room, the cook's place behind it (feet at y 86), the
    # grills at the back, the menu on the wall, stools at the counter, tables on the floor
    for x in range(8, 18):
        m.put('Tiles_1', x, 6, 'counter')
    for x in (13, 14, 15, 16):
        m.put('Tiles_1', x, 4, 'grill')
    for x in (8, 9):
        m.put('Tiles_1', x, 4, 'shelf')
    for x in (5, 10, 15):
        m.put('Tiles_1', x, 1, 'sign_skewer')
    for x in (4, 6, 9, 11):
        m.put('Tiles_1', x, 1, 'menu_plaque')
    for x in (9, 12, 15):
        m.put('Tiles_1', x, 7, 'stool', False)
    for cx, cy in ((1, 9), (6, 9), (10, 9)):   # clear of the cook's way in by (60, 120)
        m.put('Tiles_1', cx, cy, 'table_l')
        m.put('Tiles_1', cx + 1, cy, 'table_r')
        for sx in (cx, cx + 1):
            m.put('Tiles_1', sx, cy + 1, 'stool', False)
    for cx, cy in ((3, 3), (11, 3), (17, 8), (4, 7)):
        m.put('Tiles_2', cx, cy, 'lantern', False)
    m.obj('obj_cabinet', 256, 176)
    return m


@room
def room_noodlesShop():
    """The noodle bar: the cook's counter along the back at the right (the keeper at (232, 46)
    behind it, the stove and the kitchen's curtain at its back), stools at the bar, long
    tables with their stools on the floor, paper lanterns hanging over the room."""
    m = shop('room_noodlesShop', 20, 13, 6, 'room_businessRegion', 536, 298, floor='floor_wood')
    for x in range(10, 19):
        m.put('Tiles_1', x, 3, 'counter')
    m.put('Tiles_2', 14, 1, 'sign_noodle', False)
    for x in (11, 12, 16):
        m.put('Tiles_1', x, 1, 'menu_plaque')
    m.put('Tiles_1', 18, 1, 'noren')
    for x in (16, 17, 18):
        m.put('Tiles_1', x, 2, 'stove')
    for x in (11, 13, 16, 17):             # the bar's stools (the keeper's place, column 14, kept clear)
        m.put('Tiles_1', x, 4, 'stool', False)
    # long tables, a stool at each end of each side
    for cx, cy in ((10, 7), (14, 7), (10, 10), (14, 10), (2, 7)):
        m.put('Tiles_1', cx, cy, 'table_l')
        m.put('Tiles_1', cx + 1, cy, 'table_r')
        for sx in (cx, cx + 1):
            m.put('Tiles_1', sx, cy - 1, 'stool', False)
            m.put('Tiles_1', sx, cy + 1, 'stool', False)
    for cx, cy in ((4, 3), (9, 5), (15, 5), (12, 9), (4, 10)):
        m.put('Tiles_2', cx, cy, 'lantern', False)
    m.put('Tiles_1', 1, 2, 'plant_pot')
    return m


@room
def room_cakeShop():
    m = shop('room_cakeShop', 20, 17, 3, 'room_neighborhood', 171, 512)
    for x in range(6, 16):
        m.put('Tiles_1', x, 4, 'cake_case' if x in (7, 8, 12, 13) else 'counter')
    for x in range(6, 16, 3):
        m.put('Tiles_1', x, 2, 'shelf')
    m.put('Tiles_2', 10, 1, 'sign_cake', False)
    m.put('Tiles_1', 1, 2, 'plant_pot'); m.put('Tiles_1', 18, 2, 'plant_pot')
    m.put('Tiles_1', 1, 10, 'plant_pot'); m.put('Tiles_1', 18, 13, 'plant_pot')
    for cx, cy in ((8, 8), (12, 8), (8, 11), (12, 11), (16, 10)):
        m.put('Tiles_1', cx, cy, 'cafe_table')
    m.obj('obj_cabinet', 288, 96)
    m.obj('obj_carpet', 176, 208)
    return m


@room
def room_gameCenter():
    """The game centre, 20 x 19 cells: a dark papered hall lit by a neon sign and the neon strip
    along its wall (it stays as bright at night: it is open late), the prize cases
    and the token changer along the back, vending machines in the corner, sofas to wait on by
    the door. The floor between (rows 6-13) is kept for the machines; laoshu plays at
    (152, 186) when she comes."""
    m = interior('room_gameCenter', 20, 19, floor='floor_arcade', top_rows=3)
    m.fill(1, 3, 18, 15, 'floor_arcade', alt='floor_arcade_b')
    bottom_door(m, 10, 'room_neighborhood', 511, 153)
    for x in range(1, 19):
        m.put('Tiles_1', x, 1, 'wall_arcade')
        m.put('Tiles_1', x, 2, 'wall_arcade_skirt')
    m.put('Tiles_1', 9, 1, 'neon_l')
    m.put('Tiles_1', 10, 1, 'neon_r')
    for x in (4, 7, 13, 16):
        m.put('Tiles_1', x, 1, 'poster_star')
    # the prize cases and the changer along the back wall, vending machines in the corner
    for x in (2, 4):
        m.put('Tiles_1', x, 3, 'prize_l')
        m.put('Tiles_1', x + 1, 3, 'prize_r')
    m.put('Tiles_1', 7, 3, 'token_machine')
    m.put('Tiles_1', 12, 3, 'token_machine')
    for x in (16, 17):
        m.put('Tiles_2', x, 3, 'vending_t', False)
        m.put('Tiles_1', x, 4, 'vending_b')
    m.free(16, 3, 2, 1)
    m.block(16, 3, 2, 1)      # the machines' tops stand against the wall
    # the floor kept for the machines: four islands marked out by rugs either side of the
    # aisle (laoshu's place, (152, 186), below the lower left one)
    for cx, cy in ((3, 6), (11, 6), (4, 9), (11, 9)):
        m.rug(cx, cy, 6, 2)
    # by the door: sofas, plants, a bin
    for x in (2, 15):
        m.put('Tiles_1', x, 15, 'sofa_l')
        m.put('Tiles_1', x + 1, 15, 'sofa_r')
    for x, y in ((1, 17), (18, 17), (1, 5), (18, 6)):
        m.put('Tiles_1', x, y, 'plant_pot')
    m.put('Tiles_1', 13, 17, 'bin')
    # the cocktail cabinets on the islands; the room's own neon stands in for the daylight
    for x, y in ((96, 124), (224, 124), (112, 170), (224, 170)):
        m.obj('obj_gameCenter_table', x, y)
    m.obj('obj_gameCenter_controller', 0, 0)
    return m


@room
def room_flappychicken():
    """The flappy machine's screen: the game draws the whole 72 x 128 playfield and the cabinet
    around it; the bird starts at (24, 60), on a whole pixel so that every pipe passing it
    scores once."""
    m = Map('room_flappychicken', 5, 8, ground='floor_arcade')
    m.fill(0, 0, 5, 8, 'floor_arcade')
    m.obj('obj_flappychicken', 24, 60)
    return m


# ---- stations ------------------------------------------------------------------------

@room
def room_trainstation():
    m = Map('room_trainstation', 30, 12, ground='paving')
    m.fill(0, 0, 30, 12, 'paving', alt='paving_b')
    m.fill(0, 0, 30, 1, 'station_roof')
    m.fill(0, 1, 30, 2, 'rail')
    m.fill(0, 3, 30, 1, 'platform', solid=False)
    m.fill(0, 11, 30, 1, 'station_roof')
    m.free(28, 4, 2, 7)
    m.fill(28, 4, 2, 7, 'paving')
    # benches along the platform (the player steps off the train at x 184, kept clear)
    for x in (3, 15, 22):
        m.put('Tiles_1', x, 6, 'bench_l')
        m.put('Tiles_1', x + 1, 6, 'bench_r')
    m.put('Tiles_2', 13, 4, 'sign_train', False)
    # the departures board on its posts, the kiosk with its awning, the way out
    m.put('Tiles_2', 7, 7, 'timetable_tl', False)
    m.put('Tiles_2', 8, 7, 'timetable_tr', False)
    m.put('Tiles_1', 7, 8, 'timetable_bl')
    m.put('Tiles_1', 8, 8, 'timetable_br')
    for i, x in enumerate((23, 24, 25)):
        m.put('Tiles_2', x, 8, ('kiosk_tl', 'kiosk_tm', 'kiosk_tr')[i], False)
        m.put('Tiles_1', x, 9, ('kiosk_bl', 'kiosk_bm', 'kiosk_br')[i])
    m.put('Tiles_2', 28, 3, 'sign_exit', False)
    m.put('Tiles_1', 2, 9, 'plant_pot'); m.put('Tiles_1', 20, 9, 'plant_pot')
    for x in (1, 11, 16):
        m.put('Tiles_1', x, 10, 'planter_l')
        m.put('Tiles_1', x + 1, 10, 'planter_r')
    m.put('Tiles_1', 10, 6, 'bin')
    m.put('Tiles_1', 21, 6, 'bin')
    m.obj('obj_trainstation_controller', 0, 0)
    m.exit('room_busstation_cutScenes', 8, 120, (464, 64, 16, 112))
    m.need('ChineseOnly')
    for x in (8, 18):                                   # the station's name boards
        m.put('ChineseOnly', x, 4, 'name_board_l', False)
        m.put('ChineseOnly', x + 1, 4, 'name_board_r', False)
    m.obj('obj_introduction', 232, 120)
    return m


@room
def room_busstation():
    m = Map('room_busstation', 20, 12)
    m.grass_noise()
    m.fill(0, 6, 20, 6, 'paving', alt='paving_b')
    m.fill(0, 9, 20, 3, 'path', alt='path_b')
    m.fill(0, 4, 6, 2, 'paving')
    m.building(8, 1, 8, 'station_roof', walls=2, roof_rows=1, wall='wood_wall', windows=True)
    m.put('Tiles_1', 9, 6, 'bench', True); m.put('Tiles_1', 13, 6, 'bench', True)
    m.put('Tiles_2', 17, 5, 'sign_bus', False); m.free(17, 5)
    for cx, cy in ((0, 0), (4, 1), (17, 0)):
        m.tree(cx, cy)
    # the road west to the station: the whole left edge of the paving and the path
    m.exit('room_trainstation', 312, 80, (0, 64, 4, 112))
    return m


# ---- townsfolk: the manager's post, the walkers' paths, the fixed figures -------------

def shop_shell(name):
    """The tea shop's walls, counters and floors, 21 x 13 cells, view at (8, 8): shared by the
    preparation room and the layout editor, so the editor's grid lies on the same floor."""
    m = interior(name, 21, 13, floor='floor_wood')
    m.props.update({'view_x': 8, 'view_y': 8})
    m.fill(1, 6, 19, 6, 'floor_tile')
    m.fill(1, 2, 19, 3, 'floor_wood', alt='floor_wood_b')
    for x in range(4, 16):
        m.put('Tiles_1', x, 2, 'counter')
    for x in range(2, 14):
        m.put('Tiles_1', x, 5, 'counter')
    m.put('Tiles_1', 19, 5, 'counter')
    for y in (2, 3, 4):
        m.put('Tiles_1', 19, y, 'shelf')
    m.put('Tiles_1', 18, 2, 'plant_pot')
    m.block(19, 3, 1, 2)
    for x in (6, 14, 18):
        m.put('Tiles_1', x, 1, 'wall_window')
    for x in (4, 16):
        m.put('Tiles_1', x, 1, 'shelf')
    m.put('Tiles_1', 10, 0, 'sign_tea')
    m.put('Tiles_1', 1, 11, 'plant_pot')
    # the workshop door in the top wall at the left, its mat in the aisle
    m.put('Tiles_1', 2, 1, 'door', False)
    m.put('Tiles_Ground', 2, 2, 'rug_edge')
    m.put('Tiles_Ground', 3, 2, 'rug_edge')
    # the street door: two cells of the bottom wall, the mat in front
    for x in (15, 16):
        m.put('Tiles_1', x, 12, 'floor_tile', False)
        m.put('Tiles_Ground', x, 12, 'floor_tile')
        m.put('Tiles_Ground', x, 11, 'rug_edge')
    return m


def shop_kitchen(m):
    """The kitchen shut for the night: the stations on the back counter, the till, the cart."""
    for x, pic in ((88, 'spr_station_cups'), (116, 'spr_station_milk'), (144, 'spr_station_blackTea'),
                   (172, 'spr_station_matcha'), (200, 'spr_station_ingredientsBox'), (228, 'spr_station_sink')):
        m.obj('obj_beveragesShop_decor', x, 44, picture=pic, onWall=True)
    m.obj('obj_beveragesShop_decor', 194, 92, picture='spr_station_cashRegister', onWall=True)
    m.obj('obj_beveragesShop_decor', 60, 92, picture='spr_pendingTable', onWall=True)
    m.obj('obj_beveragesShop_decor', 160, 32, picture='spr_shop_menuBoard', onWall=True)
    m.obj('obj_beveragesShop_decor', 24, 188, picture='spr_shop_plant')


@room
def room_beveragesShop_0_preparation():
    """The tea shop out of business hours, 21 x 13 cells, seen through the view at (8, 8).

    The same shop as room_beveragesShop_0: the back counter with its stations, now shut, the
    barista's aisle (rows 3 and 4, arrival (156, 64)) and the front counter, which here leaves
    a gap on the right so the room can be walked; the saved furniture stands on the floor
    (16, 112)-(224, 176), laid out by the controller. The manager keeps her post at (224, 64)
    and leaves along path 67. Doors: the business region at the bottom right (arrival
    (252, 176)), the workshop at the top left (arrival (58, 60)). The four shop buttons stand on
    the guests' side right of the tables; the interface root comes after them.
    """
    m = shop_shell('room_beveragesShop_0_preparation')
    # exits first: the controller takes them away while the first day's guide holds the player
    m.exit('room_businessRegion', 562, 448, (240, 200, 32, 8))
    # (160, 160): just inside the workshop's double door, at the bottom of that room
    m.exit('room_processingRoom', 160, 160, (32, 20, 16, 10))
    m.obj('obj_beveragesShop_controller_preparation', 0, 0)
    shop_kitchen(m)
    # the four shop buttons on the guests' side, right of the manager's way down from her
    # post (x 232) and above the key hints: the menu easel, the door sign and the toolbox in
    # a row, the recipe book in front of the easel; then their interface root
    m.obj('obj_button_beveragesShop_selectRecipes', 262, 124)
    m.obj('obj_button_beveragesShop_startBusiness', 286, 124)
    m.obj('obj_button_beveragesShop_interior', 310, 124)
    m.obj('obj_button_beveragesShop_recipe', 249, 152)
    m.obj('obj_beveragesShop_ui', 0, 0)
    return m


@room
def room_beveragesShop_0():
    """The tea shop's floor on a business day, 21 x 12 cells, seen through the view at (8, 8).

    The barista's aisle (rows 3 and 4, arrival (156, 64)) runs between the back counter
    with the stations (row 2) and the front counter (row 5); guests order at the till at
    (260, 108), wait along y 108 in front of the counter, or take a table on the floor
    (16, 112)-(224, 176), which the saved layout furnishes. They come in from (260, 212)
    below the door and leave through it to (240, 212): the porch outside the door (rows 12
    and 13, out of the fixed view) is part of the room, walled in like the rest. The waiter
    rests at (28, 100) and fetches drinks from the cart at (60, 84) from below, at (60, 108).
    """
    m = interior('room_beveragesShop_0', 21, 15, floor='floor_wood')
    m.props.update({'view_x': 8, 'view_y': 8})
    # the floor for the tables: tiles, with a rug under the middle tables
    m.fill(1, 6, 19, 5, 'floor_tile')
    # the aisle behind the counters
    m.fill(1, 2, 19, 3, 'floor_wood', alt='floor_wood_b')
    # back counter with the stations, front counter with the cart and the till
    for x in range(4, 16):
        m.put('Tiles_1', x, 2, 'counter')
    for x in range(2, 18):
        m.put('Tiles_1', x, 5, 'counter')
    # storage at both ends of the aisle: shelves the barista cannot walk through
    for y in (2, 3, 4):
        m.put('Tiles_1', 1, y, 'shelf')
        m.put('Tiles_1', 19, y, 'shelf')
    m.put('Tiles_1', 2, 2, 'plant_pot')
    m.put('Tiles_1', 18, 2, 'plant_pot')
    m.block(1, 3, 1, 2)
    m.block(18, 3, 2, 2)
    # windows and shelves on the back wall, the shop's sign
    for x in (2, 6, 14, 18):
        m.put('Tiles_1', x, 1, 'wall_window')
    for x in (4, 16):
        m.put('Tiles_1', x, 1, 'shelf')
    m.put('Tiles_1', 10, 0, 'sign_tea')
    # the guests' door: two cells of the front wall, open to the porch below
    for x in range(1, 20):
        m.put('Tiles_1', x, 11, 'wall_top')
    m.fill(1, 12, 19, 2, 'paving', alt='paving_b')
    for x in (15, 16):
        m.put('Tiles_1', x, 11, 'floor_tile', False)
        m.put('Tiles_Ground', x, 11, 'floor_tile')
    m.put('Tiles_Ground', 15, 10, 'rug_edge')
    m.put('Tiles_Ground', 16, 10, 'rug_edge')
    # the waiter keeps to the guests' side: walls, counters, the aisle
    m.block(0, 0, 21, 6, layer='Collision_Employee')
    m.block(0, 6, 1, 6, layer='Collision_Employee')
    m.block(20, 6, 1, 6, layer='Collision_Employee')
    m.block(0, 11, 15, 1, layer='Collision_Employee')
    m.block(17, 11, 4, 1, layer='Collision_Employee')
    m.block(0, 12, 21, 3, layer='Collision_Employee')
    m.free(1, 6, 1, 1, layer='Collision_Employee')
    # the controller first: the topping box reads the day's toppings it made
    m.obj('obj_beveragesShop_controller', 0, 0)
    for x, cls in ((88, 'obj_cups'), (116, 'obj_liquidMilk'), (144, 'obj_liquidBlackTea'),
                   (172, 'obj_liquidMatcha'), (200, 'obj_ingredientsBox'), (228, 'obj_sink')):
        m.obj(cls, x, 44)
    m.obj('obj_cashRegister', 262, 92)
    m.obj('obj_beveragesShop_0_pendingTable', 60, 84)
    m.obj('obj_beveragesShop_decor', 160, 32, picture='spr_shop_menuBoard', onWall=True)
    for x, y in ((300, 120), (300, 172), (232, 172)):
        m.obj('obj_beveragesShop_decor', x, y, picture='spr_shop_plant')
    m.obj('obj_bobaUI', 0, 0)
    # where seated guests go to choose a seat: from the till along the right of the floor
    m.paths.append((1, [(260, 108), (248, 116), (236, 124)], None, 'path_customer_findSeat'))
    return m


# ---- the shop as it was: the older rooms ------------------------------------------------

OLD_STATIONS = ((72, 'obj_menu'), (96, 'obj_cups'), (120, 'obj_liquidMilk'), (144, 'obj_liquidBlackTea'),
                (168, 'obj_liquidMilkTea'), (192, 'obj_iceMachine'), (216, 'obj_ingredientsBox'),
                (240, 'obj_coffeeMachine'), (264, 'obj_sink'))

# The desks' seat record of the older room: seat number, seat point, leaving point,
# approach point. Seats 4 and 5 are reached from behind, by the aisle above the tables.
OLD_DESKS = ((1, (56, 152), (40, 168), (40, 168)), (2, (104, 152), (104, 170), (104, 170)),
             (3, (152, 152), (152, 170), (152, 170)), (4, (56, 120), (40, 108), (40, 108)),
             (5, (104, 120), (104, 108), (104, 108)))


def older_shop(name):
    """The tea shop as it was, 21 x 15 cells: the same walls and doors as today's shop, an
    older counter with its machines, a chequered floor, brass lamps and crates of tea.

    The barista's aisle (rows 3 and 4) runs behind the back counter (row 2), the front counter
    (row 5) has the till at its right end; guests come in from (260, 212) through the door at
    the bottom right, queue along y 108 and sit at the tables on the floor (16, 112)-(224, 176),
    which the saved layout furnishes, or at the old café table by the right wall.
    """
    m = interior(name, 21, 15, floor='floor_tile')
    m.props.update({'view_x': 8, 'view_y': 8})
    m.fill(1, 2, 19, 3, 'floor_wood', alt='floor_wood_b')
    m.rug(1, 6, 2, 5)
    for x in range(3, 18):
        m.put('Tiles_1', x, 2, 'counter')
    for x in range(2, 18):
        m.put('Tiles_1', x, 5, 'counter')
    for y in (2, 3, 4):
        m.put('Tiles_1', 1, y, 'shelf')
        m.put('Tiles_1', 19, y, 'shelf')
    m.put('Tiles_1', 18, 2, 'plant_pot')
    m.block(1, 3, 1, 2)
    m.block(18, 3, 2, 2)
    for x in (3, 7, 13, 17):
        m.put('Tiles_1', x, 1, 'wall_window')
    for x in (5, 15):
        m.put('Tiles_1', x, 1, 'menu_plaque')
    m.put('Tiles_1', 10, 0, 'sign_tea')
    m.put('Tiles_1', 9, 1, 'lantern')
    m.put('Tiles_1', 11, 1, 'lantern')
    # the old cafe table by the right wall
    m.put('Tiles_1', 18, 9, 'cafe_table')
    # the guests' door and the porch
    for x in range(1, 20):
        m.put('Tiles_1', x, 11, 'wall_top')
    m.fill(1, 12, 19, 2, 'paving', alt='paving_b')
    for x in (15, 16):
        m.put('Tiles_1', x, 11, 'floor_tile', False)
        m.put('Tiles_Ground', x, 11, 'floor_tile')
    m.put('Tiles_Ground', 15, 10, 'rug_edge')
    m.put('Tiles_Ground', 16, 10, 'rug_edge')
    return m


def older_counter(m):
    for x, cls in OLD_STATIONS:
        m.obj(cls, x, 44)
    m.obj('obj_cashRegister', 284, 92)
    m.obj('obj_beveragesShop_decor', 270, 84, picture='spr_oldshop_bell')
    m.obj('obj_beveragesShop_decor', 160, 30, picture='spr_oldshop_poster', onWall=True)
    m.obj('obj_beveragesShop_decor', 296, 46, picture='spr_oldshop_crates')
    m.obj('obj_beveragesShop_decor', 300, 118, picture='spr_oldshop_lamp')
    m.obj('obj_beveragesShop_decor', 24, 186, picture='spr_oldshop_gramophone')
    m.obj('obj_beveragesShop_decor', 300, 186, picture='spr_shop_plant')


@room
def room_beveragesShop():
    """The shop as it was on a business day: the controller spawns the six earlier guests in
    turn at (260, 212); the desks mark the seats of the older record, and the two chairs at the
    old cafe table are the chair seats."""
    m = older_shop('room_beveragesShop')
    # the waiter keeps to the guests' side, as in today's shop
    m.block(0, 0, 21, 6, layer='Collision_Employee')
    m.block(0, 6, 1, 6, layer='Collision_Employee')
    m.block(20, 6, 1, 6, layer='Collision_Employee')
    m.block(0, 11, 15, 1, layer='Collision_Employee')
    m.block(17, 11, 4, 1, layer='Collision_Employee')
    m.block(0, 12, 21, 3, layer='Collision_Employee')
    m.free(1, 6, 1, 1, layer='Collision_Employee')
    # the controller first: the topping box reads the day's toppings it made, and the chairs
    # and desks join the seats it made
    m.obj('obj_beveragesShop_controller', 0, 0,
          customer='|'.join(f'obj_beveragesShop_customer{n}' for n in range(1, 7)))
    older_counter(m)
    m.obj('obj_beveragesShop_0_pendingTable', 40, 84)
    # The earlier guests slide along entities, not tiles: unseen wall blocks keep them off the
    # counter and inside the walls (the porch's bottom edge stays open: they leave through it).
    for cx, cy, w, h in ((2, 5, 16, 1), (0, 5, 1, 7), (20, 5, 1, 7), (1, 11, 14, 1), (17, 11, 3, 1)):
        m.obj('obj_wall', cx * 16, cy * 16, image_xscale=float(w), image_yscale=float(h), visible=False)
    m.obj('obj_chair', 296, 132, type=1, dir=3)
    m.obj('obj_chair', 296, 172, type=3, dir=1)
    for n, (sx, sy), (lx, ly), (ax, ay) in OLD_DESKS:
        m.obj('obj_desk', sx, sy, index=n, seat_x=sx, seat_y=sy, leave_x=lx, leave_y=ly, approach_x=ax,
              approach_y=ay)
    m.obj('obj_bobaUI', 0, 0)
    m.paths.append((1, [(260, 108), (248, 116), (236, 124)], None, 'path_customer_findSeat'))
    return m


@room
def room_beveragesShop_cutScenes():
    """The shop as it was, for the story's lessons: the same counter and machines, which a
    cut-scene lights one by one. The player comes in by the side door at the left (8, 120)."""
    m = older_shop('room_beveragesShop_cutScenes')
    m.put('Tiles_1', 0, 7, 'floor_tile', False)
    m.put('Tiles_Ground', 0, 7, 'floor_tile')
    m.put('Tiles_Ground', 1, 7, 'rug_edge')
    m.exit('room_neighborhood', 56, 40, (0, 112, 3, 16))
    older_counter(m)
    m.obj('obj_beveragesShop_decor', 40, 84, picture='spr_pendingTable', onWall=True)
    # the old cafe tables, a chair either side of each
    for cx in (3, 7, 11):
        m.put('Tiles_1', cx, 8, 'cafe_table')
        m.obj('obj_chair', cx * 16 - 8, 136, type=2, dir=0)
        m.obj('obj_chair', cx * 16 + 24, 136, type=0, dir=2)
    return m


@room
def room_beveragesShop_layout():
    """The older shop's floor as it was furnished: the chequered floor, the old cafe tables and
    their five chairs, seen from the doorway."""
    m = interior('room_beveragesShop_layout', 20, 12, floor='floor_tile')
    m.props.update({'view_x': 0, 'view_y': 0})
    m.rug(2, 5, 6, 5)
    m.rug(10, 5, 6, 5)
    for x in (3, 8, 13, 16):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.put('Tiles_1', 10, 0, 'sign_tea')
    m.put('Tiles_1', 6, 1, 'menu_plaque')
    m.put('Tiles_1', 4, 7, 'cafe_table')
    m.put('Tiles_1', 12, 7, 'cafe_table')
    # the chairs face their tables: above the first, to its right, to its left; to the right
    # of the second and above it
    for x, y, t, d in ((72, 104, 2, 3), (88, 120, 3, 2), (56, 120, 3, 0), (216, 120, 3, 2), (200, 104, 2, 3)):
        m.obj('obj_chair', x, y, type=t, dir=d)
    m.obj('obj_beveragesShop_decor', 24, 168, picture='spr_oldshop_gramophone')
    m.obj('obj_beveragesShop_decor', 292, 60, picture='spr_oldshop_lamp')
    m.obj('obj_beveragesShop_decor', 290, 172, picture='spr_oldshop_crates')
    # along the back wall: plants either side of the door, the crates of tea, a poster
    for x in (28, 236):
        m.obj('obj_beveragesShop_decor', x, 56, picture='spr_shop_plant')
    m.obj('obj_beveragesShop_decor', 84, 52, picture='spr_oldshop_crates')
    m.obj('obj_beveragesShop_decor', 184, 30, picture='spr_oldshop_poster', onWall=True)
    m.put('Tiles_1', 7, 2, 'bench_l')
    m.put('Tiles_1', 8, 2, 'bench_r')
    return m


@room
def room_beveragesShop_preparation():
    """The shop as it was, out of hours, behind the business region's older door: the counter
    shut, the five chairs round the old tables, the framed sign by the door, and the earlier
    recipe plan open on arrival. The door at the bottom right leads back out (562, 448); the
    player comes in above it at (252, 176)."""
    m = interior('room_beveragesShop_preparation', 21, 13, floor='floor_tile')
    m.props.update({'view_x': 8, 'view_y': 8})
    m.fill(1, 2, 19, 3, 'floor_wood', alt='floor_wood_b')
    for x in range(3, 18):
        m.put('Tiles_1', x, 2, 'counter')
    for x in range(2, 14):
        m.put('Tiles_1', x, 5, 'counter')
    for y in (2, 3, 4):
        m.put('Tiles_1', 19, y, 'shelf')
    m.block(19, 3, 1, 2)
    for x in (3, 7, 13, 17):
        m.put('Tiles_1', x, 1, 'wall_window')
    m.put('Tiles_1', 10, 0, 'sign_tea')
    m.put('Tiles_1', 9, 1, 'lantern')
    m.put('Tiles_1', 11, 1, 'lantern')
    for cx, cy in ((4, 8), (9, 8)):
        m.put('Tiles_1', cx, cy, 'cafe_table')
    m.rug(2, 6, 10, 5)
    for x in (15, 16):
        m.put('Tiles_1', x, 12, 'floor_tile', False)
        m.put('Tiles_Ground', x, 12, 'floor_tile')
        m.put('Tiles_Ground', x, 11, 'rug_edge')
    # the five chairs round the two old tables (the values are the room's, by creation order)
    for x, y, t, d in ((72, 120, 1, 3), (88, 136, 2, 2), (56, 136, 3, 0), (168, 136, 5, 2), (152, 120, 4, 3)):
        m.obj('obj_chair', x, y, type=t, dir=d)
    m.obj('obj_introduction', 216, 180, StartNode='portrait_test1', InteractiveEvent=True)
    m.exit('room_businessRegion', 562, 448, (240, 200, 32, 8))
    for x, cls in OLD_STATIONS:
        pic = {'obj_menu': 'spr_station_menu', 'obj_cups': 'spr_station_cups', 'obj_liquidMilk': 'spr_station_milk',
               'obj_liquidBlackTea': 'spr_station_blackTea', 'obj_liquidMilkTea': 'spr_station_milkTea',
               'obj_iceMachine': 'spr_station_iceMachine', 'obj_ingredientsBox': 'spr_station_ingredientsBox',
               'obj_coffeeMachine': 'spr_station_coffeeMachine', 'obj_sink': 'spr_station_sink'}[cls]
        m.obj('obj_beveragesShop_decor', x, 44, picture=pic, onWall=True)
    m.obj('obj_beveragesShop_decor', 296, 46, picture='spr_oldshop_crates')
    m.obj('obj_beveragesShop_decor', 300, 118, picture='spr_oldshop_lamp')
    m.obj('obj_beveragesShop_decor', 24, 186, picture='spr_oldshop_gramophone')
    m.obj('obj_beveragesShop_decor', 160, 30, picture='spr_oldshop_poster', onWall=True)
    # the earlier recipe plan, open as the room starts
    m.obj('obj_selectRecipes', 0, 0, earlier=True)
    return m


# Shopkeepers and the post clerk: (room, object, x, y[, creation values]). The clerk greets
# with "postOffice_clerk"; the post-office errand (quest "10") gives it its own lines meanwhile.
# The keepers stand clear behind their counters, whole on screen, and their masks reach over
# the counters (the post counter spans y 65-96, the bun counter x 88-135) to the guests' side.
FIXED_FIGURES = [
    ('room_postOffice', 'obj_manager2', 96, 62, {'StartNode': 'postOffice_clerk'}),
    ('room_bunShop', 'obj_manager5', 76, 100),
    ('room_noodlesShop', 'obj_manager4', 232, 46),
    ('room_businessRegion', 'obj_manager3', 296, 520),   # a street seller by the fountain
    ('room_lakeside', 'obj_manager6', 184, 40),          # an angler on the way to the water
]


@room
def room_beveragesShop_0_layout():
    """The furniture layout editor: the preparation room's shop with the kitchen shut, no doors,
    seen through the view at (8, 8). The editor lays the saved furniture out on the floor grid
    (16, 112)-(224, 176) itself; the outline marker outlines the piece under the pointer."""
    m = shop_shell('room_beveragesShop_0_layout')
    shop_kitchen(m)
    m.obj('obj_layout_beveragesShop', 0, 0)
    m.obj('obj_layout_drawOutline', 0, 0)
    return m


@room
def room_processingRoom():
    """The workshop behind the shop, 20 x 12 cells: the stone mill and the mixer on the floor,
    the water pipe along the back wall, shelves of jars; the double door at the bottom (columns
    9 and 10) leads back to the preparation room, whose door sets the player down just inside
    it at (160, 160)."""
    m = interior('room_processingRoom', 20, 12, floor='floor_tile')
    m.put('Tiles_1', 9, m.rows - 1, 'door', False)
    m.put('Tiles_Ground', 9, m.rows - 2, 'rug_edge')
    bottom_door(m, 10, 'room_beveragesShop_0_preparation', 58, 60)
    m.objects[-1]['x'], m.objects[-1]['width'] = 144, 32   # the exit spans both door cells
    for x in (1, 2, 3, 4, 15, 16, 17, 18):
        m.put('Tiles_1', x, 2, 'shelf')
    for x in (6, 13):
        m.put('Tiles_1', x, 1, 'wall_window')
    for x, y in ((1, 10), (18, 10), (1, 5), (18, 5)):
        m.put('Tiles_1', x, y, 'plant_pot')
    for y in (7, 8):
        m.put('Tiles_1', 1, y, 'counter')                 # a workbench along the left wall
        m.put('Tiles_1', 18, y, 'counter')
    m.rug(7, 6, 6, 2)
    m.obj('obj_processing_pipe', 160, 28)
    m.obj('obj_processing_grinding', 96, 88)
    m.obj('obj_processing_mixer', 224, 88)
    return m


def add_townsfolk(maps):
    # A gate in the back lane's fence, where huli comes and goes in the north.
    maps['room_businessRegion'].put('Tiles_1', 28, 2, 'empty')
    maps['room_businessRegion'].free(28, 2)
    townsfolk_paths.add_paths(maps)
    for room_name, obj, x, y, *values in FIXED_FIGURES:
        maps[room_name].obj(obj, x, y, **(values[0] if values else {}))


# ---- test rooms ----------------------------------------------------------------------

@room
def room_small():
    m = interior('room_small', 20, 12, floor='floor_wood')
    m.obj('obj_npc2', 96, 112, StartNode='Blue1', InteractiveEvent=True)
    m.obj('obj_npc2', 224, 112, StartNode='Blue2', InteractiveEvent=True)
    m.obj('obj_lamp_1', 64, 64, light_color=65535)
    m.obj('obj_lamp_1', 160, 64, light_color=16711680)
    m.obj('obj_lamp_1', 256, 64, light_color=65280)
    bottom_door(m, 10, 'room_huge', 1800, 1106)
    m.rug(7, 5, 6, 3)
    return m


def huge_room():
    """room_huge keeps its hand-made "Collision" layer (the town's path grid is read from it);
    this adds a ground to see and its placed instances."""
    path = os.path.join(ROOT, 'rooms', 'room_huge.json')
    d = json.load(open(path))
    cols, rows = d['width'], d['height']
    col = next(L for L in d['layers'] if L['name'] == 'Collision')
    g = Map('room_huge', cols, rows)
    g.grass_noise()
    for i, v in enumerate(col['data']):
        if v:
            g.put('Tiles_1', i % cols, i // cols, 'bush' if (i * 7) % 3 else 'rock', False)
    g.obj('obj_npc2', 480, 240, InteractiveEvent=True)
    g.exit('room_myroom', 0, 0, (160, 96, 16, 16), cls='obj_roomchage_myroom')
    g.obj('obj_lamp_1', 560, 240, light_color=16776960)
    g.obj('obj_npc2', 640, 240, StartNode='quest_test0')
    for x in (160, 192, 224):
        g.exit('room_businessRegion', 16, 336, (x, 160, 16, 16))
    for i, node in enumerate(('introduction_12', 'introduction_11', 'introduction_13', 'introduction_10',
                              'introduction_9')):
        g.obj('obj_introduction', 400 + 48 * i, 400, StartNode=node)
    g.exit('room_neighborhood', 150, 360, (160, 224, 16, 16))
    # the flappy machine, beside the point where the test room's door comes out
    g.obj('obj_arcade', 1800, 1088)
    j = g.to_json()
    ground = next(L for L in j['layers'] if L['name'] == 'Tiles_Ground')
    tiles1 = next(L for L in j['layers'] if L['name'] == 'Tiles_1')
    inst = next(L for L in j['layers'] if L['name'] == 'Instances')
    ground['id'], tiles1['id'], inst['id'] = 3, 4, 2
    others = [L for L in d['layers'] if L['name'] not in ('Instances', 'Tiles_Ground', 'Tiles_1')]
    d['layers'] = [ground, tiles1] + others + [inst]
    d['tilesets'] = j['tilesets']
    d['nextlayerid'] = 5
    d['nextobjectid'] = len(inst['objects']) + 1
    return d, g


# ---- checks --------------------------------------------------------------------------

def player_box(x, y):
    return (x - 3.5, y - 7, x + 3.5, y)


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def check(maps, huge_exits):
    problems = []
    arrivals = {}
    for m in maps.values():
        for e in m.exits():
            p = e['props']
            arrivals.setdefault(p['target_room'], []).append((m.name, p['target_x'], p['target_y']))
    for src, tgt, x, y in huge_exits:
        arrivals.setdefault(tgt, []).append((src, x, y))
    for name, m in maps.items():
        rects = [(e['x'], e['y'], e['x'] + e['width'] - 1, e['y'] + e['height'] - 1) for e in m.exits()]
        for src, x, y in arrivals.get(name, []):
            if (x, y) in ((0, 0), (-1, -1)):
                continue  # exits without a position: the story places the player itself
            b = player_box(x, y)
            if not (0 <= b[0] and b[2] < m.cols * 16 and 0 <= b[1] and b[3] < m.rows * 16):
                problems.append(f'{name}: arrival ({x}, {y}) from {src} is outside the room')
            for px in (b[0], x, b[2]):
                if m.solid_at(px, y) or m.solid_at(px, b[1]):
                    problems.append(f'{name}: arrival ({x}, {y}) from {src} stands on a solid cell')
                    break
            for r in rects:
                if overlaps(b, r):
                    problems.append(f'{name}: arrival ({x}, {y}) from {src} is inside an exit')
    return problems


def main():
    maps = {name: fn() for name, fn in ROOMS.items()}
    add_townsfolk(maps)
    for m in maps.values():
        m.close_edges()
    huge, huge_map = huge_room()
    # room_huge keeps its hand-made collision layer; its exits lead here too.
    huge_exits = [('room_huge', 'room_businessRegion', 16, 336), ('room_huge', 'room_neighborhood', 150, 360)]
    problems = check(maps, huge_exits)
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    b = player_box(1800, 1106)
    for e in huge_map.exits():
        if overlaps(b, (e['x'], e['y'], e['x'] + e['width'] - 1, e['y'] + e['height'] - 1)):
            problems.append('room_huge: arrival (1800, 1106) is inside an exit')
    if problems:
        print('\n'.join(problems))
        sys.exit(1)
    with open(os.path.join(ROOT, 'rooms', 'room_huge.json'), 'w') as f:
        f.write(dump_compact(huge))
    for name, m in maps.items():
        with open(os.path.join(ROOT, 'rooms', name + '.json'), 'w') as f:
            f.write(dump_compact(m.to_json()))
    listed = json.load(open(os.path.join(ROOT, 'rooms', 'rooms.json')))
    for name in maps:
        if name not in listed['rooms']:
            listed['rooms'].append(name)
    with open(os.path.join(ROOT, 'rooms', 'rooms.json'), 'w') as f:
        f.write(json.dumps(listed, indent=1) + '\n')
    sync_town_tileset(set(maps) | {'room_huge'})


def sync_town_tileset(written):
    """The rooms laid out by hand that name the town's tile sheet get its present size, so that
    they open in Tiled when the sheet grows; the rest of such a file is left as it is."""
    folder = os.path.join(ROOT, 'rooms')
    for fname in sorted(os.listdir(folder)):
        if not fname.endswith('.json') or fname[:-5] in written:
            continue
        path = os.path.join(folder, fname)
        text = open(path).read()
        at = text.find('"name": "spr_tiles_town"')
        if at < 0:
            continue
        end = text.index('}', at)
        block = text[at:end]
        for key in ('tilecount', 'imagewidth', 'imageheight'):
            block = re.sub(r'"%s": \d+' % key, '"%s": %d' % (key, TILESET[key]), block)
        if block != text[at:end]:
            with open(path, 'w') as f:
                f.write(text[:at] + block + text[end:])


if __name__ == '__main__':
    main()
