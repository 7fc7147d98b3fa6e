#!/usr/bin/env bash
# Builds the program (installing what is missing), lays out a runnable program folder in run/ and
# starts the program there. A folder laid out before keeps its configuration and database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
root=$(pwd)
run="$root/run"
mkdir -p "$run"
cp -f build/bin/orvanteskal "$run/"
cp -f resources/ORVANTESKAL.html "$run/"
if [ ! -f "$run/ORVANTESKAL.INI" ]; then
    cp resources/ORVANTESKAL.INI "$run/"
fi
if [ ! -f "$run/ORVANTESKAL.db" ]; then
    build/src/db/orv_makedb "$run/ORVANTESKAL.INI" "$run/ORVANTESKAL.db"
fi
cd "$run"
exec ./orvanteskal "$@"
