#!/usr/bin/env bash
# Configures and builds into build/ (ccache, Ninja): every target, or only
# the targets named (scripts/build.sh quorvintale). BUILD_DIR, BUILD_TYPE and
# JOBS choose the folder, the build type and the parallel jobs; CMAKE_ARGS is
# passed to the configure step (CMAKE_ARGS=-DPMS_SANITIZE=ON); CC and CXX
# choose the compiler of a new build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths below the checkout's parent folder are hashed relative to the build
# folder, and the build folder itself is not hashed, so two checkouts of the
# same sources share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$here")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" ${CMAKE_ARGS:-} >/dev/null
ninja -C "$build" ${JOBS:+-j"$JOBS"} "$@"
