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
bash scripts/demo-root.sh "$ROOT"

export MARVETTA_HOME=$ROOT
exec "$BUILD_DIR/app/marvetta" "$@"
