#!/usr/bin/env bash
# The real program as a user starts it, in a real X server: started with the
# demo disk on its command line, its main window must appear with the disk's
# name in the caption and draw more than a blank rectangle.
#   smoke-xvfb.sh VARNEX DEMO_IMAGE OUTPUT_PNG
set -euo pipefail
varnex=$1 image=$2 shot=$3
for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ -z "${SMOKE_INSIDE_X:-}" ]; then
  SMOKE_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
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
