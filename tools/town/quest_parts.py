"""The town's quests: the quest givers standing in the town with their talk buttons, the quest
tracker and the dialogue panels, and the content they use (the quest catalogue, its states, the
givers' and speakers' records, the answer and line templates, the speakers' faces).

Called from make_town.py with its own helpers (`add(objects, town)`); everything it writes is
committed like the rest of the town.
"""
import os

CONTENT = None
RES = None

# ---------------------------------------------------------------- texts



def give_carrot():
    """The farmer's answer that hands the child a carrot (both quests that need one)."""
    return {"$type": "GetItemFromQuest", "ItemDatabaseId": CARROT_ID, "attachedReplica": 1,
            "itemTitle": loc("Морковка", "Sabzi", "Carrot"), "itemIcon": "Quests/Art/Carrot"}

def loc(ru, uz, en):
    return {"id": 0, "ru": ru, "uz": uz, "en": en}


def ui_label(t, text_loc, size, colour, rt, align="MiddleCenter", ident=None):
    """A text that follows the interface language."""
    comps = [{"type": "Text", "text": text_loc["ru"], "fontSize": size, "alignment": align, "color": t.rgb(colour),
              "raycastTarget": False},
             {"type": "LocalizedTextMini", "localizedText": text_loc}]
    o = t.ui("Label", rt, comps)
    if ident:
        o["id"] = ident
    return o


def plain_text(t, name, size, colour, rt, ident, align="MiddleLeft"):
    o = t.ui(name, rt, [{"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": t.rgb(colour),
                         "raycastTarget": False}])
    o["id"] = ident
    return o


def button(t, name, colour, rt, calls, text_loc, ident=None, size=40):
    o = t.ui(name, rt, [{"$type": "Image", "color": t.rgb(colour)}, {"type": "Button", "onClick": calls}],
             [ui_label(t, text_loc, size, "#ffffff", t.rect((0, 0), (1, 1)))])
    if ident:
        o["id"] = ident
    return o


NEXT = loc("Дальше", "Davom etish", "Next")
BYE = loc("Пока!", "Xayr!", "Bye!")
NOT_NOW = loc("Не сейчас", "Hozir emas", "Not now")
TAKE = loc("Взять", "Olish", "Take")
PLAY = loc("Играть!", "O'ynash!", "Play!")
LATER = loc("Потом", "Keyinroq", "Later")
OK = loc("Хорошо", "Yaxshi", "OK")

# ---------------------------------------------------------------- pictures

FACES = {
    # name: skin, hair, shirt, hat
    "Povar": ("#ffcc99", "#6d4c41", "#ffffff", "chef"),
    "Fermer": ("#f1c27d", "#8d6e63", "#43a047", "straw"),
    "Babulya": ("#ffdbac", "#bdbdbd", "#ab47bc", "bun"),
}
EMOTIONS = ["Standart", "Gladness", "Astonishment", "Fatigue", "Gloomy", "Thoughtfulness"]


def face_svg(skin, hair, shirt, hat, emotion):
    ink = "#3e2723"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             '<circle cx="128" cy="128" r="124" fill="#e3f2fd" stroke="%s" stroke-width="8"/>' % ink,
             '<path d="M40 250 Q128 170 216 250 Z" fill="%s" stroke="%s" stroke-width="8"/>' % (shirt, ink)]
    if hat == "bun":
        parts.append('<circle cx="128" cy="52" r="26" fill="%s" stroke="%s" stroke-width="8"/>' % (hair, ink))
    parts.append('<ellipse cx="128" cy="128" rx="70" ry="76" fill="%s" stroke="%s" stroke-width="8"/>' % (skin, ink))
    parts.append('<path d="M60 112 Q70 52 128 52 Q186 52 196 112 Q160 80 128 84 Q96 80 60 112 Z" fill="%s" '
                 'stroke="%s" stroke-width="6"/>' % (hair, ink))
    if hat == "chef":
        parts.append('<path d="M70 84 Q50 30 96 34 Q110 6 140 22 Q180 10 184 48 Q210 60 186 84 Z" fill="#ffffff" '
                     'stroke="%s" stroke-width="8"/>' % ink)
    elif hat == "straw":
        parts.append('<ellipse cx="128" cy="74" rx="104" ry="20" fill="#ffd54f" stroke="%s" stroke-width="8"/>' % ink)
        parts.append('<path d="M80 74 Q84 26 128 26 Q172 26 176 74 Z" fill="#ffca28" stroke="%s" stroke-width="8"/>' % ink)
        parts.append('<rect x="82" y="58" width="92" height="12" fill="#e53935"/>')
    # Eyes and brows by emotion.
    eye_r = {"Astonishment": 13, "Fatigue": 0}.get(emotion, 10)
    for x in (100, 156):
        if eye_r:
            parts.append('<circle cx="%d" cy="124" r="%d" fill="%s"/>' % (x, eye_r, ink))
            parts.append('<circle cx="%d" cy="120" r="3" fill="#ffffff"/>' % (x + 3))
        else:
            parts.append('<path d="M%d 126 Q%d 118 %d 126" fill="none" stroke="%s" stroke-width="7" '
                         'stroke-linecap="round"/>' % (x - 12, x, x + 12, ink))
    brows = {"Astonishment": (-14, -14), "Gloomy": (8, -8), "Thoughtfulness": (-10, 0)}.get(emotion, (0, 0))
    for (x, d) in ((100, brows[0]), (156, brows[1])):
        tilt = 4 if emotion == "Gloomy" and x == 100 else (-4 if emotion == "Gloomy" else 0)
        parts.append('<path d="M%d %d L%d %d" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                     % (x - 14, 100 + d + tilt, x + 14, 100 + d - tilt, ink))
    if hat == "bun":
        for x in (100, 156):
            parts.append('<circle cx="%d" cy="124" r="20" fill="none" stroke="%s" stroke-width="5"/>' % (x, ink))
        parts.append('<path d="M120 124 L136 124" stroke="%s" stroke-width="5"/>' % ink)
    parts.append('<circle cx="86" cy="152" r="10" fill="#ff8a80" opacity="0.7"/>')
    parts.append('<circle cx="170" cy="152" r="10" fill="#ff8a80" opacity="0.7"/>')
    mouth = {
        "Standart": '<path d="M104 160 Q128 180 152 160" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>',
        "Gladness": '<path d="M96 154 Q128 200 160 154 Z" fill="#d84315" stroke="%s" stroke-width="7" stroke-linejoin="round"/>',
        "Astonishment": '<ellipse cx="128" cy="170" rx="14" ry="18" fill="#d84315" stroke="%s" stroke-width="7"/>',
        "Fatigue": '<path d="M108 168 L148 168" stroke="%s" stroke-width="8" stroke-linecap="round"/>',
        "Gloomy": '<path d="M104 176 Q128 156 152 176" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>',
        "Thoughtfulness": '<path d="M112 170 Q136 172 150 160" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>',
    }[emotion] % ink
    parts.append(mouth)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


CARROT_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<path d="M128 70 Q100 20 112 12 Q128 40 132 60 Q140 18 158 16 Q150 50 140 72 Q176 40 190 52 Q160 74 146 86 Z"
 fill="#43a047" stroke="#1b5e20" stroke-width="8" stroke-linejoin="round"/>
<path d="M96 92 Q128 60 164 92 L136 240 Q128 252 120 240 Z" fill="#fb8c00" stroke="#bf360c" stroke-width="9"
 stroke-linejoin="round"/>
<path d="M108 122 L126 126 M114 162 L132 164 M120 200 L132 202" stroke="#bf360c" stroke-width="7" stroke-linecap="round"/>
</svg>
"""

BUBBLE_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="192" height="192" viewBox="0 0 192 192">
<path d="M24 26 Q24 12 40 12 L152 12 Q168 12 168 26 L168 114 Q168 130 152 130 L84 130 L46 172 L54 130 L40 130
 Q24 130 24 114 Z" fill="#ffffff" stroke="#1565c0" stroke-width="9" stroke-linejoin="round"/>
<circle cx="62" cy="72" r="12" fill="#1565c0"/><circle cx="96" cy="72" r="12" fill="#1565c0"/>
<circle cx="130" cy="72" r="12" fill="#1565c0"/>
</svg>
"""

TRACKER_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<path d="M30 10 L98 10 Q108 10 108 20 L108 118 L64 92 L20 118 L20 20 Q20 10 30 10 Z" fill="#ffca28"
 stroke="#e65100" stroke-width="7" stroke-linejoin="round"/>
<path d="M64 30 L71 48 L90 48 L75 59 L81 78 L64 66 L47 78 L53 59 L38 48 L57 48 Z" fill="#ffffff"/>
</svg>
"""


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_pictures():
    for who, (skin, hair, shirt, hat) in FACES.items():
        for e in EMOTIONS:
            write_text(os.path.join(RES, "Speakers", "Faces", "%s %s.svg" % (who, e)), face_svg(skin, hair, shirt, hat, e))
    write_text(os.path.join(RES, "Quests", "Art", "Carrot.svg"), CARROT_SVG)
    write_text(os.path.join(RES, "Quests", "Art", "TalkBubble.svg"), BUBBLE_SVG)
    write_text(os.path.join(RES, "Quests", "Art", "Tracker.svg"), TRACKER_SVG)

# ---------------------------------------------------------------- data assets

GIVERS = {
    # record: enum name, stage position, compass
    "Povar": ("povar", (-6, 0, -10), False),
    "Fermer": ("fermer", (5, 0, -10), True),
    "Babulya": ("babulya", (-22, 0, -4.5), False),
}
CARROT_ID = 1
LESSON = "Catalogue/Lessons/QuestionChoice"


def speaker_assets(t):
    names = {"Povar": "Повар", "Fermer": "Фермер", "Babulya": "Бабуля"}
    for who in FACES:
        a = {"type": "DialogCharacterObject", "Name": names[who]}
        for e in EMOTIONS:
            a[e] = "Speakers/Faces/%s %s" % (who, e)
        t.write_json(os.path.join(RES, "Speakers", who + ".asset.json"), a)


def giver_assets(t):
    for who, (enum, at, pointer) in GIVERS.items():
        t.write_json(os.path.join(RES, "Characters", who + ".asset.json"),
                     {"type": "CharacterQuestsData", "StagePosition": list(at), "Pointer": pointer, "CharacterName": enum})


def line(who, emotion, text, answer, own=False):
    o = {"ReplicaOfAnotherCharacter": not own, "cachedLocalizedString": text, "Answer": answer}
    if not own:
        o["Speaker"] = "Speakers/" + who
        o["EmotionOfCharacter"] = "Speakers/Faces/%s %s" % (who, emotion)
    return o


def go(to):
    return {"$type": "EmptyDialogNode", "attachedReplica": to}


CLOSE = {"$type": "CloseDialog"}


def state(name, giver, title, lines, start=None, end=None):
    a = {"type": "QuestState", "id": name, "Character": "Characters/" + giver, "cachedLocalizedString": title,
         "_Replicas": lines}
    if start is not None:
        a["StartTechnicalActions"] = start
    if end is not None:
        a["EndTechnicalActions"] = end
    return a


def quest_assets(t):
    states = {}
    # The cook's main quest: he sends the child to the farmer, whose puzzles are a lesson; back
    # from it, the farmer thanks the child with a carrot.
    states["Cook 1"] = state("00101-0", "Povar", loc("Поговори с поваром", "Oshpaz bilan gaplash", "Talk to the cook"), [
        line("Povar", "Gladness", loc("Привет, {}! Я повар. [Ты готов;Ты готова] мне помочь?",
                                       "Salom, {}! Men oshpazman. Menga yordam berasanmi?",
                                       "Hello, {}! I am the cook. Will you help me?"), go(1)),
        line("Povar", "", loc("Конечно!", "Albatta!", "Of course!"), go(2), own=True),
        line("Povar", "Thoughtfulness", loc("Мне нужны овощи для супа. Сходи к фермеру, он живёт у дороги!",
                                             "Sho'rva uchun sabzavot kerak. Fermerning oldiga bor, u yo'l yonida yashaydi!",
                                             "I need vegetables for the soup. Go to the farmer by the road!"), CLOSE)],
        end=[{"$type": "NextState"}])
    states["Cook 2"] = state("00101-1", "Fermer", loc("Реши задачки фермера", "Fermerning topshiriqlarini bajar",
                                                      "Solve the farmer's puzzles"), [
        line("Fermer", "Standart", loc("Здравствуй! Овощи для повара? Сначала реши мои задачки!",
                                       "Salom! Oshpaz uchun sabzavotmi? Avval topshiriqlarimni bajar!",
                                       "Hello! Vegetables for the cook? Solve my puzzles first!"),
             {"$type": "OpenMiniGame", "lessonData": LESSON})])
    states["Cook 3"] = state("00101-2", "Fermer", loc("Возьми морковку у фермера", "Fermerdan sabzini ol",
                                                      "Take the carrot from the farmer"), [
        line("Fermer", "Gladness", loc("Молодец, {}! Вот морковка для супа.", "Barakalla, {}! Mana sho'rva uchun sabzi.",
                                       "Well done, {}! Here is a carrot for the soup."),
             give_carrot()),
        line("Fermer", "", loc("Спасибо!", "Rahmat!", "Thank you!"), go(2), own=True),
        line("Fermer", "Standart", loc("Передай привет повару!", "Oshpazga salom ayt!", "Say hello to the cook!"), CLOSE)],
        start=[{"$type": "CheckMiniGame", "lessonData": LESSON,
                "localized": loc("Сначала реши задачки!", "Avval topshiriqlarni bajar!", "Solve the puzzles first!")},
               {"$type": "SetUpDialog"}],
        end=[{"$type": "EndQuest"}])
    # The granny's quest asks for an item: she bakes pies with a carrot, and only once the child
    # holds one (the farmer gives it at the end of the cook's quest) does she thank them.
    states["Granny 1"] = state("50001-0", "Babulya", loc("Поговори с бабулей", "Buvijon bilan gaplash",
                                                         "Talk to the granny"), [
        line("Babulya", "Thoughtfulness", loc("Ой, {}! Я пеку пирожки, а морковки нет. Принесёшь мне морковку?",
                                              "Voy, {}! Pirojki pishiryapman, sabzi yo'q. Menga sabzi olib kelasanmi?",
                                              "Oh, {}! I am baking pies and have no carrot. Will you bring me one?"),
             {"$type": "DialogNode", "attachedReplica": 1, "attachedReplica2": 2,
              "cachedLocalizedString": loc("Принесу!", "Olib kelaman!", "I will!"),
              "cachedLocalizedString2": loc("Не сейчас", "Hozir emas", "Not now")}),
        line("Babulya", "Gladness", loc("Спасибо, [мой хороший;моя хорошая]! Морковка есть у фермера.",
                                        "Rahmat, jonim! Sabzi fermerda bor.",
                                        "Thank you, dear! The farmer has carrots."), CLOSE),
        line("Babulya", "Gloomy", loc("Ну ладно, приходи потом!", "Mayli, keyin kel!", "All right, come later!"),
             {"$type": "UnsetQuest"})])
    states["Granny 2"] = state("50001-1", "Fermer", loc("Попроси морковку у фермера", "Fermerdan sabzi so'ra",
                                                       "Ask the farmer for a carrot"), [
        line("Fermer", "Gladness", loc("Морковку для бабули? Держи!", "Buvijon uchun sabzimi? Mana!",
                                       "A carrot for the granny? Here you are!"),
             give_carrot()),
        line("Fermer", "", loc("Спасибо!", "Rahmat!", "Thank you!"), go(2), own=True),
        line("Fermer", "Standart", loc("Беги к бабуле!", "Buvijonning oldiga yugur!", "Run to the granny!"), CLOSE)])
    states["Granny 3"] = state("50001-2", "Babulya", loc("Отнеси морковку бабуле", "Sabzini buvijonga olib bor",
                                                         "Take the carrot to the granny"), [
        line("Babulya", "Astonishment", loc("Морковка! Теперь пирожки будут вкусные. Спасибо, {}!",
                                            "Sabzi! Endi pirojkilar mazali bo'ladi. Rahmat, {}!",
                                            "A carrot! Now the pies will be tasty. Thank you, {}!"), CLOSE)],
        start=[{"$type": "CheckInventoryActionNode", "ItemDatabaseId": CARROT_ID, "Count": 1}, {"$type": "SetUpDialog"}],
        end=[{"$type": "EndQuest"}])
    # The farmer's daily question.
    states["Daily 1"] = state("10301-0", "Fermer", loc("Поболтай с фермером", "Fermer bilan suhbatlash", "Chat with the farmer"), [
        line("Fermer", "Thoughtfulness", loc("Что ты любишь больше?", "Senga nima ko'proq yoqadi?", "What do you like more?"),
             {"$type": "DialogNode", "attachedReplica": 1, "attachedReplica2": 2,
              "cachedLocalizedString": loc("Морковку", "Sabzi", "Carrots"),
              "cachedLocalizedString2": loc("Капусту", "Karam", "Cabbage")}),
        line("Fermer", "Gladness", loc("Морковка полезная для глаз!", "Sabzi ko'zga foydali!", "Carrots are good for your eyes!"), CLOSE),
        line("Fermer", "Astonishment", loc("Капуста так хрустит!", "Karam juda qarsillaydi!", "Cabbage is so crunchy!"),
             CLOSE)],
        end=[{"$type": "EndQuest"}])
    for name, a in states.items():
        t.write_json(os.path.join(RES, "Quests", "States", name + ".asset.json"), a)

    def quest(qid, title, names):
        return {"id": qid, "cachedLocalizedString": title, "_states": ["Quests/States/" + n for n in names]}

    t.write_json(os.path.join(RES, "Quests", "QuestsDatabase.asset.json"), {"type": "QuestsDatabase", "_questsDatabase": [
        {"Type": "main", "Characters": "povar", "Quests": [
            quest("00101", loc("Суп для повара", "Oshpaz uchun sho'rva", "Soup for the cook"), ["Cook 1", "Cook 2", "Cook 3"])]},
        {"Type": "story", "Characters": "babulya", "Quests": [
            quest("50001", loc("Пирожки у бабули", "Buvijonning pirojkilari", "The granny's pies"), ["Granny 1", "Granny 2", "Granny 3"])]},
        {"Type": "daily", "Characters": "fermer", "Quests": [
            quest("10301", loc("Разговор о грядках", "Polizlar haqida suhbat", "A chat about the garden"), ["Daily 1"])]}]})

# ---------------------------------------------------------------- templates


def template(t, path, root):
    t.write_json(os.path.join(RES, path + ".prefab.json"), {"template": root})


def answer_row(t, name, ident, comps, children, height=140):
    o = t.ui(name, t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1500, height)), comps, children)
    o["id"] = ident
    return o


def line_template(t, path, own):
    """A line: the speaker's (or the child's) picture beside a bubble sized to its text."""
    face_x = 640 if own else -640
    bubble = t.ui("Bubble", t.rect((0.5, 0.5), (0.5, 0.5), (-90 if own else 90, 0), (1180, 200)), [
        {"$type": "Image", "color": t.rgb("#e8f5e9" if own else "#ffffff")}], [
        t.ui("Text", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1100, 160)), [
            {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleLeft", "color": t.rgb("#263238"),
             "raycastTarget": False},
            # Measures the text for the line's own height; the text keeps its rectangle.
            {"type": "TmpContentSizeFitterV2", "UseX": False, "UseY": False, "_transform": "#text", "_tmp": "#text",
             "_parentTransform": "#bubble"}], id="text")])
    bubble["id"] = "bubble"
    root = t.ui("Own Line" if own else "Other Line", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1500, 200)), [
        {"type": "DialogReplicaView", "photo": "#photo", "Replicatext": "#text", "MyReplica": own},
        {"type": "DialogFitter", "_transform": "#line", "_chld": "#bubble", "_tmpFitter": "#text"},
        # The line's look; the child's own line can take the chosen answer (SetAnswer).
        {"type": "DialogTypeWithAnswer" if own else "DialogPrefabType", "Photo": "#photo", "TMP": "#text"}], [
        bubble,
        t.ui("Photo", t.rect((0.5, 0.5), (0.5, 0.5), (face_x, 0), (190, 190)), [
            {"$type": "Image", "color": [1, 1, 1, 1], "preserveAspect": True}], id="photo")])
    root["id"] = "line"
    template(t, path, root)


def write_templates(t):
    line_template(t, "Dialogue/Other Line", False)
    line_template(t, "Dialogue/Own Line", True)
    template(t, "EmptyAnswer", answer_row(t, "Continue", "ans", [{"type": "EmptyDialogView", "button": "#btn"}], [
        button(t, "Button", "#42a5f5", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360, 120)),
               [{"target": "#ans", "method": "OnButton"}], NEXT, "btn")]))
    template(t, "RightReplicaWithTwoAns2", answer_row(t, "Two Replies", "ans", [
        {"type": "AnswerReplica", "photo": "#photo", "Replicatext1": "#t1", "Replicatext2": "#t2"}], [
        t.ui("Reply 1", t.rect((0.5, 0.5), (0.5, 0.5), (-330, 0), (560, 120)), [
            {"$type": "Image", "color": t.rgb("#66bb6a")}, {"type": "Button", "onClick": [{"target": "#ans", "method": "OnAnswer1CLick"}]}],
            [plain_text(t, "Text", 40, "#ffffff", t.rect((0, 0), (1, 1)), "t1", "MiddleCenter")]),
        t.ui("Reply 2", t.rect((0.5, 0.5), (0.5, 0.5), (270, 0), (560, 120)), [
            {"$type": "Image", "color": t.rgb("#ffa726")}, {"type": "Button", "onClick": [{"target": "#ans", "method": "OnAnswer2CLick"}]}],
            [plain_text(t, "Text", 40, "#ffffff", t.rect((0, 0), (1, 1)), "t2", "MiddleCenter")]),
        t.ui("Photo", t.rect((0.5, 0.5), (0.5, 0.5), (640, 0), (130, 130)), [
            {"$type": "Image", "color": [1, 1, 1, 1], "preserveAspect": True}], id="photo")], height=150))
    template(t, "ObjectAnswer", answer_row(t, "Item", "ans", [
        {"type": "GetItemView", "ReplicaText": "#title", "Image": "#icon", "Button": "#btn"}], [
        t.ui("Icon", t.rect((0.5, 0.5), (0.5, 0.5), (-420, 0), (140, 140)), [
            {"$type": "Image", "color": [1, 1, 1, 1], "preserveAspect": True}], id="icon"),
        plain_text(t, "Title", 46, "#263238", t.rect((0.5, 0.5), (0.5, 0.5), (-90, 0), (440, 120)), "title"),
        button(t, "Button", "#66bb6a", t.rect((0.5, 0.5), (0.5, 0.5), (330, 0), (300, 120)),
               [{"target": "#ans", "method": "OnButton"}], TAKE, "btn")], height=160))
    template(t, "MiniGameAnswer", answer_row(t, "Lesson", "ans", [
        {"type": "OpenGame", "image": "#icon", "Replicatext": "#title"}], [
        t.ui("Icon", t.rect((0.5, 0.5), (0.5, 0.5), (-560, 0), (150, 150)), [
            {"$type": "Image", "color": [1, 1, 1, 1], "preserveAspect": True}], id="icon"),
        plain_text(t, "Title", 42, "#263238", t.rect((0.5, 0.5), (0.5, 0.5), (-210, 0), (500, 130)), "title"),
        button(t, "Play Button", "#ef5350", t.rect((0.5, 0.5), (0.5, 0.5), (250, 0), (320, 130)),
               [{"target": "#ans", "method": "OnButton"}], PLAY, size=46),
        button(t, "Later Button", "#90a4ae", t.rect((0.5, 0.5), (0.5, 0.5), (580, 0), (260, 110)),
               [{"target": "#ans", "method": "CloseButton"}], LATER)], height=170))
    template(t, "EndDialogAnswer", answer_row(t, "End", "ans", [{"type": "EndDialogView"}], [
        button(t, "Button", "#7e57c2", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360, 120)),
               [{"target": "#ans", "method": "OnButton"}], BYE)]))
    template(t, "EndDialogWithUnsetView", answer_row(t, "End And Drop", "ans", [{"type": "EndDialogWithUnsetView"}], [
        button(t, "Button", "#8d6e63", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (400, 120)),
               [{"target": "#ans", "method": "OnButton"}], NOT_NOW)]))

    def toast(name, ident, comps, text_children, buttons):
        o = t.ui(name, t.rect((0.5, 0.5), (0.5, 0.5), (0, 120), (1100, 520)),
                 [{"$type": "Image", "color": t.rgb("#fffde7")}] + comps, text_children + buttons)
        o["id"] = ident
        return o

    template(t, "DefReplicaToast", toast("Not Now", "toast", [{"type": "DefaultReplica"}], [
        ui_label(t, loc("Я сейчас занят. Найди того, кто тебе нужен!", "Hozir bandman. Kerakli odamni top!",
                        "I am busy now. Find the one you need!"), 50, "#4e342e", t.rect((0.5, 0.5), (0.5, 0.5), (0, 70), (1000, 260)))],
        [button(t, "OK Button", "#42a5f5", t.rect((0.5, 0), (0.5, 0), (0, 90), (320, 120)),
                [{"target": "#toast", "method": "OnButton"}], OK)]))

    # The reminder's play button opens the lesson again, its later button closes it.
    reminder = t.ui("Lesson Reminder", t.rect((0.5, 0.5), (0.5, 0.5), (0, 120), (1100, 520)), [
        {"$type": "Image", "color": t.rgb("#fffde7")}, {"type": "OpenGame2", "image": "#icon", "Replicatext": "#title"},
        {"type": "DefaultReplica", "id": "close"}], [
        t.ui("Icon", t.rect((0.5, 0.5), (0.5, 0.5), (-360, 60), (180, 180)), [
            {"$type": "Image", "color": [1, 1, 1, 1], "preserveAspect": True}], id="icon"),
        plain_text(t, "Title", 44, "#4e342e", t.rect((0.5, 0.5), (0.5, 0.5), (120, 60), (700, 300)), "title", "MiddleCenter"),
        button(t, "Play Button", "#ef5350", t.rect((0.5, 0), (0.5, 0), (-200, 90), (320, 120)),
               [{"target": "#toast", "method": "OnButton"}], PLAY),
        button(t, "Later Button", "#90a4ae", t.rect((0.5, 0), (0.5, 0), (200, 90), (320, 120)),
               [{"target": "#close", "method": "OnButton"}], LATER)])
    reminder["id"] = "toast"
    template(t, "MiniGameToast", reminder)
    warning = t.ui("Quest Warning", t.rect((0.5, 0.5), (0.5, 0.5), (0, 120), (1100, 460)), [
        {"$type": "Image", "color": t.rgb("#fff3e0")}, {"type": "DefaultReplica", "id": "close"}], [
        ui_label(t, loc("Сначала найди то, что нужно, и возвращайся!", "Avval keraklisini top va qaytib kel!",
                        "Find what is needed first, then come back!"), 50, "#4e342e", t.rect((0.5, 0.5), (0.5, 0.5), (0, 60), (1000, 240))),
        button(t, "OK Button", "#42a5f5", t.rect((0.5, 0), (0.5, 0), (0, 90), (320, 120)),
               [{"target": "#close", "method": "OnButton"}], OK)])
    template(t, "Quests/Warning", warning)
    template(t, "Quests/Sphere", t.obj("Quest Sphere", comps=[
        {"$type": "SphereCollider", "isTrigger": True, "radius": 3.5, "center": [0, 1, 0]},
        {"$type": "ScenarioSphere", "MessagePrefab": "Quests/Warning"}], children=[
        t.shape("Ring", "Cylinder", "#ffee58", (0, 0.03, 0), (3, 0.04, 3))]))
    entry = t.ui("Quest Entry", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 130)), [
        {"$type": "Image", "color": t.rgb("#fff8e1")}, {"type": "Button", "onClick": [{"target": "#entry", "method": "OnButtonClicked"}]},
        {"type": "QuestViewer", "nameLabel": "#name"}], [
        t.ui("Star", t.rect((0, 0.5), (0, 0.5), (70, 0), (100, 100)), [
            {"$type": "Image", "sprite": "Quests/Art/Tracker", "preserveAspect": True, "raycastTarget": False}]),
        plain_text(t, "Name", 46, "#4e342e", t.rect((0, 0), (1, 1), (60, 0), (-160, 0)), "name")])
    entry["id"] = "entry"
    template(t, "Dialogue/Quest Entry", entry)

# ---------------------------------------------------------------- the scene's part


NPCS = [
    # name, record, position, yaw, shirt, trousers, hair, talk
    ("Cook", "Povar", (-6, 0, -13), 0, "#ffffff", "#37474f", "#6d4c41", "quest", loc("Повар", "Oshpaz", "Cook")),
    ("Farmer", "Fermer", (5, 0, -13), 0, "#43a047", "#795548", "#8d6e63", "quest", loc("Фермер", "Fermer", "Farmer")),
    # The granny waits on her lawn, in sight: at her door the house would hide her from the camera.
    ("Granny", "Babulya", (-22, 0, -7.5), 0, "#ab47bc", "#5d4037", "#bdbdbd", "quest", loc("Бабуля", "Buvijon", "Granny")),
    ("Teacher", None, (24, 0, -9), 0, "#1e88e5", "#263238", "#212121", "games", loc("Учительница", "O'qituvchi", "Teacher")),
]


def npc(t, name, record, at, yaw, shirt, trousers, hair, talk, title):
    if talk == "quest":
        talk_data = {"$type": "QuestTalk", "name": title["ru"], "character": "Characters/" + record}
    else:
        talk_data = {"$type": "GamesTalk", "name": title,
                     "lessonData": [LESSON, "Catalogue/Lessons/Riddles"]}
    rules = {"StartZoom": 60, "EndZoom": 45, "Offset": [at[0] - 4, 4, at[2] + 8], "rotation": [20, 150, 0]}
    children = [t.obj("Model", children=t.person_model(shirt, trousers, hair)),
                t.obj("Talk Trigger", (0, 1, 0), tag="ActiveNPC", comps=[
                    {"$type": "SphereCollider", "isTrigger": True, "radius": 0.8}, {"$type": "Rigidbody"}]),
                t.obj("Talk Button", (0, 3, 0), scale=(1.4, 1.4, 1.4), layer=5, comps=[
                    # Drawn after the town's meshes: an indicator over the person, and it keeps
                    # the town's kept picture in one run of meshes.
                    {"$type": "SpriteRenderer", "sprite": "Quests/Art/TalkBubble", "sortingOrder": 1},
                    {"$type": "BoxCollider", "size": [1.0, 1.0, 0.2]},
                    {"$type": "CharacterInteractionButton"}]),
                t.obj("Name", (0, 2.45, 0), euler=(0, 180, 0), comps=[
                    {"$type": "TextMesh3D", "text": title["ru"], "fontSize": 48, "characterSize": 0.09,
                     "color": t.rgb("#263238")}, {"type": "LocalizedTextMini", "localizedText": title}])]
    if talk == "quest":
        # A marker over a quest giver seen from afar; it goes for good once the child comes near.
        children.append(t.obj("Far Marker", (0, 4.4, 0), comps=[
            {"$type": "MeshFilter", "mesh": "Town/Meshes/Cone"}, {"$type": "MeshRenderer", "materialColor": t.rgb("#ffd600")},
            {"$type": "TextButton", "rendered": "#far" + name.lower()}], id="far" + name.lower(), scale=(0.6, 0.9, 0.6)))
    t.nav_boxes.append((at[0] - 0.4, at[2] - 0.4, at[0] + 0.4, at[2] + 0.4, 2))
    return t.obj(name, at, euler=(0, yaw, 0), comps=[
        {"$type": "CharacterControl", "Talk": talk_data, "talkRules": rules}], children=children)


def canvases(t):
    hub = {"type": "CuttedWorldLauncher", "LauncherCanvas": "#towncanvas", "CharacterCanvas": "#charcanvas",
           "Dialog": "#dialog", "QuestList": "#questlist", "Replicaprefab": "Dialogue/Other Line",
           "MyReplicaprefab": "Dialogue/Own Line", "NameOfCharacter": "#npcname", "Compass": "#compass",
           "TextTracker": "#tracker", "lessonContent": "#lessoncontent", "DialogContent": "#dialogcontent",
           "lessonPrefab": "Launcher/Lesson Tile", "questPrefab": "Dialogue/Quest Entry", "windows": "#popupwindows"}
    column = {"type": "VerticalLayoutGroup", "spacing": 16, "childForceExpandHeight": False,
              "childForceExpandWidth": False, "childControlHeight": False, "childControlWidth": False,
              "childAlignment": "LowerCenter"}
    quest_list = t.ui("Quest List", t.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1100, 860)), [
        {"$type": "Image", "color": t.rgb("#fffde7")}], [
        plain_text(t, "Name", 60, "#4e342e", t.rect((0, 1), (1, 1), (0, -70), (-300, 100)), "npcname", "MiddleCenter"),
        t.ui("List", t.rect((0.5, 0.5), (0.5, 0.5), (0, -60), (1000, 620)), [dict(column, childAlignment="UpperCenter")],
             id="lessoncontent"),
        # Inside the corner, clear of the name: a corner hanging out leaves the screen at 19.5:9.
        button(t, "Close Button", "#ef5350", t.rect((1, 1), (1, 1), (-70, -70), (120, 120)),
               [{"target": "#worldhub", "method": "DeactivateDialog"}], loc("X", "X", "X"), size=56)], id="questlist",
        active=False)
    dialog = t.ui("Dialog", t.rect((0, 0), (1, 1)), [{"$type": "Image", "color": [0.1, 0.15, 0.3, 0.35]}], [
        t.ui("Content", t.rect((0.5, 0), (0.5, 0), (0, 40), (1600, 1000), pivot=(0.5, 0)), [column], id="dialogcontent")],
        id="dialog", active=False)
    character = {"name": "Character Canvas", "id": "charcanvas", "active": False, "rectTransform": t.rect((0, 0), (1, 1)),
                 "components": [{"type": "Canvas", "sortingOrder": 20}, t.SCALER],
                 "children": [quest_list, dialog]}
    tracker = t.ui("Quest Tracker", t.rect((0, 1), (0, 1), (330, -120), (600, 170)), [
        {"$type": "Image", "color": [1, 0.99, 0.91, 0.92], "raycastTarget": False},
        {"type": "TrackingQuestWindow", "questText": "#trackquest", "stateText": "#trackstate"}], [
        plain_text(t, "State", 34, "#5d4037", t.rect((0, 0), (1, 0.5), (60, 0), (-140, 0)), "trackstate"),
        plain_text(t, "Quest", 40, "#e65100", t.rect((0, 0.5), (1, 1), (60, 0), (-140, 0)), "trackquest"),
        t.ui("Star", t.rect((0, 0.5), (0, 0.5), (55, 0), (90, 90)), [
            {"$type": "Image", "sprite": "Quests/Art/Tracker", "preserveAspect": True, "raycastTarget": False}])],
        id="tracker", active=False)
    popups = {"name": "Popup Canvas", "rectTransform": t.rect((0, 0), (1, 1)),
              "components": [{"type": "Canvas", "sortingOrder": 60}, t.SCALER],
              "children": [t.ui("Popup Windows", t.rect((0, 0), (1, 1)), [{"type": "WindowCreator", "path": "Windows"}],
                                id="popupwindows")]}
    logic = t.obj("Quests", comps=[{"$type": "TrackingQuest"}, {"$type": "QuestDispenser", "Database": "Quests/QuestsDatabase"},
                                   {"$type": "QuestConnected"}])
    hub_obj = t.obj("World Dialogue", comps=[hub], id="worldhub")
    # The hub wakes before the tracker, which shows its texts through it.
    return [character, popups, hub_obj, logic], tracker


def mark_compass(objects):
    """The town canvas's compass gets an id the hub refers to."""
    def walk(o):
        if o.get("name") == "Compass" and any((c.get("type") or c.get("$type")) == "Compas" for c in o.get("components", [])):
            o["id"] = "compass"
            return True
        return any(walk(c) for c in o.get("children", []))
    for o in objects:
        if walk(o):
            return
    raise SystemExit("quest_parts: the town canvas has no compass")


def add(objects, t):
    """Adds the quest givers, the panels and the hub to the scene's objects and writes the
    content they use."""
    global CONTENT, RES
    CONTENT = t.CONTENT
    RES = os.path.join(CONTENT, "Resources")
    write_pictures()
    speaker_assets(t)
    giver_assets(t)
    quest_assets(t)
    write_templates(t)
    mark_compass(objects)
    objects.append(t.obj("Town Folk", children=[npc(t, *n) for n in NPCS]))
    parts, tracker = canvases(t)
    # The tracker sits on the town canvas, so a talk hides it with the town's buttons and the
    # dialogue column never runs over it.
    town_canvas = next((o for o in objects if o.get("id") == "towncanvas"), None)
    if town_canvas is None:
        raise SystemExit("quest_parts: the scene has no town canvas")
    town_canvas.setdefault("children", []).append(tracker)
    objects.extend(parts)
