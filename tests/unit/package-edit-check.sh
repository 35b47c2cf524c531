#!/bin/sh
# kelvo-cli package replace, price and title on a copy of a small package, checked with iconv, awk
# and cmp alone: exactly the fields asked for change, every other byte stays.
# Usage: package-edit-check.sh KELVO_CLI TEMPLATE FIXTURES_DIR
set -eu
cli=$1
template=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir output
cat "$template" "$fixtures/full-item-row.utf16" "$fixtures/history-item-row.utf16" >output/1.csv
cat "$template" "$fixtures/full-item-row.utf16" >output/2.csv
cp output/1.csv before-1.csv
cp output/2.csv before-2.csv
header_lines=$(iconv -f UTF-16LE -t UTF-8 "$template" | wc -l)

fail() {
    echo "package-edit-check: $*" >&2
    exit 1
}

# A refused change leaves every byte: a percentage out of bounds, a character GBK lacks.
status=0
"$cli" package price 2000 1.csv:1 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "price 2000 gave exit status $status"
status=0
"$cli" package title 1.csv:1 "$(printf '\360\237\230\200')" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a title GBK cannot hold gave exit status $status"
status=0
"$cli" package price 110 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "price without rows gave exit status $status"
cmp before-1.csv output/1.csv || fail "a refused change changed 1.csv"
cmp before-2.csv output/2.csv || fail "a refused change changed 2.csv"

"$cli" package replace 测试 样品 >replaced.txt 2>/dev/null || fail "replace failed"
"$cli" package price 110 1.csv:2 >priced.txt 2>/dev/null || fail "price failed"
"$cli" package title 2.csv:1 新的标题 >titled.txt 2>/dev/null || fail "title failed"
grep -q "^1.csv:2	59.50 → 65.45$" priced.txt || fail "price printed: $(cat priced.txt)"
[ "$(wc -l <replaced.txt)" -eq 2 ] || fail "replace printed: $(cat replaced.txt)"

# The expected files: the originals with those fields edited, fields 1 (title), 8 (price) and
# 37 (combination prices) of the rows after the template's lines.
expect() {
    iconv -f UTF-16LE -t UTF-8 "$1" | awk -F '\t' -v OFS='\t' -v header="$header_lines" \
        -v file="$2" '
        NR <= header { print; next }
        {
            row = NR - header
            gsub(/测试/, "样品", $1)
            if (file == 1 && row == 2) { $8 = "65.45" }
            if (file == 2 && row == 1) { $1 = "新的标题" }
            print
        }' | iconv -f UTF-8 -t UTF-16LE
}
expect before-1.csv 1 >expected-1.csv
expect before-2.csv 2 >expected-2.csv
cmp expected-1.csv output/1.csv || fail "1.csv differs from what was asked"
cmp expected-2.csv output/2.csv || fail "2.csv differs from what was asked"
# The edits did change something, and nothing but package files is left in output.
cmp -s before-1.csv output/1.csv && fail "1.csv did not change"
[ -z "$(ls -A output | grep -v -x -e 1.csv -e 2.csv -e .download-lock)" ] ||
    fail "left in output: $(ls -A output)"
exit 0
