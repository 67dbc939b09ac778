#!/usr/bin/env python3
"""Writes content/backend/seed.json; the covers and media it names come from tools/media/make_media.sh."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3] / "content" / "backend"


SCENES = ["meadow", "sea", "sky"]


# Cover pictures and media bodies are drawn by tools/media/make_media.sh; records share them.
def cover(name):
    return "{base}covers/" + name + ".png"


FILMS = ["Kichkina ayiqcha", "Весёлый ёжик", "The Brave Little Kite", "Sehrli qalam", "Лесные друзья", "Star Counting", "Quyoshli kun"]
FILM_COUNT = 62  # more than two pages of 25, so the browser pages while scrolling
SERIALS = ["Harflar sayohati", "Числа-путешественники", "Colour Town"]
SONGS = ["Alifbo qo'shig'i", "Песенка о цифрах", "Rainbow Song", "Bahor keldi", "Утро в деревне"]
BOOKS = ["Zumrad va Qimmat", "Колобок", "The Little Red Hen", "Susambil"]


def films():
    out = []
    for i in range(1, FILM_COUNT + 1):
        title = FILMS[i - 1] if i <= len(FILMS) else f"{FILMS[(i - 1) % len(FILMS)]} {(i - 1) // len(FILMS) + 1}"
        scene = SCENES[(i - 1) % 3]
        out.append({"id": f"film-{i}", "sngId": 100 + i, "title": title, "duration": f"00:{10 + i % 50}:00",
                    "year": 2015 + i % 10, "country": "Uzbekistan", "director": "Studio",
                    "description": f"Film {i} for children.", "screenshot": cover(f"film-{scene}"),
                    "cover": cover(f"film-{(i - 1) % 3 + 1}"), "videoFile": f"{{base}}media/film-{scene}.mp4",
                    "maxSize": 1000000 * i, "license": "CC BY",
                    "copyright": "Studio", "category": "Cartoon"})
    return out


def serials():
    out = []
    for i, title in enumerate(SERIALS, 1):
        series = []
        for n in range(1, 4):
            series.append({"id": f"serial-{i}-{n}", "sngId": 300 + i * 10 + n, "serialId": f"serial-{i}",
                           "title": f"{title} {n}", "numSer": str(n), "duration": "00:07:00", "year": 2019 + i,
                           "country": "Uzbekistan", "screenShot": cover(f"serial-{i}-{n}"),
                           "videoFile": f"{{base}}media/film-{SCENES[(i + n) % 3]}.mp4", "maxSize": 500000, "license": "CC BY",
                           "copyright": "Studio"})
        out.append({"id": f"serial-{i}", "sngId": 200 + i, "title": title, "poster": cover(f"serial-{i}"),
                    "description": f"Serial {i} in three episodes.", "category": "Learning", "series": series})
    return out


def audio(kind, names, book):
    out = []
    for i, name in enumerate(names, 1):
        tracks = [{"id": f"{kind}-{i}-{t}", "parentId": f"{kind}-{i}", "name": f"{name} ({t})",
                   "Link": f"{{base}}media/song-{'ab'[(i + t) % 2]}.mp3"} for t in range(1, 3)]
        view = {"id": f"{kind}-{i}", "sngId": (500 if book else 400) + i, "name": name,
                "description": f"{name}<br />Track list", "author": "Author", "cover": cover(f"{kind}-{i}")}
        if book:
            view["voice"] = "Narrator"
        view.update({"addDate": f"2021-0{i}-01", "owner": "Studio", "audioFiles": tracks})
        out.append(view)
    return out


def outfit_pieces():
    """The town wardrobe's pieces, as its generator prices them; ids above are kept."""
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "town"))
    import wardrobe_outfits
    return [p for p in wardrobe_outfits.prices() if p["id"] > 6]


def main():
    seed = {
        "appVersion": "1.0",
        "items": [{"id": 1, "name": "Red cap", "price": 50}, {"id": 2, "name": "Blue jacket", "price": 120},
                  {"id": 3, "name": "Green trousers", "price": 80}, {"id": 4, "name": "Sneakers", "price": 100},
                  {"id": 5, "name": "Sunglasses", "price": 200}, {"id": 6, "name": "Free scarf", "price": 0}]
        + outfit_pieces(),
        "media": {"film": films(), "serial": serials(), "song": audio("song", SONGS, False),
                  "audiobook": audio("audiobook", BOOKS, True)},
    }
    (ROOT / "seed.json").write_text(json.dumps(seed, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
