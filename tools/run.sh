#!/usr/bin/env bash
# Set-up and run: installs the Debian packages that are missing, builds, and runs the demo
# ("demo") or every test ("test"; "asan" runs them under AddressSanitizer and UBSan).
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

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

what="${1:-test}"
install_missing
case "$what" in
    demo)
        build release
        rm -rf build/demo
        mkdir -p build/demo
        ./build/release/bin/orva-fixture model examples/demo/foundation.json build/demo
        ./build/release/bin/orva-fixture results examples/demo/results-beamtable.json build/demo
        ./build/release/bin/orva --workdir build/demo examples/demo/demo.orva
        # A second session reopens the saved plan ("012") and leaves it unchanged.
        cp build/demo/Fbpf.T build/demo/Fbpf.first.T
        ./build/release/bin/orva --workdir build/demo examples/demo/reopen.orva
        if cmp -s build/demo/Fbpf.first.T build/demo/Fbpf.T; then
            echo "Reopened and left again: build/demo/Fbpf.T is unchanged"
        else
            echo "Reopened and left again: build/demo/Fbpf.T CHANGED" >&2
            exit 1
        fi
        # A third session on the same folder: the display and move commands on the reopened plan.
        ./build/release/bin/orva --workdir build/demo examples/demo/edit.orva
        if cmp -s build/demo/edit-before.dxf build/demo/edit-reopen.dxf; then
            echo "Edited, left and reopened: the plan is the same"
        else
            echo "Edited, left and reopened: the plan CHANGED" >&2
            exit 1
        fi
        # A fourth session edits beams ("IDM_SBEAMGJ_EDIT", "REPLACEBZ") on the saved plan; the next
        # start-up's dump of the store goes to build/demo/singlebeam.txt.
        ./build/release/bin/orva --workdir build/demo examples/demo/singlebeam.orva > build/demo/singlebeam.txt
        # A fifth session opens the table editor on axis 1 ("FBEDITGJ"): typed bars, a copy, the
        # section previews of a span as pictures; the log (with the grid) and the store read back
        # go to build/demo/table.txt.
        ./build/release/bin/orva --workdir build/demo examples/demo/table.orva > build/demo/table.txt
        # A sixth session runs routines no command reaches: REPLACEBZ exchanges the annotations of
        # axes B and C (build/demo/exchange.png; the store before and after in
        # build/demo/routines.txt) and DRAWFBSECGJ1 writes the element sketch of the design into
        # build/demo/sketch.t (sketch.png, sketch.dxf; its values read round node 1 in
        # sketch-node1.png, a window at 1:4).
        ./build/release/bin/orva --workdir build/demo examples/demo/routines.orva > build/demo/routines.txt
        # The demo with a secondary beam: "FUJIAGUJIN" after "DRAWFBGJBZ" (examples/secondary).
        mkdir -p build/demo/secondary
        ./build/release/bin/orva-fixture model examples/secondary/foundation.json build/demo/secondary
        ./build/release/bin/orva-fixture results examples/secondary/results-beamtable.json build/demo/secondary
        ./build/release/bin/orva --workdir build/demo/secondary examples/secondary/secondary.orva
        cp build/demo/secondary/secondary.dxf build/demo/secondary/secondary.png build/demo/
        echo "The demo's drawings: build/demo/plan.dxf, build/demo/plan.png, build/demo/plan.pdf (its A2 frame on A2 paper: build/demo/plan-a2.pdf), the saved plan build/demo/Fbpf.T (reopened: build/demo/reopen.png; its beams edited in a later session: build/demo/plan-edited.dxf, build/demo/plan-edited.png, the store then read back: build/demo/singlebeam.txt); its design: build/demo/design.txt; its crack widths: build/demo/crack.dxf, build/demo/crack.png (on the reopened plan: build/demo/plan-cracks.png, build/demo/plan-cracks.dxf); the detail sheet of the beams on axes A, 1 and B: build/demo/detail.dxf, build/demo/detail.png, on A0 paper build/demo/detail-a0.pdf (saved as build/demo/施工图/detail.T); the legend of the plan notation: build/demo/legend.dxf, build/demo/legend.png (saved as build/demo/施工图/LIANG.t); the additional stirrups where the secondary beam frames in: build/demo/secondary.dxf, build/demo/secondary.png; the table editor on axis 1: its section previews build/demo/preview-left.png, build/demo/preview-mid.png, build/demo/preview-right.png, its window and grid build/demo/table-window.png, build/demo/table-grid.png, the plan after it build/demo/table-plan.png and its log build/demo/table.txt; the display and move session: build/demo/edit.png, build/demo/edit-off.png (horizontal annotation layers off), build/demo/edit-leftgj.png (the bar-editing view), build/demo/edit-reopen.png"
        # The axis labelling on the demo's axes and on a fan of radial axes (its goldens checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demoaxes_tests --gtest_brief=1 >/dev/null
        echo "The axis labelling: build/demo/axes.png (automatic, both ends), build/demo/axes-picked.png (axes 1 to 4 picked one by one), build/demo/axes-radial.png (radial axes), each with its .dxf"
        # The strip-footing details of the demo's wing on one sheet at 1:20 (its golden checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/plan_tests --gtest_brief=1 --gtest_filter='DemoWing.*' >/dev/null
        echo "The strip-footing details of the wing: build/demo/wing-details.png, build/demo/wing-details.dxf"
        # The plan's block laid out on A1 ("bzbm.t", moved by two picks) and the footing-detail sheet.
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demofootingsheet_tests --gtest_brief=1 >/dev/null
        echo "The drawing block on A1: build/demo/blocklayout.png; the footing details: build/demo/footingdetails.png, each with its .dxf"
        echo "The isolated footings J1 and J2 with their bars and marks: build/demo/isolatedfootings.png, .dxf"
        # The plan's labels and dimensions through the old menus (its golden checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demolabels_tests --gtest_brief=1 >/dev/null
        echo "The plan's labels, widths, length, group names and haunches: build/demo/labels.png, build/demo/labels.dxf"
        # The plan dimensioned by a scripted run of every component kind (its golden checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demodims_tests --gtest_brief=1 --gtest_filter='DemoDims.*' >/dev/null
        echo "The plan's component dimensions: build/demo/dims.png, build/demo/dims.dxf"
        # The demo's bays as slab regions with their bars, one layout each (their goldens checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demoslab_tests --gtest_brief=1 --gtest_filter='Layouts/DemoSlab.*' >/dev/null
        echo "The slab bars of the demo's bays with the steel table: build/demo/slab-beams.png (over the beams), build/demo/slab-columns.png (at the columns), build/demo/slab-through.png (through bars only), each with its .dxf"
        # The block definition dialog's window, its pick buttons showing their icons.
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/settings_tests --gtest_brief=1 --gtest_filter='BlockDialogs.TheDefineDialogsWindow*' >/dev/null
        echo "The block definition dialog: build/demo/blockdefine.png"
        # Texts and the ring-beam sketch on the plan, placed with queued input (its golden checked).
        SORVEL_DEMO_OUT="$PWD/build/demo" ./build/release/bin/demotexts_tests --gtest_brief=1 >/dev/null
        echo "Texts and the ring-beam sketch on the plan: build/demo/plantexts.png, build/demo/plantexts.dxf"
        # The raft example (examples/raft): a raft with a sunk pit and edge beams, its plan.
        mkdir -p build/demo/raft
        ./build/release/bin/orva-fixture model examples/raft/model.json build/demo/raft
        ./build/release/bin/orva --workdir build/demo/raft examples/raft/raft.orva
        cp build/demo/raft/raft.dxf build/demo/raft/raft.png build/demo/
        echo "The raft example (a model without analysis results: start-up reports the missing EF_DATA.ef and draws the plan): build/demo/raft.dxf, build/demo/raft.png"
        # Every plan picture's DXF as a draughtsman checks it: no line of no length or drawn
        # twice, nothing on layer "0", square dimensions rotated, definition points on the
        # drawing, chains adding up to their overalls, no text over text or crossed by a line (but
        # its own leader; tools/demo-dxfcheck.py lists what is known per picture; its text checks
        # are tried first on the small drawings of tools/demo-dxfcheck-test.py).
        py=python3
        [ -x /usr/bin/python3 ] && py=/usr/bin/python3 # the Debian python that python3-ezdxf serves
        if "$py" -c "import ezdxf" 2>/dev/null; then
            "$py" tools/demo-dxfcheck-test.py >&2 || { echo "The DXF check's own cases failed" >&2; exit 1; }
            "$py" tools/demo-dxfcheck.py build/demo > build/demo/dxfcheck.txt ||
                { cat build/demo/dxfcheck.txt >&2; echo "The demo's DXF check found faults: build/demo/dxfcheck.txt" >&2; exit 1; }
            echo "The demo's DXF check: build/demo/dxfcheck.txt"
        else
            echo "The demo's DXF check needs python3 with ezdxf (python3-ezdxf): not run" >&2
        fi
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
        echo "usage: tools/run.sh demo|test|asan" >&2
        exit 2
        ;;
esac
