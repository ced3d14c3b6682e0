#!/usr/bin/env bash
# Sets up and opens the program on an embedded demo database.
# Data lives under $MARVETTA_HOME (default ~/.local/share/marvetta).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages
build_program

ROOT=${MARVETTA_HOME:-$HOME/.local/share/marvetta}
# The embedded engine's lock and temp folders: Debian's own are closed to
# ordinary users. The program uses the same ones.
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$ROOT/.firebird/lock}
export FIREBIRD_TMP=${FIREBIRD_TMP:-$ROOT/.firebird/tmp}
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

MAIN_DB=$ROOT/c/kestrum/tamsa/dovrakestrum22.fdb
LOCAL_DB=$ROOT/c/kestrum/tamsa/dovralocal22.fdb
if [ ! -e "$MAIN_DB" ] && [ ! -e "$LOCAL_DB" ]; then
    echo "Criando os bancos de demonstração em $ROOT"
    bash db/create-databases.sh "$MAIN_DB" "$LOCAL_DB"
elif [ ! -e "$MAIN_DB" ] || [ ! -e "$LOCAL_DB" ]; then
    echo "Só um dos bancos existe em $ROOT/c/kestrum/tamsa; apague-o ou restaure o outro." >&2
    exit 1
fi

export MARVETTA_HOME=$ROOT
exec "$BUILD_DIR/app/marvetta" "$@"
