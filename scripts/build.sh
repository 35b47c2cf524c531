#!/usr/bin/env bash
# Configures (once) and builds the product and its tests in build/; executables land in build/bin.
# Extra arguments name the targets to build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -- "$@"
