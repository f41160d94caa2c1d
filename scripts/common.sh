# Shared by ./run and ./test: installs what is missing and builds the project.
# Sourced, not run.

VEMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEMORA_BUILD=${VEMORA_BUILD:-$VEMORA_ROOT/build}

VEMORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libicu-dev nlohmann-json3-dev libcli11-dev libsodium-dev libical-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3-icalendar python3-vobject
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev libxcb1-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  dpkg-dev desktop-file-utils appstream shared-mime-info locales
)

# What scripts/test-windows needs: the cross compiler, wine to run its
# programs, the sources of GoogleTest to build for Windows, and a private X
# display with a window manager for the smoke test of the window.
VEMORA_WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest xvfb openbox xdotool x11-utils
  fonts-ipafont-gothic fonts-ipafont-mincho)
VEMORA_GTEST_SOURCE=/usr/src/googletest
# The Japanese faces the drawing tests expect, from the fonts packages above.
VEMORA_TEST_FONTS=(/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
  /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf)
# What scripts/build-windows-qt needs besides: unpacking source packages and
# libsodium's autotools.
VEMORA_WINDOWS_SOURCE_PACKAGES=(dpkg-dev xz-utils autoconf automake libtool make perl nlohmann-json3-dev libcli11-dev)
# What scripts/package-windows needs: the installer compiler and the zip tool.
VEMORA_WINDOWS_PACKAGE_PACKAGES=(nsis zip)

# The folder scripts/build-windows-qt installs Qt, libsodium and libical into.
vemora_windows_qt_prefix() {
  echo "${VEMORA_WINDOWS_QT:-$HOME/.cache/vemora/qt6-mingw-6.4.2}"
}

# True when scripts/build-windows-qt has filled its folder.
vemora_windows_qt_present() {
  local prefix
  prefix=$(vemora_windows_qt_prefix)
  local part
  for part in qt libsodium libical nlohmann-json cli11; do
    [ -f "$prefix/.built-$part" ] || return 1
  done
}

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

# Starts one wine server for every Windows program that follows, in the wine
# prefix named (made when missing), without a window, without wine's .NET and
# HTML add-ons (nothing here needs them, and fetching them would stall) and
# without its debugging noise. Sets WINEPREFIX.
# A locale whose decimal separator is a comma, for the test that the fuel
# texts keep their point in one: made once from the locales package.
vemora_decimal_comma_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "The locale de_DE.UTF-8 could not be made: its test will be skipped" >&2
}

vemora_windows_start_wine() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  VEMORA_WINESERVER=$(dirname "$(vemora_wine)")/wineserver
  command -v "$VEMORA_WINESERVER" >/dev/null 2>&1 || VEMORA_WINESERVER=wineserver
  # It fails harmlessly when the prefix already has one.
  "$VEMORA_WINESERVER" --persistent </dev/null >/dev/null 2>&1 || true
  [ -f "$WINEPREFIX/system.reg" ] || "$(vemora_wine)" wineboot --init >/dev/null 2>&1
}

vemora_windows_stop_wine() {
  "$VEMORA_WINESERVER" --kill >/dev/null 2>&1 || true
}

# GoogleTest, built once for Windows from the distribution's sources into
# the folder named's googletest/.
vemora_windows_googletest() {
  local gtest=$1/googletest
  [ -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
  cmake -S "$VEMORA_GTEST_SOURCE" -B "$1/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$VEMORA_ROOT/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$1/googletest-build" --parallel "$(nproc 2>/dev/null || echo 2)" >/dev/null
  cmake --install "$1/googletest-build" >/dev/null
}

# Configures the whole program for Windows in the folder named, against the
# libraries of scripts/build-windows-qt; further arguments go to cmake. The
# Qt host tools (moc, rcc, uic) are the installed ones of the same version.
vemora_windows_configure() {
  local build
  build=$(realpath -m "$1")
  shift
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$VEMORA_ROOT" -B "$build" "$@" >/dev/null
    return 0
  fi
  cmake -S "$VEMORA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$VEMORA_ROOT/cmake/mingw-w64.cmake" -DVEMORA_MINGW_STATIC=OFF \
    -DVEMORA_WINDOWS_PREFIX="$(vemora_windows_qt_prefix)" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
    -DVEMORA_BENCH=OFF -DGTest_DIR="$(dirname "$build")/googletest/lib/cmake/GTest" "$@" >/dev/null
}

# The folders of the compiler's runtime DLLs (libstdc++, libgcc, winpthread),
# separated by colons.
vemora_windows_runtime_dirs() {
  local dll dirs=()
  for dll in libstdc++-6.dll libwinpthread-1.dll; do
    dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")")
  done
  (IFS=:; echo "${dirs[*]}")
}
