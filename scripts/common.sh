# Shared by ./run and ./test: installs what is missing and builds the project.
# Sourced, not run.

VEMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEMORA_BUILD=${VEMORA_BUILD:-$VEMORA_ROOT/build}

VEMORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libicu-dev nlohmann-json3-dev libsodium-dev libical-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3-icalendar python3-vobject
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  dpkg-dev desktop-file-utils appstream shared-mime-info
)

# What scripts/test-windows needs: the cross compiler, wine to run its
# programs, and the sources of GoogleTest to build for Windows.
VEMORA_WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest)
VEMORA_GTEST_SOURCE=/usr/src/googletest

# The 64-bit wine loader, which Debian keeps outside the search path.
vemora_wine() {
  command -v wine64 2>/dev/null && return 0
  [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64
}

# True when everything scripts/test-windows needs is installed.
vemora_windows_tools_present() {
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && vemora_wine >/dev/null &&
    [ -f "$VEMORA_GTEST_SOURCE/CMakeLists.txt" ]
}

# Installs the packages of VEMORA_PACKAGES and those named that are missing.
vemora_install_deps() {
  vemora_install_packages "${VEMORA_PACKAGES[@]}" "$@"
}

# Installs those of the packages named that are missing.
vemora_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install these packages (or your system's equivalents): ${missing[*]}" >&2
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vemora_build() {
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$VEMORA_BUILD/CMakeCache.txt" ]; then
    cmake -S "$VEMORA_ROOT" -B "$VEMORA_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
  else
    cmake -S "$VEMORA_ROOT" -B "$VEMORA_BUILD" "$@" >/dev/null
  fi
  cmake --build "$VEMORA_BUILD" --parallel "$(nproc 2>/dev/null || echo 2)"
}
