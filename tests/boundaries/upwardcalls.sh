#!/usr/bin/env bash
# Calls that cross the subsystem rule at link time: for each subsystem's object library, the
# symbols its objects leave undefined must be defined by the subsystem itself, by one it may use,
# or by none of the module's subsystems (the platform's and the system's libraries). A symbol
# defined only by a subsystem it may not use (one above it, or beside it) is a call the include
# rule does not see: declared in a header the caller may include, defined where it may not reach.
#
# usage: upwardcalls.sh MANIFEST KNOWN
# The manifest (written by tests/boundaries/CMakeLists.txt) holds one block per library:
#   library NAME
#   uses NAME...          (the libraries it may use; may be empty)
#   object PATH           (one line per object file)
# KNOWN lists the calls of that kind that are there on purpose, one a line:
#   LIBRARY|SYMBOL AS C++FILT WRITES IT|why
# An entry that no longer matches a call fails too, so that the list cannot outlive its reasons.
set -euo pipefail
export LC_ALL=C

manifest=${1:?usage: upwardcalls.sh MANIFEST KNOWN}
known=${2:?usage: upwardcalls.sh MANIFEST KNOWN}
nm=${NM:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

libraries=()
declare -A uses
library=""
while read -r kind rest; do
    case "$kind" in
    library)
        library=$rest
        libraries+=("$library")
        : >"$work/$library.objects"
        ;;
    uses) uses[$library]=$rest ;;
    object) printf '%s\n' "$rest" >>"$work/$library.objects" ;;
    "") ;;
    *)
        echo "upwardcalls.sh: unknown manifest line: $kind $rest" >&2
        exit 2
        ;;
    esac
done <"$manifest"
if [ ${#libraries[@]} -eq 0 ]; then
    echo "upwardcalls.sh: no library in $manifest" >&2
    exit 2
fi

# Per library: the external symbols its objects define (weak ones too) and those they leave
# undefined, mangled, so that overloads stay apart.
for library in "${libraries[@]}"; do
    mapfile -t objects <"$work/$library.objects"
    if [ ${#objects[@]} -eq 0 ]; then
        echo "upwardcalls.sh: library $library has no objects" >&2
        exit 2
    fi
    "$nm" -g --defined-only --format=posix "${objects[@]}" |
        awk 'NF >= 2 && $1 !~ /:$/ { print $1 }' | sort -u >"$work/$library.defined"
    "$nm" -g --undefined-only --format=posix "${objects[@]}" |
        awk 'NF >= 2 && $1 !~ /:$/ { print $1 }' | sort -u >"$work/$library.undefined"
done

# Every symbol defined by a library, with the library.
for library in "${libraries[@]}"; do
    sed "s/\$/ $library/" "$work/$library.defined"
done | sort -k1,1 >"$work/all.defined"

# The known calls, by library and symbol.
declare -A expected
while IFS='|' read -r library symbol why; do
    case "$library" in "" | "#"*) continue ;; esac
    expected["$library|$symbol"]=$why
done <"$known"

status=0
declare -A seen
for library in "${libraries[@]}"; do
    allowed=" $library ${uses[$library]:-} "
    # The undefined symbols that some library defines, with every library that defines them;
    # a symbol is a violation when none of its definers is allowed.
    join -j 1 "$work/$library.undefined" "$work/all.defined" |
        awk -v allowed="$allowed" '
            { by[$1] = by[$1] " " $2; if (index(allowed, " " $2 " ")) ok[$1] = 1 }
            END { for (s in by) if (!(s in ok)) print s "\t" by[s] }' |
        sort >"$work/$library.violations"
    while IFS=$'\t' read -r mangled definers; do
        symbol=$(c++filt "$mangled")
        if [ -n "${expected["$library|$symbol"]+known}" ]; then
            seen["$library|$symbol"]=1
            continue
        fi
        status=1
        echo "$library calls $symbol, defined by:$definers" \
            "(it may use: ${uses[$library]:-nothing of the module})"
    done <"$work/$library.violations"
done

for entry in "${!expected[@]}"; do
    if [ -z "${seen[$entry]+seen}" ]; then
        status=1
        echo "known call no longer made, remove it from $known: $entry"
    fi
done

if [ $status -eq 0 ]; then
    echo "No library calls a subsystem it may not use beyond the ${#expected[@]} known calls" \
        "(${#libraries[@]} libraries checked)."
fi
exit $status
