#!/usr/bin/env bash
# Brings the .ts files up to date with the source and the window layouts, or
# (--check) checks, on copies, that they are: nothing to add or drop, and no
# text left unfinished.
#   lupdate.sh [--check] LUPDATE LAYOUTTEXTS SOURCE_DIR TS_DIR
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
lupdate=${1:?usage: lupdate.sh [--check] LUPDATE LAYOUTTEXTS SOURCE_DIR TS_DIR}
layouttexts=$2
source_dir=$3
ts_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$layouttexts" "$work/layout_texts.cpp" "$source_dir"/src/ui/*.layout
shopt -s nullglob
ts_files=("$ts_dir"/quorvel_*.ts)
if ((${#ts_files[@]} == 0)); then
  echo "no quorvel_*.ts in $ts_dir" >&2
  exit 1
fi
targets=()
for ts in "${ts_files[@]}"; do
  if ((check)); then
    cp "$ts" "$work/"
    targets+=("$work/${ts##*/}")
  else
    targets+=("$ts")
  fi
done
# No line numbers: a .ts changes only when a text does.
"$lupdate" -silent -locations none -no-obsolete -tr-function-alias translate+=Translate,QT_TRANSLATE_NOOP+=TRANSLATABLE \
  "$source_dir/src" "$work/layout_texts.cpp" -ts "${targets[@]}"
((check)) || exit 0

failed=0
for ts in "${ts_files[@]}"; do
  name=${ts##*/}
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name is out of date with the source; run the update-translations target:" >&2
    diff -u "$ts" "$work/$name" | head -40 >&2 || true
    failed=1
  fi
  unfinished=$(grep -c 'type="unfinished"' "$work/$name" || true)
  if ((unfinished > 0)); then
    echo "$name: $unfinished text(s) not translated:" >&2
    grep -B2 'type="unfinished"' "$work/$name" | grep '<source>' | head -20 >&2
    failed=1
  fi
done
exit $failed
