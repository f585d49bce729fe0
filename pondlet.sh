#!/usr/bin/env bash
# Builds and starts the game (play), or builds and runs every test (test):
# the desktop suites, the same under the sanitizers, and the browser test;
# builds the game for a web browser and serves it (web), or runs the browser
# test alone (web-test).
# Missing Debian packages are installed with apt-get when run as root;
# otherwise the one sudo line that installs them is printed.
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev
  libfontconfig-dev librsvg2-dev libcairo2-dev libimagequant-dev libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dancingscript)
test_packages=(xvfb xauth xdotool x11-utils imagemagick appstream desktop-file-utils strace
  python3 python3-numpy python3-pil libxfixes3)
# The web build: Debian's emscripten; the site is served by python3.
web_packages=(emscripten python3)
# The browser test: Debian's chromium, driven by puppeteer-core from npm
# (faketime: the web benchmark seeds the desktop build alike).
web_test_packages=(chromium faketime)
# Node.js and npm: Debian's, unless the machine has a node and an npm of its
# own on the PATH already (such a Node.js, installed from another archive,
# may bring its npm inside and conflict with Debian's: it is kept as it is).
command -v node >/dev/null || web_test_packages+=(nodejs)
command -v npm >/dev/null || web_test_packages+=(npm)

ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:"
    echo "sudo apt-get install ${missing[*]}"
    exit 1
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The site for a web browser, in build-web/site.
build_web() {
  # The pictures are baked by the desktop build's host tool.
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target pondlet_resources e2e_board_places
  # emscripten's tools find their node modules in Debian's folder, also
  # when the node on the PATH is not Debian's own.
  NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} \
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPONDLET_HOST_BUILD="$PWD/build" >/dev/null
  NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} cmake --build build-web -j "$jobs"
}

# The browser test: puppeteer-core as the lock file pins it, then the game
# played in headless chromium.
web_test() {
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node tests/web/e2e_web.mjs build-web/site build/tests/e2e/e2e_board_places build-web/e2e
  node tests/web/e2e_web_record.mjs build-web/site build/tests/e2e/e2e_board_places build-web/e2e-record
}

case "${1:-}" in
  play)
    ensure_packages "${build_packages[@]}"
    build build
    # The game finds its sounds in the current directory: start it where they lie.
    cd build/run && exec ./pondlet
    ;;
  test)
    # The unit suites run side by side; the tests that drive the real window
    # under a virtual X server run a few at a time, so that their pauses are
    # not starved by the simulations. In the sanitizer build the real program
    # is not leak-checked: the X and GL drivers that SDL loads and unloads at
    # run time leave allocations the checker cannot even name (the game's own
    # code is leak-checked by the unit suites).
    run_suite() {
      (cd "$1" && ctest --output-on-failure -j "$jobs" -LE realwindow &&
        ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j 4 -L realwindow)
    }
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    build build
    run_suite build
    # The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-asan -DPONDLET_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
      run_suite build-asan
    # Last, on a machine that runs nothing else of the suite, the game in a
    # web browser.
    build_web
    web_test
    ;;
  web | web-test)
    if [ "$1" = web ]; then
      ensure_packages "${build_packages[@]}" "${web_packages[@]}"
    else
      ensure_packages "${build_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    fi
    build_web
    if [ "$1" = web ]; then
      echo "The game is at http://127.0.0.1:8000/ (Ctrl+C stops the server)."
      cd build-web/site && exec python3 -m http.server 8000 --bind 127.0.0.1
    fi
    web_test
    ;;
  *)
    echo "usage: $0 play|test|web|web-test" >&2
    exit 2
    ;;
esac
