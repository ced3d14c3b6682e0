#!/usr/bin/env bash
# Every screen on a virtual display of the given size: captura_telas fails
# when a text does not fit or a window leaves the screen. With "openbox" as
# the third argument, under that window manager: every drop-down list and
# menu must open at its control, also in the sale's two closings opened from
# the sale screen as the program runs them (their own modal loops), and the
# receipt's question of a cash sale must open centred on its closing. With
# "moldura", no window manager: that question over a closing left as a
# window manager leaves it while framing it.
#   telas_xvfb.sh path/to/captura_telas 1366x768 [openbox|moldura]
set -euo pipefail
programa=$1
tamanho=$2
modo=${3:-}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

if [ "$modo" = moldura ]; then
    export MARVETTA_EXEC=1
    exec xvfb-run -a -s "-screen 0 ${tamanho}x24" timeout -s KILL 60 "$programa" "$pasta" TFormFatura+moldura
fi
if [ "$modo" != openbox ]; then
    exec xvfb-run -a -s "-screen 0 ${tamanho}x24" timeout -s KILL 300 "$programa" "$pasta"
fi

xvfb-run -a -s "-screen 0 ${tamanho}x24" bash -c '
    set -e
    openbox >/dev/null 2>&1 &
    wm=$!
    trap "kill $wm 2>/dev/null || true" EXIT
    # Openbox takes the display before the first window is shown.
    for i in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    MARVETTA_MEDE_LISTAS=1 timeout -s KILL 300 "$0" "$1"
    MARVETTA_EXEC=1 timeout -s KILL 60 "$0" "$1" TFormFatura+F3
    MARVETTA_EXEC=1 timeout -s KILL 60 "$0" "$1" TFormFatura+F11
    MARVETTA_EXEC=1 timeout -s KILL 60 "$0" "$1" TFormFatura+cupom
' "$programa" "$pasta"
