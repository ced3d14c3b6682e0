#!/usr/bin/env bash
# Backs up the shop's two databases of a data root with Firebird's gbak,
# through the embedded engine (close the program first):
#
#   copia-seguranca.sh <data root> <backup folder>
#
# writes <backup folder>/principal.fbk and local.fbk.
set -euo pipefail
ROOT=${1:?usage: copia-seguranca.sh <data root> <backup folder>}
DEST=${2:?usage: copia-seguranca.sh <data root> <backup folder>}
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$ROOT/.firebird/lock}
export FIREBIRD_TMP=${FIREBIRD_TMP:-$ROOT/.firebird/tmp}
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP" "$DEST"
PASTA=$ROOT/c/kestrum/tamsa
gbak -b -user SYSDBA "$PASTA/dovrakestrum22.fdb" "$DEST/principal.fbk"
gbak -b -user SYSDBA "$PASTA/dovralocal22.fdb" "$DEST/local.fbk"
echo "Cópia gravada em $DEST"
