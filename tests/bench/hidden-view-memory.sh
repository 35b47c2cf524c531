#!/usr/bin/env bash
# Memory of the hidden web views through answers that never end, after a build:
#   bash tests/bench/hidden-view-memory.sh [KELVO-CLI]          (default build/bin/kelvo-cli)
# Runs `kelvo-cli batch` behind the demo marketplace on two lists of 18 entries: one where three
# mall item pages answer with demo-fault=huge, endless and gzip-bomb, one where those three
# items' descriptions do; each answer is followed by four good items (three marketplace items,
# whose descriptions load in the same hidden view, and one mall item). While a list runs, the
# proportional set size (PSS) of the command's whole process tree (the command and every process
# of its web engine) is sampled five times a second. Prints per list the peak PSS, the peak of
# the summed resident sizes (RSS, which counts shared pages once per process), the wall time, the
# rows written and the times each faulty address was asked for; exits with 0 when every peak PSS
# stayed under 1 GB and every good item was written. A run whose tree passes 3 GB is ended there.
set -u
cd "$(dirname "$0")/../.."
root=$(pwd)
cli=${1:-$root/build/bin/kelvo-cli}
market=$root/build/bin/demo-market
for program in "$cli" "$market"; do
  [ -x "$program" ] || { echo "no $program: bash scripts/build.sh kelvo-cli demo-market" >&2; exit 2; }
done
limit_kb=$((1024 * 1024))
ceiling_kb=$((3 * limit_kb))
faults="huge endless gzip-bomb"

export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
work=$(mktemp -d)
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/fixtures/detail.tmall.com"
"$market" --port 0 --verbose --fixtures "$work/fixtures" >"$work/market.out" 2>"$work/market.log" &
market_pid=$!
trap 'kill $market_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q listening "$work/market.out" && break; sleep 0.1; done
proxy=$(grep -o '127.0.0.1:[0-9]*' "$work/market.out") || { echo "no demo marketplace" >&2; exit 2; }

# Mall item 2001 with its description's address carrying the fault.
for fault in $faults; do
  curl -s -x "$proxy" 'http://detail.tmall.com/item.htm?id=2001' |
    sed "s#\(dsc.taobaocdn.com/[^\"']*desc.htm\)[^\"']*#\1?demo-fault=$fault#" \
      >"$work/fixtures/detail.tmall.com/desc-$fault.htm"
done

list() { # KIND (page or description) -> the list file's records
  local id=10 fault i
  for i in 1 2 3; do printf 'good*###item.taobao.com/item.htm?id=%d@#' "$i"; done
  for fault in $faults; do
    if [ "$1" = page ]; then
      printf 'faulty*###detail.tmall.com/item.htm?id=2001&demo-fault=%s@#' "$fault"
    else
      printf 'faulty*###detail.tmall.com/desc-%s.htm@#' "$fault"
    fi
    for i in 1 2 3; do printf 'good*###item.taobao.com/item.htm?id=%d@#' $((id++)); done
    printf 'good*###detail.tmall.com/item.htm?id=2003@#'
  done
}

tree_of() { # PID -> the pid and those of all its descendants
  echo "$1"
  local child
  for child in $(ps -o pid= --ppid "$1"); do tree_of "$child"; done
}

tree_memory_kb() { # PID -> the summed PSS and the summed RSS of the process tree, in KB
  local pid
  for pid in $(tree_of "$1"); do cat "/proc/$pid/smaps_rollup" 2>/dev/null; done |
    awk '/^Pss:/ {pss += $2} /^Rss:/ {rss += $2} END {print pss + 0, rss + 0}'
}

failed=0
for kind in page description; do
  folder=$work/$kind
  mkdir -p "$folder"
  list "$kind" >"$folder/historylist2.txt"
  before=$(grep -c 'demo-fault=' "$work/market.log")
  start=$(date +%s%N)
  (cd "$folder" && exec "$cli" --proxy "$proxy" batch historylist2.txt --no-desc-pictures) \
    >"$folder/out.txt" 2>&1 &
  pid=$!
  peak_pss=0; peak_rss=0
  while kill -0 $pid 2>/dev/null; do
    sample=$(tree_memory_kb $pid)
    [ "${sample% *}" -gt $peak_pss ] && peak_pss=${sample% *}
    [ "${sample#* }" -gt $peak_rss ] && peak_rss=${sample#* }
    [ $peak_pss -gt $ceiling_kb ] && { echo "past 3 GB after $((($(date +%s%N) - start) / 1000000)) ms: ended"; kill -9 $pid; }
    sleep 0.2
  done
  wait $pid 2>/dev/null
  wall=$((($(date +%s%N) - start) / 1000000))
  rows=$(tr ';' '\n' <"$folder/history2.txt" 2>/dev/null | grep -c .)
  asked=$(($(grep -c 'demo-fault=' "$work/market.log") - before))
  echo "faults on the $kind: peak PSS $((peak_pss / 1024)) MB, peak RSS $((peak_rss / 1024)) MB," \
    "wall $wall ms, $rows of 15 good items written, faulty addresses asked $asked times"
  [ $peak_pss -lt $limit_kb ] && [ "$rows" -eq 15 ] || failed=1
done
exit $failed
