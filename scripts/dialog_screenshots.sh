#!/usr/bin/env bash
# The interactive host under Xvfb with the reference dialog open over a
# chart (Chart > Edit Number) and the help viewer its Help button opens:
# writes build/demo/dialog-over-chart.png and build/demo/help-viewer.png.
# R8_DISPLAY names the X display to use (default :85).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=${1:-$ROOT/build/demo}
mkdir -p "$OUT"
desktop_start wineprefix-dialogs "${R8_DISPLAY:-:85}"
DISPLAY_NUMBER=$DISPLAY
desktop_host "$ROOT/examples/filling-mixing.sfc"
frame=$(desktop_window "filling-mixing")
sleep 3
# The caret starts on the initial step: a click on the Chart menu (the
# fifth item of the menu bar at the top of the frame's client area), then
# Edit Number by its letter.
read -r FX FY < <(xdotool getwindowgeometry "$frame" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
xdotool mousemove $((FX + 177)) $((FY + 10)) click 1
sleep 1
xdotool key n
dialog=$(desktop_window "CR8EditSFCDlgRef")
[[ -n $dialog ]] || { echo "the number dialog did not come up" >&2; exit 1; }
sleep 1
import -display "$DISPLAY_NUMBER" -window root "$OUT/dialog-over-chart.png"
# Its Help button opens the help viewer on the dialog's topic.
xdotool windowfocus --sync "$dialog" || true
xdotool key --window "$dialog" alt+h
xdotool search --sync --onlyvisible --name "Help - " >/dev/null
sleep 2
import -display "$DISPLAY_NUMBER" -window root "$OUT/help-viewer.png"
echo "screenshots: $OUT/dialog-over-chart.png $OUT/help-viewer.png"
