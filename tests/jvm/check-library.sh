#!/bin/bash
# Checks what libhexstars.so needs from the system and what it offers:
#   - its NEEDED libraries are only the C and C++ runtimes, GLESv2, EGL and pugixml (no libjvm,
#     no SDL, no SQLite);
#   - every symbol it leaves undefined is defined by one of those libraries;
#   - it exports exactly the JNI entries and the bridge functions given after the library.
# usage: check-library.sh LIBRARY EXPORTED_SYMBOL...
set -u

library=$1
shift
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

allowed='^(libc\.so|libstdc\+\+\.so|libm\.so|libgcc_s\.so|libdl\.so|libGLESv2\.so|libEGL\.so|libpugixml\.so|ld-linux[-a-z0-9_]*\.so)'
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no NEEDED entries in $library"
for name in $needed; do
  if [[ ! $name =~ $allowed ]]; then fail "needs $name, which is not allowed"; fi
done
echo "needed: $(echo $needed)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The libraries the dynamic linker picks for those names.
ldd "$library" >"$work/ldd"
: >"$work/defined"
for name in $needed; do
  path=$(awk -v n="$name" '$1 == n && $2 == "=>" { print $3 }' "$work/ldd")
  [ -n "$path" ] || path=$(awk -v n="$name" 'index($1, n) { print $1 }' "$work/ldd" | head -n 1)
  if [ -z "$path" ] || [ ! -e "$path" ]; then
    fail "the dynamic linker does not find $name"
    continue
  fi
  nm -D --defined-only "$path" | awk 'NF >= 3 { print $3 }' | sed 's/@.*//' >>"$work/defined"
done
sort -u "$work/defined" -o "$work/defined"

# Weak undefined symbols may stay unresolved; strong ones must be found.
nm -D --undefined-only "$library" | awk '$1 == "U" { print $2 }' | sed 's/@.*//' | sort -u >"$work/undefined"
comm -23 "$work/undefined" "$work/defined" >"$work/unresolved"
if [ -s "$work/unresolved" ]; then
  fail "undefined symbols no needed library defines: $(tr '\n' ' ' <"$work/unresolved")"
fi
echo "undefined symbols: $(wc -l <"$work/undefined"), all resolved by the needed libraries unless listed above"

nm -D --defined-only "$library" | awk 'NF >= 3 { print $3 }' | sed 's/@.*//' | sort -u >"$work/exported"
printf '%s\n' "$@" | sort -u >"$work/expected"
if ! cmp -s "$work/exported" "$work/expected"; then
  fail "exported symbols differ from the contract (< exported only, > expected only): $(diff "$work/exported" "$work/expected" | grep '^[<>]' | tr '\n' ' ')"
fi
echo "exported: $(wc -l <"$work/exported") symbols"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "libhexstars dependencies and exports are as allowed"
