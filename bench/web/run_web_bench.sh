#!/bin/bash
# The web build's figures (bench_web.mjs) and its seeded card table against
# the desktop build's, pixel by pixel (desktop_table.sh, board_diff.py).
# Needs `./pondlet.sh test` or `web-test` to have run once (the builds, chromium,
# puppeteer-core) and faketime.
# Usage: bench/web/run_web_bench.sh [OUT_DIR]
set -eu
cd "$(dirname "$0")/../.."
out=${1:-build-web/bench}
mkdir -p "$out"
# A child's record of five years of daily play, for the start and the save with a record.
build/bench/write_sample_record "$out/sample" >/dev/null
node bench/web/bench_web.mjs build-web/site "$out" "$out/sample/purlas-pondlet/record.txt"
tests/e2e/with_xvfb.sh 1024x768x24 bash bench/web/desktop_table.sh "$PWD/build/run" "$out/desktop_table.png" 1700000000
/usr/bin/python3 bench/web/board_diff.py "$out/desktop_table.png" "$out/web_table.png"
