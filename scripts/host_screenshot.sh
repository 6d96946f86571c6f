#!/usr/bin/env bash
# Shows the interactive host with a chart in a real window under Xvfb and
# writes a screenshot of the screen: ./run screenshot [OUT.png]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=desktop.sh
source "$ROOT/scripts/desktop.sh"
OUT=${1:-$ROOT/build/demo/host-window.png}
mkdir -p "$(dirname "$OUT")"
desktop_start wineprefix-x11 :97
desktop_host "$ROOT/examples/filling-mixing.sfc"
desktop_window "filling-mixing" >/dev/null
sleep 3
import -display "$DISPLAY" -window root "$OUT"
echo "screenshot: $OUT"
