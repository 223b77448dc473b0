#!/usr/bin/env bash
# Runs the README's test command (./make.sh test) from a clean clone of the checked-out commit inside
# a minimal Debian 13 root, so the build and the tests are proved on Debian 13 as well as on this
# machine. The root (debootstrap of trixie, variant minbase) is made on first use and kept, with the
# packages the set-up installs into it, in QM_DEBIAN13_ROOT (default /var/cache/quillmere-ci/debian13),
# outside the checkout; a later run only builds and tests. Making and entering the root takes root
# and debootstrap (installed here when missing); where the root cannot be made, this says why in one
# line and fails. CI and JOBS are handed on to the command inside.
# A run works in mount and process namespaces of its own: what it mounts never reaches this system,
# and when the run ends, however it ends (a kill too), its processes and its mounts go with it. Runs
# over one root take turns (a lock beside the root), so no two share the root or its clone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${QM_DEBIAN13_ROOT:-/var/cache/quillmere-ci/debian13}
mirror=${QM_DEBIAN_MIRROR:-http://deb.debian.org/debian}
log=$root.log  # what making the root said, beside it

fail() {
  echo "Debian 13: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "making and entering the Debian 13 root takes root (debootstrap, chroot); as a user, ./make.sh test tests this machine alone"
commit=$(git rev-parse --verify HEAD 2>/dev/null) || fail "$(pwd) is not a git checkout, and the root tests a clean clone of its commit"

# The run again, as the first process of its own namespaces, which a kill of this process (or of
# that one) ends with everything it started. It stops on an interrupt, as the first process of a
# namespace ignores signals it does not handle.
if [ -z "${QM_DEBIAN13_NAMESPACES:-}" ]; then
  unshare --mount --pid --fork true 2>/dev/null || fail "this system lets no run have mount and process namespaces of its own (unshare), which keep the root's mounts from this system"
  exec env QM_DEBIAN13_NAMESPACES=1 unshare --mount --propagation slave --pid --kill-child \
    bash "$PWD/scripts/test-in-debian13.sh" "$@"
fi
trap 'exit 130' INT
trap 'exit 143' TERM

# One run at a time over the root: the lock is held until this run and all it started have ended.
mkdir -p "$(dirname "$root")"
exec 9>>"$root.lock"
if ! flock -n 9; then
  echo "Debian 13: another run is using $root; waiting for it to end"
  flock 9
fi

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
  debootstrap --variant=minbase trixie "$root.new" "$mirror" >"$log" 2>&1 ||
    fail "debootstrap could not make the root from $mirror (the archive unreachable? its output: $log)"
  rm -rf "$root"
  mv "$root.new" "$root"
fi

# What the tests need of the running system, lent to the root while they run: mounted in this
# run's own namespace, they go with it. The root is a mount of its own, so that inside it / is a
# mount point, which a test's own mount namespace needs (a full cache, root's home hidden).
mount --bind "$root" "$root"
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

# Inside the root: the set-up, then the editing component's source, handed over the README's way
# (QM_QSCINTILLA_SOURCE) and kept for later runs: Debian's source as configuring would fetch it, or,
# where the archive lacks its source description but holds the upstream source, that source, checked
# against the archive's signed index; then the test command.
inside() {
  set -euo pipefail
  cd /srv/quillmere
  bash scripts/install-deps.sh
  local version source uri name size hash
  version=$(dpkg-query -W -f='${source:Version}' libqscintilla2-qt6-dev)
  source=/srv/qscintilla2-$version
  if [ ! -f "$source/src/Qsci/qsciglobal.h" ]; then
    rm -rf /srv/fetch
    mkdir /srv/fetch
    chown _apt /srv/fetch  # apt downloads as its own user
    if (cd /srv/fetch && apt-get source -q -o APT::Get::AllowUnauthenticated=false "qscintilla2=$version") >/dev/null 2>&1; then
      mv /srv/fetch/qscintilla2-*/ "$source"
    else
      read -r uri name size hash < <(apt-get source --print-uris -q "qscintilla2=$version" | grep "\.orig\.tar")
      echo "Debian 13: the archive lacks Debian's source description of QScintilla $version;" \
        "its upstream source $name, checked against the archive's index, is handed over instead"
      /usr/lib/apt/apt-helper download-file "${uri//\'/}" "/srv/fetch/$name" "$hash" >/dev/null
      mkdir /srv/fetch/unpacked
      tar -xf "/srv/fetch/$name" -C /srv/fetch/unpacked
      mv /srv/fetch/unpacked/*/ "$source"
    fi
    rm -rf /srv/fetch
  fi
  ./make.sh test QM_QSCINTILLA_SOURCE="$source"
}
env=(HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -n "${CI:-}" ] && env+=("CI=$CI")
[ -n "${JOBS:-}" ] && env+=("JOBS=$JOBS")
chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c "$(declare -f inside); inside"
