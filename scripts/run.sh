#!/usr/bin/env bash
# Builds the app and the stand-in server, starts the server on loopback, then the app.
# With FRAMELO_SERVER_BASE set, the app joins that server instead and none is started.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target framelo $( [ -d localserver ] && echo framelo-localserver )

data="${XDG_DATA_HOME:-$HOME/.local/share}/framelo"
mkdir -p "$data"
server_pid=""
if [ -n "${FRAMELO_SERVER_BASE:-}" ]; then
  # Joining a server that is already running (another writer's run.sh): this app starts none.
  echo "run: using the server at $FRAMELO_SERVER_BASE" >&2
elif [ -x build/release/localserver/framelo-localserver ]; then
  # The server takes a free loopback port of its own and names it in its log; the app is
  # pointed at that address, so it never talks to whatever else holds a fixed port.
  log="$data/localserver.log"
  : >"$log"
  build/release/localserver/framelo-localserver --port 0 --db "$data/localserver.db" >"$log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null' EXIT
  address=""
  for _ in $(seq 1 100); do
    address=$(sed -n 's|.* serving on \(http://127\.0\.0\.1:[0-9][0-9]*\).*|\1|p' "$log" | head -n 1)
    [ -n "$address" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$address" ]; then
    echo "run: the stand-in server did not start; see $log" >&2
    exit 1
  fi
  echo "run: the stand-in server serves on $address" >&2
  export FRAMELO_SERVER_BASE="$address"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display; starting the app in a virtual one (xvfb-run)" >&2
  # The window is the app's 480 x 800 screen with the banner's band above it.
  exec_cmd=(xvfb-run -a -s "-screen 0 480x875x24" build/release/app/framelo)
else
  exec_cmd=(build/release/app/framelo)
fi
"${exec_cmd[@]}"
