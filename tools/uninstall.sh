#!/usr/bin/env bash
# tools/uninstall.sh <build dir> <prefix>
# Takes away what `cmake --install <build dir> --prefix <prefix>` puts there.
# The list of files comes from installing the same build into an empty
# staging folder, so it needs no record of the earlier install (the build's
# install_manifest.txt is overwritten by every install, the tests' included).
# Folders are removed only where they are ours (named quorvel) and empty;
# shared ones such as share/icons/hicolor stay.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tools/uninstall.sh <build dir> <prefix>" >&2; exit 2; }
build=$1
prefix=$(realpath -m "$2")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$stage$prefix"
removed=0
while IFS= read -r -d '' f; do
  target=$prefix/${f#./}
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f -- "$target"
    echo "-- Removed: $target"
    removed=$((removed + 1))
  fi
done < <(find . \( -type f -o -type l \) -print0)
while IFS= read -r -d '' d; do
  case ${d##*/} in
    quorvel) rmdir -- "$prefix/${d#./}" 2>/dev/null || true ;;
  esac
done < <(find . -depth -mindepth 1 -type d -print0)
echo "Removed $removed files from $prefix"
