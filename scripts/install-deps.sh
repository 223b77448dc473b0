#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test, and only those that are missing.
# With "sanitize", also what make sanitize's build needs: clang with its sanitizer and libFuzzer
# libraries, and the symbolizer that names the lines of a fault's stack.
set -euo pipefail
packages=(g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libfontconfig-dev libgl-dev libzip-dev zlib1g-dev
  mingw-w64 wine wine64 qt6-multimedia-dev libfluidsynth-dev fluid-soundfont-gm libavformat-dev libavcodec-dev
  libavutil-dev libswscale-dev ffmpeg libx11-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav shared-mime-info desktop-file-utils gtk-update-icon-cache)
if [ "${1:-}" = sanitize ]; then
  packages+=(clang libclang-rt-dev lld llvm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
