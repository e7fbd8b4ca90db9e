# shellcheck shell=bash disable=SC2034
# Fetches Debian's source package of an installed package, at the installed
# version, with apt-get source (unpacked by dpkg-source with Debian's patches
# applied). Sourced by scripts/test-windows and scripts/windows-deps.
#
#   debian_source_fetch BINARY_PACKAGE APT_DIR DEST_DIR
#
# The source package and version are those the installed BINARY_PACKAGE was
# built from. apt runs on a private configuration in APT_DIR: its own package
# lists, made from the system's sources with every entry turned into deb-src,
# so the source comes from the mirrors the system's packages came from and the
# system's apt configuration is not touched. DEST_DIR holds the unpacked
# source and a stamp `.done` naming what it holds: a second call for the same
# version reuses it, anything else in DEST_DIR is removed and fetched anew.
#
# On success it returns 0 and sets debian_source_dir to the unpacked tree. On
# failure it returns 1 and sets debian_source_error to one line saying what
# could not be fetched. It prints nothing; apt's output goes to APT_DIR/*.log.

debian_source_dir=""
debian_source_error=""

# Writes deb-src entries for every deb entry of the system's sources into
# $1 (a directory used as apt's source parts).
debian_source_lists() {
  local parts=$1 file
  mkdir -p "$parts"
  rm -f "$parts"/*.sources "$parts"/*.list
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$file"
  done >"$parts/system.list"
}

debian_source_fetch() {
  local binary=$1 apt=$2 dest=$3
  debian_source_dir=""
  debian_source_error=""
  local package version
  if ! package=$(dpkg-query -W -f='${source:Package}' "$binary" 2>/dev/null) \
    || ! version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null) || [ -z "$version" ]; then
    debian_source_error="$binary is not installed, so the version of its Debian source is unknown"
    return 1
  fi
  # dpkg-source unpacks into <package>-<upstream version>: the version without
  # its epoch and Debian revision.
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local tree="$dest/$package-$upstream"
  if [ -f "$dest/.done" ] && [ "$(cat "$dest/.done")" = "$package=$version" ] && [ -d "$tree" ]; then
    debian_source_dir=$tree
    return 0
  fi

  rm -rf "$dest"
  mkdir -p "$dest" "$apt/lists/partial" "$apt/cache/archives/partial"
  debian_source_lists "$apt/sources"
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1")
  local log="$apt/$package.log"
  # A source that offers no source packages (a third-party archive) makes the
  # update fail in part; what matters is whether the source package is found.
  apt-get "${opts[@]}" -q update >"$log" 2>&1 || true
  if ! (cd "$dest" && apt-get "${opts[@]}" -q source "$package=$version") >>"$log" 2>&1 || [ ! -d "$tree" ]; then
    debian_source_error="Debian's source package $package $version could not be fetched with apt-get source (see $log)"
    return 1
  fi
  echo "$package=$version" >"$dest/.done"
  debian_source_dir=$tree
}
