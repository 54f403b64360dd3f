#!/usr/bin/env bash
# Builds and runs every test, in the normal and in the sanitizer build. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
export FRAMELO_TEST=1

run_suite() {
  local preset=$1
  # A new warning in our code fails the build here, so it stays clean.
  cmake --preset "$preset" -DFRAMELO_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  xvfb-run -a -s "-screen 0 1024x900x24 -nolisten tcp" \
    ctest --preset "$preset" -j "$jobs"
}

echo "== release build"
run_suite release
if [ -d build/release/bench ]; then
  for b in build/release/bench/*_bench; do
    [ -x "$b" ] || continue
    echo "== smoke run of $(basename "$b")"
    xvfb-run -a -s "-screen 0 1024x900x24 -nolisten tcp" \
      "$b" --benchmark_min_time=0.01 >/dev/null
  done
fi
echo "== sanitizer build"
run_suite asan
echo "all tests passed"
