#!/usr/bin/env bash
# Prepares a data root for the demo: the shop's two databases with the demo
# rows, and receipt settings that show each receipt on the screen
# ("Visualizar"), so a first try without a printer sees its receipts.
# Nothing that already exists is touched: a shop's own databases and
# settings stay as they are.
#
#   demo-root.sh <data root>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ROOT=${1:?usage: demo-root.sh <data root>}

export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$ROOT/.firebird/lock}
export FIREBIRD_TMP=${FIREBIRD_TMP:-$ROOT/.firebird/tmp}
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

PASTA=$ROOT/c/kestrum/tamsa
MAIN_DB=$PASTA/dovrakestrum22.fdb
LOCAL_DB=$PASTA/dovralocal22.fdb
if [ ! -e "$MAIN_DB" ] && [ ! -e "$LOCAL_DB" ]; then
    echo "Criando os bancos de demonstração em $ROOT"
    bash "$here/db/create-databases.sh" "$MAIN_DB" "$LOCAL_DB"
    # Cupom.INI: set-up done (line 3 "V"), 40 columns, receipts to the screen.
    if [ ! -e "$PASTA/cupom.ini" ]; then
        printf 'S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\nVisualizar\r\n' > "$PASTA/cupom.ini"
    fi
elif [ ! -e "$MAIN_DB" ] || [ ! -e "$LOCAL_DB" ]; then
    echo "Só um dos bancos existe em $PASTA; apague-o ou restaure o outro." >&2
    exit 1
fi
