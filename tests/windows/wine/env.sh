# The environment of the Windows tests under Wine, sourced by the scripts of
# this folder with WINE_DIR set (the build's folder for Wine: prefix, display,
# logs). The tests run as on a German system unless STIRPA_WINE_LANG says
# otherwise: OEM code page 850, ANSI code page 1252, decimal comma.
WINE64=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
WINESERVER=${WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver)}
export WINEPREFIX="$WINE_DIR/prefix"
export WINEDEBUG=-all
# No downloads of the .NET and HTML engines when the prefix is made, and no
# debugger that would wait for ever after a crash: the program just ends.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# STIRPA_WINE_LANG chooses another system (C.UTF-8: United States, OEM code page 437).
export LANG=${STIRPA_WINE_LANG:-de_DE.UTF-8}
export LC_ALL=$LANG
if [ -s "$WINE_DIR/display" ]; then
  DISPLAY=$(cat "$WINE_DIR/display")
  export DISPLAY
fi
