#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private CUPS server whose configuration, spool, state and logs all live in
# DIR, listening only on DIR/cups.sock, and prints its pid. Unless --no-printer is
# given it gets one queue, "PDF" (cups-pdf), as the default printer. Clients reach it
# with CUPS_SERVER=DIR/cups.sock; no system file is touched.
#
# cups-pdf writes the jobs of every server into $HOME/PDF of the printing user and names
# each file after its job number, so each server numbers its jobs from a random start of
# its own: a test finds its job's file by the job number, whatever other servers print
# meanwhile. Each spooled document stays in DIR/spool as d<job>-001, as the program sent it.
set -eu

usage() { echo "usage: $0 DIR [--no-printer]" >&2; exit 2; }
[ $# -ge 1 ] || usage
dir=$1
shift
add_printer=yes
for arg in "$@"; do
    case $arg in
        --no-printer) add_printer=no ;;
        *) usage ;;
    esac
done

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
# cupsd runs as root and drops to lp:lp for filters and backends, which need to reach
# the spool.
chmod 755 "$dir"
chown lp:lp "$dir/spool" "$dir/spool/tmp" "$dir/cache"

cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
WebInterface No
Browsing No
LogLevel warn
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF

cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
CONF

# Job numbers start at a random multiple of 1000 between 1000 and 2 000 000 000: two
# servers collide only when they draw the same of two million starts.
if [ ! -e "$dir/cache/job.cache" ]; then
    start=$(( ($(od -An -N4 -tu4 /dev/urandom) % 2000000 + 1) * 1000 ))
    printf 'NextJobId %d\n' "$start" > "$dir/cache/job.cache"
fi

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
pid=$!
echo "$pid" > "$dir/cupsd.pid.started"

CUPS_SERVER=$dir/cups.sock
export CUPS_SERVER
tries=0
until [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "$0: cupsd did not start, see $dir/log" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

# CUPS 2.4 warns at every queue made with a PPD that such drivers are deprecated: the
# warnings are kept in the log and shown only if lpadmin fails.
if [ $add_printer = yes ]; then
    if ! { lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E && lpadmin -d PDF; } \
            2>"$dir/log/lpadmin.log"; then
        cat "$dir/log/lpadmin.log" >&2
        exit 1
    fi
fi

echo "$pid"
