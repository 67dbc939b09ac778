#!/usr/bin/env python3
"""Writes content/backend/seed.json and the tiny cover pictures it names (16 x 16 PNGs)."""
import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[3] / "content" / "backend"


def png(width, height, colour):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b""
    for y in range(height):
        rows += b"\x00"
        for x in range(width):
            edge = x in (0, width - 1) or y in (0, height - 1)
            rows += bytes((255, 255, 255) if edge else colour)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def cover(name, colour):
    (ROOT / "covers").mkdir(parents=True, exist_ok=True)
    (ROOT / "covers" / f"{name}.png").write_bytes(png(16, 16, colour))
    return "{base}covers/" + name + ".png"


PALETTE = [(231, 76, 60), (46, 204, 113), (52, 152, 219), (241, 196, 15), (155, 89, 182), (26, 188, 156), (230, 126, 34)]
FILMS = ["Kichkina ayiqcha", "Весёлый ёжик", "The Brave Little Kite", "Sehrli qalam", "Лесные друзья", "Star Counting", "Quyoshli kun"]
SERIALS = ["Harflar sayohati", "Числа-путешественники", "Colour Town"]
SONGS = ["Alifbo qo'shig'i", "Песенка о цифрах", "Rainbow Song", "Bahor keldi", "Утро в деревне"]
BOOKS = ["Zumrad va Qimmat", "Колобок", "The Little Red Hen", "Susambil"]


def films():
    out = []
    for i, title in enumerate(FILMS, 1):
        out.append({"id": f"film-{i}", "sngId": 100 + i, "title": title, "duration": f"00:{10 + i}:00", "year": 2015 + i,
                    "country": "Uzbekistan", "director": "Studio", "description": f"Film {i} for children.",
                    "screenshot": cover(f"film-{i}-shot", PALETTE[i % 7]), "cover": cover(f"film-{i}", PALETTE[(i + 1) % 7]),
                    "videoFile": f"{{base}}media/film-{i}.mp4", "maxSize": 1000000 * i, "license": "CC BY",
                    "copyright": "Studio", "category": "Cartoon"})
    return out


def serials():
    out = []
    for i, title in enumerate(SERIALS, 1):
        series = []
        for n in range(1, 4):
            series.append({"id": f"serial-{i}-{n}", "sngId": 300 + i * 10 + n, "serialId": f"serial-{i}",
                           "title": f"{title} {n}", "numSer": str(n), "duration": "00:07:00", "year": 2019 + i,
                           "country": "Uzbekistan", "screenShot": cover(f"serial-{i}-{n}", PALETTE[(i + n) % 7]),
                           "videoFile": f"{{base}}media/serial-{i}-{n}.mp4", "maxSize": 500000, "license": "CC BY",
                           "copyright": "Studio"})
        out.append({"id": f"serial-{i}", "sngId": 200 + i, "title": title, "poster": cover(f"serial-{i}", PALETTE[i % 7]),
                    "description": f"Serial {i} in three episodes.", "category": "Learning", "series": series})
    return out


def audio(kind, names, book):
    out = []
    for i, name in enumerate(names, 1):
        tracks = [{"id": f"{kind}-{i}-{t}", "parentId": f"{kind}-{i}", "name": f"{name} ({t})",
                   "Link": f"{{base}}media/{kind}-{i}-{t}.mp3"} for t in range(1, 3)]
        view = {"id": f"{kind}-{i}", "sngId": (500 if book else 400) + i, "name": name,
                "description": f"{name}<br />Track list", "author": "Author", "cover": cover(f"{kind}-{i}", PALETTE[(i + 3) % 7])}
        if book:
            view["voice"] = "Narrator"
        view.update({"addDate": f"2021-0{i}-01", "owner": "Studio", "audioFiles": tracks})
        out.append(view)
    return out


def main():
    seed = {
        "appVersion": "1.0",
        "items": [{"id": 1, "name": "Red cap", "price": 50}, {"id": 2, "name": "Blue jacket", "price": 120},
                  {"id": 3, "name": "Green trousers", "price": 80}, {"id": 4, "name": "Sneakers", "price": 100},
                  {"id": 5, "name": "Sunglasses", "price": 200}, {"id": 6, "name": "Free scarf", "price": 0}],
        "media": {"film": films(), "serial": serials(), "song": audio("song", SONGS, False),
                  "audiobook": audio("audiobook", BOOKS, True)},
    }
    (ROOT / "seed.json").write_text(json.dumps(seed, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
