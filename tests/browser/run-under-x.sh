#!/usr/bin/env bash
# Runs a test program on a virtual X screen, 1366x768 unless ORV_SCREEN gives another size. The web
# engine will not start as root with its sandbox on, and test machines (CI containers) run as root:
# there, and only for the tests, it is off.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Under AddressSanitizer: the web engine's own library frees one of its objects with a mismatched size
# when a page goes; that one check is off here, every other stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 ${ORV_SCREEN:-1366x768}x24" "$@"
