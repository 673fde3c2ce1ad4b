#!/usr/bin/env bash
# The real program as a user starts it, in a real X server: started with the
# demo disk on its command line, its main window must appear with the disk's
# name in the caption and draw more than a blank rectangle, and Ctrl+B must
# open the first file's bytes at once. Started on a folder and on an image
# of nothing but 0xFF bytes, it must say why it cannot open them (in a box,
# and in its log) and keep its window.
#   smoke-xvfb.sh VARNEX DEMO_IMAGE OUTPUT_PNG
set -euo pipefail
varnex=$1 image=$2 shot=$3
for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# -noreset: the server otherwise resets when its last client quits, and the
# next program started in that moment (the refusals below, each a fresh
# start) cannot connect on a loaded machine.
if [ -z "${SMOKE_INSIDE_X:-}" ]; then
  SMOKE_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
"$varnex" "$image" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

caption="Varnex v2.0.0 - [Varnex    ]"
win=""
for i in $(seq 1 100); do
  win=$(xdotool search --name "Varnex v2\.0\.0 - \[" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  # Without a floppy driver a warning comes first; answer it as a user would.
  if [ "$i" = 20 ] || [ "$i" = 50 ]; then xdotool key Return || true; fi
  sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: no main window appeared"; exit 1; }
sleep 0.5
name=$(xdotool getwindowname "$win")
[ "$name" = "$caption" ] || { echo "FAIL: caption is [$name], expected [$caption]"; exit 1; }

import -window "$win" "$shot"
colours=$(convert "$shot" -format %k info:)
size=$(convert "$shot" -format "%wx%h" info:)
echo "main window $size, $colours colours, caption [$name]"
[ "$colours" -gt 20 ] || { echo "FAIL: the window looks blank"; exit 1; }

# The first file is selected by the listing: Ctrl+B opens it as bytes without
# the Opus File menu ever having been opened.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key ctrl+b
bytes=""
for i in $(seq 1 50); do
  bytes=$(xdotool search --name "Varnex v2\.0\.0 - demo" 2>/dev/null | head -1 || true)
  [ -n "$bytes" ] && break
  sleep 0.1
done
[ -n "$bytes" ] || { echo "FAIL: Ctrl+B right after start opened no bytes window"; exit 1; }
echo "Ctrl+B opened [$(xdotool getwindowname "$bytes")]"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

# Refused images. The simulated drive over the demo disk keeps the missing
# driver's warning away, so the one box is the refusal.
scratch=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir "$scratch/folder.opd"
head -c 184320 /dev/zero | tr '\0' '\377' >"$scratch/ff.opd"
log_folder=$(dirname "$varnex")
refused() { # PATH CAUSE
  "$varnex" --floppy-image "$image" "$1" &
  pid=$!
  local windows=0
  for i in $(seq 1 100); do
    # the main window (no disk yet) and the message box share the caption
    windows=$(xdotool search --onlyvisible --name '^Varnex v2\.0\.0$' 2>/dev/null | wc -l || true)
    [ "$windows" -ge 2 ] && break
    sleep 0.1
  done
  [ "$windows" -ge 2 ] || { echo "FAIL: no message for $1"; exit 1; }
  grep -rqF "Image not opened: [$1] $2" "$log_folder"/20*/ ||
    { echo "FAIL: the message for $1 does not say \"$2\""; exit 1; }
  xdotool key Return
  sleep 0.5
  windows=$(xdotool search --onlyvisible --name '^Varnex v2\.0\.0$' 2>/dev/null | wc -l || true)
  [ "$windows" -eq 1 ] || { echo "FAIL: after the message for $1, $windows windows"; exit 1; }
  echo "refused [$1]: $2"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}
refused "$scratch/folder.opd" "is a folder, not a disk image file."
refused "$scratch/ff.opd" "holds no Opus catalogue, so there is nothing to list."
