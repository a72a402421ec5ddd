# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh: installs, with apt-get, the Debian packages that are
# missing from the given list, and nothing when all of them are there. Every name is a
# package of Debian 12 and Debian 13 alike.

# Building (dpkg-dev gives Debian's build flags; pkgconf finds libspng, Little CMS and
# the photo formats' libraries). debian/control's Build-Depends name the same packages,
# except those that every Debian build has (build-essential: g++, make, dpkg-dev);
# tst_builddepends compares the two.
build_packages=(cmake g++ make dpkg-dev pkgconf qt6-base-dev qt6-l10n-tools libjpeg62-turbo-dev liblcms2-dev libspng-dev zlib1g-dev libcups2-dev libx11-dev libxtst-dev libqpdf-dev
                libheif-dev libwebp-dev libtiff-dev libjxl-dev
                # The session manager a real-X test plays (libSM, libICE): every build
                # configures the tests too.
                libsm-dev libice-dev)
# What the program needs at run time: the faces and Qt's own translations (the Debian
# package depends on them; its build needs them for its tests only).
runtime_packages=(fonts-liberation2 qt6-translations-l10n)
# What the offscreen tests use besides, which the Debian package's build runs too (its
# Build-Depends marked <!nocheck>): picture makers and judges, the photo formats' own
# encoders and decoders, PDF judges, the ICC profiles, and the faces the tests choose
# besides the page's own: DejaVu Sans, Serif and Sans Mono, upright (core) and slanted
# (extra).
check_packages=(fontconfig imagemagick libimage-exiftool-perl colord-data icc-profiles-free libjpeg-turbo-progs poppler-utils qpdf
                ghostscript mupdf-tools fonts-dejavu-core fonts-dejavu-extra libheif-examples libavif-bin webp libjxl-tools pngcheck)
# Debian 12's libheif has its HEVC and AV1 coders built in; from Debian 13 on they are
# plug-ins of their own: the decoders for the program (libheif1 depends on them, named
# here all the same), the encoders for the fixtures. debian/control names each as the
# first of two alternatives, the other being Debian 12's libheif1.
if [ "$(. /etc/os-release && echo "${VERSION_ID%%.*}")" -ge 13 ] 2>/dev/null; then
    build_packages+=(libheif-plugin-libde265 libheif-plugin-dav1d)
    check_packages+=(libheif-plugin-x265 libheif-plugin-aomenc)
fi
# The other tests: real X servers and window managers, the print spooler, the Debian
# package's build (build-essential, which dpkg-buildpackage asks for, debhelper, and git,
# which names the tree's files for the upstream tarball) and its judges.
test_packages=(xvfb xauth x11-utils xdotool openbox icewm wmctrl cups cups-bsd cups-client printer-driver-cups-pdf
               python3-pil img2pdf file desktop-file-utils appstream man-db lintian build-essential debhelper git diffoscope-minimal
               weston qt6-wayland qt6ct adwaita-qt6
               # The page as a screen reader reads it: a session bus, the accessibility bus
               # with its registry, and Debian's Python AT-SPI client.
               dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
# The sanitizer build and the fuzz targets: clang with its sanitizer and libFuzzer runtimes,
# and llvm-symbolizer (llvm), without which reports name no function and the leak
# suppressions, which match by function name, match nothing.
sanitizer_packages=(clang libclang-rt-dev llvm)
# CI, which also runs the test command in a fresh Debian 13 root that it makes.
ci_packages=(debootstrap)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # A desktop often runs an update of its own at boot: wait for its lock, not fail.
    apt-get -o DPkg::Lock::Timeout=600 update -q \
        && apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}

# debian_flag SOURCE NAME: what dpkg-buildflags gives a Debian package built in SOURCE for
# NAME (CXXFLAGS, CPPFLAGS, LDFLAGS), with every hardening feature on, as lintian expects
# of a package. Asked in SOURCE, whose path the flags map away, so that they do not change
# with the folder the script is started from.
debian_flag() {
    (cd "$1" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$2")
}

# configure_almavera SOURCE BUILD [CMAKE_OPTION...]: the normal build, the one the package
# is made from, compiled and linked with Debian's build flags.
configure_almavera() {
    local linker
    linker=$(debian_flag "$1" LDFLAGS)
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$(debian_flag "$1" CPPFLAGS) $(debian_flag "$1" CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$linker" -DCMAKE_SHARED_LINKER_FLAGS="$linker" \
        -DCMAKE_MODULE_LINKER_FLAGS="$linker" "${@:3}" >/dev/null
}

# build_almavera SOURCE BUILD [CMAKE_OPTION...]: everything, tests and benchmarks included.
build_almavera() {
    configure_almavera "$@" && cmake --build "$2" -j"$(nproc)"
}

# The build that runs every test under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets: clang's own flags, not Debian's,
# whose fortified C library calls would go past AddressSanitizer's checks.
build_sanitized() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DALMAVERA_SANITIZE=ON -DALMAVERA_FUZZ=ON >/dev/null && cmake --build "$2" -j"$(nproc)"
}
