#!/usr/bin/env bash
# End-to-end test of File > Import and File > Export in the interactive host,
# driven with real input under Xvfb: examples/packaging-cell.xml is imported
# through the file dialog, each chart it holds must open in a frame of its
# own, named after it, and each frame's chart is exported as IEC text and as
# PLCopen XML through the menu. The exports must equal what sfctool writes
# for the charts it imports from the same file, and the XML must validate
# against the schema. Screenshots: build/interchange-test/*.png.
#   scripts/host_interchange_test.sh   (R8_INTERCHANGE_DISPLAY=:N, default :86)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=$ROOT/build/interchange-test
SFCTOOL=${R8_SFCTOOL:-$ROOT/build/native-asan/workbench/sfctool/sfctool}
SCHEMA=$ROOT/tests/fixtures/interchange/tc6-sfc-subset.xsd
SOURCE=$ROOT/examples/packaging-cell.xml

fail() {
    echo "interchange-test: $*" >&2
    exit 1
}
winpath() { # a Linux path as Wine's Z: drive names it
    local p=${1//\//\\}
    echo "Z:$p"
}

rm -rf "$OUT"
mkdir -p "$OUT/expected" "$OUT/exported"
# What the charts must be: sfctool's import of the same file (exit 1: it
# reports the qualifiers it kept in another form).
"$SFCTOOL" import "$SOURCE" -o "$OUT/expected" >/dev/null || [[ $? -eq 1 ]] || fail "sfctool import failed"
mapfile -t NAMES < <(cd "$OUT/expected" && ls -- *.sfc | sed 's/\.sfc$//')
[[ ${#NAMES[@]} -ge 2 ]] || fail "the example should hold several charts"

desktop_start wineprefix-input "${R8_INTERCHANGE_DISPLAY:-:86}"
HOST_LOG=$OUT/host.log desktop_host
FRAME=$(desktop_window 'Untitled - SFC host')
[[ -n $FRAME ]] || fail "the host window did not appear"

# Clicks the frame's File menu (the first item of the menu bar at the top
# of its client area), picks an item by its letter, and answers the file
# dialog that comes up with a full path.
menu_file() { # frame, item letter, dialog title, path
    local x y
    read -r x y < <(xdotool getwindowgeometry "$1" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    xdotool mousemove $((x + 15)) $((y + 10)) click 1
    sleep 1
    xdotool key "$2"
    local dialog
    dialog=$(desktop_window "^$3\$")
    [[ -n $dialog ]] || fail "the $3 dialog did not come up"
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 15 "$(winpath "$4")"
    sleep 0.3
    xdotool key Return
}

menu_file "$FRAME" i Open "$SOURCE"
BOX=$(desktop_window '^Import$')
[[ -n $BOX ]] || fail "no import summary came up"
sleep 1
import -window root "$OUT/import-summary.png"
xdotool windowfocus "$BOX" 2>/dev/null || true
xdotool key Return
sleep 2

for name in "${NAMES[@]}"; do
    frame=$(desktop_window "^$name - SFC host\$")
    [[ -n $frame ]] || fail "no frame shows the imported chart $name"
    menu_file "$frame" t "Save As" "$OUT/exported/$name.st"
    sleep 2
    menu_file "$frame" p "Save As" "$OUT/exported/$name.xml"
    sleep 2
done
sleep 2
import -window root "$OUT/frames.png"

# The XML libraries of the two platforms write the same document with other
# spellings (attribute order, empty elements, CR as a reference or as is):
# XML is compared in canonical form, without the time it was written.
canonical() {
    xmllint --c14n "$1" | sed 's/&#xD;//g; s/creationDateTime="[^"]*"//'
}
same() {
    if [[ $1 == *.xml ]]; then
        cmp -s <(canonical "$1") <(canonical "$2")
    else
        cmp -s "$1" "$2"
    fi
}

status=0
for name in "${NAMES[@]}"; do
    for kind in iec:st plcopen:xml; do
        format=${kind%%:*}
        extension=${kind##*:}
        got=$OUT/exported/$name.$extension
        want=$OUT/expected/$name.$extension
        "$SFCTOOL" export "$OUT/expected/$name.sfc" --to "$format" -o "$want"
        if [[ ! -f $got ]]; then
            echo "interchange-test: File > Export wrote no $got" >&2
            status=1
        elif ! same "$want" "$got"; then
            echo "interchange-test: $got differs from sfctool's export of the imported chart:" >&2
            if [[ $extension == xml ]]; then
                diff <(canonical "$want") <(canonical "$got") | head -20 >&2 || true
            else
                diff "$want" "$got" | head -20 >&2 || true
            fi
            status=1
        fi
    done
    # Read back, the exported XML gives the very chart the frame held.
    mkdir -p "$OUT/reimported"
    "$SFCTOOL" import "$OUT/exported/$name.xml" -o "$OUT/reimported" >/dev/null || true
    cmp -s "$OUT/expected/$name.sfc" "$OUT/reimported/$name.sfc" || {
        echo "interchange-test: $name.xml does not read back as the chart it was exported from" >&2
        status=1
    }
    xmllint --noout --schema "$SCHEMA" "$OUT/exported/$name.xml" 2>>"$OUT/xmllint.log" || {
        echo "interchange-test: $name.xml does not validate (see $OUT/xmllint.log)" >&2
        status=1
    }
done
[[ $status -eq 0 ]] || exit 1
echo "interchange-test: ${#NAMES[@]} charts imported through File > Import, each exported through" \
    "the menu as IEC text and PLCopen XML, equal to sfctool's; screenshots in $OUT"
