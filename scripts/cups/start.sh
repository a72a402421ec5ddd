#!/bin/sh
# Starts a private CUPS server whose configuration, spool, state and logs all live in
# DIR, listening only on DIR/cups.sock, and prints its pid. Unless --no-printer is
# given it gets one queue, "PDF" (cups-pdf), as the default printer. Clients reach it
# with CUPS_SERVER=DIR/cups.sock; no system file is touched.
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

if [ $add_printer = yes ]; then
    lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
    lpadmin -d PDF
fi

echo "$pid"
