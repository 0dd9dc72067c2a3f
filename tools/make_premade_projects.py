#!/usr/bin/env python3
"""Writes the premade project "Empty Project" that every new card from a
layout starts as a copy of, in the card project format: a layer list and one
text-label archive per text layer, keyed archives in the NSKeyedArchiver
structure as binary property lists.

Its layers are placeholders that the card editor fills from the chosen layout
while the copy loads: the "Wallpaper" layer takes the layout's background, the
front's picture layer its logo, the back's "QR" layer its styled QR code, and
each text layer, by the word its label holds, the matching line of the contact
form. The list is topmost first, so the texts lie above the pictures and the
background lies at the bottom.

A placeholder label that is never filled (a front opened without a company or
slogan) restores at the parking point far off the card and is dropped by the
next save, so it never shows its placeholder word.

The card pictures "flat.png" and "flatEU.png" of the front are drawn at build
time from resources/manifest.txt.

Run from the repository root:  python3 tools/make_premade_projects.py
The output is committed under resources/; running it again rewrites the same
bytes.
"""
import os
import plistlib
import uuid
from plistlib import UID

PROJECT = os.path.join("resources", "Logo Preview Projects", "Empty Project")

# Topmost first. A picture placeholder is (kind, None); a text placeholder is
# ("Text", the word its label holds).
SIDES = {
    "Front": [("Text", "company"), ("Text", "slogan"), ("Vector", None), ("Wallpaper", None)],
    "Back": [("Text", "name"), ("Text", "title"), ("Text", "telephone"), ("Text", "location"),
             ("Text", "email"), ("Text", "url"), ("Text", "extra"), ("QR", None), ("Wallpaper", None)],
}

# Where a placeholder waits when nothing fills it: off any card.
PARKING_CENTER = "{4400, 4400}"
LABEL_BOX = "{{0, 0}, {600, 120}}"

# Layer identifiers are derived from the side and the layer's place, so the
# output is the same on every run.
NAMESPACE = uuid.UUID("6b1f4d2e-8c3a-4f5b-9e7d-0a1b2c3d4e5f")


def layer_id(side, index):
    return str(uuid.uuid5(NAMESPACE, "%s/%d" % (side, index))).upper()


class Archive:
    """The "$objects" table of a keyed archive; index 0 is "$null"."""

    def __init__(self):
        self.objects = ["$null"]
        self.classes = {}

    def add(self, obj):
        self.objects.append(obj)
        return UID(len(self.objects) - 1)

    def klass(self, chain):
        if chain[0] not in self.classes:
            self.classes[chain[0]] = self.add({"$classname": chain[0], "$classes": chain})
        return self.classes[chain[0]]

    def data(self, root):
        return plistlib.dumps({"$archiver": "NSKeyedArchiver", "$version": 100000,
                               "$top": {"root": root}, "$objects": self.objects},
                              fmt=plistlib.FMT_BINARY, sort_keys=True)


def layer_list(records):
    a = Archive()
    array = {"NS.objects": [], "$class": None}
    array_uid = a.add(array)
    for identifier, kind in records:
        record = {"$class": None, "layerID": a.add(identifier), "layerName": a.add(kind),
                  "visible": True, "transparency": 0}
        uid = a.add(record)
        record["$class"] = a.klass(["QVDrawingLayer", "NSObject"])
        array["NS.objects"].append(uid)
    array["$class"] = a.klass(["NSMutableArray", "NSArray", "NSObject"])
    return a.data(array_uid)


def placeholder_label(word):
    a = Archive()
    entries = [
        ("viewTransformView", "[1, 0, 0, 1, 0, 0]"),
        ("viewCenterView", PARKING_CENTER),
        ("viewFrameView", LABEL_BOX),
        ("labelFrameView", LABEL_BOX),
        ("labelText", word),
        ("labelTextColor", "#000000"),
        ("labelTextAlignment", 1),
        ("labelTextFontName", "Verdana"),
        ("labelTextAlpha", 1.0),
        ("labelTextFontSize", 40.0),
        ("labelShadowOffsetX", 0.0),
        ("labelShadowOffsetY", 0.0),
        ("labelShadowColorTransparent", "YES"),
    ]
    keys = [a.add(key) for key, _ in entries]
    values = [a.add(value) for _, value in entries]
    root = a.add({"NS.keys": keys, "NS.objects": values,
                  "$class": a.klass(["NSMutableDictionary", "NSDictionary", "NSObject"])})
    return a.data(root)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    for side, layers in SIDES.items():
        folder = os.path.join(PROJECT, side)
        records = []
        for index, (kind, word) in enumerate(layers):
            identifier = layer_id(side, index)
            records.append((identifier, kind))
            if word:
                write(os.path.join(folder, identifier + "Label.txt"), placeholder_label(word))
        write(os.path.join(folder, "layers.txt"), layer_list(records))


if __name__ == "__main__":
    main()
