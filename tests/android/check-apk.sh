#!/usr/bin/env bash
# The app's manifest, resources and assets through Android's own tools, as Debian ships them:
#   - aapt2 compiles res/ and links it with the manifest against the platform's framework-res.apk,
#     with the SDK levels, version and package of app/build.gradle: no error, no warning;
#   - the linked resource-and-assets APK is zipaligned, signed with a throwaway key, and
#     apksigner verifies it for SDK 21 and up;
#   - aapt reads the package, the launchable activity, the icon, GLES 2.0 required, portrait and
#     no permission from it, and the activity exported with its configuration changes;
#   - every file the asset table names is in it, under a folder the app copies out.
# The APK holds no classes.dex and no lib/: Debian has no android.jar, no dexer and no NDK.
# usage: check-apk.sh TREE WORK_FOLDER
set -uo pipefail
tree="$1"
work="$2"
app="$tree/android/app"
main="$app/src/main"
framework=/usr/share/android-framework-res/framework-res.apk
failed=0
fail() { echo "FAIL $*"; failed=1; }

# A missing tool is named with its Debian package; nothing is checked without all of them.
missing=0
need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "FAIL $1 is not installed: install the Debian package '$2' (scripts/setup does)"
    missing=1
  fi
}
need aapt2 aapt
need aapt aapt
need zipalign zipalign
need apksigner apksigner
need keytool openjdk-17-jdk-headless
need unzip unzip
if [[ ! -f "$framework" ]]; then
  echo "FAIL $framework is missing: install the Debian package 'android-framework-res' (scripts/setup does)"
  missing=1
fi
(( missing )) && exit 1

# What the module's Gradle file declares.
gradle="$app/build.gradle"
setting() { sed -n "s/^ *$1 *'\{0,1\}\([^' ]*\)'\{0,1\} *$/\1/p" "$gradle" | head -n 1; }
namespace=$(setting namespace)
package=$(setting applicationId)
min_sdk=$(setting minSdk)
target_sdk=$(setting targetSdk)
version_code=$(setting versionCode)
version_name=$(setting versionName)
for value in namespace package min_sdk target_sdk version_code version_name; do
  [[ -n "${!value}" ]] || fail "app/build.gradle declares no $value"
done
(( failed )) && exit 1

rm -rf "$work"
mkdir -p "$work"

# Android's build writes the namespace into the manifest as its package; the application id
# then renames it. The platform's framework-res here is SDK 29's, which lacks attributes of
# later SDKs: those are taken out of the copy linked, and their files are checked below.
later_attributes=(dataExtractionRules)
manifest="$work/AndroidManifest.xml"
sed -e "s|<manifest |<manifest package=\"$namespace\" |" "$main/AndroidManifest.xml" >"$manifest"
for attribute in "${later_attributes[@]}"; do
  grep -q "android:$attribute=" "$manifest" || fail "the manifest has no android:$attribute"
  sed -i "/android:$attribute=/d" "$manifest"
done

# Every message of the tools counts: a warning fails as an error does.
run() {
  local what="$1"
  shift
  if ! "$@" >"$work/out" 2>&1; then
    cat "$work/out"
    fail "$what failed"
    return 1
  fi
  if grep -qi 'warn\|error' "$work/out"; then
    cat "$work/out"
    fail "$what: the messages above"
  fi
  return 0
}

run "aapt2 compile" aapt2 compile --dir "$main/res" -o "$work/res.zip" || exit 1
run "aapt2 link" aapt2 link -o "$work/linked.apk" -I "$framework" --manifest "$manifest" \
  --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
  --version-code "$version_code" --version-name "$version_name" \
  --rename-manifest-package "$package" -A "$tree/assets" "$work/res.zip" || exit 1
echo "aapt2: res/ and the manifest compile and link against framework-res (SDK levels $min_sdk to $target_sdk)"

run "zipalign" zipalign -f -p 4 "$work/linked.apk" "$work/aligned.apk" || exit 1
run "keytool" keytool -genkeypair -keystore "$work/throwaway.p12" -storetype PKCS12 -storepass throwaway \
  -alias throwaway -keyalg RSA -keysize 2048 -validity 1 -dname CN=throwaway -noprompt || exit 1
run "apksigner sign" apksigner sign --ks "$work/throwaway.p12" --ks-pass pass:throwaway \
  --min-sdk-version "$min_sdk" --out "$work/app.apk" "$work/aligned.apk" || exit 1
apk="$work/app.apk"
apksigner verify --min-sdk-version 21 -v "$apk" >"$work/verify" 2>&1 || { cat "$work/verify"; fail "apksigner verify --min-sdk-version 21"; }
zipalign -c 4 "$apk" >/dev/null || fail "the signed APK is not aligned to 4 bytes"
echo "the APK is aligned, signed with a throwaway key, and verifies for SDK 21 and up"

aapt dump badging "$apk" >"$work/badging" 2>&1 || { cat "$work/badging"; fail "aapt dump badging"; }
has() { grep -q -- "$1" "$work/badging" || fail "aapt dump badging shows no $2 (looked for: $1)"; }
has "^package: name='$package' versionCode='$version_code' versionName='$version_name'" "package $package"
has "^sdkVersion:'$min_sdk'" "minimum SDK $min_sdk"
has "^targetSdkVersion:'$target_sdk'" "target SDK $target_sdk"
has "^launchable-activity: name='$namespace.MainActivity'" "launchable $namespace.MainActivity"
has "^application: label='Hexstars' icon='res/mipmap-" "application icon"
has "^ *uses-gl-es: *'0x20000'" "GLES 2.0 required"
has "uses-feature: name='android.hardware.screen.portrait'" "portrait screen"
if grep -q "^uses-permission" "$work/badging"; then
  grep "^uses-permission" "$work/badging"
  fail "the APK asks for the permissions above"
fi
grep -q "^application-icon-" "$work/badging" || fail "no icon at any density"

aapt dump xmltree "$apk" AndroidManifest.xml >"$work/xmltree" 2>&1 || { cat "$work/xmltree"; fail "aapt dump xmltree"; }
# The activity element up to the next element at its depth.
activity=$(awk '/E: activity/ { on = 1 } on && /E: intent-filter/ { exit } on' "$work/xmltree")
grep -q 'android:exported(0x01010010)=(type 0x12)0xffffffff' <<<"$activity" || fail "the activity is not exported"
# orientation|screenSize|screenLayout|keyboardHidden|keyboard|navigation|smallestScreenSize|uiMode
grep -q 'android:configChanges(0x0101001f)=(type 0x11)0xff0$' <<<"$activity" \
  || fail "the activity's configChanges are not the eight handled by the view: $(grep configChanges <<<"$activity")"
grep -q 'android:screenOrientation(0x0101001e)=(type 0x10)0x1$' <<<"$activity" || fail "the activity is not portrait"
grep -q 'android:fullBackupContent(0x010104eb)=@0x' "$work/xmltree" || fail "no fullBackupContent rules"
grep -q 'android:roundIcon(0x0101052c)=@0x' "$work/xmltree" || fail "no round icon"
echo "aapt: package, launchable activity, icon, GLES 2.0, portrait, no permission; the activity exported with its configChanges"

# The files the later attributes name are linked resources all the same.
unzip -Z1 "$apk" >"$work/entries"
for rules in res/xml/data_extraction_rules.xml res/xml/backup_rules.xml res/mipmap-anydpi-v26/ic_launcher.xml; do
  grep -qx "$rules" "$work/entries" || fail "$rules is not in the APK"
done

# The folders the app copies out, and every path of the asset table under one of them.
folders=$(sed -n '/GAME_ASSETS = {/ s/.*{\(.*\)}.*/\1/p' "$main/java/org/hexstars/app/AssetInstaller.java" | tr -d '" ' | tr ',' ' ')
[[ -n "$folders" ]] || fail "AssetInstaller names no folders it copies"
table=$(sed -n '/kAssetPaths\[\]/,/^};/p' "$tree/Classes/AssetTable.h" | grep -o '"[^"]*"' | tr -d '"')
[[ -n "$table" ]] || fail "the asset table lists no path"
count=0
while IFS= read -r path; do
  [[ -n "$path" ]] || continue
  count=$((count + 1))
  grep -qxF "assets/$path" "$work/entries" || fail "assets/$path is not in the APK"
  copied=0
  for folder in $folders; do
    [[ "$path" == "$folder" || "$path" == "$folder/"* ]] && copied=1
  done
  (( copied )) || fail "$path is in no folder the app copies ($folders)"
done <<<"$table"
echo "all $count assets of the table are in the APK under the folders the app copies ($folders)"
grep -qx 'classes.dex' "$work/entries" && fail "a classes.dex appeared: this check links no code"
echo "not checked here: classes.dex and lib/ (no android.jar, dexer or NDK in Debian)"

(( failed == 0 )) && echo "the resource-and-assets APK passes Android's tools"
exit $failed
