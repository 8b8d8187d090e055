#!/usr/bin/env python3
"""demo-dxfcheck-test - the drawing checks of tools/demo-dxfcheck.py (texts over texts, crossed,
on a line along their baseline or on the frame, marks' digits, slab-table weights, chains and
their overalls) on small drawings made here: each case draws a few entities and names the
findings the check must report (and no others). Every drawing is taken at 40 units to the paper
millimetre, so that a text 100 high stands 2.5 mm."""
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


UNITS_PER_MM = 40.0


def mark(msp, s, x, y, layer="T", h=100.0):
    """A numbered mark: a block of a circle and its number h high, inserted at (x, y)."""
    block = msp.doc.blocks.new(name=f"M{len(msp.doc.blocks)}")
    block.add_circle((0, 0), 1.5 * h)
    number = block.add_text(s, dxfattribs={"height": h})
    number.dxf.halign, number.dxf.valign = 1, 2
    number.dxf.insert = number.dxf.align_point = (0, 0)
    msp.add_blockref(block.dxf.name, (x, y), dxfattribs={"layer": layer})


def dimension(msp, a, b, y, layer="D"):
    msp.add_linear_dim(base=(a[0], y), p1=a, p2=b, dxfattribs={"layer": layer}).render()


def frame(msp, w=806.0, h=574.0):
    """A sheet's frame in paper millimetres: a closed rectangle round the drawing."""
    msp.add_lwpolyline([(0, 0), (w, 0), (w, h), (0, h)], close=True,
                       dxfattribs={"layer": "F"})


def slab_table(msp, weight):
    """The slab steel table's title, headings and one row (33 bars of d12, 19702 long) at 1:1:
    the columns of "规格", "长度", "根数" and "重量" begin at 50, 63, 76 and 89."""
    text(msp, "底板钢筋表", 31, 2, layer="S", h=5.0)
    for x, head in ((51, "规格"), (64, "长度"), (78, "根数"), (91, "重量")):
        text(msp, head, x, -9, layer="S", h=3.5)
    for e in (0, 13, 50, 63, 76, 89, 102):
        line(msp, (e, 0), (e, -24), layer="S")
    for x, cell in ((56.5, "%%13112"), (70, "19702"), (83.5, "33"), (97, weight)):
        text(msp, cell, x, -16, layer="R", h=3.0, halign=1)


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
    ("a dimension's number over a text, its line through the text's feet", lambda m: (
        dimension(m, (0, 0), (3000, 0), 500), text(m, "KZ2S2", 1400, 480, h=250.0)),
     ["baseline", "text"]),
    # A text on the sheet's frame: the ring beam's callout over a section whose top (574.5)
    # stood over the frame's (574).
    ("a text running into the frame's top", lambda m: (
        frame(m), text(m, "240X240", 100, 572, h=2.5), text(m, "1-1", 400, 300, h=3.5)),
     ["border"]),
    ("a text inside the frame, clear of it", lambda m: (
        frame(m), text(m, "240X240", 100, 562, h=2.5), text(m, "1-1", 400, 300, h=3.5)), []),
    # A line along a text's baseline: a level's text on its own line and, 0.5 mm over that, the
    # extension line of another dimension (at 1:20: the text 60 high, the line 10 over it).
    ("a level's text with another layer's line just over its own", lambda m: (
        text(m, "-0.060", 380, 2190, h=60.0, halign=1), line(m, (170, 2190), (540, 2190), layer="T"),
        line(m, (130, 2200), (700, 2200), layer="D")), ["baseline"]),
    ("a level's text on its own line only", lambda m: (
        text(m, "-0.060", 380, 2190, h=60.0, halign=1),
        line(m, (170, 2190), (540, 2190), layer="T")), []),
    # A name on its member's edge: a strip footing's name centred on the edge line of its own
    # layer that runs on far past it, and a ring beam's name with a beam's face 30 over its
    # baseline (0.09 of its height).
    ("a name on its member's edge", lambda m: (
        text(m, "TJ1", 27300, 24200, layer="TJ", h=350.0, halign=1),
        line(m, (25600, 24200), (29000, 24200), layer="TJ")), ["baseline"]),
    ("a name with another member's face through its feet", lambda m: (
        text(m, "QL3", 3000, 20020, layer="QL", h=350.0, halign=2),
        line(m, (-250, 20050), (6000, 20050), layer="FB")), ["baseline"]),
    ("a name a millimetre off its member's edge", lambda m: (
        text(m, "TJ1", 27300, 24300, layer="TJ", h=350.0, halign=1),
        line(m, (25600, 24200), (29000, 24200), layer="TJ")), []),
    ("a bar's label standing on its bar", lambda m: (
        text(m, "%%13112@200", 3000, 20, layer="T", h=300.0),
        line(m, (0, 0), (9000, 0), layer="B")), []),
    # A mark's digits: 1.25 mm in a circle of 3.75 mm, as on the isolated footings before.
    ("a mark's digits under 2.5 mm", lambda m: mark(m, "101", 0, 0, h=50.0), ["mark"]),
    ("a slab table's row weighing the straight bars without their legs", lambda m: slab_table(
        m, "557"), ["weight"]),
    ("a slab table's row weighing count x length x unit weight", lambda m: slab_table(
        m, "577"), []),
    ("an MTEXT centred on a line of another layer", lambda m: (
        m.add_mtext("JZL1", dxfattribs={"layer": "T", "char_height": 100, "insert": (0, 0),
                                        "attachment_point": 5}),
        line(m, (0, -300), (0, 300))), ["crossed"]),
]


def chain(msp, parts, overall, y_overall, measured_at=0.0):
    """Dimensions end to end at 200 from measured points at 0 (their ends' ticks drawn), each
    part's number as given, and one from the first to the last point, its number `overall`,
    measured at `measured_at` with its line at `y_overall`."""
    x = 0.0
    for value in parts:
        msp.add_linear_dim(base=(x, 200.0), p1=(x, 0.0), p2=(x + 1000.0, 0.0), text=str(value),
                           dxfattribs={"layer": "D"}).render()
        x += 1000.0
    for at in (0.0, measured_at):
        line(msp, (-100.0, at), (x + 100.0, at))
    msp.add_linear_dim(base=(0.0, y_overall), p1=(0.0, measured_at), p2=(x, measured_at),
                       text=str(overall), dxfattribs={"layer": "D"}).render()


# (what, drawing, the kinds found) for the dimension checks
DIMENSION_CASES = [
    ("a chain whose parts add up to its overall", lambda m: chain(m, [250, 250], 500, 400), []),
    ("a chain whose parts do not add up to its overall",
     lambda m: chain(m, [250, 250], 200, 400), ["chain"]),
    ("an overall measured on the far side of the chain's line",
     lambda m: chain(m, [250, 250], 200, -300, measured_at=300.0), ["chain"]),
    ("a dimension of another figure that only lines up with the chain",
     lambda m: chain(m, [250, 250], 200, -9000, measured_at=-8800.0), []),
]


def main():
    failed = 0
    for what, draw, expected in DIMENSION_CASES:
        doc = ezdxf.new("R2010", setup=True)
        draw(doc.modelspace())
        found = sorted(k for k, _ in check.dimension_findings(doc.modelspace()) if k == "chain")
        if found != sorted(expected):
            failed += 1
            print(f"FAILED {what}: found {found}, expected {sorted(expected)}")
    for what, draw, expected in CASES:
        doc = ezdxf.new("R2010", setup=True)
        draw(doc.modelspace())
        found = sorted(k for k, _ in check.drawing_findings(doc.modelspace(), doc,
                                                             UNITS_PER_MM))
        if found != sorted(expected):
            failed += 1
            print(f"FAILED {what}: found {found}, expected {sorted(expected)}")
    print("demo-dxfcheck-test: " + ("failed" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
