#!/usr/bin/env bash
# make.sh run | test | build
#   build: installs the Debian packages the project needs when missing, configures and builds into
#          build/, and lays out the program folder build/program/ (executable, tools, databases).
#   run:   build, then start the program from its program folder.
#   test:  build, then run the whole suite through ctest.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ pkg-config qt6-base-dev libsqlite3-dev libicu-dev libfreexl-dev
          libxlsxwriter-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xdg-utils qt6-translations-l10n libstb-dev libzip-dev libpugixml-dev
          libreoffice-calc-nogui)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) or run this script as root." >&2
    exit 1
  fi
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

build() {
  ensure_packages
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  build)
    build
    ;;
  run)
    build
    cd build/program
    exec ./sinav
    ;;
  test)
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
