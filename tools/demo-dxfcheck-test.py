#!/usr/bin/env python3
"""demo-dxfcheck-test - the text checks of tools/demo-dxfcheck.py on small drawings made here:
each case draws a few entities and names the findings the check must report (and no others)."""
import os
import runpy
import sys
import types

try:
    import ezdxf
except ImportError:
    sys.exit("demo-dxfcheck-test: needs ezdxf (apt-get install python3-ezdxf)")

# The check's file name has a hyphen, so it is run as a file rather than imported by name.
check = types.SimpleNamespace(**runpy.run_path(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo-dxfcheck.py"),
    run_name="dxfcheck"))


def text(msp, s, x, y, layer="T", h=100.0, halign=0, valign=0, rotation=0.0, width=1.0):
    e = msp.add_text(s, dxfattribs={"layer": layer, "height": h, "rotation": rotation,
                                    "width": width})
    e.dxf.halign, e.dxf.valign = halign, valign
    e.dxf.insert = (x, y)
    e.dxf.align_point = (x, y)
    return e


def line(msp, a, b, layer="L"):
    msp.add_line(a, b, dxfattribs={"layer": layer})


def mark(msp, s, x, y, layer="T"):
    """A numbered mark: a block of a circle and its number, inserted at (x, y)."""
    block = msp.doc.blocks.new(name=f"M{len(msp.doc.blocks)}")
    block.add_circle((0, 0), 150)
    number = block.add_text(s, dxfattribs={"height": 100})
    number.dxf.halign, number.dxf.valign = 1, 2
    number.dxf.insert = number.dxf.align_point = (0, 0)
    msp.add_blockref(block.dxf.name, (x, y), dxfattribs={"layer": layer})


def dimension(msp, a, b, y, layer="D"):
    msp.add_linear_dim(base=(a[0], y), p1=a, p2=b, dxfattribs={"layer": layer}).render()


# (what, drawing, the kinds found)
CASES = [
    ("two texts overlapping", lambda m: (text(m, "JZL1", 0, 0), text(m, "KZ1", 200, 50)),
     ["text"]),
    ("two texts side by side, clear of each other", lambda m: (
        text(m, "ABCD", 0, 0), text(m, "EFGH", 360, 0)), []),
    ("a text turned upright over a horizontal one", lambda m: (
        text(m, "ABCDEF", 0, 0), text(m, "GHIJKL", 150, -150, rotation=90.0)), ["text"]),
    ("a width factor narrows the box", lambda m: (
        text(m, "ABCD", 0, 0, width=0.5), text(m, "EFGH", 185, 0)), []),
    ("a right-aligned text lies left of its point", lambda m: (
        text(m, "ABCD", 0, 0, halign=2), text(m, "EFGH", 10, 0)), []),
    ("a centred text over a left-aligned one", lambda m: (
        text(m, "ABCD", 0, 0, halign=1), text(m, "EFGH", 20, 0)), ["text"]),
    ("a line of another layer across a text", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (150, -200), (150, 300))), ["crossed"]),
    ("a line of another layer along the baseline", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (-100, 5), (500, 5))), []),
    ("a line of another layer along the middle of a text", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (-100, 50), (500, 50))), ["crossed"]),
    ("a line of another layer along a text's top", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (-100, 95), (500, 95))), []),
    ("a line of another layer at 10 degrees through the middle", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (-100, -2), (500, 104))), ["crossed"]),
    ("a line of another layer along the middle for a few letters only", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (-100, 50), (20, 50))), []),
    ("a line of another layer touching the box's end", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (384, -200), (384, 300))), []),
    ("a line of another layer at 45 degrees", lambda m: (
        text(m, "KZ1S1", 0, 0), line(m, (0, -100), (300, 200))), ["crossed"]),
    ("the text's own leader ending in its box", lambda m: (
        text(m, "JZL1", 0, 0), line(m, (100, 50), (100, -800), layer="T")), []),
    ("a line of the text's own layer through it", lambda m: (
        text(m, "JZL1", 0, 0), line(m, (100, -800), (100, 800), layer="T")), ["crossed"]),
    ("Chinese characters are wider than Latin ones", lambda m: (
        text(m, "桩基承台", 0, 0), line(m, (350, -200), (350, 300))), ["crossed"]),
    ("digits take the renderer's advance, wider than 0.62 of the height", lambda m: (
        text(m, "1200", 0, 0), line(m, (280, -200), (280, 300))), ["crossed"]),
    ("a long text's last character over a line", lambda m: (
        text(m, "12345678901234567890", 0, 0), line(m, (1500, -200), (1500, 300))), ["crossed"]),
    ("Latin characters stop short of the same line", lambda m: (
        text(m, "ABCD", 0, 0), line(m, (350, -200), (350, 300))), []),
    ("a circle of another layer through a text", lambda m: (
        text(m, "ABCD", 0, 0), m.add_circle((120, 0), 100, dxfattribs={"layer": "C"})),
     ["crossed"]),
    ("a numbered mark's number in its own circle", lambda m: mark(m, "5", 0, 0), []),
    ("a numbered mark's number on another layer's line", lambda m: (
        mark(m, "5", 0, 0), line(m, (0, -300), (0, 300))), ["crossed"]),
    ("a numbered mark's circle through a text of its layer, no leader of it", lambda m: (
        text(m, "JZL1", 0, 0), mark(m, "5", 300, -50)), ["crossed"]),
    ("a numbered mark's number over a text", lambda m: (
        text(m, "JZL1", 0, 0), mark(m, "5", 100, 50)), ["crossed", "text"]),
    ("a dimension's number between its own lines", lambda m: dimension(
        m, (0, 0), (3000, 0), 500), []),
    ("a dimension's number on another layer's line", lambda m: (
        dimension(m, (0, 0), (3000, 0), 500), line(m, (1500, 300), (1500, 900))), ["crossed"]),
    ("a dimension's number on the extension line of another dimension", lambda m: (
        dimension(m, (0, 0), (3000, 0), 500), dimension(m, (1500, -200), (4000, -200), 900)),
     ["crossed"]),
    ("a dimension's number under the end of another dimension's extension line", lambda m: (
        dimension(m, (0, 0), (3000, 0), 500), dimension(m, (1500, 1200), (4000, 1200), 500.65)),
     ["crossed"]),
    ("a dimension's number over a text", lambda m: (
        dimension(m, (0, 0), (3000, 0), 500), text(m, "KZ2S2", 1400, 480, h=250.0)),
     ["text"]),
    ("an MTEXT centred on a line of another layer", lambda m: (
        m.add_mtext("JZL1", dxfattribs={"layer": "T", "char_height": 100, "insert": (0, 0),
                                        "attachment_point": 5}),
        line(m, (0, -300), (0, 300))), ["crossed"]),
]


def main():
    failed = 0
    for what, draw, expected in CASES:
        doc = ezdxf.new("R2010", setup=True)
        draw(doc.modelspace())
        found = sorted(k for k, _ in check.text_findings(doc.modelspace(), doc))
        if found != sorted(expected):
            failed += 1
            print(f"FAILED {what}: found {found}, expected {sorted(expected)}")
    print("demo-dxfcheck-test: " + ("failed" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
