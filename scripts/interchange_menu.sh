#!/usr/bin/env bash
# Drives File > Import of the interactive host under Xvfb with real input:
# imports examples/packaging-cell.xml through the file dialog and writes
# screenshots of the import report and of the frames it opened.
#   scripts/interchange_menu.sh [DISPLAY] [OUTDIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DISPLAY_NUMBER=${1:-:83}
OUT=${2:-$ROOT/build/demo}
PREFIX=$ROOT/build/win32/wineprefix-x11
mkdir -p "$OUT"
export WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
Xvfb "$DISPLAY_NUMBER" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$XVFB" >/dev/null 2>&1 || true
}
trap cleanup EXIT
export DISPLAY=$DISPLAY_NUMBER
sleep 1
if [[ ! -f $PREFIX/.r8-ready ]]; then
    mkdir -p "$PREFIX"
    wine wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
    wineserver -w
    touch "$PREFIX/.r8-ready"
fi
(cd "$ROOT/build/win32/bin" && wine sfchost.exe >/dev/null 2>&1) &
sleep 8
frame=$(xdotool search --name "SFC host" | head -1)
xdotool windowactivate --sync "$frame" 2>/dev/null || xdotool windowfocus "$frame"
# File menu, then its Import item by its underlined letter.
xdotool key --window "$frame" alt+f
sleep 1
xdotool key i
sleep 3
xdotool type --delay 20 "Z:${ROOT//\//\\}\\examples\\packaging-cell.xml"
xdotool key Return
sleep 4
import -display "$DISPLAY_NUMBER" -window root "$OUT/menu-import-report.png"
xdotool key Return
sleep 3
import -display "$DISPLAY_NUMBER" -window root "$OUT/menu-import-frames.png"
xdotool search --name "SFC host - " getwindowname %@ || true
echo "screenshots: $OUT/menu-import-report.png $OUT/menu-import-frames.png"
