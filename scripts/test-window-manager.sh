#!/usr/bin/env bash
# Runs the tests that need a real X display with a window manager (an Escape held down by the X
# server's own auto-repeat, 20 times over a file dialog and over look-ups; Enter held down on a
# vehicle's OK and on a deletion's question; Return twice on a new product's OK; a double click on
# a new entry's O.K.): a private Xvfb display, openbox on it, the Qt front end on xcb, xdotool
# holding and pressing the keys and clicking. Elsewhere those tests skip themselves. Uses the build
# folder of scripts/build.sh (build it first). Not part of CI: about three minutes, and timing-bound
# (see README.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOREL_BUILD_DIR:-$root/build}
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1366x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null || true' EXIT
wm=0
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
status=0
for t in tests/integration_qt/integration_qt_tests tests/shell_qt/shell_qt_tests; do
  "$build/$t" --gtest_filter='*UnderAWindowManager*' || status=1
done
exit $status
