# Debian's own source packages, for the libraries the project builds itself (Bullet on every
# target, SDL2 and zlib for the browser). Sourced by scripts/setup, setup-bullet and setup-web.

# Whether apt knows Debian's source packages (a deb-src entry is there).
debian_source_reachable() {
  apt-cache showsrc bullet 2>/dev/null | grep -q '^Version'
}

# Adds a deb-src entry (the same archive and key as the main deb entry) when apt knows no source
# packages yet. Needs root only when the entry is missing.
debian_source_ensure_entry() {
  if debian_source_reachable; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Debian's source packages are not reachable: run scripts/setup as root once" >&2
    return 1
  fi
  local src_list=/etc/apt/sources.list.d/bricktrack-deb-src.sources
  if [ ! -f "$src_list" ]; then
    local main_list
    main_list=$(grep -l '^Types: *deb$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 || true)
    if [ -n "$main_list" ]; then
      # The first entry only (the main archive): the security archive keeps no older sources.
      awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1' "$main_list" |
        sed 's/^Types: *deb$/Types: deb-src/' >"$src_list"
    else
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        >"$src_list"
    fi
  fi
  apt-get update -qq
}

debian_source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -n 1
}

# debian_source_fetch PACKAGE FOLDER-PREFIX WORK: unpacks the source into WORK (patches applied)
# and prints the folder it made.
debian_source_fetch() {
  (cd "$3" && apt-get source -qq "$1" >/dev/null 2>&1) || {
    echo "apt-get source $1 failed" >&2
    return 1
  }
  find "$3" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1
}
