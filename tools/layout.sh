#!/usr/bin/env bash
# Lays out a runnable program folder from a build: the program and the modules it loads, the help file,
# print templates and province pictures (the program only reads them, so they are always refreshed);
# and, where the folder has none yet, the configuration file and a new database with the sample
# reference tables (the start-up loads them, installa.tab).
# Usage: tools/layout.sh BUILD FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
folder=$2
mkdir -p "$folder"
cp -f "$build/bin/orvanteskal" "$folder/"
shopt -s nullglob
for module in "$build"/bin/*.so; do
    cp -f "$module" "$folder/"
done
shopt -u nullglob
cp -f resources/ORVANTESKAL.html "$folder/"
cp -f resources/modelli/*.html resources/province/* "$folder/"
if [ ! -f "$folder/ORVANTESKAL.INI" ]; then
    cp resources/ORVANTESKAL.INI "$folder/"
fi
if [ ! -f "$folder/ORVANTESKAL.db" ]; then
    "$build/bin/orv_makedb" "$folder/ORVANTESKAL.INI" "$folder/ORVANTESKAL.db"
    cp -f resources/sample/tabelle/*.txt resources/sample/tabelle/installa.tab "$folder/"
fi
