#!/usr/bin/env bash
# Restores the shop's two databases of a data root from a backup made by
# copia-seguranca.sh, replacing them (close the program on every terminal
# first):
#
#   restaura-copia.sh <data root> <backup folder>
set -euo pipefail
ROOT=${1:?usage: restaura-copia.sh <data root> <backup folder>}
ORIG=${2:?usage: restaura-copia.sh <data root> <backup folder>}
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$ROOT/.firebird/lock}
export FIREBIRD_TMP=${FIREBIRD_TMP:-$ROOT/.firebird/tmp}
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
PASTA=$ROOT/c/kestrum/tamsa
gbak -rep -user SYSDBA "$ORIG/principal.fbk" "$PASTA/dovrakestrum22.fdb"
gbak -rep -user SYSDBA "$ORIG/local.fbk" "$PASTA/dovralocal22.fdb"
echo "Bancos restaurados de $ORIG"
