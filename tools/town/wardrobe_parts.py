"""The belongings of the town, added to the scene make_town.py builds: the player's inventories
with the inventory and kitchen windows, the dressing room scene with the boy's and the girl's
characters and their outfit pieces, and the room's furniture with its construction mode.

make_town.py calls add(objects, town) with the scene's objects and its own module (for its
helpers); it also writes the templates, the assets and the "Wardrobe" scene.
"""
import json
import os

import wardrobe_items
import wardrobe_outfits

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
RES = os.path.join(CONTENT, "Resources")
WINDOWS = os.path.join(RES, "Town", "Windows")


def text(t, en, size, colour, rt, ru, uz, align="MiddleCenter", ident=None):
    comps = [{"type": "Text", "text": en, "fontSize": size, "alignment": align, "color": t.rgb(colour),
              "raycastTarget": False},
             {"type": "LocalizedTextMini", "localizedText": {"id": 0, "ru": ru, "uz": uz, "en": en}}]
    o = t.ui("Label", rt, comps)
    if ident:
        o["id"] = ident
    return o


def plain_text(t, name, size, colour, rt, ident=None, align="MiddleCenter"):
    o = t.ui(name, rt, [{"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": t.rgb(colour),
                         "raycastTarget": False}])
    if ident:
        o["id"] = ident
    return o


def round_button(t, name, rt, icon, onclick, caption=None, colour="#ffffff"):
    comps = [{"$type": "Image", "sprite": icon, "color": t.rgb(colour)}, {"type": "Button", "onClick": onclick}]
    children = []
    if caption:
        children.append(text(t, caption[0], 30, "#ffffff", t.rect((0, 0), (1, 0), (0, -22), (60, 44)), caption[1],
                             caption[2]))
    return t.ui(name, rt, comps, children or None)


# ---------------------------------------------------------------- inventory and kitchen windows


def cell_template(t, name, size, with_title):
    children = [t.ui("Icon", t.rect((0.5, 0.5), (0.5, 0.5), (0, 10 if with_title else 0), (size - 40, size - 40)),
                     [{"$type": "Image", "raycastTarget": False, "preserveAspect": True}], id="icon")]
    if with_title:
        children.insert(0, plain_text(t, "Title", 28, "#4e342e", t.rect((0, 0), (1, 0), (0, 24), (0, 44))))
    else:
        children.insert(0, plain_text(t, "Count", 34, "#4e342e", t.rect((1, 0), (1, 0), (-30, 26), (60, 44)),
                                      align="MiddleRight"))
    kind = "CraftCell" if with_title else "InventoryCell"
    return {"template": t.ui(name, t.rect((0, 1), (0, 1), (0, 0), (size, size)), [
        {"$type": "Image", "color": t.rgb("#fff8e1")}, {"type": "Button"},
        {"type": kind, "icon": "#icon"}], children)}


def info_panel(t):
    return t.ui("Info", t.rect((1, 0), (1, 1), (-250, 0), (460, -60)), [
        {"$type": "Image", "color": t.rgb("#ffecb3")},
        {"type": "InfoPanel", "icon": "#infoicon", "title": "#infotitle", "description": "#infotext"}], [
        t.ui("Icon", t.rect((0.5, 1), (0.5, 1), (0, -150), (220, 220)),
             [{"$type": "Image", "raycastTarget": False, "preserveAspect": True, "color": [1, 1, 1, 1]}], id="infoicon"),
        plain_text(t, "Title", 44, "#4e342e", t.rect((0, 1), (1, 1), (0, -300), (-30, 64)), "infotitle"),
        plain_text(t, "Description", 32, "#5d4037", t.rect((0, 0), (1, 1), (0, -150), (-40, -380)), "infotext")])


def panel_window(t, name, title, comps, grid_kind, cell, columns):
    grid = t.ui("Grid", t.rect((0, 0), (1, 1), (-240, -30), (-520, -120)), [
        {"$type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [16, 16], "constraint": "FixedColumnCount",
         "constraintCount": columns, "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16}},
        {"type": grid_kind, "cellPrefab": cell, "contentHolder": "#grid"}], id="grid")
    panel = t.ui(name + " Panel", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1500, 900)),
                 [{"$type": "Image", "color": t.rgb("#fffde7")}] + comps, [
        text(t, title[0], 54, "#4e342e", t.rect((0, 1), (1, 1), (-200, -50), (-500, 80)), title[1], title[2]),
        grid, info_panel(t),
        # Inside the panel's corner: a corner hanging out leaves the screen at 19.5:9.
        t.ui("Close Button", t.rect((1, 1), (1, 1), (-60, -60), (110, 110)), [
            {"$type": "Image", "color": t.rgb("#ef5350")},
            {"type": "Button", "onClick": [{"target": "#panel", "method": "Close"}]}],
            [t.label("X", 56, "#ffffff")])], id="panel")
    # The shade covers whatever rectangle the window creator gives the window.
    return t.ui(name, t.rect((0, 0), (1, 1)), [{"$type": "Image", "color": [0.1, 0.15, 0.3, 0.6]},
                                                {"type": "AutoStretch"}], [panel])


def write_inventory_windows(t):
    t.write_json(os.path.join(RES, "Items", "Cells", "Inventory Cell.prefab.json"),
                 cell_template(t, "Inventory Cell", 170, False))
    t.write_json(os.path.join(RES, "Items", "Cells", "Craft Cell.prefab.json"), cell_template(t, "Craft Cell", 170, True))
    # The things the quests hand out: nothing else fills an inventory.
    inv = panel_window(t, "Inventory", ("My things", "Мои вещи", "Mening narsalarim"),
                       [{"type": "InventoryPanel", "_inventoryData": "Items/QuestInventory"}],
                       "InventoryGrid", "Items/Cells/Inventory Cell", 5)
    t.write_json(os.path.join(WINDOWS, "Inventory.prefab.json"), {"template": inv})
    kitchen = panel_window(t, "Kitchen", ("Kitchen recipes", "Рецепты кухни", "Oshxona retseptlari"),
                           [{"type": "CraftPanel", "_craftPlace": "#kitchenplace"}],
                           "CraftGrid", "Items/Cells/Craft Cell", 5)
    kitchen["components"].append({"$type": "CraftPlace", "type": 0})
    kitchen["id"] = "kitchenplace"
    t.write_json(os.path.join(WINDOWS, "Kitchen.prefab.json"), {"template": kitchen})


# ---------------------------------------------------------------- the room's furniture

FURNITURE_LAYER = 8
OBSTACLES = (1 << FURNITURE_LAYER) | (1 << 31) - (1 << 32)  # pieces and the walls (layer 31), as a signed mask


def cell(t, x, z):
    plate = lambda name, colour: dict(t.shape(name, "Box", colour, (0, -0.55, 0), (0.9, 0.04, 0.9)), active=False)
    return t.obj("Cell", (x, 0.6, z), layer=FURNITURE_LAYER, comps=[
        {"$type": "BoxCollider", "size": [0.96, 1.2, 0.96]},
        {"$type": "FurnitureColliderCell", "fLayer": OBSTACLES}],
        children=[plate("green", "#66bb6a"), plate("red", "#e53935")])


def piece(t, name, pos, width, length, variants, yaw=0):
    cells = [cell(t, i - (width - 1) / 2, j - (length - 1) / 2) for i in range(width) for j in range(length)]
    models = []
    for k, (vname, parts) in enumerate(variants):
        v = t.obj(vname, children=parts)
        if k:
            v["active"] = False
        models.append(v)
    mesh = t.obj("Mesh Parent", comps=[{"$type": "FurnitureMeshController", "liftHeight": 0.5}], children=models)
    return t.obj(name, pos, euler=(0, yaw, 0) if yaw else None,
                 comps=[{"$type": "FurnitureController", "width": width, "length": length}], children=[mesh] + cells)


def sofa(t, colour, cushion):
    return [t.shape("Seat", "Box", colour, (0, 0.3, 0), (1.9, 0.4, 0.9)),
            t.shape("Back", "Box", colour, (0, 0.75, 0.35), (1.9, 0.6, 0.2)),
            t.shape("Arm L", "Box", colour, (-0.9, 0.5, 0), (0.2, 0.4, 0.9)),
            t.shape("Arm R", "Box", colour, (0.9, 0.5, 0), (0.2, 0.4, 0.9)),
            t.shape("Cushion", "Box", cushion, (-0.45, 0.58, 0.1), (0.7, 0.16, 0.6)),
            t.shape("Cushion", "Box", cushion, (0.45, 0.58, 0.1), (0.7, 0.16, 0.6))]


def armchair(t, colour):
    return [t.shape("Seat", "Box", colour, (0, 0.3, 0), (0.9, 0.4, 0.9)),
            t.shape("Back", "Box", colour, (0, 0.75, 0.35), (0.9, 0.6, 0.2)),
            t.shape("Arm L", "Box", colour, (-0.4, 0.5, 0), (0.15, 0.35, 0.9)),
            t.shape("Arm R", "Box", colour, (0.4, 0.5, 0), (0.15, 0.35, 0.9))]


def shelf(t, wood, books):
    parts = [t.shape("Frame", "Box", wood, (0, 0.8, 0), (1.9, 1.6, 0.5))]
    for row, y in enumerate((0.45, 1.05)):
        for i in range(6):
            parts.append(t.shape("Book", "Box", books[(i + row) % len(books)], (-0.75 + i * 0.3, y, -0.2),
                                 (0.22, 0.45, 0.2)))
    return parts


def plant(t, pot, leaves):
    return [t.shape("Pot", "Cylinder", pot, (0, 0.25, 0), (0.5, 0.5, 0.5)),
            t.shape("Leaves", "Sphere", leaves, (0, 0.8, 0), (0.8, 0.8, 0.8)),
            t.shape("Leaves Top", "Sphere", leaves, (0.1, 1.15, 0.05), (0.5, 0.5, 0.5))]


def toy_box(t, colour, lid):
    return [t.shape("Box", "Box", colour, (0, 0.3, 0), (0.85, 0.6, 0.7)),
            t.shape("Lid", "Box", lid, (0, 0.63, 0), (0.9, 0.08, 0.75)),
            t.shape("Star", "Sphere", "#fff176", (0, 0.32, -0.36), (0.25, 0.25, 0.05))]


def furniture(t):
    return t.obj("Furniture", comps=[{"$type": "FurnitureSaveAndLoad"}], children=[
        piece(t, "Sofa", (-2.3, 0, 2.1), 2, 1, [("Red Sofa", sofa(t, "#e53935", "#ffcdd2")),
                                                 ("Blue Sofa", sofa(t, "#1e88e5", "#bbdefb"))], yaw=180),
        piece(t, "Bookshelf", (2.4, 0, 2.4), 2, 1, [("Oak Shelf", shelf(t, "#a1887f", ["#e53935", "#fdd835", "#43a047", "#1e88e5"])),
                                                   ("White Shelf", shelf(t, "#eceff1", ["#8e24aa", "#fb8c00", "#00acc1"]))],
              yaw=180),
        piece(t, "Armchair", (3.0, 0, -1.6), 1, 1, [("Green Armchair", armchair(t, "#43a047")),
                                                   ("Yellow Armchair", armchair(t, "#fbc02d"))], yaw=270),
        piece(t, "Plant", (-3.2, 0, -2.2), 1, 1, [("Green Plant", plant(t, "#d84315", "#2e7d32")),
                                                 ("Flower Plant", plant(t, "#5d4037", "#f06292"))]),
        piece(t, "Toy Box", (-1.6, 0, -1.8), 1, 1, [("Blue Toy Box", toy_box(t, "#42a5f5", "#ffca28")),
                                                   ("Pink Toy Box", toy_box(t, "#f48fb1", "#7e57c2"))])])


def floor_grid(t):
    lines = []
    for i in range(-4, 5):
        lines.append(t.shape("Line", "Box", "#ffffff", (i, 0.13, 0), (0.04, 0.01, 6)))
    for j in range(-3, 4):
        lines.append(t.shape("Line", "Box", "#ffffff", (0, 0.13, j), (8, 0.01, 0.04)))
    return t.obj("Construction Grid", id="constructiongrid", active=False, children=lines)


def add_room(objects, t):
    room = t.find(objects, "Room")
    kids = room["children"]
    walls = [c for c in kids if c["name"].startswith("Wall ")]
    room["children"] = [c for c in kids if not c["name"].startswith("Wall ")]
    room["children"].insert(1, t.obj("Walls", id="roomwalls", children=walls))
    for c in room["children"]:
        if c["name"] == "Floor":
            c["id"] = "roomfloor"
    room["children"] += [furniture(t), floor_grid(t),
                         t.obj("Construction Director", comps=[{
                             "$type": "ConstructionDirector", "cam": "#focuscamera", "ground": "#roomfloor",
                             "FurnitureSelectUI": "#furnitureselect", "touchReader": "#touchinput",
                             "furnitureLayerMask": 1 << FURNITURE_LAYER}], id="director")]
    t.find(objects, "Focus Camera")["id"] = "focuscamera"
    t.find(objects, "Touch Input")["id"] = "touchinput"


def home_ui(t):
    select = t.ui("Furniture Select", t.rect((0.5, 0), (0.5, 0), (0, 110), (760, 170)), [
        {"$type": "Image", "color": [1, 1, 1, 0.85]}], [
        round_button(t, "Turn Left Button", t.rect((0, 0.5), (0, 0.5), (100, 0), (140, 140)), "Town/TurnLeft",
                     [{"target": "#director", "method": "RotateLeft"}]),
        round_button(t, "Turn Right Button", t.rect((0, 0.5), (0, 0.5), (280, 0), (140, 140)), "Town/TurnRight",
                     [{"target": "#director", "method": "RotateRight"}]),
        round_button(t, "Previous Model Button", t.rect((1, 0.5), (1, 0.5), (-280, 0), (140, 140)), "Town/Prev",
                     [{"target": "#director", "method": "SelectPrevMesh"}]),
        round_button(t, "Next Model Button", t.rect((1, 0.5), (1, 0.5), (-100, 0), (140, 140)), "Town/Next",
                     [{"target": "#director", "method": "SelectNextMesh"}])], id="furnitureselect", active=False)
    # High and right of centre: clear of the compass, the quest tracker and the framed room.
    tutorial = t.ui("Construction Tutorial", t.rect((0.5, 1), (0.5, 1), (150, -215), (900, 100)), [
        {"$type": "Image", "color": t.rgb("#fffde7")}], [
        text(t, "Touch a piece to lift it, drag it, tap twice to put it down", 32, "#4e342e", t.rect((0, 0), (1, 1)),
             "Коснись вещи, чтобы поднять, перетащи и коснись дважды, чтобы поставить",
             "Narsani ko'tarish uchun tegin, suring va qo'yish uchun ikki marta tegin")],
        id="constructiontutorial", active=False)
    # A point at the middle of the left edge: a rectangle over the town would take its taps.
    buttons = t.ui("Home Buttons", t.rect((0, 0.5), (0, 0.5), (0, 0), (0, 0)), [
        {"$type": "HomeStuffController", "wallsParent": "#roomwalls", "constructionTutorial": "#constructiontutorial",
         "constructionGrid": "#constructiongrid", "pointToMove": "#marker"}], [
        round_button(t, "Build Button", t.rect((0, 0), (0, 0), (110, 120), (160, 160)), "Town/Hammer",
                     [{"target": "#homebuttons", "method": "ToggleConstructionMode"}], ("Build", "Строить", "Qurish")),
        round_button(t, "Walls Button", t.rect((0, 0), (0, 0), (110, -110), (160, 160)), "Town/Walls",
                     [{"target": "#homebuttons", "method": "ToggleWalls"}], ("Walls", "Стены", "Devorlar"))],
        id="homebuttons")
    return [select, tutorial, buttons]


def add(objects, t):
    """The town scene's own additions."""
    add_room(objects, t)
    objects.append(t.obj("Player Inventory", comps=[{"$type": "PlayerInventory", "inventoryData": "Items/PlayerInventory",
                                                      "questInventoryData": "Items/QuestInventory"}]))
    canvas = t.find(objects, "Town Canvas")
    buttons = [
        round_button(t, "Inventory Button", t.rect((1, 1), (1, 1), (-130, -320), (160, 160)), "Town/Bag",
                     [{"target": "#windows", "method": "CreateWindow", "argument": "Inventory"}],
                     ("Things", "Вещи", "Narsalar")),
        round_button(t, "Kitchen Button", t.rect((1, 1), (1, 1), (-130, -540), (160, 160)), "Town/Pot",
                     [{"target": "#windows", "method": "CreateWindow", "argument": "Kitchen"}],
                     ("Kitchen", "Кухня", "Oshxona")),
        round_button(t, "Wardrobe Button", t.rect((1, 1), (1, 1), (-130, -760), (160, 160)), "Town/Hanger",
                     [{"target": "#wardrobebutton", "method": "Loader", "argument": "Wardrobe"}],
                     ("Clothes", "Одежда", "Kiyim")),
    ] + home_ui(t)
    buttons[2]["components"].append({"type": "SceneLoader", "fading": "#cover"})
    buttons[2]["id"] = "wardrobebutton"
    # Before the window creator: windows open over the buttons.
    at = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "Windows")
    canvas["children"][at:at] = buttons
    write_assets(t)


def write_assets(t):
    wardrobe_items.write_all()
    write_inventory_windows(t)
    wardrobe_outfits.write(t)
