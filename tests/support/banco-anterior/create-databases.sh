#!/usr/bin/env bash
# Creates the main (shop-wide) and local (per-terminal) Firebird databases from the
# scripts beside this file, with the embedded engine: no server, any ordinary user.
#
#   create-databases.sh [--no-demo] <main.fdb> <local.fdb>
#
# --no-demo (or NO_DEMO=1 in the environment) creates the schema and its required rows
# only (GERAID, a blank EMPRESA row, the CONTCAIXA row), as the test fixtures want it.
# Existing files are never overwritten. On any error the isql message is printed, the
# files this run created are removed and the exit status is non-zero.
#
# The engine's lock and temp folders default to <folder of main.fdb>/.firebird/;
# set FIREBIRD_LOCK / FIREBIRD_TMP beforehand to share the program's own folders.

set -eu

usage() {
    echo "usage: $0 [--no-demo] <main.fdb> <local.fdb>" >&2
    exit 2
}

demo=1
case "${NO_DEMO:-}" in 1|yes|true) demo=0 ;; esac
args=()
for a in "$@"; do
    case "$a" in
        --no-demo) demo=0 ;;
        -h|--help) usage ;;
        -*) echo "$0: unknown option $a" >&2; usage ;;
        *) args+=("$a") ;;
    esac
done
[ "${#args[@]}" -eq 2 ] || usage

here=$(cd "$(dirname "$0")" && pwd)
isql=${ISQL:-isql-fb}
command -v "$isql" >/dev/null 2>&1 || { echo "$0: $isql not found (package firebird3.0-utils)" >&2; exit 1; }

# Absolute paths: a bare path is what makes isql use the embedded engine.
abspath() {
    local d
    d=$(dirname "$1")
    mkdir -p "$d"
    echo "$(cd "$d" && pwd)/$(basename "$1")"
}
main_db=$(abspath "${args[0]}")
local_db=$(abspath "${args[1]}")
[ "$main_db" != "$local_db" ] || { echo "$0: main and local database must be different files" >&2; exit 1; }
for f in "$main_db" "$local_db"; do
    if [ -e "$f" ]; then
        echo "$0: $f already exists; not overwriting it" >&2
        exit 1
    fi
done

fbdir=$(dirname "$main_db")/.firebird
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-$fbdir/lock}"
export FIREBIRD_TMP="${FIREBIRD_TMP:-$fbdir/tmp}"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

created=()
work=$(mktemp -d "${TMPDIR:-/tmp}/create-databases.XXXXXX")
cleanup() {
    local rc=$?
    rm -rf "$work"
    if [ "$rc" -ne 0 ]; then
        for f in "${created[@]+"${created[@]}"}"; do rm -f "$f"; done
    fi
    exit "$rc"
}
trap cleanup EXIT

sqlquote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/''/g")"; }

# create <database> <script>...: one isql run that creates the file and reads the
# scripts into it. The scripts are UTF-8; the UTF8 connection lets Firebird convert
# their text into the database's WIN1252.
create() {
    local db=$1; shift
    local driver=$work/create.sql
    {
        echo "SET NAMES UTF8;"
        echo "SET SQL DIALECT 3;"
        echo "SET BAIL ON;"
        echo "CREATE DATABASE $(sqlquote "$db") USER 'SYSDBA' PASSWORD 'brinquedo'"
        echo "  PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
        for s in "$@"; do echo "INPUT $(sqlquote "$s");"; done
        echo "COMMIT;"
    } >"$driver"
    created+=("$db")
    if ! "$isql" -q -b -ch UTF8 -i "$driver" >"$work/isql.out" 2>&1; then
        cat "$work/isql.out" >&2
        echo "$0: creating $db failed" >&2
        return 1
    fi
    # isql reports some failures without a bad exit status; any error text counts.
    if grep -q -e 'Statement failed' -e 'SQLSTATE' -e '^Use CONNECT or CREATE DATABASE' "$work/isql.out"; then
        cat "$work/isql.out" >&2
        echo "$0: creating $db failed" >&2
        return 1
    fi
    [ -s "$db" ] || { echo "$0: $db was not created" >&2; return 1; }
}

main_scripts=("$here/main-schema.sql")
local_scripts=("$here/local-schema.sql")
if [ "$demo" -eq 1 ]; then
    main_scripts+=("$here/main-demo.sql")
    [ -f "$here/local-demo.sql" ] && local_scripts+=("$here/local-demo.sql")
fi

create "$main_db" "${main_scripts[@]}"
create "$local_db" "${local_scripts[@]}"

echo "created $main_db"
echo "created $local_db"
