#!/usr/bin/env bash
# Message boxes and file choosers go through src/ui's wrappers only.
root="$1"
hits=$(grep -rn -E 'QMessageBox::|QFileDialog::get' "$root/src" --include='*.cpp' --include='*.h' \
    | grep -v -E '^'"$root"'/src/ui/(Messages|FileDialogs)\.cpp:')
if [ -n "$hits" ]; then
    echo "Use ui::Messages / ui::FileDialogs instead of:"
    echo "$hits"
    exit 1
fi
echo "wrappers only: ok"
