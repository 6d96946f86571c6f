#!/usr/bin/env bash
# Printing end to end, headless under Wine: a private CUPS server with its
# PDF printer (scripts/printer.sh) takes the host's print jobs, and the
# host writes PDF files of its own. Every PDF is read back (pdfinfo,
# pdftoppm) and checked against the host's report of what went where
# (tests/host/print_check.py):
#   - the example chart on A4 and Letter, portrait and landscape, printed
#     on the printer and to PDF: one page per folio, the paper asked for,
#     symbols where the folio rectangles put their cells;
#   - the summary on one page;
#   - the chart online, its active step in red on paper as on screen;
#   - a chart of more than 100 pages, whose host needs no more memory than
#     for a chart of a few pages;
#   - a missing printer: a message naming it, nothing printed, exit status 1.
#   scripts/print_test.sh PRESET   (WINE names the loader; ./run sets it)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PRESET=${1:-win32}
WINE=${WINE:-wine}
OUT=$ROOT/build/print-test
HOST=$ROOT/build/$PRESET/bin/sfchost.exe
CHECK=$ROOT/tests/host/print_check.py
export WINEPREFIX=${WINEPREFIX:-$ROOT/build/$PRESET/wineprefix} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

fail() {
    echo "print-test: $*" >&2
    exit 1
}

rm -rf "$OUT"
mkdir -p "$OUT"
trap '"$ROOT/scripts/printer.sh" stop "$OUT/printer"' EXIT
exports=$("$ROOT/scripts/printer.sh" start "$OUT/printer") || fail "the print server did not start"
eval "$exports"
SPOOL=$OUT/printer/out

# Runs the host on a script in $OUT; status in $STATUS, output in NAME.out.
run_host() { # name, chart
    STATUS=0
    (cd "$OUT" && "$WINE" "$HOST" --script "$1.script" "$2" >"$1.out" 2>"$1.err") || STATUS=$?
    wineserver -w
}

# The printer's PDF of a job: CUPS-PDF names it after the document.
printed_pdf() { # document name without .sfc
    find "$SPOOL" -name "$1.*job_*.pdf" -printf "%T@ %p\n" | sort -n | tail -1 | cut -d" " -f2-
}

# Cells of the example chart (column,row): steps 1 to 6 and the note,
# cells no symbol reaches, the step that is active after the start.
INK=(0,0 0,2 0,5 2,5 0,8 0,10 4,0)
BLANK=(3,1 3,9 4,11 2,12)

cp "$ROOT/examples/filling-mixing.sfc" "$OUT/"
jobs=0
for paper in A4 Letter; do
    for orientation in portrait landscape; do
        name=fm-$paper-$orientation
        cp "$ROOT/examples/filling-mixing.sfc" "$OUT/$name.sfc"
        printf '.page %s %s\n.print PDF\n.expect %s\n.pdf %s.pdf\n' \
            "$paper" "$orientation" '$PAGES' "$name" >"$OUT/$name.script"
        # The folio count the page gives, which both prints must match.
        printf '.page %s %s\n' "$paper" "$orientation" >"$OUT/$name-count.script"
        run_host "$name-count" "$name.sfc"
        pages=$(tr -d '\r' <"$OUT/$name-count.out" | sed -n 's/.* \([0-9]*\) across, \([0-9]*\) down$/\1 \2/p' |
            awk '{ print $1 * $2 }')
        [[ -n $pages && $pages -ge 1 ]] || fail "$name: no folio count ($(cat "$OUT/$name-count.out"))"
        sed -i "s/\\\$PAGES/$pages/" "$OUT/$name.script"
        run_host "$name" "$name.sfc"
        [[ $STATUS -eq 0 ]] || fail "$name: the host failed ($STATUS): $(cat "$OUT/$name.err")"
        jobs=$((jobs + 1))
        "$ROOT/scripts/printer.sh" wait "$OUT/printer" "$jobs" 120 || fail "$name: the printer made no PDF"
        python3 "$CHECK" "$OUT/$name.out" '"PDF"' "$(printed_pdf "$name")" "$paper" "$orientation" \
            --ink "${INK[@]}" --blank "${BLANK[@]}"
        python3 "$CHECK" "$OUT/$name.out" "$name.pdf" "$OUT/$name.pdf" "$paper" "$orientation" \
            --ink "${INK[@]}" --blank "${BLANK[@]}"
    done
done

# The summary: the whole chart reduced onto one page, on both routes.
printf '.summary print PDF\n.expect 1\n.summary pdf summary.pdf\n.expect 1\n' >"$OUT/summary.script"
cp "$ROOT/examples/filling-mixing.sfc" "$OUT/summary.sfc"
run_host summary summary.sfc
[[ $STATUS -eq 0 ]] || fail "summary: the host failed ($STATUS): $(cat "$OUT/summary.err")"
jobs=$((jobs + 1))
"$ROOT/scripts/printer.sh" wait "$OUT/printer" "$jobs" 120 || fail "summary: the printer made no PDF"
for pdf in "$(printed_pdf summary)" "$OUT/summary.pdf"; do
    [[ $(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }') == 1 ]] || fail "$pdf: the summary is not one page"
    # Ink on the page, and the chart fits: the lower half of the page is
    # paper only (the chart is wider than long, so it fills the width).
    pdftoppm -r 72 -gray -singlefile "$pdf" "$OUT/summary-page"
    python3 - "$OUT/summary-page.pgm" <<'PY' || fail "$pdf: the summary does not show the chart fitted to the page"
import sys
data = open(sys.argv[1], "rb").read()
magic, w, h, _, pixels = data.split(maxsplit=4)
w, h = int(w), int(h)
dark = [i for i, v in enumerate(pixels[: w * h]) if v < 200]
assert len(dark) > 300, f"{len(dark)} dark pixels"
assert max(dark) // w < h // 2, "ink below the middle of the page"
PY
done

# Online: the controller runs the example project; after the start the
# filling step is active and prints red, the initial step does not.
mkdir -p "$OUT/online/project"
cp "$ROOT"/examples/project/* "$OUT/online/project/"
cp "$ROOT/examples/filling-mixing.sfc" "$OUT/online/project/FillingMixing.sfc"
cat >"$OUT/online.script" <<'SCRIPT'
.project online/project FillingMixing
.online online/project
.reset
SetDebug 1
.write bStart TRUE
.step 2
.active 2
.expect TRUE
.pdf online.pdf
.print PDF
SetDebug 0
.offline
SCRIPT
export Q2MW_PORT=47957
run_host online online/project/FillingMixing.sfc
[[ $STATUS -eq 0 ]] || fail "online: the host failed ($STATUS): $(cat "$OUT/online.err")"
jobs=$((jobs + 1))
"$ROOT/scripts/printer.sh" wait "$OUT/printer" "$jobs" 120 || fail "online: the printer made no PDF"
python3 "$CHECK" "$OUT/online.out" online.pdf "$OUT/online.pdf" A4 portrait --red 0,2 --not-red 0,0 0,5
python3 "$CHECK" "$OUT/online.out" '"PDF"' "$(printed_pdf FillingMixing)" A4 portrait --red 0,2 --not-red 0,0 0,5

# More than 100 pages: a chain of 1100 steps. The host's peak memory for it
# must stay near what an eleven-page chart (100 steps) takes: pages are made
# one at a time.
python3 - "$OUT" <<'PY'
import sys
def chain(steps, path):
    lines = ["#info=SFCCHART"]
    key = 1
    for n in range(1, steps + 1):
        kind = "I" if n == 1 else "S"
        lines.append(f"@{kind}{key}:{2 * (n - 1)},0={n};Step {n}")
        lines.append(f"@T{key + 1}:{2 * (n - 1) + 1},0={n};")
        key += 2
    lines.append(f"@J{key}:{2 * steps},0=1;")
    lines.append("#endinfo")
    open(path, "w").write("\r\n".join(lines) + "\r\n")
chain(1100, sys.argv[1] + "/long.sfc")
chain(100, sys.argv[1] + "/short.sfc")
PY
peak_memory() { # name, chart: the host's peak resident memory in kB
    python3 - "$WINE" "$HOST" "$1" "$2" "$OUT" <<'PY'
import resource, subprocess, sys
wine, host, name, chart, folder = sys.argv[1:]
with open(f"{folder}/{name}.out", "w") as out, open(f"{folder}/{name}.err", "w") as err:
    status = subprocess.run([wine, host, "--script", f"{name}.script", chart], cwd=folder,
                            stdout=out, stderr=err).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if status == 0 else -status)
PY
}
for size in short long; do
    printf '.print PDF\n.pdf %s.pdf\n' "$size" >"$OUT/$size.script"
done
short_kb=$(peak_memory short short.sfc)
wineserver -w
long_kb=$(peak_memory long long.sfc)
wineserver -w
[[ $short_kb -gt 0 && $long_kb -gt 0 ]] || fail "the long or short print failed: $(cat "$OUT/short.err" "$OUT/long.err")"
jobs=$((jobs + 2))
"$ROOT/scripts/printer.sh" wait "$OUT/printer" "$jobs" 600 || fail "long: the printer made no PDF"
long_pages=$(grep -m1 -o '[0-9]* page(s)' "$OUT/long.out" | cut -d' ' -f1)
[[ $long_pages -gt 100 ]] || fail "the long chart has $long_pages page(s), not more than 100"
for target in '"PDF"' long.pdf; do
    pdf=$OUT/long.pdf
    [[ $target == long.pdf ]] || pdf=$(printed_pdf long)
    python3 "$CHECK" "$OUT/long.out" "$target" "$pdf" A4 portrait --ink 0,0 0,1000 0,2198 --blank 2,1000
done
short_pages=$(grep -m1 -o '[0-9]* page(s)' "$OUT/short.out" | cut -d' ' -f1)
echo "print-test: $long_pages pages took the host $((long_kb / 1024)) MB at most, $short_pages pages $((short_kb / 1024)) MB"
[[ $long_kb -lt $((short_kb + 40 * 1024)) ]] || fail "the host's memory grows with the pages: $long_kb kB for $long_pages pages, $short_kb kB for a few"

# A printer that is not there: said so, nothing printed, status 1.
before=$(find "$SPOOL" -name '*.pdf' | wc -l)
printf '.print "No Such Printer"\n.echo after\n' >"$OUT/missing.script"
run_host missing filling-mixing.sfc
[[ $STATUS -eq 1 ]] || fail "missing printer: exit status $STATUS, not 1"
grep -q 'no printer named "No Such Printer" (printers: "PDF")' "$OUT/missing.err" ||
    fail "missing printer: no clear message: $(cat "$OUT/missing.err")"
grep -q '^after' "$OUT/missing.out" || fail "missing printer: the script stopped"
sleep 1
[[ $(find "$SPOOL" -name '*.pdf' | wc -l) -eq $before ]] || fail "missing printer: something was printed"
echo "print-test: all prints checked"
