#!/usr/bin/env python3
"""generated-check-test - the crack widths' beam check of tools/generated-check.py
(width_beam_findings) on small drawings made here: two horizontal beams 3,000 apart and a
vertical one across both, a width drawn beside the lower beam with no plan open, and the same width placed
on the plan; each case names whether the check must find the width reading as another beam's.
Exit status 77 without ezdxf."""
import os
import runpy
import sys
import tempfile
import types

try:
    import ezdxf
except ImportError:
    print("generated-check-test: needs ezdxf (apt-get install python3-ezdxf)")
    sys.exit(77)

# The check's file name has a hyphen, so it is run as a file rather than imported by name.
check = types.SimpleNamespace(**runpy.run_path(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated-check.py"),
    run_name="generatedcheck"))

LAYER = check.WIDTH_LAYER
BEAMS = [((0.0, 0.0), (6000.0, 0.0)), ((0.0, 3000.0), (6000.0, 3000.0)),
         ((6000.0, -1500.0), (6000.0, 4500.0))]
HOME = [("0.02", (3000.0, 400.0))]


def drawing(path, widths, leaders=()):
    """A picture of the widths' layer: the beam lines, the leaders and the widths (300 high,
    horizontal, standing on their point)."""
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    for a, b in list(BEAMS) + list(leaders):
        msp.add_line(a, b, dxfattribs={"layer": LAYER})
    for text, at in widths:
        msp.add_text(text, dxfattribs={"layer": LAYER, "height": 300.0, "insert": at})
    doc.saveas(path)


# (what, widths placed, leaders, whether a finding is expected)
CASES = [
    ("at its place beside its own beam", HOME, [], False),
    ("beside the other beam", [("0.02", (3000.0, 2300.0))], [], True),
    ("beside the other beam, led from its own", [("0.02", (3000.0, 2300.0))],
     [((3100.0, 0.0), (3100.0, 2290.0))], False),
    ("beside the other beam, led from the other", [("0.02", (3000.0, 2300.0))],
     [((3100.0, 3000.0), (3100.0, 2610.0))], True),
    ("led from its own beam across the beam across it", [("0.02", (6300.0, 1000.0))],
     [((5000.0, 0.0), (6290.0, 1100.0))], True),
    ("led from its own beam to the beam across it", [("0.02", (5500.0, 1000.0))],
     [((5700.0, 0.0), (5700.0, 990.0))], False),
    ("a leader that ends clear of the width", [("0.02", (3000.0, 2300.0))],
     [((3100.0, 0.0), (3100.0, 1500.0))], True),
    ("beside a beam across it, nearer its own parallel one", [("0.02", (5500.0, 1000.0))], [],
     False),
    ("a width missing on the plan", [], [], True),
    ("another width in its place", [("0.03", (3000.0, 400.0))], [], True),
]


def placed_findings(folder, home, widths, leaders):
    """The check's findings on a plan of the widths and leaders against the home drawing."""
    placed = os.path.join(folder, "placed.dxf")
    drawing(placed, widths, leaders)
    return check.width_beam_findings(placed, home)


def main():
    with tempfile.TemporaryDirectory() as folder:
        home = os.path.join(folder, "home.dxf")
        drawing(home, HOME)
        results = [(what, placed_findings(folder, home, widths, leaders), expected)
                   for what, widths, leaders, expected in CASES]
    wrong = [(what, found, expected) for what, found, expected in results
             if bool(found) != expected]
    for what, found, expected in wrong:
        print(f"FAILED {what}: found {found}, expected {'one' if expected else 'none'}")
    print("generated-check-test: " + ("failed" if wrong else "passed"))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
