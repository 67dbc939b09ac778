#!/usr/bin/env python3
"""Writes the town's characters as glTF 2.0 models (one .gltf each, buffer embedded) with their
animator controllers: the child and the pedestrians, each with an idle and a walk.

Usage: tools/town/make_characters.py   (run from anywhere; tools/town/make_town.py build runs it
too). Everything it writes is committed.

The figures are built of low-poly parts on their own nodes (hips, body, head, arms, legs), so the
walk swings arms and legs by turning those nodes; glTF faces +z, which stays the town's forward.
"""
import base64
import json
import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "Resources", "Town", "Characters")
RES_PATH = "Town/Characters/"

# name, shirt, trousers, hair, skin, shoes, hair style
CHILD = ("Child", "#ff7043", "#3949ab", "#5d4037", "#ffcc99", "#e53935", "bob")
PEDESTRIANS = [("Walker Anna", "#ab47bc", "#5d4037", "#ffb74d", "#ffd5b0", "#6d4c41", "bob"),
               ("Walker Bek", "#26a69a", "#37474f", "#212121", "#e0ac69", "#263238", "short"),
               ("Walker Grandma", "#ec407a", "#8d6e63", "#eeeeee", "#ffdfc4", "#5d4037", "bun")]
JOGGER = ("Jogger", "#ffa726", "#455a64", "#3e2723", "#f1c27d", "#1e88e5", "short")  # runs round the park

# ---------------------------------------------------------------- shapes (y up, front +z)


def box(sx, sy, sz, cy=0.0, taper=1.0):
    """A box centred at (0, cy, 0); the top face is `taper` times the bottom one."""
    v, t = [], []
    for y in (-0.5, 0.5):
        k = taper if y > 0 else 1.0
        for x in (-0.5, 0.5):
            for z in (-0.5, 0.5):
                v.append((x * sx * k, cy + y * sy, z * sz * k))
    # index = y*4 + x*2 + z
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    for a, b, c, d in faces:
        t += [a, b, c, a, c, d]
    return v, t


def sphere(rx, ry, rz, c=(0.0, 0.0, 0.0), rings=8, segs=12, cut=1.0):
    """An ellipsoid; `cut` < 1 keeps only the top part (a cap, for hair)."""
    v, t = [], []
    for r in range(rings + 1):
        phi = math.pi * cut * r / rings
        for s in range(segs):
            th = 2 * math.pi * s / segs
            v.append((c[0] + rx * math.sin(phi) * math.cos(th), c[1] + ry * math.cos(phi),
                      c[2] + rz * math.sin(phi) * math.sin(th)))
    for r in range(rings):
        for s in range(segs):
            a, b = r * segs + s, r * segs + (s + 1) % segs
            t += [a, b, b + segs, a, b + segs, a + segs]
    return v, t


def merge(*parts):
    v, t = [], []
    for pv, pt in parts:
        base = len(v)
        v += pv
        t += [i + base for i in pt]
    return v, t

# ---------------------------------------------------------------- glTF writing


def linear(hexcol):
    h = hexcol.lstrip("#")
    out = []
    for i in (0, 2, 4):
        c = int(h[i:i + 2], 16) / 255
        out.append(round(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4, 5))
    return out + [1.0]


class Gltf:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors, self.meshes, self.materials, self.nodes = [], [], [], [], []
        self.animations, self.mat_index = [], {}

    def accessor(self, fmt, rows, kind, ctype, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        start = len(self.data)
        for r in rows:
            self.data += struct.pack("<" + fmt, *(r if isinstance(r, (tuple, list)) else (r,)))
        self.views.append({"buffer": 0, "byteOffset": start, "byteLength": len(self.data) - start})
        a = {"bufferView": len(self.views) - 1, "componentType": ctype, "count": len(rows), "type": kind}
        if minmax:
            cols = list(zip(*[r if isinstance(r, (tuple, list)) else (r,) for r in rows]))
            a["min"] = [round(min(c), 5) for c in cols]
            a["max"] = [round(max(c), 5) for c in cols]
        self.accessors.append(a)
        return len(self.accessors) - 1

    def material(self, colour):
        if colour not in self.mat_index:
            self.mat_index[colour] = len(self.materials)
            self.materials.append({"name": colour, "pbrMetallicRoughness": {
                "baseColorFactor": linear(colour), "metallicFactor": 0.0, "roughnessFactor": 0.9}})
        return self.mat_index[colour]

    def mesh(self, name, shape, colour):
        v, t = shape
        pos = self.accessor("fff", [tuple(round(x, 4) for x in p) for p in v], "VEC3", 5126, minmax=True)
        idx = self.accessor("H", t, "SCALAR", 5123)
        self.meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": pos}, "indices": idx,
                                                          "material": self.material(colour)}]})
        return len(self.meshes) - 1

    def node(self, name, pos=(0, 0, 0), shape=None, colour=None, children=()):
        n = {"name": name}
        if any(pos):
            n["translation"] = [round(x, 4) for x in pos]
        if shape:
            n["mesh"] = self.mesh(name, shape, colour)
        if children:
            n["children"] = list(children)
        self.nodes.append(n)
        return len(self.nodes) - 1

    def animation(self, name, channels):
        """channels: (node, path, times, values) with values as tuples."""
        samplers, chans = [], []
        for node, path, times, values in channels:
            kind = {"translation": "VEC3", "scale": "VEC3", "rotation": "VEC4"}[path]
            fmt = "ffff" if kind == "VEC4" else "fff"
            inp = self.accessor("f", times, "SCALAR", 5126, minmax=True)
            out = self.accessor(fmt, values, kind, 5126)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.animations.append({"name": name, "samplers": samplers, "channels": chans})

    def write(self, path, scene_nodes):
        while len(self.data) % 4:
            self.data.append(0)
        doc = {"asset": {"version": "2.0", "generator": "tools/town/make_characters.py"},
               "scene": 0, "scenes": [{"nodes": scene_nodes}], "nodes": self.nodes, "meshes": self.meshes,
               "materials": self.materials, "accessors": self.accessors, "bufferViews": self.views,
               "animations": self.animations,
               "buffers": [{"byteLength": len(self.data),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()}]}
        with open(path, "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")

# ---------------------------------------------------------------- the figure


def rot_x(deg):
    a = math.radians(deg) / 2
    return (round(math.sin(a), 6), 0.0, 0.0, round(math.cos(a), 6))


def rot_z(deg):
    a = math.radians(deg) / 2
    return (0.0, 0.0, round(math.sin(a), 6), round(math.cos(a), 6))


def figure(name, shirt, trousers, hair, skin, shoes, style):
    g = Gltf()
    # Legs hang from the hip joints; arms from the shoulders. Each limb's node is its joint.
    legs = []
    for side, x in (("L", 0.14), ("R", -0.14)):
        trouser = g.node("Trouser " + side, shape=box(0.2, 0.62, 0.22, cy=-0.31), colour=trousers)
        shoe = g.node("Shoe " + side, (0, -0.66, 0.05), shape=box(0.22, 0.12, 0.32), colour=shoes)
        legs.append(g.node("Leg " + side, (x, 0, 0), children=[trouser, shoe]))
    arms = []
    for side, x in (("L", 0.37), ("R", -0.37)):
        sleeve = g.node("Sleeve " + side, shape=box(0.16, 0.5, 0.16, cy=-0.25), colour=shirt)
        hand = g.node("Hand " + side, (0, -0.56, 0), shape=sphere(0.09, 0.09, 0.09, rings=5, segs=8), colour=skin)
        arms.append(g.node("Arm " + side, (x, 0.5, 0), children=[sleeve, hand]))
    torso = g.node("Shirt", shape=box(0.6, 0.62, 0.36, cy=0.28, taper=0.85), colour=shirt)
    face = [g.node("Eye L", (0.11, 0.04, 0.26), shape=sphere(0.045, 0.055, 0.025, rings=4, segs=8), colour="#3e2723"),
            g.node("Eye R", (-0.11, 0.04, 0.26), shape=sphere(0.045, 0.055, 0.025, rings=4, segs=8), colour="#3e2723"),
            g.node("Cheek L", (0.17, -0.06, 0.22), shape=sphere(0.05, 0.03, 0.02, rings=3, segs=8), colour="#ff8a80"),
            g.node("Cheek R", (-0.17, -0.06, 0.22), shape=sphere(0.05, 0.03, 0.02, rings=3, segs=8), colour="#ff8a80"),
            g.node("Smile", (0, -0.1, 0.265), shape=box(0.12, 0.03, 0.02), colour="#d84315")]
    if style == "short":
        hair_shape = sphere(0.3, 0.3, 0.3, c=(0, 0.04, -0.02), cut=0.5)
    elif style == "bun":
        hair_shape = merge(sphere(0.3, 0.3, 0.3, c=(0, 0.04, -0.03), cut=0.55),
                           sphere(0.13, 0.13, 0.13, c=(0, 0.34, -0.12), rings=5, segs=8))
    else:  # a bob that reaches down at the sides and back
        hair_shape = sphere(0.32, 0.3, 0.32, c=(0, 0.0, -0.03), cut=0.62)
    hair_node = g.node("Hair", shape=hair_shape, colour=hair)
    head = g.node("Head", (0, 0.9, 0), shape=sphere(0.28, 0.28, 0.27), colour=skin, children=[hair_node] + face)
    neck = g.node("Neck", (0, 0.62, 0), shape=box(0.12, 0.1, 0.12), colour=skin)
    body = g.node("Body", children=[torso, neck, head] + arms)
    hips = g.node("Hips", (0, 0.78, 0), children=[body] + legs)

    # Idle: breathing, a small nod and arms resting a little out.
    t = [0, 1, 2]
    g.animation("Idle", [
        (hips, "translation", t, [(0, 0.78, 0), (0, 0.77, 0), (0, 0.78, 0)]),
        (head, "rotation", t, [rot_x(0), rot_x(4), rot_x(0)]),
        (arms[0], "rotation", t, [rot_z(6), rot_z(10), rot_z(6)]),
        (arms[1], "rotation", t, [rot_z(-6), rot_z(-10), rot_z(-6)]),
        (legs[0], "rotation", [0, 2], [rot_x(0), rot_x(0)]),
        (legs[1], "rotation", [0, 2], [rot_x(0), rot_x(0)])])
    # Walk: legs and arms swing against each other, the hips bob twice a stride.
    t = [0, 0.2, 0.4, 0.6, 0.8]
    swing = [0, 32, 0, -32, 0]
    g.animation("Walk", [
        (hips, "translation", t, [(0, 0.78, 0), (0, 0.82, 0), (0, 0.78, 0), (0, 0.82, 0), (0, 0.78, 0)]),
        (legs[0], "rotation", t, [rot_x(-a) for a in swing]),
        (legs[1], "rotation", t, [rot_x(a) for a in swing]),
        (arms[0], "rotation", t, [rot_x(a * 0.8) for a in swing]),
        (arms[1], "rotation", t, [rot_x(-a * 0.8) for a in swing]),
        (head, "rotation", t, [rot_x(0), rot_x(-3), rot_x(0), rot_x(-3), rot_x(0)])])
    g.write(os.path.join(OUT, name + ".gltf"), [hips])
    controller(name)
    return RES_PATH + name


def controller(name):
    """Idle while the "State" parameter is 0, walking (and running) above it."""
    clip = lambda c: RES_PATH + name + "#" + c
    doc = {"$type": "AnimatorController", "parameters": [{"name": "State", "type": "Int"},
                                                          {"name": "Idle", "type": "Int"}],
           "layers": [{"name": "Base Layer", "defaultState": "Idle",
                       "states": [{"name": "Idle", "clip": clip("Idle")}, {"name": "Walk", "clip": clip("Walk")}],
                       "transitions": [
                           {"from": "Idle", "to": "Walk", "duration": 0.1,
                            "conditions": [{"parameter": "State", "mode": "Greater", "threshold": 0}]},
                           {"from": "Walk", "to": "Idle", "duration": 0.1,
                            "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 0}]}]}]}
    with open(os.path.join(OUT, name + " Animator.asset.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# Resource paths of the models (and, with " Animator", of their controllers).
CHILD_MODEL = RES_PATH + CHILD[0]
PEDESTRIAN_MODELS = [RES_PATH + p[0] for p in PEDESTRIANS]
JOGGER_MODEL = RES_PATH + JOGGER[0]


def write_all():
    os.makedirs(OUT, exist_ok=True)
    for f in [CHILD, JOGGER] + PEDESTRIANS:
        print("wrote", figure(*f))


if __name__ == "__main__":
    write_all()
