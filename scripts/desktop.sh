# Shared by the scripts that run the interactive host on a virtual desktop:
# source it, then call desktop_start. It sets up Wine for the preset
# (R8_WINE_PRESET, default win32) with a prefix of its own that uses the X11
# driver, so the headless test prefix stays as it is, starts Xvfb on the
# display given, and stops the host, Wine and Xvfb when the script exits.
#   source "$ROOT/scripts/desktop.sh"
#   desktop_start PREFIX_NAME DISPLAY
#   desktop_host ARGS...        (sfchost.exe in the background; HOST is its pid)

PRESET=${R8_WINE_PRESET:-win32}
HOST=
XVFB=

desktop_cleanup() {
    if [[ -n $HOST ]]; then kill "$HOST" >/dev/null 2>&1 || true; fi
    wineserver -k >/dev/null 2>&1 || true
    if [[ -n $XVFB ]]; then kill "$XVFB" >/dev/null 2>&1 || true; fi
}

desktop_start() { # prefix name, X display
    PREFIX=$ROOT/build/$PRESET/$1
    export WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    WINE=wine
    if [[ $PRESET == win64 ]]; then
        export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
        WINE=/usr/lib/wine/wine64
    else
        export WINEARCH=win32
    fi
    Xvfb "$2" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    trap desktop_cleanup EXIT
    export DISPLAY=$2
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1
    if [[ ! -f $PREFIX/.r8-ready ]]; then
        echo "== creating the Wine prefix $PREFIX (X11 driver)"
        mkdir -p "$PREFIX"
        "$WINE" wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
        wineserver -w
        touch "$PREFIX/.r8-ready"
    fi
}

desktop_host() { # sfchost.exe's arguments; its output goes to $HOST_LOG (default /dev/null)
    (cd "$ROOT/build/$PRESET/bin" && exec "$WINE" sfchost.exe "$@" >"${HOST_LOG:-/dev/null}" 2>&1) &
    HOST=$!
}

desktop_window() { # a window name pattern -> its id, waiting up to a minute; empty when none came
    local id=
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [[ -n $id ]] && break
        sleep 0.5
    done
    echo "$id"
}
