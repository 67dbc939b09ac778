"""The town canvas's map peek, added to the scene make_town.py builds: a small picture of the town
map at the bottom, beside the left-hand buttons; a tap grows it into a large map at the screen's
left side, and the next tap anywhere on the screen shrinks it back, where its button shows again.

make_town.py calls add(objects, town) with the scene's objects and its own module (for its helpers).
"""

# Anchors of the small picture (behind its button at every screen shape) and of the grown one, as
# fractions of the canvas.
SMALL = ((0.16, 0.04), (0.195, 0.15))
LARGE = ((0.1, 0.08), (0.5, 0.92))


def add(objects, t):
    canvas = t.find(objects, "Town Canvas")
    anchors = {"Start": {"Min": list(SMALL[0]), "Max": list(SMALL[1])},
               "End": {"Min": list(LARGE[0]), "Max": list(LARGE[1])}}
    peek = t.ui("Map Peek", t.rect(SMALL[0], SMALL[1]), [
        {"$type": "Image", "sprite": "Town/Map", "preserveAspect": True},
        {"$type": "RoundedCorners", "radius": 16},
        {"$type": "ExpandImageAnimationSideScreen", "ExpandButton": "#mappeekbutton", "ExpandTime": 0.3,
         "anchors": anchors, "uniform": {"StartRadius": 16, "EndRadius": 48}}], id="mappeek")
    # The button lies over the small picture: it hides itself and grows the picture; a tap on the
    # grown picture or on the town is the world's tap that shrinks it.
    button = t.ui("Map Peek Button", t.rect((0, 0), (0, 0), (340, 110), (160, 160)), [
        {"$type": "Image", "sprite": "Town/Map", "preserveAspect": True},
        {"$type": "RoundedCorners", "radius": 24},
        {"type": "Button", "onClick": [{"target": "#mappeekbutton", "method": "Open"},
                                       {"target": "#mappeek", "method": "Expand"}]},
        {"type": "PageNavigator", "hide": "#mappeekbutton"}], id="mappeekbutton")
    # Before the window creator: windows open over them.
    at = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "Windows")
    canvas["children"][at:at] = [peek, button]
