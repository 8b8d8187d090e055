#!/usr/bin/env python3
"""demo-dxfcheck [FOLDER] - the plan pictures the demo writes, checked as a draughtsman would.
demo-dxfcheck [--paper UNITS] FILE.dxf... - the drawings named, nothing known of them (UNITS:
drawing units per paper millimetre, for the marks' digits).

For every DXF of the table below (in FOLDER, build/demo by default), or every FILE named:
  zero      no LINE of no length (0.1 drawing units)
  dup       no LINE drawn twice on one layer (same ends to 0.1)
  layer0    nothing on layer "0" (model space; a block's own entities are the block's)
  square    every dimension between points on one horizontal or vertical line is a rotated one
  defpoint  every linear dimension's two definition points lie on a drawn entity that is not a
            dimension (a line, polyline, circle or arc, to 0.5 % of the dimension's length and
            at least 1 drawing unit), or lie on the prolongation of a drawn edge that runs
            along the extension lines, on the side away from the dimension line, with nothing
            drawn between them farther than the extension line's length (an extension line
            that continues its edge and stops short of it, or starts clear of the outline)
  chain     the parts of every chain (dimensions end to end on one dimension line, or arc
            lengths end to end on one arc) add up, as printed, to the overall dimension that
            spans them on a parallel line (a concentric arc) with its extension lines reaching
            the chain's (not a dimension of another figure that merely lines up with it)
  text      no two texts overlap: TEXT, MTEXT, the texts and ATTRIBs of inserts and the
            dimensions' own numbers, each box estimated from its insertion point, height, width
            factor (its own or its style's), rotation and alignment, each character as wide as the host's PNG
            renderer draws it (its font's advances, read from platform/cadhost/textlayout.cpp),
            and drawn in by 5 % of its height on every side so that boxes that only touch do
            not count
  crossed   no text is crossed by a line, polyline, arc or circle at more than 30 degrees to the
            text's baseline, through the shrunk box (touching its edge does not count), nor struck
            out lengthwise by one nearer the baseline's direction that runs through the middle
            of the box (30 % to 70 % of its height) for a quarter of its length; a text's
            own leader (a line of the text's layer, not another dimension's, that ends at or
            near its box; no dimension's or symbol's line leads to a text) and a dimension's or
            a symbol's own lines through its own texts (a mark's circle round its number) do
            not count
  baseline  no line that is not the text's own runs along its baseline: a line within 30 degrees
            of the baseline, through the band from 10 % of the text's height under it to 30 %
            over it for a quarter of the text's length, that passes through the characters' feet
            (more than 5 % over the baseline: a level's text with another dimension's extension
            line just over its own line, a name on a member's face), or on which a text stands
            that runs on more than three text heights past both its ends on the text's own layer
            (a name on its member's edge); a text's own underline or leader (a line of its layer
            ending within three heights of it), a dimension's own lines, and another layer's line
            the text stands on (a bar's label on its bar) do not count
  border    no text runs into the sheet's frame: no edge of a closed rectangle round most of the
            drawing's texts passes through a text's box
  mark      every bar mark's digits (a numbered circle) stand at least 2.5 mm high on paper, at
            the picture's scale (PAPER below); a picture with marks and no scale is a finding
  weight    every row of a slab steel table ("底板钢筋表": the columns under "规格", "长度", "根数"
            and "重量") weighs its count times its length times the unit weight of its diameter
            (7850 kg/m3), to half a kilogram and 0.5 % of the weight
A finding that the table lists as known for its picture is reported but does not fail: a kind
alone (every finding of that kind is known there) or a kind and a piece of the finding's text.
Exit status 1 when a finding is not known. Needs python3 with ezdxf (Debian: python3-ezdxf)."""
import math
import os
import re
import sys
from collections import Counter, defaultdict

try:
    import ezdxf
    import ezdxf.path
except ImportError:
    sys.exit("demo-dxfcheck: needs ezdxf (apt-get install python3-ezdxf)")

# Picture -> the findings known there: a kind (all its findings) or a kind and a piece of the
# finding's text, with the reason above each.
PICTURES = {
    "plan.dxf": set(),
    "plan-cracks.dxf": set(),
    "plan-edited.dxf": set(),
    "table-plan.dxf": set(),
    "edit-before.dxf": set(),
    "edit-on.dxf": set(),
    "edit-off.dxf": set(),
    "edit-reopen.dxf": set(),
    "dims.dxf": set(),
    "labels.dxf": set(),
    "plantexts.dxf": set(),
    "axes.dxf": set(),
    "axes-picked.dxf": set(),
    "axes-radial.dxf": set(),
    "footingdetails.dxf": set(),
    "isolatedfootings.dxf": set(),
    "wing-details.dxf": set(),
    "raft.dxf": set(),
    "secondary.dxf": set(),
    "slab-beams.dxf": set(),
    "slab-columns.dxf": set(),
    "slab-through.dxf": set(),
}

# Drawing units per paper millimetre of the pictures that hold bar marks.
PAPER = {
    "isolatedfootings.dxf": 1.0,
    "slab-beams.dxf": 100.0,
    "slab-columns.dxf": 100.0,
    "slab-through.dxf": 100.0,
}
MIN_MARK_DIGITS = 2.5  # mm on paper, as every other text of the drawings


def key(x, y):
    return (round(x, 1), round(y, 1))


def line_findings(msp):
    out = []
    seen = Counter()
    for e in msp.query("LINE"):
        a, b = key(e.dxf.start.x, e.dxf.start.y), key(e.dxf.end.x, e.dxf.end.y)
        if math.dist(a, b) < 0.1:
            out.append(("zero", f"{e.dxf.layer} at {a}"))
        seen[(e.dxf.layer,) + tuple(sorted((a, b)))] += 1
    for (layer, a, b), n in seen.items():
        if n > 1:
            out.append(("dup", f"{layer} {a}-{b} x{n}"))
    return out


def segments(msp):
    """Every drawn segment, circle and arc outside the dimensions, for the point tests."""
    segs, rounds = [], []

    def add(e):
        t = e.dxftype()
        if t == "LINE":
            segs.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
        elif t == "LWPOLYLINE":
            pts = [(p[0], p[1]) for p in e.get_points()]
            if e.closed and pts:
                pts.append(pts[0])
            segs.extend(zip(pts, pts[1:]))
        elif t in ("CIRCLE", "ARC"):
            rounds.append((e.dxf.center.x, e.dxf.center.y, e.dxf.radius))
        elif t == "INSERT":
            for v in e.virtual_entities():
                add(v)

    for e in msp:
        if e.dxftype() != "DIMENSION":
            add(e)
    return segs, rounds


def on_drawing(p, segs, rounds, tol):
    for (ax, ay), (bx, by) in segs:
        dx, dy = bx - ax, by - ay
        n = dx * dx + dy * dy
        t = 0.0 if n == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / n))
        if math.dist(p, (ax + t * dx, ay + t * dy)) <= tol:
            return True
    return any(abs(math.dist(p, (cx, cy)) - r) <= tol or math.dist(p, (cx, cy)) <= tol
               for cx, cy, r in rounds)


def first_crossing(p, v, length, segs, tol):
    """The distance from p along the unit direction v, up to length, to the first drawn segment
    that the ray meets (None when it meets none)."""
    best = None
    for (ax, ay), (bx, by) in segs:
        sx, sy = bx - ax, by - ay
        den = v[0] * sy - v[1] * sx
        if abs(den) < 1e-9:
            continue
        qx, qy = ax - p[0], ay - p[1]
        t = (qx * sy - qy * sx) / den  # along the ray
        r = (qx * v[1] - qy * v[0]) / den  # along the segment
        if -tol <= t <= length and -1e-6 <= r <= 1 + 1e-6:
            t = max(t, 0.0)
            best = t if best is None else min(best, t)
    return best


def continues_an_edge(p, d, u, segs, tol):
    """Whether p, where an extension line starts, lies on the prolongation of a drawn edge that
    runs along the extension lines (across the dimension line with direction u through d), on
    the side away from the dimension line: the extension line continues the edge and stops
    short of it, as a draughtsman draws it. Going from p towards the edge the prolongation either
    meets nothing before the edge (the extension line is only shortened) or first meets the
    drawing within the extension line's own length (extension lines that start on one line clear
    of an outline, whatever edge inside it they continue); a prolongation that runs across other
    parts of the drawing farther out does not count."""
    w = (-u[1], u[0])
    reach = (d[0] - p[0]) * w[0] + (d[1] - p[1]) * w[1]  # from p to the dimension line, along w
    if abs(reach) <= tol:
        return False
    away = (-w[0], -w[1]) if reach > 0 else w
    edge = None
    for (ax, ay), (bx, by) in segs:
        sx, sy = bx - ax, by - ay
        n = math.hypot(sx, sy)
        if n == 0 or abs(sx * u[0] + sy * u[1]) > 1e-3 * n:
            continue  # of no length, or not along the extension lines
        if abs((p[0] - ax) * u[0] + (p[1] - ay) * u[1]) > tol:
            continue  # its line does not pass through p
        near = min((ax - p[0]) * away[0] + (ay - p[1]) * away[1],
                   (bx - p[0]) * away[0] + (by - p[1]) * away[1])
        if near > 0:
            edge = near if edge is None else min(edge, near)
    if edge is None:
        return False
    met = first_crossing(p, away, edge, segs, tol)
    return met is None or met <= abs(reach) or met >= edge - tol


def number(text):
    s = text.replace("<>", "").strip()
    return float(s) if re.fullmatch(r"-?\d+(\.\d+)?", s) else None


def dimension_findings(msp):
    out = []
    segs, rounds = segments(msp)
    rows = defaultdict(list)  # (angle, offset of the dimension line) -> (from, to, value)
    arcs = defaultdict(list)  # (centre, radius) -> (from, to, value): arc-length chains
    for e in msp.query("DIMENSION"):
        kind = e.dimtype & 7
        if kind == 5:
            c, p1, p2 = e.dxf.defpoint4, e.dxf.defpoint2, e.dxf.defpoint3
            value = number(e.dxf.text)
            if value is not None:
                a1 = math.degrees(math.atan2(p1.y - c.y, p1.x - c.x))
                a2 = math.degrees(math.atan2(p2.y - c.y, p2.x - c.x))
                if a2 < a1:
                    a2 += 360.0
                radius = round(math.dist((c.x, c.y), (p1.x, p1.y)), 0)
                arcs[(key(c.x, c.y), radius)].append((round(a1, 3), round(a2, 3), value))
            continue
        if kind not in (0, 1):
            continue
        p1, p2 = e.dxf.defpoint2, e.dxf.defpoint3
        dx, dy = abs(p2.x - p1.x), abs(p2.y - p1.y)
        length = math.hypot(dx, dy)
        if kind == 1 and (dy <= 1e-4 * dx or dx <= 1e-4 * dy):
            out.append(("square", f"aligned {e.dxf.text!r} at {key(p1.x, p1.y)}"))
        tol = max(1.0, 0.005 * length)
        if kind == 0:
            a = math.radians(e.dxf.get("angle", 0.0))
            u = (math.cos(a), math.sin(a))
        else:
            u = ((p2.x - p1.x) / length, (p2.y - p1.y) / length) if length else (1.0, 0.0)
        d = (e.dxf.defpoint.x, e.dxf.defpoint.y)
        for p in (p1, p2):
            if not on_drawing((p.x, p.y), segs, rounds, tol) and \
                    not continues_an_edge((p.x, p.y), d, u, segs, tol):
                out.append(("defpoint", f"{e.dxf.text!r} point {key(p.x, p.y)} on nothing drawn"))
        value = number(e.dxf.text)
        if value is None:
            continue
        angle = round(e.dxf.get("angle", 0.0) % 180.0, 3) if kind == 0 else round(
            math.degrees(math.atan2(p2.y - p1.y, p2.x - p1.x)) % 180.0, 3)
        a = math.radians(angle)
        u, w = (math.cos(a), math.sin(a)), (-math.sin(a), math.cos(a))
        d = e.dxf.defpoint
        offset = round(d.x * w[0] + d.y * w[1], 0)
        s, t = sorted((p1.x * u[0] + p1.y * u[1], p2.x * u[0] + p2.y * u[1]))
        across = [p.x * w[0] + p.y * w[1] for p in (p1, p2)] + [offset]
        rows[(angle, offset)].append((round(s, 1), round(t, 1), value,
                                      (min(across), max(across))))
    # Arc chains as straight ones: the centre in place of the direction, the radius in place of
    # the line's offset, angles in place of positions.
    everywhere = (-math.inf, math.inf)
    out += chain_findings({(c, 0.0, r): [p + (everywhere,) for p in parts]
                           for (c, r), parts in arcs.items()}, 0.01)
    out += chain_findings({(angle, 0.0, offset): parts for (angle, offset), parts in rows.items()},
                          0.5)
    return out


def chain_findings(rows, touch):
    """A chain: parts end to end on one line; its overall: one dimension from the chain's first
    to its last point on a parallel line (same direction, other offset) whose extension lines
    reach the chain's (each part's reach across the line: from its measured points to its line),
    so that a dimension of another figure that merely lines up with the chain is not its overall."""
    out = []
    for (angle, _, offset), parts in rows.items():
        parts.sort()
        chain = [parts[0]]
        for p in parts[1:] + [None]:
            if p is not None and abs(p[0] - chain[-1][1]) <= touch:
                chain.append(p)
                continue
            if len(chain) > 1:
                first, last = chain[0][0], chain[-1][1]
                total = sum(c[2] for c in chain)
                low, high = min(c[3][0] for c in chain), max(c[3][1] for c in chain)
                for (angle2, _, offset2), others in rows.items():
                    if angle2 != angle or offset2 == offset:
                        continue
                    for s, t, v, (low2, high2) in others:
                        if abs(s - first) <= touch and abs(t - last) <= touch and \
                                low2 <= high + touch and high2 >= low - touch and \
                                abs(v - total) > 0.01:
                            out.append(("chain", f"parts {[c[2] for c in chain]} = {total:g}, "
                                                 f"overall {v:g} (at {angle})"))
            chain = [p] if p is not None else []
    return out


def _renderer_advances():
    """The host renderer's advances over its capital height: the printable ASCII characters,
    a Chinese character over its ink height, and a grade symbol, read from the host's layout."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "cadhost",
                        "textlayout.cpp")
    with open(path, encoding="utf-8") as f:
        src = f.read()
    table = re.search(r"kAsciiAdvance\[95\]\s*=\s*\{([^}]*)\}", src)
    consts = dict(re.findall(r"constexpr double (k\w+) = ([\d.]+);", src))
    if table is None or not {"kPairAdvance", "kGradeAdvance", "kCapHeight", "kPairHeight"} <= set(consts):
        sys.exit(f"demo-dxfcheck: no font advances in {path}")
    ascii_ = [int(v) for v in table.group(1).replace("\n", " ").split(",") if v.strip()]
    if len(ascii_) != 95:
        sys.exit(f"demo-dxfcheck: {len(ascii_)} ASCII advances in {path}, 95 expected")
    cap = float(consts["kCapHeight"])
    return ([a / cap for a in ascii_], float(consts["kPairAdvance"]) / float(consts["kPairHeight"]),
            float(consts["kGradeAdvance"]) / cap)


ASCII_ADVANCE, PAIR_ADVANCE, GRADE_ADVANCE = _renderer_advances()


def glyph_width(text, height, factor):
    """The width of a one-line text as the host's renderer draws it: each character's advance at
    the character width (height times the width factor). Control codes (%%c, %%132 and the like)
    stand for one grade symbol."""
    s = re.sub(r"%%\d{3}|%%[cdpCDP]", "\x01", text)
    units = 0.0
    for ch in s:
        if ch == "\x01":
            units += GRADE_ADVANCE
        elif ord(ch) > 255:
            units += PAIR_ADVANCE
        else:
            units += ASCII_ADVANCE[ord(ch) - 32 if 32 <= ord(ch) <= 126 else 0]
    return units * height * factor


def mtext_lines(e):
    try:
        return e.plain_text(split=True)
    except TypeError:  # older ezdxf
        return e.plain_text().split("\n")


def box(p, u, w, h, dx, dy):
    """The four corners of a w x h box whose lower left corner is (dx, dy) from p in the frame
    of the unit baseline direction u."""
    c, s = u
    return [(p[0] + a * c - b * s, p[1] + a * s + b * c)
            for a, b in ((dx, dy), (dx + w, dy), (dx + w, dy + h), (dx, dy + h))]


def text_box(e, doc):
    """The corners of a TEXT's, ATTRIB's or MTEXT's box (None for an empty one)."""
    if e.dxftype() == "MTEXT":
        lines = [ln for ln in mtext_lines(e)]
        if not "".join(lines).strip():
            return None
        h = e.dxf.char_height
        factor = 1.0
        w = max(glyph_width(ln, h, factor) for ln in lines)
        if e.dxf.hasattr("width") and e.dxf.width > 0:
            w = min(w, e.dxf.width)
        spacing = 5.0 / 3.0 * h * e.dxf.get("line_spacing_factor", 1.0)
        tall = h + spacing * (len(lines) - 1)
        ap = e.dxf.get("attachment_point", 1)
        dx = -{0: 0.0, 1: 0.5, 2: 1.0}[(ap - 1) % 3] * w
        dy = -{0: 0.0, 1: 0.5, 2: 1.0}[(ap - 1) // 3] * tall
        if e.dxf.hasattr("text_direction"):
            v = e.dxf.text_direction
            a = math.atan2(v.y, v.x)
        else:
            a = math.radians(e.dxf.get("rotation", 0.0))
        p = e.dxf.insert
        return box((p.x, p.y), (math.cos(a), math.sin(a)), w, tall, dx, -tall - dy)
    text = e.dxf.text
    if not text.strip():
        return None
    h = e.dxf.height
    factor = e.dxf.get("width", 1.0)
    if factor == 1.0 and e.dxf.style in doc.styles:
        factor = doc.styles.get(e.dxf.style).dxf.get("width", 1.0) or 1.0
    w = glyph_width(text, h, factor)
    ha, va = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    a = math.radians(e.dxf.get("rotation", 0.0))
    p = e.dxf.insert
    if ha in (3, 5) and e.dxf.hasattr("align_point"):  # aligned, fit: between the two points
        q = e.dxf.align_point
        a = math.atan2(q.y - p.y, q.x - p.x)
        w = max(w if ha == 5 else 0.0, math.dist((p.x, p.y), (q.x, q.y)))
        return box((p.x, p.y), (math.cos(a), math.sin(a)), w, h, 0.0, 0.0)
    if (ha or va) and e.dxf.hasattr("align_point"):
        p = e.dxf.align_point
    dx = {0: 0.0, 1: -w / 2, 2: -w, 4: -w / 2}.get(ha, 0.0)
    dy = -h / 2 if ha == 4 else {0: 0.0, 1: 0.0, 2: -h / 2, 3: -h}.get(va, 0.0)
    return box((p.x, p.y), (math.cos(a), math.sin(a)), w, h, dx, dy)


def shrunk(corners):
    """A text's box drawn in by a twentieth of its height on every side, so that boxes that only
    touch do not count; a long text's ends are not let off more than a short one's."""
    return grown(corners, -0.05 * math.dist(corners[0], corners[3]))


def grown(corners, by):
    """A box's corners moved out by `by` on every side."""
    (px, py), (qx, qy), (rx, ry) = corners[0], corners[1], corners[3]
    lu, lv = math.hypot(qx - px, qy - py), math.hypot(rx - px, ry - py)
    u = ((qx - px) / lu, (qy - py) / lu) if lu else (1.0, 0.0)
    v = ((rx - px) / lv, (ry - py) / lv) if lv else (-u[1], u[0])
    return [(x + (su * u[0] + sv * v[0]) * by, y + (su * u[1] + sv * v[1]) * by)
            for (x, y), (su, sv) in zip(corners, ((-1, -1), (1, -1), (1, 1), (-1, 1)))]


def separated(a, b):
    """Whether two convex quadrilaterals are apart (an axis of one of their edges separates
    them; boxes that only touch are apart)."""
    for poly in (a, b):
        for i in range(4):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
            nx, ny = y2 - y1, x1 - x2
            pa = [nx * x + ny * y for x, y in a]
            pb = [nx * x + ny * y for x, y in b]
            if max(pa) <= min(pb) + 1e-9 or max(pb) <= min(pa) + 1e-9:
                return True
    return False


def flattened(e, layer, owner, out):
    """Appends (layer, owner, a, b) for each straight piece of a drawn entity; entities of a
    block drawn on "0" take the insert's (the dimension's) layer."""
    t = e.dxftype()
    lay = layer if e.dxf.get("layer", "0") == "0" and layer else e.dxf.get("layer", "0")
    if t == "LINE":
        out.append((lay, owner, (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
    elif t in ("LWPOLYLINE", "POLYLINE", "ARC", "CIRCLE"):
        pts = [(v.x, v.y) for v in ezdxf.path.make_path(e).flattening(10.0, segments=8)]
        out.extend((lay, owner, a, b) for a, b in zip(pts, pts[1:]))


def texts_and_strokes(msp, doc):
    """The texts (layer, owner, text, corners) and the straight pieces (layer, owner, a, b) of
    the drawing; owner ties a dimension's number to its own lines."""
    texts, strokes = [], []
    for e in msp:
        t = e.dxftype()
        if t in ("TEXT", "MTEXT"):
            c = text_box(e, doc)
            if c:
                texts.append((e.dxf.layer, None, e.dxf.text if t == "TEXT" else e.plain_text(), c))
        elif t == "INSERT":
            # A symbol's own texts and lines belong together (a mark's number in its circle,
            # a frame's titles in their cells); its lines are no other text's leader.
            symbol = ("symbol", e.dxf.handle)
            for a in e.attribs:
                c = text_box(a, doc)
                if c:
                    texts.append((a.dxf.layer, symbol, a.dxf.text, c))
            for v in e.virtual_entities():
                if v.dxftype() in ("TEXT", "MTEXT"):
                    c = text_box(v, doc)
                    if c:
                        layer = e.dxf.layer if v.dxf.get("layer", "0") == "0" else v.dxf.layer
                        texts.append((layer, symbol,
                                      v.dxf.text if v.dxftype() == "TEXT" else v.plain_text(), c))
                else:
                    flattened(v, e.dxf.layer, symbol, strokes)
        elif t == "DIMENSION":
            for v in e.virtual_entities():
                if v.dxftype() in ("TEXT", "MTEXT"):
                    c = text_box(v, doc)
                    if c:
                        texts.append((e.dxf.layer, e.dxf.handle,
                                      v.dxf.text if v.dxftype() == "TEXT" else v.plain_text(), c))
                else:
                    flattened(v, e.dxf.layer, e.dxf.handle, strokes)
        else:
            flattened(e, None, None, strokes)
    return texts, strokes


class Grid:
    """Boxes by the square cells they cover, so that a stroke or a box meets only its
    neighbours."""

    def __init__(self, size):
        self.size = size
        self.cells = defaultdict(list)

    def cell(self, x, y):
        return (math.floor(x / self.size), math.floor(y / self.size))

    def add(self, i, corners):
        (x0, y0), (x1, y1) = self.cell(*min(corners)), self.cell(*max(corners))
        ys = [y for _, y in corners]
        y0, y1 = math.floor(min(ys) / self.size), math.floor(max(ys) / self.size)
        for gx in range(x0, x1 + 1):
            for gy in range(y0, y1 + 1):
                self.cells[(gx, gy)].append(i)

    def near_segment(self, a, b):
        n = max(1, math.ceil(math.dist(a, b) / (self.size / 2)))
        found = set()
        for k in range(n + 1):
            gx, gy = self.cell(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n)
            for ox in (-1, 0, 1):
                for oy in (-1, 0, 1):
                    found.update(self.cells.get((gx + ox, gy + oy), ()))
        return found


def clipped(a, b, corners):
    """The part of segment a-b inside a box (its corners in order) as parameters (t0, t1) along
    a-b, or None."""
    (px, py), (qx, qy), (rx, ry) = corners[0], corners[1], corners[3]
    ux, uy, vx, vy = qx - px, qy - py, rx - px, ry - py
    lu, lv = math.hypot(ux, uy), math.hypot(vx, vy)
    if lu == 0 or lv == 0:
        return None
    t0, t1 = 0.0, 1.0
    for ex, ey, length in ((ux / lu, uy / lu, lu), (vx / lv, vy / lv, lv)):
        s = (a[0] - px) * ex + (a[1] - py) * ey
        d = (b[0] - a[0]) * ex + (b[1] - a[1]) * ey
        if abs(d) < 1e-12:
            if s <= 0 or s >= length:
                return None
            continue
        lo, hi = (0 - s) / d, (length - s) / d
        if lo > hi:
            lo, hi = hi, lo
        t0, t1 = max(t0, lo), min(t1, hi)
        if t0 >= t1:
            return None
    return t0, t1


def struck_through(a, b, corners, length):
    """Whether segment a-b, within 30 degrees of a text's baseline, runs through the middle of
    its box (the band from 30 % to 70 % of its height) for a quarter of the box's length or
    more: a line that strikes the text out lengthwise. One along the baseline or the top edge
    does not."""
    up = [(x - y) for x, y in zip(corners[3], corners[0])]
    band = [(corners[0][0] + 0.3 * up[0], corners[0][1] + 0.3 * up[1]),
            (corners[1][0] + 0.3 * up[0], corners[1][1] + 0.3 * up[1]),
            (corners[1][0] + 0.7 * up[0], corners[1][1] + 0.7 * up[1]),
            (corners[0][0] + 0.7 * up[0], corners[0][1] + 0.7 * up[1])]
    part = clipped(a, b, band)
    return part is not None and (part[1] - part[0]) * length >= 0.25 * math.dist(
        corners[0], corners[1])


def strokes_near_texts(strokes, texts, grid):
    """(layer, owner, a, b, length, i) for every straight piece a-b and every text i near it,
    but the pieces of the text's own dimension or symbol."""
    for layer, owner, a, b in strokes:
        length = math.dist(a, b)
        if length < 1e-9:
            continue
        for i in grid.near_segment(a, b):
            if owner is None or owner != texts[i][1]:
                yield layer, owner, a, b, length, i


def of_its_layer(layer, owner, tlayer, towner):
    """Whether a piece may be a text's own leader or underline: a line of the text's layer, not
    another dimension's, and no symbol's."""
    return layer == tlayer and (owner is None or towner is None) and not isinstance(owner, tuple)


def text_findings(msp, doc):
    texts, strokes = texts_and_strokes(msp, doc)
    out = []
    if not texts:
        return out
    heights = sorted(math.dist(c[0], c[3]) for _, _, _, c in texts)
    grid = Grid(max(1.0, 4 * heights[len(heights) // 2]))
    boxes = [shrunk(c) for _, _, _, c in texts]
    for i, b in enumerate(boxes):
        grid.add(i, b)
    where = lambda c: key(sum(x for x, _ in c) / 4, sum(y for _, y in c) / 4)
    pairs = set()
    for ids in grid.cells.values():
        for n, i in enumerate(ids):
            for j in ids[n + 1:]:
                if (i, j) not in pairs and not separated(boxes[i], boxes[j]):
                    pairs.add((i, j))
    for i, j in sorted(pairs):
        out.append(("text", f"{texts[i][2]!r} / {texts[j][2]!r} at {where(texts[i][3])}"))
    crossed = set()
    for layer, owner, a, b, length, i in strokes_near_texts(strokes, texts, grid):
        tlayer, towner, text, corners = texts[i]
        if (i, layer) not in crossed:
            c = boxes[i]
            part = clipped(a, b, c)
            if part is None or (part[1] - part[0]) * length < 0.05 * math.dist(c[0], c[3]):
                continue
            bx, by = c[1][0] - c[0][0], c[1][1] - c[0][1]
            sine = abs(bx * (b[1] - a[1]) - by * (b[0] - a[0])) / (math.hypot(bx, by) * length)
            if sine < 0.5 and not struck_through(a, b, c, length):
                continue
            # Only a text's own leader ends in it: another dimension's line ending in a number
            # strikes it even on the number's layer, and a symbol's lines lead to no text.
            if of_its_layer(layer, owner, tlayer, towner):
                near = clipped(a, b, grown(corners, 0.5 * math.dist(corners[0], corners[3])))
                if near[0] <= 0.0 or near[1] >= 1.0:
                    continue  # the text's own leader: it ends at or in the box
            crossed.add((i, layer))
            out.append(("crossed", f"{text!r} ({tlayer}) by {layer} at {where(corners)}"))
    return out


def baseline_findings(texts, strokes, grid):
    """Texts standing on, or underlined by, a line that is not their own (see the module's
    description: the band from 10 % of the height under the baseline to 30 % over it)."""
    out, found = [], set()
    for layer, owner, a, b, length, i in strokes_near_texts(strokes, texts, grid):
        tlayer, towner, text, c = texts[i]
        if i not in found:
            h = math.dist(c[0], c[3])
            bx, by = c[1][0] - c[0][0], c[1][1] - c[0][1]
            run = math.hypot(bx, by)
            if run < 1e-9 or h < 1e-9:
                continue
            sine = abs(bx * (b[1] - a[1]) - by * (b[0] - a[0])) / (run * length)
            if sine >= 0.5:
                continue  # across the text: the crossed check's
            u = (bx / run, by / run)
            v = ((c[3][0] - c[0][0]) / h, (c[3][1] - c[0][1]) / h)
            inset = 0.05 * h  # the text's ends drawn in, as its box for the other checks
            band = [(c[0][0] + inset * u[0] - 0.1 * h * v[0], c[0][1] + inset * u[1] - 0.1 * h * v[1]),
                    (c[1][0] - inset * u[0] - 0.1 * h * v[0], c[1][1] - inset * u[1] - 0.1 * h * v[1]),
                    (c[1][0] - inset * u[0] + 0.3 * h * v[0], c[1][1] - inset * u[1] + 0.3 * h * v[1]),
                    (c[0][0] + inset * u[0] + 0.3 * h * v[0], c[0][1] + inset * u[1] + 0.3 * h * v[1])]
            part = clipped(a, b, band)
            if part is None or (part[1] - part[0]) * length < 0.25 * run:
                continue
            own_layer = of_its_layer(layer, owner, tlayer, towner)
            ends = [(p[0] - c[0][0]) * u[0] + (p[1] - c[0][1]) * u[1] for p in (a, b)]
            if own_layer and (min(ends) >= -3.0 * h or max(ends) <= run + 3.0 * h):
                continue  # the text's own underline or leader: a line of its layer ending near it
            t = 0.5 * (part[0] + part[1])
            mid = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
            over = ((mid[0] - c[0][0]) * v[0] + (mid[1] - c[0][1]) * v[1]) / h
            if over <= 0.05 and not own_layer:
                continue  # standing on another layer's line (a bar's label on its bar)
            found.add(i)
            out.append(("baseline", f"{text!r} ({tlayer}) on {layer} {over:+.2f} of its height "
                                    f"over its baseline at {centre(c)}"))
    return out


def centre(c):
    return key(sum(x for x, _ in c) / 4, sum(y for _, y in c) / 4)


def frames(msp, texts):
    """The closed rectangles round most (four fifths) of the drawing's texts: the sheet's frame."""
    out = []
    if not texts:
        return out
    middles = [(sum(x for x, _ in c) / 4, sum(y for _, y in c) / 4) for _, _, _, c in texts]
    for e in msp.query("LWPOLYLINE"):
        pts = [(p[0], p[1]) for p in e.get_points()]
        if len(pts) == 5 and math.dist(pts[0], pts[4]) < 1e-6:
            pts = pts[:4]
        if len(pts) != 4 or not (e.closed or len(e) == 5):
            continue
        xs, ys = sorted({round(x, 3) for x, _ in pts}), sorted({round(y, 3) for _, y in pts})
        if len(xs) != 2 or len(ys) != 2:
            continue
        inside = sum(xs[0] <= x <= xs[1] and ys[0] <= y <= ys[1] for x, y in middles)
        if inside >= 0.8 * len(middles):
            out.append([((xs[0], ys[0]), (xs[1], ys[0])), ((xs[1], ys[0]), (xs[1], ys[1])),
                        ((xs[1], ys[1]), (xs[0], ys[1])), ((xs[0], ys[1]), (xs[0], ys[0]))])
    return out


def border_findings(msp, texts):
    out = []
    for edges in frames(msp, texts):
        for _, _, text, c in texts:
            if any(clipped(a, b, shrunk(c)) is not None for a, b in edges):
                out.append(("border", f"{text!r} on the frame at {centre(c)}"))
    return out


def mark_findings(msp, units_per_mm):
    """Bar marks (an insert of one circle and one text of digits) whose digits stand under
    MIN_MARK_DIGITS on paper."""
    out = []
    for e in msp.query("INSERT"):
        parts = list(e.virtual_entities())
        circles = [v for v in parts if v.dxftype() == "CIRCLE"]
        numbers = [v for v in parts if v.dxftype() == "TEXT" and v.dxf.text.strip().isdigit()]
        if len(circles) != 1 or len(numbers) != 1 or len(parts) != 2:
            continue
        h = numbers[0].dxf.height
        where = key(circles[0].dxf.center.x, circles[0].dxf.center.y)
        if units_per_mm is None:
            out.append(("mark", f"{numbers[0].dxf.text} at {where}: no paper scale known"))
        elif h / units_per_mm < MIN_MARK_DIGITS - 1e-3:
            out.append(("mark", f"{numbers[0].dxf.text} at {where}: digits "
                                f"{h / units_per_mm:.2f} mm in a circle of "
                                f"{2.0 * circles[0].dxf.radius / units_per_mm:.2f} mm"))
    return out


def plain(e):
    return e.dxf.text if e.dxftype() == "TEXT" else e.plain_text()


def anchor(e):
    if e.dxftype() == "TEXT" and (e.dxf.get("halign", 0) or e.dxf.get("valign", 0)) and \
            e.dxf.hasattr("align_point"):
        return e.dxf.align_point
    return e.dxf.insert


def weight_findings(msp):
    """Every row of a slab steel table: count x length x unit weight = weight."""
    heads = ("规格", "长度", "根数", "重量")
    texts = [(plain(e).strip(), anchor(e), e) for e in msp.query("TEXT MTEXT")]
    if not any(t == "底板钢筋表" for t, _, _ in texts):
        return []
    columns = {t: p for t, p, _ in texts if t in heads}
    if len(columns) != 4:
        return [("weight", "a slab steel table without its four headings")]
    xs = [columns[h].x for h in heads]
    width = xs[3] - xs[2]
    top = min(columns[h].y for h in heads)
    rows = defaultdict(dict)
    for t, p, e in texts:
        if p.y >= top or e.dxf.get("rotation", 0.0) != 0.0:
            continue
        for k, h in enumerate(heads):
            right = xs[k + 1] if k + 1 < len(xs) else xs[k] + width
            if xs[k] <= p.x < right:
                rows[round(p.y, 1)][h] = t
    out = []
    for y, row in sorted(rows.items(), reverse=True):
        if len(row) != 4:
            continue
        d = re.search(r"(\d+)\s*$", re.sub(r"%%\d{3}|%%[cdpCDP]", "", row["规格"]))
        try:
            length, count, weight = (float(row[h]) for h in heads[1:])
        except ValueError:
            out.append(("weight", f"row at {y}: {row}"))
            continue
        if d is None:
            out.append(("weight", f"row at {y}: no diameter in {row['规格']!r}"))
            continue
        diameter = int(d.group(1))
        unit = math.pi / 4.0 * (diameter / 1000.0) ** 2 * 7850.0  # kg/m
        expected = count * length / 1000.0 * unit
        if abs(weight - expected) > 0.5 + 0.005 * expected:
            out.append(("weight", f"row at {y}: {count:g} x {length:g} mm of d{diameter} "
                                  f"weighs {expected:.1f} kg, the table says {weight:g}"))
    return out


def drawing_findings(msp, doc, units_per_mm=None):
    """What a draughtsman sees on the drawing's texts: overlaps and crossings, texts on lines
    along their baseline and on the frame, marks' digits, slab-table weights."""
    out = text_findings(msp, doc)
    texts, strokes = texts_and_strokes(msp, doc)
    if texts:
        heights = sorted(math.dist(c[0], c[3]) for _, _, _, c in texts)
        grid = Grid(max(1.0, 4 * heights[len(heights) // 2]))
        for i, (_, _, _, c) in enumerate(texts):
            grid.add(i, grown(c, 0.1 * math.dist(c[0], c[3])))
        out += baseline_findings(texts, strokes, grid)
        out += border_findings(msp, texts)
    out += mark_findings(msp, units_per_mm)
    out += weight_findings(msp)
    return out


def check(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    out = line_findings(msp)
    out += [("layer0", e.dxftype()) for e in msp if e.dxf.layer == "0"]
    out += dimension_findings(msp)
    out += drawing_findings(msp, doc, PAPER.get(os.path.basename(path)))
    return out


def is_known_finding(kind, what, known):
    return kind in known or any(
        isinstance(k, tuple) and k[0] == kind and k[1] in what for k in known)


def main():
    args = sys.argv[1:]
    paper = None
    if args[:1] == ["--paper"] and len(args) >= 2:
        paper, args = float(args[1]), args[2:]
    if args and all(a.endswith(".dxf") for a in args):
        # Drawings named on the command line: every finding counts, nothing is known of them.
        pictures = {a: set() for a in args}
        folder = ""
        PAPER.update({os.path.basename(a): paper for a in args if paper is not None})
    else:
        pictures = PICTURES
        folder = args[0] if args else "build/demo"
    failed = False
    for name, known in pictures.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print(f"{name}: missing")
            failed = True
            continue
        try:
            findings = check(path)
        except (IOError, ezdxf.DXFError) as e:
            print(f"{name}: cannot be read: {e}")
            failed = True
            continue
        counts = Counter(k for k, _ in findings)
        summary = ", ".join(f"{k} {counts[k]}" for k in sorted(counts)) or "clean"
        print(f"{name}: {summary}")
        for k, what in findings:
            is_known = is_known_finding(k, what, known)
            mark = "known" if is_known else "FOUND"
            failed = failed or not is_known
            print(f"  {mark} {k}: {what}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
