#!/usr/bin/env bash
# Builds the benchmarks in build/ (gcc, RelWithDebInfo, as run.sh builds the
# program) and runs each of them several times, one at a time, then prints
# every line with a ratio to its floor, run by run, and the machine's load
# before each run (figures are worth comparing only on a quiet machine).
#
#   scripts/bancadas.sh [runs] [benchmark...]   (default 3 runs of every benchmark)
#   JOBS=n                                      build jobs (default: the cores)
#
# e.g. scripts/bancadas.sh 5 clientes etiquetas. The full output of each run
# is kept in build/bench/saidas/<benchmark>.<run>.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

vezes=${1:-3}
[ $# -gt 0 ] && shift
todas=(venda item inicio fechamento etiquetas clientes receber orcamentos servicos estoque vendas comissao pagar
       report terminais lcpro prod atupreco delivery csv)
bancadas=("$@")
[ ${#bancadas[@]} -eq 0 ] && bancadas=("${todas[@]}")

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVETTA_BENCH=ON >/dev/null
alvos=()
for b in "${bancadas[@]}"; do alvos+=("bench_$b"); done
cmake --build "$BUILD_DIR" --target "${alvos[@]}" -j "${JOBS:-$(jobs_count)}"

saidas=$BUILD_DIR/bench/saidas
mkdir -p "$saidas"
resumo=$saidas/resumo.txt
: > "$resumo"
export QT_QPA_PLATFORM=offscreen
falhas=0
for b in "${bancadas[@]}"; do
    for ((i = 1; i <= vezes; i++)); do
        carga=$(uptime | sed 's/.*load average: //')
        echo "== bench_$b, run $i of $vezes (load $carga)"
        saida=$saidas/$b.$i.txt
        rc=0
        "$BUILD_DIR/bench/bench_$b" > "$saida" 2>&1 || rc=$?
        [ "$rc" -eq 0 ] || falhas=$((falhas + 1))
        {
            echo "bench_$b run $i (load $carga, exit $rc)"
            grep -E 'ratio|MISSED|SLOW' "$saida" | sed 's/^/    /' || true
        } >> "$resumo"
    done
done
echo
echo "Ratios to the floors (each figure beside its floor in the same run):"
cat "$resumo"
echo "$falhas run(s) exited non-zero (a target missed, or a failure: see $saidas)"
