#!/bin/sh
# The way in on a fresh system: installs what building, running and testing need (make among them,
# which a minimal Debian lacks) and hands the given targets to make.
set -e
cd "$(dirname "$0")"
bash scripts/install-deps.sh
exec make "$@"
