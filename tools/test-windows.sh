#!/usr/bin/env bash
# Builds the engine, varnex-cli.exe and the engine tests for Windows with
# MinGW-w64, runs the tests under Wine, and then runs varnex-cli.exe (under
# Wine) and the Linux varnex-cli side by side on the demo disk: every
# command on every file must give the same output, apart from CR LF line
# ends and the code page of .txt listings, with file and folder names that
# hold "’", "€" and Cyrillic letters, with the exe in a drive root, in a
# folder deeper than Windows' old path limit, and writing to a console
# window.
#
#   tools/test-windows.sh [LINUX_VARNEX_CLI]
#
# LINUX_VARNEX_CLI defaults to build/cli/varnex-cli when that exists, and is
# built into build-win-linux otherwise. Installs what it needs when it is
# missing. The engine tests skipped under Wine, each with its reason, are
# printed and added to the file $VARNEX_NOT_TESTED names, when set. Exit
# status 0 only when everything passed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)
stamp() { echo "$(($(date +%s) - started))s"; }
say() { echo "test-windows: $*"; }

# --- what it needs -----------------------------------------------------------
source "$root/tools/packages.sh"
varnex_need_packages test-windows g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 googletest \
  cmake make
# A private Wine, made once per user and kept between runs.
source "$root/tools/wine.sh"
varnex_wine_env "${VARNEX_WINEPREFIX:-/tmp/varnex-wine-$(id -u)}"
wine=$(command -v wine64)
wineserver=$(command -v wineserver)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot -i >/dev/null 2>&1 || true
fi
# Kept up between the many short runs below (it may be up already).
"$wineserver" -p 2>/dev/null || true
say "tools and Wine ready ($(stamp))"

# --- cross build and engine tests --------------------------------------------
source "$root/tools/windows-qt.sh"
varnex_find_windows_giflib "$root"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
varnex_compiler_launcher
jobs=$(nproc)
varnex_configure_windows "$root" build-win-test -DVARNEX_BUILD_GUI=OFF -DVARNEX_BUILD_TESTS=ON
cmake --build build-win-test -j"$jobs" >/tmp/varnex-win-build.log 2>&1 || {
  grep -E "error|Error" /tmp/varnex-win-build.log | head -40
  say "FAIL: the cross build failed (log: /tmp/varnex-win-build.log)"
  exit 1
}
exe=$root/build-win-test/cli/varnex-cli.exe
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ {print $3}' | sort -u | tr '\n' ' ')
say "built in $(stamp); varnex-cli.exe imports: $dlls"
for dll in $dlls; do
  case "${dll,,}" in
  kernel32.dll | msvcrt.dll | user32.dll | shell32.dll | advapi32.dll | version.dll) ;;
  *)
    say "FAIL: varnex-cli.exe needs $dll, which Windows does not have"
    exit 1
    ;;
  esac
done

tests_started=$(date +%s)
# Each test program runs whole, once, in its own build folder (as CTest
# would run it): one Wine start per program rather than one per test keeps
# this to seconds. `ctest --test-dir build-win-test` runs them one by one.
passed=0
skipped=0
failed_programs=()
find build-win-test/tests -name 'test_*.xml' -delete
for t in $(find build-win-test/tests -name 'test_*.exe' | sort); do
  log=/tmp/varnex-win-$(basename "$t" .exe).log
  for _ in 1 2; do
    rc=0
    # The XML report keeps the reason of each skip, which the brief output
    # leaves out.
    (cd "$(dirname "$t")" && "$wine" "./$(basename "$t")" --gtest_brief=1 \
      --gtest_output="xml:$(basename "$t" .exe).xml" >"$log" 2>&1) || rc=$?
    # Wine now and then fails to start a process at all; only that is retried.
    grep -q '^\[==========\]' "$log" && break
  done
  # GoogleTest's summary, "[  PASSED  ] 84 tests." and "[  SKIPPED ] 1 test."
  counts=$(tr -d '\r' <"$log" | awk '/^\[  PASSED  \]/ {p = $4} /^\[  SKIPPED \]/ {s = $4}
    END {print p + 0, s + 0}')
  passed=$((passed + ${counts% *}))
  skipped=$((skipped + ${counts#* }))
  grep -q '^\[  PASSED  \]' "$log" || rc=1
  if [ "$rc" != 0 ]; then
    failed_programs+=("$(basename "$t")")
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -20
  fi
done
if ((${#failed_programs[@]})); then
  say "FAIL: engine tests under Wine: ${failed_programs[*]} (logs: /tmp/varnex-win-*.log)"
  exit 1
fi
say "engine tests under Wine: $passed passed, $skipped skipped," \
  "$(($(date +%s) - tests_started))s"
mapfile -t skips < <(find build-win-test/tests -name 'test_*.xml' -print0 |
  xargs -0r python3 tools/skipped-tests.py)
for s in "${skips[@]}"; do say "not tested: $s"; done
if [ -n "${VARNEX_NOT_TESTED:-}" ] && [ ${#skips[@]} -gt 0 ]; then
  printf 'engine tests under Wine skipped %s\n' "${skips[@]}" >>"$VARNEX_NOT_TESTED"
fi

# --- the Linux program ------------------------------------------------------
linux_cli=${1:-}
if [ -z "$linux_cli" ] && [ -x build/cli/varnex-cli ]; then linux_cli=$root/build/cli/varnex-cli; fi
if [ -z "$linux_cli" ]; then
  cmake -S . -B build-win-linux -G "Unix Makefiles" "${launcher[@]}" -DVARNEX_BUILD_GUI=OFF \
    -DVARNEX_BUILD_TESTS=OFF -DVARNEX_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build-win-linux -j"$jobs" --target varnex-cli >/dev/null
  linux_cli=$root/build-win-linux/cli/varnex-cli
fi
linux_cli=$(realpath "$linux_cli")

# --- the comparison ---------------------------------------------------------
compare_started=$(date +%s)
scratch=$(mktemp -d /tmp/varnex-win-cmp.XXXXXX)
drive=""
cleanup() {
  [ -n "$drive" ] && rm -f "$WINEPREFIX/dosdevices/$drive"
  rm -rf "$scratch"
}
trap cleanup EXIT
win_dir="$scratch/win ’€ Жук"
lin_dir="$scratch/lin ’€ Жук"
mkdir -p "$win_dir" "$lin_dir"
image="демо ’€.opd"
cp samples/demo.opd "$win_dir/$image"
cp samples/demo.opd "$lin_dir/$image"

failures=0
checks=0
fail() {
  failures=$((failures + 1))
  say "MISMATCH: $*"
}

# Runs one command on both sides, each in its own folder, with the arguments
# wargs on Windows and largs on Linux, and compares the exit status,
# standard output and standard error (line ends aside). Where win_shown is
# set, the Windows program's spelling of a folder (with "\" after it) reads
# as lin_shown (with "/") before the comparison.
win_shown=
lin_shown=
compare_sides() {
  local name=$1
  checks=$((checks + 1))
  local ws=0 ls=0
  (cd "$win_dir" && "$wine" "$exe" "${wargs[@]}" >"$scratch/w.out" 2>"$scratch/w.err") || ws=$?
  (cd "$lin_dir" && "$linux_cli" "${largs[@]}" >"$scratch/l.out" 2>"$scratch/l.err") || ls=$?
  [ "$ws" = "$ls" ] || fail "$name: exit status $ws on Windows, $ls on Linux"
  for s in out err; do
    W=$win_shown L=$lin_shown perl -pe 's/\r//g;
      s/\Q$ENV{W}\E(\\?)/$ENV{L} . ($1 ? "\/" : "")/ge if length $ENV{W}' \
      "$scratch/w.$s" >"$scratch/w.$s.seen"
    if ! cmp -s "$scratch/w.$s.seen" "$scratch/l.$s"; then
      fail "$name: standard $s differs"
      diff "$scratch/w.$s.seen" "$scratch/l.$s" | head -5 || true
    fi
  done
}

# The same arguments on both sides.
both() {
  local name=$1
  shift
  wargs=("$@")
  largs=("$@")
  compare_sides "$name"
}

# A .txt listing is in Windows-1252 on Windows and in UTF-8 on Linux.
txt_as_utf8() {
  python3 -c 'import sys; sys.stdout.buffer.write(open(sys.argv[1], "rb").read().decode("cp1252", "replace").encode())' "$1"
}

both "catalog" catalog "$image"
files=$(wc -l <"$scratch/l.out")
[ "$files" -gt 0 ] || fail "the catalogue of the demo disk is empty"
both "catalog --json" catalog --json "$image"
for ((i = 1; i <= files; i++)); do
  both "list $i" list "$image" "$i"
  both "list $i --expand" list "$image" "$i" --expand
  both "vars $i" vars "$image" "$i"
  both "dump $i" dump "$image" "$i"
  for ext in tap bin scr txt bmp png; do
    out="файл $i ’€.$ext"
    both "export $i .$ext" export "$image" "$i" "$out"
    if [ -e "$lin_dir/$out" ] || [ -e "$win_dir/$out" ]; then
      if [ ! -e "$lin_dir/$out" ] || [ ! -e "$win_dir/$out" ]; then
        fail "export $i .$ext: written on one side only"
      elif [ "$ext" = txt ]; then
        cmp -s <(txt_as_utf8 "$win_dir/$out") "$lin_dir/$out" || fail "export $i .txt differs"
      else
        cmp -s "$win_dir/$out" "$lin_dir/$out" || fail "export $i .$ext differs"
      fi
    fi
  done
done
both "export-all" export-all "$image" "всё ’€.tap"
both "export-all again" export-all "$image" "всё ’€.tap"
cmp -s "$win_dir/всё ’€.tap" "$lin_dir/всё ’€.tap" || fail "export-all tapes differ"
# A file that is not there, under a name Windows' ANSI calls would not find.
both "missing image" catalog "нет ’€.opd"
# The boot sector the Opus's DOS reads: the demo disk's holds the routine.
both "boot" boot "$image"
both "boot --repair" boot "$image" --repair

# Two images of one disk but for the boot sector's bytes 5-6, a value each
# new disk chooses for itself at random.
same_but_own_value() { cmp -s -n 5 "$1" "$2" && cmp -s -i 7 "$1" "$2"; }

# A disk made from that tape and a file, then changed by every editing
# command: the images must come out byte for byte the same, but for the
# value of its own each new disk gets.
made="новый ’€.opd"
both "new" new "$made" --double-sided --label "Made"
both "add" add "$made" "всё ’€.tap" "файл 2 ’€.bin" --address 0x6000
both "add again" add "$made" "всё ’€.tap" --rename
both "delete" delete "$made" 2 3
both "rename" rename "$made" 1 "Renamed©"
both "label" label "$made" "Edited"
both "compact" compact "$made"
both "catalog of the made disk" catalog "$made"
same_but_own_value "$win_dir/$made" "$lin_dir/$made" || fail "the made and edited disks differ"

# The same names on both sides, and no side file left behind.
if ! diff <(cd "$win_dir" && ls -A) <(cd "$lin_dir" && ls -A) >/dev/null; then
  fail "the folders hold different files"
  diff <(cd "$win_dir" && ls -A) <(cd "$lin_dir" && ls -A) | head -5 || true
fi
leftovers=$(find "$win_dir" "$lin_dir" \( -name '*.tmp' -o -name '.vx*' \) | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers side files left behind"

# The exe in the root of a drive of its own, reading and writing there.
for letter in v w x y; do
  if [ ! -e "$WINEPREFIX/dosdevices/$letter:" ]; then
    drive=$letter:
    break
  fi
done
[ -n "$drive" ] || {
  fail "no free drive letter"
  drive=""
}
if [ -n "$drive" ]; then
  droot="$scratch/drive"
  mkdir -p "$droot"
  ln -s "$droot" "$WINEPREFIX/dosdevices/$drive"
  cp "$exe" "$droot/varnex-cli.exe"
  cp samples/demo.opd "$droot/$image"
  D=${drive^^}
  checks=$((checks + 1))
  if (cd "$droot" && "$wine" "$D\\varnex-cli.exe" export "$D\\$image" 1 "$D\\корень ’€.tap" \
    >/dev/null 2>"$scratch/d.err") && cmp -s "$droot/корень ’€.tap" "$lin_dir/файл 1 ’€.tap"; then
    :
  else
    fail "export into the root of $D: $(cat "$scratch/d.err")"
  fi
  checks=$((checks + 1))
  # The engine's own folder walk and log, in a real drive root.
  if ! VARNEX_TEST_DRIVE_ROOT="$D\\" "$wine" build-win-test/tests/core/test_core.exe \
    --gtest_filter='*DriveRoot*' >"$scratch/d.log" 2>&1 ||
    ! grep -q "PASSED.*1 test" "$scratch/d.log"; then
    fail "the log in the root of $D"
    tail -5 "$scratch/d.log"
  fi
  leftovers=$(find "$droot" \( -name '*.tmp' -o -name '.vx*' \) | wc -l)
  [ "$leftovers" = 0 ] || fail "$leftovers side files left in the drive root"
fi

# Paths longer than Windows' old limit of 260 characters: the image opened,
# every kind of export and the tape saved in a folder more than 300
# characters deep, named by absolute paths ("Z:\..." on Windows). "@" in an
# argument stands for the side's deep folder and a separator; the messages
# must agree once the Windows spelling of that folder reads as the Linux one.
deep="глубокая папка ’€"
while [ ${#deep} -lt 300 ]; do deep="$deep/ещё одна папка ’€"; done
long_win=$win_dir/$deep
long_lin=$lin_dir/$deep
mkdir -p "$long_win" "$long_lin"
cp samples/demo.opd "$long_win/$image"
cp samples/demo.opd "$long_lin/$image"
win_shown="Z:${long_win//\//\\}"
lin_shown=$long_lin
both_long() {
  local name="$1 (long path)" a
  shift
  wargs=()
  largs=()
  for a in "$@"; do
    wargs+=("${a//@/$win_shown\\}")
    largs+=("${a//@/$lin_shown/}")
  done
  compare_sides "$name"
}
[ ${#win_shown} -gt 300 ] || fail "the deep folder is only ${#win_shown} characters long"
both_long "catalog" catalog "@$image"
both_long "list" list "@$image" 1
for ext in tap bin txt png; do
  both_long "export .$ext" export "@$image" 5 "@файл ’€.$ext"
done
both_long "export again" export "@$image" 5 "@файл ’€.tap"
both_long "export --force" export "@$image" 5 "@файл ’€.tap" --force
both_long "export-all" export-all "@$image" "@всё ’€.tap"
for f in "файл ’€.tap" "файл ’€.bin" "файл ’€.png" "всё ’€.tap"; do
  cmp -s "$long_win/$f" "$long_lin/$f" || fail "long path: $f differs or is missing"
done
cmp -s <(txt_as_utf8 "$long_win/файл ’€.txt") "$long_lin/файл ’€.txt" ||
  fail "long path: the .txt listing differs or is missing"
leftovers=$(find "$long_win" "$long_lin" \( -name '*.tmp' -o -name '.vx*' \) | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers side files left in the deep folders"

# A console window: with a terminal on its standard streams Wine gives the
# program a console, which must show the names as they are (©, ’, Cyrillic
# letters), not the UTF-8 bytes read in the console's code page (437 here).
# Wine's console draws on the terminal with control sequences and wraps
# long lines, so the texts are compared without those and without blanks.
if command -v script >/dev/null; then
  checks=$((checks + 1))
  # shellcheck disable=SC2016,SC1112 # the script's own arguments; a name with ’
  printf '%s\n' '"$1" "$2" catalog "$3"' '"$1" "$2" catalog "нет ’©.opd"' >"$scratch/console.sh"
  (cd "$win_dir" && timeout 120 script -qec \
    "bash $(printf %q "$scratch/console.sh") $(printf %q "$wine") $(printf %q "$exe") $(printf %q "$image")" \
    /dev/null >"$scratch/console.txt" 2>&1) || true
  shown=$(perl -pe 's/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g' "$scratch/console.txt" |
    tr -d ' \t\r\n')
  # The second command fails on purpose (no such file).
  expected=$( (cd "$lin_dir" && "$linux_cli" catalog "$image" &&
    { "$linux_cli" catalog "нет ’©.opd" || true; }) 2>&1 | tr -d ' \t\r\n')
  [[ "$expected" == *"©"* ]] || fail "console: the demo disk names nothing with ©"
  if [ "$shown" != "$expected" ]; then
    fail "console: varnex-cli.exe in a console window shows other text than the Linux program"
    diff <(echo "$shown" | fold -w 100) <(echo "$expected" | fold -w 100) | head -5 || true
  fi
else
  say "no console check: the script command (bsdutils) is missing"
  [ -z "${VARNEX_NOT_TESTED:-}" ] ||
    echo "the CLI writing to a console under Wine (the script command of bsdutils is missing)" \
      >>"$VARNEX_NOT_TESTED"
fi

say "CLI comparison: $checks checks on $files files, $(($(date +%s) - compare_started))s"
if ((failures)); then
  say "FAIL: $failures mismatches (total $(stamp))"
  exit 1
fi
say "PASS (total $(stamp))"
