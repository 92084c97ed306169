#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages a command needs, only those missing.
#   tools/setup.sh [run]   building and running the game (`make run`, `make install`)
#   tools/setup.sh package that and the Debian packaging tools (`make package`)
#   tools/setup.sh test    that and the test and benchmark tools (`make test`)
#   tools/setup.sh fuzz    the test set and clang with its libFuzzer runtime (`make fuzz`)
set -euo pipefail
mode=${1:-run}
# The compiler and build tools, Qt 6 (qt6-base-dev brings the X11 and
# offscreen platform plugins) and its SVG module the icon is rendered with,
# libcanberra for the sounds with its PulseAudio/PipeWire backend and sound
# theme, the Arial-compatible fonts the windows are laid out for, Qt's
# Linguist tools that compile the translations into the program, Qt's
# own translations of its dialogs' buttons, and Qt's Wayland plugin, for the
# Wayland session most desktops now start.
pkgs=(g++ make cmake pkgconf qt6-base-dev qt6-svg-dev libgl-dev libxkbcommon-dev libxcb1-dev
      libcanberra-dev libcanberra-pulse sound-theme-freedesktop fonts-liberation
      qt6-l10n-tools qt6-translations-l10n qt6-wayland)
packaging=(build-essential dpkg-dev debhelper fakeroot lintian)
case $mode in
  run) ;;
  package) pkgs+=("${packaging[@]}") ;;
  test | fuzz)
    # GoogleTest and Google Benchmark; the checks of the desktop entry and
    # metainfo; the desktop tests' private X server, window managers (openbox;
    # Xfce's, KDE's with its Breeze frames, GNOME's X11 one and fluxbox) and
    # keys sent through the server, the X tools to look at a window by hand, a
    # private accessibility bus read from Python, the Orca screen reader
    # whose speech the tests listen to, the headless Wayland compositors
    # sway (with keys sent by wtype and screenshots by grim) and weston, with
    # GdkPixbuf to read weston's screenshots, and libSM for a session manager
    # of the tests' own.
    pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
           xvfb openbox xfwm4 kwin-x11 kwin-style-breeze metacity fluxbox xdotool x11-utils
           at-spi2-core python3-pyatspi dbus orca weston sway wtype grim python3-gi
           gir1.2-gdkpixbuf-2.0 libsm-dev "${packaging[@]}")
    if [ "$mode" = fuzz ]; then pkgs+=(clang libclang-rt-dev); fi
    ;;
  *)
    echo "usage: tools/setup.sh [run|package|test|fuzz]" >&2
    exit 2
    ;;
esac
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This set-up installs packages with apt (Debian or Ubuntu). Elsewhere, install the" \
       "equivalents of: ${pkgs[*]}" >&2
  # The build says what is still missing; a compiler and CMake are the least it needs.
  for tool in cmake c++ make; do
    command -v "$tool" >/dev/null || { echo "$tool is missing." >&2; exit 1; }
  done
  exit 0
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null; then sudo=(sudo); else
  echo "Missing packages (${missing[*]}) and no way to install them: run as root or install sudo." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
