#!/usr/bin/env bash
# install_and_start.sh <build dir> <app id> [<bin dir> <data dir> <licence ON|OFF>]
# Installs into a temporary prefix, makes the prefix read-only, and starts the
# installed game offscreen with a fresh home: it must answer --version, find
# its data in its data folder (share/quorvel, or share/games/quorvel as the
# Debian package has it) and copy the word list of the player's language into
# the player's folder. Then tools/uninstall.sh must take every installed file
# away again.
set -euo pipefail
build=$1
app_id=$2
bindir=${3:-bin}
datadir=${4:-share/quorvel}
licence=${5:-ON}
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
expected=("$bindir/quorvel" "$bindir/quorvel-words" share/man/man1/quorvel-words.1
          "$datadir/quorvel0.bmp" "$datadir/Quorvel10@2x.Bmp" "$datadir/Quorvel.dat"
          "$datadir/WIN.WAV" "$datadir/Quorvelhlp.html" "$datadir/Quorvelhlp.de.html"
          "$datadir/Quorvelhlp.fr.html" "$datadir/Quorvelhlp.es.html" share/man/man6/quorvel.6
          "$datadir/Quorvel.en.dat" "$datadir/Quorvel.de.dat" "$datadir/Quorvel.fr.dat"
          "$datadir/Quorvel.es.dat")
[ "$licence" = OFF ] || expected+=(share/doc/quorvel/LICENSE)
for f in "${expected[@]}" \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/16x16/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" \
         "share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg"; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if find "$prefix" -name 'test_*' -o -name '*bench*' -o -name 'quorvel_assetgen' | grep -q .; then
  fail "tests, benchmarks or build tools were installed"
fi
# The desktop entry starts, and the man page names, what this install put in
# its prefix, not the prefix the build was configured for.
grep -qx "Exec=$prefix/$bindir/quorvel" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start $prefix/$bindir/quorvel"
grep -qF "$prefix/$datadir/" "$prefix/share/man/man6/quorvel.6" ||
  fail "the man page does not name $prefix/$datadir/"
# The desktop entry and the metainfo speak the languages the game ships.
for lang in de fr es; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=" "$prefix/share/applications/$app_id.desktop" ||
      fail "the desktop entry has no ${key}[$lang]"
  done
  grep -q "<summary xml:lang=\"$lang\">" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo has no summary in $lang"
done
chmod -R a-w "$prefix"

"$prefix/$bindir/quorvel" --version | grep -q '^Quorvel [0-9]' || fail "--version does not answer"
"$prefix/$bindir/quorvel-words" --version | grep -q '^quorvel-words [0-9]' || fail "quorvel-words --version does not answer"

export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
# in_language <settings> <command...>: the command with only these language
# settings, whatever the caller's environment has.
in_language() {
  local settings=$1
  shift
  # shellcheck disable=SC2086 # the settings are words of the form NAME=value
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $settings "$@"
}
status=0
in_language LANG=de_DE.UTF-8 timeout 5 "$prefix/$bindir/quorvel" >"$tmp/out" 2>&1 || status=$?
# Still running when stopped (124) means it started and waited for the player.
[ "$status" -eq 124 ] || { cat "$tmp/out" >&2; fail "the installed game ended with status $status"; }
cmp -s "$XDG_DATA_HOME/quorvel/Quorvel.dat" "$prefix/$datadir/Quorvel.de.dat" ||
  fail "a German player's first run did not copy the German word list into the player's folder"
[ -w "$XDG_DATA_HOME/quorvel/Quorvel.dat" ] || fail "the player's word list is not writable"
[ ! -e "$prefix/$bindir/Quorvel.dat" ] || fail "a word file was written beside the installed program"
# The word tool beside it works on the same list, and never replaces it.
[ "$(in_language LANG=fr_FR.UTF-8 "$prefix/$bindir/quorvel-words" list --count)" -eq \
  $(( $(stat -c %s "$prefix/$datadir/Quorvel.de.dat") / 15 )) ] ||
  fail "quorvel-words does not see the player's word list"
cmp -s "$XDG_DATA_HOME/quorvel/Quorvel.dat" "$prefix/$datadir/Quorvel.de.dat" ||
  fail "a French run replaced the player's word list"

# Which list a first run copies, by the language settings: the first of the
# player's languages with a list, English when none has one or English comes
# first. The word tool's first run is the game's.
while read -r expected settings; do
  export XDG_DATA_HOME=$tmp/first-run/${settings// /_}
  in_language "$settings" "$prefix/$bindir/quorvel-words" list --count >/dev/null ||
    fail "quorvel-words failed with $settings"
  list=Quorvel.$expected.dat
  cmp -s "$XDG_DATA_HOME/quorvel/Quorvel.dat" "$prefix/$datadir/$list" ||
    fail "with $settings the first run did not copy $list"
done <<'CASES'
de LANG=de_DE.UTF-8
fr LANG=fr_CA
es LANG=es
en LANG=pt_BR
en LANG=C
en LANG=C.UTF-8
fr LANGUAGE=fr:de LANG=de_DE.UTF-8
es LANGUAGE=pt:es LANG=pt_BR.UTF-8
en LANGUAGE=en:de LANG=de_DE.UTF-8
es LC_ALL=es_ES.UTF-8 LANG=de_DE.UTF-8
fr LC_MESSAGES=fr_FR.UTF-8 LANG=es_ES.UTF-8
CASES

# A folder holding its own data (the build tree, a copied folder) whose word
# file is gone takes the list of the player's language from beside it, or
# else the English one.
cmp -s "$build/bin/Quorvel.en.dat" "$prefix/$datadir/Quorvel.dat" ||
  fail "the build tree's English list is not the shipped one"
while read -r expected settings; do
  own=$tmp/own/${settings//[= ]/_}
  mkdir -p "$own"
  cp "$build/bin/quorvel-words" "$build/bin/quorvel0.bmp" "$build/bin"/Quorvel.??.dat "$own/"
  in_language "$settings" "$own/quorvel-words" list --count >/dev/null ||
    fail "quorvel-words failed in a folder of its own with $settings"
  cmp -s "$own/Quorvel.dat" "$own/Quorvel.$expected.dat" ||
    fail "a folder of its own did not take Quorvel.$expected.dat with $settings"
done <<'CASES'
de LANG=de_DE.UTF-8
en LANG=C
en LANG=en_US.UTF-8
en LANG=pt_BR.UTF-8
CASES

chmod -R u+w "$prefix"
bash "$(dirname "$0")/../../tools/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "uninstall left: $left"
[ ! -e "$prefix/$datadir" ] || fail "uninstall left the data folder"
echo "installed, started, each language's first run copied its word list, uninstalled"
