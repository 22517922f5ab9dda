#!/usr/bin/env bash
# Runs COMMAND with a CUPS server of its own that has one PDF printer, TalviraTest (cups-pdf),
# and exits with COMMAND's exit status. Inside COMMAND, CUPS_SERVER names the server's socket,
# so the program's print dialog lists that printer; cups-pdf writes each job into ~/PDF of the
# user who printed. Exit status 77 (a skipped test) where such a server cannot run here.
#
#   cups-session.sh -- COMMAND [ARG...]
set -euo pipefail
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "usage: cups-session.sh -- COMMAND [ARG...]" >&2; exit 2; }

skip() { echo "SKIP: $*"; exit 77; }
command -v cupsd >/dev/null || skip "cupsd is missing (Debian package cups)"
command -v lpadmin >/dev/null || skip "lpadmin is missing (Debian package cups-client)"
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -e "$backend" ] && [ -e "$ppd" ] || skip "the cups-pdf printer driver is missing (Debian package printer-driver-cups-pdf)"
# cups-pdf is started by cupsd as root only, to write into the printing user's own folder.
[ "$(id -u)" -eq 0 ] || skip "cups-pdf prints only through a cupsd that runs as root; this test runs as $(id -un)"

root=$(mktemp -d)
cupsd_pid=
cleanup() {
  [ -n "$cupsd_pid" ] && { kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null || true; }
  rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root"/etc/ppd "$root"/spool/tmp "$root"/cache "$root"/log "$root"/state
chmod 755 "$root"
cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
WebInterface No
Browsing Off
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
CONF
cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Sandboxing Relaxed
CONF
cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$root/cups.sock
deadline=$((SECONDS + 20))
until lpstat -r >/dev/null 2>&1; do
  if ! kill -0 "$cupsd_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
    cat "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null >&2 || true
    cupsd_pid=
    skip "a private cupsd did not start here"
  fi
  sleep 0.1
done
lpadmin -p TalviraTest -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || skip "lpadmin could not add the cups-pdf printer"
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || tail -20 "$root/log/error_log" >&2 || true
exit "$status"
