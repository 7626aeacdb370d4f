#!/usr/bin/env bash
# under_window_manager.sh PROGRAM [ARGUMENTS...]: runs PROGRAM on an X server of its own (xvfb-run
# -a takes a free display) and with a session bus of its own (dbus-run-session), with openbox
# managing its windows, once openbox has taken the screen over. Qt reaches for a session bus on an
# X display; without one, libdbus leaves a buffer behind that LeakSanitizer reports, and with the
# machine's own bus the test would depend on what else runs there. Exits with PROGRAM's status; 2
# when a tool is missing or openbox does not come up.
set -euo pipefail

for tool in xvfb-run dbus-run-session openbox xprop xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "under_window_manager: $tool is not installed (scripts/install-deps.sh test)" >&2
        exit 2
    fi
done

if [[ ${1-} != --on-display ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- "$0" --on-display "$@"
fi
shift

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT

# A window manager that has taken the screen over names its check window on the root window.
for ((i = 0; i < 200; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "under_window_manager: openbox ended before it took the screen over" >&2
        exit 2
    fi
    sleep 0.05
done
if ((i == 200)); then
    echo "under_window_manager: openbox did not take the screen over within 10 s" >&2
    exit 2
fi

status=0
"$@" || status=$?
exit "$status"
