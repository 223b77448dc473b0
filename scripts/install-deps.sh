#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test, and only those that are missing.
# With "sanitize", also what make sanitize's build needs: clang with its sanitizer and libFuzzer
# libraries, and the symbolizer that names the lines of a fault's stack.
# It says in a line what it will change before it does; apt's own output goes to build/packages.log,
# shown only when apt fails.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libfontconfig-dev libgl-dev libzip-dev zlib1g-dev
  mingw-w64 wine wine64 qt6-multimedia-dev libfluidsynth-dev fluid-soundfont-gm libavformat-dev libavcodec-dev
  libavutil-dev libswscale-dev ffmpeg libx11-dev libxcb-damage0-dev libxcb-xtest0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav shared-mime-info desktop-file-utils gtk-update-icon-cache dpkg-dev patch
  xvfb openbox)
if [ "${1:-}" = sanitize ]; then
  packages+=(clang libclang-rt-dev lld llvm)
fi
mkdir -p build
log=build/packages.log
: >"$log"

# Runs a command as root: directly when this is root, otherwise through sudo, which keeps the
# environment it is given on its own command line.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# Runs apt with its output in the log, which is shown when it fails.
apt_logged() {
  if ! as_root env DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "Packages: $* failed (its output is above and in $log)" >&2
    exit 1
  fi
}

# The editing component is built from Debian's source (qscintilla/CMakeLists.txt), which apt-get
# source fetches through Debian's source lines. Where they are missing they are added beside
# Debian's own package lines (those its archive key signs, or that name a .../debian archive), not
# beside other vendors' lines, whose archives may have no sources and would fail the update.
update=""
if ! grep -qrs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  for f in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ] && grep -q 'debian-archive-keyring' "$f" && grep -q '^Types: deb$' "$f"; then
      echo "Packages: adding Debian's source lines (Types: deb deb-src) to $f, for the editing component's source"
      as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
    fi
  done
  if [ -f /etc/apt/sources.list ]; then
    lines=$(sed -nE 's#^deb (\[[^]]*\] )?([a-z+]+://[^ ]*/debian(-security)?/? .*)#deb-src \1\2#p' /etc/apt/sources.list)
    if [ -n "$lines" ]; then
      echo "Packages: adding Debian's source lines (deb-src) to /etc/apt/sources.list, for the editing component's source"
      printf '%s\n' "$lines" | as_root tee -a /etc/apt/sources.list >/dev/null
    fi
  fi
  update=1
fi
# The language's interpreter and engine and the installers Quillmere carries are 32-bit Windows
# programs: Wine runs them with its 32-bit half, which Debian keeps in its i386 architecture. That
# half is a 32-bit program of this system, so it is installed only where the kernel runs such
# programs (scripts/probe-32bit.sh tries one from the build folder): elsewhere it would stop every
# Wine start, 64-bit ones too, for Debian's Wine then starts its 32-bit half first.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  probed=0
  bash scripts/probe-32bit.sh build || probed=$?
  if [ "$probed" -eq 1 ]; then
    echo "Packages: this system's kernel does not run 32-bit programs, so Wine's 32-bit half is left out" \
      "(32-bit Windows programs cannot run here)"
  elif [ "$probed" -ne 0 ]; then
    echo "Packages: no program can be run from $(pwd)/build (is its file system mounted noexec?), so whether" \
      "this system's kernel runs 32-bit programs is not known and Wine's 32-bit half is left out (the" \
      "build's tests cannot run from there either)"
  else
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      echo "Packages: adding Debian's i386 architecture (dpkg --add-architecture i386), for Wine's 32-bit half"
      as_root dpkg --add-architecture i386
      update=1
    fi
    packages+=(wine32:i386)
  fi
fi
# Source lines whose index was never fetched find no source: fetch it.
apt-cache showsrc qscintilla2 2>/dev/null | grep -q '^Package: qscintilla2' || update=1
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ -n "$update" ] || [ ${#missing[@]} -gt 0 ]; then
  echo "Packages: updating apt's index of Debian's packages and sources"
  apt_logged apt-get update
fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "Packages: all ${#packages[@]} that Quillmere needs are installed"
  exit 0
fi

# What apt will install with them, counted and sized before anything is installed.
mapfile -t new < <(apt-get -s install --no-install-recommends "${missing[@]}" 2>>"$log" | sed -n 's/^Inst \([^ ]*\) .*/\1/p')
read -r download disk < <(apt-cache show --no-all-versions "${new[@]}" 2>>"$log" |
  awk '/^Size:/ {d += $2} /^Installed-Size:/ {i += $2} END {printf "%.0f %.0f\n", d / 1e6, i * 1024 / 1e6}')
echo "Packages: installing ${#new[@]} Debian packages for ${#missing[@]} that Quillmere needs" \
  "(${download} MB to download, ${disk} MB on disk; apt's output goes to $log)"
apt_logged apt-get install -y --no-install-recommends "${missing[@]}"
echo "Packages: installed"
