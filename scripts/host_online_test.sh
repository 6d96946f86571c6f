#!/usr/bin/env bash
# The interactive host's Run menu with real input under Xvfb: a chart of the
# example project goes online with F5 and starts with Ctrl+F5; the editor
# then shows the controller's active step (step 1 drawn red) and takes no
# edits (a typed S inserts nothing); Run > Go Offline gives the chart back.
# Screenshots in build/online-desktop-test/.
#   scripts/host_online_test.sh   (R8_ONLINE_DISPLAY=:N, default :87)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=$ROOT/build/online-desktop-test
rm -rf "$OUT"
mkdir -p "$OUT/project"
cp "$ROOT/examples/project/project.q2db" "$OUT/project/"
cp "$ROOT/examples/filling-mixing.sfc" "$OUT/project/FillingMixing.sfc"
ORIGINAL=$(md5sum <"$OUT/project/FillingMixing.sfc")

desktop_start wineprefix-input "${R8_ONLINE_DISPLAY:-:87}"
DISPLAY_NUMBER=$DISPLAY
HOST_LOG=$OUT/host.log desktop_host "$(winepath -w "$OUT/project/FillingMixing.sfc" 2>/dev/null)"
WID=$(desktop_window 'FillingMixing.sfc - SFC host')
if [[ -z $WID ]]; then
    echo "online-desktop-test: the host window did not appear" >&2
    exit 1
fi
xdotool windowmove "$WID" 0 0
sleep 1
xdotool windowfocus "$WID" 2>/dev/null || true

# Red pixels (the active step's colour) in step 1's symbol, the first cell
# below the rulers, toolbar and palette.
red_in_step1() { # screenshot -> count
    convert "$1" -crop 40x40+40+58 -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$1 > 180 && $2 < 110 && $3 < 110 { n++ } END { print n + 0 }'
}

import -display "$DISPLAY_NUMBER" -window root "$OUT/offline.png"
before=$(red_in_step1 "$OUT/offline.png")
xdotool key F5
sleep 3
xdotool key ctrl+F5
sleep 3
xdotool key s
sleep 1
import -display "$DISPLAY_NUMBER" -window root "$OUT/online.png"
online=$(red_in_step1 "$OUT/online.png")
# Run > Go Offline (Alt+R, F), then the chart takes edits again: a typed S
# inserts a step, which Ctrl+Z takes back.
xdotool key alt+r
sleep 1
xdotool key f
sleep 2
import -display "$DISPLAY_NUMBER" -window root "$OUT/back-offline.png"
after=$(red_in_step1 "$OUT/back-offline.png")
xdotool key ctrl+s
sleep 2

status=0
if (( before > 20 )); then echo "online-desktop-test: step 1 is red before going online ($before)" >&2; status=1; fi
if (( online < 100 )); then echo "online-desktop-test: step 1 is not shown active online ($online red pixels)" >&2; status=1; fi
if (( after > 20 )); then echo "online-desktop-test: step 1 stays red offline ($after)" >&2; status=1; fi
if [[ $(md5sum <"$OUT/project/FillingMixing.sfc") != "$ORIGINAL" ]]; then
    echo "online-desktop-test: a key typed online changed the chart" >&2
    status=1
fi
if (( status == 0 )); then
    echo "online-desktop-test: F5 and Ctrl+F5 put the chart online, its active step shown ($online red pixels), no edit taken; Go Offline gave it back; screenshots in $OUT"
fi
exit $status
