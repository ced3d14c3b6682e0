# Shared by run.sh and test.sh.

BUILD_DIR=${BUILD_DIR:-$PWD/build}
# The tests' own build (test.sh): see cmake/Compilacao.cmake.
TEST_BUILD_DIR=${TEST_BUILD_DIR:-$PWD/build-testes}

# A clone in another folder reuses the compiler cache of the developer's
# builds: ccache takes paths below the clone's root as relative.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

# What the program needs to build and run (run.sh).
PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6printsupport6 qt6-serialport-dev
    qt6-image-formats-plugins libgl-dev qt6-translations-l10n breeze-icon-theme libqt6svg6
    firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev firebird3.0-server
    fonts-liberation2 fonts-dejavu-core xauth
    cups cups-client libcups2-dev
    libxlsxwriter-dev
    # barcodes drawn on labels
    libzint-dev
)
# What the tests add (test.sh).
TEST_PACKAGES=(
    # the tests' build compiles with clang (half gcc's time on this code at
    # -O0) and links with mold
    clang mold
    # zbarimg reads the labels' barcodes back
    zbar-tools
    # readers the report tests check exported files with; Xvfb for the preview's picture
    poppler-utils xlsx2csv unrtf libxml2-utils xvfb
    # the CSV export's tests read its files back with Python's csv module
    python3
    # a window manager for the screens' test under one
    openbox x11-utils
)

jobs_count() {
    nproc 2>/dev/null || echo 2
}

# Tests spend much of their time waiting (timers, other processes, the
# disk), so more of them run at once than there are cores.
test_jobs_count() {
    echo $(( $(jobs_count) * 2 ))
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Preciso instalar pacotes e não sou root (instale o sudo ou rode como root): $*" >&2
        return 1
    fi
}

# install_packages [package...]: the program's packages and those given.
install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Instalando: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The program alone (its target and the libraries it links), not the tests
# nor the benchmarks the same folder can build: `cmake --build build` builds
# everything.
# Each folder compiles as one unit, as the tests' build does: a third of the
# compiler's time of one unit per source.
build_program() {
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON >/dev/null
    cmake --build "$BUILD_DIR" --target marvetta -j "$(jobs_count)"
}

# The program and its tests as the tests need them, in a quarter of the
# time: no optimisation, no debug information, each folder one unit, no
# benchmarks, compiled by clang (about half of gcc's CPU time here; the
# program's own build in build/ stays with gcc).
build_tests() {
    cmake -S . -B "$TEST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Testes -DCMAKE_UNITY_BUILD=ON \
        -DMARVETTA_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$TEST_BUILD_DIR" -j "$(jobs_count)"
}
