#!/usr/bin/env bash
# Every LOAD segment of a shared library is aligned to 16 KB (or more), so that a phone with
# 16 KB pages can map it: `readelf -l` of the library's program headers.
# usage: check-page-size.sh LIBRARY
set -uo pipefail
library="$1"
page=16384
headers=$(readelf -lW "$library") || { echo "FAIL readelf cannot read $library"; exit 1; }
loads=$(awk '$1 == "LOAD" { print $2, $3, $NF }' <<<"$headers")
[[ -n "$loads" ]] || { echo "FAIL $library has no LOAD segment"; exit 1; }
failed=0
while read -r offset address align; do
  if (( align < page || align % page != 0 )); then
    echo "FAIL a LOAD segment at $address is aligned to $align bytes, not a multiple of $page"
    failed=1
  elif (( offset % page != address % page )); then
    echo "FAIL a LOAD segment's offset $offset and address $address differ modulo $page"
    failed=1
  fi
done <<<"$loads"
(( failed == 0 )) && echo "$(wc -l <<<"$loads") LOAD segments of $(basename "$library"), each aligned to 16 KB"
exit $failed
