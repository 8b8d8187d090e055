#!/usr/bin/env bash
# Set-up and run: installs the Debian packages that are missing, builds, and runs the demo
# ("demo") or every test ("test"; "asan" runs them under AddressSanitizer and UBSan).
# "demo-with BIN_DIR OUT_DIR" runs the demo with the programs of a build already made (a test
# of every build: tests/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

install_missing() {
    local missing=()
    while read -r pkg; do
        [ -z "$pkg" ] && continue
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done < tools/debian-packages.txt
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Configures and builds preset $1: every target, or the targets named after it.
build() {
    local preset="$1"
    shift
    cmake --preset "$preset" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}

# The demo: every session of examples/demo and the other examples, run by the programs of BIN
# into OUT, then every plan picture's DXF checked.
run_demo() {
    local bin="$1" out="$2" abs
    abs="$(realpath -m "$2")" # the test programs write their pictures there from their own folder
    rm -rf "$out"
    mkdir -p "$out"
    "$bin"/orva-fixture model examples/demo/foundation.json "$out"
    "$bin"/orva-fixture results examples/demo/results-beamtable.json "$out"
    "$bin"/orva --workdir "$out" examples/demo/demo.orva
    # A second session reopens the saved plan ("012") and leaves it unchanged.
    cp "$out"/Fbpf.T "$out"/Fbpf.first.T
    "$bin"/orva --workdir "$out" examples/demo/reopen.orva
    if cmp -s "$out"/Fbpf.first.T "$out"/Fbpf.T; then
        echo "Reopened and left again: $out/Fbpf.T is unchanged"
    else
        echo "Reopened and left again: $out/Fbpf.T CHANGED" >&2
        exit 1
    fi
    # A third session on the same folder: the display and move commands on the reopened plan.
    "$bin"/orva --workdir "$out" examples/demo/edit.orva
    if cmp -s "$out"/edit-before.dxf "$out"/edit-reopen.dxf; then
        echo "Edited, left and reopened: the plan is the same"
    else
        echo "Edited, left and reopened: the plan CHANGED" >&2
        exit 1
    fi
    # A fourth session edits beams ("IDM_SBEAMGJ_EDIT", "REPLACEBZ") on the saved plan; the next
    # start-up's dump of the store goes to OUT/singlebeam.txt.
    "$bin"/orva --workdir "$out" examples/demo/singlebeam.orva > "$out"/singlebeam.txt
    # A fifth session opens the table editor on axis 1 ("FBEDITGJ"): typed bars, a copy, the
    # section previews of a span as pictures; the log (with the grid) and the store read back
    # go to OUT/table.txt.
    "$bin"/orva --workdir "$out" examples/demo/table.orva > "$out"/table.txt
    # A sixth session runs routines no command reaches: REPLACEBZ exchanges the annotations of
    # axes B and C (OUT/exchange.png; the store before and after in
    # OUT/routines.txt) and DRAWFBSECGJ1 writes the element sketch of the design into
    # OUT/sketch.t (sketch.png, sketch.dxf; its values read round node 1 in
    # sketch-node1.png, a window at 1:4).
    "$bin"/orva --workdir "$out" examples/demo/routines.orva > "$out"/routines.txt
    # The demo with a secondary beam: "FUJIAGUJIN" after "DRAWFBGJBZ" (examples/secondary).
    mkdir -p "$out"/secondary
    "$bin"/orva-fixture model examples/secondary/foundation.json "$out"/secondary
    "$bin"/orva-fixture results examples/secondary/results-beamtable.json "$out"/secondary
    "$bin"/orva --workdir "$out"/secondary examples/secondary/secondary.orva
    cp "$out"/secondary/secondary.dxf "$out"/secondary/secondary.png "$out"/
    cp "$out"/secondary/secondary-sheet.dxf "$out"/secondary/secondary-sheet.png "$out"/
    echo "The demo's drawings: $out/plan.dxf, $out/plan.png, $out/plan.pdf (its A2 frame on A2 paper: $out/plan-a2.pdf), the saved plan $out/Fbpf.T (reopened: $out/reopen.png; its beams edited in a later session: $out/plan-edited.dxf, $out/plan-edited.png, the store then read back: $out/singlebeam.txt); its design: $out/design.txt; its crack widths: $out/crack.dxf, $out/crack.png (on the reopened plan: $out/plan-cracks.png, $out/plan-cracks.dxf); the detail sheet of the beams on axes A, 1 and B: $out/detail.dxf, $out/detail.png, on A0 paper $out/detail-a0.pdf (saved as $out/施工图/detail.T); the legend of the plan notation: $out/legend.dxf, $out/legend.png (saved as $out/施工图/LIANG.t); the additional stirrups where the secondary beam frames in: $out/secondary.dxf, $out/secondary.png, and the detail sheet of its beams on axes A, 1/1 and 1: $out/secondary-sheet.dxf, $out/secondary-sheet.png; the table editor on axis 1: its section previews $out/preview-left.png, $out/preview-mid.png, $out/preview-right.png, its window and grid $out/table-window.png, $out/table-grid.png, the plan after it $out/table-plan.png and its log $out/table.txt; the display and move session: $out/edit.png, $out/edit-off.png (horizontal annotation layers off), $out/edit-leftgj.png (the bar-editing view), $out/edit-reopen.png"
    # The axis labelling on the demo's axes and on a fan of radial axes (its goldens checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/demoaxes_tests --gtest_brief=1 >/dev/null
    echo "The axis labelling: $out/axes.png (automatic, both ends), $out/axes-picked.png (axes 1 to 4 picked one by one), $out/axes-radial.png (radial axes), each with its .dxf"
    # The strip-footing details of the demo's wing on one sheet at 1:20 (its golden checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/plan_tests --gtest_brief=1 --gtest_filter='DemoWing.*' >/dev/null
    echo "The strip-footing details of the wing: $out/wing-details.png, $out/wing-details.dxf"
    # The plan's block laid out on A1 ("bzbm.t", moved by two picks) and the footing-detail sheet.
    SORVEL_DEMO_OUT="$abs" "$bin"/demofootingsheet_tests --gtest_brief=1 >/dev/null
    echo "The drawing block on A1: $out/blocklayout.png; the footing details: $out/footingdetails.png, each with its .dxf"
    echo "The isolated footings J1 and J2 with their bars and marks: $out/isolatedfootings.png, .dxf"
    # The plan's labels and dimensions through the old menus (its golden checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/demolabels_tests --gtest_brief=1 >/dev/null
    echo "The plan's labels, widths, length, group names and haunches: $out/labels.png, $out/labels.dxf"
    # The plan dimensioned by a scripted run of every component kind (its golden checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/demodims_tests --gtest_brief=1 --gtest_filter='DemoDims.*' >/dev/null
    echo "The plan's component dimensions: $out/dims.png, $out/dims.dxf"
    # The demo's bays as slab regions with their bars, one layout each (their goldens checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/demoslab_tests --gtest_brief=1 --gtest_filter='Layouts/DemoSlab.*' >/dev/null
    echo "The slab bars of the demo's bays with the steel table: $out/slab-beams.png (over the beams), $out/slab-columns.png (at the columns), $out/slab-through.png (through bars only), each with its .dxf"
    # The block definition dialog's window, its pick buttons showing their icons.
    SORVEL_DEMO_OUT="$abs" "$bin"/settings_tests --gtest_brief=1 --gtest_filter='BlockDialogs.TheDefineDialogsWindow*' >/dev/null
    echo "The block definition dialog: $out/blockdefine.png"
    # Texts and the ring-beam sketch on the plan, placed with queued input (its golden checked).
    SORVEL_DEMO_OUT="$abs" "$bin"/demotexts_tests --gtest_brief=1 >/dev/null
    echo "Texts and the ring-beam sketch on the plan: $out/plantexts.png, $out/plantexts.dxf"
    # The raft example (examples/raft): a raft with a sunk pit and edge beams, its plan.
    mkdir -p "$out"/raft
    "$bin"/orva-fixture model examples/raft/model.json "$out"/raft
    "$bin"/orva --workdir "$out"/raft examples/raft/raft.orva
    cp "$out"/raft/raft.dxf "$out"/raft/raft.png "$out"/
    echo "The raft example (a model without analysis results: start-up reports the missing EF_DATA.ef and draws the plan): $out/raft.dxf, $out/raft.png"
    # Every plan picture's DXF as a draughtsman checks it: no line of no length or drawn
    # twice, nothing on layer "0", square dimensions rotated, definition points on the
    # drawing, chains adding up to their overalls, no text over text or crossed by a line (but
    # its own leader), none on another's line along its baseline or on the frame, marks' digits
    # 2.5 mm at least, slab-table weights as count x length x unit weight
    # (tools/demo-dxfcheck.py lists what is known per picture; its drawing checks are tried
    # first on the small drawings of tools/demo-dxfcheck-test.py).
    py=python3
    [ -x /usr/bin/python3 ] && py=/usr/bin/python3 # the Debian python that python3-ezdxf serves
    if "$py" -c "import ezdxf" 2>/dev/null; then
        "$py" tools/demo-dxfcheck-test.py >&2 || { echo "The DXF check's own cases failed" >&2; exit 1; }
        "$py" tools/demo-dxfcheck.py "$out" > "$out"/dxfcheck.txt ||
            { cat "$out"/dxfcheck.txt >&2; echo "The demo's DXF check found faults: "$out"/dxfcheck.txt" >&2; exit 1; }
        echo "The demo's DXF check: $out/dxfcheck.txt"
    else
        echo "The demo's DXF check needs python3 with ezdxf (python3-ezdxf): not run" >&2
    fi
}

what="${1:-test}"
install_missing
case "$what" in
    demo)
        # Only what the demo runs (tests/CMakeLists.txt: demo_programs), not the test suite.
        build release demo_programs
        run_demo build/release/bin build/demo
        ;;
    # The demo run by the programs of an existing build, into a folder of its own (CI's test of
    # the demo: tests/CMakeLists.txt).
    demo-with)
        [ $# -eq 3 ] || { echo "usage: tools/run.sh demo-with BIN_DIR OUT_DIR" >&2; exit 2; }
        run_demo "$2" "$3"
        ;;
    test)
        preset="${SORVEL_PRESET:-dev}"
        build "$preset"
        ctest --preset "$preset" -j "$(nproc)"
        ;;
    asan)
        build asan
        ctest --preset asan -j "$(nproc)"
        ;;
    *)
        echo "usage: tools/run.sh demo|test|asan|demo-with BIN_DIR OUT_DIR" >&2
        exit 2
        ;;
esac
