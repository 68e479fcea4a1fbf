#!/usr/bin/env bash
# Works the program given as $1 with real keys. It needs a display of its own.
set -euo pipefail
home=$(mktemp -d)
echo '{"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 5]]}]}' >"$home/angle.kvd"

QT_QPA_PLATFORM=xcb "$1" --home "$home" --lang keys --mode angle &
host=$!
trap 'kill "$host" 2>/dev/null || true; rm -rf "$home"' EXIT

window() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
press() { xdotool windowfocus "$(window "$1")" key "$2" 2>/dev/null || true; }
has_ended() { ! kill -0 "$host" 2>/dev/null; }

# retry WHAT COMMAND: a key is lost if its window has only just appeared, so commands are repeated.
retry() {
    local deadline=$((SECONDS + 60))
    until eval "$2" >/dev/null; do
        if ((SECONDS > deadline)); then
            echo "Waited in vain for $1." >&2
            exit 1
        fi
        sleep 0.1
    done
}

retry "the main window, on the demo" 'window "^angle.kvd - TarnExts"'
retry "the machine panel" 'window IDS_APP_MACHINE'
retry "the mode's dialog" 'window DLG_ROT0_TITLE'
retry "the dialog to close" 'press DLG_ROT0_TITLE F5; ! window DLG_ROT0_TITLE'
retry "the program to end" 'press "^angle.kvd" ctrl+q; has_ended'
wait "$host"
grep -q ROTANGLEMARK "$home/config/DlgPar.cfg"
