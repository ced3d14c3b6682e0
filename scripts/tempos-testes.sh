#!/usr/bin/env bash
# The last test run: its time and CPU time (as test.sh recorded them) and its
# 20 slowest CTest entries.
#
#   scripts/tempos-testes.sh [test build folder]     (default: build-testes)
set -euo pipefail
pasta=${1:-$(cd "$(dirname "$0")/.." && pwd)/build-testes}
log=$pasta/Testing/Temporary/LastTest.log
cpu=$pasta/Testing/Temporary/CpuUltimaExecucao.txt
[ -f "$log" ] || { echo "Nenhuma execução de testes em $pasta" >&2; exit 1; }
if [ -f "$cpu" ]; then
    read -r parede usuario sistema entradas < "$cpu"
    awk -v p="$parede" -v u="$usuario" -v s="$sistema" -v n="$entradas" 'BEGIN {
        printf "Última execução: %d entradas, %.1f min de relógio, CPU %.1f min (usuário %.1f + sistema %.1f)\n",
               n, p / 60, (u + s) / 60, u / 60, s / 60 }'
fi
echo "As 20 entradas mais lentas (segundos):"
awk '/^[0-9]+\/[0-9]+ Test: / { nome = $3 }
     /^Test time = / && nome != "" { printf "%8.2f  %s\n", $4, nome; nome = "" }' "$log" | sort -rn | head -20
