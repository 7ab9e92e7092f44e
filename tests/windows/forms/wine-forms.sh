#!/usr/bin/env bash
# Runs the Windows programs of the dialog tests under wine64 with a virtual display.
#
#   wine-forms.sh dialog DEPTH PROGRAM.exe
#       runs the dialog test on a display of its own with DEPTH bits per pixel
#       (Xvfb started and stopped here), so that the painted band is checked
#       at that colour depth.
#   wine-forms.sh screenshot HOST.exe PLUGIN.dll PERSONS PNG
#       runs the screenshot host on the display of the wine fixture; when the
#       host reports the dialog on the screen during the run, takes a
#       screenshot of the whole display (xwd) and converts it to PNG. Fails,
#       saying why, when the dialog is never reported, the screenshot cannot be
#       taken or converted, or the import fails.
#
# Environment: WINE64 (the wine64 program), WINEPREFIX (a prepared prefix),
# STIRPA_WINE_DISPLAY_FILE (a file holding the fixture's display, ":N"), or
# DISPLAY when there is no such file.
set -u

wine64=${WINE64:-wine64}
export WINEDEBUG=-all
# A program that crashes ends at once instead of waiting in Wine's debugger.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d"
: "${WINEPREFIX:?WINEPREFIX must name a prepared wine prefix}"
export WINEPREFIX

# A path of this machine as Wine's programs see it (the root is drive Z:).
system_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

mode=${1:-}
case "$mode" in
  dialog)
    depth=$2 program=$3
    fdfile=$(mktemp)
    exec 9>"$fdfile"
    Xvfb -displayfd 9 -screen 0 1024x768x"$depth" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 9>&-
    for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
    if [ ! -s "$fdfile" ]; then
      echo "wine-forms: Xvfb did not start with depth $depth" >&2
      kill "$xvfb_pid" 2>/dev/null
      rm -f "$fdfile"
      exit 1
    fi
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    timeout 300 "$wine64" "$program"
    status=$?
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    exit $status
    ;;
  screenshot)
    host=$2 dll=$3 persons=$4 png=$5
    if [ -n "${STIRPA_WINE_DISPLAY_FILE:-}" ] && [ -s "$STIRPA_WINE_DISPLAY_FILE" ]; then
      export DISPLAY=$(head -n1 "$STIRPA_WINE_DISPLAY_FILE")
    fi
    : "${DISPLAY:?no display: neither STIRPA_WINE_DISPLAY_FILE nor DISPLAY is set}"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$(dirname "$png")"
    rm -f "$png"
    timeout 600 "$wine64" "$host" "$(system_path "$dll")" "$(system_path "$work")\\" "$persons" &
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
    case $shot in
      taken) echo "wine-forms: screenshot of the dialog during the run: $png" ;;
      failed) echo "wine-forms: the dialog was up, but xwd or convert failed: no screenshot" >&2; exit 1 ;;
      missing) echo "wine-forms: the host never reported the dialog during the run: no screenshot" >&2; exit 1 ;;
    esac
    exit $status
    ;;
  *)
    echo "usage: wine-forms.sh dialog DEPTH PROGRAM.exe | screenshot HOST.exe PLUGIN.dll PERSONS PNG" >&2
    exit 2
    ;;
esac
