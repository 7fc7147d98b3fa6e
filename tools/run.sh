#!/usr/bin/env bash
# Builds the program (installing what is missing), lays out a runnable program folder in run/, starts
# the stand-in central service, points the configuration file at it and starts the program there.
# A folder laid out before keeps its configuration and database.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what runs here (orv_run: the program and the module it loads, the database maker, the stand-in);
# the tests wait for tools/test.sh.
bash tools/build.sh orv_run
root=$(pwd)
run="$root/run"
# A new database starts with the sample reference tables: the start-up loads them and the first
# installation then downloads the operators from the stand-in service.
bash tools/layout.sh build "$run"

# The stand-in service on a free port; its [CONNESSIONE] addresses go into the configuration file. It
# keeps its next registration number in the folder, so a later session never gives a number twice.
log="$run/standin.log"
build/bin/orv-standin --port 0 --data "$root/resources/sample" --uploads "$run/uploads" \
    --numbers "$run/standin.nreg" >"$log" 2>&1 &
standin=$!
trap 'kill "$standin" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q '^ASSISTENZA=' "$log" && break
    sleep 0.1
done
for key in NREG VERSIONE AGGIORNADB AZIENDE ASSISTENZA UPLOAD; do
    value=$(sed -n "s|^$key=||p" "$log" | head -n 1)
    if [ -n "$value" ]; then
        sed -i "s|^$key=[^\r]*|$key=$value|" "$run/ORVANTESKAL.INI"
    fi
done

cd "$run"
./orvanteskal "$@"
