#!/usr/bin/env bash
# Runs a test program on a display of its own with a real window manager
# (display.sh, the keyboard roads' display), the program on Qt's xcb
# platform, so its windows are activated and given the activation back as at
# the desk.
#   on_display.sh WORK_DIR PROGRAM [ARGUMENTS...]
# ROAD_SCREEN gives the screen's size (1280x1024 unless set; a desk's laptop
# screen is 1366x768). The display's logs are kept in WORK_DIR.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=display.sh
. "$(dirname "$0")/display.sh"
work=$1
shift
rm -rf "$work"
mkdir -p "$work"

cleanup() {
  local rc=$?
  display_stop
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

display_start "$work"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
# The program ends with this script, as the display does (display.sh).
setpriv --pdeathsig TERM -- "$@"
