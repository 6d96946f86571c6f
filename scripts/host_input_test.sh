#!/usr/bin/env bash
# End-to-end test of the interactive host with real desktop input: the host
# runs under Xvfb with Wine's X11 driver (a prefix of its own), xdotool clicks
# and types a chart into its editor, then its conditions and actions through
# the code window, edits a note in place, scrolls with the wheel, drags a
# block, undoes, drags a ruler, saves it with Ctrl+S, and the saved file must
# hold exactly the chart the input makes. Screenshots of the steps are kept
# in build/input-test/ (typed.png is the result).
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

# Without a window manager a closing top-level window waits about a second
# for one before it goes; the next input waits for that.
CLOSE_WAIT=2.5
shot() { import -display "$DISPLAY_NUMBER" -window root "$OUT/$1.png"; }
type_text() {
    xdotool type --delay 60 "$1"
    sleep 0.3
}
# The code window opens once the key or button that asked for it is up.
code_window() { # its title -> waits until it is shown
    if [[ -z $(desktop_window "$1") ]]; then
        echo "input-test: no code window \"$1\"" >&2
        exit 1
    fi
}

# Transition 2's condition: Enter on it opens the code window.
click_cell 0 1
keys Return
code_window 'Transition 2 - condition'
type_text 'bStart AND NOT bStop'
shot code-condition
keys ctrl+Return
sleep $CLOSE_WAIT

# Step 3's P1 action: a double click on the P1 zone of its text box (the
# box starts a symbol and its arrow right of the cell's edge; P1 is the
# second quarter of its height).
read -r SX SY < <(cell 0 2)
xdotool mousemove $((SX - 90 + 60)) $((SY - 25 + 18)) click --repeat 2 --delay 80 1
code_window 'Step 3 - P1 action'
type_text 'Count := 0;'
keys ctrl+Return
sleep $CLOSE_WAIT

# Its N action through the Chart menu's key, on several lines: Tab indents,
# Enter keeps the indentation, BackSpace takes it back.
click_cell 0 2
keys ctrl+2
code_window 'Step 3 - N action'
type_text 'Motor := TRUE;'
keys Return
type_text 'IF Count < 10 THEN'
keys Return Tab
type_text 'Count := Count + 1; (* one more *)'
keys Return BackSpace
type_text 'END_IF;'
shot code-action
keys ctrl+Return
sleep $CLOSE_WAIT

# A note on an empty cell (Insert > Note from the keyboard), its text typed
# in place after a double click; a click on another cell applies it.
click_cell 2 3
keys alt+i n
read -r NX NY < <(cell 2 3)
xdotool mousemove "$NX" "$NY" click --repeat 2 --delay 80 1
sleep 0.5
type_text 'Tank full,'
keys Return
type_text 'then heat'
shot note-in-place
click_cell 4 4

# The wheel scrolls three lines down and back up.
read -r WX WY < <(cell 2 2)
xdotool mousemove "$WX" "$WY" click --repeat 3 --delay 150 5
sleep 0.3
shot wheel-down
xdotool click --repeat 3 --delay 150 4
sleep 0.3

# The macro step dragged one row down: pressed inside the selection and held
# still, the selection starts to drag; released two rows lower, it moves.
click_cell 3 1
sleep 0.6 # not a double click
read -r DX DY < <(cell 3 1)
xdotool mousemove "$DX" "$DY" mousedown 1
sleep 0.6
xdotool mousemove "$DX" $((DY + 20))
sleep 0.2
xdotool mousemove "$DX" $((DY + 50))
sleep 0.3
xdotool mouseup 1
sleep 0.5

# A step inserted and undone.
click_cell 4 0
keys s ctrl+z

# The top ruler's border right of column 0 dragged 40 pixels right: every
# column is 220 pixels wide from here on.
RX=$((CLIENT_X + 8 + 180))
RY=$((CLIENT_Y + 3))
xdotool mousemove "$RX" "$RY" mousedown 1
sleep 0.2
xdotool mousemove $((RX + 20)) "$RY"
sleep 0.2
xdotool mousemove $((RX + 40)) "$RY"
sleep 0.2
xdotool mouseup 1
sleep 0.3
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
