#!/usr/bin/env python3
"""Writes the question-sequence sample lessons: one scene per lesson, its catalogue entry, the
shared templates, the question texts and the table of spoken questions. Run from anywhere; the
lessons' questions are the data below. Then tools/voice/speak.sh makes the clips."""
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


def templates():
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
    field = {"MultipleChoice": "multipleChoice"}[qtype]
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


# ---- scenes ----------------------------------------------------------------------------------

def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def canvas(name, order, children):
    return {"name": name, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
            "children": children}


def lesson_scene(questions, intro=None):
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
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"$type": "Camera", "orthographic": True, "orthographicSize": 5,
                         "backgroundColor": [0.82, 0.92, 0.99, 1]}]},
        {"name": "Background", "transform": {"localPosition": [0, 0, 5]},
         "components": [{"$type": "SpriteRenderer", "sprite": f"{Q}/Art/Background", "sortingOrder": -100}]},
        {"name": "Music Source", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True}]},
        {"name": "Sounds Source", "id": "sounds", "components": [{"type": "AudioSource", "playOnAwake": False}]},
        canvas("Canvas", 0, [next_button, help_parent, reset]),
        canvas("Cover Canvas", 150, [{"name": "Cover", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      "components": [{"$type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                                     {"type": "OnSceneOpenning", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]),
        # Last: the lesson wakes once the canvases it places its exit button on are there.
        {"name": "Lesson", "id": "lesson", "components": [
            {"type": "GameConstructor", "main": main, "questions": questions, "finalScene": final}]},
    ]}


LESSONS = []  # (asset name, lesson id, scene, ru, uz, en, icon, questions)


def lessons():
    LESSONS.append(("QuestionChoice", 701, "Question Choice Lesson", "Выбери ответ", "Javobni tanla",
                    "Choose the answer", "QuestionList/Fish", choice_questions()))


def main():
    templates()
    lessons()
    for asset, lid, scene, ru, uz, en, icon, qs in LESSONS:
        write(f"{ROOT}/Scenes/{scene}.scene.json", lesson_scene(qs))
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
