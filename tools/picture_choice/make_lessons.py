#!/usr/bin/env python3
"""Writes the picture-choice sample lessons: one scene per game (several answers on a built grid;
figures, position in space and comparison with one answer each), their catalogue entries, the
question texts, the picture sizes and the table of spoken instructions. Run from anywhere; the
levels are the data below. Then tools/art/render.sh and tools/voice/speak.sh make the pictures
and the clips."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
RES = os.path.join(ROOT, "Resources")
P = "Tasks/PictureChoice"  # resource folder of the lessons
INK = [0.1, 0.16, 0.29, 1]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def loc(ru, uz, en):
    return {"id": 0, "ru": ru, "uz": uz, "en": en}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def canvas(name, order, children, **extra):
    return dict({"name": name, "rectTransform": FULL, "components": [
        {"$type": "Canvas", "sortingOrder": order},
        {"$type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 0.5}], "children": children}, **extra)


def text(name, size, r, words=None, color=INK, **extra):
    comps = [{"$type": "Text", "text": "", "fontSize": size, "alignment": "MiddleCenter", "color": color,
              "raycastTarget": False}]
    if words:
        comps.append({"$type": "LocalizedTextMini", "localizedText": words})
    return dict({"name": name, "rectTransform": r, "components": comps}, **extra)


def image(name, sprite, r, comps=(), children=(), sliced=False, **extra):
    img = {"$type": "Image", "sprite": sprite}
    if sliced:
        img["type"] = "Sliced"
    return dict({"name": name, "rectTransform": r, "components": [img, *comps], "children": list(children)}, **extra)


def button(name, sprite, r, comps=(), **extra):
    return image(name, sprite, r, [{"$type": "Button"}, *comps], **extra)


def question_panel(text_id):
    return image("Question Panel", "Question/Art/OptionFrameSliced", rect((0, -95), (1300, 150), (0.5, 1)), sliced=True,
                 children=[text("Question", 66, rect((0, 0), (1240, 130)), id=text_id)])


def outro(words):
    return image("Outro", "Question/Art/OptionFrameSliced", rect((0, 120), (900, 220)), sliced=True, id="outro",
                 active=False, children=[
                     image("Star Left", "Tasks/Art/Star", rect((-360, 0), (130, 130))),
                     image("Star Right", "Tasks/Art/Star", rect((360, 0), (130, 130))),
                     text("Title", 96, rect((0, 0), (600, 180)), words)])


WELL_DONE = loc("Молодец!", "Barakalla!", "Well done!")
CHECK = "Tasks/Art/CheckButton"
REPLAY = "Tasks/Art/ResetButton"


def scene(background, game, extra_canvas_children=()):
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"$type": "Camera", "orthographic": True, "orthographicSize": 5,
                         "backgroundColor": background}]},
        canvas("Cover Canvas", 150, [{"name": "Cover", "rectTransform": FULL, "components": [
            {"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
            {"$type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]),
        canvas("Canvas", 10, [{"name": "ToLauncher Button", "template": "ToLauncher Button"}, *extra_canvas_children]),
        game]}


def voice(key):
    return {"$type": "MiniGameLevelAudioController", "ru": f"{P}/Voice/{key}Ru", "uz": f"{P}/Voice/{key}Uz",
            "en": f"{P}/Voice/{key}En"}


INTROS = {
    "Several": ("Отметь все картинки, которые подходят к вопросу, и нажми на галочку",
                "Savolga mos keladigan barcha rasmlarni belgila va belgini bos",
                "Mark every picture that fits the question and press the tick"),
    "Figures": ("Найди нужную фигуру и нажми на галочку", "Kerakli shaklni top va belgini bos",
                "Find the right shape and press the tick"),
    "Position": ("Посмотри, где мяч, выбери картинку и нажми на галочку",
                 "To'p qayerdaligiga qara, rasmni tanla va belgini bos",
                 "Look where the ball is, choose a picture and press the tick"),
    "Comparison": ("Сравни картинки, выбери нужную и нажми на галочку",
                   "Rasmlarni solishtir, keraklisini tanla va belgini bos",
                   "Compare the pictures, choose the right one and press the tick"),
}

# ---- several answers: pieces built at run time on the world grid ------------------------------

# Pictures for the pieces: the source picture and its size in world units (1.45 across).
PIECES = {
    "Apple": "Tasks/Art/Apple.png", "Banana": "Tasks/Art/Banana.png", "Pear": "Tasks/Art/Pear.png",
    "Cherry": "Tasks/Art/Cherry.png", "Lemon": "Tasks/Art/Lemon.png", "Strawberry": "Tasks/Art/Strawberry.png",
    "Cat": "PictureLessons/Art/Cat.png", "Dog": "PictureLessons/Art/Dog.png", "Tree": "PictureLessons/Art/Tree.png",
    "Bunny": "PictureLessons/Art/Bunny.png", "Bird": "PictureLessons/Art/Bird.png",
    "Chick": "PictureLessons/Art/Chick.png",
}
PIECE_PX = {"Tasks": 220, "PictureLessons": 256}

SEVERAL_LEVELS = [
    (loc("Отметь все фрукты", "Barcha mevalarni belgila", "Mark all the fruits"),
     ["Apple", "Cat", "Banana", "Dog", "Pear", "Tree"], [0, 2, 4]),
    (loc("Отметь всех животных", "Barcha hayvonlarni belgila", "Mark all the animals"),
     ["Bunny", "Cherry", "Lemon", "Bird", "Chick", "Strawberry"], [0, 3, 4]),
]


def several_answers():
    for name, src in PIECES.items():
        px = PIECE_PX[src.split("/")[0]]
        write(os.path.join(RES, P, "Pieces", name + ".sprite.json"),
              {"image": "../../../" + src, "pixelsPerUnit": round(px / 1.45, 2)})
    write(os.path.join(RES, P, "Pieces", "Back.sprite.json"), {"image": "../Art/PieceBack.png", "pixelsPerUnit": 250})
    levels = [{"levelIndex": i, "spriteBackFon": "#backfon", "figuresOnLevel": [f"{P}/Pieces/{n}" for n in pics],
               "correctAnswerIndex": right, "levelText": words["en"], "localizedString": words}
              for i, (words, pics, right) in enumerate(SEVERAL_LEVELS)]
    game = {"name": "Picture Choice", "id": "game", "components": [
        {"$type": "MyGameManager", "correctAnswerText": "#rightmsg", "wrongAnswerText": "#wrongmsg", "outro": "#outro",
         "ButtonHolder": "#buttons", "gameTextTransform": "#question", "replayButton": "#replay", "nextButt": "#check",
         "levels": levels, "parent": "#pieces"},
        {"$type": "AudioSource"}, voice("Several")], "children": [
        {"name": "Pieces", "id": "pieces", "transform": {"localPosition": [-0.6, -0.35, 0]}},
        {"name": "Piece Backdrop", "id": "backfon", "active": False,
         "components": [{"$type": "SpriteRenderer", "sprite": f"{P}/Pieces/Back"}]},
        canvas("Game Canvas", 5, [
            question_panel("question"),
            {"name": "Buttons", "id": "buttons", "rectTransform": rect((-260, -40), (300, 300), (1, 0.5)), "children": [
                button("Check Button", CHECK, rect((0, 0), (240, 240)), [{"$type": "ButtonCheckAnswer"}], id="check")]},
            image("Right Message", "Tasks/Art/RightBadge", rect((0, -40), (420, 420)), id="rightmsg", active=False),
            image("Wrong Message", "Tasks/Art/WrongBadge", rect((0, -40), (420, 420)), id="wrongmsg", active=False),
            outro(WELL_DONE),
            button("Replay Button", REPLAY, rect((0, -200), (240, 240)), [{"$type": "MyReplayGame"}], id="replay",
                   active=False)])]}
    return scene([0.86, 0.95, 0.86, 1], game)


# ---- one answer: levels prepared in the scene -----------------------------------------------

OPTION = 330  # side of a picture on the reference canvas
GAP = 420


def row_positions(n):
    return [((i - (n - 1) / 2) * GAP, -30) for i in range(n)]


FIGURES_LEVELS = [
    (loc("Где круг?", "Doira qayerda?", "Where is the circle?"), ["Square", "Circle", "Triangle"], 1),
    (loc("Где звезда?", "Yulduz qayerda?", "Where is the star?"), ["Star", "Heart", "Rectangle"], 0),
    (loc("Выбери фигуру, которая тебе нравится", "O'zingga yoqqan shaklni tanla", "Choose the shape you like"),
     ["Triangle", "Square", "Heart"], -1),
]


def figures():
    levels = []
    for k, (_, shapes, _) in enumerate(FIGURES_LEVELS):
        options = []
        for i, ((x, y), shape) in enumerate(zip(row_positions(len(shapes)), shapes)):
            options.append(image(f"Option {i + 1}", f"{P}/Art/Frame", rect((x, y), (OPTION, OPTION)), children=[
                image(shape, f"{P}/Art/Shape{shape}", rect((0, 0), (OPTION - 70, OPTION - 70)),
                      [{"$type": "GameLearnFiguresElementController", "currentElementIndex": i}])]))
        levels.append({"name": f"Level {k + 1}", "rectTransform": FULL, "active": False, "children": options})
    game = {"name": "Figures", "id": "game", "components": [
        {"$type": "GameLearnFigures", "gameObjHolder": "#levels", "questionLabel": "#question",
         "levelQuestion": [w for w, _, _ in FIGURES_LEVELS], "correctAnswerIndex": [r for _, _, r in FIGURES_LEVELS],
         "maxLevel": len(FIGURES_LEVELS), "pravilnoImage": "#right", "nepravilnoImage": "#wrong",
         "restartButton": "#replay", "Outro": "#outro", "ButtonPlace": "#buttons"},
        {"$type": "AudioSource"}, voice("Figures")], "children": [
        canvas("Game Canvas", 5, [
            question_panel("question"),
            {"name": "Levels", "id": "levels", "rectTransform": FULL, "children": levels},
            {"name": "Button Place", "id": "buttons", "rectTransform": rect((0, 100), (300, 300), (0.5, 0)), "children": [
                button("Check Button", CHECK, rect((0, 0), (210, 210)), [{"$type": "VimbloGame2CheckButton"}])]},
            image("Right Image", "Tasks/Art/RightBadge", rect((0, -30), (420, 420)), id="right", active=False),
            image("Wrong Image", "Tasks/Art/WrongBadge", rect((0, -30), (420, 420)), id="wrong", active=False),
            outro(WELL_DONE),
            button("Restart Button", REPLAY, rect((0, -200), (240, 240)), [{"$type": "VimbloGame2ReplayButton"}],
                   id="replay", active=False)])]}
    return scene([0.8, 0.91, 0.99, 1], game)


def database(name, entries):
    write(os.path.join(RES, P, name + ".asset.json"), {
        "type": "LocalizedDatabase",
        "localizedStrings": [dict({"id": i + 1}, **{k: w[k] for k in ("ru", "uz", "en")}) for i, w in enumerate(entries)],
        "DropdownList": [{"label": w["en"], "id": i + 1} for i, w in enumerate(entries)]})


SHARED_ART = {"BallBig": "PictureLessons/Art/BallBig", "BallSmall": "PictureLessons/Art/BallSmall"}


def one_answer_levels(data, controller, index_field):
    levels = []
    for k, (_, pics, _) in enumerate(data):
        options = [image(pic, SHARED_ART.get(pic, f"{P}/Art/{pic}"), rect((x, y), (OPTION, OPTION)),
                         [{"$type": controller, index_field: i}], tag="Random")
                   for i, ((x, y), pic) in enumerate(zip(row_positions(len(pics)), pics))]
        levels.append({"name": f"Level {k + 1}", "rectTransform": FULL, "active": False,
                       "components": [{"$type": "LevelInTask"}], "children": options})
    return levels


POSITION_LEVELS = [
    (loc("Где мяч слева от коробки?", "To'p qutining chap tomonida qayerda?",
         "Where is the ball left of the box?"), ["BallAbove", "BallLeft", "BallRight"], 1),
    (loc("Где мяч под столом?", "To'p stol ostida qayerda?",
         "Where is the ball under the table?"), ["BallOnTable", "BallUnder"], 1),
    (loc("Где мяч на коробке?", "To'p quti ustida qayerda?",
         "Where is the ball on the box?"), ["BallLeft", "BallRight", "BallAbove"], 2),
]


def position():
    database("PositionTexts", [w for w, _, _ in POSITION_LEVELS])
    game = {"name": "Position In Space", "id": "game", "components": [
        {"$type": "PositionInSpaceGameManager", "gameElementHolder": "#levels", "gameTextBox": "#question",
         "gameQuestion": list(range(1, len(POSITION_LEVELS) + 1)), "localizedDatabase": f"{P}/PositionTexts",
         "correctAnswerIndex": [r for _, _, r in POSITION_LEVELS], "imageCorrectAnswer": "#right",
         "imageIncorrectAnswer": "#wrong", "replayButton": "#replay"},
        {"$type": "AudioSource"}, voice("Position")], "children": [
        canvas("Game Canvas", 5, [
            question_panel("question"),
            {"name": "Levels", "id": "levels", "rectTransform": FULL,
             "children": one_answer_levels(POSITION_LEVELS, "PositionInSpaceElementController", "index")},
            {"name": "Button Placeholder", "rectTransform": rect((0, 100), (300, 300), (0.5, 0)), "children": [
                button("Check Button", CHECK, rect((0, 0), (210, 210)), [{"$type": "PositionInSpaceCheckButton"}])]},
            image("Right Image", "Tasks/Art/RightBadge", rect((0, -30), (420, 420)), id="right", active=False),
            image("Wrong Image", "Tasks/Art/WrongBadge", rect((0, -30), (420, 420)), id="wrong", active=False),
            button("Replay Button", REPLAY, rect((0, -60), (260, 260)), [{"$type": "PositionInSpaceReplayButton"}],
                   id="replay", active=False)])]}
    return scene([0.85, 0.95, 0.85, 1], game)


COMPARISON_LEVELS = [
    (loc("Какой мяч больше?", "Qaysi to'p kattaroq?", "Which ball is bigger?"), ["BallBig", "BallSmall"], 0),
    (loc("Какой мяч меньше?", "Qaysi to'p kichikroq?", "Which ball is smaller?"), ["BallBig", "BallSmall"], 1),
    (loc("Где больше яблок?", "Qayerda olma ko'proq?", "Where are there more apples?"), ["ApplesFew", "ApplesMany"], 1),
]


def comparison():
    database("ComparisonTexts", [w for w, _, _ in COMPARISON_LEVELS])
    game = {"name": "Comparison", "id": "game", "components": [
        {"$type": "VimbloGameComparisonManager", "levelHolder": "#levels", "textBox": "#question",
         "levelQuestionIds": list(range(1, len(COMPARISON_LEVELS) + 1)), "localizedDatabase": f"{P}/ComparisonTexts",
         "correctAnswerIndex": [r for _, _, r in COMPARISON_LEVELS], "correctAnswerImage": "#right",
         "incorrectAnswerImage": "#wrong", "replayButton": "#replay"},
        {"$type": "AudioSource"}, voice("Comparison")], "children": [
        canvas("Game Canvas", 5, [
            question_panel("question"),
            {"name": "Levels", "id": "levels", "rectTransform": FULL,
             "children": one_answer_levels(COMPARISON_LEVELS, "VimbloGameComparisonController", "currentIndex")},
            {"name": "Buttons", "rectTransform": rect((0, 100), (300, 300), (0.5, 0)), "children": [
                button("Check Button", CHECK, rect((0, 0), (210, 210)), [{"$type": "VimbloGameComparisonCheckButton"}])]},
            image("Right Image", "Tasks/Art/RightBadge", rect((0, -30), (420, 420)), id="right", active=False),
            image("Wrong Image", "Tasks/Art/WrongBadge", rect((0, -30), (420, 420)), id="wrong", active=False),
            button("Replay Button", REPLAY, rect((0, -60), (260, 260)), [{"$type": "VimbloGameComparisonReplayButton"}],
                   id="replay", active=False)])]}
    return scene([0.99, 0.9, 0.94, 1], game)


# ---- catalogue -------------------------------------------------------------------------------

LESSONS = [
    (663, "TaskSeveralAnswers", "Several Answers Lesson", several_answers, "IconSeveral", len(SEVERAL_LEVELS),
     loc("Найди все картинки", "Barcha rasmlarni top", "Find every picture")),
    (664, "TaskFigures", "Figures Lesson", figures, "IconFigures", len(FIGURES_LEVELS),
     loc("Фигуры", "Shakllar", "Shapes")),
    (665, "TaskPositionInSpace", "Position Lesson", position, "IconPosition", len(POSITION_LEVELS),
     loc("Где мяч?", "To'p qayerda?", "Where is the ball?")),
    (666, "TaskComparison", "Comparison Lesson", comparison, "IconComparison", len(COMPARISON_LEVELS),
     loc("Больше или меньше", "Katta yoki kichik", "Bigger or smaller")),
]


def main():
    for lesson_id, name, scene_name, make, icon, levels, words in LESSONS:
        write(os.path.join(ROOT, "Scenes", scene_name + ".scene.json"), make())
        write(os.path.join(RES, "Catalogue", "Lessons", name + ".asset.json"), {
            "type": "LessonData", "lessonId": lesson_id, "maxScore": levels, "lessonName": name,
            "containsRu": True, "containsUz": True, "containsEn": True, "localizedName": words,
            "lessonIcon": f"{P}/Art/{icon}", "scenePath": scene_name, "miniGamePath": ""})
    with open(os.path.join(RES, P, "lesson.voice.tsv"), "w", encoding="utf-8") as f:
        for key, texts in INTROS.items():
            for lang, t in zip(("Ru", "Uz", "En"), texts):
                f.write(f"Voice/{key}{lang}.wav\t{lang.lower()}\t{t}\n")


if __name__ == "__main__":
    main()
