"""The dressing room: the boy's and the girl's characters (templates "char_boy" and "char_girl"
whose slot objects are named as the presets' meshName), the outfit presets with their icons and
prices, the entry template and the "Wardrobe" scene reached from the town.

wardrobe_parts.py calls write(t) with make_town.py's module (for its helpers); prices() gives
the local backend's catalogue rows of every preset.
"""
import os

import wardrobe_items

RES = wardrobe_items.RES
SKIN = "#ffcc99"
INK = "#3e2723"

# ---------------------------------------------------------------- icons


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            + body + '\n</svg>\n')


def stroke(extra=""):
    return f'stroke="{INK}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round" {extra}'


def icon_cap(c):
    return svg(f'<path d="M52 150q0-84 76-84t76 84z" fill="{c}" {stroke()}/>'
               f'<path d="M120 150h104q-6 26-52 26h-52z" fill="{c}" {stroke()}/><circle cx="128" cy="62" r="10" fill="{INK}"/>')


def icon_sun_hat(c, band):
    return svg(f'<ellipse cx="128" cy="160" rx="108" ry="36" fill="{c}" {stroke()}/>'
               f'<path d="M72 160q0-86 56-86t56 86z" fill="{c}" {stroke()}/>'
               f'<path d="M74 142h108v18H74z" fill="{band}"/>')


def icon_bow(c):
    return svg(f'<path d="M128 128L48 76v104zM128 128l80-52v104z" fill="{c}" {stroke()}/>'
               f'<circle cx="128" cy="128" r="22" fill="{c}" {stroke()}/>')


def icon_shirt(c, stripe=None, collar=None):
    body = (f'<path d="M88 44l-60 34 22 44 26-12v110h104V110l26 12 22-44-60-34q-12 22-40 22t-40-22z" '
            f'fill="{c}" {stroke()}/>')
    if stripe:
        body += "".join(f'<path d="M78 {y}h100" stroke="{stripe}" stroke-width="14"/>' for y in (130, 166, 200))
    if collar:
        body += f'<path d="M92 46q36 40 72 0" fill="none" stroke="{collar}" stroke-width="14"/>'
    return svg(body)


def icon_dress(c, dots):
    body = f'<path d="M100 40h56l8 56 52 124H40l52-124z" fill="{c}" {stroke()}/>'
    body += "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{dots}"/>' for x, y in ((110, 150), (146, 170), (96, 196),
                                                                                     (160, 204), (128, 120)))
    return svg(body + f'<path d="M92 96h72" stroke="{INK}" stroke-width="9"/>')


def icon_trousers(c, short=False):
    h = 120 if short else 200
    return svg(f'<path d="M68 36h120l10 {h}h-56l-14-{h - 60}-14 {h - 60}H58z" fill="{c}" {stroke()}/>'
               f'<path d="M68 62h120" stroke="{INK}" stroke-width="7"/>')


def icon_skirt(c):
    return svg(f'<path d="M84 60h88l40 130H44z" fill="{c}" {stroke()}/><path d="M84 82h88" stroke="{INK}" '
               f'stroke-width="7"/>')


def icon_shoes(c, tall=False):
    top = 70 if tall else 130
    one = lambda x: (f'<path d="M{x} {top}h44v{170 - top}h40q14 0 14 22v16H{x}z" fill="{c}" {stroke()}/>'
                     f'<path d="M{x} 192h98" stroke="#ffffff" stroke-width="8"/>')
    return svg(one(20) + one(130))


def icon_glasses(lens):
    return svg(f'<circle cx="76" cy="132" r="44" fill="{lens}" {stroke()}/>'
               f'<circle cx="180" cy="132" r="44" fill="{lens}" {stroke()}/>'
               f'<path d="M120 124q8-10 16 0M32 124l-18-16M224 124l18-16" fill="none" {stroke()}/>')


def icon_none():
    return svg(f'<circle cx="128" cy="128" r="84" fill="#eceff1" {stroke()}/><path d="M70 186L186 70" {stroke()}/>')


# ---------------------------------------------------------------- characters


# The atlas cells every part offers as texture variants: name and texture offset.
CELLS = [("Plain", (0, 0)), ("Dots", (0.5, 0)), ("Stripes", (0, 0.5))]
# Slot objects that are also atlas parts, with the slots each occupies (the first is its type).
ATLAS_PARTS = {
    "boy_tshirt": ["Torso"], "boy_sweater": ["Torso"], "boy_jeans": ["Legs"], "boy_shorts": ["Legs"],
    "girl_top": ["Torso"], "girl_dress": ["Torso", "Legs"], "girl_skirt": ["Legs"], "girl_jeans": ["Legs"],
}
# Meshes of a slot object that belong to it without being a slot (the dress covers the legs).
SUB_SLOTS = {"girl_dress": ["Skirt"]}


def atlas_part(ident, name, slots, shapes, preset):
    """The OutfitPart of a slot object: its meshes move to one atlas cell per texture variant."""
    pid = PRESETS[preset][0]
    linked = []
    for k, s in enumerate(shapes):
        s["id"] = f"{ident}_mesh{k}"
        s["components"].append({"$type": "TextureOffsetChanger"})
        if s["name"] in SUB_SLOTS.get(name, []):
            s["components"].append({"$type": "OutfitSubSlot"})
        linked.append("#" + s["id"])
    icon = "Outfits/Icons/" + preset if PRESETS[preset][3] else None
    variants = [dict({"baseItemId": pid, "id": i + 1, "name": cell, "textureOffset": list(off)},
                     **({"icon": icon} if icon else {})) for i, (cell, off) in enumerate(CELLS)]
    # "$id" names the component, which leaves "id" to the part's own field.
    return {"$type": "OutfitPart", "$id": ident + "_part", "id": pid, "itemName": preset, "occupiedSlotsTypes": slots,
            "linkedMeshes": linked, "textureVariants": variants}


def character(t, who, parts):
    """A character template: the body and every slot object; slot objects not worn start hidden."""
    slots, presets, atlas, defaults = [], [], [], {}
    children = [t.shape("Head", "Sphere", SKIN, (0, 1.55, 0), (0.5, 0.5, 0.5)),
                t.shape("Eye L", "Sphere", INK, (-0.1, 1.6, -0.23), (0.07, 0.07, 0.04)),
                t.shape("Eye R", "Sphere", INK, (0.1, 1.6, -0.23), (0.07, 0.07, 0.04)),
                t.shape("Smile", "Box", "#d84315", (0, 1.45, -0.24), (0.12, 0.03, 0.02)),
                t.shape("Neck", "Cylinder", SKIN, (0, 1.3, 0), (0.14, 0.12, 0.14))]
    for name, slot, shapes, shown, preset in parts:
        ident = f"{who}_{name}"
        comps = [{"$type": "OutfitSlot", "outfitType": slot}]
        if name in ATLAS_PARTS:
            comps.append(atlas_part(ident, name, ATLAS_PARTS[name], shapes, preset))
            atlas.append("#" + ident)
            if shown:
                defaults[slot] = "#" + ident
        o = t.obj(name, comps=comps, children=shapes or None, id=ident)
        if not shown:
            o["active"] = False
        children.append(o)
        slots.append("#" + ident)
        if preset:
            presets.append(preset)
    root = t.obj("Character", comps=[{"$type": "OutfitControllerNew", "outfitSlots": slots,
                                       "outfitPresets": ["Outfits/" + p for p in presets]},
                                      {"$type": "OutfitPartsContainer", "outfitParts": atlas,
                                       "defaultSlots": defaults}], children=children)
    return {"template": root}


def arms(t, colour):
    return ([t.shape("Arm", "Cylinder", colour, (0.4, 1.02, 0), (0.15, 0.5, 0.15)),
             t.shape("Hand", "Sphere", SKIN, (0.4, 0.72, 0), (0.15, 0.15, 0.15))],
            [t.shape("Arm", "Cylinder", colour, (-0.4, 1.02, 0), (0.15, 0.5, 0.15)),
             t.shape("Hand", "Sphere", SKIN, (-0.4, 0.72, 0), (0.15, 0.15, 0.15))])


def torso(t, colour, stripe=None):
    out = [t.shape("Body", "Box", colour, (0, 1.02, 0), (0.62, 0.56, 0.34))]
    if stripe:
        out += [t.shape("Stripe", "Box", stripe, (0, y, -0.005), (0.63, 0.07, 0.345)) for y in (0.9, 1.04, 1.18)]
    return out


def legs(t, colour, short=False):
    out = []
    for x in (-0.15, 0.15):
        if short:
            out += [t.shape("Leg", "Cylinder", colour, (x, 0.62, 0), (0.22, 0.24, 0.22)),
                    t.shape("Shin", "Cylinder", SKIN, (x, 0.36, 0), (0.16, 0.34, 0.16))]
        else:
            out.append(t.shape("Leg", "Cylinder", colour, (x, 0.48, 0), (0.22, 0.54, 0.22)))
    out.append(t.shape("Hips", "Box", colour, (0, 0.72, 0), (0.56, 0.12, 0.3)))
    return out


def shoes(t, colour, tall=False):
    h = 0.3 if tall else 0.14
    return [t.shape("Shoe", "Box", colour, (x, h / 2, -0.05), (0.22, h, 0.34)) for x in (-0.15, 0.15)]


def sunglasses(t, colour, frame):
    return [t.shape("Lens", "Box", colour, (x, 1.6, -0.25), (0.16, 0.1, 0.02)) for x in (-0.1, 0.1)] + [
        t.shape("Bridge", "Box", frame, (0, 1.62, -0.25), (0.08, 0.02, 0.02))]


def dressed(shape, preset):
    """A shape sharing its piece's material, which the preset's picture goes onto when previewed."""
    shape["components"][1]["sharedMaterial"] = "Outfits/Materials/" + preset
    return shape


# Each piece: (object name, slot, shapes, worn by default, preset name or None), presets below.
def boy_parts(t):
    right, left = arms(t, SKIN)
    return [
        ("boy_no_hat", "Hat", None, True, "Boy No Hat"),
        ("boy_cap", "Hat", [t.shape("Cap", "Cylinder", "#e53935", (0, 1.78, 0), (0.52, 0.14, 0.52)),
                            t.shape("Brim", "Box", "#e53935", (0, 1.73, -0.26), (0.4, 0.04, 0.26))], False, "Red Cap"),
        ("boy_sun_hat", "Hat", [t.shape("Brim", "Cylinder", "#fdd835", (0, 1.74, 0), (0.86, 0.04, 0.86)),
                                t.shape("Top", "Cylinder", "#fdd835", (0, 1.85, 0), (0.46, 0.22, 0.46)),
                                t.shape("Band", "Cylinder", "#1e88e5", (0, 1.78, 0), (0.47, 0.06, 0.47))], False,
         "Straw Hat"),
        ("boy_hair", "Hair", [t.shape("Hair", "Sphere", "#6d4c41", (0, 1.67, 0.03), (0.53, 0.34, 0.53))], True,
         "Boy Hair"),
        ("boy_tshirt", "Torso", torso(t, "#ff7043"), True, "Orange T-shirt"),
        ("boy_sweater", "Torso", torso(t, "#43a047") + [t.shape("Collar", "Cylinder", "#fff176", (0, 1.3, 0),
                                                                 (0.26, 0.06, 0.26))], False, "Green Sweater"),
        ("boy_striped", "Torso", torso(t, "#1e88e5", "#ffffff"), False, "Striped Shirt"),
        ("boy_hand_r", "HandsRight", right, True, "Boy Right Hand"),
        ("boy_hand_l", "HandsLeft", left, True, "Boy Left Hand"),
        ("boy_jeans", "Legs", legs(t, "#3949ab"), True, "Blue Jeans"),
        ("boy_shorts", "Legs", legs(t, "#8e24aa", short=True), False, "Purple Shorts"),
        ("boy_sneakers", "Footwear", shoes(t, "#eceff1"), True, "White Sneakers"),
        ("boy_boots", "Footwear", shoes(t, "#795548", tall=True), False, "Brown Boots"),
        ("boy_no_glasses", "Glasses", None, True, "Boy No Glasses"),
        ("boy_sunglasses", "Glasses", sunglasses(t, "#263238", "#263238"), False, "Sunglasses"),
    ]


def girl_parts(t):
    right, left = arms(t, SKIN)
    dress = [dressed(t.shape("Top", "Box", "#ec407a", (0, 1.05, 0), (0.6, 0.5, 0.33)), "Pink Dress"),
             dressed(t.shape("Skirt", "Cylinder", "#ec407a", (0, 0.62, 0), (0.78, 0.42, 0.5)), "Pink Dress"),
             t.shape("Belt", "Box", "#fff176", (0, 0.84, 0), (0.62, 0.06, 0.35))] + [
        t.shape("Leg", "Cylinder", SKIN, (x, 0.3, 0), (0.15, 0.32, 0.15)) for x in (-0.13, 0.13)]
    skirt = [t.shape("Skirt", "Cylinder", "#7e57c2", (0, 0.64, 0), (0.7, 0.26, 0.44))] + [
        t.shape("Leg", "Cylinder", SKIN, (x, 0.3, 0), (0.15, 0.42, 0.15)) for x in (-0.13, 0.13)]
    return [
        ("girl_no_hat", "Hat", None, True, "Girl No Hat"),
        ("girl_bow", "Hat", [t.shape("Bow L", "Sphere", "#e91e63", (-0.12, 1.85, 0), (0.2, 0.14, 0.1)),
                             t.shape("Bow R", "Sphere", "#e91e63", (0.12, 1.85, 0), (0.2, 0.14, 0.1)),
                             t.shape("Knot", "Sphere", "#ad1457", (0, 1.85, 0), (0.09, 0.09, 0.09))], False, "Pink Bow"),
        ("girl_sun_hat", "Hat", [t.shape("Brim", "Cylinder", "#fff59d", (0, 1.75, 0), (0.9, 0.04, 0.9)),
                                 t.shape("Top", "Cylinder", "#fff59d", (0, 1.86, 0), (0.46, 0.22, 0.46)),
                                 t.shape("Flower", "Sphere", "#f06292", (0.2, 1.86, -0.14), (0.12, 0.12, 0.12))],
         False, "Sun Hat"),
        ("girl_hair", "Hair", [t.shape("Hair", "Sphere", "#8d6e63", (0, 1.67, 0.04), (0.55, 0.36, 0.55)),
                               t.shape("Tail L", "Sphere", "#8d6e63", (-0.27, 1.52, 0.06), (0.14, 0.3, 0.14)),
                               t.shape("Tail R", "Sphere", "#8d6e63", (0.27, 1.52, 0.06), (0.14, 0.3, 0.14))], True,
         "Girl Hair"),
        ("girl_top", "Torso", torso(t, "#ffb300"), True, "Yellow Top"),
        ("girl_dress", "Torso", dress, False, "Pink Dress"),
        ("girl_striped", "Torso", torso(t, "#26a69a", "#ffffff"), False, "Striped Top"),
        ("girl_hand_r", "HandsRight", right, True, "Girl Right Hand"),
        ("girl_hand_l", "HandsLeft", left, True, "Girl Left Hand"),
        ("girl_skirt", "Legs", skirt, True, "Purple Skirt"),
        ("girl_jeans", "Legs", legs(t, "#1565c0"), False, "Girl Jeans"),
        ("girl_shoes", "Footwear", shoes(t, "#e53935"), True, "Red Shoes"),
        ("girl_boots", "Footwear", shoes(t, "#6d4c41", tall=True), False, "Girl Boots"),
        ("girl_no_glasses", "Glasses", None, True, "Girl No Glasses"),
        ("girl_glasses", "Glasses", sunglasses(t, "#80deea", "#6a1b9a"), False, "Round Glasses"),
    ]


# preset name: (id, price, meshName, icon svg or None for the slot-less hand pieces)
PRESETS = {
    "Boy No Hat": (93, 0, "boy_no_hat", icon_none()),
    "Red Cap": (201, 40, "boy_cap", icon_cap("#e53935")),
    "Straw Hat": (202, 60, "boy_sun_hat", icon_sun_hat("#fdd835", "#1e88e5")),
    "Boy Hair": (1, 0, "boy_hair", None),
    "Orange T-shirt": (90, 0, "boy_tshirt", icon_shirt("#ff7043")),
    "Green Sweater": (203, 80, "boy_sweater", icon_shirt("#43a047", collar="#fff176")),
    "Striped Shirt": (204, 70, "boy_striped", icon_shirt("#1e88e5", stripe="#ffffff")),
    "Boy Right Hand": (161, 0, "boy_hand_r", None),
    "Boy Left Hand": (160, 0, "boy_hand_l", None),
    "Blue Jeans": (33, 0, "boy_jeans", icon_trousers("#3949ab")),
    "Purple Shorts": (205, 50, "boy_shorts", icon_trousers("#8e24aa", short=True)),
    "White Sneakers": (61, 0, "boy_sneakers", icon_shoes("#eceff1")),
    "Brown Boots": (206, 90, "boy_boots", icon_shoes("#795548", tall=True)),
    "Boy No Glasses": (119, 0, "boy_no_glasses", icon_none()),
    "Sunglasses": (207, 120, "boy_sunglasses", icon_glasses("#263238")),
    "Girl No Hat": (10097, 0, "girl_no_hat", icon_none()),
    "Pink Bow": (10201, 40, "girl_bow", icon_bow("#e91e63")),
    "Sun Hat": (10202, 60, "girl_sun_hat", icon_sun_hat("#fff59d", "#f06292")),
    "Girl Hair": (10001, 0, "girl_hair", None),
    "Yellow Top": (10061, 0, "girl_top", icon_shirt("#ffb300")),
    "Pink Dress": (10203, 100, "girl_dress", icon_dress("#ec407a", "#ad1457")),
    "Striped Top": (10204, 70, "girl_striped", icon_shirt("#26a69a", stripe="#ffffff")),
    "Girl Right Hand": (10145, 0, "girl_hand_r", None),
    "Girl Left Hand": (10144, 0, "girl_hand_l", None),
    "Purple Skirt": (10033, 0, "girl_skirt", icon_skirt("#7e57c2")),
    "Girl Jeans": (10205, 80, "girl_jeans", icon_trousers("#1565c0")),
    "Red Shoes": (10045, 0, "girl_shoes", icon_shoes("#e53935")),
    "Girl Boots": (10206, 90, "girl_boots", icon_shoes("#6d4c41", tall=True)),
    "Girl No Glasses": (10107, 0, "girl_no_glasses", icon_none()),
    "Round Glasses": (10207, 120, "girl_glasses", icon_glasses("#80deea")),
}


# The pictures laid over a piece's material (white keeps the piece's own colour, the rest tints it).
def dots_texture():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="11" fill="#bb4fb6"/>'
                   for x, y in ((24, 24), (88, 24), (56, 64), (120, 64), (24, 104), (88, 104), (-8, 64)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<rect width="128" height="128" fill="#ffffff"/>{dots}\n</svg>\n')


TEXTURES = {"Pink Dress": dots_texture()}


def prices():
    """The backend's catalogue rows of the pieces (the defaults cost nothing)."""
    return [{"id": pid, "name": name, "price": price} for name, (pid, price, _, _) in PRESETS.items()]


def write_presets():
    for name, (pid, price, mesh, icon) in PRESETS.items():
        data = {"$type": "OutfitPreset", "id": pid, "price": price, "meshName": mesh}
        if icon:
            path = "Outfits/Icons/" + name
            wardrobe_items.write_svg(path, icon)
            data["icon"] = path
        if name in TEXTURES:
            path = "Outfits/Textures/" + name
            wardrobe_items.write_svg(path, TEXTURES[name], 128)
            data["texture"] = path
            wardrobe_items.write_asset("Outfits/Materials/" + name, {"$type": "Material"})
        wardrobe_items.write_asset("Outfits/" + name, data)


# ---------------------------------------------------------------- the dressing room


def text(t, en, ru, uz, size, colour, rt):
    return t.label(en, size, colour, rt, ru, uz)


def entry_template(t):
    """One entry of the list: the icon, a wear strip and over it the buy strip with the price."""
    # The price below, the buy or confirm word above it.
    buy = t.ui("Buy Panel", t.rect((0, 0), (1, 0), (0, 54), (-16, 96)), [{"$type": "Image", "color": t.rgb("#a5d6a7")}], [
        t.ui("Coin", t.rect((0, 0.25), (0, 0.25), (50, 0), (40, 40)), [{"$type": "Image", "sprite": "Town/Coin",
                                                                         "raycastTarget": False}]),
        t.ui("Price", t.rect((0, 0), (1, 0.5), (24, 0), (-60, 0)), [
            {"type": "Text", "text": "0", "fontSize": 34, "alignment": "MiddleCenter", "color": t.rgb("#1b2631"),
             "raycastTarget": False}], id="oprice"),
        t.ui("Buy", t.rect((0, 0.5), (1, 1), (0, -2), (-8, 0)), [
            {"type": "Text", "text": "купить", "fontSize": 30, "alignment": "MiddleCenter", "color": t.rgb("#1b2631"),
             "raycastTarget": False},
            {"type": "LocalizedTextMini", "localizedText": {"id": 0, "ru": "купить", "uz": "sotib oling", "en": "buy"}}])],
        id="obuy")
    wear = t.ui("Wear Panel", t.rect((0, 0), (1, 0), (0, 54), (-16, 96)), [{"$type": "Image", "color": t.rgb("#fff59d")}],
                [text(t, "Wear", "Надеть", "Kiyish", 32, "#1b2631", t.rect((0, 0), (1, 1)))], id="owear")
    root = t.ui("Outfit View", t.rect((0, 1), (0, 1), (0, 0), (220, 300)), [
        {"$type": "Image", "color": t.rgb("#ffffff")}, {"type": "Button"},
        {"type": "OutfitView", "outfitIcon": "#oicon", "priceLabel": "#oprice", "buyPanel": "#obuy",
         "wearPanel": "#owear", "allowedColor": t.rgb("#a5d6a7"), "deniedColor": t.rgb("#ef9a9a")}], [
        t.ui("Icon", t.rect((0.5, 1), (0.5, 1), (0, -90), (150, 150)), [
            {"$type": "Image", "raycastTarget": False, "preserveAspect": True},
            {"type": "AspectRatioFitter", "aspectMode": "HeightControlsWidth"}], id="oicon"),
        wear, buy])
    return {"template": root}


GROUPS = [("Hat", "Hats", "Шапки", "Shapkalar", "Red Cap"), ("Torso", "Tops", "Кофты", "Ko'ylaklar", "Green Sweater"),
          ("Legs", "Trousers", "Брюки", "Shimlar", "Blue Jeans"), ("Footwear", "Shoes", "Обувь", "Poyabzal", "Brown Boots"),
          ("Glasses", "Glasses", "Очки", "Ko'zoynak", "Sunglasses")]


def scene(t):
    stand = t.obj("Character Stand", (-0.75, 0, 0), euler=(0, 0, 0), comps=[{"$type": "ProfileController", "isOutfit": True}])
    podium = t.shape("Podium", "Cylinder", "#b39ddb", (-0.75, -0.05, 0), (1.4, 0.1, 1.4))
    floor = t.shape("Floor", "Box", "#ffe0b2", (0, -0.15, 2), (12, 0.1, 10))
    wall = t.shape("Wall", "Box", "#b3e5fc", (0, 2.5, 3), (14, 6, 0.1))
    camera = t.obj("Main Camera", (0, 1.7, -4.4), euler=(10, 0, 0), tag="MainCamera", comps=[
        {"$type": "Camera", "fieldOfView": 38, "nearClipPlane": 0.3, "farClipPlane": 50,
         "backgroundColor": t.rgb("#b3e5fc")}])
    # Low and from the front, so the faces are lit down to the chin.
    sun = t.obj("Sun", (0, 10, -5), euler=(18, 12, 0), comps=[
        {"$type": "Light", "type": "Directional", "color": t.rgb("#ffffff"), "intensity": 1.1, "shadows": "None"}])
    buttons = []
    for i, (slot, en, ru, uz, icon) in enumerate(GROUPS):
        buttons.append(t.ui(en + " Button", t.rect((0, 1), (0, 1), (70, -80 - i * 150), (130, 130)), [
            {"$type": "Image", "color": t.rgb("#fff8e1")}, {"type": "Button"},
            {"type": "OutfitGroupButton", "outfitType": slot}], [
            t.ui("Icon", t.rect((0, 0), (1, 1), (0, 8), (-30, -40)), [
                {"$type": "Image", "sprite": "Outfits/Icons/" + icon, "preserveAspect": True, "raycastTarget": False}]),
            text(t, en, ru, uz, 24, "#1b2631", t.rect((0, 0), (1, 0), (0, 16), (0, 30)))]))
    panel = t.ui("Outfit Panel", t.rect((1, 0), (1, 1), (-470, -60), (900, -200)), [
        {"$type": "Image", "color": [1, 1, 1, 0.75]}, {"type": "OutfitFullView"}], buttons + [
        t.ui("Outfit List", t.rect((0, 0), (1, 1), (80, 0), (-180, -20)), [
            {"$type": "GridLayoutGroup", "cellSize": [220, 300], "spacing": [20, 20], "constraint": "FixedColumnCount",
             "constraintCount": 3, "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}},
            {"type": "OutfitContent", "outfitViewPrefab": "Outfits/Outfit View"}])], id="opanel")
    coins = t.ui("Coins", t.rect((1, 1), (1, 1), (-170, -70), (260, 100)), [
        {"$type": "Image", "color": t.rgb("#fff8e1")}], [
        t.ui("Coin", t.rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)), [{"$type": "Image", "sprite": "Town/Coin",
                                                                        "raycastTarget": False}]),
        t.ui("Count", t.rect((0, 0), (1, 1), (45, 0), (-100, 0)), [
            {"type": "Text", "text": "0", "fontSize": 52, "alignment": "MiddleCenter", "color": t.rgb("#1b2631"),
             "raycastTarget": False}, {"type": "PlayerScore"}])])
    # The title is the customisation tab: it brings the outfit panel up.
    title = t.ui("Title", t.rect((0, 1), (0, 1), (330, -70), (600, 110)), [
        {"$type": "Image", "color": t.rgb("#fff8e1")}, {"type": "Button"},
        {"type": "CustomizationButton", "customizationStuff": "#opanel"}], [
        text(t, "Wardrobe", "Гардероб", "Kiyim javoni", 56, "#4e342e", t.rect((0, 0), (1, 1)))])
    back = t.ui("Back Button", t.rect((0, 0), (0, 0), (110, 110), (160, 160)), [
        {"$type": "Image", "sprite": "Town/Back"},
        {"type": "Button", "onClick": [{"target": "#backbutton", "method": "Loader", "argument": "3Dworld"}]},
        {"type": "SceneLoader", "fading": "#wcover"}], id="backbutton")
    canvas = {"name": "Wardrobe Canvas", "rectTransform": t.rect((0, 0), (1, 1)),
              "components": [{"type": "Canvas", "sortingOrder": 10}, t.SCALER], "children": [title, coins, panel, back]}
    cover = {"name": "Cover Canvas", "rectTransform": t.rect((0, 0), (1, 1)),
             "components": [{"type": "Canvas", "sortingOrder": 150}, t.SCALER],
             "children": [{"name": "Cover", "id": "wcover", "rectTransform": t.rect((0, 0), (1, 1)),
                           "components": [{"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                          {"type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]}
    return {"objects": [camera, sun, floor, wall, podium, stand, canvas, cover]}


def write(t):
    write_presets()
    t.write_json(os.path.join(RES, "char_boy.prefab.json"), character(t, "boy", boy_parts(t)))
    t.write_json(os.path.join(RES, "char_girl.prefab.json"), character(t, "girl", girl_parts(t)))
    t.write_json(os.path.join(RES, "Outfits", "Outfit View.prefab.json"), entry_template(t))
    t.write_json(os.path.join(os.path.dirname(RES), "Scenes", "Wardrobe.scene.json"), scene(t))
