#!/usr/bin/env python3
"""demo-dxfcheck [FOLDER] - the plan pictures the demo writes, checked as a draughtsman would.

For every DXF of the table below (in FOLDER, build/demo by default):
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
            spans them on a parallel line (a concentric arc)
A finding that the table lists as known for its picture is reported but does not fail.
Exit status 1 when a finding is not known. Needs python3 with ezdxf (Debian: python3-ezdxf)."""
import math
import os
import re
import sys
from collections import Counter, defaultdict

try:
    import ezdxf
except ImportError:
    sys.exit("demo-dxfcheck: needs ezdxf (apt-get install python3-ezdxf)")

# Picture -> the checks whose findings are known there (and why).
PICTURES = {
    "plan.dxf": {},
    "plan-cracks.dxf": {},
    "plan-edited.dxf": {},
    "table-plan.dxf": {},
    "edit-before.dxf": {},
    "edit-on.dxf": {},
    "edit-off.dxf": {},
    "edit-reopen.dxf": {},
    "dims.dxf": {},
    # The haunch dimensions measure the haunch outlines of the results' haunch file, which the
    # plan does not draw.
    "labels.dxf": {"defpoint"},
    "plantexts.dxf": {},
    "axes.dxf": {},
    "axes-picked.dxf": {},
    "axes-radial.dxf": {},
    # The isolated footings' plans dimension the bottom step to the footing's centre, where no
    # centre line is drawn; some chains of the strip sections start at points that no drawn edge
    # passes through or continues.
    "footingdetails.dxf": {"defpoint"},
    "isolatedfootings.dxf": {"defpoint"},
    "wing-details.dxf": {"defpoint"},
    "raft.dxf": {},
    "secondary.dxf": {},
    "slab-beams.dxf": {},
    "slab-columns.dxf": {},
    "slab-through.dxf": {},
}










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
        rows[(angle, offset)].append((round(s, 1), round(t, 1), value))
    # Arc chains as straight ones: the centre in place of the direction, the radius in place of
    # the line's offset, angles in place of positions.
    out += chain_findings({(c, 0.0, r): parts for (c, r), parts in arcs.items()}, 0.01)
    out += chain_findings({(angle, 0.0, offset): parts for (angle, offset), parts in rows.items()},
                          0.5)
    return out


def chain_findings(rows, touch):
    """A chain: parts end to end on one line; its overall: one dimension from the chain's first
    to its last point on a parallel line (same direction, other offset)."""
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
                for (angle2, _, offset2), others in rows.items():
                    if angle2 != angle or offset2 == offset:
                        continue
                    for s, t, v in others:
                        if abs(s - first) <= touch and abs(t - last) <= touch and \
                                abs(v - total) > 0.01:
                            out.append(("chain", f"parts {[c[2] for c in chain]} = {total:g}, "
                                                 f"overall {v:g} (at {angle})"))
            chain = [p] if p is not None else []
    return out


def check(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    out = line_findings(msp)
    out += [("layer0", e.dxftype()) for e in msp if e.dxf.layer == "0"]
    out += dimension_findings(msp)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/demo"
    failed = False
    for name, known in PICTURES.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print(f"{name}: missing")
            failed = True
            continue
        findings = check(path)
        counts = Counter(k for k, _ in findings)
        summary = ", ".join(f"{k} {counts[k]}" for k in sorted(counts)) or "clean"
        print(f"{name}: {summary}")
        for k, what in findings:
            mark = "known" if k in known else "FOUND"
            failed = failed or k not in known
            print(f"  {mark} {k}: {what}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
