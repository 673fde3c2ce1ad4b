# Sourced by the Windows scripts: one Wine environment for all of them, and
# one way to make a fresh Wine prefix.

# varnex_wine_env PREFIX
# Windows programs run in the 64-bit Wine prefix PREFIX, without a display.
varnex_wine_env() {
  export PATH=/usr/lib/wine:$PATH
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
  # No .NET or HTML engine is needed; without this Wine asks to install them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes the Unix side's arguments and file names in the locale's
  # encoding; UTF-8 keeps ’, € and Cyrillic letters intact on their way in.
  export LC_ALL=C.UTF-8
  unset DISPLAY
}

# varnex_wine_fresh_prefix PREFIX
# A fresh 64-bit prefix, as on a machine that never ran Wine, with one Wine
# server kept up for all the runs that follow (instead of one started, and
# the prefix looked over again, for each run); the server is stopped when
# the calling script ends.
varnex_wine_fresh_prefix() {
  varnex_wine_env "$1"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineserver -k 2>/dev/null || true
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wine64 wineboot -i >/dev/null 2>&1
  # Debian's Wine does not look in the folder where fonts-wine puts its
  # fonts; without them Windows' standard UI font (Tahoma) and the caption
  # buttons' symbol font fall back to whatever the host has.
  if ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
}

# varnex_wine_stop: ends every Windows process of the prefix and waits for
# the server to go, so that the next one starts afresh.
varnex_wine_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
