"""Pictures and item assets of the town's belongings: the item icons and the town's round
button pictures (SVG, drawn to PNG with rsvg-convert), the items, recipes, inventories and the
item database. Run by make_town.py; quests name items by their 1-based place in the database."""
import json
import os
import subprocess

RES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content", "Resources")

ICONS = {
 "Items/Icons/Apple": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<path d=\"M128 80c-30-24-92-14-92 52 0 56 42 100 70 100 10 0 14-6 22-6s12 6 22 6c28 0 70-44 70-100 0-66-62-76-92-52z\" fill=\"#e53935\" stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M128 80q0-30 14-46\" fill=\"none\" stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><path d=\"M140 56q30-26 60-6-28 26-60 6z\" fill=\"#43a047\" stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><ellipse cx=\"86\" cy=\"126\" rx=\"12\" ry=\"22\" fill=\"#ff8a80\"/>\n</svg>\n",
 "Items/Icons/Cake": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><rect x=\"44\" y=\"120\" width=\"168\" height=\"90\" rx=\"16\" fill=\"#f8bbd0\"/><path d=\"M44 140q21 24 42 0t42 0 42 0 42 0\" fill=\"#ffffff\"/>\n<rect x=\"70\" y=\"80\" width=\"116\" height=\"48\" rx=\"12\" fill=\"#fff59d\"/><circle cx=\"128\" cy=\"62\" r=\"18\" fill=\"#d50000\"/></g>\n<path d=\"M128 44q6-14 18-18\" fill=\"none\" stroke=\"#2e7d32\" stroke-width=\"7\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Items/Icons/Egg": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<ellipse cx=\"128\" cy=\"140\" rx=\"72\" ry=\"92\" fill=\"#fff3e0\" stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><ellipse cx=\"104\" cy=\"104\" rx=\"16\" ry=\"24\" fill=\"#ffffff\"/>\n</svg>\n",
 "Items/Icons/Flour": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><path d=\"M70 70q58-30 116 0l20 140q-78 24-156 0z\" fill=\"#fff8e1\"/><path d=\"M84 70q44-26 88 0\" fill=\"none\"/></g>\n<circle cx=\"128\" cy=\"150\" r=\"28\" fill=\"#ffca28\" stroke=\"#3e2723\" stroke-width=\"7\"/><path d=\"M128 126v48M110 140l18 10 18-10\" fill=\"none\" stroke=\"#8d6e63\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Items/Icons/Key": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><circle cx=\"84\" cy=\"128\" r=\"46\" fill=\"#ffd54f\"/><circle cx=\"84\" cy=\"128\" r=\"18\" fill=\"#fff8e1\"/><path d=\"M128 116h96v24h-22v28h-24v-28h-50z\" fill=\"#ffd54f\"/></g>\n</svg>\n",
 "Items/Icons/Nails": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><rect x=\"62\" y=\"40\" width=\"50\" height=\"18\" rx=\"6\" fill=\"#b0bec5\"/><path d=\"M78 58h18v120l-9 34-9-34z\" fill=\"#cfd8dc\"/>\n<rect x=\"142\" y=\"52\" width=\"50\" height=\"18\" rx=\"6\" fill=\"#b0bec5\"/><path d=\"M158 70h18v110l-9 34-9-34z\" fill=\"#cfd8dc\"/></g>\n</svg>\n",
 "Items/Icons/Stool": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><rect x=\"50\" y=\"70\" width=\"156\" height=\"34\" rx=\"14\" fill=\"#c68642\"/><path d=\"M72 104l-16 110M184 104l16 110M100 104l-6 100M156 104l6 100\" fill=\"none\"/>\n<path d=\"M64 170h128\" fill=\"none\"/></g>\n</svg>\n",
 "Items/Icons/Wood": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g stroke=\"#3e2723\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><rect x=\"28\" y=\"70\" width=\"200\" height=\"40\" rx=\"14\" fill=\"#c68642\"/><rect x=\"28\" y=\"118\" width=\"200\" height=\"40\" rx=\"14\" fill=\"#d9a066\"/><rect x=\"28\" y=\"166\" width=\"200\" height=\"40\" rx=\"14\" fill=\"#c68642\"/></g>\n<g fill=\"none\" stroke=\"#8d5524\" stroke-width=\"6\" stroke-linecap=\"round\"><path d=\"M60 90h40M140 138h50M80 186h60\"/></g>\n</svg>\n",
 "Town/Back": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#ef9a9a\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M44 80l34-30v18h38v24H78v18z\" fill=\"#ffffff\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Bag": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#4fc3f7\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M44 62h72l8 64H36z\" fill=\"#ff8a65\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><path d=\"M60 62q0-30 20-30t20 30\" fill=\"none\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><circle cx=\"80\" cy=\"92\" r=\"8\" fill=\"#ffd54f\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Coin": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"70\" fill=\"#ffca28\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><circle cx=\"80\" cy=\"80\" r=\"48\" fill=\"#ffe082\" stroke=\"#f9a825\" stroke-width=\"6\"/><path d=\"M80 52v56M66 66h28M66 94h28\" fill=\"none\" stroke=\"#f9a825\" stroke-width=\"8\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Hammer": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#ffb74d\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<rect x=\"72\" y=\"62\" width=\"16\" height=\"70\" rx=\"6\" fill=\"#8d6e63\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><path d=\"M40 40h70l14 14v14H40z\" fill=\"#90a4ae\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Hanger": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#ce93d8\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M80 52q-12 0-12-12t12-12 12 12l-12 16L30 100q-6 10 6 10h88q12 0 6-10z\" fill=\"#fff59d\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Next": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<g transform=\"translate(160 0) scale(-1 1)\"><circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#ffe082\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M100 40L52 80l48 40z\" fill=\"#ff7043\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/></g>\n</svg>\n",
 "Town/Pot": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#aed581\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M36 70h88v30q0 26-26 26H62q-26 0-26-26z\" fill=\"#ef5350\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><rect x=\"30\" y=\"60\" width=\"100\" height=\"14\" rx=\"7\" fill=\"#b0bec5\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><path d=\"M66 50q4-12 0-20M90 50q4-12 0-20\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/Prev": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#ffe082\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M100 40L52 80l48 40z\" fill=\"#ff7043\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/TurnLeft": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#81d4fa\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M112 96a34 34 0 1 1-10-40\" fill=\"none\" stroke=\"#3e2723\" stroke-width=\"14\" stroke-linecap=\"round\"/><path d=\"M112 96a34 34 0 1 1-10-40\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\"/><path d=\"M86 40l26 12-10 26z\" fill=\"#ffffff\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n",
 "Town/TurnRight": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<g transform=\"translate(160 0) scale(-1 1)\"><circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#81d4fa\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<path d=\"M112 96a34 34 0 1 1-10-40\" fill=\"none\" stroke=\"#3e2723\" stroke-width=\"14\" stroke-linecap=\"round\"/><path d=\"M112 96a34 34 0 1 1-10-40\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\"/><path d=\"M86 40l26 12-10 26z\" fill=\"#ffffff\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/></g>\n</svg>\n",
 "Town/Walls": "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">\n<circle cx=\"80\" cy=\"80\" r=\"74\" fill=\"#80cbc4\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n<rect x=\"34\" y=\"50\" width=\"92\" height=\"72\" fill=\"#ffccbc\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/><path d=\"M34 74h92M34 98h92M64 50v24M96 74v24M64 98v24\" fill=\"none\" stroke=\"#3e2723\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n</svg>\n"
}

ASSETS = {
 "Apple": {
  "$type": "FoodItemData",
  "id": 5,
  "type": 3,
  "icon": "Items/Icons/Apple",
  "title": {
   "id": 0,
   "ru": "Яблоко",
   "uz": "Olma",
   "en": "Apple"
  },
  "description": {
   "id": 0,
   "ru": "Сладкое красное яблоко.",
   "uz": "Shirin qizil olma.",
   "en": "A sweet red apple."
  },
  "price": 6,
  "healthBonus": 5
 },
 "Cake": {
  "$type": "FoodItemData",
  "id": 6,
  "type": 3,
  "icon": "Items/Icons/Cake",
  "title": {
   "id": 0,
   "ru": "Торт",
   "uz": "Tort",
   "en": "Cake"
  },
  "description": {
   "id": 0,
   "ru": "Праздничный торт с вишенкой.",
   "uz": "Olchali bayram torti.",
   "en": "A birthday cake with a cherry."
  },
  "price": 30,
  "healthBonus": 20
 },
 "CakeRecipe": {
  "$type": "RecipeData",
  "id": 9,
  "type": 0,
  "price": 0,
  "recipeType": 0,
  "itemToCraft": "Items/Cake",
  "secondsToCraft": 30,
  "components": [
   {
    "item": "Items/Flour",
    "count": 2
   },
   {
    "item": "Items/Egg",
    "count": 3
   }
  ]
 },
 "Database": {
  "$type": "ItemsDataBase",
  "items": [
   "Items/Wood",
   "Items/Nails",
   "Items/Flour",
   "Items/Egg",
   "Items/Apple",
   "Items/Cake",
   "Items/Stool",
   "Items/Key",
   "Items/CakeRecipe",
   "Items/StoolRecipe"
  ]
 },
 "Egg": {
  "$type": "ItemData",
  "id": 4,
  "type": 1,
  "icon": "Items/Icons/Egg",
  "title": {
   "id": 0,
   "ru": "Яйцо",
   "uz": "Tuxum",
   "en": "Egg"
  },
  "description": {
   "id": 0,
   "ru": "Свежее яйцо с фермы.",
   "uz": "Fermadan yangi tuxum.",
   "en": "A fresh egg from the farm."
  },
  "price": 4
 },
 "Flour": {
  "$type": "ItemData",
  "id": 3,
  "type": 1,
  "icon": "Items/Icons/Flour",
  "title": {
   "id": 0,
   "ru": "Мука",
   "uz": "Un",
   "en": "Flour"
  },
  "description": {
   "id": 0,
   "ru": "Белая мука для выпечки.",
   "uz": "Pishiriq uchun oq un.",
   "en": "White flour for baking."
  },
  "price": 8
 },
 "Key": {
  "$type": "ItemData",
  "id": 8,
  "type": 1,
  "icon": "Items/Icons/Key",
  "title": {
   "id": 0,
   "ru": "Золотой ключ",
   "uz": "Oltin kalit",
   "en": "Golden key"
  },
  "description": {
   "id": 0,
   "ru": "Ключ от сундука с сокровищами.",
   "uz": "Xazina sandig'ining kaliti.",
   "en": "The key to the treasure chest."
  },
  "price": 0
 },
 "Nails": {
  "$type": "ItemData",
  "id": 2,
  "type": 1,
  "icon": "Items/Icons/Nails",
  "title": {
   "id": 0,
   "ru": "Гвозди",
   "uz": "Mixlar",
   "en": "Nails"
  },
  "description": {
   "id": 0,
   "ru": "Крепкие гвозди держат доски вместе.",
   "uz": "Mustahkam mixlar taxtalarni ushlab turadi.",
   "en": "Strong nails that hold planks together."
  },
  "price": 5
 },
 "PlayerInventory": {
  "$type": "InventoryData",
  "capacity": 20,
  "container": []
 },
 "QuestInventory": {
  "$type": "InventoryData",
  "capacity": 20,
  "container": []
 },
 "Stool": {
  "$type": "FurnitureItemData",
  "id": 7,
  "type": 2,
  "icon": "Items/Icons/Stool",
  "title": {
   "id": 0,
   "ru": "Табурет",
   "uz": "Kursi",
   "en": "Stool"
  },
  "description": {
   "id": 0,
   "ru": "Маленький деревянный табурет.",
   "uz": "Kichkina yog'och kursi.",
   "en": "A little wooden stool."
  },
  "price": 25
 },
 "StoolRecipe": {
  "$type": "RecipeData",
  "id": 10,
  "type": 0,
  "price": 0,
  "recipeType": 1,
  "itemToCraft": "Items/Stool",
  "secondsToCraft": 60,
  "components": [
   {
    "item": "Items/Wood",
    "count": 3
   },
   {
    "item": "Items/Nails",
    "count": 4
   }
  ]
 },
 "Wood": {
  "$type": "ItemData",
  "id": 1,
  "type": 1,
  "icon": "Items/Icons/Wood",
  "title": {
   "id": 0,
   "ru": "Доски",
   "uz": "Taxtalar",
   "en": "Planks"
  },
  "description": {
   "id": 0,
   "ru": "Деревянные доски для стройки.",
   "uz": "Qurilish uchun yog'och taxtalar.",
   "en": "Wooden planks for building."
  },
  "price": 10
 }
}



def write_svg(path, svg, size=256):
    svg_path = os.path.join(RES, path + ".svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(RES, path + ".png"), svg_path],
                   check=True)


def write_asset(path, data):
    full = os.path.join(RES, path + ".asset.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def write_all(extra_icons=None):
    for path, svg in list(ICONS.items()) + list((extra_icons or {}).items()):
        write_svg(path, svg, 160 if path.startswith("Town/") else 256)
    for name, data in ASSETS.items():
        write_asset("Items/" + name, data)

# The carrot the farmer's quests hand out comes first: the quests name it as item 1.
ICONS["Items/Icons/Carrot"] = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<path d="M96 92c20-16 52-10 62 12 6 14 2 26-10 40L78 228c-8 8-20 0-16-10l22-108c2-8 6-14 12-18z" fill="#fb8c00" stroke="#3e2723" stroke-width="9" stroke-linejoin="round"/>
<path d="M92 130l18 6M84 168l18 6M100 112l14 2" stroke="#3e2723" stroke-width="7" stroke-linecap="round"/>
<path d="M130 90q-6-46 16-62 8 30-4 62zM140 94q20-40 58-40-10 34-48 46zM124 92q-34-30-64-18 22 26 60 26z" fill="#43a047" stroke="#3e2723" stroke-width="8" stroke-linejoin="round"/>
</svg>
"""
ASSETS["Carrot"] = {
    "$type": "FoodItemData", "id": 11, "type": 3, "icon": "Items/Icons/Carrot",
    "title": {"id": 0, "ru": "Морковка", "uz": "Sabzi", "en": "Carrot"},
    "description": {"id": 0, "ru": "Сочная оранжевая морковка с грядки.", "uz": "Polizdan sersuv to'q sariq sabzi.",
                    "en": "A juicy orange carrot from the garden."},
    "price": 3, "healthBonus": 3}
ASSETS["Database"]["items"].insert(0, "Items/Carrot")
