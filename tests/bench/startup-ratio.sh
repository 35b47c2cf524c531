#!/usr/bin/env bash
# Start-up of the browser against another Qt WebEngine browser of Debian, falkon, measured side by
# side in one run, after a build:
#   bash tests/bench/startup-ratio.sh [RUNS]        (default 7)
# A run is the time from exec to the first visible top-level window of the program's window
# class, polled with xdotool on a virtual X server of the run's own (a window of either program
# already open on another display would otherwise count as the one just started). The two
# programs alternate, each after a warm-up run, so that both start on warm profiles and caches.
# Prints one line per run and, last, the ratio of the medians; exits with 0 when the browser
# shows its window no later than the other one. Other builds running at the same time make
# single runs noisy: take more runs rather than fewer.
set -u
runs=${1:-7}
cd "$(dirname "$0")/../.."
kelvo=$(pwd)/build/bin/kelvo
[ -x "$kelvo" ] || { echo "no $kelvo: bash scripts/build.sh kelvo" >&2; exit 2; }
if [ -z "${KELVO_BENCH_OWN_DISPLAY:-}" ]; then
  bash scripts/install-deps.sh falkon xdotool xvfb xauth || exit 2
  # -noreset: a server that resets whenever its last client goes refuses, for a moment, the
  # program started next, which then ends without a window.
  KELVO_BENCH_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x900x24 -noreset" "$0" "$runs"
fi

export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" QTWEBENGINE_DISABLE_SANDBOX=1 LANG=C.UTF-8
# Both programs keep their profiles in a home of this run's own.
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_STATE_HOME=$home/.local/state XDG_CACHE_HOME=$home/.cache
trap 'rm -rf "$home"' EXIT

measure() { # CLASS COMMAND... -> milliseconds to a visible window, or nothing after 30 s
  local class=$1; shift
  # A runtime folder of each start's own: a browser that runs already is never handed the start.
  local runtime; runtime=$(mktemp -d -p "$home")
  local start; start=$(date +%s%N)
  (cd "$home" && XDG_RUNTIME_DIR=$runtime exec "$@") >/dev/null 2>&1 &
  local pid=$! polls=0
  until xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; do
    sleep 0.02; polls=$((polls + 1))
    [ $polls -gt 1500 ] && { kill $pid; wait $pid 2>/dev/null; return; }
  done
  local shown; shown=$(date +%s%N)
  sleep 1; kill $pid; wait $pid 2>/dev/null; sleep 1
  echo $(((shown - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

measure kelvo "$kelvo" >/dev/null; measure falkon falkon >/dev/null
ours=(); theirs=()
for _ in $(seq "$runs"); do
  a=$(measure kelvo "$kelvo"); b=$(measure falkon falkon)
  echo "kelvo ${a:-none} ms   falkon ${b:-none} ms"
  [ -n "$a" ] && ours+=("$a"); [ -n "$b" ] && theirs+=("$b")
done
[ ${#ours[@]} -gt 0 ] && [ ${#theirs[@]} -gt 0 ] || { echo "no window seen"; exit 1; }
mo=$(printf '%s\n' "${ours[@]}" | median); mt=$(printf '%s\n' "${theirs[@]}" | median)
awk -v a="$mo" -v b="$mt" 'BEGIN {printf "start-up ratio kelvo/falkon = %.2f (medians %d / %d ms)\n", a / b, a, b; exit !(a <= b)}'
