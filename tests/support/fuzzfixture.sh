# Sourced by the fuzzers' run.sh. find_fixture: FIXTURE is the orva-fixture named,
# else the first built one of the ci, dev and release presets; without one the script ends.
# Usage: find_fixture [ORVA_FIXTURE]
find_fixture() {
    FIXTURE="${1:-}"
    if [ -z "$FIXTURE" ]; then
        for dir in build/ci build/dev build/release; do
            if [ -x "$dir/bin/orva-fixture" ]; then
                FIXTURE="$dir/bin/orva-fixture"
                break
            fi
        done
    fi
    if [ -z "$FIXTURE" ] || [ ! -x "$FIXTURE" ]; then
        echo "run.sh: no orva-fixture; build the ci or dev preset first, or name one" >&2
        exit 2
    fi
}

# Builds the fuzz preset's targets named (all without a name) unless SORVEL_FUZZ_BUILT=1 says the
# preset was built just before (CI builds it once for all fuzzers, then runs them side by side).
# Usage: build_fuzzers [TARGET...]
build_fuzzers() {
    if [ -z "${SORVEL_FUZZ_BUILT:-}" ]; then
        cmake --preset fuzz >/dev/null
        if [ $# -gt 0 ]; then
            cmake --build --preset fuzz --target "$@"
        else
            cmake --build --preset fuzz
        fi
    fi
}
