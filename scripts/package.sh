#!/usr/bin/env bash
# Assembles the host kit from the Release builds: ./run package calls it after
# building native-release (the generator), win32-release and win64-release.
# The interface texts come from the built DLL itself, run under Wine.
#   scripts/package.sh WINE_PRESET   (with WINE and the Wine environment set)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINE_PRESET=$1
VERSION=$(head -n 1 "$ROOT/VERSION")
NAME=R8EditSFC-$VERSION
OUT=$ROOT/build/package
STAGE=$OUT/$NAME
rm -rf "$STAGE" "$OUT/$NAME.zip"
mkdir -p "$STAGE"/{include,lib/mingw,lib/msvc,lib64/mingw,lib64/msvc,bin,bin64,interfaces,examples}

# The libraries, stand-ins and host, 32-bit and 64-bit. Library names keep
# the case the editor asks for ("Q2IS.DLL"), so the match ignores case; the
# help books go where the help library looks, "help" beside it.
for pair in "win32-release:bin" "win64-release:bin64"; do
    preset=${pair%%:*} dest=${pair##*:}
    find "$ROOT/build/$preset/bin" -maxdepth 1 -type f -iname '*.dll' -exec cp {} "$STAGE/$dest/" \;
    for exe in sfchost sfcrun sfctool; do
        if [[ -f $ROOT/build/$preset/bin/$exe.exe ]]; then cp "$ROOT/build/$preset/bin/$exe.exe" "$STAGE/$dest/"; fi
    done
    mkdir -p "$STAGE/$dest/help"
    cp "$ROOT"/workbench/q2hlp/books/*.txt "$STAGE/$dest/help/"
done

# Header and command reference from the command table.
"$ROOT/build/native-release/bin/r8kitgen" "$VERSION" "$STAGE/include/R8EditSFC.h" "$STAGE/reference"

# Import libraries from the module definition: MinGW archives and MSVC-style
# short import libraries, for each pointer size.
cp "$ROOT/sfcview/R8EditSFC.def" "$STAGE/lib/"
i686-w64-mingw32-dlltool -d "$ROOT/sfcview/R8EditSFC.def" -D R8EditSFC.dll -l "$STAGE/lib/mingw/libR8EditSFC.dll.a"
x86_64-w64-mingw32-dlltool -d "$ROOT/sfcview/R8EditSFC.def" -D R8EditSFC.dll -l "$STAGE/lib64/mingw/libR8EditSFC.dll.a"
llvm-dlltool -m i386 -d "$ROOT/sfcview/R8EditSFC.def" -D R8EditSFC.dll -l "$STAGE/lib/msvc/R8EditSFC.lib"
llvm-dlltool -m i386:x86-64 -d "$ROOT/sfcview/R8EditSFC.def" -D R8EditSFC.dll -l "$STAGE/lib64/msvc/R8EditSFC.lib"

# The interface texts, as the library prints them.
bin=bin
if [[ $WINE_PRESET == win64 ]]; then bin=bin64; fi
cp "$ROOT/build/$WINE_PRESET-release/bin/kit_interfaces.exe" "$OUT/"
(cd "$STAGE/$bin" && "$WINE" ../../kit_interfaces.exe R8EditSFC.dll ../interfaces)
for f in help.csv cpp.txt csharp.txt xml.txt; do
    if [[ ! -s $STAGE/interfaces/$f ]]; then echo "package: interfaces/$f was not written" >&2; exit 1; fi
done

# Examples, the host's guide and the licence.
cp "$ROOT"/examples/*.sfc "$STAGE/examples/"
cp -r "$ROOT/examples/host-c" "$STAGE/examples/"
sed "s/@VERSION@/$VERSION/g" "$ROOT/scripts/kit/README.txt" > "$STAGE/README.txt"
cp "$ROOT/scripts/kit/LICENSE.txt" "$STAGE/LICENSE.txt"

(cd "$OUT" && zip -q -r "$NAME.zip" "$NAME")
echo "== kit: $OUT/$NAME.zip"

# The reference as a browser shows it, when a browser is installed.
if command -v chromium >/dev/null 2>&1; then
    for page in index.html commands/InsertStep.html; do
        shot=$OUT/reference-$(basename "$page" .html).png
        timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
            --disable-background-networking --disable-component-update --disable-sync \
            --user-data-dir="$(mktemp -d)" --window-size=1200,900 --screenshot="$shot" \
            "file://$STAGE/reference/$page" >/dev/null 2>&1 || echo "package: no screenshot of $page" >&2
    done
    ls "$OUT"/reference-*.png 2>/dev/null || true
fi
