#!/usr/bin/env bash
# Builds the app and the stand-in server, starts the server on loopback, then the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target framelo $( [ -d localserver ] && echo framelo-localserver )

data="${XDG_DATA_HOME:-$HOME/.local/share}/framelo"
mkdir -p "$data"
server_pid=""
if [ -x build/release/localserver/framelo-localserver ]; then
  build/release/localserver/framelo-localserver --db "$data/localserver.db" >"$data/localserver.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null' EXIT
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display; starting the app in a virtual one (xvfb-run)" >&2
  exec_cmd=(xvfb-run -a -s "-screen 0 480x800x24" build/release/app/framelo)
else
  exec_cmd=(build/release/app/framelo)
fi
"${exec_cmd[@]}"
