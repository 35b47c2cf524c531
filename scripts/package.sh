#!/usr/bin/env bash
# Builds the Debian package of the product: build/kelvo_<version>_<arch>.deb, holding the browser,
# kelvo-cli, make-template and the application's files, then checks what it holds.
# Install it with: apt-get install ./build/kelvo_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh kelvo kelvo-cli make-template

rm -f build/kelvo_*.deb
cpack --config build/CPackConfig.cmake -B build >/dev/null
package=$(ls build/kelvo_*.deb)
bash scripts/check-package.sh "$package"
echo "package: $package"
