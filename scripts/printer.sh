#!/usr/bin/env bash
# A private print server for the printing tests and the demo: a CUPS daemon
# of its own under DIR, listening only on DIR/cups.sock, with one queue
# "PDF" (the CUPS-PDF backend) whose jobs land as PDF files in DIR/out.
# Nothing system-wide is started or changed, apart from the backend's
# instance file /etc/cups/cups-pdf-<instance>.conf, which stop removes.
#
#   scripts/printer.sh start DIR   start it; prints "export CUPS_SERVER=..."
#   scripts/printer.sh stop DIR    stop it and remove what start made
#   scripts/printer.sh wait DIR N [SECONDS]   wait until N PDF files are in DIR/out
#
# Wine reaches the queue through CUPS_SERVER (libcups reads it), so a Wine
# program started with it exported sees the printer "PDF".
set -euo pipefail

usage() {
    echo "usage: scripts/printer.sh start|stop DIR | wait DIR COUNT [SECONDS]" >&2
    exit 2
}

[[ $# -ge 2 ]] || usage
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
# One backend instance per folder, so worktrees and machines sharing /etc
# do not write into each other's output.
instance=r8-$(printf '%s' "$dir" | md5sum | cut -c1-10)
conf=/etc/cups/cups-pdf-$instance.conf

start() {
    command -v cupsd >/dev/null || { echo "printer: cupsd is missing (./run setup installs cups)" >&2; return 1; }
    [[ -x /usr/lib/cups/backend/cups-pdf ]] || { echo "printer: the CUPS-PDF backend is missing (printer-driver-cups-pdf)" >&2; return 1; }
    stop_daemon
    mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/pdfspool"
    # The daemon runs its filters as lp; they read and write its spool.
    chown -R lp:lp "$dir/spool" "$dir/cache" 2>/dev/null || true
    chmod 0777 "$dir/out" "$dir/pdfspool"
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
MaxLogSize 0
ErrorPolicy abort-job
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice No
EOF
    cat >"$conf" <<EOF
Out $dir/out
Spool $dir/pdfspool
Log $dir/log
AnonDirName $dir/out
UserPrefix
Label 0
TitlePref 1
Grp root
LogType 1
EOF
    # A copy of the daemon runs: where AppArmor confines /usr/sbin/cupsd (and
    # the backends it starts) to the system's own folders, a profile bound
    # to that path would keep it from this folder. In the foreground of a
    # background job, so its process id is known and stop ends exactly this
    # daemon.
    cp "$(command -v cupsd)" "$dir/cupsd"
    "$dir/cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER=$dir/cups.sock
    local i
    for i in $(seq 1 100); do
        if lpstat -r 2>/dev/null | grep -q 'is running'; then break; fi
        sleep 0.1
    done
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        echo "printer: the print server did not start (see $dir/log/error_log)" >&2
        return 1
    fi
    # lpadmin warns that PPD drivers are deprecated; that and any error go to
    # the log, which is shown when it fails.
    if ! lpadmin -p PDF -E -v "cups-pdf:/$instance" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -o PageSize=A4 -D "PDF files in $dir/out" 2>>"$dir/log/lpadmin.log" ||
        ! lpadmin -d PDF 2>>"$dir/log/lpadmin.log"; then
        cat "$dir/log/lpadmin.log" >&2
        return 1
    fi
    echo "export CUPS_SERVER=$dir/cups.sock"
}

stop_daemon() {
    if [[ -f $dir/cupsd.pid ]]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        # Only the daemon this folder started, and only while it still is one.
        if [[ -n $pid ]] && grep -q cupsd "/proc/$pid/comm" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            local i
            for i in $(seq 1 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        rm -f "$dir/cupsd.pid"
    fi
}

stop() {
    stop_daemon
    rm -f "$conf" "$dir/cups.sock"
}

# Jobs finish asynchronously: the backend writes the PDF after the program
# that printed has ended.
wait_for() {
    local count=$1 seconds=${2:-60} i
    for i in $(seq 1 $((seconds * 10))); do
        local n
        n=$(find "$dir/out" -name '*.pdf' 2>/dev/null | wc -l)
        if [[ $n -ge $count ]] && ! CUPS_SERVER=$dir/cups.sock lpstat -o 2>/dev/null | grep -q .; then
            return 0
        fi
        sleep 0.1
    done
    echo "printer: $count PDF file(s) expected in $dir/out within ${seconds}s" >&2
    return 1
}

case $action in
    start) start ;;
    stop) stop ;;
    wait) [[ $# -ge 3 ]] || usage; wait_for "$3" "${4:-60}" ;;
    *) usage ;;
esac
