# The Debian releases that packages are built for, by codename, with their numbers; sourced by the package scripts.
# The newest gets the changelog's version; an older one the same with the suffix ~deb<number>u1, which sorts before
# it, so that upgrading the release upgrades the package.
declare -A debian_release_numbers=([bookworm]=12 [trixie]=13)
debian_newest_release=trixie

# debian_release_of_version <version>: the release a package of that version was built for.
debian_release_of_version() {
  local release
  for release in "${!debian_release_numbers[@]}"; do
    [[ $1 != *"~deb${debian_release_numbers[$release]}u"* ]] || { echo "$release"; return; }
  done
  echo "$debian_newest_release"
}
