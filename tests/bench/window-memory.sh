#!/usr/bin/env bash
# Memory of many item windows, after a build:
#   bash tests/bench/window-memory.sh [WINDOWS] [RUNS]        (default 21 windows, 3 runs)
# Each run starts the browser twice on a URL list (.lhtm) of demo item pages behind the demo
# marketplace: once with one item window and once with WINDOWS of them. Once every window's page
# has been asked for and the memory has settled, it sums the proportional set size (PSS) of the
# browser's whole process tree: the browser and every process of its web engine. Prints one line
# per run and, last, the medians with their spread and the cost of each further window; exits with
# 0 when a further window costs at most 20 MB. PSS divides the pages of a library among all the
# processes that map it, other programs on the machine included, so the totals move with what
# else runs; the cost of a further window, the difference of two runs side by side, moves less.
# The memory the tree has of its own (the anonymous and shared-memory part of its PSS) is shown
# beside it: programs of others do not move that.
set -u
windows=${1:-21}
runs=${2:-3}
limit_kb=$((20 * 1024))
cd "$(dirname "$0")/../.."
root=$(pwd)
kelvo=$root/build/bin/kelvo
market=$root/build/bin/demo-market
for program in "$kelvo" "$market"; do
  [ -x "$program" ] || { echo "no $program: bash scripts/build.sh kelvo demo-market" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
  bash scripts/install-deps.sh xvfb xauth || exit 2
  exec xvfb-run -a -s "-screen 0 1280x900x24 -noreset" "$0" "$windows" "$runs"
fi

export QTWEBENGINE_DISABLE_SANDBOX=1 LANG=C.UTF-8
work=$(mktemp -d)
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share \
  XDG_STATE_HOME=$work/.local/state XDG_CACHE_HOME=$work/.cache
"$market" --port 0 --verbose >"$work/market.out" 2>"$work/market.log" &
market_pid=$!
trap 'kill $market_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q listening "$work/market.out" && break; sleep 0.1; done
proxy=$(grep -o '127.0.0.1:[0-9]*' "$work/market.out") || { echo "no demo marketplace" >&2; exit 2; }

url_list() { # COUNT -> the path of a URL list of that many item pages
  local file=$work/items-$1.lhtm
  for id in $(seq "$1"); do printf 'http://item.taobao.com/item.htm?id=%d\r\n' "$id"; done >"$file"
  echo "$file"
}

tree_of() { # PID -> the pid and those of all its descendants
  echo "$1"
  local child
  for child in $(ps -o pid= --ppid "$1"); do tree_of "$child"; done
}

tree_memory_kb() { # PID -> the summed PSS of the process tree and the part of it of its own, in KB
  local pid
  for pid in $(tree_of "$1"); do cat "/proc/$pid/smaps_rollup" 2>/dev/null; done |
    awk '/^Pss:/ {pss += $2} /^Pss_(Anon|Shmem):/ {own += $2} END {print pss + 0, own + 0}'
}

item_requests() { grep -c 'item.htm?id=' "$work/market.log"; }

# Starts the browser on COUNT item windows and prints the memory of its tree once settled: all
# pages asked for, then two samples a second apart within 1 MB of each other (at most 30 s).
measure() { # COUNT -> "PSS OWN" in KB, or nothing when the windows did not load
  local list before runtime pid polls=0 last=0 now sample
  list=$(url_list "$1")
  before=$(item_requests)
  # A runtime folder of each start's own: a browser that runs already is never handed the list.
  runtime=$(mktemp -d -p "$work")
  (cd "$work" && XDG_RUNTIME_DIR=$runtime exec "$kelvo" --proxy "$proxy" "$list") >/dev/null 2>&1 &
  pid=$!
  until [ $(($(item_requests) - before)) -ge "$1" ]; do
    sleep 0.2; polls=$((polls + 1))
    [ $polls -gt 300 ] && { kill $pid; wait $pid 2>/dev/null; return; }
  done
  for _ in $(seq 30); do
    sleep 1
    sample=$(tree_memory_kb $pid); now=${sample% *}
    [ $((now - last)) -lt 1024 ] && [ $((last - now)) -lt 1024 ] && break
    last=$now
  done
  kill $pid; wait $pid 2>/dev/null; sleep 1
  echo "$sample"
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
spread() { sort -n | awk 'NR == 1 {low = $1} {high = $1} END {print low "-" high}'; }

measure 1 >/dev/null # warm-up: profile, caches, fonts
ones=(); manys=(); further=(); further_own=()
for run in $(seq "$runs"); do
  one=$(measure 1); many=$(measure "$windows")
  [ -n "$one" ] && [ -n "$many" ] || { echo "run $run: the windows did not load"; continue; }
  each=$(((${many% *} - ${one% *}) / (windows - 1)))
  each_own=$(((${many#* } - ${one#* }) / (windows - 1)))
  echo "run $run: 1 window $((${one% *} / 1024)) MB   $windows windows $((${many% *} / 1024)) MB" \
    "  further window $((each / 1024)) MB (of its own $((each_own / 1024)) MB)"
  ones+=("${one% *}"); manys+=("${many% *}"); further+=("$each"); further_own+=("$each_own")
done
[ ${#further[@]} -gt 0 ] || { echo "no run loaded its windows"; exit 1; }
summary() { # KB... -> "median (low-high)" in MB
  local mb; mb=$(printf '%s\n' "$@" | awk '{printf "%.1f\n", $1 / 1024}')
  echo "$(echo "$mb" | median)  ($(echo "$mb" | spread))"
}
echo "PSS of the process tree (MB), median and spread over ${#further[@]} runs:"
echo "  1 window:                 $(summary "${ones[@]}")"
echo "  $windows windows:               $(summary "${manys[@]}")"
echo "  further window:           $(summary "${further[@]}")"
echo "  of its own, per window:   $(summary "${further_own[@]}")"
[ "$(printf '%s\n' "${further[@]}" | median | awk '{print int($1)}')" -le $limit_kb ]
