#!/usr/bin/env bash
# Sets up a fresh machine and runs the whole test suite against a private
# MariaDB server that the suite starts and stops itself. Exits non-zero on
# any failure.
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
ctest --output-on-failure -j "$(nproc)"
