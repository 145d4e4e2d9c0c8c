#!/usr/bin/python3
"""Cuts a font down to printable ASCII and the other characters found in the given text files.

    web-font-subset.py FONT OUT FILE...

The web build's page carries this font instead of the whole CJK collection (about 5 MB); the
characters are those the game's sources and assets spell out. Face 0 of a collection is used.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    font_path, out_path, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(ch for ch in f.read() if ord(ch) > 0x7F and ch.isprintable())
    options = subset.Options()
    options.font_number = 0
    options.desubroutinize = True
    options.layout_features = ["*"]
    font = TTFont(font_path, fontNumber=0, lazy=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(out_path)
    print(f"web-font-subset: {len(chars)} characters -> {out_path}")


if __name__ == "__main__":
    main()
