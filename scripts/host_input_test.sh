#!/usr/bin/env bash
# End-to-end test of the interactive host with real desktop input: the host
# runs under Xvfb with Wine's X11 driver (a prefix of its own), xdotool clicks
# and types a chart into its editor, saves it with Ctrl+S, and the saved file
# must hold exactly the chart the input makes. A screenshot of the result is
# kept: build/input-test/typed.png.
#   ./run input-test            (R8_INPUT_DISPLAY=:N picks the X display, default :84)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=$ROOT/build/input-test
CHART=$OUT/typed.sfc
EXPECTED=$ROOT/tests/fixtures/input/typed.sfc

rm -rf "$OUT"
mkdir -p "$OUT"
: >"$CHART"

desktop_start wineprefix-input "${R8_INPUT_DISPLAY:-:84}"
DISPLAY_NUMBER=$DISPLAY
HOST_LOG=$OUT/host.log desktop_host "$CHART"

# The frame's title names the chart once it is loaded.
WID=$(desktop_window 'typed.sfc - SFC host')
if [[ -z $WID ]]; then
    echo "input-test: the host window did not appear" >&2
    exit 1
fi
xdotool windowmove "$WID" 0 0
sleep 1
xdotool windowfocus "$WID" 2>/dev/null || true

# The editor fills the frame's client area below the menu bar; its cells are
# 180 x 50 pixels after rulers 8 pixels wide. Where the client area starts on
# the screen is read from a first screenshot: the rulers' edge lines (pen
# RGB(148,160,180)) lie 7 pixels right of and below its top left.
read -r FX FY < <(xdotool getwindowgeometry "$WID" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
import -display "$DISPLAY_NUMBER" -window root "$OUT/start.png"
edge() { # crop geometry -> the first offset along it with the ruler pen's colour
    convert "$OUT/start.png" -crop "$1" -depth 8 txt:- |
        awk -F'[,:]' '!found && /\(148,160,180\)/ { print ($2 == 0 ? $1 : $2); found = 1 }'
}
TOP=$(edge "1x200+$((FX + 600))+$FY")
LEFT=$(edge "200x1+$FX+$((FY + 300))")
if [[ -z $TOP || -z $LEFT ]]; then
    echo "input-test: the editor's rulers were not found on the screen" >&2
    exit 1
fi
CLIENT_X=$((FX + LEFT - 7))
CLIENT_Y=$((FY + TOP - 7))
cell() { # column row -> screen x y of the cell's middle
    echo "$((CLIENT_X + 8 + $1 * 180 + 90)) $((CLIENT_Y + 8 + $2 * 50 + 25))"
}
click_cell() {
    # shellcheck disable=SC2046
    xdotool mousemove $(cell "$1" "$2") click 1
    sleep 0.3
}
drag_cells() { # from column row to column row, the left button held
    # shellcheck disable=SC2046
    xdotool mousemove $(cell "$1" "$2") mousedown 1
    sleep 0.2
    # shellcheck disable=SC2046
    xdotool mousemove $(cell "$3" "$4")
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}
keys() {
    xdotool key --delay 120 "$@"
    sleep 0.3
}

# The first column by keyboard after a click on its first cell: initial step,
# transition, step, transition, jump; two rows up the step becomes an initial
# step (Space). Then a click on the cell right of it and "s", "t" there; a
# drag over those two cells selects them and Delete removes them again; a
# macro step goes in two columns further right.
click_cell 0 0
keys i t s t j
keys Up Up space
click_cell 1 2
keys s t
drag_cells 1 2 1 3
keys Delete
click_cell 3 1
keys m
keys ctrl+s
sleep 1
import -display "$DISPLAY_NUMBER" -window root "$OUT/typed.png"
keys ctrl+w

for _ in $(seq 40); do
    kill -0 "$HOST" 2>/dev/null || break
    sleep 0.25
done

if cmp -s "$CHART" "$EXPECTED"; then
    echo "input-test: the saved chart holds what was typed ($CHART); screenshot $OUT/typed.png"
    exit 0
fi
echo "input-test: the saved chart differs from $EXPECTED:" >&2
diff <(tr -d '\r' <"$EXPECTED") <(tr -d '\r' <"$CHART") >&2 || true
exit 1
