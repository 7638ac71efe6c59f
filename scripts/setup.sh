#!/usr/bin/env bash
# Installs every Debian 12 package TIDEWATCH needs to build, run and test.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config clang-format
  # Qt 5.15
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtdeclarative5-dev-tools
  qtquickcontrols2-5-dev libqt5charts5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  libqt5serialport5-dev
  libqt5svg5-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtquick-controls qml-module-qtquick-controls2 qml-module-qtquick-templates2
  qml-module-qtquick-dialogs qml-module-qtqml-models2 qml-module-qtcharts
  qml-module-qtmultimedia qml-module-qt-labs-settings qml-module-qt-labs-folderlistmodel
  qml-module-qttest
  # signal processing, recordings and hardware
  libfftw3-dev librtlsdr-dev libliquid-dev libsndfile1-dev libudev-dev
  # stored password in the desktop's secret service
  qtkeychain-qt5-dev
  # benchmarks
  libbenchmark-dev
  # headless GUI tests, serial peers, test certificates
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core socat openssl
  # Hamlib daemons, a sound server and a secret store started by the tests
  libhamlib-utils pulseaudio pulseaudio-utils dbus gnome-keyring libsecret-tools
  # clang with libFuzzer and the sanitizer runtimes; compiler cache
  clang libclang-rt-14-dev ccache
)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The package lists are only refreshed when apt cannot find a candidate.
if ! "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
