# Sourced by run.sh and test.sh: installs, with apt-get, the Debian packages that are
# missing from the given list, and nothing when all of them are there.

# Building, and what the program needs at run time: the faces and Qt's own translations.
build_packages=(cmake g++ make qt6-base-dev qt6-l10n-tools libjpeg62-turbo-dev libcups2-dev libx11-dev libxtst-dev fonts-liberation2 fontconfig
                qt6-translations-l10n)
test_packages=(xvfb xauth x11-utils xdotool openbox imagemagick libjpeg-turbo-progs cups cups-bsd cups-client
               printer-driver-cups-pdf poppler-utils python3-pil
               dpkg-dev file desktop-file-utils appstream man-db lintian)
# The sanitizer build and the fuzz targets: clang with its sanitizer and libFuzzer runtimes.
sanitizer_packages=(clang libclang-rt-14-dev)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_almavera SOURCE BUILD [CMAKE_OPTION...]
configure_almavera() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:3}" >/dev/null
}

# build_almavera SOURCE BUILD [CMAKE_OPTION...]: everything, tests and benchmarks included.
build_almavera() {
    configure_almavera "$@" && cmake --build "$2" -j"$(nproc)"
}

# The build that runs every test under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets.
build_sanitized() {
    build_almavera "$1" "$2" -DCMAKE_CXX_COMPILER=clang++ -DALMAVERA_SANITIZE=ON -DALMAVERA_FUZZ=ON
}
