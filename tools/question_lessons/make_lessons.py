#!/usr/bin/env python3
"""Writes the question-sequence sample lessons: one scene per lesson, its catalogue entry, the
shared templates, the question texts and the table of spoken questions. Run from anywhere; the
lessons' questions are the data below. Then tools/voice/speak.sh makes the clips."""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
RES = os.path.join(ROOT, "Resources")
Q = "Question"  # resource folder of the lessons
INK = [0.1, 0.16, 0.29, 1]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- shared templates ------------------------------------------------------------------------

def world_text(name, size, char_size=15, color=INK, rect=None):
    obj = {"name": name, "components": [
        {"$type": "TextMesh3D", "text": "", "fontSize": size, "characterSize": char_size, "color": color},
        {"type": "MeshRenderer"}]}
    if rect:
        obj["rectTransform"] = {"sizeDelta": rect}
    return obj


def feedback_frame(name, sprite):
    return {"name": name, "components": [
        {"$type": "SpriteRenderer", "sprite": f"{Q}/Art/{sprite}Sliced", "drawMode": "Sliced", "size": [9, 1.5],
         "sortingOrder": 40},
        {"type": "TextFrame", "textObject": "#text"}],
        "children": [dict(world_text("Text", 5, 12), id="text", transform={"localPosition": [0, 0, -0.1]})]}


def answer_field():
    """An input field on the lesson canvas: a white box, its placeholder and the typed text."""
    return {"name": "Answer Field", "rectTransform": {"sizeDelta": [420, 110]},
            "components": [{"$type": "Image", "sprite": f"{Q}/Art/AnswerBox"},
                           {"type": "InputField", "textComponent": "#typed", "placeholder": "#hint", "characterLimit": 20}],
            "children": [
                {"name": "Placeholder", "id": "hint", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
                 "components": [{"type": "Text", "text": "...", "fontSize": 60, "alignment": "MiddleCenter",
                                 "color": [0.6, 0.62, 0.7, 1], "raycastTarget": False}]},
                {"name": "Typed", "id": "typed", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
                 "components": [{"type": "Text", "text": "", "fontSize": 60, "alignment": "MiddleCenter", "color": INK,
                                 "supportRichText": False, "raycastTarget": False}]}]}


def sprite_object(name, sprite, pos=(0, 0), order=0, extra=()):
    return {"name": name, "transform": {"localPosition": [pos[0], pos[1], 0]},
            "components": [{"$type": "SpriteRenderer", "sprite": f"{Q}/Art/{sprite}", "sortingOrder": order}, *extra]}


def paint_templates():
    """The brushes (a pot with its blob of paint, the eraser) and the two pictures to colour."""
    write(f"{RES}/{Q}/Paint Pot.prefab.json", {"template": dict(sprite_object("Paint Pot", "PaintPot"), children=[
        sprite_object("Blob", "PaintBlob", (0, -0.2), 1)])})
    write(f"{RES}/{Q}/Paint Eraser.prefab.json", {"template": dict(sprite_object("Eraser", "Eraser"), children=[
        sprite_object("Blob", "PaintBlob", (0, 0), 1)])})

    def region(name, sprite, pos, right, collider):
        return sprite_object(name, sprite, pos, 1, [collider, {"type": "SetColor", "correctColorId": right}])
    write(f"{RES}/{Q}/Paint Sun.prefab.json", {"template": dict(sprite_object("Paint Sun", "PaintCard"), children=[
        region("Sun", "PaintSun", (-1.22, 1.32), YELLOW, {"$type": "CircleCollider2D", "radius": 0.9}),
        region("Cloud", "PaintCloud", (1.0, -1.05), BLUE, {"$type": "BoxCollider2D", "size": [2.5, 1.3]})])})
    write(f"{RES}/{Q}/Paint Apple.prefab.json", {"template": dict(sprite_object("Paint Apple", "PaintCard"), children=[
        region("Apple", "PaintApple", (0, -0.59), RED, {"$type": "CircleCollider2D", "radius": 1.1}),
        region("Leaf", "PaintLeaf", (0.8, 1.2), GREEN, {"$type": "BoxCollider2D", "size": [1.3, 0.7]})])})


def difference_templates():
    overlays = [("Hat", [0, 1.52]), ("Scarf", [0, 0.7]), ("Bird", [-1.5, 0.85]), ("Sun", [1.4, 1.4]),
                ("Button", [0, -0.25])]
    write(f"{RES}/{Q}/Snowman Differences.prefab.json", {"template": {"name": "Snowman Differences", "children": [
        sprite_object(n, f"Diff{n}", p) for n, p in overlays]}})


def templates():
    paint_templates()
    difference_templates()
    write(f"{RES}/{Q}/Answer Field.prefab.json", {"template": answer_field()})
    write(f"{RES}/{Q}/Prompt Text.prefab.json", {"template": {
        "name": "Prompt Text", "rectTransform": {"sizeDelta": [300, 120]},
        "components": [{"type": "Text", "text": "", "fontSize": 72, "alignment": "MiddleCenter", "color": INK,
                        "raycastTarget": False}]}})
    write(f"{RES}/{Q}/Main Text.prefab.json", {"template": world_text("Main Text", 4)})
    write(f"{RES}/{Q}/Header Text.prefab.json", {"template": world_text("Header Text", 6)})
    write(f"{RES}/{Q}/Option Text.prefab.json", {"template": world_text("Option Text", 8, 12, rect=[2, 1.2])})
    write(f"{RES}/{Q}/Correct Frame.prefab.json", {"template": feedback_frame("Correct Frame", "FeedbackRight")})
    write(f"{RES}/{Q}/Wrong Frame.prefab.json", {"template": feedback_frame("Wrong Frame", "FeedbackWrong")})
    write(f"{RES}/{Q}/Option Frame.prefab.json", {"template": {"name": "Option Frame", "components": [
        {"$type": "SpriteRenderer", "sprite": f"{Q}/Art/OptionFrameSliced", "drawMode": "Sliced", "sortingOrder": -1},
        {"type": "BoxCollider2D"},
        {"type": "OptionsNavigator", "onHoverColor": [1, 0.95, 0.7, 1], "onChooseColor": [0.62, 0.9, 0.55, 1],
         "onIdleColor": [1, 1, 1, 1], "onIncorrectColor": [1, 0.6, 0.55, 1]}]}})
    write(f"{RES}/{Q}/Pair Backdrop.prefab.json", {"template": {"name": "Pair Backdrop", "components": [
        {"$type": "SpriteRenderer", "sprite": f"{Q}/Art/OptionFrame"}]}})


# ---- texts and voices ------------------------------------------------------------------------

TEXTS = []   # (id, ru, uz, en)
VOICES = []  # (clip, lang, text)


def text(key, ru, uz, en, spoken=True):
    """Registers a text; returns its id and, when spoken, the LocalizedAudio path."""
    tid = len(TEXTS) + 1
    TEXTS.append({"id": tid, "ru": ru, "uz": uz, "en": en})
    audio = None
    if spoken:
        for lang, t in (("ru", ru), ("uz", uz), ("en", en)):
            VOICES.append((f"Voice/{key}{lang.capitalize()}.wav", lang, t))
        audio = f"{Q}/Voice/{key}"
        write(f"{RES}/{Q}/Voice/{key}.asset.json", {"$type": "LocalizedAudio", **{
            lang: f"{Q}/Voice/{key}{lang.capitalize()}" for lang in ("ru", "uz", "en")}})
    return tid, audio


def word(ru, uz, en):
    return text(None, ru, uz, en, spoken=False)[0]


# ---- questions -------------------------------------------------------------------------------

def question(key, ru, uz, en, qtype, game, **extra):
    tid, audio = text(key, ru, uz, en)
    q = {"questionType": qtype, "hasQuestionAudio": True, "hasQuestionText": True, "hasAnswer": True,
         "questionText": ru, "localizedDatabase": f"{Q}/Texts", "localizedStringId": tid,
         "localizedQuestionAudio": audio, "questionTextSize": 5, "questionTextPosition": [0, 3.9]}
    field = {"MultipleChoice": "multipleChoice", "DragAndDrop": "dragAndDrop", "CardMatch": "cardMatch",
             "Puzzle": "puzzle", "FindPair": "findPair", "InputAnswer": "inputAnswer", "Paint": "paint",
             "FindDifference": "findDifference"}[qtype]
    q[field] = game
    q.update(extra)
    return q


def picture(path, ident):
    return {"textOrSprite": "Sprite", "Sprite": path, "ID": ident}


def option_word(ident, ru, uz, en):
    return {"textOrSprite": "Text", "String": ru, "ldb": f"{Q}/Texts", "localizedStringId": word(ru, uz, en),
            "ID": ident}


def choice(rows, right, start=(0, 2.4), margin=(0.8, 0.6), size=(2.4, 2.4), text_size=(2.2, 1.4)):
    return {"options": rows, "TextPrefab": f"{Q}/Option Text", "StartPosition": list(start), "Margin": list(margin),
            "DefaultSpriteSize": list(size), "DefaultTextSize": list(text_size), "maximumChoices": len(right),
            "correctAnswers": right}


def choice_questions():
    return [
        question("WhereFish", "Где рыбка?", "Baliq qayerda?", "Where is the fish?", "MultipleChoice",
                 choice([[picture("QuestionList/House", 0), picture("QuestionList/Fish", 1),
                          picture("QuestionList/Tree", 2)]], [1], start=(0, 1.8), size=(3, 3))),
        question("TwoPlusThree", "Сколько будет 2 + 3?", "2 + 3 necha bo'ladi?", "How much is 2 + 3?",
                 "MultipleChoice",
                 choice([[option_word(0, "4", "4", "4"), option_word(1, "5", "5", "5"),
                          option_word(2, "6", "6", "6")]], [1], start=(0, 1.2))),
        question("TwoYellow", "Выбери два жёлтых фрукта", "Ikkita sariq mevani tanla", "Choose two yellow fruits",
                 "MultipleChoice",
                 choice([[picture("Tasks/Art/Apple", 0), picture("Tasks/Art/Banana", 1)],
                         [picture("Tasks/Art/Cherry", 2), picture("Tasks/Art/Lemon", 3)]], [1, 3],
                        start=(0, 2.6), size=(2.2, 2.2))),
    ]


def typed(prompt, answer, **extra):
    e = {"CorrectAnswer": answer, "Direction": "Right"}
    if prompt.startswith("text:"):
        e.update(SpriteOrText="Text", text=prompt[5:])
    else:
        e.update(SpriteOrText="Sprite", Sprite=prompt)
    e.update(extra)
    return e


def typing(rows, start=(0, 260), prompt=(300, 300)):
    return {"TextInInputFieldPosition": "Middle", "DefaultInputColor": INK, "DefaultInputCharSize": 60,
            "StartPosition": list(start), "Margin": [120, 60], "MarginBetweenSpriteOrTextAndInput": 40,
            "DefaultInputFieldSize": [420, 110], "DefaultSpriteOrTextSize": list(prompt), "Canvas": "#canvas",
            "DefaultInput": f"{Q}/Answer Field", "DefaultTextPrefab": f"{Q}/Prompt Text",
            "GameElementsInLine": [{"Elements": row} for row in rows]}


def typed_questions():
    return [
        question("WriteFish", "Кто это? Напиши по-русски", "Bu kim? Ruscha yoz", "Who is it? Write it in Russian",
                 "InputAnswer", typing([[typed("QuestionList/Fish", "рыба")]], start=(0, 150))),
        question("WriteUzbek", "Что это? Напиши по-узбекски", "Bu nima? O'zbekcha yoz",
                 "What is it? Write it in Uzbek", "InputAnswer",
                 # The Uzbek letters oʻ and gʻ carry the turned comma (U+02BB); a plain apostrophe typed for it counts.
                 typing([[typed("QuestionList/Sun", "quyosh"), typed("Tasks/Art/Apple", "olma")],
                         [typed("Scene/Rebus/Sheep", "qo\u02bby"), typed("PictureLessons/Art/BallBig", "to\u02bbp")]],
                        start=(0, 300), prompt=(240, 240))),
        question("WriteSums", "Напиши ответы", "Javoblarni yoz", "Write the answers", "InputAnswer",
                 typing([[typed("text:3 + 4 =", "7")], [typed("text:5 + 4 =", "9")]], start=(0, 230), prompt=(300, 160))),
    ]


RED, YELLOW, BLUE, GREEN = 0, 1, 2, 3
PAINTS = [(RED, [0.9, 0.22, 0.21, 1]), (YELLOW, [1, 0.84, 0.31, 1]), (BLUE, [0.39, 0.71, 0.96, 1]),
          (GREEN, [0.4, 0.73, 0.42, 1])]


def colouring(picture, done):
    pots = [{"colorId": i, "color": c, "brush": f"{Q}/Paint Pot"} for i, c in PAINTS]
    return {"startPosition": [4.4, 2.2], "margin": [0.45, 0.45], "size": [1.4, 1.4],
            "colors": [{"colors": pots[:2]}, {"colors": pots[2:]}], "defaultColor": [1, 1, 1, 1],
            "lastic": {"brush": f"{Q}/Paint Eraser"}, "paintObjectsPrefab": f"{Q}/{picture}",
            "finalImage": f"{Q}/Art/{done}"}


def paint_questions():
    return [
        question("PaintSun", "Раскрась солнце жёлтым, а тучку синим", "Quyoshni sariq, bulutni ko'k rangga bo'ya",
                 "Colour the sun yellow and the cloud blue", "Paint", colouring("Paint Sun", "PaintSunDone"),
                 questionTextSize=4),
        question("PaintApple", "Раскрась яблоко красным, а листик зелёным", "Olmani qizil, bargni yashil rangga bo'ya",
                 "Colour the apple red and the leaf green", "Paint", colouring("Paint Apple", "PaintAppleDone"),
                 questionTextSize=4),
    ]


def spotting(count):
    return {"Image": f"{Q}/Art/Snowman", "NumberOfDifferences": count, "pointSprite": f"{Q}/Art/Mark",
            "PointColor": [0.9, 0.15, 0.15, 1], "ImageSize": [5.0, 5.0], "OriginalImagePos": [-3.8, -0.25],
            "ImageWithDifferencePos": [3.8, -0.25], "pointSize": [0.6, 0.6, 1],
            "ImageWithDifferencePref": f"{Q}/Snowman Differences"}


def difference_questions():
    return [
        question("FindThree", "Найди три отличия на правой картинке", "O'ngdagi rasmda uchta farqni top",
                 "Find three differences in the right picture", "FindDifference", spotting(3), questionTextSize=4),
        question("FindTwo", "Найди два отличия на правой картинке", "O'ngdagi rasmda ikkita farqni top",
                 "Find two differences in the right picture", "FindDifference", spotting(2), questionTextSize=4),
    ]


def frame(sprite, ident, capacity=1, **extra):
    f = {"FrameSprite": sprite, "MaxElementsInFrame": capacity, "CurrentFrameId": ident}
    f.update(extra)
    return f


def dragged_picture(path, right):
    return {"spriteOrText": "Sprite", "SpriteElement": path, "CorrectFrameId": right}


def dragged_word(right, ru, uz, en):
    return {"spriteOrText": "Text", "text": ru, "ldb": f"{Q}/Texts", "localizedStringId": word(ru, uz, en),
            "CorrectFrameId": right}


def drag_questions():
    basket = dict(ResizeFrame=True, FrameSize=[3.6, 2.6], SizeOfElementsInFrame=[1.3, 1.3])
    baskets = {"FramesStartPos": [0, 2.1], "DraggableElemStartPos": [0, -2.0], "DefaultDraggableElemSize": [1.6, 1.6],
               "DefaultFrameSize": [3, 2], "MarginFrame": [2.4, 0.2], "MarginDragElement": [0.8, 0.3],
               "FramesInLines": [[frame(f"{Q}/Art/Basket", 0, 2, **basket), frame(f"{Q}/Art/Basket", 1, 2, **basket)]],
               "draggableElementsInLine": [{"draggableElements": [
                   dragged_picture("Tasks/Art/Banana", 0), dragged_picture(f"{Q}/Art/Carrot", 1),
                   dragged_picture("Tasks/Art/Pear", 0), dragged_picture(f"{Q}/Art/Cucumber", 1)]}]}
    slot = dict(ResizeFrame=True, FrameSize=[3, 1.2], DontResizeDE=True)
    words = {"CustomPosFrame": True, "DraggableElemStartPos": [0, -2.2], "MarginDragElement": [0.6, 0.3],
             "textMeshProPrefab": f"{Q}/Option Text", "defaultTextSize": [2.6, 1], "defaultCharSize": 8,
             "FramesInLines": [[frame(f"{Q}/Art/SlotSliced", 0, FramePos=[-3.5, -0.4], **slot),
                                frame(f"{Q}/Art/SlotSliced", 1, FramePos=[3.5, -0.4], **slot)]],
             "draggableElementsInLine": [{"draggableElements": [
                 dragged_word(1, "луна", "oy", "moon"), dragged_word(-1, "звезда", "yulduz", "star"),
                 dragged_word(0, "солнце", "quyosh", "sun")]}]}
    return [
        question("Baskets", "Разложи фрукты и овощи по корзинам", "Meva va sabzavotlarni savatlarga sol",
                 "Put the fruit and the vegetables in their baskets", "DragAndDrop", baskets, questionTextSize=3.5,
                 hasQuestionImage=True, questionImages=["Tasks/Art/Apple", f"{Q}/Art/Carrot"],
                 imagePositions=[[-3, 2.75], [3, 2.75]], resizeQuestionImage=True, questionImageSize=[0.4, 0.4]),
        question("SignPictures", "Подпиши картинки", "Rasmlarga nom qo'y", "Label the pictures", "DragAndDrop", words,
                 hasQuestionImage=True, questionImages=["QuestionList/Sun", "QuestionList/Moon"],
                 imagePositions=[[-3.5, 1.6], [3.5, 1.6]], resizeQuestionImage=True, questionImageSize=[0.6, 0.6]),
    ]


def card(name, ident):
    return {"id": ident, "frontSprite": f"{Q}/Art/Card{name}"}


def card_questions():
    def game(rows):
        return {"cells": [{"line": row} for row in rows], "backSprite": f"{Q}/Art/CardBack", "center": [0, -0.4],
                "margin": [0.5, 0.5], "size": [2.4, 2.4]}
    return [
        question("FindPairsSky", "Найди одинаковые картинки", "Bir xil rasmlarni top", "Find the matching pictures",
                 "CardMatch", game([[card("Sun", 0), card("Moon", 1), card("Star", 2)],
                                    [card("Moon", 1), card("Star", 2), card("Sun", 0)]])),
        question("FindPairsFood", "Открой пары", "Juftlarni och", "Open the pairs", "CardMatch",
                 game([[card("Apple", 0), card("Fish", 1), card("Cherry", 2), card("Fish", 1)],
                       [card("Cherry", 2), card("Apple", 0)]])),
    ]


def pair_img(sprite, correct=None):
    img = {"Sprite": sprite}
    if correct is None:
        img["DoNotHavePair"] = True
    else:
        img["CorrectPairId"] = correct
    return img


def pair_questions():
    def game(layout, ones, twos, start, margin):
        for i, img in enumerate(ones + twos):
            img["Id"] = i
        return {"VerticalOrHorizontal": layout, "Margin": margin, "StartPos": start, "DefaultImageSize": [1.7, 1.7],
                "Images1": ones, "Images2": twos, "LineSprite": f"{Q}/Art/BarSliced", "ImageBackFon": f"{Q}/Pair Backdrop",
                "LineColor": [1, 0.6, 0.1, 1]}
    a = f"{Q}/Art"
    return [
        question("LinkShadows", "Соедини фрукт с его тенью", "Mevani soyasi bilan birlashtir", "Link each fruit to its shadow",
                 "FindPair", game("Vertical", [pair_img("Tasks/Art/Apple", 4), pair_img("Tasks/Art/Banana", 5),
                                               pair_img("Tasks/Art/Pear", 3)],
                                  [pair_img(f"{a}/PearShadow", 0), pair_img(f"{a}/AppleShadow", 0),
                                   pair_img(f"{a}/BananaShadow", 0)], [0, -0.6], [7, 0.5])),
        question("LinkSky", "Соедини с тенью, лишнее не трогай", "Soyasi bilan birlashtir, ortiqchasiga tegma",
                 "Link to the shadows, leave the odd one", "FindPair",
                 game("Horizontal", [pair_img("QuestionList/Sun", 4), pair_img("QuestionList/Fish"),
                                     pair_img("QuestionList/Moon", 3)],
                      [pair_img(f"{a}/MoonShadow", 0), pair_img(f"{a}/SunShadow", 0)], [0, -0.6], [0.9, 4]),
                 questionTextSize=3.5),
    ]


def puzzle_game(name, rows, columns, piece, centre):
    # The grid hangs down from the top row's centre; the whole picture stands at `centre`.
    cells = [[{"CellId": r * columns + c, "CellSprite": f"{Q}/Art/{name}Piece{r * columns + c}"} for c in range(columns)]
             for r in range(rows)]
    return {"_columns": columns, "_lines": rows, "puzzleCells": cells, "completePuzzlePicture": f"{Q}/Art/{name}",
            "shuffleCenter": [centre[0], centre[1] + piece * (rows - 1) / 2], "shuffleArea": [12, 4.4],
            "shuffleTimes": 4, "shuffleSpeed": 1.5}


def puzzle_questions():
    return [
        question("PuzzleCat", "Собери картинку", "Rasmni yig'", "Put the picture together", "Puzzle",
                 puzzle_game("PuzzleCat", 2, 2, 2.2, [0, -0.6])),
        question("PuzzleHouse", "Собери домик", "Uychani yig'", "Put the little house together", "Puzzle",
                 puzzle_game("PuzzleHouse", 3, 3, 1.6, [0, -0.6])),
    ]


# ---- scenes ----------------------------------------------------------------------------------

def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def canvas(name, order, children, ident=None):
    c = {"name": name, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
            "children": children}
    if ident:
        c["id"] = ident
    return c


def lesson_scene(questions, intro=None, border=False):
    main = {"backgroundMusicAudioSource": "#music", "soundsAudioSource": "#sounds",
            "optionsNavigatorPrefab": f"{Q}/Option Frame", "correctTextFrame": f"{Q}/Correct Frame",
            "wrongTextFrame": f"{Q}/Wrong Frame", "textFramePosition": {"_x": 0, "_y": -3.7},
            "HasIntroduction": intro is not None, "HasBackgroundMusic": False, "NextButton": "#next",
            "HelpButton": "#help", "MainTextObject": f"{Q}/Main Text", "HeaderTextObject": f"{Q}/Header Text"}
    if intro:
        main["introduction"] = intro
    final = {"particleSystemPrefab": "EndPS", "resetButton": "#reset", "hasText": True, "textPosition": [0, 1.5],
             "textSize": 10}
    next_button = {"name": "Next Button", "id": "next",
                   "rectTransform": rect([1, 0], [-60, 50], [360, 140], [1, 0]),
                   "components": [{"$type": "Image", "sprite": f"{Q}/Art/NextButton"},
                                  {"type": "Button", "onClick": [{"target": "#lesson", "method": "NextButtonCLicked"}]}],
                   "children": [{"name": "Caption", "rectTransform": rect([0.5, 0.5], [-24, 0], [260, 110]),
                                 "components": [{"type": "Text", "text": "", "fontSize": 52, "alignment": "MiddleCenter",
                                                 "color": [1, 1, 1, 1], "raycastTarget": False}]}]}
    help_parent = {"name": "Help", "active": False, "rectTransform": rect([1, 1], [-60, -50], [140, 140], [1, 1]),
                   "children": [{"name": "Help Button", "id": "help", "rectTransform": rect([0.5, 0.5], [0, 0], [140, 140]),
                                 "components": [{"$type": "Image", "sprite": f"{Q}/Art/HelpButton"}, {"type": "Button"}]}]}
    reset = {"name": "Reset Button", "id": "reset", "active": False, "rectTransform": rect([0.5, 0.5], [0, -170], [260, 260]),
             "components": [{"$type": "Image", "sprite": "QuestionList/Replay"},
                            {"type": "Button", "onClick": [{"target": "#lesson", "method": "RestartGame"}]}]}
    # The colouring page's frame: over it (and over the buttons) the pointer is the system one.
    frame = {"name": "Border", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"$type": "Image", "sprite": f"{Q}/Art/Border", "alphaHitTestMinimumThreshold": 0.05}]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"$type": "Camera", "orthographic": True, "orthographicSize": 5,
                         "backgroundColor": [0.82, 0.92, 0.99, 1]}]},
        {"name": "Background", "transform": {"localPosition": [0, 0, 5]},
         "components": [{"$type": "SpriteRenderer", "sprite": f"{Q}/Art/Background", "sortingOrder": -100}]},
        {"name": "Music Source", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True}]},
        {"name": "Sounds Source", "id": "sounds", "components": [{"type": "AudioSource", "playOnAwake": False}]},
        canvas("Canvas", 0, ([frame] if border else []) + [next_button, help_parent, reset], "canvas"),
        canvas("Cover Canvas", 150, [{"name": "Cover", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      "components": [{"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                                     {"type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]),
        # Last: the lesson wakes once the canvases it places its exit button on are there.
        {"name": "Lesson", "id": "lesson", "components": [
            {"type": "GameConstructor", "main": main, "questions": questions, "finalScene": final}]},
    ]}


LESSONS = []  # (asset name, lesson id, scene, ru, uz, en, icon, questions)
FRAMED = {"QuestionPaint", "QuestionMixed"}  # lessons whose canvas has the frame


def lessons():
    LESSONS.append(("QuestionChoice", 701, "Question Choice Lesson", "Выбери ответ", "Javobni tanla",
                    "Choose the answer", "QuestionList/Fish", choice_questions()))
    LESSONS.append(("QuestionTyped", 706, "Question Typed Lesson", "Напиши ответ", "Javobni yoz", "Write the answer",
                    f"{Q}/Art/Pencil", typed_questions()))
    LESSONS.append(("QuestionPaint", 707, "Question Paint Lesson", "Раскрась картинку", "Rasmni bo'ya",
                    "Colour the picture", f"{Q}/Art/PaintPot", paint_questions()))
    LESSONS.append(("QuestionDifferences", 708, "Question Differences Lesson", "Найди отличия", "Farqlarni top",
                    "Find the differences", f"{Q}/Art/Snowman", difference_questions()))
    LESSONS.append(("QuestionDrag", 702, "Question Drag Lesson", "Перетащи на место", "Joyiga sudra",
                    "Drag into place", f"{Q}/Art/Basket", drag_questions()))
    LESSONS.append(("QuestionPuzzle", 703, "Question Puzzle Lesson", "Собери картинку", "Rasmni yig'",
                    "Put the picture together", f"{Q}/Art/PuzzleCat", puzzle_questions()))
    LESSONS.append(("QuestionCards", 704, "Question Cards Lesson", "Найди пары", "Juftini top", "Find the pairs",
                    f"{Q}/Art/CardBack", card_questions()))
    LESSONS.append(("QuestionPairs", 705, "Question Pairs Lesson", "Соедини пары", "Juftlarni birlashtir",
                    "Link the pairs", f"{Q}/Art/AppleShadow", pair_questions()))
    # One question of every kind, in the order of their type numbers, each the first of its own lesson.
    first = {qs[0]["questionType"]: qs[0] for *_, qs in LESSONS}
    kinds = ["MultipleChoice", "DragAndDrop", "InputAnswer", "Puzzle", "Paint", "FindPair", "FindDifference", "CardMatch"]
    LESSONS.append(("QuestionMixed", 709, "Question Mixed Lesson", "Все вопросы", "Hamma savollar",
                    "Every kind of question", f"{Q}/Art/CategoryIcon", [copy.deepcopy(first[k]) for k in kinds]))


def main():
    templates()
    lessons()
    for asset, lid, scene, ru, uz, en, icon, qs in LESSONS:
        write(f"{ROOT}/Scenes/{scene}.scene.json", lesson_scene(qs, border=asset in FRAMED))
        write(f"{RES}/Catalogue/Lessons/{asset}.asset.json", {
            "type": "LessonData", "lessonId": lid, "maxScore": len(qs), "lessonName": asset, "containsRu": True,
            "containsUz": True, "containsEn": True, "localizedName": {"id": 0, "ru": ru, "uz": uz, "en": en},
            "lessonIcon": icon, "scenePath": scene, "miniGamePath": ""})
    write(f"{RES}/{Q}/Texts.asset.json", {"type": "LocalizedDatabase", "localizedStrings": TEXTS})
    with open(f"{RES}/{Q}/questions.voice.tsv", "w", encoding="utf-8") as f:
        for clip, lang, t in VOICES:
            f.write(f"{clip}\t{lang}\t{t}\n")


if __name__ == "__main__":
    main()
