#!/usr/bin/env python3
"""detailsheets_check_test - the column bar lists' marks of tests/orva/detailsheets_check.py
(dowel_faults) on small drawings made here: a dowel table holding marks 5 and 6, a column's bar
list (its line, its "(400X400)" label, its circles chained on from the line's end) and other
circles; each case names how many circles the check must find showing a mark the table lacks.
Exit status 77 without ezdxf."""
import os
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    print("detailsheets_check_test: needs ezdxf (apt-get install python3-ezdxf)")
    sys.exit(77)

import detailsheets_check as check  # beside this script

LAYER = check.LEADER_LAYER
R = 2.5


def drawing(path, circles):
    """The table (title, head, marks 5 and 6 down its number column), a bar list's line from 50
    to 95 at y 100 with its label, and the circles (centre x, centre y, number)."""
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    for text, at in [("全部基础柱插筋表", (300.0, 200.0)), ("编号", (290.0, 190.0)),
                     ("5", (290.0, 183.0)), ("6", (290.0, 176.0))]:
        msp.add_text(text, dxfattribs={"height": 3.5, "insert": at})
    msp.add_line((50.0, 100.0), (95.0, 100.0), dxfattribs={"layer": LAYER})
    msp.add_text("(400X400)", dxfattribs={"layer": LAYER, "height": 2.5, "insert": (68.0, 99.8)})
    for x, y, n in circles:
        msp.add_circle((x, y), R, dxfattribs={"layer": LAYER})
        msp.add_text(n, dxfattribs={"layer": LAYER, "height": 2.5, "insert": (x, y),
                                    "halign": 1, "valign": 2, "align_point": (x, y)})
    doc.saveas(path)


CASES = [
    ("the list's circles, marks of the table", [(97.5, 100.0, "5"), (102.5, 100.0, "6")], 0),
    ("the list's second circle, a mark the table lacks", [(97.5, 100.0, "5"),
                                                         (102.5, 100.0, "9")], 1),
    ("a section's mark at the label's height far off", [(97.5, 100.0, "5"),
                                                       (400.0, 100.2, "31")], 0),
    ("a circle after a gap in the chain", [(97.5, 100.0, "5"), (110.0, 100.0, "9")], 0),
    ("a circle over the line, not chained from its end", [(70.0, 100.0, "9")], 0),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, circles, expected in CASES:
            path = os.path.join(tmp, "sheet.dxf")
            drawing(path, circles)
            doc = ezdxf.readfile(path)
            found = check.dowel_faults(doc.modelspace(), doc)
            if found != expected:
                print(f"FAIL {what}: found {found}, expected {expected}")
                failed += 1
    print("detailsheets_check_test:", "failed" if failed else "passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
