#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, only those missing.
#   tools/setup.sh        what `make run` and `make test` need
#   tools/setup.sh fuzz   that and clang with its libFuzzer runtime (`make fuzz`)
set -euo pipefail
pkgs=(g++ make cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins qt6-svg-dev
      libgl-dev libxkbcommon-dev libxcb1-dev libcanberra-dev libgtest-dev libgmock-dev libbenchmark-dev
      fonts-liberation)
# Sound on PulseAudio/PipeWire desktops, the checks of the desktop entry and
# metainfo, and the .deb's library dependencies.
pkgs+=(libcanberra-pulse sound-theme-freedesktop desktop-file-utils appstream dpkg-dev)
# The desktop tests: a private X server, a window manager on it, keys sent
# through the server, and the X tools to look at a window by hand.
pkgs+=(xvfb openbox xdotool x11-utils)
if [ "${1:-}" = fuzz ]; then pkgs+=(clang libclang-rt-dev); fi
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
