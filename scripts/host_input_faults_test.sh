#!/usr/bin/env bash
# Pointer faults a person meets, driven with real X input under Xvfb: the host
# runs with Wine's X11 driver (a prefix of its own) and xdotool
#  * presses inside a selection, holds it still for 0.3 s and releases it
#    without moving (the drag-start wait), then clicks another cell and types
#    a step there: that click and key must reach the editor;
#  * right-clicks inside a selection of two cells and chooses Delete in the
#    context menu: both cells must go, not only the one clicked.
# The saved chart must equal tests/fixtures/input/faults.sfc byte for byte
# (screenshot build/input-faults/faults.png). Then the chart-input tests run
# against the same real display, where the system adds pointer moves of its
# own that the null driver never makes.
#   scripts/host_input_faults_test.sh   (R8_FAULTS_DISPLAY=:N picks the X display, default :73)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=$ROOT/build/input-faults
CHART=$OUT/faults.sfc
EXPECTED=$ROOT/tests/fixtures/input/faults.sfc

rm -rf "$OUT"
mkdir -p "$OUT"
: >"$CHART"

desktop_start wineprefix-input "${R8_FAULTS_DISPLAY:-:73}"
DISPLAY_NUMBER=$DISPLAY
HOST_LOG=$OUT/host.log desktop_host "$CHART"

WID=$(desktop_window 'faults.sfc - SFC host')
if [[ -z $WID ]]; then
    echo "input-faults: the host window did not appear" >&2
    exit 1
fi
xdotool windowmove "$WID" 0 0
sleep 1
xdotool windowfocus "$WID" 2>/dev/null || true

# Where the editor's client area lies on the screen: the rulers' edge lines
# (pen RGB(148,160,180)) lie 7 pixels right of and below its top left; cells
# are 180 x 50 pixels after rulers 8 pixels wide.
read -r FX FY < <(xdotool getwindowgeometry "$WID" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
import -display "$DISPLAY_NUMBER" -window root "$OUT/start.png"
edge() {
    convert "$OUT/start.png" -crop "$1" -depth 8 txt:- |
        awk -F'[,:]' '!found && /\(148,160,180\)/ { print ($2 == 0 ? $1 : $2); found = 1 }'
}
TOP=$(edge "1x200+$((FX + 600))+$FY")
LEFT=$(edge "200x1+$FX+$((FY + 300))")
if [[ -z $TOP || -z $LEFT ]]; then
    echo "input-faults: the editor's rulers were not found on the screen" >&2
    exit 1
fi
CLIENT_X=$((FX + LEFT - 7))
CLIENT_Y=$((FY + TOP - 7))
cell() {
    echo "$((CLIENT_X + 8 + $1 * 180 + 90)) $((CLIENT_Y + 8 + $2 * 50 + 25))"
}
click_cell() {
    # shellcheck disable=SC2046
    xdotool mousemove $(cell "$1" "$2") click 1
    sleep 0.3
}
drag_cells() {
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

# Column 0: initial step, transition, step, transition, step.
click_cell 0 0
keys i t s t s

# Transition 2 and step 3 selected; pressed inside, held still, released.
drag_cells 0 1 0 2
# shellcheck disable=SC2046
xdotool mousemove $(cell 0 1) mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.3
# The next click and key are the user's: a step in column 2.
click_cell 2 1
keys s
import -display "$DISPLAY_NUMBER" -window root "$OUT/after-hold.png"

# The last transition and step selected; a right click on the first of them
# opens the context menu over both, and Delete removes both.
drag_cells 0 3 0 4
# shellcheck disable=SC2046
xdotool mousemove $(cell 0 3) click 3
sleep 0.6
import -display "$DISPLAY_NUMBER" -window root "$OUT/context-menu.png"
keys d
keys ctrl+s
sleep 1
import -display "$DISPLAY_NUMBER" -window root "$OUT/faults.png"
keys ctrl+w

for _ in $(seq 40); do
    kill -0 "$HOST" 2>/dev/null || break
    sleep 0.25
done
HOST=

status=0
if cmp -s "$CHART" "$EXPECTED"; then
    echo "input-faults: the saved chart holds what the input made ($CHART); screenshots in $OUT"
else
    echo "input-faults: the saved chart differs from $EXPECTED:" >&2
    diff <(tr -d '\r' <"$EXPECTED") <(tr -d '\r' <"$CHART") >&2 || true
    status=1
fi

# The pointer tests of the chart window on the real display.
if ! (cd "$ROOT/build/$PRESET/bin" &&
    "$WINE" chart_input_tests.exe --gtest_brief=1 >"$OUT/chart_input_tests.log" 2>&1); then
    echo "input-faults: chart_input_tests failed on the real display ($OUT/chart_input_tests.log):" >&2
    grep -E 'Failure|FAILED' "$OUT/chart_input_tests.log" >&2 || true
    status=1
else
    echo "input-faults: chart_input_tests pass on the real display"
fi
exit $status
