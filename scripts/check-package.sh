#!/usr/bin/env bash
# Checks a built Debian package of the product: every file a seller's installation needs is in it
# (the executables, the desktop entry and what it names, the MIME type, the help page, the
# data-package template and every sample of res/), no development tool is, and its Depends field
# names the libraries and files the browser needs at run time, and its Recommends field the input
# methods' Qt 6 front ends that Qt itself lacks.
#   check-package.sh build/kelvo_<version>_<arch>.deb
set -euo pipefail
package=$(realpath "${1:?usage: check-package.sh PACKAGE.deb}")
cd "$(dirname "$0")/.."

faults=0
fault() {
  echo "check-package: $*" >&2
  faults=$((faults + 1))
}

# "./usr/bin/kelvo" for every entry, and the executable ones apart.
listing=$(dpkg-deb -c "$package")
files=$(awk '{ print $6 }' <<<"$listing")
executables=$(awk '$1 ~ /^-..x/ { print $6 }' <<<"$listing")

expected=(
  ./usr/share/applications/kelvo.desktop
  ./usr/share/mime/packages/kelvo-url-list.xml
  ./usr/share/icons/hicolor/scalable/apps/kelvo.svg
  ./usr/share/kelvo/help.html
  ./usr/share/kelvo/moban.csv
  ./usr/share/kelvo/banned-words.txt
)
for sample in res/moban/* res/categories/*; do
  expected+=("./usr/share/kelvo/${sample#res/}")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$files" || fault "missing $file"
done
for program in kelvo kelvo-cli make-template; do
  grep -qxF "./usr/bin/$program" <<<"$executables" || fault "missing executable /usr/bin/$program"
done
if grep -qxF ./usr/bin/demo-market <<<"$files"; then
  fault "holds the development tool demo-market"
fi

# The desktop entry must start an executable of the package and name its icon.
entry=$(dpkg-deb --fsys-tarfile "$package" |
  tar -xO ./usr/share/applications/kelvo.desktop 2>/dev/null || true)
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' <<<"$entry")
grep -qxF "./usr/bin/$command" <<<"$executables" ||
  fault "desktop entry starts '$command', not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' <<<"$entry")
grep -qE "^\./usr/share/icons/hicolor/.*/apps/$icon\.(svg|png)$" <<<"$files" ||
  fault "desktop entry names icon '$icon', not in the package"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6webenginecore6 libqt6webenginewidgets6 libqt6webenginecore6-bin libcurl4 \
  libqt6svg6 fonts-wqy-microhei qt6-translations-l10n; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fault "Depends lacks $needed: $depends"
done
# Fcitx5's Qt 6 front end is a package of its own; ibus's comes with Qt's GUI library.
recommends=$(dpkg-deb -f "$package" Recommends)
grep -qE "(^|, )fcitx5-frontend-qt6( |,|$)" <<<"$recommends" ||
  fault "Recommends lacks fcitx5-frontend-qt6: $recommends"
grep -qE "(^|, )libqt6gui6( |,|$)" <<<"$depends" ||
  fault "Depends lacks libqt6gui6, which holds ibus's Qt 6 front end: $depends"
[ "$(dpkg-deb -f "$package" Package)" = kelvo ] || fault "package name is not kelvo"

[ "$faults" -eq 0 ] || exit 1
echo "check-package: $package holds the product, its files and samples; Depends: $depends;" \
  "Recommends: $recommends"
