#!/usr/bin/env bash
# The real program in a real X server, driven with the keyboard as a user
# drives it, where a save could destroy data or a picture depend on chance:
#  - Ctrl+S on a disk opened from a flux capture offers a new .opd beside it
#    and leaves the capture as it was;
#  - Ctrl+S after another program changed the image asks first, and Esc
#    keeps the other program's change;
#  - a file of random bytes is asked about, and No (the default) keeps the
#    window without it;
#  - the same SCREEN$ saved six times, half a second apart while FLASH
#    runs, gives six identical pictures, the command line's.
#   smoke-saving-xvfb.sh VARNEX VARNEX_CLI MAKE_CAPTURE DEMO_IMAGE SHOT_FOLDER
set -euo pipefail
varnex=$1 cli=$2 makecap=$3 demo=$4 shots=$5
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${SMOKE_INSIDE_X:-}" ]; then
  SMOKE_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
mkdir -p "$shots"
s=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$s"' EXIT
fail() { echo "FAIL: $*"; import -window root "$shots/failure.png" || true; exit 1; }
start() { # the simulated drive keeps the missing driver's warning away
  "$varnex" --floppy-image "$demo" "$@" &
  pid=$!
}
stop() { kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; pid=""; }
window() { # NAME-PATTERN: the first visible window whose name matches
  local w=""
  for i in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l || true; }
key() { xdotool windowfocus --sync "$1" 2>/dev/null || true; shift; xdotool key "$@"; }

# 1. A capture is never written by Save.
"$makecap" "$demo" "$s/demo.scp"
cp "$s/demo.scp" "$s/original.scp"
start "$s/demo.scp"
main=$(window '^Varnex v2\.0\.0 - \[') || fail "the capture did not open"
key "$main" ctrl+s
dialog=$(window 'Save OPUS Disk Image File As') || fail "Ctrl+S on a capture opened no save dialog"
sleep 0.5
import -window root "$shots/save-capture.png"
key "$dialog" Return
for i in $(seq 1 50); do [ -f "$s/demo.opd" ] && break; sleep 0.1; done
[ -f "$s/demo.opd" ] || fail "the proposed demo.opd was not written"
cmp -s "$s/demo.scp" "$s/original.scp" || fail "the capture was changed"
cmp -s "$s/demo.opd" "$demo" || fail "the saved image is not the disk"
echo "capture kept; Ctrl+S wrote demo.opd beside it"
stop

# 2. A change made by another program is asked about before Save.
cp "$demo" "$s/two.opd"
start "$s/two.opd"
main=$(window '^Varnex v2\.0\.0 - \[') || fail "two.opd did not open"
key "$main" Delete
sleep 0.5
key "$(window '^Varnex v2\.0\.0$')" Return # Yes, delete the first file
window '\]\*$' >/dev/null || fail "the delete left no unsaved change"
head -c 300 /dev/zero >"$s/extra.bin"
"$cli" add "$s/two.opd" "$s/extra.bin" >/dev/null
key "$main" ctrl+s
box=$(window '^Varnex v2\.0\.0$') || fail "Ctrl+S over a changed file asked nothing"
sleep 0.3
import -window root "$shots/changed-file.png"
key "$box" Escape
sleep 0.5
"$cli" catalog "$s/two.opd" | grep -q "extra" || fail "the file added by varnex-cli is gone"
echo "changed file asked about; Esc kept the other program's change"
stop

# 6. Random bytes are asked about, No keeps the window without them.
head -c 184320 /dev/urandom >"$s/noise.opd"
start "$s/noise.opd"
for i in $(seq 1 100); do [ "$(windows_named '^Varnex v2\.0\.0$')" -ge 2 ] && break; sleep 0.1; done
[ "$(windows_named '^Varnex v2\.0\.0$')" -ge 2 ] || fail "no question for random bytes"
import -window root "$shots/not-opus.png"
xdotool key Return
sleep 0.5
[ "$(windows_named '^Varnex v2\.0\.0$')" -eq 1 ] || fail "after No, the question or a disk is still shown"
grep -rqF "does not look like an Opus disk, and the user kept" "$(dirname "$varnex")"/20*/ ||
  fail "the refusal is not in the log"
echo "random bytes asked about; No kept the window as it was"
stop

# 3. Six saves of a FLASHing screen are one picture.
start "$demo"
main=$(window '^Varnex v2\.0\.0 - \[') || fail "the demo did not open"
key "$main" Down Down Down Down ctrl+e
screen=$(window 'screen') || fail "Ctrl+E opened no screen window"
for n in 1 2 3 4 5 6; do
  sleep 0.35
  key "$screen" ctrl+s
  dialog=$(window 'Save current SCREEN') || fail "no save dialog for picture $n"
  key "$dialog" ctrl+a
  xdotool type --delay 5 "$s/shot$n.png"
  xdotool key Return
  done_box=$(window '^Varnex v2\.0\.0$') || fail "no word after saving picture $n"
  key "$done_box" Return
done
"$cli" export "$demo" 5 "$s/cli.png" --zoom 2 >/dev/null
for n in 1 2 3 4 5 6; do
  cmp -s "$s/shot$n.png" "$s/cli.png" || fail "picture $n is not the normal FLASH phase"
done
cp "$s/shot1.png" "$shots/screen-saved.png"
echo "six saves of the screen: one picture, the command line's"
stop
