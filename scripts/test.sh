#!/usr/bin/env bash
# Sets up a fresh machine, builds once and runs the whole test suite three
# times, each against a private MariaDB server that the suite starts fresh
# and stops itself: as Debian installs it ("stock"), as the hotels' servers
# on Windows run ("windows") and in MySQL's default SQL mode ("mysql"; see
# scripts/testdb.sh). QUORVINTALE_TESTDB_SETTINGS=NAME runs it on that one
# only. Every run is made, and the script exits non-zero when any failed.
# The tests that need no database server (ctest label "once": the displays'
# starter, the shell scripts' check) run on the first setting only.
# The suite runs as many tests at once as the machine has cores that no other
# program is using as the tests start (at least half of them, and two), so on
# a busy machine it does not add a test for every core on top of the others'
# work.
#
# SANITIZE=1 runs the suite built with AddressSanitizer and UBSan instead,
# in a build folder of its own (build-sanitize/): the first fault of either
# ends its test program with the report.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
if [ "${SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-$here/build-sanitize}
  export CMAKE_ARGS="${CMAKE_ARGS:-} -DPMS_SANITIZE=ON"
  # Leaks are not looked for: Qt and the database library keep what they
  # allocate once until the end.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:halt_on_error=1:abort_on_error=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
fi
"$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
cd "$build"
cores=$(nproc)
# The cores the other programs keep busy: the threads ready to run (the
# fourth field of /proc/loadavg, less the one reading it), sampled for a
# second. Not the load average, which still counts the build just ended; and
# not ctest's --test-load, which starts no test at all, and waits for good,
# while the machine's load stays above its limit.
busy_cores() {
  local sum=0 running
  for _ in 1 2 3 4 5; do
    running=$(cut -d' ' -f4 /proc/loadavg)
    sum=$((sum + ${running%/*} - 1))
    sleep 0.2
  done
  echo $((sum / 5))
}
failed=()
once=()
for settings in ${QUORVINTALE_TESTDB_SETTINGS:-stock windows mysql}; do
  jobs=$((cores - $(busy_cores)))
  least=$((cores / 2 > 2 ? cores / 2 : 2))
  [ "$jobs" -ge "$least" ] || jobs=$least
  echo "=== the test suite on the server's $settings settings, $jobs tests at a time"
  QUORVINTALE_TESTDB_SETTINGS=$settings \
    ctest --output-on-failure -j "$jobs" "${once[@]}" || failed+=("$settings")
  once=(--label-exclude '^once$')
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "=== the test suite failed on the server's ${failed[*]} settings" >&2
  exit 1
fi
