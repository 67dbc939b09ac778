#!/usr/bin/env python3
"""Writes the walkable town: the scene "3Dworld", its shared low-poly meshes and the walkable
geometry that tools/navbake turns into the nav mesh asset.

Usage: tools/town/make_town.py [BUILD_DIR]   (run from the repository root; BUILD_DIR holds
tools/navbake/navbake, default build). Everything it writes is committed.
"""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
MESHES = os.path.join(CONTENT, "Resources", "Town", "Meshes")
NAV_OBJ = os.path.join(ROOT, "tools", "town", "town_nav.obj")
NAV_ASSET = os.path.join(CONTENT, "Resources", "Town", "TownNav.asset.json")
SCENE = os.path.join(CONTENT, "Scenes", "3Dworld.scene.json")

UNWALKABLE = 31  # taps there are refused with the red marker

# ---------------------------------------------------------------- meshes (unit sized, centred)


def box_mesh():
    v = [[x, y, z] for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    t = []
    for a, b, c, d in faces:
        t += [a, b, c, a, c, d]
    return v, t


def roof_mesh():
    # A gable: base 1 x 1 at y 0, ridge along x at y 1.
    v = [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5], [-0.5, 1, 0], [0.5, 1, 0]]
    t = [0, 1, 5, 0, 5, 4, 3, 4, 5, 3, 5, 2, 0, 4, 3, 1, 2, 5, 0, 3, 2, 0, 2, 1]
    return v, t


def cylinder_mesh(n=12, top=0.5):
    v, t = [], []
    for i in range(n):
        a = 2 * math.pi * i / n
        v.append([0.5 * math.cos(a), -0.5, 0.5 * math.sin(a)])
        v.append([top * math.cos(a), 0.5, top * math.sin(a)])
    c0, c1 = len(v), len(v) + 1
    v += [[0, -0.5, 0], [0, 0.5, 0]]
    for i in range(n):
        j = (i + 1) % n
        t += [2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1, c0, 2 * j, 2 * i, c1, 2 * i + 1, 2 * j + 1]
    return v, t


def sphere_mesh(rings=6, segs=10):
    v, t = [], []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segs):
            th = 2 * math.pi * s / segs
            v.append([0.5 * math.sin(phi) * math.cos(th), 0.5 * math.cos(phi), 0.5 * math.sin(phi) * math.sin(th)])
    for r in range(rings):
        for s in range(segs):
            a, b = r * segs + s, r * segs + (s + 1) % segs
            c, d = a + segs, b + segs
            t += [a, b, d, a, d, c]
    return v, t


def rnd(v):
    return [[round(x, 4) for x in p] for p in v]


def write_meshes():
    os.makedirs(MESHES, exist_ok=True)
    for name, (v, t) in {"Box": box_mesh(), "Roof": roof_mesh(), "Cylinder": cylinder_mesh(),
                         "Cone": cylinder_mesh(10, 0.0), "Sphere": sphere_mesh()}.items():
        with open(os.path.join(MESHES, name + ".asset.json"), "w") as f:
            json.dump({"$type": "Mesh", "vertices": rnd(v), "triangles": t}, f, separators=(",", ":"))
            f.write("\n")

# ---------------------------------------------------------------- scene helpers


def rgb(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [1]


def obj(name, pos=(0, 0, 0), euler=None, scale=None, comps=None, children=None, **extra):
    o = {"name": name, "transform": {"localPosition": [round(x, 3) for x in pos]}}
    if euler:
        o["transform"]["localEulerAngles"] = list(euler)
    if scale:
        o["transform"]["localScale"] = [round(x, 3) for x in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def shape(name, mesh, colour, pos, scale, euler=None, collider=False, layer=None):
    comps = [{"$type": "MeshFilter", "mesh": "Town/Meshes/" + mesh},
             {"$type": "MeshRenderer", "materialColor": rgb(colour)}]
    if collider:
        comps.append({"$type": "BoxCollider"})
    o = obj(name, pos, euler, scale, comps)
    if layer is not None:
        o["layer"] = layer
    return o

# ---------------------------------------------------------------- the town

nav_boxes = []  # (xmin, zmin, xmax, zmax, height): blocks for the nav mesh
nav_doors = []  # (xmin, zmin, xmax, zmax): doorway floors


def house(name, x, z, w, d, h, wall, roof, facing=1, door_colour="#8d5524"):
    """A house centred at (x, z); its door faces +z when facing is 1, -z when -1."""
    nav_boxes.append((x - w / 2, z - d / 2, x + w / 2, z + d / 2, h))
    parts = [shape("Walls", "Box", wall, (0, h / 2, 0), (w, h, d), collider=True, layer=UNWALKABLE),
             shape("Roof", "Roof", roof, (0, h, 0), (w + 0.8, h * 0.55, d + 0.8), collider=True, layer=UNWALKABLE),
             shape("Chimney", "Box", "#b5651d", (w * 0.3, h * 1.3, 0.4), (0.7, 1.4, 0.7))]
    front = facing * (d / 2 + 0.03)
    parts.append(shape("Door", "Box", door_colour, (0, 1.1, front), (1.3, 2.2, 0.12)))
    parts.append(shape("Door Knob", "Sphere", "#ffd54f", (0.4, 1.1, front + facing * 0.08), (0.16, 0.16, 0.16)))
    cols = max(1, int(w // 2.6))
    for i in range(cols):
        wx = -w / 2 + (i + 0.5) * w / cols
        if abs(wx) < 1.0:
            continue
        for wy in ([1.5, h - 1.2] if h > 4.5 else [h * 0.55]):
            parts.append(shape("Window Frame", "Box", "#ffffff", (wx, wy, front), (1.3, 1.3, 0.1)))
            parts.append(shape("Window", "Box", "#81d4fa", (wx, wy, front + facing * 0.04), (1.0, 1.0, 0.08)))
    for side in (-1, 1):
        parts.append(shape("Side Window Frame", "Box", "#ffffff", (side * (w / 2 + 0.03), h * 0.55, 0), (0.1, 1.3, 1.3)))
        parts.append(shape("Side Window", "Box", "#81d4fa", (side * (w / 2 + 0.07), h * 0.55, 0), (0.08, 1.0, 1.0)))
    return obj(name, (x, 0, z), children=parts)


def tree(i, x, z, tall=1.0):
    nav_boxes.append((x - 0.5, z - 0.5, x + 0.5, z + 0.5, 2))
    greens = ["#43a047", "#66bb6a", "#2e7d32", "#7cb342"]
    crown = greens[i % len(greens)]
    parts = [shape("Trunk", "Cylinder", "#8d6e63", (0, 1.0 * tall, 0), (0.5, 2.0 * tall, 0.5)),
             shape("Crown", "Sphere", crown, (0, 2.8 * tall, 0), (2.6 * tall, 2.4 * tall, 2.6 * tall), collider=True,
                   layer=UNWALKABLE),
             shape("Crown Top", "Sphere", crown, (0.3, 3.8 * tall, 0.2), (1.6 * tall, 1.5 * tall, 1.6 * tall))]
    return obj("Tree %d" % i, (x, 0, z), children=parts)


def streets():
    parts = []
    # Main road along x, cross road along z, pavements either side.
    parts.append(shape("Main Road", "Box", "#5d6470", (0, 0.02, 0), (90, 0.04, 8)))
    parts.append(shape("Cross Road", "Box", "#5d6470", (0, 0.021, 0), (8, 0.04, 90)))
    for s in (-1, 1):
        parts.append(shape("Pavement", "Box", "#d7ccc8", (0, 0.05, s * 5), (90, 0.1, 2)))
        parts.append(shape("Pavement", "Box", "#d7ccc8", (s * 5, 0.051, 0), (2, 0.1, 90)))
    for i in range(-10, 11):
        if abs(i * 4) > 6:
            parts.append(shape("Lane Mark", "Box", "#fff59d", (i * 4, 0.045, 0), (2, 0.02, 0.25)))
            parts.append(shape("Lane Mark", "Box", "#fff59d", (0, 0.046, i * 4), (0.25, 0.02, 2)))
    # The zebra crossing over the main road.
    for k in range(6):
        parts.append(shape("Zebra", "Box", "#ffffff", (-14, 0.05, -3.3 + k * 1.3), (3, 0.02, 0.7)))
    return obj("Streets", children=parts)


def person_model(shirt, trousers, hair, skin="#ffcc99"):
    return [shape("Legs", "Box", trousers, (0, 0.45, 0), (0.5, 0.9, 0.32)),
            shape("Body", "Cylinder", shirt, (0, 1.2, 0), (0.7, 0.7, 0.45)),
            shape("Arm L", "Box", shirt, (-0.42, 1.15, 0), (0.16, 0.6, 0.16)),
            shape("Arm R", "Box", shirt, (0.42, 1.15, 0), (0.16, 0.6, 0.16)),
            shape("Head", "Sphere", skin, (0, 1.8, 0), (0.6, 0.6, 0.6)),
            shape("Hair", "Sphere", hair, (0, 1.93, -0.04), (0.64, 0.42, 0.64)),
            shape("Eye L", "Sphere", "#3e2723", (-0.12, 1.83, 0.27), (0.08, 0.08, 0.05)),
            shape("Eye R", "Sphere", "#3e2723", (0.12, 1.83, 0.27), (0.08, 0.08, 0.05)),
            shape("Smile", "Box", "#d84315", (0, 1.7, 0.28), (0.16, 0.03, 0.03))]


def build_scene():
    objects = []
    start = (-8, 0, -9)
    objects.append(shape("Ground", "Box", "#9ccc65", (0, -0.05, 0), (120, 0.1, 120)))
    objects.append(obj("Walk Surface", comps=[{"$type": "PlaneCollider", "size": [120, 120]}]))
    objects.append(streets())

    town = []
    town.append(house("House Red", -14, -14, 7, 6, 4, "#ffe0b2", "#e53935", facing=1))
    town.append(house("House Blue", -24, -14, 6, 6, 4, "#fff9c4", "#1e88e5", facing=1))
    town.append(house("House Green", 14, -14, 7, 6, 6, "#f8bbd0", "#43a047", facing=1))
    town.append(house("House Orange", -14, 14, 7, 6, 4, "#e1f5fe", "#fb8c00", facing=-1))
    town.append(house("House Purple", 24, 14, 6, 6, 4, "#dcedc8", "#8e24aa", facing=-1))
    # The bank: wide, with columns and a golden roof.
    bank = house("Bank", 14, 15, 10, 7, 6, "#fff8e1", "#fbc02d", facing=-1, door_colour="#6d4c41")
    for cx in (-3.5, -1.5, 1.5, 3.5):
        bank["children"].append(shape("Column", "Cylinder", "#ffffff", (cx, 2.5, -4.0), (0.6, 5, 0.6)))
    bank["children"].append(obj("Sign", (0, 5.3, -3.7), euler=(0, 180, 0), comps=[
        {"$type": "TextMesh3D", "text": "BANK", "fontSize": 64, "characterSize": 0.12, "color": rgb("#6d4c41")}]))
    town.append(bank)
    objects.append(obj("Houses", children=town))

    # The room: a walled yard with a floor, a rug and a table, entered from the pavement side.
    rx, rz = -24, 14
    room = [shape("Floor", "Box", "#ffe082", (0, 0.06, 0), (8, 0.12, 6)),
            shape("Rug", "Cylinder", "#ef5350", (0, 0.14, 0), (3.5, 0.04, 2.5)),
            shape("Table", "Box", "#a1887f", (1.5, 0.6, 1), (1.6, 0.1, 1.0)),
            shape("Table Leg", "Box", "#6d4c41", (1.5, 0.3, 1), (0.15, 0.6, 0.15)),
            shape("Wall Back", "Box", "#ce93d8", (0, 1.25, 3), (8, 2.5, 0.3), collider=True, layer=UNWALKABLE),
            shape("Wall Left", "Box", "#ce93d8", (-4, 1.25, 0), (0.3, 2.5, 6), collider=True, layer=UNWALKABLE),
            shape("Wall Right", "Box", "#ce93d8", (4, 1.25, 0), (0.3, 2.5, 6), collider=True, layer=UNWALKABLE),
            shape("Wall Front L", "Box", "#ce93d8", (-2.6, 1.25, -3), (2.8, 2.5, 0.3), collider=True, layer=UNWALKABLE),
            shape("Wall Front R", "Box", "#ce93d8", (2.6, 1.25, -3), (2.8, 2.5, 0.3), collider=True, layer=UNWALKABLE),
            shape("Lamp", "Cone", "#fff176", (-2.5, 1.6, 2), (0.8, 0.6, 0.8)),
            shape("Lamp Stand", "Cylinder", "#795548", (-2.5, 0.65, 2), (0.12, 1.3, 0.12)),
            obj("Stand Point", (0, 0, 1)),
            obj("Face Here", (0, 0, -2), euler=(0, 180, 0))]
    room.append(obj("Entrance", (0, 1, -3), comps=[
        {"$type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 1]},
        {"$type": "gototheroom", "pos": "#roomstand", "rotate": "#roomface",
         "talkRules": {"StartZoom": 70, "EndZoom": 50, "Offset": [rx, 8, rz - 9], "rotation": [40, 0, 0]}}]))
    room[-3]["id"] = "roomstand"
    room[-2]["id"] = "roomface"
    nav_boxes.extend([(rx - 4.15, rz + 2.85, rx + 4.15, rz + 3.15, 2.5), (rx - 4.15, rz - 3, rx - 3.85, rz + 3, 2.5),
                      (rx + 3.85, rz - 3, rx + 4.15, rz + 3, 2.5), (rx - 4, rz - 3.15, rx - 1.2, rz - 2.85, 2.5),
                      (rx + 1.2, rz - 3.15, rx + 4, rz - 2.85, 2.5)])
    nav_doors.append((rx - 1.2, rz - 3.4, rx + 1.2, rz - 2.6))
    objects.append(obj("Room", (rx, 0, rz), children=room))

    trees = []
    spots = [(-30, -6.5), (-20, -6.5), (-8, -22), (-20, -24), (8, -6.5), (22, -6.5), (30, -22), (22, -24),
             (-30, 7), (-8, 24), (8, 7), (30, 24), (-6.5, 30), (6.5, -30), (-6.5, -30), (6.5, 30), (32, 7), (-34, -20)]
    for i, (x, z) in enumerate(spots):
        trees.append(tree(i, x, z, 1.0 + 0.15 * (i % 3)))
    objects.append(obj("Trees", id="trees", children=trees))

    # Flower beds and benches along the pavement.
    deco = []
    flowers = ["#ff4081", "#ffeb3b", "#ff7043", "#7e57c2", "#ffffff"]
    for i in range(14):
        x = -32 + i * 4.7
        if abs(x) < 7:
            continue
        deco.append(shape("Flower", "Sphere", flowers[i % len(flowers)], (x, 0.25, -6.6 + (i % 2) * 0.4), (0.5, 0.5, 0.5)))
        deco.append(shape("Flower", "Sphere", flowers[(i + 2) % len(flowers)], (x + 1.1, 0.25, 6.7), (0.5, 0.5, 0.5)))
    for bx in (-18, 18):
        deco.append(shape("Bench Seat", "Box", "#8d6e63", (bx, 0.5, -6.8), (2.2, 0.12, 0.6)))
        deco.append(shape("Bench Back", "Box", "#8d6e63", (bx, 0.85, -7.1), (2.2, 0.6, 0.1)))
        nav_boxes.append((bx - 1.1, -7.2, bx + 1.1, -6.5, 1))
    objects.append(obj("Decorations", children=deco))

    # The portal home: an arch with a glowing panel; pressing it leaves for the launcher.
    px, pz = -2, -16
    nav_boxes.extend([(px - 2.0, pz - 0.3, px - 1.4, pz + 0.3, 4), (px + 1.4, pz - 0.3, px + 2.0, pz + 0.3, 4)])
    objects.append(obj("Portal Home", (px, 0, pz), children=[
        shape("Pillar L", "Cylinder", "#7e57c2", (-1.7, 1.6, 0), (0.6, 3.2, 0.6)),
        shape("Pillar R", "Cylinder", "#7e57c2", (1.7, 1.6, 0), (0.6, 3.2, 0.6)),
        shape("Top", "Box", "#ffca28", (0, 3.4, 0), (4.2, 0.5, 0.7)),
        obj("Gate", (0, 1.6, 0), comps=[
            {"$type": "BoxCollider", "size": [2.8, 3.2, 0.3]},
            {"$type": "LoadTo", "SceneName": "Launcher2020", "OnScene": "#cover"}], children=[
            shape("Glow", "Sphere", "#b388ff", (0, 0, 0), (2.7, 3.0, 0.12)),
            shape("Glow Inside", "Sphere", "#e1bee7", (0, 0, -0.05), (1.8, 2.1, 0.1)),
            shape("Star", "Sphere", "#fff59d", (0, 0.2, -0.1), (0.8, 0.8, 0.15))])]))

    # The child.
    player = obj("Child", start, id="player", tag="Person", comps=[
        {"$type": "NavMeshAgent", "speed": 6, "acceleration": 30, "angularSpeed": 540, "radius": 0.5},
        {"$type": "TapToGo"}, {"$type": "ObjectHider", "treeHub": "#trees"}], children=[
        obj("Player", (0, 1, 0), comps=[{"$type": "SphereCollider", "isTrigger": True, "radius": 0.6},
                                         {"$type": "Rigidbody"}]),
        obj("Model", children=person_model("#ff7043", "#3949ab", "#5d4037"),
            comps=[{"$type": "CharAnimationController"}])])
    objects.append(player)

    marker = obj("Goal Marker", id="marker", euler=(90, 0, 0), scale=(1.2, 1.2, 1), comps=[
        {"$type": "SpriteRenderer", "sprite": "Town/Marker"}, {"$type": "pointcontroller"}])
    objects.append(marker)

    objects.append(obj("Navigation", comps=[{"$type": "NavMeshSurface", "navMeshData": "Town/TownNav"}]))
    objects.append(obj("Touch Input", comps=[{"$type": "TouchReader"}, {"$type": "CustomStandaloneInputModule"}]))
    objects.append(obj("Handler", comps=[{"$type": "Handler", "point": "#marker"}]))

    rig = obj("Rig", start, comps=[{"$type": "Projectionist", "target": "#player", "MinZoom": 25, "MaxZoom": 70}],
              children=[obj("Main Camera", (0, 16, -15), euler=(45, 0, 0), tag="MainCamera", comps=[
                  {"$type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 300,
                   "backgroundColor": rgb("#87ceeb")}])])
    focus = obj("Focus Camera", comps=[{"$type": "Camera", "fieldOfView": 60, "backgroundColor": rgb("#87ceeb"),
                                        "enabled": False},
                                       {"$type": "FocusCameraProjectonist", "enabled": False}])
    objects.append(obj("Camera Root", children=[rig, focus]))
    cover = {"name": "Cover Canvas", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Canvas", "sortingOrder": 150},
                            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                             "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
             "children": [{"name": "Cover", "id": "cover",
                           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           "components": [{"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                          {"type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]}
    objects.append(cover)
    return objects


def write_nav_obj():
    lines = ["# The town's walkable ground and what blocks it, for tools/navbake.", "o ground"]
    verts = []

    def quad(x0, z0, x1, z1, y):
        base = len(verts) + 1
        verts.extend([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)])
        return "f %d %d %d %d" % (base, base + 1, base + 2, base + 3)

    faces = [quad(-58, -58, 58, 58, 0)]
    body = []
    for (x0, z0, x1, z1, h) in nav_boxes:
        base = len(verts) + 1
        for x in (x0, x1):
            for y in (0, h):
                for z in (z0, z1):
                    verts.append((x, y, z))
        # Corners: index = xi*4 + yi*2 + zi.
        for f in [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]:
            body.append("f " + " ".join(str(base + k) for k in f))
    doors = [quad(x0, z0, x1, z1, 0.01) for (x0, z0, x1, z1) in nav_doors]
    out = lines[:1] + ["v %g %g %g" % v for v in verts] + ["o ground"] + faces + ["o blocks"] + body
    if doors:
        out += ["o doorway"] + doors
    with open(NAV_OBJ, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    write_meshes()
    scene = {"objects": build_scene()}
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    write_nav_obj()
    subprocess.run([os.path.join(build, "tools", "navbake", "navbake"), NAV_OBJ, NAV_ASSET], check=True)


if __name__ == "__main__":
    main()
