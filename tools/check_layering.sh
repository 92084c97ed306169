#!/usr/bin/env bash
# Checks the include rules of the layers under src/:
#  - game/ and sizer/ include no Qt header at all;
#  - game/ holds the game's rules and state and nothing of a window: it
#    includes no control, service, window or sizer header;
#  - nothing outside platform/qt/ includes a Qt Widgets header;
#  - nothing outside platform/ includes the platform's Qt side or its
#    private headers (*_p.h), and inside platform/ only the Qt side includes
#    its own headers: the rest reaches it through interfaces that the Qt side
#    fills in;
#  - platform/ names no program: the program's name and files reach it at
#    start-up (platform/core/identity.h), so no "Quorvel", "quorvel" or
#    "Brannix" appears in it, code or comment.
# Usage: check_layering.sh SRC_DIR [QT_INCLUDE_DIR...]
#   QT_INCLUDE_DIR: Qt Widgets' include directories (each may be a
#   ';'-separated list, as CMake gives them); the one ending in /QtWidgets
#   names the Widgets headers.
set -u
src=${1:?usage: check_layering.sh SRC_DIR [QT_INCLUDE_DIR...]}
src=${src%/}
shift
widgets_dir=""
for arg in "$@"; do
  IFS=';' read -r -a dirs <<<"$arg"
  for d in "${dirs[@]}"; do
    [[ $d == */QtWidgets && -d $d ]] && widgets_dir=$d
  done
done

# Widgets header names, from the installed module or a list of the usual ones.
declare -A widget_headers=()
if [[ -n $widgets_dir ]]; then
  for f in "$widgets_dir"/*; do
    name=${f##*/}
    [[ $name == Q* || $name == q*.h ]] && widget_headers[$name]=1
  done
else
  for name in QAbstractButton QAction QApplication QBoxLayout QCheckBox QComboBox QDialog \
    QFrame QGridLayout QHBoxLayout QLabel QLayout QLineEdit QListWidget QMainWindow QMenu \
    QMenuBar QMessageBox QPushButton QScrollArea QStatusBar QStyle QTextBrowser QToolBar \
    QToolButton QVBoxLayout QWidget QtWidgets; do
    widget_headers[$name]=1
  done
fi

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

# Each include line as "file:line:header".
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  [[ $text =~ include[[:space:]]*[\<\"]([^\>\"]*)[\>\"] ]] || continue
  header=${BASH_REMATCH[1]}
  rel=${file#"$src"/}
  where="src/$rel:$line"
  module=""
  base=$header
  if [[ $header == */* ]]; then
    module=${header%%/*}
    base=${header##*/}
  fi
  is_qt=0
  if [[ $module == Qt* ]] || [[ -z $module && ($base =~ ^Q[A-Za-z0-9_]*$ || $base =~ ^Qt || $base =~ ^q[a-z0-9_]+\.h$) ]]; then
    is_qt=1
  fi
  case $rel in
    game/* | sizer/*)
      ((is_qt)) && fail "$where" "$header: game/ and sizer/ include no Qt header"
      ;;
  esac
  if [[ $rel == game/* && $header =~ ^(platform/controls|platform/services|platform/qt|ui|sizer)/ ]]; then
    fail "$where" "$header: game/ reads and writes no control; the windows draw from it"
  fi
  if [[ $rel != platform/qt/* ]] && ((is_qt)); then
    if [[ $module == QtWidgets || $base == QtWidgets || (-z $module && -n ${widget_headers[$base]+x}) ]]; then
      fail "$where" "$header: only platform/qt/ includes Qt Widgets"
    fi
  fi
  if [[ $rel == platform/* && $rel != platform/qt/* && $header == platform/qt/* ]]; then
    fail "$where" "$header: only platform/qt/ includes the Qt side; it installs itself"
  fi
  if [[ $rel != platform/* ]]; then
    if [[ $header == platform/qt/* || ($header == platform/* && $header == *_p.h) ]]; then
      fail "$where" "$header: the platform's Qt side and private headers stay inside platform/"
    fi
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$src" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc')

# The program's own names, as it spells them.
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  fail "src/${file#"$src"/}:${rest%%:*}" "names the program; the platform is told its identity by src/app"
done < <(grep -rnE 'Quorvel|quorvel|Brannix' "$src/platform")

if ((failures)); then
  echo "layering: $failures place(s) break the layer rules" >&2
  exit 1
fi
echo "layering: every include under $src keeps to its layer; the platform names no program"
