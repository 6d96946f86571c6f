#!/usr/bin/env bash
# Tests the kit the way a workbench developer uses it: unpack the zip into an
# empty folder, build the C host against only what the zip holds, run it
# under Wine, and check that the packaged interface texts are what the
# packaged library prints.
#   scripts/test_package.sh WINE_PRESET   (with WINE and the Wine environment set)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINE_PRESET=$1
VERSION=$(head -n 1 "$ROOT/VERSION")
NAME=R8EditSFC-$VERSION
ZIP=$ROOT/build/package/$NAME.zip
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "kit test: $*" >&2; exit 1; }

[[ -f $ZIP ]] || fail "no kit at $ZIP (./run package)"
(cd "$WORK" && unzip -q "$ZIP")
KIT=$WORK/$NAME
for f in include/R8EditSFC.h lib/mingw/libR8EditSFC.dll.a lib/msvc/R8EditSFC.lib lib64/msvc/R8EditSFC.lib \
         bin/R8EditSFC.dll bin64/R8EditSFC.dll reference/index.html interfaces/cpp.txt README.txt LICENSE.txt \
         examples/host-c/host.c; do
    [[ -s $KIT/$f ]] || fail "the kit lacks $f"
done

# Every library the editor and the host load by name lies beside them, in
# both folders: the names are read from the binaries themselves, and the
# stand-ins the editor is documented to use must be among them.
for dir in bin bin64; do
    names=$(strings -n 6 "$KIT/$dir/R8EditSFC.dll" "$KIT/$dir/sfchost.exe" |
        grep -oE '(Q2|R8)[A-Za-z0-9_]*\.(dll|DLL)\b' | sort -u)
    for expected in R8EditSFC.dll Q2GDI.dll Q2DBSrv.dll Q2MW.dll Q2IS.DLL R8EditRes.dll Q2HLP.dll Q2RTC.DLL; do
        grep -qix "$expected" <<<"$names" || fail "$dir: no binary names $expected (found: $(echo $names))"
    done
    for lib in $names; do
        [[ -n $(find "$KIT/$dir" -maxdepth 1 -iname "$lib") ]] || fail "$dir lacks $lib, which the editor or host loads"
    done
    [[ -s $KIT/$dir/help/SFC.txt ]] || fail "$dir lacks help/SFC.txt beside the help library"
done

# The MSVC-style import libraries name the exports as MSVC links them.
llvm-nm "$KIT/lib/msvc/R8EditSFC.lib" | grep -q '__imp__Q2ExecuteCommand' || fail "32-bit .lib lacks Q2ExecuteCommand"
llvm-nm "$KIT/lib64/msvc/R8EditSFC.lib" | grep -q '__imp_Q2ExecuteCommand' || fail "64-bit .lib lacks Q2ExecuteCommand"

# Build the C host with nothing but the kit's header and import library.
if [[ $WINE_PRESET == win64 ]]; then cc=x86_64-w64-mingw32-gcc lib=lib64 bin=bin64; else cc=i686-w64-mingw32-gcc lib=lib bin=bin; fi
RUN=$WORK/run
mkdir -p "$RUN"
$cc -std=c89 -Wall -Wextra -Werror -pedantic -Wno-long-long -I "$KIT/include" "$KIT/examples/host-c/host.c" \
    -L "$KIT/$lib/mingw" -lR8EditSFC -o "$RUN/host-c.exe"
cp "$KIT/$bin/"*.dll "$RUN/"
cp "$KIT/examples/filling-mixing.sfc" "$RUN/chart.sfc"
out=$(cd "$RUN" && "$WINE" host-c.exe chart.sfc saved.sfc | tr -d '\r')
echo "$out"
grep -qx 'editor class: R8EditSFC' <<<"$out" || fail "host-c did not print the class name"
grep -q '^loaded chart.sfc: [1-9][0-9]* x [1-9][0-9]* cells$' <<<"$out" || fail "host-c did not load the chart"
grep -qx 'notification 20 (changed) from control 100' <<<"$out" || fail "no change notification reached host-c"
grep -qx 'modified: 1' <<<"$out" || fail "the editor did not report the chart modified"
grep -q '^saved saved.sfc: [1-9][0-9]* bytes of chart text$' <<<"$out" || fail "host-c did not save"
grep -qx 'done' <<<"$out" || fail "host-c did not finish"
[[ $(grep -c '^_step' "$RUN/saved.sfc") -gt $(grep -c '^_step' "$RUN/chart.sfc") ]] || fail "the saved chart lacks the inserted step"

# F1 from the unpacked kit: the help viewer shows a topic of the kit's own
# books for an element, and the SFC book's contents for a note or an empty
# cell.
$cc -std=c89 -Wall -Wextra -Werror -pedantic -Wno-long-long -I "$KIT/include" "$ROOT/tests/kit/help_from_kit.c" \
    -L "$KIT/$lib/mingw" -lR8EditSFC -o "$KIT/$bin/help-from-kit.exe"
help=$(cd "$KIT/$bin" && "$WINE" help-from-kit.exe | tr -d '\r')
echo "$help"
book='Help - Sequential Function Chart editor'
grep -qx "step: $book - Steps | Steps" <<<"$help" || fail "F1 on a step did not open the Steps topic"
grep -qx "transition: $book - Transitions | Transitions" <<<"$help" || fail "F1 on a transition did not open its topic"
for cell in note empty; do
    grep -q "^$cell: $book | " <<<"$help" || fail "F1 on $cell did not open the SFC book's contents"
done
grep -q 'There is no help book' <<<"$help" && fail "F1 from the kit found no help book"

# The packaged interface texts are what the packaged library prints now.
mkdir -p "$WORK/fresh"
cp "$ROOT/build/$WINE_PRESET/bin/kit_interfaces.exe" "$RUN/"
(cd "$RUN" && "$WINE" kit_interfaces.exe R8EditSFC.dll ../fresh)
for f in help.csv cpp.txt csharp.txt xml.txt; do
    cmp -s "$KIT/interfaces/$f" "$WORK/fresh/$f" || fail "interfaces/$f differs from what the library prints"
done
[[ $(wc -l < "$KIT/interfaces/help.csv") -eq 583 ]] || fail "help.csv is not a header and 582 commands"
echo "kit test: $NAME.zip unpacked, every library the editor and host load present, host-c built against it and run, F1 shows the kit's help books, interface texts current"
