"""Builds Tiled maps (JSON) of the town from a few drawing calls.

A Map has the tile layers Tiles_Ground, Tiles_1 (under the walkers) and Tiles_2 (over them), the
hidden collision layers Collision_1 (and Collision_2 where a footbridge needs it), an
optional ChineseOnly decoration layer and the Instances object layer. Tiles marked solid
fill Collision_1 as they are placed; exits are rectangle objects.
"""
import json
from tiles import T, TILE_NAMES

TILESET = {
    'firstgid': 1, 'name': 'spr_tiles_town', 'columns': 16, 'tilewidth': 16, 'tileheight': 16,
    'tilecount': 16 * ((len(TILE_NAMES) + 15) // 16), 'image': '../assets/sprites/tiles/spr_tiles_town.png',
    'imagewidth': 256, 'imageheight': 16 * ((len(TILE_NAMES) + 15) // 16), 'margin': 0, 'spacing': 0,
}

SOLID_TILES = {
    'water', 'water_b', 'wall_top', 'wall_paper', 'wall_skirt', 'roof_red', 'roof_red_eave', 'roof_blue',
    'roof_blue_eave', 'roof_green', 'roof_green_eave', 'house_wall', 'brick_wall', 'window', 'wood_wall',
    'awning_red', 'awning_yellow', 'awning_blue', 'awning_pink', 'sign_blank', 'fence', 'fence_post', 'tree_bl',
    'tree_br', 'bush', 'rock', 'rail', 'counter', 'shelf', 'wall_window', 'plant_pot', 'stairs_side',
    'sign_bun', 'sign_post', 'sign_skewer', 'sign_noodle', 'sign_cake', 'sign_game', 'sign_tea', 'sign_train',
    'sign_bus', 'station_roof', 'cafe_table', 'wall_arcade', 'wall_arcade_skirt', 'prize_l', 'prize_r', 'vending_t',
    'vending_b', 'token_machine', 'sofa_l', 'sofa_r', 'table_l', 'table_r', 'stove', 'timetable_bl', 'timetable_br',
    'bench_l', 'bench_r', 'kiosk_bl', 'kiosk_bm', 'kiosk_br', 'bin', 'planter_l', 'planter_r', 'cake_case', 'grill', 'shore_n', 'shore_s', 'shore_w', 'shore_e', 'shore_nw', 'shore_ne', 'shore_sw',
    'shore_se',
}


# The farm's soil layers, drawn over the ground by the game from the plots' cells (their
# cells stay empty in the file). Each names its sheet; the sheets follow the town's in
# the map's tileset list so that Tiled shows them.
SOIL_LAYERS = [('Soil_Cultivated', 'spr_tiles_soil_dry', 8, 6), ('Soil_Watered', 'spr_tiles_soil_watered', 8, 6),
               ('Fertilizer', 'spr_tiles_fertilizer', 4, 1)]


# The overhang layer's depth: drawn after every walker and just before the room's light map.
OVERHANG_DEPTH = -9990


def soil_tilesets():
    out, gid = [], 1 + TILESET['tilecount']
    for _, sheet, cols, rows in SOIL_LAYERS:
        out.append({'firstgid': gid, 'name': sheet, 'columns': cols, 'tilewidth': 16, 'tileheight': 16,
                    'tilecount': cols * rows, 'image': '../assets/sprites/tiles/%s.png' % sheet,
                    'imagewidth': cols * 16, 'imageheight': rows * 16, 'margin': 0, 'spacing': 0})
        gid += cols * rows
    return out


class Map:
    def __init__(self, name, cols, rows, ground='grass', props=None, soil=False):
        self.name, self.cols, self.rows = name, cols, rows
        self.soil = soil         # the farm's three soil layers over the ground
        self.layers = {n: [0] * (cols * rows) for n in ('Tiles_Ground', 'Tiles_1', 'Tiles_2', 'Collision_1')}
        self.extra = []          # optional layers: 'Collision_2', 'ChineseOnly'
        self.objects = []
        self.paths = []          # authored paths: (number, [(x, y), ...], speeds or None[, name])
        self.props = props or {}
        self.fill(0, 0, cols, rows, ground)

    # ---- tiles
    def put(self, layer, cx, cy, name, solid=None):
        if not (0 <= cx < self.cols and 0 <= cy < self.rows):
            return
        self.layers[layer][cy * self.cols + cx] = T[name] + 1 if name != 'empty' else 0
        if solid is False and layer == 'Tiles_1':
            # a walkable thing set into the scenery (a door, steps): open the cell
            self.layers['Collision_1'][cy * self.cols + cx] = 0
        if solid is None:
            solid = name in SOLID_TILES
        if solid:
            self.layers['Collision_1'][cy * self.cols + cx] = T['solid'] + 1

    def fill(self, cx, cy, w, h, name, layer='Tiles_Ground', solid=None, alt=None):
        for y in range(cy, cy + h):
            for x in range(cx, cx + w):
                n = name
                if alt and (x * 7 + y * 13) % 5 == 0:
                    n = alt
                self.put(layer, x, y, n, solid)

    def free(self, cx, cy, w=1, h=1, layer='Collision_1'):
        for y in range(cy, cy + h):
            for x in range(cx, cx + w):
                if 0 <= x < self.cols and 0 <= y < self.rows:
                    self.layers[layer][y * self.cols + x] = 0

    def block(self, cx, cy, w=1, h=1, layer='Collision_1'):
        self.need(layer)
        for y in range(cy, cy + h):
            for x in range(cx, cx + w):
                if 0 <= x < self.cols and 0 <= y < self.rows:
                    self.layers[layer][y * self.cols + x] = T['solid'] + 1

    def need(self, layer):
        if layer not in self.layers:
            self.layers[layer] = [0] * (self.cols * self.rows)
            self.extra.append(layer)

    def solid_at(self, px, py, layer='Collision_1'):
        cx, cy = int(px // 16), int(py // 16)
        if not (0 <= cx < self.cols and 0 <= cy < self.rows):
            return False
        return self.layers[layer][cy * self.cols + cx] != 0

    def close_edges(self):
        """Blocks the outermost ring of cells of every collision layer the player walks on,
        except under an exit's area, so that no walker steps off the map where no exit is."""
        areas = [(o['x'], o['y'], o['x'] + (o['width'] or 16), o['y'] + (o['height'] or 16))
                 for o in self.exits() if o['type'].startswith('obj_roomchage')]
        ring = [(c, r) for c in range(self.cols) for r in (0, self.rows - 1)] + \
               [(c, r) for r in range(1, self.rows - 1) for c in (0, self.cols - 1)]
        for layer in [n for n in ('Collision_1', 'Collision_2') if n in self.layers]:
            for c, r in ring:
                x0, y0 = c * 16, r * 16
                if not any(a[0] < x0 + 16 and x0 < a[2] and a[1] < y0 + 16 and y0 < a[3] for a in areas):
                    self.layers[layer][r * self.cols + c] = T['solid'] + 1

    # ---- scenery
    def rug(self, cx, cy, w, h):
        """A rug on the floor: carpet tiles inside a bordered edge."""
        for y in range(cy, cy + h):
            for x in range(cx, cx + w):
                side = ('n' if y == cy else 's' if y == cy + h - 1 else '') + \
                       ('w' if x == cx else 'e' if x == cx + w - 1 else '')
                self.put('Tiles_Ground', x, y, 'rug_' + side if side else 'carpet')

    def grass_noise(self):
        for y in range(self.rows):
            for x in range(self.cols):
                h = (x * 31 + y * 17 + x * y) % 23
                n = {0: 'grass_flowers', 5: 'grass_tuft', 9: 'grass_b', 14: 'grass_b'}.get(h)
                if n and self.layers['Tiles_Ground'][y * self.cols + x] == T['grass'] + 1:
                    self.put('Tiles_Ground', x, y, n)

    def tree(self, cx, cy):
        self.put('Tiles_2', cx, cy, 'tree_tl', False)
        self.put('Tiles_2', cx + 1, cy, 'tree_tr', False)
        self.put('Tiles_1', cx, cy + 1, 'tree_bl')
        self.put('Tiles_1', cx + 1, cy + 1, 'tree_br')

    def fence(self, cx, cy, w):
        for x in range(cx, cx + w):
            self.put('Tiles_1', x, cy, 'fence')

    def lake(self, cx, cy, w, h, fish=True):
        """A pond with its shore; with fish, its open water (inside the shore) is marked on the
        hidden tile layer "Waters", where a cast float can rest."""
        for y in range(cy, cy + h):
            for x in range(cx, cx + w):
                if fish and cx < x < cx + w - 1 and cy < y < cy + h - 1:
                    self.water(x, y)
                n = 'water_b' if (x + 2 * y) % 7 == 0 else 'water'
                top, bot, lef, rig = y == cy, y == cy + h - 1, x == cx, x == cx + w - 1
                if top and lef: n = 'shore_nw'
                elif top and rig: n = 'shore_ne'
                elif bot and lef: n = 'shore_sw'
                elif bot and rig: n = 'shore_se'
                elif top: n = 'shore_n'
                elif bot: n = 'shore_s'
                elif lef: n = 'shore_w'
                elif rig: n = 'shore_e'
                self.put('Tiles_Ground', x, y, n)

    def water(self, cx, cy):
        """Marks one cell as water a float can rest on."""
        self.need('Waters')
        if 0 <= cx < self.cols and 0 <= cy < self.rows:
            self.layers['Waters'][cy * self.cols + cx] = T['solid'] + 1

    def building(self, cx, cy, w, roof, walls=2, roof_rows=2, wall='house_wall', door=None, awning=None,
                 sign=None, windows=True):
        """A shop or house front: roof rows, then wall rows; door is the door's column."""
        for y in range(cy, cy + roof_rows):
            for x in range(cx, cx + w):
                eave = roof + '_eave'
                self.put('Tiles_1', x, y, eave if y == cy + roof_rows - 1 and eave in T else roof)
        wy = cy + roof_rows
        for y in range(wy, wy + walls):
            for x in range(cx, cx + w):
                n = wall
                if windows and y == wy + walls - 1 and (x - cx) % 3 == 1 and x != door:
                    n = 'window'
                self.put('Tiles_1', x, y, n)
        if awning:
            for x in range(cx, cx + w):
                self.put('Tiles_2', x, wy, awning, False)
        if sign is not None:
            sx = door if door is not None else cx + w // 2
            self.put('Tiles_2', sx, wy - 1, sign, False)
        if door is not None:
            self.put('Tiles_1', door, wy + walls - 1, 'door', False)
        return wy + walls - 1  # the door's row

    def room_walls(self, top_rows=2, left=True, right=True, bottom=True):
        """An interior: a dark wall top, a papered wall with skirting, side and bottom edges."""
        for x in range(self.cols):
            self.put('Tiles_1', x, 0, 'wall_top')
            for y in range(1, top_rows):
                self.put('Tiles_1', x, y, 'wall_skirt' if y == top_rows - 1 else 'wall_paper')
        for y in range(self.rows):
            if left:
                self.put('Tiles_1', 0, y, 'wall_top')
            if right:
                self.put('Tiles_1', self.cols - 1, y, 'wall_top')
        if bottom:
            for x in range(self.cols):
                self.put('Tiles_1', x, self.rows - 1, 'wall_top')

    # ---- instances
    def obj(self, cls, x, y, w=0, h=0, **props):
        o = {'type': cls, 'x': x, 'y': y, 'width': w, 'height': h}
        if not w and not h:
            o['point'] = True
        o['props'] = props
        self.objects.append(o)
        return o

    def exit(self, target, tx, ty, rect, cls='obj_roomchage', hours=None, **more):
        props = {'target_room': target, 'target_x': tx, 'target_y': ty}
        if hours:
            props['timeSlot_start'], props['timeSlot_end'] = hours
        props.update(more)
        x, y, w, h = rect
        return self.obj(cls, x, y, w, h, **props)

    def exits(self):
        return [o for o in self.objects if 'target_room' in o['props']]

    # ---- file
    def to_json(self):
        layers, lid = [], 1

        def tile_layer(name, data, visible=True):
            nonlocal lid
            L = {'type': 'tilelayer', 'id': lid, 'name': name, 'x': 0, 'y': 0, 'width': self.cols,
                 'height': self.rows, 'opacity': 1, 'visible': visible, 'data': data}
            lid += 1
            return L

        for n in ('Tiles_Ground', 'Tiles_1', 'Tiles_2'):
            layers.append(tile_layer(n, self.layers[n]))
            if n == 'Tiles_Ground' and self.soil:
                for soil, sheet, _, _ in SOIL_LAYERS:
                    layers.append(tile_layer(soil, [0] * (self.cols * self.rows)))
                    layers[-1]['properties'] = [{'name': 'tileset', 'type': 'string', 'value': sheet}]
        # Canopies, awnings and signs overhang the walkers: above every walker's depth
        # (minus its feet's y, at most a few thousand), yet under the room's light map
        # (depth -9999), which tints them with the hour like everything else in the room,
        # and under the bubbles drawn over actors.
        layers[-1]['properties'] = [{'name': 'depth', 'type': 'int', 'value': OVERHANG_DEPTH}]
        layers.append(tile_layer('Collision_1', self.layers['Collision_1'], False))
        for n in self.extra:
            # the collision layers and the water marks are data, never drawn
            layers.append(tile_layer(n, self.layers[n], not n.startswith('Collision_') and n != 'Waters'))
        objs = []
        for i, o in enumerate(self.objects, start=1):
            j = {'id': i, 'name': '', 'type': o['type'], 'x': o['x'], 'y': o['y'], 'width': o['width'],
                 'height': o['height'], 'rotation': 0, 'visible': True}
            if o.get('point'):
                j['point'] = True
            props = []
            for k, v in o['props'].items():
                t = 'bool' if isinstance(v, bool) else 'int' if isinstance(v, int) else \
                    'float' if isinstance(v, float) else 'string'
                props.append({'name': k, 'type': t, 'value': v})
            if props:
                j['properties'] = props
            objs.append(j)
        layers.append({'type': 'objectgroup', 'id': lid, 'name': 'Instances', 'x': 0, 'y': 0, 'opacity': 1,
                       'visible': True, 'draworder': 'index', 'objects': objs})
        lid += 1
        if self.paths:
            # Walkers' paths: polylines numbered by their "number", points in room pixels.
            lines = []
            for number, points, speeds, *named in self.paths:
                x0, y0 = points[0]
                name = named[0] if named else f'path_{number}'
                j = {'id': len(objs) + len(lines) + 1, 'name': name, 'type': 'path', 'x': x0, 'y': y0,
                     'width': 0, 'height': 0, 'rotation': 0, 'visible': True,
                     'polyline': [{'x': x - x0, 'y': y - y0} for x, y in points],
                     'properties': [{'name': 'number', 'type': 'int', 'value': number}]}
                if speeds:
                    j['properties'].append({'name': 'speeds', 'type': 'string',
                                            'value': ','.join(str(v) for v in speeds)})
                lines.append(j)
            objs = objs + lines
            layers.append({'type': 'objectgroup', 'id': lid, 'name': 'Paths', 'x': 0, 'y': 0, 'opacity': 1,
                           'visible': False, 'draworder': 'index', 'objects': lines})
            lid += 1
        m = {'type': 'map', 'version': '1.10', 'tiledversion': '1.10.2', 'orientation': 'orthogonal',
             'renderorder': 'right-down', 'width': self.cols, 'height': self.rows, 'tilewidth': 16,
             'tileheight': 16, 'infinite': False, 'nextlayerid': lid, 'nextobjectid': len(objs) + 1,
             'tilesets': [TILESET] + (soil_tilesets() if self.soil else []), 'layers': layers}
        if self.props:
            m['properties'] = [{'name': k, 'type': 'bool' if isinstance(v, bool) else 'int', 'value': v}
                               for k, v in self.props.items()]
        return m


def dump_compact(m):
    """Tiled-style JSON with each tile row on one line, so diffs stay readable."""
    rows_by_id, cols = {}, m['width']
    for L in m['layers']:
        if L['type'] == 'tilelayer':
            rows_by_id[L['id']] = [','.join(str(v) for v in L['data'][r * cols:(r + 1) * cols])
                                   for r in range(L['height'])]
            L['data'] = '@@ROWS%d@@' % L['id']
    text = json.dumps(m, indent=1, ensure_ascii=False)
    for lid, rows in rows_by_id.items():
        text = text.replace('"@@ROWS%d@@"' % lid, '[\n   ' + ',\n   '.join(rows) + '\n  ]')
    return text + '\n'
