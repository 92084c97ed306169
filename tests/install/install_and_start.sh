#!/usr/bin/env bash
# install_and_start.sh <build dir> <app id> [<bin dir> <data dir> <licence ON|OFF>]
# Installs into a temporary prefix, makes the prefix read-only, and starts the
# installed game offscreen with a fresh home: it must answer --version, find
# its data in its data folder (share/quorvel, or share/games/quorvel as the
# Debian package has it) and copy the word list into the player's folder.
# Then tools/uninstall.sh must take every installed file away again.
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
          "$datadir/WIN.WAV" "$datadir/Quorvelhlp.html" share/man/man6/quorvel.6
          "$datadir/Quorvel.de.dat" "$datadir/Quorvel.fr.dat" "$datadir/Quorvel.es.dat")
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
chmod -R a-w "$prefix"

"$prefix/$bindir/quorvel" --version | grep -q '^Quorvel [0-9]' || fail "--version does not answer"
"$prefix/$bindir/quorvel-words" --version | grep -q '^quorvel-words [0-9]' || fail "quorvel-words --version does not answer"

export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
status=0
timeout 5 "$prefix/$bindir/quorvel" >"$tmp/out" 2>&1 || status=$?
# Still running when stopped (124) means it started and waited for the player.
[ "$status" -eq 124 ] || { cat "$tmp/out" >&2; fail "the installed game ended with status $status"; }
cmp -s "$XDG_DATA_HOME/quorvel/Quorvel.dat" "$prefix/$datadir/Quorvel.dat" ||
  fail "the first run did not copy the shipped word list into the player's folder"
[ -w "$XDG_DATA_HOME/quorvel/Quorvel.dat" ] || fail "the player's word list is not writable"
[ ! -e "$prefix/$bindir/Quorvel.dat" ] || fail "a word file was written beside the installed program"
# The word tool beside it works on the same list.
[ "$("$prefix/$bindir/quorvel-words" list --count)" -eq $(( $(stat -c %s "$prefix/$datadir/Quorvel.dat") / 15 )) ] ||
  fail "quorvel-words does not see the player's word list"

chmod -R u+w "$prefix"
bash "$(dirname "$0")/../../tools/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "uninstall left: $left"
[ ! -e "$prefix/$datadir" ] || fail "uninstall left the data folder"
echo "installed, started, player's word list in $XDG_DATA_HOME/quorvel, uninstalled"
