#!/usr/bin/env bash
# Runs the Windows programs of the dialog tests under wine64, in the prefix of
# the wine fixture (tests/windows/wine/setup.sh).
#
#   wine-forms.sh dialog WINE_DIR DEPTH PROGRAM.exe
#       runs the dialog test on a display of its own with DEPTH bits per pixel
#       (an Xvfb started and stopped here), so that the painted band is
#       checked at that colour depth.
#   wine-forms.sh screenshot WINE_DIR HOST.exe PLUGIN.dll PERSONS PNG
#       runs the screenshot host on the fixture's display; when the host
#       reports the dialog on the screen during the run, takes a screenshot of
#       the whole display (xwd) and converts it to PNG. Fails, saying why,
#       when the dialog is never reported, the screenshot cannot be taken or
#       converted, or the import fails.
set -uo pipefail
mode=${1:-}
WINE_DIR=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../wine/env.sh
. "$here/../wine/env.sh"
if [ ! -d "$WINEPREFIX" ]; then
  echo "wine-forms: no Wine prefix in $WINE_DIR: run the wine fixture's setup first" >&2
  exit 1
fi

# A path of this machine as Wine's programs see it (the root is drive Z:).
system_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

case "$mode" in
  dialog)
    depth=$3 program=$4
    numfile=$(mktemp)
    setsid Xvfb -displayfd 3 -screen 0 1024x768x"$depth" -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
    if [ ! -s "$numfile" ]; then
      echo "wine-forms: Xvfb did not start with $depth bits per pixel" >&2
      kill "$xvfb_pid" 2>/dev/null
      rm -f "$numfile"
      exit 1
    fi
    DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
    export DISPLAY
    rm -f "$numfile"
    # The output goes to a log first, so that processes Wine starts on the
    # way do not hold CTest's pipes.
    log=$(mktemp "$WINE_DIR/forms.XXXXXX.log")
    "$WINE64" "$program" </dev/null >"$log" 2>&1
    status=$?
    cat "$log"
    rm -f "$log"
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    exit $status
    ;;
  screenshot)
    host=$3 dll=$4 persons=$5 png=$6
    if [ -z "${DISPLAY:-}" ]; then
      echo "wine-forms: no display in $WINE_DIR: run the wine fixture's setup first" >&2
      exit 1
    fi
    work=$(mktemp -d "$WINE_DIR/screenshot.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$(dirname "$png")"
    rm -f "$png"
    # Wine draws the window's frame and caption itself: the display has no
    # window manager that would.
    "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
    "$WINE64" "$host" "$(system_path "$dll")" "$(system_path "$work")\\" "$persons" </dev/null >"$work/host.log" 2>&1 &
    host_pid=$!
    shot=missing
    while kill -0 "$host_pid" 2>/dev/null; do
      if [ -e "$work/dialog-up" ]; then
        if xwd -root -silent -display "$DISPLAY" >"$work/screen.xwd" &&
           convert "xwd:$work/screen.xwd" "png:$png"; then
          shot=taken
        else
          shot=failed
        fi
        touch "$work/shot-done"
        break
      fi
      sleep 0.05
    done
    wait "$host_pid"
    status=$?
    cat "$work/host.log"
    case $shot in
      taken) echo "wine-forms: screenshot of the dialog during the run: $png" ;;
      failed) echo "wine-forms: the dialog was up, but xwd or convert failed: no screenshot" >&2; exit 1 ;;
      missing) echo "wine-forms: the host never reported the dialog during the run: no screenshot" >&2; exit 1 ;;
    esac
    exit $status
    ;;
  *)
    echo "usage: wine-forms.sh dialog WINE_DIR DEPTH PROGRAM.exe | screenshot WINE_DIR HOST.exe PLUGIN.dll PERSONS PNG" >&2
    exit 2
    ;;
esac
