#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds the tests' own build
# (build-testes/, see scripts/common.sh) and runs every test. Arguments go
# to ctest (e.g. -L quick). scripts/tempos-testes.sh shows the run's times.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages "${TEST_PACKAGES[@]}"
build_tests
cd "$TEST_BUILD_DIR"
inicio=$SECONDS
# CPU time of ctest and every process it ran, for scripts/tempos-testes.sh:
# bash's `times` (children's line), less what the build took. `times` runs in
# this shell, not in a subshell, which would not see the children.
tempos=Testing/Temporary/CpuUltimaExecucao.txt
mkdir -p Testing/Temporary
segundos() { awk 'function s(t,  m) { m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); return m * 60 + t }
                  NR == 2 { printf "%s %s\n", s($1), s($2) }' "$1"; }
times > "$tempos.antes"
rc=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(test_jobs_count)" "$@" || rc=$?
times > "$tempos.depois"
read -r u0 s0 < <(segundos "$tempos.antes")
read -r u1 s1 < <(segundos "$tempos.depois")
entradas=$(grep -c '^[0-9]*/[0-9]* Test: ' Testing/Temporary/LastTest.log || true)
awk -v p=$((SECONDS - inicio)) -v u="$u1 - $u0" -v s="$s1 - $s0" -v n="$entradas" 'BEGIN {
    split(u, a, " - "); split(s, b, " - "); printf "%d %.2f %.2f %d\n", p, a[1] - a[2], b[1] - b[2], n }' > "$tempos"
rm -f "$tempos.antes" "$tempos.depois"
exit "$rc"
