#!/usr/bin/env python3
"""Writes the colour quiz sample lesson: the balloon and button pictures (SVG), the scene with its
learning and question pages, the catalogue entry and the table of spoken instructions. Run from
anywhere; then tools/art/render.sh and tools/voice/speak.sh make the pictures and the clips."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
RES = os.path.join(ROOT, "Resources")
P = "Tasks/ColourQuiz"
INK = "#1f2a44"

COLOURS = {
    "Red": ("#e53935", ("красный", "qizil", "red")),
    "Yellow": ("#fdd835", ("жёлтый", "sariq", "yellow")),
    "Green": ("#43a047", ("зелёный", "yashil", "green")),
    "Blue": ("#1e88e5", ("синий", "ko'k", "blue")),
    "Orange": ("#fb8c00", ("оранжевый", "to'q sariq", "orange")),
    "Purple": ("#8e24aa", ("фиолетовый", "binafsha", "purple")),
}
# Fruit pictures drawn elsewhere, by the colour they show.
FRUIT = {"Red": "Tasks/Art/Apple", "Yellow": "Tasks/Art/Banana", "Green": "Tasks/Art/Pear",
         "Orange": "PictureLessons/Art/Orange"}
FRUIT_PX = {"Tasks": 220, "PictureLessons": 256}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")


def loc(ru, uz, en):
    return {"id": 0, "ru": ru, "uz": uz, "en": en}


def balloon_svg(fill):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="240" height="320" viewBox="0 0 240 320">
  <path d="M120 226 C112 250 134 266 118 292 C110 304 116 312 120 316" stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round"/>
  <ellipse cx="120" cy="112" rx="96" ry="106" fill="{fill}" stroke="{INK}" stroke-width="9"/>
  <path d="M106 214 L134 214 L128 230 L112 230 Z" fill="{fill}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <ellipse cx="78" cy="66" rx="20" ry="32" fill="#ffffff" opacity="0.55" transform="rotate(-28 78 66)"/>
  <circle cx="92" cy="112" r="11" fill="{INK}"/>
  <circle cx="148" cy="112" r="11" fill="{INK}"/>
  <circle cx="95" cy="108" r="4" fill="#ffffff"/>
  <circle cx="151" cy="108" r="4" fill="#ffffff"/>
  <path d="M90 146 Q120 174 150 146" stroke="{INK}" stroke-width="8" fill="none" stroke-linecap="round"/>
</svg>
"""


def round_button_svg(fill, glyph):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="220" height="220" viewBox="0 0 220 220">
  <circle cx="110" cy="110" r="100" fill="{fill}" stroke="{INK}" stroke-width="9"/>
  <circle cx="110" cy="110" r="80" fill="#ffffff" opacity="0.18"/>
  {glyph}
</svg>
"""


NEXT_GLYPH = '<path d="M88 62 L146 110 L88 158 Z" fill="#ffffff" stroke="' + INK + '" stroke-width="7" stroke-linejoin="round"/>'
PAINT_GLYPH = ('<path d="M110 52 C58 52 44 98 52 128 C60 158 92 150 100 164 C108 180 96 196 120 196 '
               'C166 196 182 152 176 114 C170 76 146 52 110 52 Z" fill="#ffffff" stroke="' + INK +
               '" stroke-width="7" stroke-linejoin="round"/>'
               '<circle cx="86" cy="92" r="13" fill="#e53935"/><circle cx="124" cy="80" r="13" fill="#fdd835"/>'
               '<circle cx="154" cy="108" r="13" fill="#43a047"/><circle cx="148" cy="150" r="13" fill="#1e88e5"/>')
PREV_GLYPH = '<path d="M132 62 L74 110 L132 158 Z" fill="#ffffff" stroke="' + INK + '" stroke-width="7" stroke-linejoin="round"/>'


def art():
    for name, (fill, _) in COLOURS.items():
        write(os.path.join(RES, P, "Art", f"Balloon{name}.svg"), balloon_svg(fill))
    write(os.path.join(RES, P, "Art", "NextButton.svg"), round_button_svg("#43a047", NEXT_GLYPH))
    write(os.path.join(RES, P, "Art", "PreviousButton.svg"), round_button_svg("#fb8c00", PREV_GLYPH))
    write(os.path.join(RES, P, "Art", "PaintButton.svg"), round_button_svg("#8e24aa", PAINT_GLYPH))
    for colour, src in FRUIT.items():
        px = FRUIT_PX[src.split("/")[0]]
        write(os.path.join(RES, P, "Art", f"Fruit{colour}.sprite.json"),
              {"image": "../../../" + src + ".png", "pixelsPerUnit": round(px / 2.2, 2)})


def thing(name, sprite, x, y=-0.4, scale=1.0, id=None):
    o = {"name": name, "transform": {"localPosition": [x, y, 0], "localScale": [scale, scale, 1]},
         "components": [{"$type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 2}]}
    if id:
        o["id"] = id
    return o


def balloon(colour, x, y=-0.4, scale=1.0, id=None):
    return thing(f"{colour} Balloon", f"{P}/Art/Balloon{colour}", x, y, scale, id)


def fruit(colour, x, y=-0.4, id=None):
    return thing(f"{colour} Fruit", f"{P}/Art/Fruit{colour}", x, y, 1.0, id)


def row(n, gap=4.2):
    return [(i - (n - 1) / 2) * gap for i in range(n)]


# Learning pages: (text, objects); question pages: (text, objects, index of the right one).
def pages():
    learn = [(loc("Давай узнаем цвета!", "Keling, ranglarni o'rganamiz!", "Let's learn the colours!"),
              [balloon(c, x) for c, x in zip(("Red", "Yellow", "Blue"), row(3))])]
    for colour, (_, (ru, uz, en)) in COLOURS.items():
        objs = [balloon(colour, -2.2 if colour in FRUIT else 0, scale=1.25)]
        if colour in FRUIT:
            objs.append(fruit(colour, 2.4))
        learn.append((loc(f"Это {ru} цвет", f"Bu {uz} rang", f"This is {en}"), objs))
    learn.append((loc("Теперь выбери нужный цвет и нажми на галочку",
                      "Endi kerakli rangni tanla va belgini bos",
                      "Now choose the right colour and press the tick"),
                  [balloon(c, x, scale=0.8) for c, x in zip(COLOURS, row(6, 2.7))]))
    asks = [("Red", ["Blue", "Red", "Yellow"]), ("Green", ["Green", "Orange", "Purple"]), ("Yellow", "fruit"),
            ("Blue", ["Yellow", "Purple", "Blue"]), ("Orange", "fruit"), ("Purple", ["Purple", "Green", "Red"])]
    questions = []
    for k, (colour, options) in enumerate(asks):
        ru, uz, en = COLOURS[colour][1]
        if options == "fruit":
            opts = ["Red", "Yellow", "Green"] if colour == "Yellow" else ["Orange", "Red", "Green"]
            objs = [fruit(c, x, id=f"right{k}" if c == colour else None) for c, x in zip(opts, row(3))]
            words = loc(f"Какой фрукт {ru}?", f"Qaysi meva {uz}?",
                        f"Which fruit is {en}?")
        else:
            objs = [balloon(c, x, id=f"right{k}" if c == colour else None) for c, x in zip(options, row(3))]
            words = loc(f"Где {ru} шарик?", f"{uz.capitalize()} shar qayerda?", f"Where is the {en} balloon?")
        questions.append((words, objs))
    return learn, questions


def scene():
    learn, questions = pages()
    all_pages = [{"name": f"Page {i + 1}", "active": False, "children": objs}
                 for i, (_, objs) in enumerate(learn + questions)]
    burst = {"name": "Burst", "components": [{"type": "ParticleSystem", "duration": 0.6, "loop": False,
                                              "startLifetime": 0.8, "playOnAwake": False, "rateOverTime": 80,
                                              "maxParticles": 80, "startColor": [1, 0.85, 0.2, 1]}]}
    texts = [w for w, _ in learn + questions]
    game = {"name": "Colour Quiz", "id": "game", "components": [
        {"$type": "ColorGameController", "UIElements": "#ui", "_mainTextObject": "#text",
         "_previousButton": "#previous", "_nextButton": "#next", "_checkButton": "#check", "_reloadButton": "#reload",
         "_particleSystem": "#burst", "Texts": texts, "_questionnireStartIndex": len(learn),
         "_questionnaireCorrectGameObjects": [f"#right{k}" for k in range(len(questions))], "SubtractElements": 1},
        {"$type": "AudioSource"},
        {"$type": "MiniGameLevelAudioController", "ru": f"{P}/Voice/IntroRu", "uz": f"{P}/Voice/IntroUz",
         "en": f"{P}/Voice/IntroEn"}],
        "children": [*all_pages, dict(burst, id="burst")]}
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}

    # The buttons' colliders lie in screen space and are tagged "Ignore": a press on a button
    # never counts as a press beside the page's objects.
    def button(name, sprite, pos, anchor, id, active=True, press=None):
        return {"name": name, "id": id, "active": active, "tag": "Ignore",
                "rectTransform": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                  "sizeDelta": [200, 200]},
                "components": [{"$type": "Image", "sprite": sprite},
                               {"$type": "Button", **({"onClick": [press]} if press else {})},
                               {"$type": "BoxCollider2D", "size": [200, 200]}]}

    # The paint button shades the ribbon between the page buttons, and itself, with gradients.
    ribbon = {"name": "Colour Ribbon", "id": "ribbon",
              "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 150],
                                "sizeDelta": [-800, 110]},
              "components": [{"$type": "Image", "color": [1, 1, 1, 0.6], "raycastTarget": False}]}
    paint = button("Paint Button", f"{P}/Art/PaintButton", [-170, -150], [1, 1], "paint",
                   press={"target": "#paint", "method": "Pick"})
    paint["components"].append({"$type": "PanelColorPicker", "ColorGroups": [
        {"color1": [0.56, 0.14, 0.67, 1], "color2": [1, 0.55, 0, 1], "Angle": 90, "Alpha": 1,
         "targetGraphic": ["#ribbon"]},
        {"color1": [1, 1, 1, 1], "color2": [1, 0.8, 0.3, 1], "Angle": 0, "Alpha": 1, "targetGraphic": ["#paint"]}]})

    ui = {"name": "Quiz Buttons", "id": "ui", "rectTransform": full, "children": [
        ribbon, paint,
        button("Previous Button", f"{P}/Art/PreviousButton", [170, 150], [0, 0], "previous"),
        button("Next Button", f"{P}/Art/NextButton", [-170, 150], [1, 0], "next"),
        button("Check Button", "Tasks/Art/CheckButton", [-170, 150], [1, 0], "check", active=False),
        button("Reload Button", "Tasks/Art/ResetButton", [0, 0], [0.5, 0.5], "reload", active=False)]}
    title = {"name": "Page Text", "id": "text", "transform": {"localPosition": [0, 3.9, 0]},
             "components": [{"$type": "TextMesh3D", "text": "", "fontSize": 64, "characterSize": 1,
                             "color": [0.12, 0.16, 0.29, 1]}]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"$type": "Camera", "orthographic": True, "orthographicSize": 5,
                         "backgroundColor": [1, 0.97, 0.86, 1]}]},
        {"name": "Cover Canvas", "rectTransform": full, "components": [
            {"$type": "Canvas", "sortingOrder": 150},
            {"$type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 0.5}], "children": [{"name": "Cover", "rectTransform": full, "components": [
                 {"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                 {"$type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]},
        {"name": "Canvas", "rectTransform": full, "components": [
            {"$type": "Canvas", "sortingOrder": 10},
            {"$type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 0.5}],
         "children": [{"name": "ToLauncher Button", "template": "ToLauncher Button"}, ui]},
        title, game]}, len(questions)


INTRO = ("Посмотри на цвета, а потом выбери шарик или фрукт нужного цвета и нажми на галочку",
         "Ranglarga qara, keyin kerakli rangdagi shar yoki mevani tanla va belgini bos",
         "Look at the colours, then choose the balloon or fruit of the right colour and press the tick")


def main():
    art()
    data, questions = scene()
    write(os.path.join(ROOT, "Scenes", "Colour Quiz Lesson.scene.json"), data)
    write(os.path.join(RES, "Catalogue", "Lessons", "TaskColourQuiz.asset.json"), {
        "type": "LessonData", "lessonId": 667, "maxScore": questions, "lessonName": "TaskColourQuiz",
        "containsRu": True, "containsUz": True, "containsEn": True,
        "localizedName": loc("Цвета", "Ranglar", "Colours"),
        "lessonIcon": "Tasks/PictureChoice/Art/IconColourQuiz", "scenePath": "Colour Quiz Lesson", "miniGamePath": ""})
    with open(os.path.join(RES, P, "lesson.voice.tsv"), "w", encoding="utf-8") as f:
        for lang, t in zip(("Ru", "Uz", "En"), INTRO):
            f.write(f"Voice/Intro{lang}.wav\t{lang.lower()}\t{t}\n")


if __name__ == "__main__":
    main()
