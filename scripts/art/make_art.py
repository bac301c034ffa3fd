#!/usr/bin/env python3
"""Writes the town's text sprites (assets/sprites/town/*.spr) and their manifest entries.

Run from anywhere: python3 scripts/art/make_art.py. The .spr files it writes are the
sources the game loads; rerun it after changing a painter. Entries of these sprites in
assets/sprites/manifest.json are replaced where they stand, every other entry is kept as it is.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import merge_manifest, write_spr  # noqa: E402
import figures as F  # noqa: E402
import tiles  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPR = os.path.join(ROOT, 'assets', 'sprites')
OUT = os.path.join(SPR, 'town')

# The player's box: 7 pixels wide around x and 7 high up to the feet (x +- 3.5, y - 7 .. y).
PLAYER_BOX = [5, 16, 11, 23]

SPRITES = [
    # name, file, comment, frames, manifest fields
    ('spr_tiles_town', 'tiles_town.spr', 'The town tile sheet: 16 cells of 16 pixels a row (names in scripts/art/tiles.py).',
     lambda: [tiles.sheet()], {'bbox': 'full'}),
    ('spr_player_idle', 'player_idle.spr', 'The barista standing: rows right, up, left, down; four frames of a slow breath.',
     F.player_idle, {'frames': 16, 'fps': 3, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_run', 'player_run.spr', 'The barista walking: rows right, up, left, down; six frames a stride.',
     F.player_run, {'frames': 24, 'fps': 10, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_roll', 'player_roll.spr', 'The barista rolling: rows right, up, left, down; six frames spread over the roll.',
     F.player_roll, {'frames': 24, 'fps': 0, 'origin': [8, 23], 'bbox': PLAYER_BOX}),
    ('spr_player_delivery', 'player_delivery.spr', 'The barista on the delivery scooter: rows right, up, left, down; two frames.',
     F.player_delivery, {'frames': 8, 'fps': 6, 'origin': [16, 23], 'bbox': [12, 16, 19, 23]}),
    ('spr_myroom_bed', 'bed.spr', "The player's bed seen from above.", F.bed, {'origin': [16, 47], 'bbox': [0, 8, 31, 47]}),
    ('spr_bed', 'bed.spr', "The player's bed (side view arrangement).", F.bed, {'origin': [16, 47], 'bbox': [0, 8, 31, 47]}),
    ('spr_computer', 'computer.spr', 'Desk with the computer.', F.computer, {'origin': [16, 31], 'bbox': [0, 12, 31, 31]}),
    ('spr_poster', 'poster.spr', 'The bubble-tea poster on the wall.', F.poster, {'origin': [8, 20], 'bbox': 'full'}),
    ('spr_door', 'door.spr', 'The room door: frame 0 by day, frame 1 in the evening (lit window).', F.door,
     {'frames': 2, 'origin': [16, 63], 'bbox': 'full'}),
    ('spr_cabinet', 'cabinet.spr', 'A low cabinet with a plant and a box on top.', F.cabinet, {'origin': [16, 31], 'bbox': [0, 16, 31, 31]}),
    ('spr_carpet', 'carpet.spr', 'A round-patterned rug.', F.carpet, {'bbox': 'full'}),
    ('spr_wall', 'wall.spr', 'A block of wall.', F.wall, {'bbox': 'full'}),
    ('spr_introduction', 'sign.spr', 'A wooden town sign on a post.', F.sign, {'origin': [8, 23], 'bbox': [1, 16, 14, 23]}),
    ('spr_shadow_myroom', 'shadow_myroom.spr', "Shade over the player's room: frame 0 by day, frame 1 from the evening.",
     F.shadow_myroom, {'frames': 2, 'upscale': 4}),
    ('spr_postOffice_counter_0', 'post_counter.spr', 'The post-office counter.', lambda: F.counter(96, 32, 'w', 'B'),
     {'origin': [48, 31], 'bbox': 'full'}),
    ('spr_postOffice_lamp', 'post_lamp.spr', 'Desk lamp on the post-office counter.', lambda: F.small('lamp'), {'origin': [6, 15]}),
    ('spr_postOffice_envelope', 'post_envelope.spr', 'A letter on the counter.', lambda: F.small('envelope'), {'origin': [6, 7]}),
    ('spr_postOffice_plant_0', 'post_plant.spr', 'Potted plant on the counter.', lambda: F.small('plant'), {'origin': [6, 15]}),
    ('spr_bunShop_counter_0', 'bun_counter.spr', 'The bun-shop counter.', F.bun_counter,
     {'origin': [24, 95], 'bbox': 'full'}),
    # The reach of the two keepers behind the long counters (never drawn): from the feet over
    # the counter to the guests' side, so that a player at the counter talks across it.
    ('spr_npc_clerk_mask', 'clerk_mask.spr', "The post clerk's reach: down over the post-office counter to its front.",
     lambda: [F.reach_mask(16, 58, 16)], {'origin': [8, 23], 'bbox': 'full'}),
    ('spr_npc_xiongmao_mask', 'bun_keeper_mask.spr', "The bun-shop keeper's reach: right over the long counter to its front.",
     lambda: [F.reach_mask(64, 24, 0)], {'origin': [8, 23], 'bbox': 'full'}),
    ('spr_bunShop_paperSack', 'bun_sack.spr', 'Paper sack of buns.', lambda: F.small('sack'), {'origin': [5, 11]}),
    ('spr_bunShop_thermalCabinet', 'bun_thermal.spr', 'Warming cabinet.', lambda: F.small('thermal'), {'origin': [8, 13]}),
    ('spr_bunShop_cashRegister', 'bun_register.spr', 'Cash register.', lambda: F.small('register'), {'origin': [6, 9]}),
    ('spr_bunShop_steamer_0', 'bun_steamer.spr', 'Bamboo steamer.', lambda: F.small('steamer'), {'origin': [7, 9]}),
    ('spr_bunShop_steamer_1', 'bun_steamer.spr', 'Bamboo steamer.', lambda: F.small('steamer'), {'origin': [7, 9]}),
    ('spr_flower_7', 'flower.spr', 'A pot of flowers.', lambda: F.small('flower'), {'origin': [6, 11]}),
    ('spr_bridge_neighborhood', 'bridge.spr', "The neighbourhood's wooden footbridge.", F.bridge, {'bbox': 'full'}),
    ('spr_stairs_livingroom_wall', 'stairs_wall.spr', "Wall beside the living room's stairs.", F.stairs_wall,
     {'origin': [0, 47], 'bbox': 'full'}),
    ('spr_resort_nursingHome_0', 'nursing_home.spr', 'The nursing home at the resort.', F.nursing_home,
     {'origin': [48, 79], 'bbox': [4, 60, 91, 79]}),
    ('spr_neighborhood_ramp_1', 'ramp_26_52.spr', 'Sloped path of the neighbourhood, rising 26 over 52 to the right.',
     lambda: F.ramp(52, 26, 'right'), {'mask': 'precise', 'origin': [0, 42]}),
    ('spr_neighborhood_ramp_2', 'ramp_34_68.spr', 'Sloped path of the neighbourhood, rising 34 over 68 to the right.',
     lambda: F.ramp(68, 34, 'right'), {'mask': 'precise', 'origin': [0, 50]}),
    ('spr_footbridge_ramp_1', 'ramp_16_right.spr', 'Steps up onto the footbridge, rising to the right.',
     lambda: F.ramp(16, 16, 'right'), {'mask': 'precise', 'origin': [0, 32]}),
    ('spr_footbridge_ramp_2', 'ramp_16_left.spr', 'Steps up onto the footbridge, rising to the left.',
     lambda: F.ramp(16, 16, 'left'), {'mask': 'precise', 'origin': [0, 32]}),
    ('spr_ramp_livingroom', 'ramp_25_left.spr', "The living room's stairs, rising to the left.",
     lambda: F.ramp(25, 25, 'left', keys='tWTH'), {'mask': 'precise', 'origin': [0, 41]}),
    ('spr_resourcesPoint_appalTree', 'apple_tree.spr', 'An apple tree that can be shaken for fruit.', F.apple_tree,
     {'origin': [16, 39], 'bbox': [10, 32, 21, 39]}),
    ('spr_turntable_arm_0', 'turntable_arm_0.spr', 'A turntable arm, red: the even arms. It turns about its pivot.',
     lambda: F.turntable_arm('r', 'R'), {'mask': 'precise', 'origin': [3, 4]}),
    ('spr_turntable_arm_1', 'turntable_arm_1.spr', 'A turntable arm, blue: the odd arms. It turns about its pivot.',
     lambda: F.turntable_arm('b', 'B'), {'mask': 'precise', 'origin': [3, 4]}),
    ('spr_turntable_substrate', 'turntable_substrate.spr', "The turntable's base plate under its four arms.",
     F.turntable_substrate, {'origin': 'centre'}),
    ('spr_cell', 'cell.spr', 'Floor marker of the old arrangement mode: frame 1 marks the current cell.',
     F.cell_marker, {'frames': 2, 'origin': [8, 8], 'bbox': 'full'}),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    written = set()
    for name, fname, comment, make, _ in SPRITES:
        if fname not in written:
            write_spr(os.path.join(OUT, fname), comment + '\nMade by scripts/art/make_art.py.', make())
            written.add(fname)
    made = {}
    for name, fname, _, _, extra in SPRITES:
        e = {'name': name, 'spr': 'town/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(SPR, made)

if __name__ == '__main__':
    main()
