#!/usr/bin/env bash
# The project's one way of making a root of a Debian release and of running commands in it, as root, without
# systemd: the other release in the test command, package builds and installed-package tests.
#
#   release-root.sh this | other                    the machine's release (bookworm, trixie), or the other of the two
#   release-root.sh make SUITE DIR [FILE...]        makes DIR a root of SUITE (mmdebstrap --variant=apt, from the
#                                                   machine's own mirror) unless it is one already made from the same
#                                                   suite, mirror, this script and FILEs' contents; a stale or
#                                                   half-made root is taken down and made anew, its downloaded
#                                                   packages and its /src (the test command's sources and build
#                                                   folders) kept
#   release-root.sh run [--offline] [--bind HOST:INSIDE]... DIR COMMAND [ARG...]
#                                                   COMMAND in DIR with /proc, /sys, /dev, /dev/pts and tmpfs on
#                                                   /dev/shm, /tmp and /run; --offline: a network namespace of its own
#                                                   (loopback only), so X display numbers and abstract sockets meet
#                                                   nobody's
#   release-root.sh remove DIR
#
# Every mount lives in a mount namespace of the command's own and every process in a PID namespace of its own, so
# a run killed at any point leaves no mount and no process behind.
set -euo pipefail

if ((EUID != 0)); then
  exec sudo "$0" "$@"
fi

script=$(readlink -f "$0")
releases=(bookworm trixie)

die() {
  echo "release-root.sh: $*" >&2
  exit 2
}

this_release() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [[ " ${releases[*]} " == *" $codename "* ]] || die "this machine runs '${codename:-an unknown release}', not one of ${releases[*]}"
  echo "$codename"
}

other_release() {
  local this
  this=$(this_release)
  for release in "${releases[@]}"; do
    [[ $release == "$this" ]] || echo "$release"
  done
}

# mirror: the first address apt on this machine takes its own release's main archive from.
mirror() {
  local this uri
  this=$(this_release)
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    uri=$(awk -v suite="$this" '
      /^$/ { if (uris != "" && found) { print uris; exit } uris = ""; found = 0 }
      /^URIs:/ { uris = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
      END { if (uris != "" && found) print uris }' /etc/apt/sources.list.d/debian.sources | head -n1)
  fi
  if [[ -z ${uri:-} && -f /etc/apt/sources.list ]]; then
    uri=$(awk -v suite="$this" '$1 == "deb" && $3 == suite { print $2; exit }' /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# mounts_under DIR: mount points at or below DIR in this mount namespace, deepest first.
mounts_under() {
  awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# take_down DIR: removes a root, first letting go of anything still mounted in it, never crossing into a mount.
take_down() {
  local dir=$1 point
  [[ -e $dir ]] || return 0
  while read -r point; do
    [[ -n $point ]] && umount -l "$point"
  done < <(mounts_under "$dir")
  rm -rf --one-file-system "$dir"
}

# lock DIR MODE: holds DIR's lock (-x to make or remove it, -s to run in it) until this script ends.
lock() {
  exec {lock_fd}>"$1.lock"
  flock "$2" "$lock_fd"
}

make_root() {
  (($# >= 2)) || die "usage: make SUITE DIR [FILE...]"
  local suite=$1 dir
  dir=$(readlink -m "$2")
  shift 2
  [[ " ${releases[*]} " == *" $suite "* ]] || die "'$suite' is not one of ${releases[*]}"
  local source="deb $(mirror) $suite main"
  local stamp
  stamp=$(printf '%s\n' "$source" "$(sha256sum "$script" | cut -d' ' -f1)"
    for file in "$@"; do sha256sum <"$file" | cut -d' ' -f1; done)
  mkdir -p "$(dirname "$dir")"
  lock "$dir" -x
  if [[ -f $dir/.release-root && $(<"$dir/.release-root") == "$stamp" ]]; then
    return 0
  fi
  echo "release-root.sh: making a root of $suite in $dir"
  take_down "$dir.new"
  # mmdebstrap mounts in the root while it installs; a namespace of its own takes them away if it is killed.
  unshare --mount --propagation private -- mmdebstrap --quiet --variant=apt --include=ca-certificates \
    "$suite" "$dir.new" "$source"
  # Services are never started in a root: there is no init to start them.
  printf '#!/bin/sh\nexit 101\n' >"$dir.new/usr/sbin/policy-rc.d"
  chmod 755 "$dir.new/usr/sbin/policy-rc.d"
  printf '127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n' >"$dir.new/etc/hosts"
  tr -d '-' </proc/sys/kernel/random/uuid >"$dir.new/etc/machine-id"
  if [[ -d $dir/var/cache/apt/archives ]]; then
    find "$dir/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec mv -t "$dir.new/var/cache/apt/archives" {} +
  fi
  # The builds there go on incrementally (they follow the system headers and libraries they use), and the fuzzer's
  # corpus keeps what earlier runs found.
  if [[ -d $dir/src ]]; then
    mv "$dir/src" "$dir.new/src"
  fi
  take_down "$dir"
  printf '%s\n' "$stamp" >"$dir.new/.release-root"
  mv "$dir.new" "$dir"
}

run_in_root() {
  local offline=0 binds=()
  while (($#)); do
    case $1 in
      --offline) offline=1 ;;
      --bind) binds+=("$2"); shift ;;
      *) break ;;
    esac
    shift
  done
  (($# >= 2)) || die "usage: run [--offline] [--bind HOST:INSIDE]... DIR COMMAND [ARG...]"
  local dir
  dir=$(readlink -m "$1")
  shift
  lock "$dir" -s
  [[ -f $dir/.release-root ]] || die "$dir is not a root made by 'release-root.sh make'"
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  local namespaces=(--mount --pid --fork --kill-child --propagation private)
  ((offline)) && namespaces+=(--net)
  # The namespace's first process mounts, then waits for the command, reaping what is left to it. The namespace
  # ends, and everything in it, when the process that asked for the run does.
  exec setpriv --pdeathsig KILL unshare "${namespaces[@]}" -- bash -euo pipefail -c '
    dir=$1 offline=$2 nbinds=$3
    shift 3
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --bind /dev "$dir/dev"
    mount --bind /dev/pts "$dir/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$dir/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$dir/run"
    for ((i = 0; i < nbinds; i++)); do
      mkdir -p "$dir/${1#*:}"
      mount --bind "${1%%:*}" "$dir/${1#*:}"
      shift
    done
    ((offline)) && ip link set lo up
    chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' bash "$dir" "$offline" "${#binds[@]}" "${binds[@]}" "$@"
}

remove_root() {
  (($# == 1)) || die "usage: remove DIR"
  local dir
  dir=$(readlink -m "$1")
  lock "$dir" -x
  take_down "$dir.new"
  take_down "$dir"
  rm -f "$dir.lock"
}

command=${1:-}
shift || true
case $command in
  this) this_release ;;
  other) other_release ;;
  make) make_root "$@" ;;
  run) run_in_root "$@" ;;
  remove) remove_root "$@" ;;
  *) die "usage: release-root.sh this|other|make|run|remove ... (see the script's head)" ;;
esac
