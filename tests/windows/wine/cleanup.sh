#!/usr/bin/env bash
# Stops what setup.sh started: the wineserver of the prefix (and with it
# every Wine process) and the Xvfb whose process id it recorded.
#   cleanup.sh WINE_DIR
set -uo pipefail
WINE_DIR=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -d "$WINE_DIR/prefix" ]; then
  # shellcheck source=env.sh
  . "$here/env.sh"
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
fi
if [ -s "$WINE_DIR/xvfb.pid" ]; then
  kill "$(cat "$WINE_DIR/xvfb.pid")" 2>/dev/null || true
  rm -f "$WINE_DIR/xvfb.pid"
fi
rm -f "$WINE_DIR/display"
exit 0
