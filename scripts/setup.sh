# Shared by scripts/run and scripts/test: installs what the build needs, then configures and builds.
# Usage: source scripts/setup.sh; vendra_setup BUILD_DIR [cmake options...]
set -euo pipefail

VENDRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VENDRA_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqt6sql6-sqlite qt6-webengine-dev libgl-dev
    libcurl4-openssl-dev libxml2-dev libcsv-dev libgtest-dev googletest sqlite3 xvfb xauth lld)

vendra_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

vendra_setup() {
    local build_dir=$1
    shift
    vendra_install_packages "${VENDRA_PACKAGES[@]}"
    cmake -S "$VENDRA_ROOT" -B "$build_dir" "$@" >/dev/null
    cmake --build "$build_dir" -j2
}
