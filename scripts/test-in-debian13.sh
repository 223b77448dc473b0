#!/usr/bin/env bash
# Runs the README's test command (./make.sh test) from a clean clone of the checked-out commit inside
# a minimal Debian 13 root, so the build and the tests are proved on Debian 13 as well as on this
# machine. The root (debootstrap of trixie, variant minbase) is made on first use and kept, with the
# packages the set-up installs into it, in QM_DEBIAN13_ROOT (default /var/cache/quillmere-ci/debian13),
# outside the checkout; a later run only builds and tests. Making and entering the root takes root
# and debootstrap (installed here when missing); where the root cannot be made, this says why in one
# line and fails. CI and JOBS are handed on to the command inside.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${QM_DEBIAN13_ROOT:-/var/cache/quillmere-ci/debian13}
mirror=${QM_DEBIAN_MIRROR:-http://deb.debian.org/debian}
log=/var/tmp/quillmere-debian13-root.log

fail() {
  echo "Debian 13: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "making and entering the Debian 13 root takes root (debootstrap, chroot); as a user, ./make.sh test tests this machine alone"
commit=$(git rev-parse --verify HEAD 2>/dev/null) || fail "$(pwd) is not a git checkout, and the root tests a clean clone of its commit"

# The root, made once. It is made beside its final place and moved there whole, so a run stopped
# while making it leaves nothing that passes for a root.
if [ ! -x "$root/usr/bin/apt-get" ]; then
  if ! command -v debootstrap >/dev/null; then
    echo "Debian 13: installing debootstrap, which makes the root"
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >"$log" 2>&1 ||
      fail "debootstrap is not installed and apt could not install it (its output: $log)"
  fi
  echo "Debian 13: making a minimal Debian 13 root in $root (debootstrap's output: $log)"
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  debootstrap --variant=minbase trixie "$root.new" "$mirror" >"$log" 2>&1 ||
    fail "debootstrap could not make the root from $mirror (the archive unreachable? its output: $log)"
  rm -rf "$root"
  mv "$root.new" "$root"
fi

# What the tests need of the running system, lent to the root while they run and taken back after,
# also when this run ends early.
mounts=(proc sys dev dev/pts dev/shm)
release() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    mountpoint -q "$root/${mounts[i]}" && umount -l "$root/${mounts[i]}"
  done
  return 0
}
release
trap release EXIT
mount -t proc proc "$root/proc"
for m in sys dev dev/pts dev/shm; do
  mount --bind "/$m" "$root/$m"
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# A clean clone of the commit; the one of the last run goes first.
rm -rf "$root/srv/quillmere"
git clone --quiet --no-local --no-checkout "$(pwd)" "$root/srv/quillmere"
git -C "$root/srv/quillmere" checkout --quiet --detach "$commit"
echo "Debian 13: testing commit ${commit:0:12} from a clean clone in $root/srv/quillmere"

env=(HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -n "${CI:-}" ] && env+=("CI=$CI")
[ -n "${JOBS:-}" ] && env+=("JOBS=$JOBS")
chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c 'cd /srv/quillmere && ./make.sh test'
