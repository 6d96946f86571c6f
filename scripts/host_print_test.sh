#!/usr/bin/env bash
# End-to-end test of File > Print, Print Preview and Print to PDF in the interactive
# host, driven with real input under Xvfb, against the private CUPS server
# with its PDF printer (scripts/printer.sh): the example chart opens in a
# frame, File > Print's system dialog is confirmed (the default printer,
# "PDF"), File > Print Preview turns its two pages, File > Print to PDF is
# given a file name. Both PDFs must have one
# page per folio and the chart's symbols where a batch print of the same
# chart on the same page reports its folios (tests/host/print_check.py).
# Screenshots: build/print-desktop-test/*.png.
#   scripts/host_print_test.sh   (R8_PRINT_DISPLAY=:N, default :71)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=$ROOT/build/print-desktop-test
CHECK=$ROOT/tests/host/print_check.py

fail() {
    echo "print-desktop-test: $*" >&2
    exit 1
}
winpath() { # a Linux path as Wine's Z: drive names it
    local p=${1//\//\\}
    echo "Z:$p"
}

rm -rf "$OUT"
mkdir -p "$OUT"
cp "$ROOT/examples/filling-mixing.sfc" "$OUT/chart.sfc"
trap '"$ROOT/scripts/printer.sh" stop "$OUT/printer"' EXIT
exports=$("$ROOT/scripts/printer.sh" start "$OUT/printer") || fail "the print server did not start"
eval "$exports"
desktop_start wineprefix-print "${R8_PRINT_DISPLAY:-:71}"
# desktop_start's trap ends Wine and Xvfb; the print server ends with them.
trap 'desktop_cleanup; "$ROOT/scripts/printer.sh" stop "$OUT/printer"' EXIT

HOST_LOG=$OUT/host.log desktop_host "$(winpath "$OUT/chart.sfc")"
FRAME=$(desktop_window 'chart.sfc - SFC host')
[[ -n $FRAME ]] || fail "the host window did not appear"
sleep 1

# Clicks the frame's File menu and picks an item by its letter.
menu_file() { # frame, item letter
    local x y
    read -r x y < <(xdotool getwindowgeometry "$1" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    xdotool mousemove $((x + 15)) $((y + 10)) click 1
    sleep 1
    xdotool key "$2"
}

menu_file "$FRAME" r
DIALOG=$(desktop_window '^Print$')
[[ -n $DIALOG ]] || fail "File > Print showed no print dialog"
sleep 1
import -window root "$OUT/print-dialog.png"
xdotool key Return
"$ROOT/scripts/printer.sh" wait "$OUT/printer" 1 120 || fail "File > Print printed nothing"

# The preview: page 1 of the two, Page Down turns to page 2, Escape closes.
menu_file "$FRAME" e
PREVIEW=$(desktop_window '^Print Preview - page 1 of 2$')
[[ -n $PREVIEW ]] || fail "File > Print Preview showed no first page of two"
sleep 1
import -window root "$OUT/preview.png"
xdotool key Next
[[ -n $(desktop_window '^Print Preview - page 2 of 2$') ]] || fail "Page Down did not turn the preview's page"
xdotool key Escape
for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name '^Print Preview' 2>/dev/null) ]] && break
    sleep 0.2
done
[[ -z $(xdotool search --onlyvisible --name '^Print Preview' 2>/dev/null) ]] || fail "Escape did not close the preview"

menu_file "$FRAME" d
SAVE=$(desktop_window '^Save As$')
[[ -n $SAVE ]] || fail "File > Print to PDF asked for no file"
sleep 1
xdotool key ctrl+a
xdotool type --delay 15 "$(winpath "$OUT/menu.pdf")"
sleep 0.3
xdotool key Return
for _ in $(seq 100); do [[ -s $OUT/menu.pdf ]] && break; sleep 0.2; done
sleep 1
import -window root "$OUT/frame.png"
[[ -s $OUT/menu.pdf ]] || fail "File > Print to PDF wrote no $OUT/menu.pdf"

# What the pages must show: the same chart printed in batch on the same
# page, whose report names every folio's cells and where they went.
printf '.print PDF\n.pdf reference.pdf\n' >"$OUT/reference.script"
(cd "$OUT" && "$WINE" "$ROOT/build/$PRESET/bin/sfchost.exe" --script reference.script chart.sfc \
    >reference.out 2>reference.err) || fail "the reference print failed: $(cat "$OUT/reference.err")"
"$ROOT/scripts/printer.sh" wait "$OUT/printer" 2 120 || fail "the reference print printed nothing"
INK=(0,0 0,2 0,5 2,5 0,8 0,10 4,0)
BLANK=(3,1 3,9 4,11 2,12)
printed=$(find "$OUT/printer/out" -name '*.pdf' -printf '%T@ %p\n' | sort -n | head -1 | cut -d' ' -f2-)
python3 "$CHECK" "$OUT/reference.out" '"PDF"' "$printed" A4 portrait --ink "${INK[@]}" --blank "${BLANK[@]}"
python3 "$CHECK" "$OUT/reference.out" reference.pdf "$OUT/menu.pdf" A4 portrait --ink "${INK[@]}" --blank "${BLANK[@]}"
echo "print-desktop-test: File > Print and File > Print to PDF made the chart's pages, Print Preview showed them; screenshots in $OUT"
