#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quiet when everything is present;
# uses sudo when not run as root.
#   scripts/install-deps.sh          what the desktop game, its tests and benchmarks need
#   scripts/install-deps.sh --web    also what the web build and its browser test need
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libtweeny-dev clang libclang-rt-14-dev
)
if [ "${1:-}" = "--web" ]; then
  # The web build (scripts/web-deps.sh) and its browser test.
  PACKAGES+=(emscripten node-acorn dpkg-dev tcl vorbis-tools chromium python3)
  # Node and npm may come from elsewhere than Debian; Debian's serve when there are none.
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
