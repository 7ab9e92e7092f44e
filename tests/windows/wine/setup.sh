#!/usr/bin/env bash
# Starts a virtual display (Xvfb) and a fresh Wine prefix for the Windows tests.
#   setup.sh WINE_DIR
# Writes WINE_DIR/display (":N"), WINE_DIR/xvfb.pid; the prefix is WINE_DIR/prefix,
# served by a persistent wineserver until cleanup.sh stops it. Wine's
# processes write to log files, never to this script's output, so that
# CTest does not wait for them.
set -euo pipefail
WINE_DIR=$1
here=$(cd "$(dirname "$0")" && pwd)

# What an earlier run left behind.
"$here/cleanup.sh" "$WINE_DIR" || true
mkdir -p "$WINE_DIR"
rm -rf "$WINE_DIR/prefix" "$WINE_DIR/display"

if ! locale -a 2>/dev/null | grep -ix 'de_DE.utf8' >/dev/null; then
  echo "the locale de_DE.UTF-8 is missing: generate it (localedef -i de_DE -f UTF-8 de_DE.UTF-8)" >&2
  exit 1
fi

# The display: Xvfb picks a free number and writes it to descriptor 3 when ready.
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
  3>"$WINE_DIR/display.num" </dev/null >"$WINE_DIR/xvfb.log" 2>&1 &
echo $! >"$WINE_DIR/xvfb.pid"
for _ in $(seq 100); do
  [ -s "$WINE_DIR/display.num" ] && break
  sleep 0.2
done
if [ ! -s "$WINE_DIR/display.num" ]; then
  echo "Xvfb did not start:" >&2
  cat "$WINE_DIR/xvfb.log" >&2
  exit 1
fi
echo ":$(tr -d '[:space:]' <"$WINE_DIR/display.num")" >"$WINE_DIR/display"

# shellcheck source=env.sh
. "$here/env.sh"
mkdir -p "$WINEPREFIX"
"$WINESERVER" -p </dev/null >"$WINE_DIR/wineserver.log" 2>&1
start=$(date +%s)
"$WINE64" wineboot --init </dev/null >"$WINE_DIR/wineboot.log" 2>&1
"$WINE64" cmd /c exit </dev/null >>"$WINE_DIR/wineboot.log" 2>&1 || true
echo "Xvfb on $DISPLAY, Wine prefix $WINEPREFIX ready in $(( $(date +%s) - start )) s"
