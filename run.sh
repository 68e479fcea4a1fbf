#!/usr/bin/env bash
# Installs what is missing, builds tarn-host and opens it on a working copy of demo/.
#   ./run.sh [--home DIR] [--lang en|zh] [--codepage N] [--mode MODE] [FILE...]
# The copy is build/demo and keeps your settings; remove it to start afresh.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
home=$top/build/demo

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} && ${1:-} != --help ]]; then
    echo "There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    echo "Run this on a desktop. ./test.sh and build/bin/tarn-drive need no display." >&2
    exit 1
fi

# Adds the files that the copy lacks. Move plans name drawings by full path, for which @HOME@ stands.
copy_demo() {
    local file
    while IFS= read -r -d '' file; do
        [[ -e $home/$file ]] && continue
        install -D -m 644 "demo/$file" "$home/$file"
        if [[ $file == config/DlgPar.cfg ]]; then
            LC_ALL=C sed -i "s/@HOME@/$(sed 's/[&/\]/\\&/g' <<<"$home")/g" "$home/$file"
        fi
    done < <(find demo -type f -printf '%P\0')
}

# In a subshell, so that file names among the arguments still count from the caller's folder.
(
    cd "$top"
    source cmake/setup.sh
    install_missing_packages
    build default --target tarn-host
    copy_demo
)
exec "$top/build/bin/tarn-host" --home "$home" "$@"
