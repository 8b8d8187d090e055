#!/usr/bin/env python3
"""modelgen - foundation models for orva-fixture, generated from a seed or named.

    python3 tests/support/modelgen.py SEED OUT.json [--max-bays N]
    python3 tests/support/modelgen.py NAME OUT.json

SEED (an integer) chooses a model: 2 to 12 bays each way (at most N with --max-bays), unequal
spans of 2.4 to 9.6 m, foundation beams with webs of 300 to 600 mm and flanges up to 2,800 mm
wide (a narrow 300 web on some axis lines), columns offset from their axes, columns missing at
some crossings (a beam runs on over the crossing beam, into an overhang at an edge),
cantilevers, secondary beams framing into the beams, and beside the grid a pair of isolated
footings joined by a tie beam and a wall on a strip footing. The same seed gives the same model.

NAME is one of the named models:
    grid6x6         spans 4.2/3.0/6.0/3.0/4.2/3.6 by 3.0/4.5/3.0/6.0/3.0/3.3 m
    grid12x12       12 x 12 bays of 3.0 m
    m3x4            spans 5.4/8.1/3.6 by 6.6/4.5/7.2/5.1 m, a 2,400 flange, a 1.8 m cantilever
                    on axis A past axis 4
    m3x4-noA4       m3x4 without the column at A/4: beam A runs on over axis 4's beam into its
                    overhang
    m3x4-secondary  m3x4 with a secondary beam framing into the beams

OUT.json is a model description in the format of examples/demo/foundation.json. Printed on
standard output: one line "pressure KPA", the soil pressure to derive its results with
(orva-fixture results --derive OUT.json --pressure KPA --beam-table DIR). Every model is sound:
sections deep and wide enough for the moments and shears of the derived results, elements longer
than the offsets at their ends. Python 3, standard library only."""
import json
import math
import random
import sys

# Axis letters as drawings use them: I, O and Z are left out (read as 1, 0 and 2).
LETTERS = "ABCDEFGHJKLMNPQRSTUVWXY"
FORMULAS = [
    {"corner": "C22", "side1": "2C20", "side2": "2C20", "stirrup": "A8"},
    {"corner": "C25", "side1": "3C22", "side2": "3C22", "stirrup": "A10"},
]
PARAMS = {"axisNumbering1": 3, "axisNumbering2": 3, "planValue": 0.0,
          "paper": [2.0, 100.0, 50.0], "item7": 0, "param1": 1.0, "param2": 1.0,
          "param3": 0.0, "param4": 0, "param5": 0, "param7": 0}
# Concrete C30 and main bars of 360 N/mm2, as the derived results declare them.
FC, FT, FY = 14.3, 1.43, 360.0


class Model:
    """A model description under construction: nodes, axis lines, sections and members."""

    def __init__(self, header):
        self.header = header
        self.nodes = []        # [x, y] mm
        self.index = {}        # (x, y) -> node number from 1
        self.axes = []         # {"name", "nodes"}
        self.sections = []     # foundation-beam sections
        self.beams = []        # foundation beams
        self.column_types = []
        self.columns = []
        self.extras = {}       # tie beams, walls, strip footings, isolated footings

    def node(self, x, y):
        key = (int(round(x)), int(round(y)))
        if key not in self.index:
            self.nodes.append(list(key))
            self.index[key] = len(self.nodes)
        return self.index[key]

    def section(self, b, h, width, name):
        """A foundation-beam section (mm): web b x h, flange bottomWidth `width`."""
        flange = width > b
        self.sections.append({
            "b": b, "h": h, "bottomWidth": width if flange else b,
            "flange1": min(400, max(250, h // 4)) if flange else 0,
            "flange2": 200 if flange else 0,
            "bottom": -2.5, "value7": 0, "name": name})
        return len(self.sections)

    def column_type(self, size):
        for k, t in enumerate(self.column_types):
            if t["b"] == size and t["h"] == size:
                return k + 1
        self.column_types.append({"b": size, "h": size})
        return len(self.column_types)

    def column(self, node, size, dx=0, dy=0):
        c = {"node": node, "type": self.column_type(size), "name": "KZ%d" % self.column_type(size),
             "formula": 1 if size <= 500 else 2}
        if dx:
            c["dx"] = dx
        if dy:
            c["dy"] = dy
        self.columns.append(c)

    def line(self, name, points, section):
        """An axis line through `points` (in order) with a foundation beam between each pair."""
        ids = [self.node(x, y) for x, y in points]
        self.axes.append({"name": name, "nodes": ids})
        axis = len(self.axes)
        for a, b in zip(ids, ids[1:]):
            self.beams.append({"section": section, "i": a, "j": b, "axis": axis, "extra": 0})
        return axis

    def description(self):
        d = {"header": self.header, "nodes": self.nodes, "axes": self.axes,
             "columnTypes": self.column_types, "columns": self.columns, "formulas": FORMULAS,
             "fbeamSections": self.sections, "fbeams": self.beams}
        d.update(self.extras)
        d["params"] = PARAMS
        d["labelPrefix"] = "J"
        return d


def cumulative(spans):
    out = [0]
    for s in spans:
        out.append(out[-1] + s)
    return out


def grid_lines(m, xs, ys, x_section, y_section, overhangs=None, inserts=None):
    """The lettered axis lines along x (at each y) and the numbered ones along y (at each x).
    overhangs: {(kind, k): (before, after)} mm of cantilever past the first and last axis;
    inserts: {(kind, k): [extra coordinates along the line]} (where secondary beams frame in)."""
    overhangs = overhangs or {}
    inserts = inserts or {}
    for k, y in enumerate(ys):
        before, after = overhangs.get(("x", k), (0, 0))
        along = sorted(set(xs + inserts.get(("x", k), [])))
        pts = ([(xs[0] - before, y)] if before else []) + [(x, y) for x in along] + \
            ([(xs[-1] + after, y)] if after else [])
        m.line(LETTERS[k], pts, x_section(k))
    for k, x in enumerate(xs):
        before, after = overhangs.get(("y", k), (0, 0))
        along = sorted(set(ys + inserts.get(("y", k), [])))
        pts = ([(x, ys[0] - before)] if before else []) + [(x, y) for y in along] + \
            ([(x, ys[-1] + after)] if after else [])
        m.line(str(k + 1), pts, y_section(k))


def grid_columns(m, xs, ys, size, skip=(), offsets=None):
    offsets = offsets or {}
    for j, y in enumerate(ys):
        for i, x in enumerate(xs):
            if (i, j) in skip:
                continue
            dx, dy = offsets.get((i, j), (0, 0))
            m.column(m.node(x, y), size, dx, dy)


def annex(m, x0, y0):
    """Beside the grid: two isolated footings 6 m apart joined by a tie beam, and 6 m farther a
    wall on a strip footing, on axis lines of their own."""
    f1, f2 = m.node(x0, y0), m.node(x0, y0 + 6000)
    w1, w2 = m.node(x0 + 6000, y0), m.node(x0 + 6000, y0 + 6000)
    number = sum(1 for a in m.axes if a["name"].isdigit()) + 1
    m.axes.append({"name": str(number), "nodes": [f1, f2]})
    tie_axis = len(m.axes)
    m.axes.append({"name": str(number + 1), "nodes": [w1, w2]})
    wall_axis = len(m.axes)
    for n in (f1, f2):
        m.column(n, 400)
    m.extras.update({
        "wallSections": [240],
        "walls": [{"i": w1, "j": w2, "axis": wall_axis, "section": 1}],
        "tieSections": [{"b": 250, "h": 500, "bar1": 203016, "bar2": 8200, "elevation": -1.3,
                         "name": "LL1"}],
        "tieBeams": [{"i": f1, "j": f2, "axis": tie_axis, "section": 1}],
        "stripSections": [{"kind": 6, "bwall": 2400, "b": 1200, "h": 300, "bottom": -1.5,
                           "name": "TJ1"}],
        "stripFootings": [{"i": w1, "j": w2, "axis": wall_axis, "section": 1}],
        "footingTypes": [{"values": [2, 2, 0, -1500, 0, 0, 12.150, 12.150, 2400, 1400, 2400,
                                     1400, 300, 300, 0, 0, 1, 1, 17], "name": "J1"}],
        "footings": [{"node": f1, "type": 1}, {"node": f2, "type": 1}],
    })


def sound_pressure(sections, longest, ceiling=150):
    """The largest soil pressure (kPa, a multiple of 10, at most `ceiling`) under which every
    section keeps its support bars within 1.2 % of its web and its shear within a third of the
    web's limit 0.25 fc b h0, on spans up to `longest` mm."""
    pressure = ceiling
    for s in sections:
        b, h0, width, span = s["b"], s["h"] - 65, s["bottomWidth"] / 1000.0, longest / 1000.0
        moment = 0.8 * 1e6 * 0.012 * b * h0 * 0.9 * h0 * FY / 1e6 / 1e6  # kN.m the bars take
        shear = 0.25 * FC * b * h0 / 1000.0 / 3.0                        # kN
        # q l^2 / 10 at a support, 0.6 q l of shear beside it.
        pressure = min(pressure, moment * 10 / (width * span * span), shear / (0.6 * width * span))
    return max(40, int(pressure // 10) * 10)


def depth_for(span):
    """A foundation beam's height for its longest span: a sixth of it, 700 to 1,800 mm."""
    return max(700, min(1800, int(math.ceil(span / 6.0 / 100.0)) * 100))


def generated(seed, max_bays):
    rng = random.Random(seed)
    nx, ny = rng.randint(2, max_bays), rng.randint(2, max_bays)
    steps = list(range(2400, 9601, 300))
    xspans = [rng.choice(steps) for _ in range(nx)]
    yspans = [rng.choice(steps) for _ in range(ny)]
    xs, ys = cumulative(xspans), cumulative(yspans)
    m = Model(("SEED %d" % seed)[:20])
    longest = max(xspans + yspans)
    h = depth_for(longest)
    webs = [300, 350, 400, 450, 500, 550, 600]
    main_b = rng.choice(webs[2:])
    # Flanges leave at least 1.2 m clear in the shortest bay (a secondary beam halves one of 5.4
    # m or more): wider ones would meet, a raft rather than beams.
    widest = max(main_b, min(2800, min(xspans + yspans + [2700]) - 1200))
    main_w = min(widest, main_b + rng.choice(range(0, 2401, 100)))
    inner_b = rng.choice(webs)
    inner_w = max(inner_b, min(widest, inner_b + rng.choice(range(0, 2001, 100))))
    s_main = m.section(main_b, h, main_w, "JL1")
    s_inner = m.section(inner_b, max(700, h - 200), inner_w, "JL2")
    s_narrow = m.section(300, max(700, h - 200), min(2000, inner_w), "JL3")
    narrow_kind = rng.choice("xy")
    narrow_k = rng.randint(1, (ny if narrow_kind == "x" else nx) - 1)

    def section_of(kind, count):
        def pick(k):
            if kind == narrow_kind and k == narrow_k:
                return s_narrow
            return s_main if k in (0, count - 1) else s_inner
        return pick

    # Cantilevers at the edges of some lines (0.9 to 2.4 m), both ends of a line apart.
    overhangs = {}
    for kind, count in (("x", ny + 1), ("y", nx + 1)):
        for k in range(count):
            if rng.random() < 0.25:
                overhangs[(kind, k)] = (rng.choice([0, 0, 900, 1500, 1800]),
                                        rng.choice([0, 1200, 1800, 2400]))
    # A secondary beam in one wide bay, framing into the lettered beams at its middle.
    inserts, secondary = {}, None
    wide = [i for i, s in enumerate(xspans) if s >= 5400]
    if wide and rng.random() < 0.5:
        i = rng.choice(wide)
        secondary = (i, xs[i] + xspans[i] // 2)
        for k in range(ny + 1):
            inserts.setdefault(("x", k), []).append(secondary[1])
    grid_lines(m, xs, ys, section_of("x", ny + 1), section_of("y", nx + 1), overhangs, inserts)
    if secondary:
        s_sec = m.section(300 if rng.random() < 0.5 else 400, max(700, h - 400),
                          min(1500, inner_w), "JL4")
        m.line("%d/1" % (secondary[0] + 1), [(secondary[1], y) for y in ys], s_sec)
    # Columns: offset at some nodes; missing at some interior crossings and at some edge nodes
    # a cantilever runs on past (the beam is carried by the crossing beam there).
    skip, offsets = set(), {}
    for j in range(ny + 1):
        for i in range(nx + 1):
            interior = 0 < i < nx and 0 < j < ny
            runs_on = (i == nx and overhangs.get(("x", j), (0, 0))[1]) or \
                (j == ny and overhangs.get(("y", i), (0, 0))[1])
            if (interior or runs_on) and rng.random() < 0.08:
                skip.add((i, j))
            elif rng.random() < 0.2:
                offsets[(i, j)] = (rng.choice([-150, -100, -50, 50, 100, 150]) if rng.random() < 0.5
                                   else 0, rng.choice([-100, -50, 50, 100]))
    grid_columns(m, xs, ys, rng.choice([400, 500, 600]), skip, offsets)
    if rng.random() < 0.5:
        right = xs[-1] + max([o[1] for (kind, _), o in overhangs.items() if kind == "x"] + [0])
        annex(m, right + 6000, ys[0])
    return m, sound_pressure(m.sections, longest)


def named_grid(header, xspans, yspans):
    m = Model(header)
    xs, ys = cumulative(xspans), cumulative(yspans)
    outer = m.section(500, 1200, 1800, "JL1")
    inner = m.section(400, 1000, 1500, "JL2")

    def pick(count):
        return lambda k: outer if k in (0, count - 1) else inner
    grid_lines(m, xs, ys, pick(len(ys)), pick(len(xs)))
    grid_columns(m, xs, ys, 500)
    return m, 150


def three_by_four(variant):
    xspans, yspans = [5400, 8100, 3600], [6600, 4500, 7200, 5100]
    xs, ys = cumulative(xspans), cumulative(yspans)
    m = Model(variant.upper())
    lettered = m.section(500, 1200, 2400, "JL1")
    numbered = m.section(500, 1200, 1800, "JL2")
    inserts = {}
    if variant == "m3x4-secondary":
        mid = xs[1] + xspans[1] // 2
        inserts = {("x", k): [mid] for k in range(len(ys))}
    grid_lines(m, xs, ys, lambda k: lettered, lambda k: numbered, {("x", 0): (0, 1800)}, inserts)
    if variant == "m3x4-secondary":
        m.line("2/1", [(mid, y) for y in ys], m.section(400, 900, 1200, "JL3"))
    skip = {(3, 0)} if variant == "m3x4-noA4" else set()
    grid_columns(m, xs, ys, 600, skip)
    return m, 120


NAMED = {
    "grid6x6": lambda: named_grid("GRID 6 X 6", [4200, 3000, 6000, 3000, 4200, 3600],
                                  [3000, 4500, 3000, 6000, 3000, 3300]),
    "grid12x12": lambda: named_grid("GRID 12 X 12", [3000] * 12, [3000] * 12),
    "m3x4": lambda: three_by_four("m3x4"),
    "m3x4-noA4": lambda: three_by_four("m3x4-noA4"),
    "m3x4-secondary": lambda: three_by_four("m3x4-secondary"),
}


def main(argv):
    usage = "usage: modelgen.py SEED|NAME OUT.json [--max-bays N]  (NAME: %s)" % ", ".join(NAMED)
    args = argv[1:]
    max_bays = 12
    if "--max-bays" in args:
        k = args.index("--max-bays")
        try:
            max_bays = int(args[k + 1])
        except (IndexError, ValueError):
            sys.exit(usage)
        if not 2 <= max_bays <= 12:
            sys.exit("modelgen: --max-bays %d: 2 to 12 bays are generated" % max_bays)
        del args[k:k + 2]
    if len(args) != 2:
        sys.exit(usage)
    what, out = args
    if what in NAMED:
        model, pressure = NAMED[what]()
    else:
        try:
            seed = int(what)
        except ValueError:
            sys.exit("modelgen: %s is neither a seed nor a named model (%s)"
                     % (what, ", ".join(NAMED)))
        model, pressure = generated(seed, max_bays)
    with open(out, "w") as f:
        json.dump(model.description(), f, indent=1)
        f.write("\n")
    print("pressure %d" % pressure)


if __name__ == "__main__":
    main(sys.argv)
