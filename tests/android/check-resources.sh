#!/usr/bin/env bash
# The app's manifest and resource XML: well-formed (xmllint), and the manifest says what the
# game needs: GLES 2.0 required, a portrait launcher activity, no permissions, and only
# resources that exist.
# usage: check-resources.sh APP_MAIN_FOLDER   (android/app/src/main)
set -euo pipefail
main="$1"
manifest="$main/AndroidManifest.xml"
failed=0
fail() { echo "FAIL $*"; failed=1; }

xmllint --noout "$manifest" "$main"/res/*/*.xml || fail "the XML above is not well-formed"

# xmllint's XPath has no namespace prefixes of its own: attributes are matched by local name.
value() { xmllint --xpath "string($1)" "$manifest"; }
count() { xmllint --xpath "count($1)" "$manifest"; }
feature='//uses-feature[@*[local-name()="glEsVersion"]="0x00020000"]'
[[ $(count "$feature") == 1 ]] || fail "no uses-feature with glEsVersion 0x00020000"
[[ $(value "$feature/@*[local-name()='required']") == true ]] || fail "GLES 2.0 is not required"
[[ $(count '//uses-permission|//uses-permission-sdk-23') == 0 ]] || fail "the manifest asks for permissions"
launcher='//activity[intent-filter[action/@*[local-name()="name"]="android.intent.action.MAIN" and category/@*[local-name()="name"]="android.intent.category.LAUNCHER"]]'
[[ $(count "$launcher") == 1 ]] || fail "no launcher activity"
[[ $(value "$launcher/@*[local-name()='name']") == .MainActivity ]] || fail "the launcher activity is not .MainActivity"
[[ $(value "$launcher/@*[local-name()='screenOrientation']") == portrait ]] || fail "the launcher activity is not portrait"
[[ $(value "$launcher/@*[local-name()='exported']") == true ]] || fail "the launcher activity is not exported (required from API 31)"

# Every @string/ and @style/ the manifest names is defined in res/values.
for ref in $(grep -o '@\(string\|style\)/[A-Za-z0-9_.]*' "$manifest" | sort -u); do
  kind="${ref%%/*}"; kind="${kind#@}"; name="${ref#*/}"
  found=0
  for file in "$main"/res/values/*.xml; do
    [[ $(xmllint --xpath "count(/resources/$kind[@name='$name'])" "$file") != 0 ]] && found=1
  done
  (( found )) || fail "the manifest names $ref, which res/values does not define"
done

(( failed == 0 )) && echo "manifest and resources are valid"
exit $failed
