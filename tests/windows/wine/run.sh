#!/usr/bin/env bash
# Runs a Windows program under wine64 in the prefix and on the display of setup.sh.
#   run.sh WINE_DIR PROGRAM.exe [ARGS...]
# The program's output goes to a log file first and is shown when it has
# ended (processes Wine starts on the way must not hold CTest's pipes); the
# exit status is the program's.
set -uo pipefail
WINE_DIR=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=env.sh
. "$here/env.sh"
if [ ! -d "$WINEPREFIX" ] || [ -z "${DISPLAY:-}" ]; then
  echo "no Wine prefix or display in $WINE_DIR: run setup.sh first" >&2
  exit 1
fi
log=$(mktemp "$WINE_DIR/run.XXXXXX.log")
"$WINE64" "$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
exit $status
