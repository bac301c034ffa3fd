"""The townsfolk's walking paths: the numbered polylines of each room that their daily
schedules walk (game/town/npc/npc_tables.cpp names them by number).

Each path is given by where it starts (where the step before leaves the walker), where it
ends (where the next step expects it) and, optionally, places to pass on the way. The route
between those places is found on the room's collision cells (8 directions, never cutting a
blocked corner) and straightened, so walkers keep to streets and floors. Points off the
room's edge (people coming in or leaving) join the nearest free cell inside.
"""
import heapq
import math

# room -> [(number, start, end, [waypoints])]
PATHS = {
    'room_neighborhood': [
        (68, (-8, 368), (680, 312), [(40, 312)]),               # yang to work
        (35, (656, 307), (-16, 368), [(40, 312)]),               # yang home
        (84, (-8, 352), (680, 300), [(40, 300)]),               # huli to work
        (0, (656, 290), (-16, 352), [(40, 300)]),                # huli home
        (4, (48, 504), (680, 520), [(140, 520)]),               # rongyuan to the skewer shop
        (60, (656, 536), (48, 504), [(140, 520)]),              # rongyuan home
        (7, (656, 296), (168, 460), [(168, 312)]),              # laoshu to the cake shop
        (14, (171, 497), (504, 140), [(248, 500), (248, 312), (504, 312)]),  # cake shop to games
        (62, (512, 139), (680, 320), [(504, 312)]),             # games to the business region
        (57, (-16, 128), (680, 296), [(56, 200), (56, 312)]),   # nangua's lap, out ...
        (82, (656, 288), (-16, 128), [(56, 312), (56, 200)]),   # ... and back
        (51, (536, 420), (680, 520), [(552, 468), (552, 520)]),  # the manager to work
        (78, (656, 504), (536, 412), [(552, 520), (552, 468)]),  # the manager home
    ],
    'room_businessRegion': [
        (69, (-8, 331), (200, 284), [(24, 331)]),               # yang into the office
        (44, (200, 284), (-8, 331), [(24, 331)]),
        (75, (-8, 314), (448, -8), [(24, 314), (280, 310), (280, 160), (448, 160)]),  # huli up the alley
        (5, (448, -8), (-8, 314), [(448, 160), (280, 160), (280, 310), (24, 314)]),
        (72, (-8, 624), (696, 276), [(40, 616), (712, 600), (712, 300)]),  # rongyuan to the skewer shop
        (15, (696, 284), (-8, 624), [(712, 300), (712, 600), (40, 616)]),
        (55, (888, 624), (152, 128), [(712, 616), (712, 300), (280, 300), (280, 152), (152, 152)]),
        (48, (152, 128), (904, 600), [(152, 152), (280, 152), (280, 300), (712, 300), (712, 600)]),
        (29, (712, 424), (-8, 320), [(712, 310), (24, 318)]),   # laoshu to the neighbourhood
        (39, (-8, 320), (712, 424), [(24, 318), (712, 310)]),
        (74, (-8, 312), (-8, 316), [(24, 312), (820, 304), (820, 320), (24, 320)]),  # nangua's lap
        (37, (-8, 616), (568, 426), [(40, 616), (568, 460)]),   # the manager to the shop
        (80, (562, 420), (-8, 624), [(568, 460), (40, 616)]),
    ],
    'room_livingroom_2F': [
        (1, (56, 44), (304, 190), [(56, 72), (300, 72)]),
        (34, (328, 152), (56, 44), [(300, 72), (56, 72)]),
    ],
    'room_livingroom_1F': [
        (50, (12, 147), (248, 220), [(72, 150), (248, 190)]),
        (8, (244, 192), (232, 58), [(232, 120)]),
        (21, (232, 58), (16, 100), [(232, 120), (72, 150), (28, 140)]),
    ],
    'room_friedSkewersShop': [
        (10, (57, 154), (182, 86), [(60, 120)]),
        (81, (182, 86), (56, 190), [(60, 120)]),
    ],
    'room_cakeShop': [
        (41, (56, 236), (132, 62), [(56, 200), (272, 200), (272, 56)]),
        (77, (132, 62), (56, 272), [(272, 56), (272, 200), (56, 200)]),
    ],
    'room_gameCenter': [
        (71, (171, 292), (152, 186), [(168, 250)]),
        (25, (152, 186), (168, 306), [(168, 250)]),
    ],
    'room_beveragesShop_0_preparation': [
        (67, (224, 64), (256, 216), [(236, 72), (236, 176), (256, 184)]),
    ],
}


def _free(m, c, r):
    return 0 <= c < m.cols and 0 <= r < m.rows and not m.solid_at(c * 16 + 8, r * 16 + 8)


def _cell(m, x, y):
    return (min(max(int(x // 16), 0), m.cols - 1), min(max(int(y // 16), 0), m.rows - 1))


def _nearest_free(m, cell):
    if _free(m, *cell):
        return cell
    seen, todo = {cell}, [cell]
    while todo:
        nxt = []
        for c, r in todo:
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (c + dc, r + dr)
                if n in seen or not (0 <= n[0] < m.cols and 0 <= n[1] < m.rows):
                    continue
                if _free(m, *n):
                    return n
                seen.add(n)
                nxt.append(n)
        todo = nxt
    return cell


def _astar(m, a, b):
    if a == b:
        return [a]
    openq = [(0, 0, a)]
    came, cost = {a: None}, {a: 0}
    while openq:
        _, g, cur = heapq.heappop(openq)
        if cur == b:
            out = []
            while cur:
                out.append(cur)
                cur = came[cur]
            return out[::-1]
        if g > cost[cur]:
            continue
        c, r = cur
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            n = (c + dc, r + dr)
            if not _free(m, *n):
                continue
            if dc and dr and not (_free(m, c + dc, r) and _free(m, c, r + dr)):
                continue
            ng = g + (1.4142 if dc and dr else 1)
            if ng < cost.get(n, 1e18):
                cost[n], came[n] = ng, cur
                h = math.hypot(n[0] - b[0], n[1] - b[1])
                heapq.heappush(openq, (ng + h, ng, n))
    return None


def _straighten(points):
    out = []
    for p in points:
        if len(out) >= 2:
            (x1, y1), (x2, y2) = out[-2], out[-1]
            if (x2 - x1) * (p[1] - y2) == (y2 - y1) * (p[0] - x2):
                out[-1] = p
                continue
        if not out or out[-1] != p:
            out.append(p)
    return out


def route(m, places):
    """A walkable polyline through `places` (room pixels), exact at each place."""
    pts = [places[0]]
    for (x1, y1), (x2, y2) in zip(places, places[1:]):
        a, b = _nearest_free(m, _cell(m, x1, y1)), _nearest_free(m, _cell(m, x2, y2))
        cells = _astar(m, a, b)
        if cells is None:
            print(f'{m.name}: no way from {(x1, y1)} to {(x2, y2)}; walked straight')
            cells = []
        mids = [(c * 16 + 8, r * 16 + 8) for c, r in cells[1:-1]]
        pts += mids + [(x2, y2)]
    return [(float(x), float(y)) for x, y in _straighten(pts)]


def add_paths(maps):
    """Adds each room's paths to its map (rooms not built here are skipped)."""
    numbers = set()
    for room, paths in PATHS.items():
        m = maps.get(room)
        if m is None:
            continue
        for number, start, end, via in paths:
            assert number not in numbers, number
            numbers.add(number)
            m.paths.append((number, route(m, [start] + list(via) + [end]), None))
    return numbers
