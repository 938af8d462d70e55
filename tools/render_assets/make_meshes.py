#!/usr/bin/env python3
"""Writes the course and ball meshes into assets/meshes (engine ".mesh" text files).

Sizes are the course's real ones in metres (ball radius 0.1, walls 0.08 thick and 0.22 high) so
rounded shapes keep their roundness without non-uniform scaling. Sub-mesh i is drawn with the
renderer's material slot i; the docstring of each maker says which slot is what.
Run: python3 tools/render_assets/make_meshes.py [--out DIR]   (the meshes are committed)
"""
import argparse
import math
import os
import sys

from meshlib import Mesh, dot, norm

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes")
TAU = 2 * math.pi

BALL_RADIUS = 0.1
WALL_THICKNESS = 0.08
WALL_HEIGHT = 0.22
HOLE_RADIUS = 0.12
CUP_DEPTH = 0.16


def box(m, lo, hi):
    """An axis-aligned box from corner lo to corner hi into the current sub-mesh."""
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u_axis, v_axis = [(2, 1), (0, 2), (0, 1)][axis]
            corners = []
            for du, dv in ((0, 0), (0, 1), (1, 1), (1, 0)):
                p = [0, 0, 0]
                p[axis] = hi[axis] if sign > 0 else lo[axis]
                p[u_axis] = (lo, hi)[du][u_axis]
                p[v_axis] = (lo, hi)[dv][v_axis]
                corners.append(p)
            m.quad(corners, n)


def cube():
    """Unit cube about the origin, one UV square per face: the scaled slabs and blocks."""
    m = Mesh()
    box(m, (-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))
    return m


def floor_tile():
    """A 1 x 1 m tile of ground at y = 0, UV 0..1 across it."""
    m = Mesh()
    m.quad([(-0.5, 0, -0.5), (-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 0, -0.5)], (0, 1, 0),
           [(0, 0), (0, 1), (1, 1), (1, 0)])
    return m


def wall_profile(steps=8):
    """Cross-section of a wall (x, y) from the bottom of its left face over the round top to the
    bottom of its right face."""
    r = WALL_THICKNESS / 2
    top = WALL_HEIGHT - r
    pts = [(-r, 0.0, (-1, 0)), (-r, top, (-1, 0))]
    for i in range(1, steps):
        a = math.pi - math.pi * i / steps
        pts.append((r * math.cos(a), top + r * math.sin(a), (math.cos(a), math.sin(a))))
    pts += [(r, top, (1, 0)), (r, 0.0, (1, 0))]
    return pts


def wall_segment():
    """A 1 m length of wall along z (from -0.5 to 0.5) with a rounded top; the base at y = 0.
    Slot 0: the wall. Scale along z only, to lengthen it."""
    m = Mesh()
    add_wall(m, 0.0, -0.5, 0.5)
    return m


def add_wall(m, x0, z0, z1):
    """A rounded-top wall along z from z0 to z1, centred on x = x0, into the current sub-mesh."""
    prof = wall_profile()
    lengths = [0.0]
    for a, b in zip(prof, prof[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))

    def point(i, j):
        x, y, (nx, ny) = prof[j]
        z = z0 + (z1 - z0) * i
        return (x0 + x, y, z), (nx, ny, 0), (z - z0, lengths[j] / WALL_HEIGHT)

    m.grid(1, len(prof) - 1, point)
    for z, nz in ((z0, -1), (z1, 1)):
        centre = m.vertex((x0, WALL_HEIGHT * 0.5, z), (0, 0, nz), (0.5, 0.5))
        ring = [m.vertex((x0 + x, y, z), (0, 0, nz), (x / WALL_THICKNESS + 0.5, y / WALL_HEIGHT)) for x, y, _ in prof]
        for a, b in zip(ring, ring[1:] + ring[:1]):
            m.tri(centre, a, b, (0, 0, nz))


def course_piece(width=1.0, length=2.0, depth=0.2):
    """A straight stretch of course for the store's theme preview, centred on the origin along z,
    the fairway at y = 0. Slot 0: the fairway, slot 1: the slab's sides and ends, slot 2: the two
    walls. The themes retexture slots 0 and 2, as on the courses."""
    m = Mesh()
    hw, hl = width / 2 + WALL_THICKNESS, length / 2
    m.quad([(-hw, 0, -hl), (-hw, 0, hl), (hw, 0, hl), (hw, 0, -hl)], (0, 1, 0),
           [(0, 0), (0, length), (width, length), (width, 0)])
    m.new_submesh()
    for sx in (-1, 1):
        x = sx * hw
        m.quad([(x, -depth, -hl), (x, 0, -hl), (x, 0, hl), (x, -depth, hl)], (sx, 0, 0))
    for sz in (-1, 1):
        z = sz * hl
        m.quad([(-hw, -depth, z), (-hw, 0, z), (hw, 0, z), (hw, -depth, z)], (0, 0, sz))
    m.new_submesh()
    for sx in (-1, 1):
        add_wall(m, sx * (width / 2 + WALL_THICKNESS / 2), -hl, hl)
    return m


def hole():
    """A 1 x 1 m tile of green at y = 0 with the cup sunk in its centre.
    Slot 0: the green, slot 1: the inside of the cup, slot 2: the white rim liner."""
    m = Mesh()
    seg = 48
    # The green: rings from the hole's edge out to the tile's square edge.
    def green(i, j):
        a = TAU * j / seg
        c, s = math.cos(a), math.sin(a)
        edge = 0.5 / max(abs(c), abs(s))
        r = HOLE_RADIUS + (edge - HOLE_RADIUS) * (i / 3) ** 1.5
        x, z = c * r, s * r
        return (x, 0, z), (0, 1, 0), (x + 0.5, z + 0.5)

    m.grid(3, seg, green)
    m.new_submesh()
    liner = 0.02

    def cup(i, j):
        a = TAU * j / seg
        y = -liner - (CUP_DEPTH - liner) * i
        return (math.cos(a) * HOLE_RADIUS, y, math.sin(a) * HOLE_RADIUS), (-math.cos(a), 0, -math.sin(a)), (j / seg, y)

    m.grid(1, seg, cup)
    centre = m.vertex((0, -CUP_DEPTH, 0), (0, 1, 0), (0.5, 0.5))
    ring = [m.vertex((math.cos(TAU * j / seg) * HOLE_RADIUS, -CUP_DEPTH, math.sin(TAU * j / seg) * HOLE_RADIUS),
                     (0, 1, 0), (0.5, 0.5)) for j in range(seg)]
    for a, b in zip(ring, ring[1:] + ring[:1]):
        m.tri(centre, a, b, (0, 1, 0))
    m.new_submesh()

    def rim(i, j):
        a = TAU * j / seg
        return ((math.cos(a) * HOLE_RADIUS, -liner * i, math.sin(a) * HOLE_RADIUS),
                (-math.cos(a), 0, -math.sin(a)), (j / seg, i))

    m.grid(1, seg, rim)
    return m


def cylinder(m, radius, y0, y1, seg=12, x=0.0, z=0.0, cap=True):
    def side(i, j):
        a = TAU * j / seg
        return (x + math.cos(a) * radius, y0 + (y1 - y0) * i, z + math.sin(a) * radius), (math.cos(a), 0, math.sin(a)), (j / seg, i)

    m.grid(1, seg, side)
    if cap:
        centre = m.vertex((x, y1, z), (0, 1, 0), (0.5, 0.5))
        ring = [m.vertex((x + math.cos(TAU * j / seg) * radius, y1, z + math.sin(TAU * j / seg) * radius), (0, 1, 0),
                         (0.5, 0.5)) for j in range(seg)]
        for a, b in zip(ring, ring[1:] + ring[:1]):
            m.tri(centre, a, b, (0, 1, 0))


def flag():
    """The flag standing in the cup: slot 0 the pole (from the cup's floor up), slot 1 the cloth
    (draw it two-sided)."""
    m = Mesh()
    top = 0.62
    cylinder(m, 0.011, -CUP_DEPTH, top, seg=10)
    m.new_submesh()
    w, h, cols = 0.26, 0.16, 8

    def cloth(i, j):
        u = j / cols
        wave = 0.02 * math.sin(u * math.pi * 1.6) * u
        slope = 0.02 * math.pi * 1.6 * math.cos(u * math.pi * 1.6) * u
        return (0.012 + w * u, top - h * (1 - i), wave), norm((-slope, 0, 1)), (u, i)

    m.grid(1, cols, cloth)
    return m


# The balls take their colours from the palette texture "ball_palette" (make_textures.py): every
# triangle's UVs sit on the centre of one palette cell, so a face is one flat colour and the ball
# materials stay shared. Slot 0 ("ball_main") is glossy, slot 1 ("ball_accent") matt, so a face's
# sub-mesh is its finish.
PALETTE_COLUMNS = 8
WHITE, YELLOW, RED, BLUE, LILAC, PLUM, BLACK, ORANGE, MAGENTA = range(9)
GLOSS, MATT = 0, 1


def cell_uv(cell):
    return ((cell % PALETTE_COLUMNS + 0.5) / PALETTE_COLUMNS, (cell // PALETTE_COLUMNS + 0.5) / PALETTE_COLUMNS)


def emit_by_finish(m, faces):
    """faces: (finish, [vertex indices of a triangle], facing) in any order; glossy ones first."""
    for finish in (GLOSS, MATT):
        mine = [f for f in faces if f[0] == finish]
        if mine and m.submeshes[-1] and finish == MATT:
            m.new_submesh()
        for _, (a, b, c), facing in mine:
            m.tri(a, b, c, facing)


def painted_sphere(paint, rows=32, cols=64):
    """A UV sphere whose quads are painted by paint(n) -> (cell, finish), n the quad's centre
    direction; quads of one cell share their corner vertices (smooth normals, the cell's UV)."""
    m = Mesh()
    shared = {}

    def corner(i, j, cell):
        key = (i, j % cols, cell)
        if key not in shared:
            n = direction(i, j)
            shared[key] = m.vertex([x * BALL_RADIUS for x in n], n, cell_uv(cell))
        return shared[key]

    def direction(i, j):
        lat = math.pi * i / rows - math.pi / 2
        lon = TAU * j / cols
        return (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))

    faces = []
    for i in range(rows):
        for j in range(cols):
            cell, finish = paint(norm(direction(i + 0.5, j + 0.5)))
            idx = [corner(i, j, cell), corner(i, j + 1, cell), corner(i + 1, j + 1, cell), corner(i + 1, j, cell)]
            faces.append((finish, (idx[0], idx[1], idx[2]), None))
            faces.append((finish, (idx[0], idx[2], idx[3]), None))
    emit_by_finish(m, faces)
    return m


def ball_dimpled(cell):
    """A golf ball: a fine sphere pressed in at about 200 evenly spread dimples, one glossy colour."""
    m = Mesh()
    rows, cols, count = 48, 96, 200
    golden = math.pi * (3 - math.sqrt(5))
    centres = []
    for k in range(count):
        y = 1 - 2 * (k + 0.5) / count
        r = math.sqrt(1 - y * y)
        centres.append((math.cos(golden * k) * r, y, math.sin(golden * k) * r))
    size = 0.16

    def depth(n):
        best = min(2 - 2 * (n[0] * c[0] + n[1] * c[1] + n[2] * c[2]) for c in centres)
        d = math.sqrt(max(best, 0))
        return 0.035 * max(0.0, 1 - (d / size) ** 2)

    grid = []
    for i in range(rows + 1):
        lat = math.pi * i / rows - math.pi / 2
        row = []
        for j in range(cols + 1):
            lon = TAU * j / cols
            n = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
            r = BALL_RADIUS * (1 - depth(n))
            row.append(((n[0] * r, n[1] * r, n[2] * r), n))
        grid.append(row)

    # Normals from the displaced surface, so the dimples catch the light.
    def normal_at(i, j):
        p = grid[i][j][0]
        pu = grid[i][min(j + 1, cols)][0] if j < cols else grid[i][1][0]
        pv = grid[min(i + 1, rows)][j][0]
        du = [pu[k] - p[k] for k in range(3)]
        dv = [pv[k] - p[k] for k in range(3)]
        c = (du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2], du[0] * dv[1] - du[1] * dv[0])
        base = grid[i][j][1]
        if i in (0, rows) or sum(x * x for x in c) < 1e-16:
            return base
        c = norm(c)
        return c if c[0] * base[0] + c[1] * base[1] + c[2] * base[2] > 0 else (-c[0], -c[1], -c[2])

    uv = cell_uv(cell)
    m.grid(rows, cols, lambda i, j: (grid[i][j][0], normal_at(i, j), uv))
    return m


def ball_faceted(paint):
    """A low-poly ball: a once-subdivided icosahedron with flat faces; paint(k, n) -> (cell,
    finish) for face k with centre direction n."""
    t = (1 + math.sqrt(5)) / 2
    verts = [norm(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
                               (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11),
             (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    tris = []
    for a, b, c in faces:
        va, vb, vc = verts[a], verts[b], verts[c]
        ab, bc, ca = (norm([(x + y) / 2 for x, y in zip(p, q)]) for p, q in ((va, vb), (vb, vc), (vc, va)))
        tris += [(va, ab, ca), (ab, vb, bc), (ca, bc, vc), (ab, bc, ca)]
    m = Mesh()
    out = []
    for k, tri in enumerate(tris):
        n = norm([sum(p[i] for p in tri) for i in range(3)])
        cell, finish = paint(k, n)
        uv = cell_uv(cell)
        idx = [m.vertex([x * BALL_RADIUS for x in p], n, uv) for p in tri]
        out.append((finish, tuple(idx), n))
    emit_by_finish(m, out)
    return m


# Where the polka dots of ball 7 sit: the 12 corners of an icosahedron.
_T = (1 + math.sqrt(5)) / 2
DOTS = [norm(v) for v in [(-1, _T, 0), (1, _T, 0), (-1, -_T, 0), (1, -_T, 0), (0, -1, _T), (0, 1, _T),
                          (0, -1, -_T), (0, 1, -_T), (_T, 0, -1), (_T, 0, 1), (-_T, 0, -1), (-_T, 0, 1)]]


def beach_wedge(n):
    """Six wedges red, yellow, blue around the poles, white caps at the poles."""
    if abs(n[1]) > 0.93:
        return WHITE, GLOSS
    u = (math.atan2(n[0], n[2]) / TAU) % 1.0
    return (RED, YELLOW, BLUE)[int(u * 6) % 3], GLOSS


def balls():
    """The seven balls, each its own colour, pattern and finish (slot 0 glossy, slot 1 matt):
    1 classic white; 2 yellow dimpled; 3 red with a white band; 4 a beach ball of red, yellow and
    blue wedges; 5 a purple gem of flat facets, every other one shining; 6 half black (matt), half
    orange (glossy); 7 matt magenta with glossy white polka dots."""
    return {
        "ball_1": painted_sphere(lambda n: (WHITE, GLOSS)),
        "ball_2": ball_dimpled(YELLOW),
        "ball_3": painted_sphere(lambda n: (WHITE, GLOSS) if abs(n[1]) < 0.3 else (RED, GLOSS)),
        "ball_4": painted_sphere(beach_wedge),
        "ball_5": ball_faceted(lambda k, n: (LILAC, MATT) if k % 2 else (PLUM, GLOSS)),
        "ball_6": painted_sphere(lambda n: (BLACK, MATT) if n[1] > 0 else (ORANGE, GLOSS)),
        "ball_7": painted_sphere(lambda n: (WHITE, GLOSS) if max(dot(n, d) for d in DOTS) > 0.93
                                 else (MAGENTA, MATT), rows=48, cols=96),
    }


def aim_arrow():
    """A flat arrow on the ground pointing along +z from the origin, 0.5 m long (draw unlit)."""
    m = Mesh()
    shaft_w, head_w, head_l, length = 0.035, 0.11, 0.14, 0.5
    y = 0.004
    m.quad([(-shaft_w, y, 0), (-shaft_w, y, length - head_l), (shaft_w, y, length - head_l), (shaft_w, y, 0)],
           (0, 1, 0), [(0.35, 0), (0.35, 0.7), (0.65, 0.7), (0.65, 0)])
    a = m.vertex((-head_w, y, length - head_l), (0, 1, 0), (0, 0.7))
    b = m.vertex((0, y, length), (0, 1, 0), (0.5, 1))
    c = m.vertex((head_w, y, length - head_l), (0, 1, 0), (1, 0.7))
    m.tri(a, b, c, (0, 1, 0))
    return m


def rotor_cross(arm=0.46, width=0.07, depth=0.05):
    """A windmill cross spinning in the x-y plane about z: four arms of `arm` metres from the
    centre, `width` wide and `depth` thick. Slot 0: the arms, slot 1: the round hub through them."""
    m = Mesh()
    w, d = width / 2, depth / 2
    box(m, (-arm, -w, -d), (arm, w, d))
    box(m, (-w, -arm, -d), (-w + width, -w, d))
    box(m, (-w, w, -d), (-w + width, arm, d))
    m.new_submesh()
    seg, r, z0, z1 = 16, 0.07, -d - 0.03, d + 0.03

    def side(i, j):
        a = TAU * j / seg
        return (math.cos(a) * r, math.sin(a) * r, z0 + (z1 - z0) * i), (math.cos(a), math.sin(a), 0), (j / seg, i)

    m.grid(1, seg, side)
    for z, nz in ((z0, -1), (z1, 1)):
        centre = m.vertex((0, 0, z), (0, 0, nz), (0.5, 0.5))
        ring = [m.vertex((math.cos(TAU * j / seg) * r, math.sin(TAU * j / seg) * r, z), (0, 0, nz), (0.5, 0.5))
                for j in range(seg)]
        for a, b in zip(ring, ring[1:] + ring[:1]):
            m.tri(centre, a, b, (0, 0, nz))
    return m


def booster_pad(size=0.9):
    """A square pad on the ground (top at y = 0.01) marked with three chevrons pointing along +z.
    Slot 0: the pad, slot 1: the chevrons (draw them unlit, they glow)."""
    m = Mesh()
    h = size / 2
    box(m, (-h, 0, -h), (h, 0.01, h))
    m.new_submesh()
    y, arm, t = 0.012, 0.26, 0.07
    for k in range(3):
        z = -0.28 + 0.24 * k
        for side in (-1, 1):
            # Each half of a chevron: a slanted strip from the centre line back to one side.
            tip = (0.0, y, z + 0.12)
            tail = (side * arm, y, z - 0.08)
            inner_tip = (0.0, y, z + 0.12 - t * 1.4)
            inner_tail = (side * arm, y, z - 0.08 - t)
            m.quad([tip, tail, inner_tail, inner_tip], (0, 1, 0))
    return m


def spring_pad(radius=0.32):
    """A round jump pad: a low drum (top at y = 0.03) with a raised ring. Slot 0: the drum,
    slot 1: the ring and the centre dot."""
    m = Mesh()
    cylinder(m, radius, 0.0, 0.03, seg=32)
    m.new_submesh()
    seg = 32

    def ring(i, j):
        a = TAU * j / seg
        r = radius * (0.55 + 0.2 * i)
        return (math.cos(a) * r, 0.034, math.sin(a) * r), (0, 1, 0), (j / seg, i)

    m.grid(1, seg, ring)
    cylinder(m, radius * 0.18, 0.03, 0.036, seg=16)
    return m


def portal_ring(radius=0.38, tube=0.035):
    """An upright ring in the x-y plane, its lowest point at y = 0, seen through along z.
    Slot 0: the ring, slot 1: the disc of light inside it (draw it transparent, two-sided)."""
    m = Mesh()
    seg, sides = 40, 10
    cy = radius + tube

    def torus(i, j):
        a, b = TAU * i / seg, TAU * j / sides
        n = (math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b))
        r = radius + tube * math.cos(b)
        return (math.cos(a) * r, cy + math.sin(a) * r, tube * math.sin(b)), n, (i / seg, j / sides)

    m.grid(seg, sides, torus)
    m.new_submesh()
    centre = m.vertex((0, cy, 0), (0, 0, -1), (0.5, 0.5))
    rim = [m.vertex((math.cos(TAU * j / seg) * radius, cy + math.sin(TAU * j / seg) * radius, 0), (0, 0, -1),
                    (0.5 + 0.5 * math.cos(TAU * j / seg), 0.5 + 0.5 * math.sin(TAU * j / seg))) for j in range(seg)]
    for a, b in zip(rim, rim[1:] + rim[:1]):
        m.tri(centre, a, b, (0, 0, -1))
    return m


def geodesic_sphere(frequency, cell=WHITE):
    """A BALL_RADIUS sphere from an icosahedron whose faces are cut into frequency^2 triangles
    and pushed out onto the sphere: triangles of nearly one size everywhere, where a UV sphere
    crowds thin ones at its poles. Smooth normals, one cell's UV."""
    t = (1 + math.sqrt(5)) / 2
    corners = [norm(p) for p in ((-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                 (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1))]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    m = Mesh()
    shared = {}

    def point(a, b, c, i, j):
        # Grid point i steps from a towards b and j towards c, on the sphere.
        w = (frequency - i - j, i, j)
        n = norm(tuple(sum(wk * corners[k][axis] for wk, k in zip(w, (a, b, c))) for axis in range(3)))
        key = tuple(round(x, 6) for x in n)
        if key not in shared:
            shared[key] = m.vertex([x * BALL_RADIUS for x in n], n, cell_uv(cell))
        return shared[key]

    for a, b, c in faces:
        for i in range(frequency):
            for j in range(frequency - i):
                m.tri(point(a, b, c, i, j), point(a, b, c, i + 1, j), point(a, b, c, i, j + 1))
                if i + j + 1 < frequency:
                    m.tri(point(a, b, c, i + 1, j), point(a, b, c, i + 1, j + 1), point(a, b, c, i, j + 1))
    return m


def tree_crown():
    """A smooth 0.1 m sphere for tree crowns: 320 triangles of about 16 degrees a side, as round
    in outline as a 24-column UV sphere (under a pixel from a true circle at 150 pixels across)
    with 45 % fewer triangles, which a software renderer sets up one by one for forty trees."""
    return geodesic_sphere(4)


def main(out):
    os.makedirs(out, exist_ok=True)
    meshes = {"cube": cube(), "floor_tile": floor_tile(), "wall_segment": wall_segment(), "hole": hole(),
              "course_piece": course_piece(),
              "flag": flag(), "aim_arrow": aim_arrow(),
              "rotor_cross": rotor_cross(), "booster_pad": booster_pad(), "spring_pad": spring_pad(),
              "portal_ring": portal_ring(), "tree_crown": tree_crown()}
    meshes.update(balls())
    for name, mesh in meshes.items():
        mesh.write(os.path.join(out, name + ".mesh"))
    print("wrote %d meshes to %s" % (len(meshes), os.path.normpath(out)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--out", metavar="DIR", default=OUT,
                        help="write there instead (the freshness test uses it)")
    main(parser.parse_args().out)
