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

# The file FILE and five cuts of it (a tenth, three, five, seven and nine tenths) into DIR.
# Usage: cut_seeds FILE DIR
cut_seeds() {
    local file=$1 dir=$2 name size tenths
    name=$(basename "$file")
    cp "$file" "$dir/$name"
    size=$(stat -c %s "$file")
    for tenths in 1 3 5 7 9; do
        head -c $((size * tenths / 10)) "$file" >"$dir/$name-cut$tenths"
    done
}

# Runs build/fuzz/bin/TARGET for SECONDS on the seeds of OUT/seeds, growing OUT/corpus, with the
# dictionary DICT when one is named; the input of a finding is left in OUT/findings/. Any crash,
# hang, leak, sanitizer report or broken invariant fails it.
# Usage: run_fuzzer TARGET OUT SECONDS [DICT]
run_fuzzer() {
    local target=$1 out=$2 seconds=$3 dict=${4:-}
    mkdir -p "$out/corpus" "$out/findings"
    ASAN_OPTIONS="detect_leaks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "build/fuzz/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        ${dict:+-dict="$dict"} -print_final_stats=1 -artifact_prefix="$(realpath -m "$out")/findings/" \
        "$out/corpus" "$out/seeds"
}
