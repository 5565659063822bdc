#!/usr/bin/env bash
# Quorvandelix build helper.
#   ./setup.sh run [image]  install what is missing, build, start the editor on
#                           the desktop (X11 or Wayland); arguments go to the editor
#   ./setup.sh test         install what is missing, build, run every test headless
# Environment: BUILD_DIR (default build);
#              BUILD_TYPE, one of the named build types, each warning-free:
#                RelWithDebInfo  the default, for everyday work
#                Debug           with SANITIZE=1, the sanitizer build CI runs
#                Release         for benchmark figures (CI builds and tests it too);
#              SANITIZE=1 builds with AddressSanitizer and UBSan;
#              CXX the C++ compiler (default: CMake's choice, g++); one that
#                names clang (CXX=clang++) has clang installed, and with
#                SANITIZE=1 or FUZZ=1 its sanitizer and fuzzer runtimes;
#                a build folder made with another compiler is configured
#                afresh;
#              FUZZ=1 builds the libFuzzer targets too (clang only), whose
#                short runs from their seeds join the tests;
#              SETUP_SKIP_BUILD=1 makes "run" start what is built, without
#              installing or building.
set -euo pipefail
CALLER_DIR=$(pwd)
cd "$(dirname "$0")"

# Fonts: DejaVu for the Latin, Greek and Cyrillic tables, Nanum for the
# Korean one, WenQuanYi Micro Hei for the Han characters of the Chinese
# tables (every one of GB2312 and Big5).
PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-serialport-dev fontconfig fonts-dejavu-core
          fonts-nanum fonts-wqy-microhei)

case "${CXX:-}" in
  *clang*)
    PACKAGES+=(clang)
    if [ "${SANITIZE:-0}" = 1 ] || [ "${FUZZ:-0}" = 1 ]; then
      # The sanitizer and libFuzzer runtimes, and the symbolizer that puts
      # names and lines into their reports.
      PACKAGES+=(libclang-rt-dev llvm)
    fi
    ;;
esac

install_missing() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}

# A build folder keeps the compiler it was first configured with: when CXX
# names another, its cache goes, and it is configured afresh.
forget_other_compiler() {
  local cache="$BUILD_DIR/CMakeCache.txt" wanted
  [ -n "${CXX:-}" ] && [ -f "$cache" ] || return 0
  wanted=$(command -v "${CXX%% *}") || return 0
  grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$wanted" "$cache" && return 0
  echo "$BUILD_DIR was configured with another compiler: configuring it afresh for $CXX"
  rm -rf "$cache" "$BUILD_DIR/CMakeFiles"
}

configure_and_build() {
  local extra=()
  [ "${SANITIZE:-0}" = 1 ] && extra+=(-DQV_SANITIZE=ON)
  [ "${FUZZ:-0}" = 1 ] && extra+=(-DQV_FUZZ=ON)
  forget_other_compiler
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${extra[@]}" >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# Qt aborts when it finds no display: say so in one line instead.
require_display() {
  if [ -n "${QT_QPA_PLATFORM:-}" ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set; run from a desktop session, or set QT_QPA_PLATFORM=offscreen for a headless start." >&2
  exit 3
}

# Starts the editor in its build folder, where "Default.dat" lies; the
# arguments go to it, relative paths taken from where the script was called.
start_editor() {
  local app="$BUILD_DIR/src/app"
  if [ ! -x "$app/quorvandelix" ]; then
    echo "The editor was not built: $app/quorvandelix is missing." >&2
    exit 1
  fi
  local args=()
  for arg in "$@"; do
    case "$arg" in
      /* | -*) args+=("$arg") ;;
      *) args+=("$CALLER_DIR/$arg") ;;
    esac
  done
  cd "$app" && exec ./quorvandelix "${args[@]}"
}

case "${1:-}" in
  run)
    require_display
    if [ "${SETUP_SKIP_BUILD:-0}" != 1 ]; then
      install_missing
      configure_and_build
    fi
    start_editor "${@:2}"
    ;;
  test)
    install_missing
    configure_and_build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
