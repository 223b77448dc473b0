#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test, and only those that are missing.
# With "sanitize", also what make sanitize's build needs: clang with its sanitizer and libFuzzer
# libraries, and the symbolizer that names the lines of a fault's stack.
set -euo pipefail
packages=(g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libfontconfig-dev libgl-dev libzip-dev zlib1g-dev
  mingw-w64 wine wine64 qt6-multimedia-dev libfluidsynth-dev fluid-soundfont-gm libavformat-dev libavcodec-dev
  libavutil-dev libswscale-dev ffmpeg libx11-dev libxcb-damage0-dev libxcb-xtest0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav shared-mime-info desktop-file-utils gtk-update-icon-cache dpkg-dev patch)
if [ "${1:-}" = sanitize ]; then
  packages+=(clang libclang-rt-dev lld llvm)
fi
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# The editing component is built from Debian's source (qscintilla/CMakeLists.txt), which apt-get
# source fetches through Debian's source lines. Where they are missing they are added beside
# Debian's own package lines (those its archive key signs, or that name a .../debian archive), not
# beside other vendors' lines, whose archives may have no sources and would fail the update.
update=""
if ! grep -qrs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian-archive-keyring' "$f" && $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's#^deb (\[[^]]*\] )?([a-z+]+://[^ ]*/debian(-security)?/? .*)#deb-src \1\2#p' /etc/apt/sources.list |
      $sudo tee -a /etc/apt/sources.list >/dev/null
  fi
  update=1
fi
# Source lines whose index was never fetched find no source: fetch it.
apt-cache showsrc qscintilla2 2>/dev/null | grep -q '^Package: qscintilla2' || update=1
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$update" ] && exit 0
$sudo apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
