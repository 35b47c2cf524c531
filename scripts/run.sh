#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the bundled demo marketplace on
# 127.0.0.1 and runs the product on it: the browser `kelvo`, in the foreground, with every page
# going through the simulator. Without a display it runs under a virtual X server (xvfb-run).
# The simulator keeps running afterwards (its address is in build/demo-market.address; stop it
# with: kill "$(cat build/demo-market.pid)"). KELVO_DEMO_NETWORK passes the simulator's network
# model, e.g. KELVO_DEMO_NETWORK="--latency 40 --rate 1000 --picture-kb 120".
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh demo-market kelvo-cli kelvo

port=${KELVO_DEMO_PORT:-8088}
read -ra network <<<"${KELVO_DEMO_NETWORK:-}"
address="127.0.0.1:$port"

simulator_running() {
  [ -f build/demo-market.pid ] && kill -0 "$(cat build/demo-market.pid)" 2>/dev/null
}

if ! simulator_running; then
  nohup build/bin/demo-market --port "$port" "${network[@]}" >build/demo-market.log 2>&1 &
  echo $! >build/demo-market.pid
  for _ in $(seq 50); do
    grep -q 'listening' build/demo-market.log 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'listening' build/demo-market.log || { cat build/demo-market.log; exit 1; }
fi
echo "$address" >build/demo-market.address
echo "demo marketplace: proxy $address (log: build/demo-market.log)"

echo "== what the assistant sees of the marketplace home page:"
build/bin/kelvo-cli --proxy "$address" fetch http://www.taobao.com/ --until '</html>' |
  iconv -f GBK -t UTF-8 | head -n 20
echo
echo "Try: build/bin/kelvo-cli --proxy $address fetch http://item.taobao.com/item.htm?id=1"

# The web engine will not start its sandbox for root; as root it runs without one.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Work files (set.txt, the data package under output/, the logs) go to the current folder.
mkdir -p build/work/moban
cd build/work
# The demo marketplace sells in the categories whose templates the repository ships.
cp -rn ../../res/moban/. moban/
echo "== work folder: build/work"
browser=(../bin/kelvo --proxy "$address")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "== no display: running kelvo on a virtual X server (xvfb-run); nothing will be seen," \
    "stop it with Ctrl+C"
  browser=(xvfb-run -a -s "-screen 0 1280x900x24" "${browser[@]}")
fi
echo "== starting the browser: ${browser[*]}"
exec "${browser[@]}"
