#!/usr/bin/env bash
# Benchmark on N x N grids of 6000 mm bays: a column at every node and foundation beams on every
# axis line both ways (2N(N+1) elements), results derived at 150 kPa with the beam table.
#
#   tools/bench-grid.sh [--no-callgrind] [--runs R] [--bin DIR] [--out DIR] N...
#
# For each N, orva-fixture writes the grid into build/bench/gridN; a session (start-up, plan,
# design 12, "DRAWFBGJBZ", the plan's exports, "LMBREDRAW" of three beams, "RETURNMAIN") and a
# second session reopening the plan ("012", its PNG export, "RETURNMAIN") run through orva.
# Printed per stage: the CPU seconds of the first native run and the least of the R - 1 later
# (warm) ones (R default 3), the instructions under callgrind (which do not depend on the
# machine's load), and between neighbouring sizes the growth exponent log(cost ratio) /
# log(element ratio). Also the bytes the session read from "EF_DATA.ef" (strace) against the
# file's size. The programs are the release build's
# (cmake --preset release), or those in --bin DIR (a copy, to compare with); the grids and the
# table go to build/bench or --out DIR. A size over the results' capacity (the module's element
# and node records) is named with the largest grid that fits, and left out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin="$root/build/release/bin"

out="$root/build/bench"
callgrind=1
runs=3
sizes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --no-callgrind) callgrind=0 ;;
        --runs) runs="$2"; shift ;;
        --bin) bin=$(cd "$2" && pwd); shift ;;
        --out) mkdir -p "$2"; out=$(cd "$2" && pwd); shift ;;
        -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) sizes+=("$1") ;;
    esac
    shift
done
if [ ${#sizes[@]} -eq 0 ]; then
    echo "usage: tools/bench-grid.sh [--no-callgrind] [--runs R] [--bin DIR] [--out DIR] N..." >&2
    exit 2
fi
for tool in "$bin/orva" "$bin/orva-fixture"; do
    [ -x "$tool" ] || { echo "bench-grid: $tool missing (cmake --build --preset release)" >&2; exit 1; }
done

# The results' capacity as the module's records hold it: analysis elements and nodes.
capacity() {
    sed -n "s/^inline constexpr int $1 = \([0-9]*\);.*/\1/p" "$root/src/design/results/records.h"
}
max_elements=$(capacity kMaxElements)
max_nodes=$(capacity kMaxNodes)
if [ -z "$max_elements" ] || [ -z "$max_nodes" ]; then
    echo "bench-grid: the capacity cannot be read from src/design/results/records.h" >&2
    exit 1
fi
# The largest N whose grid fits: 2N(N+1) elements and (N+1)^2 nodes.
largest=0
while [ $((2 * (largest + 1) * (largest + 2))) -le "$max_elements" ] &&
    [ $(((largest + 2) * (largest + 2))) -le "$max_nodes" ]; do
    largest=$((largest + 1))
done

# The grid's model description: nodes row by row, axes A.. along x and 1.. along y.
write_grid() {
    python3 - "$1" "$2" <<'EOF'
import json, sys
n, out = int(sys.argv[1]), sys.argv[2]
bay = 6000
def node(i, j):  # i along x, j along y, both 0..n
    return j * (n + 1) + i + 1
def letters(k):
    s = ""
    k += 1
    while k:
        k, r = divmod(k - 1, 26)
        s = chr(65 + r) + s
    return s
nodes = [[i * bay, j * bay] for j in range(n + 1) for i in range(n + 1)]
axes, beams = [], []
for j in range(n + 1):
    axes.append({"name": letters(j), "nodes": [node(i, j) for i in range(n + 1)]})
    beams += [{"section": 1, "i": node(i, j), "j": node(i + 1, j), "axis": len(axes), "extra": 0}
              for i in range(n)]
for i in range(n + 1):
    axes.append({"name": str(i + 1), "nodes": [node(i, j) for j in range(n + 1)]})
    beams += [{"section": 1, "i": node(i, j), "j": node(i, j + 1), "axis": len(axes), "extra": 0}
              for j in range(n)]
model = {
    "header": "GRID %d X %d" % (n, n),
    "nodes": nodes,
    "axes": axes,
    "columnTypes": [{"b": 500, "h": 500}],
    "columns": [{"node": k + 1, "type": 1, "name": "KZ1", "formula": 1} for k in range(len(nodes))],
    "formulas": [{"corner": "C22", "side1": "2C20", "side2": "2C20", "stirrup": "A8"}],
    "fbeamSections": [{"b": 500, "h": 1200, "bottomWidth": 1800, "flange1": 300, "flange2": 200,
                       "bottom": -2.5, "value7": 0, "name": "JL1"}],
    "fbeams": beams,
    "params": {"axisNumbering1": 3, "axisNumbering2": 3, "planValue": 0.0,
               "paper": [2.0, 100.0, 50.0], "item7": 0, "param1": 1.0, "param2": 1.0,
               "param3": 0.0, "param4": 0, "param5": 0, "param7": 0},
    "labelPrefix": "J",
}
with open(out, "w") as f:
    json.dump(model, f, indent=0)
EOF
}

# The first session; its statements run as the demo runs them. The PDF goes on A1 at the
# smallest scale of a hundred steps at which the grid ($1 bays and its axis bubbles) fits the
# paper's short side: a page is never larger than the paper asked for.
session_script() {
    local pdfScale=$(((($1 * 6000 + 8000) / 550 / 100 + 1) * 100))
    cat <<EOF
load
dialog 2009 ok
start
plan
design 12
command DRAWFBGJBZ
export current plan.png
export current plan.pdf --scale $pdfScale
export current plan.dxf
pick 3000 0
pick 0 3000
pick 3000 6000
esc
dialog 2012 ok 1025=50 1026=20 1028=0
file 施工图/detail.T
command LMBREDRAW
command RETURNMAIN
unload
EOF
}

reopen_script() {
    cat <<'EOF'
load
start
command 012
export current reopen.png
command RETURNMAIN
unload
EOF
}

# The stage a statement's cost is counted in: the answers queued for a command (dialog, pick,
# esc, file) go with the statement that takes them; load with start.
STAGE_AWK='
function flush(name) { if (name != "") { order[++k] = name; cost[name] += acc; acc = 0 } }
{
    words = $0; sub(/^[^\t]*\t[^\t]*\t/, "", words)
    acc += $2
    split(words, w, " ")
    if (w[1] == "dialog" || w[1] == "pick" || w[1] == "esc" || w[1] == "file" || w[1] == "load")
        next
    if (w[1] == "command") name = prefix w[2]
    else if (w[1] == "export") name = prefix "export " w[3]
    else name = prefix w[1] (w[2] != "" ? " " w[2] : "")
    flush(name)
}
END { for (i = 1; i <= k; ++i) printf "%s\t%s\n", order[i], cost[order[i]] }'

# Runs orva with --times; prints "stage<TAB>cost" lines. $1 prefix of the stage names, $2 work
# folder, $3 script, $4 "cpu" or "ir".
run_stages() {
    local prefix="$1" dir="$2" script="$3" what="$4"
    local times="$dir/times.txt"
    if [ "$what" = cpu ]; then
        "$bin/orva" --workdir "$dir" --times "$times" "$script" >/dev/null
        awk -F'\t' -v prefix="$prefix" "$STAGE_AWK" "$times"
    else
        rm -f "$dir"/cg.out*
        valgrind --tool=callgrind --dump-after=orva_statement_done --dump-instr=no \
            --callgrind-out-file="$dir/cg.out" "$bin/orva" --workdir "$dir" --times "$times" \
            "$script" >/dev/null 2>"$dir/cg.log"
        # Part k (k = 1..statements) ends after statement k; the last part is the shut-down,
        # counted with the last statement.
        local parts
        parts=$(for f in "$dir"/cg.out*; do
            awk '/^part:/ { p = $2 } /^(summary|totals):/ { t = $2 } END { print p "\t" t }' "$f"
        done | sort -n | cut -f2)
        paste <(cut -f1 "$times") <(echo "$parts" | head -n "$(wc -l <"$times")") \
            <(cut -f3- "$times") >"$dir/ir.txt"
        local extra
        extra=$(echo "$parts" | tail -n +"$(($(wc -l <"$times") + 1))" | awk '{ s += $1 } END { print s + 0 }')
        awk -F'\t' -v OFS='\t' -v extra="$extra" 'NR == FNR { n = FNR; next } { if (FNR == n) $2 += extra; print }' \
            "$dir/ir.txt" "$dir/ir.txt" >"$dir/ir2.txt"
        awk -F'\t' -v prefix="$prefix" "$STAGE_AWK" "$dir/ir2.txt"
    fi
}

# A fresh work folder with the grid's files, then one native or callgrind run of both sessions.
prepare() {
    local n="$1" dir="$2"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$base/foundation.json" "$base/results.json" "$dir/"
    "$bin/orva-fixture" model "$dir/foundation.json" "$dir" >/dev/null
    "$bin/orva-fixture" results "$dir/results.json" "$dir" >/dev/null
}

both_sessions() {
    local dir="$1" what="$2"
    run_stages "" "$dir" "$base/session.orva" "$what"
    run_stages "reopen " "$dir" "$base/reopen.orva" "$what"
}

mkdir -p "$out"
table="$out/table.tsv"
: >"$table"
for n in "${sizes[@]}"; do
    # A grid over the capacity is refused by the module: named, and the next size measured.
    if [ "$n" -gt "$largest" ]; then
        echo "bench-grid: ${n} x ${n} has $((2 * n * (n + 1))) elements and $(((n + 1) * (n + 1)))" \
            "nodes, over the results' capacity ($max_elements elements, $max_nodes nodes);" \
            "the largest grid that fits is ${largest} x ${largest}" >&2
        continue
    fi
    base="$out/grid$n"
    mkdir -p "$base"
    write_grid "$n" "$base/foundation.json"
    echo '{"derive": {"model": "foundation.json", "pressure": 150, "beamTable": true}}' >"$base/results.json"
    session_script "$n" >"$base/session.orva"
    reopen_script >"$base/reopen.orva"
    elements=$((2 * n * (n + 1)))
    # CPU: the first run (the programs and the grid's files not yet in the caches) apart, and
    # the least of the later (warm) runs, stage by stage; with one run, that run for both.
    for r in $(seq 1 "$runs"); do
        prepare "$n" "$base/run"
        both_sessions "$base/run" cpu | sed "s/^/$r\t/"
    done >"$base/cpu-runs.tsv"
    awk -F'\t' '$1 == 1 { print $2 "\t" $3 }' "$base/cpu-runs.tsv" >"$base/cpu-first.tsv"
    awk -F'\t' -v runs="$runs" 'runs > 1 && $1 == 1 { next }
        !($2 in m) { order[++k] = $2; m[$2] = $3 } $3 < m[$2] { m[$2] = $3 }
        END { for (i = 1; i <= k; ++i) printf "%s\t%s\n", order[i], m[order[i]] }' \
        "$base/cpu-runs.tsv" >"$base/cpu.tsv"
    if [ "$callgrind" = 1 ]; then
        prepare "$n" "$base/run"
        both_sessions "$base/run" ir >"$base/ir.tsv"
    else
        awk -F'\t' '{ print $1 "\t0" }' "$base/cpu.tsv" >"$base/ir.tsv"
    fi
    # Bytes read from "EF_DATA.ef" by the first session (strace, when installed).
    ef_size=$(stat -c %s "$base/run/EF_DATA.ef")
    ef_read=-
    if command -v strace >/dev/null; then
        prepare "$n" "$base/run"
        strace -f -e trace=openat,pread64,read -o "$base/strace.txt" \
            "$bin/orva" --workdir "$base/run" "$base/session.orva" >/dev/null 2>&1 || true
        ef_read=$(awk '/openat\(.*EF_DATA\.ef/ && $NF ~ /^[0-9]+$/ { fd[$NF] = 1 }
            /^[0-9]+ +(pread64|read)\(/ { split($2, a, /[(,]/); if (a[2] in fd && $NF > 0) s += $NF }
            /^[0-9]+ +close\(/ { split($2, a, /[()]/); delete fd[a[2]] }
            END { print s + 0 }' "$base/strace.txt")
    fi
    awk -F'\t' -v n="$n" -v e="$elements" -v OFS='\t' 'FILENAME == ARGV[1] { ir[$1] = $2; next }
        FILENAME == ARGV[2] { first[$1] = $2; next }
        { print n, e, $1, $2, ir[$1], first[$1] }' "$base/ir.tsv" "$base/cpu-first.tsv" \
        "$base/cpu.tsv" >>"$table"
    printf '%s\t%s\t%s\t%s\t%s\n' "$n" "$elements" "EF_DATA.ef read/size" "$ef_read" "$ef_size" >>"$table"
done

if [ ! -s "$table" ]; then
    echo "bench-grid: no size within the capacity; the largest grid that fits is ${largest} x ${largest}" >&2
    exit 0
fi

# The table: per stage and size the CPU ms and millions of instructions, and the exponents.
awk -F'\t' '
function fmt(x) { return x == "" ? "-" : x }
{
    if (!($1 in seenN)) { seenN[$1] = 1; ns[++nn] = $1; el[$1] = $2 }
    if (!($3 in seenS)) { seenS[$3] = 1; st[++ss] = $3 }
    cpu[$1, $3] = $4; ir[$1, $3] = $5; first[$1, $3] = $6
}
END {
    printf "| stage |"
    for (i = 1; i <= nn; ++i)
        printf " %dx%d (E=%d) first CPU ms | warm CPU ms | Minstr |", ns[i], ns[i], el[ns[i]]
    for (i = 2; i <= nn; ++i) printf " exp %d->%d |", ns[i-1], ns[i]
    printf "\n|---|"
    for (i = 1; i <= nn; ++i) printf "---:|---:|---:|"
    for (i = 2; i <= nn; ++i) printf "---:|"
    printf "\n"
    for (s = 1; s <= ss; ++s) {
        name = st[s]
        if (name == "EF_DATA.ef read/size") continue
        printf "| %s |", name
        for (i = 1; i <= nn; ++i) {
            n = ns[i]; totc[n] += cpu[n, name]; toti[n] += ir[n, name]; totf[n] += first[n, name]
            printf " %.1f | %.1f | %.1f |", 1000 * first[n, name], 1000 * cpu[n, name], ir[n, name] / 1e6
        }
        for (i = 2; i <= nn; ++i) {
            a = ir[ns[i-1], name]; b = ir[ns[i], name]
            if (a > 0 && b > 0) printf " %.2f |", log(b / a) / log(el[ns[i]] / el[ns[i-1]])
            else printf " - |"
        }
        printf "\n"
    }
    # The session as the module itself works it: start-up, plan, design, annotation, leaving.
    split("start|plan|design 12|DRAWFBGJBZ|RETURNMAIN|unload", own, "|")
    printf "| **session** (start, plan, design 12, DRAWFBGJBZ, RETURNMAIN, unload) |"
    for (i = 1; i <= nn; ++i) {
        n = ns[i]
        for (k in own) {
            sesc[n] += cpu[n, own[k]]; sesi[n] += ir[n, own[k]]; sesf[n] += first[n, own[k]]
        }
        printf " %.1f | %.1f | %.1f |", 1000 * sesf[n], 1000 * sesc[n], sesi[n] / 1e6
    }
    for (i = 2; i <= nn; ++i) {
        a = sesi[ns[i-1]]; b = sesi[ns[i]]
        if (a > 0 && b > 0) printf " %.2f |", log(b / a) / log(el[ns[i]] / el[ns[i-1]])
        else printf " - |"
    }
    printf "\n"
    printf "| **all** |"
    for (i = 1; i <= nn; ++i)
        printf " %.1f | %.1f | %.1f |", 1000 * totf[ns[i]], 1000 * totc[ns[i]], toti[ns[i]] / 1e6
    for (i = 2; i <= nn; ++i) {
        a = toti[ns[i-1]]; b = toti[ns[i]]
        if (a > 0 && b > 0) printf " %.2f |", log(b / a) / log(el[ns[i]] / el[ns[i-1]])
        else printf " - |"
    }
    printf "\n\n"
    for (i = 1; i <= nn; ++i)
        printf "%dx%d: \"EF_DATA.ef\" %s bytes, the first session read %s bytes of it\n", ns[i], ns[i], ir[ns[i], "EF_DATA.ef read/size"], cpu[ns[i], "EF_DATA.ef read/size"]
}' "$table"
