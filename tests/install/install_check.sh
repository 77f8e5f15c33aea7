#!/usr/bin/env bash
# The checks behind the "install" tests: one check per call, named by the first word.
#   desktop-entry FILE                  desktop-file-validate finds nothing; the menu's keys are there
#   metainfo FILE MAN_PAGE VERSION      appstreamcli finds nothing; screenshots and versions agree
#   man-page FILE PLAYER SCRIPT_READER  man and groff warn of nothing; every option and script
#                                       command of the player is documented
#   prefix BUILD_DIR VERSION            an install into a scratch prefix plays from its own assets
#   deb BUILD_DIR SOURCE_DIR            the package holds the player (in games/) and its data,
#                                       and depends on every library and font the player loads
#   lintian BUILD_DIR SOURCE_DIR        lintian --pedantic finds no error and no warning in the
#                                       package, and every override it carries is needed
set -uo pipefail

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

check_desktop_entry() {
  local file=$1 output
  output=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate exited non-zero"
  [[ -z "$output" ]] && echo "desktop-file-validate: clean" || fail "desktop-file-validate reports:"$'\n'"$output"
  local key
  for key in Name Comment Exec Icon Categories Keywords; do
    grep -q "^$key=." "$file" || fail "the entry has no $key"
  done
  grep -qx 'Categories=Game;LogicGame;' "$file" || fail "the entry's Categories are not Game;LogicGame;"
  grep -qx 'Exec=hexstars' "$file" || fail "the entry does not start the installed player by name"
  local id
  id=$(basename "$file" .desktop)
  grep -qx "Icon=$id" "$file" || fail "the entry's icon is not named by the application id $id"
}

check_metainfo() {
  local file=$1 man_page=$2 version=$3 output rc
  output=$(appstreamcli validate --no-net "$file" 2>&1)
  rc=$?
  echo "$output"
  ((rc == 0)) || fail "appstreamcli validate exited $rc"
  if grep -Eq '^[EWI]: ' <<<"$output"; then fail "appstreamcli reports issues (above)"; fi

  local id docs shot
  id=$(basename "$file" .metainfo.xml)
  grep -q "<id>$id</id>" "$file" || fail "the component id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file" || fail "the launchable is not $id.desktop"
  [[ -f "$(dirname "$file")/$id.desktop" ]] || fail "no desktop entry $id.desktop beside the metainfo"
  # A software centre fetches every web address the metainfo names: the project has no web
  # address of its own yet, so it names none (no home page, no screenshots) rather than one
  # that shows a broken picture.
  local urls
  urls=$(grep -oE 'https?://[^<"]*' "$file")
  [[ -z "$urls" ]] || fail "the metainfo names web addresses the project does not have:"$'\n'"$urls"
  # The newest release, the manual page and the build name one version.
  local released
  released=$(grep -o '<release version="[^"]*"' "$file" | head -1 | cut -d'"' -f2)
  [[ "$released" == "$version" ]] || fail "the newest release is '$released', the project is $version"
  grep -q "^\.TH HEXSTARS 6 .*\"Hexstars $version\"" "$man_page" || fail "the manual page's title line does not name Hexstars $version"
}

check_man_page() {
  local file=$1 player=$2 script_reader=$3 warnings
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] && echo "man --warnings: clean" || fail "man --warnings reports:"$'\n'"$warnings"
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$file" 2>&1)
  [[ -z "$warnings" ]] && echo "groff -ww: clean" || fail "groff -ww reports:"$'\n'"$warnings"

  local text option verb
  text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null | col -bx)
  # Every option the player's own help names, and every command its script reader takes.
  for option in $("$player" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qE -- "^ +(-[a-z], )?$option( |$)" <<<"$text" || fail "the manual page has no entry for $option"
  done
  for verb in $(grep -oE 'verb == "[a-z]+"' "$script_reader" | cut -d'"' -f2 | sort -u); do
    grep -qE "^ +$verb( |$)" <<<"$text" || fail "the manual page does not document the script command $verb"
  done
  local section
  for section in SYNOPSIS DESCRIPTION OPTIONS COMMANDS SCRIPTS "EXIT STATUS" ENVIRONMENT FILES; do
    grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
  done
  for verb in store settings scores; do
    grep -qE "^   $verb$" <<<"$text" || fail "the manual page has no section on the $verb command"
  done
}

check_prefix() {
  local build=$1 version=$2 prefix="$scratch/usr" id=org.hexstars.Hexstars
  cmake --install "$build" --prefix "$prefix" --component player >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install failed"; return; }
  local path size
  for path in bin/hexstars share/hexstars/assets/strings.xml share/hexstars/assets/LICENSES \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/hexstars.6.gz \
    share/doc/hexstars/copyright share/doc/hexstars/changelog.gz; do
    [[ -s "$prefix/$path" ]] || fail "not installed: $path"
  done
  for size in 16 32 48 64 128 256 512; do
    path="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [[ ! -f "$path" ]]; then fail "no ${size} px icon"; continue; fi
    [[ "$(png_size "$path")" == "${size}x${size}" ]] || fail "the ${size} px icon is $(png_size "$path")"
  done
  [[ ! -e "$prefix/games" ]] || fail "an install under a prefix made games/: the package's layout leaked into it"
  if readelf -d "$prefix/bin/hexstars" | grep -Eq 'R(UN)?PATH'; then
    fail "the installed player keeps a library search path: $(readelf -d "$prefix/bin/hexstars" | grep -E 'R(UN)?PATH')"
  fi

  local reply
  reply=$("$prefix/bin/hexstars" --version)
  [[ "$reply" == "hexstars $version" ]] || fail "--version answers '$reply'"

  # No --assets: the installed player must find share/hexstars/assets beside itself.
  mkdir -p "$scratch/run"
  printf 'screenshot first\nwait 2\nstate\nscreenshot menu\n' >"$scratch/run/play.txt"
  local rc
  (cd "$scratch/run" && "$prefix/bin/hexstars" --headless --seed 7 --data-dir "$scratch/data" --script play.txt \
    --state-out state.jsonl --screenshot-dir shots 2>"$scratch/run/stderr")
  rc=$?
  ((rc == 0)) || fail "the installed player's script exited $rc: $(cat "$scratch/run/stderr")"
  grep -q '"scene":"main"' "$scratch/run/state.jsonl" 2>/dev/null ||
    fail "the installed player did not reach the main menu: $(head -c 300 "$scratch/run/state.jsonl" 2>/dev/null)"
  for path in first menu; do
    [[ "$(png_size "$scratch/run/shots/$path.png" 2>/dev/null)" == "480x800" ]] || fail "no 480x800 screenshot $path.png"
  done
  [[ -s "$scratch/data/host.sqlite" ]] || fail "the data folder got no host store"

  # The assets it used are the installed ones: without their strings.xml it stops and names them.
  rm "$prefix/share/hexstars/assets/strings.xml"
  (cd "$scratch/run" && "$prefix/bin/hexstars" --headless --data-dir "$scratch/data" --script play.txt \
    --screenshot-dir shots >/dev/null 2>"$scratch/run/stderr")
  rc=$?
  ((rc == 1)) || fail "without the installed strings.xml the player exited $rc, not 1"
  grep -qF "$prefix/share/hexstars/assets" "$scratch/run/stderr" ||
    fail "without the installed strings.xml the player did not name the installed asset folder: $(cat "$scratch/run/stderr")"
}

# Builds the package into the scratch folder; its path on stdout, nothing when cpack failed.
make_deb() {
  local build=$1
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; return; }
  find "$scratch/package" -maxdepth 1 -name 'hexstars_*.deb' | head -1
}

check_deb() {
  local build=$1 source=$2 id=org.hexstars.Hexstars
  local deb
  deb=$(make_deb "$build")
  [[ -n "$deb" ]] || { fail "cpack -G DEB made no hexstars_*.deb"; return; }
  echo "package: $(basename "$deb")"
  dpkg-deb --info "$deb"

  local contents path size
  contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
  echo "$contents"
  for path in ./usr/games/hexstars ./usr/share/hexstars/assets/strings.xml ./usr/share/hexstars/assets/pic/s1.png \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/man/man6/hexstars.6.gz ./usr/share/doc/hexstars/copyright ./usr/share/doc/hexstars/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
  done
  for size in 16 32 48 64 128 256 512; do
    grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png" <<<"$contents" || fail "the package lacks the ${size} px icon"
  done
  # Nothing else: no tests, benchmarks, phone library or headers.
  local stray
  stray=$(grep -v '/$' <<<"$contents" |
    grep -vE '^\./usr/(games/hexstars|share/(hexstars/assets|applications|metainfo|icons/hicolor|man/man6|doc/hexstars)/.|share/lintian/overrides/hexstars$)')
  [[ -z "$stray" ]] || fail "the package holds files beyond the player and its data:"$'\n'"$stray"

  # Every library the player links or opens at run time comes from a package it depends on.
  local depends soname owners
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # The package names alone, one a line (versions and alternatives' bars dropped).
  local depended
  depended=$(sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ')
  dpkg-deb -x "$deb" "$scratch/root"
  local sonames
  sonames=$(readelf -d "$scratch/root/usr/games/hexstars" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
  sonames+=$'\n'$(grep -ho 'kSoname = "[^"]*"' "$source"/desktop/*.cpp | cut -d'"' -f2)
  [[ "$sonames" == *libSDL2-2.0.so.0* ]] || fail "the player's run-time libraries were not found in desktop/*.cpp"
  while read -r soname; do
    [[ -n "$soname" && "$soname" != ld-linux* ]] || continue
    owners=$(dpkg -S "*/$soname" 2>/dev/null | grep -v '^diversion' | cut -d: -f1 | tr ', ' '\n\n' | sort -u)
    if [[ -z "$owners" ]]; then
      fail "no installed package provides $soname"
      continue
    fi
    local owner found=0
    for owner in $owners; do
      grep -qxF "$owner" <<<"$depended" && found=1
    done
    ((found)) || fail "$soname comes from $(echo $owners), which the package does not depend on"
  done <<<"$sonames"
  [[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the package's section is not games"

  # The fallback font is the system's: a relative link, once installed, to a file of a package
  # the package depends on.
  local font=usr/share/hexstars/assets/fonts/DejaVuSans.ttf target resolved
  if [[ ! -L "$scratch/root/$font" ]]; then
    fail "the package carries a copy of $font instead of a link to the system's font"
  else
    target=$(readlink "$scratch/root/$font")
    [[ "$target" != /* ]] || fail "the font link $target is absolute"
    resolved=$(realpath -m "/$(dirname "$font")/$target")
    owners=$(dpkg -S "$resolved" 2>/dev/null | cut -d: -f1 | tr ', ' '\n\n' | sort -u)
    [[ -n "$owners" ]] || fail "the font link leads to $resolved, which no installed package provides"
    for owner in $owners; do
      grep -qxF "$owner" <<<"$depended" || fail "the font link leads into $owner, which the package does not depend on"
    done
  fi

  # The unpacked package plays once its font package is there, and without it says where the
  # font should be.
  mkdir -p "$scratch/play"
  printf 'wait 2\nstate\n' >"$scratch/play/play.txt"
  local rc
  (cd "$scratch/play" && "$scratch/root/usr/games/hexstars" --headless --data-dir "$scratch/play/data" --script play.txt \
    --state-out state.jsonl >/dev/null 2>"$scratch/play/stderr")
  rc=$?
  ((rc == 1)) || fail "with no font behind the link the unpacked player exited $rc, not 1"
  grep -qF "fonts/DejaVuSans.ttf (a link to $scratch/root/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, which is not there)" \
    "$scratch/play/stderr" || fail "with no font behind the link the player did not say where it leads: $(cat "$scratch/play/stderr")"
  mkdir -p "$scratch/root/usr/share/fonts/truetype/dejavu"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$scratch/root/usr/share/fonts/truetype/dejavu/"
  (cd "$scratch/play" && "$scratch/root/usr/games/hexstars" --headless --data-dir "$scratch/play/data" --script play.txt \
    --state-out state.jsonl 2>"$scratch/play/stderr")
  rc=$?
  ((rc == 0)) || fail "the unpacked player with its font in place exited $rc: $(cat "$scratch/play/stderr")"
  grep -q '"scene":"main"' "$scratch/play/state.jsonl" 2>/dev/null || fail "the unpacked player did not reach the main menu"
}

check_lintian() {
  local build=$1 source=$2
  local deb
  deb=$(make_deb "$build")
  [[ -n "$deb" ]] || { fail "cpack -G DEB made no hexstars_*.deb"; return; }
  local output rc
  output=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1)
  rc=$?
  echo "$output"
  ((rc == 0)) || fail "lintian exited $rc"
  if grep -Eq '^[EW]: ' <<<"$output"; then fail "lintian reports errors or warnings (above)"; fi
  if grep -Eq 'unused-override|mismatched-override' <<<"$output"; then
    fail "desktop/data/lintian-overrides holds an override lintian does not need"
  fi
  # Each override says why the tag does not apply.
  local line previous=""
  while IFS= read -r line; do
    if [[ -n "$line" && "$line" != \#* && "$previous" != \#* ]]; then
      fail "the override '$line' has no reason (a comment line) above it"
    fi
    previous=$line
  done <"$source/desktop/data/lintian-overrides"
}

case "${1:-}" in
  desktop-entry) check_desktop_entry "$2" ;;
  metainfo) check_metainfo "$2" "$3" "$4" ;;
  man-page) check_man_page "$2" "$3" "$4" ;;
  prefix) check_prefix "$2" "$3" ;;
  deb) check_deb "$2" "$3" ;;
  lintian) check_lintian "$2" "$3" ;;
  *) echo "usage: $0 desktop-entry|metainfo|man-page|prefix|deb|lintian ARGS..." >&2; exit 2 ;;
esac
finish
