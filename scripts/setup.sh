#!/usr/bin/env bash
# Installs what the program needs to build, run and be tested (Debian 12).
# Does nothing when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev libgl-dev
  libsoci-dev libboost-dev libmariadb-dev
  mariadb-server mariadb-client
  libxlsxwriter-dev
  fonts-noto-core fonts-dejavu-core
  qt6-translations-l10n
  poppler-utils xlsx2csv
  # the keyboard roads: a display, a window manager, keys, window properties,
  # screenshots
  xvfb openbox xdotool x11-utils x11-apps netpbm
  # the shell scripts' check
  shellcheck
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
