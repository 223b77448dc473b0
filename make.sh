#!/bin/sh
# The way in on a fresh system: installs what building, running and testing need (make among them,
# which a minimal Debian lacks) and hands the given targets to make. A run is refused before
# anything is installed when there is no display to show the program on.
set -e
cd "$(dirname "$0")"
for target in "$@"; do
  [ "$target" = run ] && bash scripts/check-display.sh
done
bash scripts/install-deps.sh
exec make QM_PACKAGES_CHECKED=1 "$@"
