#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, only those missing.
#   tools/setup.sh        what `make run` and `make test` need
#   tools/setup.sh fuzz   that and clang with its libFuzzer runtime (`make fuzz`)
set -euo pipefail
pkgs=(g++ make cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins
      libgl-dev libxkbcommon-dev libcanberra-dev libgtest-dev libgmock-dev libbenchmark-dev
      fonts-liberation)
if [ "${1:-}" = fuzz ]; then pkgs+=(clang libclang-rt-dev); fi
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This set-up installs packages with apt (Debian or Ubuntu); install these by hand: ${pkgs[*]}" >&2
  exit 1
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
