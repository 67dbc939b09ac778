#!/usr/bin/env python3
"""Writes the walkable town: the scene "3Dworld", its shared low-poly meshes, the characters' glTF
models (tools/town/make_characters.py) and the walkable geometry that tools/navbake turns into the
nav mesh asset.

Usage: tools/town/make_town.py [BUILD_DIR]   (run from the repository root; BUILD_DIR holds
tools/navbake/navbake, default build). Everything it writes is committed.
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters  # noqa: E402  (the glTF figures of the child and the pedestrians)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
MESHES = os.path.join(CONTENT, "Resources", "Town", "Meshes")
NAV_OBJ = os.path.join(ROOT, "tools", "town", "town_nav.obj")
NAV_ASSET = os.path.join(CONTENT, "Resources", "Town", "TownNav.asset.json")
SCENE = os.path.join(CONTENT, "Scenes", "3Dworld.scene.json")
WINDOWS = os.path.join(CONTENT, "Resources", "Town", "Windows")
TOWN = os.path.join(CONTENT, "Resources", "Town")
MAP_SVG = os.path.join(CONTENT, "Resources", "Town", "Map.svg")
MAP_PX = 10  # map pixels per world unit; the map shows x and z in [-45, 45]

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


def collider_of(mesh, scale):
    """A collider that keeps to the drawn shape, so a tap beside it reaches the ground behind."""
    if mesh == "Box":
        return {"$type": "BoxCollider"}
    if mesh == "Sphere":
        # The sphere collider grows with the largest axis: kept inside the drawn ellipsoid.
        s = [abs(x) for x in scale]
        return {"$type": "SphereCollider", "radius": round(0.5 * min(s) / max(s), 4)}
    v, t = {"Roof": roof_mesh, "Cylinder": cylinder_mesh}[mesh]()
    return {"$type": "MeshCollider", "vertices": rnd(v), "triangles": t}


def shape(name, mesh, colour, pos, scale, euler=None, collider=False, layer=None):
    comps = [{"$type": "MeshFilter", "mesh": "Town/Meshes/" + mesh},
             {"$type": "MeshRenderer", "materialColor": rgb(colour)}]
    if collider:
        comps.append(collider_of(mesh, scale))
    o = obj(name, pos, euler, scale, comps)
    if layer is not None:
        o["layer"] = layer
    return o

# ---------------------------------------------------------------- the town

nav_boxes = []  # (xmin, zmin, xmax, zmax, height): blocks for the nav mesh
nav_doors = []  # (xmin, zmin, xmax, zmax): doorway floors
map_houses = []  # (x, z, width, depth, roof colour) for the map picture
map_trees = []


def house(name, x, z, w, d, h, wall, roof, facing=1, door_colour="#8d5524"):
    """A house centred at (x, z); its door faces +z when facing is 1, -z when -1."""
    nav_boxes.append((x - w / 2, z - d / 2, x + w / 2, z + d / 2, h))
    map_houses.append((x, z, w, d, roof))
    parts = [shape("Walls", "Box", wall, (0, h / 2, 0), (w, h, d), collider=True, layer=UNWALKABLE),
             shape("Roof", "Roof", roof, (0, h, 0), (w + 0.8, h * 0.55, d + 0.8), collider=True, layer=UNWALKABLE),
             shape("Chimney", "Box", "#b5651d", (w * 0.3, h * 1.3, 0.4), (0.7, 1.4, 0.7), collider=True,
                   layer=UNWALKABLE)]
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
    map_trees.append((x, z))
    greens = ["#43a047", "#66bb6a", "#2e7d32", "#7cb342"]
    crown = greens[i % len(greens)]
    parts = [shape("Trunk", "Cylinder", "#8d6e63", (0, 1.0 * tall, 0), (0.5, 2.0 * tall, 0.5)),
             shape("Crown", "Sphere", crown, (0, 2.8 * tall, 0), (2.6 * tall, 2.4 * tall, 2.6 * tall), collider=True,
                   layer=UNWALKABLE),
             shape("Crown Top", "Sphere", crown, (0.3, 3.8 * tall, 0.2), (1.6 * tall, 1.5 * tall, 1.6 * tall))]
    # The material the camera's see-through swap gives back once the tree is out of the way.
    parts[1]["components"][1]["sharedMaterial"] = "Mats/Tree"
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

# ---------------------------------------------------------------- the world's user interface


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def ui(name, rt, comps=None, children=None, **extra):
    o = {"name": name, "rectTransform": rt}
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def label(text, size, colour="#263238", rt=None, ru=None, uz=None):
    comps = [{"type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": rgb(colour),
              "raycastTarget": False}]
    if ru is not None:
        comps.append({"type": "LocalizedTextMini", "localizedText": {"id": 0, "ru": ru, "uz": uz, "en": text}})
    return ui("Label", rt or rect((0, 0), (1, 1)), comps)


SCALER = {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
          "matchWidthOrHeight": 0.5}

DOTS = [("Bank", "Банк", "Bank", "The bank with the golden roof", "Банк с золотой крышей", "Oltin tomli bank",
         (14, 0, 9)),
        ("Room", "Комната", "Xona", "The room with the red rug", "Комната с красным ковром", "Qizil gilamli xona",
         (-24, 0, 8)),
        ("Portal", "Портал", "Portal", "The way home", "Дорога домой", "Uyga yo'l", (-2, 0, -12)),
        ("Park", "Парк", "Bog'", "Trees and flowers", "Деревья и цветы", "Daraxtlar va gullar", (20, 0, -20))]


def town_canvas(bank_at):
    return {"name": "Town Canvas", "rectTransform": rect((0, 0), (1, 1)),
            "components": [{"type": "Canvas", "sortingOrder": 10}, SCALER,
                           {"type": "Canvases3dWorldManager", "Main": "#towncanvas"}], "id": "towncanvas",
            "children": [
                ui("Map Button", rect((1, 1), (1, 1), (-130, -110), (200, 160)), [
                    {"$type": "Image", "sprite": "Town/MapIcon"},
                    {"type": "Button", "onClick": [{"target": "#windows", "method": "CreateWindow", "argument": "Mini Map"}]}],
                   [label("Map", 34, "#ffffff", rect((0, 0), (1, 0), (0, -10), (0, 50)), "Карта", "Xarita")]),
                ui("Compass", rect((0.5, 1), (0.5, 1), (0, -90), (120, 120)), [
                    {"$type": "Image", "sprite": "Town/Arrow", "raycastTarget": False},
                    {"type": "Compas", "Destination": list(bank_at)}]),
                ui("Windows", rect((0, 0), (1, 1)), [{"type": "WindowCreator", "path": "Town/Windows"}], id="windows")]}


def mini_map_window():
    dots = []
    for key, ru, uz, desc, dru, duz, at in DOTS:
        dot_id = "dot" + key.lower()
        dots.append(ui("Dot " + key, rect((0.5, 0.5), (0.5, 0.5), (at[0] * MAP_PX, at[2] * MAP_PX), (90, 90)), [
            {"$type": "Image", "sprite": "Town/Dot"},
            {"type": "Button", "onClick": [{"target": "#" + dot_id, "method": "OnButtonClick"}]},
            {"type": "EventDot", "Titles": {"id": 0, "ru": ru, "uz": uz, "en": key},
             "Descriptions": {"id": 0, "ru": dru, "uz": duz, "en": desc}, "teleportPosition": list(at)}], id=dot_id))
    confirm = ui("Confirm", rect((0.5, 0.5), (0.5, 0.5), (0, -360), (760, 260)), [
        {"$type": "Image", "color": rgb("#fffde7")},
        {"type": "ConfirmWindow", "titleTMP": "#confirmtitle", "descriptionTMP": "#confirmtext", "button": "#confirmgo",
         "miniMap": "#minimap"}], [
        ui("Title", rect((0, 1), (1, 1), (0, -45), (-40, 70)), [
            {"type": "Text", "text": "", "fontSize": 46, "alignment": "MiddleCenter", "color": rgb("#4e342e"),
             "raycastTarget": False}], id="confirmtitle"),
        # Wraps beside the Go button rather than running under it.
        ui("Description", rect((0, 0.5), (1, 0.5), (-128, -15), (-296, 110)), [
            {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleCenter", "color": rgb("#5d4037"),
             "raycastTarget": False}], id="confirmtext"),
        ui("Go Button", rect((1, 0), (1, 0), (-140, 75), (230, 110)), [
            {"$type": "Image", "color": rgb("#2e7d32")}, {"type": "Button"}],
           [label("Go!", 42, "#ffffff", None, "Вперёд!", "Ketdik!")], id="confirmgo")], id="confirm")
    # The map and its close button stay inside the shortest canvas (19.5:9 leaves about 978 units).
    panel = ui("Map", rect((0.5, 0.5), (0.5, 0.5), (0, 20), (900, 900)), [
        {"$type": "Image", "sprite": "Town/Map"},
        {"type": "MiniMap", "confirmWindow": "#confirm"}],
        dots + [ui("Close Button", rect((1, 1), (1, 1), (-60, -60), (110, 110)), [
            {"$type": "Image", "color": rgb("#ef5350")},
            {"type": "Button", "onClick": [{"target": "#minimap", "method": "Close"}]}],
            [label("X", 56, "#ffffff")])], id="minimap")
    root = ui("Mini Map", rect((0, 0), (1, 1)), [{"$type": "Image", "color": [0.1, 0.15, 0.3, 0.6]},
                                                  {"type": "BlurCameraSwitcher"}], [panel, confirm])
    write_json(os.path.join(WINDOWS, "Mini Map.prefab.json"), {"template": root})


def map_svg(houses, trees):
    """The map picture: the town from above, north up, 10 pixels a unit."""
    def px(x, z):
        return 450 + x * MAP_PX, 450 - z * MAP_PX
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="900" height="900" viewBox="0 0 900 900">',
           '<rect width="900" height="900" rx="40" fill="#aed581"/>',
           '<rect x="0" y="390" width="900" height="120" fill="#d7ccc8"/>',
           '<rect x="390" y="0" width="120" height="900" fill="#d7ccc8"/>',
           '<rect x="0" y="410" width="900" height="80" fill="#607d8b"/>',
           '<rect x="410" y="0" width="80" height="900" fill="#607d8b"/>']
    for k in range(6):
        x, y = px(-15.5, 3.3 - k * 1.3)
        out.append('<rect x="%g" y="%g" width="30" height="7" fill="#ffffff"/>' % (x, y))
    for (x, z, w, d, roof) in houses:
        x0, y0 = px(x - w / 2, z + d / 2)
        out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" stroke="#5d4037" stroke-width="4"/>'
                   % (x0, y0, w * MAP_PX, d * MAP_PX, roof))
    for (x, z) in trees:
        cx, cy = px(x, z)
        out.append('<circle cx="%g" cy="%g" r="14" fill="#388e3c" stroke="#1b5e20" stroke-width="3"/>' % (cx, cy))
    cx, cy = px(-2, -16)
    out.append('<circle cx="%g" cy="%g" r="20" fill="#b388ff" stroke="#7e57c2" stroke-width="5"/>' % (cx, cy))
    out.append('</svg>')
    with open(MAP_SVG, "w") as f:
        f.write("\n".join(out) + "\n")

# ---------------------------------------------------------------- town life: cars, people, doors


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


CARS = [("Red Car", "#e53935", 11, 6), ("Yellow Taxi", "#fdd835", 9, 5), ("Blue Van", "#1e88e5", 8, 4),
        ("Green Car", "#43a047", 12, 7)]


def car_template(name, colour, speed, accel):
    """A car whose front faces +x."""
    parts = [shape("Body", "Box", colour, (0, 0.75, 0), (4.2, 1.0, 2.0)),
             shape("Cabin", "Box", colour, (-0.3, 1.6, 0), (2.4, 0.8, 1.8)),
             shape("Windscreen", "Box", "#b3e5fc", (0.92, 1.6, 0), (0.06, 0.65, 1.6)),
             shape("Side Windows", "Box", "#b3e5fc", (-0.3, 1.62, 0), (2.0, 0.55, 1.84)),
             shape("Lamp L", "Sphere", "#fff59d", (2.1, 0.85, -0.65), (0.15, 0.3, 0.3)),
             shape("Lamp R", "Sphere", "#fff59d", (2.1, 0.85, 0.65), (0.15, 0.3, 0.3))]
    for wx in (-1.3, 1.3):
        for wz in (-1.0, 1.0):
            parts.append(shape("Wheel", "Cylinder", "#263238", (wx, 0.4, wz), (0.8, 0.3, 0.8), euler=(90, 0, 0)))
    root = obj(name, comps=[{"$type": "CarMovement", "speed": speed, "acceleration": accel}], children=parts)
    write_json(os.path.join(TOWN, "Cars", name + ".prefab.json"), {"template": root})
    return "Town/Cars/" + name


def character(model, walk_from=None, **kw):
    """A glTF figure whose animator walks while its agent moves and stands idle otherwise."""
    anim = {"$type": "CharAnimationController"}
    if walk_from is not None:
        anim["walkStartVelocity"] = walk_from
    return obj("Model", template=model, comps=[{"$type": "Animator", "controller": model + " Animator"}, anim], **kw)


def person_template(model):
    name = model.rsplit("/", 1)[1]
    # Pedestrians stroll slower than the child: their walk starts at a lower speed.
    # A kinematic body and a trigger sphere: the bank's door opens for them and waypoints send them on.
    root = obj(name, comps=[{"$type": "NavMeshAgent", "speed": 2.2, "acceleration": 8, "radius": 0.4,
                             "angularSpeed": 360},
                            {"$type": "NPCreparther"},
                            {"$type": "SphereCollider", "isTrigger": True, "radius": 0.4, "center": [0, 1, 0]},
                            {"$type": "Rigidbody", "isKinematic": True}],
               children=[character(model, 1.0, scale=(1.1, 1.1, 1.1))])
    write_json(os.path.join(TOWN, "People", name + ".prefab.json"), {"template": root})
    return "Town/People/" + name


def door_assets():
    def clip(name, y0, y1):
        write_json(os.path.join(TOWN, "Door", name + ".asset.json"), {
            "$type": "AnimationClip", "length": 0.6, "loop": False,
            "curves": [{"path": "Hinge", "property": "localEulerAngles.y", "curve": [[0, y0, 0, 0], [0.6, y1, 0, 0]]}]})
    clip("Clockwise Open", 0, -100)
    clip("Clockwise Close", -100, 0)
    write_json(os.path.join(TOWN, "Door", "Door Animator.asset.json"), {
        "$type": "AnimatorController", "parameters": [],
        "layers": [{"name": "Base Layer", "defaultState": "clockwise_close",
                    "states": [{"name": "clockwise_close", "clip": "Town/Door/Clockwise Close"},
                               {"name": "clockwise_open", "clip": "Town/Door/Clockwise Open"}],
                    "transitions": []}]})

    def slide(name, z0, z1):
        write_json(os.path.join(TOWN, "Door", name + ".asset.json"), {
            "$type": "AnimationClip", "length": 0.5, "loop": False,
            "curves": [{"path": "Leaf", "property": "localPosition.x", "curve": [[0, z0, 0, 0], [0.5, z1, 0, 0]]}]})
    slide("Slide Open", 0, 1.3)
    slide("Slide Close", 1.3, 0)
    states = [{"name": "Shut"}, {"name": "Opening", "clip": "Town/Door/Slide Open"},
              {"name": "Closing", "clip": "Town/Door/Slide Close"}]
    cond = lambda v: [{"parameter": "State", "mode": "Equals", "threshold": v}]
    transitions = []
    for v in (1, 3):
        transitions += [{"from": "Shut", "to": "Opening", "conditions": cond(v)},
                        {"from": "Closing", "to": "Opening", "conditions": cond(v)}]
    for v in (2, 4):
        transitions.append({"from": "Opening", "to": "Closing", "conditions": cond(v)})
    write_json(os.path.join(TOWN, "Door", "Bank Door Animator.asset.json"), {
        "$type": "AnimatorController", "parameters": [{"name": "State", "type": "Int"}],
        "layers": [{"name": "Base Layer", "defaultState": "Shut", "states": states, "transitions": transitions}]})
    # The bank clerk waves while someone stands at the bank's door.
    write_json(os.path.join(TOWN, "Door", "Wave.asset.json"), {
        "$type": "AnimationClip", "length": 1.0, "loop": True,
        "curves": [{"path": "Arm R", "property": "localEulerAngles.z", "curve": [[0, 150, 0, 0], [0.5, 110, 0, 0],
                                                                                   [1.0, 150, 0, 0]]}]})
    write_json(os.path.join(TOWN, "Door", "Bankman Animator.asset.json"), {
        "$type": "AnimatorController",
        "parameters": [{"name": "State", "type": "Int"}, {"name": "Hello", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Town/Door/Wave"}],
                    "transitions": [
                        {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "State", "mode": "Equals",
                                                                       "threshold": 2}]},
                        {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Hello", "mode": "If"}]},
                        {"from": "Wave", "to": "Idle", "conditions": [{"parameter": "State", "mode": "Equals",
                                                                       "threshold": 1}]}]}]})


def town_life():
    door_assets()
    cars = [car_template(*c) for c in CARS]
    people = [person_template(m) for m in make_characters.PEDESTRIAN_MODELS]
    out = [obj("Pool", (0, -50, 0), comps=[{"$type": "PoolInit"}])]
    out.append(obj("Crossing", (-14, 1, 0), id="crossing", comps=[
        {"$type": "BoxCollider", "isTrigger": True, "size": [3, 2, 8]}, {"$type": "PedestrianСrossing"}]))
    out.append(obj("Traffic", comps=[{"$type": "CarSpawner", "spawnTime": 40, "cars": cars,
                                      "pointARight": [-44, 0, -2], "pointBRight": [44, 0, -2],
                                      "pointALeft": [44, 0, 2], "pointBLeft": [-44, 0, 2],
                                      "pedestrianСrossings": ["#crossing"]}]))
    spawns = [(-30, -5), (-18, 5), (18, -5), (30, 5), (-5, 20), (5, -22), (-5, -30), (5, 30)]
    out.append(obj("Pedestrian Spawns", children=[obj("Spawn %d" % i, (x, 0, z), id="spawn%d" % i)
                                                  for i, (x, z) in enumerate(spawns)]))
    out.append(obj("Pedestrians", comps=[{"$type": "peoples", "peopleCount": 6, "Persons": people,
                                          "Spawns": ["#spawn%d" % i for i in range(len(spawns))],
                                          "randomSpawnTime": 1500}]))
    # A jogger going round the park's waypoints, and a puppy that keeps near the child.
    waypoints = [(20, -14), (32, -14), (32, -28), (20, -28)]
    out.append(obj("Park Path", children=[obj("Waypoint %d" % i, (x, 1, z), comps=[
        {"$type": "SphereCollider", "isTrigger": True, "radius": 1.2}, {"$type": "NPCpath"}])
        for i, (x, z) in enumerate(waypoints)]))
    out.append(obj("Jogger", (20, 0, -14), comps=[
        {"$type": "NavMeshAgent", "speed": 3.5, "acceleration": 10, "radius": 0.4},
        {"$type": "SphereCollider", "isTrigger": True, "radius": 0.5, "center": [0, 1, 0]},
        {"$type": "Rigidbody"}], children=[character(make_characters.JOGGER_MODEL, 1.0)]))
    puppy = [shape("Body", "Box", "#d7a86e", (0, 0.55, 0), (0.5, 0.45, 0.9)),
             shape("Head", "Box", "#d7a86e", (0, 0.85, 0.55), (0.42, 0.4, 0.42)),
             shape("Nose", "Sphere", "#3e2723", (0, 0.82, 0.78), (0.12, 0.1, 0.1)),
             shape("Ear L", "Box", "#8d6e63", (-0.2, 1.05, 0.5), (0.1, 0.25, 0.15)),
             shape("Ear R", "Box", "#8d6e63", (0.2, 1.05, 0.5), (0.1, 0.25, 0.15)),
             shape("Tail", "Box", "#8d6e63", (0, 0.8, -0.5), (0.1, 0.1, 0.4), euler=(-30, 0, 0))]
    for lx in (-0.17, 0.17):
        for lz in (-0.3, 0.3):
            puppy.append(shape("Leg", "Box", "#a1887f", (lx, 0.17, lz), (0.12, 0.35, 0.12)))
    out.append(obj("Puppy", (-11, 0, -10), comps=[
        {"$type": "NavMeshAgent", "speed": 5, "acceleration": 20, "radius": 0.35}, {"$type": "NPCtoGO"}],
        children=puppy))
    # A speed-up patch on the park path and a pinwheel that never stops.
    out.append(obj("Speed Patch", (26, 0.03, -14), comps=[
        {"$type": "BoxCollider", "isTrigger": True, "size": [4, 2, 2], "center": [0, 1, 0]}, {"$type": "Slip"}],
        children=[shape("Ice", "Box", "#80deea", (0, 0, 0), (4, 0.04, 2))]))
    nav_boxes.append((35.7, -20.3, 36.3, -19.7, 5))
    out.append(obj("Pinwheel", (36, 0, -20), children=[
        shape("Pole", "Cylinder", "#eeeeee", (0, 2.2, 0), (0.2, 4.4, 0.2)),
        obj("Blades", (0, 4.4, -0.2), comps=[{"$type": "AlwaysRotate", "vSpeed": 90}], children=[
            obj("Arm %d" % k, euler=(0, 0, k * 90), children=[shape("Blade", "Box", c, (0, 0.7, 0), (0.4, 1.4, 0.05))])
            for k, c in enumerate(["#f44336", "#ffeb3b", "#2196f3", "#4caf50"])])]))
    return out


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


def lights_and_effects(objects):
    """The sun with its shadows, the outline round the portal's home sign, and the props that only
    mark their objects."""
    objects.append(obj("Sun", (0, 30, 0), euler=(50, 40, 0), comps=[
        {"$type": "Light", "type": "Directional", "color": rgb("#fff8e1"), "intensity": 1.0, "shadows": "Soft",
         "shadowStrength": 0.55}]))
    find(objects, "Main Camera")["components"].append(
        {"$type": "OutlineManager", "Thickness": 3, "lineColor0": rgb("#ffeb3b"), "lineColor1": rgb("#ffffff"),
         "lineColor2": rgb("#ff4081")})
    # A round home sign above the portal, outlined in gold: this is the way home.
    find(objects, "Portal Home")["children"].append(obj("Home Sign", (0, 5.4, -0.2), scale=(1.1, 1.1, 1.1), comps=[
        {"$type": "SpriteRenderer", "sprite": "Town/HomeSign"}, {"$type": "Outline", "vOutlineType": "Always",
                                                                 "color": 0}]))
    # On the child's shirt, the model's widest part: what the find-me button watches.
    model = find(find(objects, "Child")["children"], "Model")
    model.setdefault("children", []).append({"path": "Hips/Body/Shirt",
                                             "components": [{"$type": "Sizer"}, {"$type": "VisabilityObj"}]})
    # Shown while the child is off-screen: it opens the map, whose trip brings the camera back.
    objects.append({"name": "Find Me Canvas", "rectTransform": rect((0, 0), (1, 1)),
                    "components": [{"type": "Canvas", "sortingOrder": 11}, SCALER], "children": [
                        ui("Find Me", rect((0, 0), (0, 0), (130, 130), (180, 180)), [
                            {"$type": "Image", "sprite": "Town/FindMe"},
                            {"type": "Button", "onClick": [{"target": "#windows", "method": "CreateWindow",
                                                            "argument": "Mini Map"}]}], tag="CentBut")]})
    find(objects, "Trees")["components"] = [{"$type": "SeasonController"}]
    find(objects, "Bank")["components"] = [{"$type": "PowerBank"}]
    find(objects, "Decorations")["components"] = [{"$type": "ObjectEnabler"}]
    find(objects, "Pinwheel")["components"] = [{"$type": "AudioSource", "playOnAwake": False}, {"$type": "Babah"}]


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
    bank["children"].append(obj("Bank Door", (0, 0, -3.55), comps=[
        {"$type": "Animator", "controller": "Town/Door/Bank Door Animator"},
        {"$type": "BoxCollider", "isTrigger": True, "center": [0, 1, -1.5], "size": [3, 2, 3]},
        {"$type": "DoorAnim", "animator": "#bankdoor"}], id="bankdoor", children=[
        obj("Leaf", children=[shape("Glass", "Box", "#b2ebf2", (0, 1.1, 0), (1.3, 2.2, 0.08))])]))
    town.append(bank)
    objects.append(obj("Houses", children=town))
    objects.append(obj("Bank Clerk", (17.5, 0, 10.8), euler=(0, 180, 0), comps=[
        {"$type": "BoxCollider", "isTrigger": True, "center": [1.5, 1, 1], "size": [6, 2, 3]},
        {"$type": "AnimBankman", "animator": "#clerkmodel"}], children=[
        obj("Model", id="clerkmodel", comps=[{"$type": "Animator", "controller": "Town/Door/Bankman Animator"},
                                             {"$type": "PropAnimator", "triggerName": "Hello"}],
            children=person_model("#3949ab", "#212121", "#9e9e9e"))]))
    nav_boxes.append((17.0, 10.3, 18.0, 11.3, 2))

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
    room.append(obj("Door", (0, 0, -3), comps=[
        {"$type": "Animator", "controller": "Town/Door/Door Animator"},
        {"$type": "NavMeshObstacle", "center": [0, 1, 0], "size": [2.4, 2, 0.8]},
        {"$type": "BoxCollider", "center": [0, 1.1, 0], "size": [2.4, 2.2, 0.3]},
        {"$type": "DoorController"}], layer=5, children=[
        obj("Hinge", (-1.2, 0, 0), children=[
            shape("Leaf", "Box", "#8d5524", (1.2, 1.1, 0), (2.4, 2.2, 0.12)),
            shape("Knob", "Sphere", "#ffd54f", (2.0, 1.1, -0.1), (0.16, 0.16, 0.16))])]))
    room.append(obj("Entrance", (0, 1, -1.6), comps=[
        {"$type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 0.8]},
        {"$type": "gototheroom", "pos": "#roomstand", "rotate": "#roomface",
         "talkRules": {"StartZoom": 70, "EndZoom": 50, "Offset": [rx, 8, rz - 9], "rotation": [40, 0, 0]}}]))
    room[-4]["id"] = "roomstand"
    room[-3]["id"] = "roomface"
    nav_boxes.extend([(rx - 4.15, rz + 2.85, rx + 4.15, rz + 3.15, 2.5), (rx - 4.15, rz - 3, rx - 3.85, rz + 3, 2.5),
                      (rx + 3.85, rz - 3, rx + 4.15, rz + 3, 2.5), (rx - 4, rz - 3.15, rx - 1.2, rz - 2.85, 2.5),
                      (rx + 1.2, rz - 3.15, rx + 4, rz - 2.85, 2.5)])
    nav_doors.append((rx - 1.2, rz - 3.4, rx + 1.2, rz - 2.6))
    objects.append(obj("Room", (rx, 0, rz), children=room))
    map_houses.append((rx, rz, 8, 6, "#ce93d8"))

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

    objects.extend(town_life())

    # The child.
    player = obj("Child", start, id="player", tag="Person", comps=[
        {"$type": "NavMeshAgent", "speed": 6, "acceleration": 30, "angularSpeed": 540, "radius": 0.5},
        {"$type": "TapToGo"}, {"$type": "ObjectHider", "treeHub": "#trees",
                              "transparentMaterial": "Mats/Transparent", "treeMaterial": "Mats/Tree"}], children=[
        obj("Player", (0, 1, 0), comps=[{"$type": "SphereCollider", "isTrigger": True, "radius": 0.6},
                                         {"$type": "Rigidbody"}]),
        character(make_characters.CHILD_MODEL)])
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
    focus = obj("Focus Camera", tag="MainCamera", comps=[{"$type": "Camera", "fieldOfView": 60, "backgroundColor": rgb("#87ceeb"),
                                        "enabled": False},
                                       {"$type": "FocusCameraProjectonist", "enabled": False}])
    objects.append(obj("Camera Root", children=[rig, focus]))
    lights_and_effects(objects)
    cover = {"name": "Cover Canvas", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Canvas", "sortingOrder": 150},
                            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                             "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
             "children": [{"name": "Cover", "id": "cover",
                           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           "components": [{"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                          {"type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]}
    objects.append(town_canvas((14, 0, 15)))
    objects.append(cover)
    __import__("quest_parts").add(objects, sys.modules[__name__])  # the quest givers and the dialogue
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
    make_characters.write_all()
    scene = {"objects": build_scene()}
    __import__("wardrobe_parts").add(scene["objects"], sys.modules[__name__])  # belongings, wardrobe, furniture
    __import__("side_parts").add(scene["objects"], sys.modules[__name__])  # the map peek
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    write_nav_obj()
    mini_map_window()
    map_svg(map_houses, map_trees)
    subprocess.run([os.path.join(build, "tools", "navbake", "navbake"), NAV_OBJ, NAV_ASSET], check=True)


if __name__ == "__main__":
    main()
