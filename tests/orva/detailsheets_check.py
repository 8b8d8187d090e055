"""What a draughtsman and another CAD program would find wrong on an exported detail sheet.

Prints one line a finding kind with its count, then "SCALES" with the value/length ratios of the
dimensions (each rounded to a whole number):
  TEXTS      pairs of texts, the dimensions' numbers among them, whose boxes overlap (boxes
             shrunk by 10 %: a touch is not counted)
  CIRCLES    pairs of circles on one layer whose centres are closer than 0.9 x their radii's sum
  ONDIMS     texts and dimension numbers (not a dimension's own) crossed by a dimension line
             between its ends, and dimension numbers crossed by a leader
  ONLEVELS   texts and dimension numbers crossed by a level mark's lines or by the line that
             carries it out to its member, other than the level's own value, and dimension
             lines that a level mark's lines meet
  MARKS      bar-mark circles of the elevations crossed by a bar line other than the bars their
             leader starts on (circles that touch one another in a row share one leader)
  CALLOUTS   a layer's bars of one mark labelled twice: pairs of equal bar callouts ("2%%13225")
             followed by the same mark, next to each other in a section's stack of the groups
             of one layer (6.5 mm apart; another layer's label stands further off)
  BLANKS     bar-mark circles (the leaders' layer) with no number inside
  DOWELS     circles on a column's bar list (the line of its "(b X d)" label) whose number is
             not a mark of the column dowel table ("全部基础柱插筋表")
  ZEROBARS   bar texts naming no bars: a diameter 0 after a grade symbol ("2%%1320") or a
             count 0 before one
  FRAME      texts, dimension numbers and circles of a detail sheet that do not lie inside its
             frame's border, or that one of the frame's centring marks meets (none without a
             frame on the sheet's frame layer)
  AXES       axis bubbles (circles on the axis layers) that overlap one another, and axis bubbles
             that an axis line passes through without ending at them
  LAYER0     entities on layer "0"
  HEIGHTS    texts, the dimensions' numbers among them, whose height on paper is not one of the
             standard series 2.5, 3.5, 5 and 7 mm (the sheet is drawn in paper millimetres),
             followed by the heights found off the series
Text boxes are estimated as the host lays texts out: 0.62 x height a Latin character, 1.0 x
height a Chinese one, times the style's width factor."""
import math
import re
import sys

import ezdxf

LEVEL_LAYER = "基础详图标高"
LEVEL_LINE_LAYER = "基础标高引线"  # the lines from a level mark to the member it marks
BAR_LAYER = "基础主钢筋"  # the elevations' bar lines
LEADER_LAYER = "基础详图引线"  # leaders and the bar-mark circles
FRAME_LAYER = "基础详图图框"  # the detail sheet's border, sheet edge and centring marks
AXIS_LAYERS = ("轴线", "轴线标注")  # the axes' lines and bubbles, and the repeated spans' bubbles
SERIES = (2.5, 3.5, 5.0, 7.0)  # the standard text heights on paper (mm)


def text_box(e, doc):
    t, h = e.dxf.text, e.dxf.height
    wf = e.dxf.get("width", 1.0)
    if wf == 1.0 and e.dxf.style in doc.styles:
        wf = doc.styles.get(e.dxf.style).dxf.get("width", 1.0) or 1.0
    s = re.sub(r"%%1[0-9][0-9]", "F", t)
    s = re.sub(r"%%[cdp]", "F", s, flags=re.I)
    w = sum((1.0 if ord(ch) > 255 else 0.62) * h * wf for ch in s)
    rot = math.radians(e.dxf.get("rotation", 0))
    ha, va = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    p = e.dxf.align_point if (ha or va) and e.dxf.hasattr("align_point") else e.dxf.insert
    dx = {0: 0, 1: -w / 2, 2: -w, 4: -w / 2}.get(ha, 0)
    dy = -h / 2 if ha == 4 else {0: 0, 1: 0, 2: -h / 2, 3: -h}.get(va, 0)
    c, sn = math.cos(rot), math.sin(rot)
    pts = [(p.x + u * c - v * sn, p.y + u * sn + v * c)
           for u, v in ((dx, dy), (dx + w, dy), (dx + w, dy + h), (dx, dy + h))]
    cx, cy = sum(x for x, _ in pts) / 4, sum(y for _, y in pts) / 4
    return [(cx + (x - cx) * 0.9, cy + (y - cy) * 0.9) for x, y in pts]


def separated(a, b):
    for poly in (a, b):
        for i in range(4):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
            nx, ny = y2 - y1, x1 - x2
            pa = [nx * x + ny * y for x, y in a]
            pb = [nx * x + ny * y for x, y in b]
            if max(pa) < min(pb) or max(pb) < min(pa):
                return True
    return False


def crosses(box, p, q):
    """True when the segment p-q passes through the box's inside."""
    seg = [p, q, q, p]
    return not separated(box, seg)


def meets(p, q, r, s):
    """True when the segments p-q and r-s have a point in common."""
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = side(r, s, p), side(r, s, q)
    d3, d4 = side(p, q, r), side(p, q, s)
    return d1 * d2 <= 0 and d3 * d4 <= 0 and max(abs(d1), abs(d2), abs(d3), abs(d4)) > 0


def overlapping_pairs(boxes):
    """How many pairs of the boxes overlap: swept along x, so that only boxes whose extents meet
    are compared (a plan holds thousands of texts)."""
    extents = sorted((min(x for x, _ in b), max(x for x, _ in b), min(y for _, y in b),
                      max(y for _, y in b), b) for b in boxes)
    pairs = 0
    for i, (_, x1, y0, y1, a) in enumerate(extents):
        for j in range(i + 1, len(extents)):
            u0, _, v0, v1, b = extents[j]
            if u0 > x1:
                break
            if v0 <= y1 and y0 <= v1 and not separated(a, b):
                pairs += 1
    return pairs


def segments(msp, layer):
    out = []
    for e in msp.query("LINE"):
        if e.dxf.layer == layer:
            out.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
    for e in msp.query("LWPOLYLINE"):
        if e.dxf.layer == layer:
            pts = [(p[0], p[1]) for p in e.get_points()]
            if e.closed:
                pts.append(pts[0])
            out += list(zip(pts, pts[1:]))
    return out


def distance(c, seg):
    """The distance from the point c to the segment seg."""
    (x1, y1), (x2, y2) = seg
    dx, dy = x2 - x1, y2 - y1
    n = dx * dx + dy * dy
    t = 0.0 if n == 0 else max(0.0, min(1.0, ((c[0] - x1) * dx + (c[1] - y1) * dy) / n))
    return math.hypot(x1 + t * dx - c[0], y1 + t * dy - c[1])


def marks_on_bars(msp):
    bars = segments(msp, BAR_LAYER)
    leaders = segments(msp, LEADER_LAYER)
    circles = [((c.dxf.center.x, c.dxf.center.y), c.dxf.radius)
               for c in msp.query("CIRCLE") if c.dxf.layer == LEADER_LAYER]
    found = 0
    for centre, r in circles:
        crossing = {i for i, b in enumerate(bars) if distance(centre, b) < r}
        if not crossing:
            continue
        row = [centre] + [c for c, q in circles if abs(c[1] - centre[1]) < 1e-3
                          and abs(abs(c[0] - centre[0]) - 2 * r) < 1e-3]
        own = set()
        for p, q in leaders:
            for a, b in ((p, q), (q, p)):
                if any(abs(math.dist(a, c) - r) < 0.05 for c in row):
                    own |= {i for i, bar in enumerate(bars) if distance(b, bar) < 0.3}
        if crossing - own:
            found += 1
    return found


def twice_labelled(msp):
    """Pairs of equal bar callouts naming the same mark close together."""
    texts = [e for e in msp.query("TEXT") if e.dxf.layer == LEADER_LAYER]
    callouts = []
    for e in texts:
        if not re.fullmatch(r"\d+%%1\d\d\d+", e.dxf.text):
            continue
        p = e.dxf.insert
        # The mark: the first digits to the right on the callout's line.
        right = [m for m in texts if re.fullmatch(r"\d+", m.dxf.text)
                 and abs(m.dxf.insert.y - p.y) < 1.0 and 0 < m.dxf.insert.x - p.x < 15]
        if right:
            mark = min(right, key=lambda m: m.dxf.insert.x - p.x).dxf.text
            callouts.append((e.dxf.text, mark, p))
    found = 0
    for i in range(len(callouts)):
        for j in range(i + 1, len(callouts)):
            a, b = callouts[i], callouts[j]
            if a[:2] == b[:2] and math.dist((a[2].x, a[2].y), (b[2].x, b[2].y)) < 10:
                found += 1
    return found


def centre_of(box):
    return sum(x for x, _ in box) / 4, sum(y for _, y in box) / 4


def numbered_circles(msp, doc):
    """The leaders' layer's circles, each with the number written inside it (None: none)."""
    numbers = [(centre_of(text_box(e, doc)), e.dxf.text) for e in msp.query("TEXT")
               if re.fullmatch(r"\d+", e.dxf.text)]
    out = []
    for c in msp.query("CIRCLE"):
        if c.dxf.layer != LEADER_LAYER:
            continue
        centre, r = (c.dxf.center.x, c.dxf.center.y), c.dxf.radius
        inside = [t for p, t in numbers if math.dist(p, centre) < r]
        out.append((centre, inside[0] if inside else None))
    return out


def dowel_table_marks(msp):
    """The marks of the column dowel table, read down its number column (None: no table)."""
    texts = list(msp.query("TEXT"))
    titles = [e.dxf.insert for e in texts if e.dxf.text == "全部基础柱插筋表"]
    if not titles:
        return None
    t = titles[0]
    heads = [e.dxf.insert for e in texts if e.dxf.text == "编号" and 0 < t.y - e.dxf.insert.y < 20]
    if not heads:
        return None
    head = min(heads, key=lambda p: abs(p.x - t.x))
    column = sorted(((e.dxf.insert.y, e.dxf.text) for e in texts
                     if re.fullmatch(r"\d+", e.dxf.text) and abs(e.dxf.insert.x - head.x) < 3
                     and e.dxf.insert.y < head.y), reverse=True)
    marks, y = set(), head.y
    for row_y, text in column:
        if y - row_y > 10:  # past the table's last row
            break
        marks.add(text)
        y = row_y
    return marks


def zero_bars(msp):
    """Texts with a bar group of diameter 0 or count 0 (each group counted)."""
    found = 0
    for e in msp.query("TEXT MTEXT"):
        text = e.dxf.text if e.dxftype() == "TEXT" else e.text
        found += sum(1 for d in re.findall(r"%%13[0-3](\d+)", text) if int(d) == 0)
        found += len(re.findall(r"(?<![\d.])0+%%13[0-3]", text))
    return found


def dowel_faults(msp, doc):
    """Circles on a column's bar list showing a mark the dowel table does not have. A list is the
    leaders' line its "(b X d)" label stands on and the circles chained on from the line's end,
    each touching the one before: not another circle that happens to stand at the label's height
    (a section's bar mark beside the elevation)."""
    marks = dowel_table_marks(msp)
    if marks is None:
        return 0
    labels = [(e.dxf.insert.x, e.dxf.insert.y) for e in msp.query("TEXT")
              if re.fullmatch(r"\((\d+X\d+|D\d+)\)", e.dxf.text)]
    lines = [(min(p[0], q[0]), max(p[0], q[0]), p[1]) for p, q in segments(msp, LEADER_LAYER)
             if abs(p[1] - q[1]) < 1e-6]
    circles = [(c.dxf.center.x, c.dxf.center.y, c.dxf.radius) for c in msp.query("CIRCLE")
               if c.dxf.layer == LEADER_LAYER]
    numbers = {(x, y): n for (x, y), n in numbered_circles(msp, doc)}
    listed = set()
    for lx, ly in labels:
        for x1, x2, y in lines:
            if abs(y - ly) >= 0.5 or not x1 - 0.5 <= lx <= x2 + 0.5:
                continue
            end = x2
            while True:
                nxt = [c for c in circles if abs(c[1] - y) < 0.5 and abs(c[0] - c[2] - end) < 0.6]
                if not nxt:
                    break
                listed.add(nxt[0][:2])
                end = nxt[0][0] + nxt[0][2]
    return sum(1 for c in listed if numbers.get(c) is not None and numbers[c] not in marks)


def circle_meets(centre, r, p, q):
    """True when the segment p-q comes into the circle's inside."""
    return distance(centre, (p, q)) < r - 1e-3


def off_frame(msp, boxes):
    """Texts (their boxes) and circles outside the frame's border or met by a centring mark."""
    borders = []
    for pl in msp.query("LWPOLYLINE"):
        if pl.dxf.layer != FRAME_LAYER:
            continue
        pts = [(p[0], p[1]) for p in pl.get_points()]
        xs, ys = [x for x, _ in pts], [y for _, y in pts]
        borders.append((min(xs), min(ys), max(xs), max(ys)))
    if not borders:
        return 0
    x1, y1, x2, y2 = min(borders, key=lambda b: (b[2] - b[0]) * (b[3] - b[1]))
    marks = [(p, q) for p, q in segments(msp, FRAME_LAYER)
             if x1 < p[0] < x2 and y1 < p[1] < y2 or x1 < q[0] < x2 and y1 < q[1] < y2]
    found = 0
    for box in boxes:
        inside = all(x1 <= x <= x2 and y1 <= y <= y2 for x, y in box)
        if not inside or any(crosses(box, p, q) for p, q in marks):
            found += 1
    for c in msp.query("CIRCLE"):
        (cx, cy), r = (c.dxf.center.x, c.dxf.center.y), c.dxf.radius
        inside = x1 <= cx - r and cx + r <= x2 and y1 <= cy - r and cy + r <= y2
        if not inside or any(circle_meets((cx, cy), r, p, q) for p, q in marks):
            found += 1
    return found


def axis_faults(msp):
    """Axis bubbles over one another, and axis bubbles crossed by a line not their own."""
    bubbles = [((c.dxf.center.x, c.dxf.center.y), c.dxf.radius)
               for c in msp.query("CIRCLE") if c.dxf.layer in AXIS_LAYERS]
    found = 0
    for i, (a, ra) in enumerate(bubbles):
        for b, rb in bubbles[i + 1:]:
            if math.dist(a, b) < ra + rb - 1e-3:
                found += 1
    lines = [seg for layer in AXIS_LAYERS for seg in segments(msp, layer)]
    for centre, r in bubbles:
        for p, q in lines:
            ends_here = any(abs(math.dist(e, centre) - r) < 1e-2 for e in (p, q))
            if not ends_here and circle_meets(centre, r, p, q):
                found += 1
    return found


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    texts = [(e, text_box(e, doc)) for e in msp.query("TEXT")]
    # The dimensions' own numbers, from their blocks: over no other text either.
    numbers = []
    owner = []  # per number, the handle of its dimension
    for d in msp.query("DIMENSION"):
        if d.dxf.hasattr("geometry") and d.dxf.geometry in doc.blocks:
            own = [(e, text_box(e, doc)) for e in doc.blocks.get(d.dxf.geometry).query("TEXT")]
            numbers += own
            owner += [d.dxf.handle] * len(own)
    texts_and_numbers = texts + numbers
    print("TEXTS", overlapping_pairs([box for _, box in texts_and_numbers]))

    circles = list(msp.query("CIRCLE"))
    meet = 0
    for i in range(len(circles)):
        for j in range(i + 1, len(circles)):
            a, b = circles[i], circles[j]
            if a.dxf.layer != b.dxf.layer:
                continue
            d = math.hypot(a.dxf.center.x - b.dxf.center.x, a.dxf.center.y - b.dxf.center.y)
            if d < 0.9 * (a.dxf.radius + b.dxf.radius):
                meet += 1
    print("CIRCLES", meet)

    on_dims = 0
    scales = set()
    dim_lines = []
    for d in msp.query("DIMENSION"):
        p2, p3 = d.dxf.defpoint2, d.dxf.defpoint3
        loc = d.dxf.defpoint
        if d.dxf.hasattr("angle") and d.dimtype & 0x0F == 0:
            ang = math.radians(d.dxf.angle)
            ux, uy = math.cos(ang), math.sin(ang)
        else:  # aligned with its two measured points
            n = math.hypot(p3.x - p2.x, p3.y - p2.y) or 1.0
            ux, uy = (p3.x - p2.x) / n, (p3.y - p2.y) / n
        # The dimension line: through defpoint along the angle, between the projections of the
        # two measured points.
        t2 = (p2.x - loc.x) * ux + (p2.y - loc.y) * uy
        t3 = (p3.x - loc.x) * ux + (p3.y - loc.y) * uy
        a = (loc.x + ux * t2, loc.y + uy * t2)
        b = (loc.x + ux * t3, loc.y + uy * t3)
        length = math.dist(a, b)
        if length > 1e-6:
            try:
                value = float(d.dxf.text) if d.dxf.text not in ("", "<>") else length
                scales.add(round(value / length))
            except ValueError:
                pass
        if length > 1e-6:
            on_dims += sum(1 for _, box in texts if crosses(box, a, b))
            on_dims += sum(1 for (_, box), h in zip(numbers, owner)
                           if h != d.dxf.handle and crosses(box, a, b))
            dim_lines.append((a, b))
    for p, q in segments(msp, LEADER_LAYER):
        on_dims += sum(1 for _, box in numbers if crosses(box, p, q))
    print("ONDIMS", on_dims)

    on_levels = 0
    for pl in msp.query("LWPOLYLINE"):
        if pl.dxf.layer != LEVEL_LAYER:
            continue
        pts = [(p[0], p[1]) for p in pl.get_points()]
        for e, box in texts_and_numbers:
            if e.dxf.layer == LEVEL_LAYER:
                continue
            if any(crosses(box, pts[k], pts[k + 1]) for k in range(len(pts) - 1)):
                on_levels += 1
        # A level mark standing on a dimension: its lines meet a dimension line.
        for a, b in dim_lines:
            if any(meets(a, b, pts[k], pts[k + 1]) for k in range(len(pts) - 1)):
                on_levels += 1
    # The lines that carry a level out to its member: over no text or number either.
    for p, q in segments(msp, LEVEL_LINE_LAYER):
        on_levels += sum(1 for e, box in texts_and_numbers
                         if e.dxf.layer != LEVEL_LAYER and crosses(box, p, q))
    print("ONLEVELS", on_levels)

    print("MARKS", marks_on_bars(msp))
    print("CALLOUTS", twice_labelled(msp))
    print("BLANKS", sum(1 for _, n in numbered_circles(msp, doc) if n is None))
    print("DOWELS", dowel_faults(msp, doc))
    print("ZEROBARS", zero_bars(msp))
    print("FRAME", off_frame(msp, [box for _, box in texts_and_numbers]))
    print("AXES", axis_faults(msp))
    print("LAYER0", sum(1 for e in msp if e.dxf.layer == "0"))

    heights = [e.dxf.height for e, _ in texts_and_numbers]
    heights += [e.dxf.char_height for e in msp.query("MTEXT")]
    off = [h for h in heights if not any(abs(h - k) < 0.01 for k in SERIES)]
    print(" ".join(["HEIGHTS", str(len(off))] + sorted({f"{round(h, 2):g}" for h in off})))
    print("SCALES", " ".join(str(s) for s in sorted(scales)))


if __name__ == "__main__":
    main(sys.argv[1])
