#!/usr/bin/env bash
# Installs the Debian packages Velnora needs to build, run and test, when missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config git clang-format lld python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc unixodbc tdsodbc
  libqt6svg6-dev qt6-l10n-tools qt6-translations-l10n qt6-tools-dev
  libzip-dev libxlsxwriter-dev libzint-dev libsodium-dev libicu-dev zlib1g-dev
  postgresql postgresql-contrib
  fonts-noto-core fonts-noto-ui-core fonts-dejavu-core
  xvfb xdotool x11-apps imagemagick
  poppler-utils zbar-tools unzip sqlite3
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
