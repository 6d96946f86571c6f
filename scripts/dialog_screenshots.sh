#!/usr/bin/env bash
# The interactive host under Xvfb with the reference dialog open over a
# chart (Chart > Edit Number) and the help viewer its Help button opens:
# writes build/demo/dialog-over-chart.png and build/demo/help-viewer.png.
# R8_DISPLAY names the X display to use (default :85).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build/demo}
PRESET=${R8_WINE_PRESET:-win32}
PREFIX=$ROOT/build/$PRESET/wineprefix-dialogs
DISPLAY_NUMBER=${R8_DISPLAY:-:85}
mkdir -p "$OUT"

export WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE=wine
if [[ $PRESET == win64 ]]; then
    export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
    WINE=/usr/lib/wine/wine64
else
    export WINEARCH=win32
fi
Xvfb "$DISPLAY_NUMBER" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
HOST=
cleanup() {
    [[ -n $HOST ]] && kill "$HOST" >/dev/null 2>&1 || true
    wineserver -k >/dev/null 2>&1 || true
    kill "$XVFB" >/dev/null 2>&1 || true
}
trap cleanup EXIT
export DISPLAY=$DISPLAY_NUMBER
sleep 1
# A prefix of its own with the X11 driver, so the headless test prefix stays as it is.
if [[ ! -f $PREFIX/.r8-ready ]]; then
    mkdir -p "$PREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
    wineserver -w
    touch "$PREFIX/.r8-ready"
fi
(cd "$ROOT/build/$PRESET/bin" && exec "$WINE" sfchost.exe "$ROOT/examples/filling-mixing.sfc" >/dev/null 2>&1) &
HOST=$!
frame=$(xdotool search --sync --onlyvisible --name "filling-mixing" | head -1)
sleep 3
# The caret starts on the initial step: Chart > Edit Number.
xdotool windowfocus --sync "$frame" || true
xdotool key --window "$frame" alt+c
sleep 1
xdotool key n
dialog=$(xdotool search --sync --onlyvisible --name "CR8EditSFCDlgRef" | head -1)
sleep 1
import -display "$DISPLAY_NUMBER" -window root "$OUT/dialog-over-chart.png"
# Its Help button opens the help viewer on the dialog's topic.
xdotool windowfocus --sync "$dialog" || true
xdotool key --window "$dialog" alt+h
xdotool search --sync --onlyvisible --name "Help - " >/dev/null
sleep 2
import -display "$DISPLAY_NUMBER" -window root "$OUT/help-viewer.png"
echo "screenshots: $OUT/dialog-over-chart.png $OUT/help-viewer.png"
