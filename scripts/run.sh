#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the bundled demo marketplace on
# 127.0.0.1 and runs the product on it. The simulator keeps running afterwards (its address is in
# build/demo-market.address; stop it with: kill "$(cat build/demo-market.pid)").
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh demo-market kelvo-cli

port=${KELVO_DEMO_PORT:-8088}
address="127.0.0.1:$port"

simulator_running() {
  [ -f build/demo-market.pid ] && kill -0 "$(cat build/demo-market.pid)" 2>/dev/null
}

if ! simulator_running; then
  nohup build/bin/demo-market --port "$port" >build/demo-market.log 2>&1 &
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
