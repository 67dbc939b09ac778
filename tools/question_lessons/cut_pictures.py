#!/usr/bin/env python3
"""Cuts the puzzle pictures of the question lessons into pieces: for each picture source
content/Resources/Question/Art/<Name>.svg it writes <Name>Piece<k>.svg (row-major, k from 0),
each the same drawing seen through the viewBox of one grid cell, with a soft edge so a piece
reads as a piece. Then tools/art/render.sh turns every source into its PNG."""
import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Resources", "Question", "Art")
PUZZLES = {"PuzzleCat": (2, 2), "PuzzleHouse": (3, 3)}  # name: (rows, columns)


def cut(name, rows, columns):
    with open(os.path.join(ART, f"{name}.svg"), encoding="utf-8") as f:
        svg = f.read()
    root = re.search(r"<svg[^>]*>", svg).group(0)
    width, height = (float(re.search(rf'\b{k}="([\d.]+)"', root).group(1)) for k in ("width", "height"))
    vx, vy, vw, vh = (float(v) for v in re.search(r'viewBox="([^"]+)"', root).group(1).split())
    body = svg[svg.index(root) + len(root):svg.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S).strip("\n")
    cw, ch = vw / columns, vh / rows
    pw, ph = width / columns, height / rows
    for r in range(rows):
        for c in range(columns):
            x, y = vx + c * cw, vy + r * ch
            piece = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw:g}" height="{ph:g}" '
                     f'viewBox="{x:g} {y:g} {cw:g} {ch:g}">\n'
                     f"  <!-- piece {r * columns + c} of {name}: row {r}, column {c} -->\n"
                     f"{body}\n"
                     f'  <rect x="{x + 3:g}" y="{y + 3:g}" width="{cw - 6:g}" height="{ch - 6:g}" rx="10" fill="none" '
                     f'stroke="#ffffff" stroke-opacity="0.7" stroke-width="6"/>\n</svg>\n')
            with open(os.path.join(ART, f"{name}Piece{r * columns + c}.svg"), "w", encoding="utf-8") as f:
                f.write(piece)


if __name__ == "__main__":
    for n, (rows, columns) in PUZZLES.items():
        cut(n, rows, columns)
