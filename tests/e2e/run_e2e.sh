#!/bin/bash
# Runs one of the end-to-end games (a python script beside this one) under its
# own virtual X server, or skips when a tool it needs is missing.
#
# Usage: run_e2e.sh SCREEN SECONDS SCRIPT.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR [ARGS...]
set -u
screen=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
for tool in Xvfb xauth mcookie xdotool xwininfo timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if ! "$python" -c 'import numpy; from PIL import ImageGrab, features; assert features.check("xcb")' 2>/dev/null; then
    echo "SKIP: $python with numpy and PIL (XCB screen grabs) is not installed"
    exit 77
fi
script=$1
shift
exec timeout --kill-after=10 "$seconds" \
    bash "$here/with_xvfb.sh" "$screen" "$python" "$here/$script" "$@"
