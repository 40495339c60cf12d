#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those
# missing, so that running it again costs nothing.
set -euo pipefail

packages=(g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev libical-dev
          shared-mime-info xdg-utils desktop-file-utils libfile-mimeinfo-perl
          qt6-base-dev qt6-svg-dev qt6-translations-l10n libcups2-dev fonts-noto-cjk python3-ephem python3-icalendar
          dpkg-dev lintian
          poppler-utils)  # the print tests read their PDF files back

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
