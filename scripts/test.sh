#!/usr/bin/env bash
# Installs what is missing, then builds runetab six ways and runs every test:
#   build-windows/  MinGW-w64: runetab.exe and the helpers of its tests, which run under Wine in build/'s suite,
#                   and its downloads (an MSI and a zip) in build-windows/package/
#   build/          RelWithDebInfo: unit, widget, end-to-end, Wine and desktop-file tests
#   build-package/  the Debian packages of Debian 12 and 13, each built and its autopkgtests run in a root of its
#                   release: lintian, blhc, their fields, contents and hardening
#   build-asan/     the same tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-tsan/     ThreadSanitizer: the test of the Alt + keypad entry's thread, and the program's ways out from outside
#   build-fuzz/     clang and libFuzzer: a short run of the settings file fuzzer, whose corpus stays there
# and finally the benchmarks once, whose figures are printed and never fail the run. Then all of it again in a root
# of the other Debian release (scripts/release-root.sh), kept in build-<release>/ between runs.
#   scripts/test.sh                   both releases
#   scripts/test.sh --this-release    the machine's release only
#   scripts/test.sh --in-root         what runs inside the other release's root: the machine's release only, without
#                                     the Debian packages, which the machine has built and checked for both releases
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
both_releases=1 debian_packages=1
case ${1:-} in
  "") ;;
  --this-release) both_releases=0 ;;
  --in-root) both_releases=0 debian_packages=0 ;;
  *) echo "usage: $0 [--this-release | --in-root]" >&2; exit 2 ;;
esac
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
# Debian 13 runs the tests that are right there so far; the others join as they are mended there.
pending_tests=
if [[ $release == trixie ]]; then
  pending_tests='^(e2e_desktops|e2e_menu_options|input_methods_gnome|input_methods_kde|desktops_.*)$'
fi

# section <title>: the step's heading, with the seconds since the start, so the log shows what each step costs.
section() {
  printf '\n==== %s ==== (%d s)\n' "$*" "$SECONDS"
}

# configure <dir> <cmake options...>: Ninja for a new build directory, whatever it had for an old one; warnings are
# errors in the project's own builds.
configure() {
  local dir=$1 generator=()
  shift
  [[ -f $dir/CMakeCache.txt ]] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" -DRUNETAB_WERROR=ON "$@"
}

# run_tests <dir>: every test of a build, on a private desktop for those that need one.
run_tests() {
  scripts/with-desktop.sh ctest --test-dir "$1" --output-on-failure --no-tests=error \
    --parallel "$jobs" --timeout 600 ${pending_tests:+--exclude-regex "$pending_tests"}
}

section "Debian packages"
scripts/install-deps.sh

section "Build: the Windows program in build-windows/"
scripts/build-windows.sh -DRUNETAB_WERROR=ON

section "Windows downloads: the MSI and the zip in build-windows/package/, the MSI's tables checked"
windows_downloads=$(scripts/package-windows.sh)
other_version=$(mktemp -d)
scripts/package-windows.sh "$other_version" 0.9 >/dev/null
scripts/check-msi.py "${windows_downloads%%$'\n'*}" "$other_version/runetab-0.9-x64.msi"
rm -rf "$other_version"

section "Build: RelWithDebInfo in build/"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"

section "Tests: build/"
run_tests build

# Each release's packages, built and their autopkgtests run in roots of that release from here (so not again inside
# the other release's root); the machine's own are benchmarked below.
if ((debian_packages)); then
  package_releases=("$release")
  ((!both_releases)) || package_releases=(bookworm trixie)
  for package_release in "${package_releases[@]}"; do
    section "Debian packages: build-package/$package_release/"
    package_list=$(scripts/package.sh "$package_release")
    mapfile -t release_packages <<<"$package_list"
    scripts/check-package.sh "${release_packages[@]}"
    [[ $package_release != "$release" ]] || packages=("${release_packages[@]}")
  done

  section "Reproducible: the downloads and the packages built again in a copy of the tree at another path"
  scripts/check-reproducible.sh
fi

section "Build: AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/"
configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNETAB_SANITIZE=address,undefined \
  -DRUNETAB_BENCHMARKS=OFF
cmake --build build-asan --parallel "$jobs"

section "Tests: build-asan/"
export UBSAN_OPTIONS=print_stacktrace=1
run_tests build-asan

section "Build and test: ThreadSanitizer in build-tsan/, the Alt + keypad entry's thread"
configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNETAB_SANITIZE=thread -DRUNETAB_BENCHMARKS=OFF
cmake --build build-tsan --parallel "$jobs" --target x11_alt_entry_test runetab
TSAN_OPTIONS=halt_on_error=1 scripts/with-desktop.sh build-tsan/bin/x11_alt_entry_test

section "Tests: build-tsan/, the program's ways out from outside, with the Alt + keypad thread running"
# The system's libraries are not built for it (tests/support/tsan.supp); Xlib takes its locks where it cannot see.
TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan.supp report_mutex_bugs=0" \
  ctest --test-dir build-tsan --output-on-failure --no-tests=error --timeout 600 -R '^e2e_ending$'

section "Fuzzing: the settings file reader"
configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DRUNETAB_FUZZ=ON -DRUNETAB_WITH_QT=OFF -DRUNETAB_TESTS=OFF -DRUNETAB_BENCHMARKS=OFF
cmake --build build-fuzz --parallel "$jobs" --target ini_reader_fuzz
fuzz/run-fuzz.sh build-fuzz 30

section "Benchmarks: build/, and the start-up of the packaged runetab"
scripts/with-desktop.sh cmake --build build --target benchmarks
# The start-up as users get it: the program from its package, stripped, beside a stripped bare window.
packaged=$(mktemp -d)
if ((debian_packages)); then
  dpkg-deb -x "${packages[0]}" "$packaged"
else
  cmake --install build --prefix "$packaged/usr" >/dev/null
  strip "$packaged/usr/bin/runetab" "$packaged"/usr/lib/*/runetab/*.so
fi
strip -o "$packaged/bare_qt_window" build/bin/bare_qt_window
scripts/bench-startup.sh build 7 "$packaged/usr/bin/runetab"
/usr/bin/python3 scripts/bench-desktops.py "$packaged/usr/bin/runetab" "$packaged/bare_qt_window" build/bin/map_timer 7
rm -rf "$packaged"
scripts/bench-alt-entry.sh build 21
scripts/bench-input-methods.sh build 21
scripts/bench-windows.sh build 7

if ((both_releases)); then
  other=$(scripts/release-root.sh other)
  root=build-$other/root
  section "The other release: a root of $other in $root/"
  # Made anew when the dependency list (install-deps.sh and the Build-Depends it reads) changes; the packages it
  # downloaded stay for the next one.
  scripts/release-root.sh make "$other" "$root" scripts/install-deps.sh debian/control
  # The sources as they are here, beside the root's own build folders, which stay for an incremental build.
  mkdir -p "$root/src"
  find "$root/src" -mindepth 1 -maxdepth 1 ! -name 'build' ! -name 'build-*' -exec rm -rf {} +
  tar -c --exclude=./build --exclude='./build-*' --exclude=./.git -f - . | tar -x -C "$root/src" -f -
  # A run killed while it installed left dpkg half done, which apt refuses to go on from.
  scripts/release-root.sh run "$root" env DEBIAN_FRONTEND=noninteractive dpkg --configure -a
  scripts/release-root.sh run "$root" /src/scripts/install-deps.sh
  section "The other release: every step in $root/, with no network"
  scripts/release-root.sh run --offline "$root" /src/scripts/test.sh --in-root
fi

section "Done: every step passed"
