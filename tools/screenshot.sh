#!/usr/bin/env bash
# Photographs the program under Xvfb, on a 1366x768 and a 1280x800 screen, into the build folder's
# shots/, each picture's name beginning with the screen's size:
#   main.png           a configured SERVER with one application: the main window
#   first-run.png      a configuration with an empty Tipo: the installation dialog
#   role.png           the same without a role: the SERVER/CLIENT dialog over it
#   first-install.png  a configured folder with the sample reference tables and no operator register:
#                      the operator selection over the installation's progress window
#   <window>.png       every window of the program as it opens over the main window, on the sample
#                      application, and <window>-<n>.png its tab page n (the window-fit test, run on
#                      the virtual screen); MessaggioLungo.png a message box longer than the screen
#   Browser-modulo.png the support request with the stand-in's support form loaded (the browser test)
# Usage: tools/screenshot.sh [build folder]   (default build/, made by tools/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -x "$build/bin/orvanteskal" ] && [ "$build" = build ]; then
    bash tools/build.sh
fi
build=$(cd "$build" && pwd)
if ! command -v import >/dev/null || ! command -v xvfb-run >/dev/null || ! command -v sqlcipher >/dev/null; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends imagemagick xvfb xauth sqlcipher
fi

shots="$build/shots"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program folder: the program with the modules it loads, its help file and the shipped configuration with key=value pairs set.
layout() {
    local folder=$1
    shift
    mkdir -p "$folder"
    cp "$build/bin/orvanteskal" "$build"/bin/*.so "$folder/"
    cp resources/ORVANTESKAL.html "$folder/"
    cp resources/ORVANTESKAL.INI "$folder/"
    local pair
    for pair in "$@"; do
        sed -i "s|^${pair%%=*}=.*|${pair}|" "$folder/ORVANTESKAL.INI"
    done
    "$build/bin/orv_makedb" "$folder/ORVANTESKAL.INI" "$folder/ORVANTESKAL.db"
}

# Runs the program in folder under a virtual screen of each size and saves the screen after a few
# seconds as <size>-<name>.png.
photograph() {
    local folder=$1 name=$2 screen picture
    for screen in $screens; do
        picture="$shots/$screen-$name.png"
        (cd "$folder" && xvfb-run -a -s "-screen 0 ${screen}x24" bash -c \
            './orvanteskal & pid=$!; sleep 8; import -window root "'"$picture"'"; kill $pid; wait $pid 2>/dev/null || true')
        echo "wrote $picture"
    done
}

screens="1366x768 1280x800"

key=$(sed -n 's/^ChiaveDB=//p' resources/ORVANTESKAL.INI | tr -d '\r')

configured="$work/configured"
layout "$configured" Tipo=StandAlone Versione=SERVER Database=ORVANTESKAL.db NFileDB=ORVANTESKAL.db \
    NumDoma=1001 NREG=http://127.0.0.1:9/cgi-bin/fp/nreg
sqlcipher "$configured/ORVANTESKAL.db" >/dev/null <<SQL
PRAGMA key='$key';
PRAGMA cipher_page_size = 4096;
INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES ('001', 'MO', 'MORLAN');
INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 12, 'ENTE DI FORMAZIONE ESEMPIO');
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp)
    VALUES (1001, 'A', 12, '001', 1, 'ENTE DI FORMAZIONE ESEMPIO');
SQL
photograph "$configured" main

first="$work/first-run"
layout "$first" Versione=SERVER
photograph "$first" first-run

role="$work/role"
layout "$role"
photograph "$role" role

# The first installation: the sample reference tables load, then the operator selection opens (the
# configured download address answers nothing, so the window waits for the user).
install="$work/first-install"
layout "$install" Tipo=StandAlone Versione=SERVER Database=ORVANTESKAL.db NFileDB=ORVANTESKAL.db \
    NREG=http://127.0.0.1:9/cgi-bin/fp/nreg
cp resources/sample/tabelle/*.txt resources/sample/tabelle/installa.tab "$install/"
photograph "$install" first-install

# Every window over the main window, as the window-fit test opens them on the sample application, and
# the support form as the browser test loads it.
for screen in $screens; do
    ORV_SHOTS_DIR="$shots" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" \
        "$build/tests/app/orv_app_tests" --gtest_filter='WindowFitTest.*' >/dev/null
    ORV_SHOTS_DIR="$shots" ORV_SCREEN="$screen" tests/browser/run-under-x.sh \
        "$build/tests/browser/orv_browser_tests" --gtest_filter='*AccediOpensTheForm*' >/dev/null
    for picture in "$shots/$screen"-*.png; do
        case "$picture" in
        *-main.png | *-first-run.png | *-role.png | *-first-install.png) ;;
        *) echo "wrote $picture" ;;
        esac
    done
done
