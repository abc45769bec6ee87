#!/usr/bin/env bash
# Sets up a fresh machine and runs the whole test suite against a private
# MariaDB server that the suite starts and stops itself. Exits non-zero on
# any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
cd "$build"
ctest --output-on-failure -j "$(nproc)"
