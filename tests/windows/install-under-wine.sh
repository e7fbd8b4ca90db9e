#!/usr/bin/env bash
# The client's installer under Wine, on an X display of its own (so that it
# runs beside wine-gui.sh; scripts/test-windows-gui starts both):
#   install-under-wine.sh DIR OLDER_SETUP OLDER_VERSION NEWER_SETUP NEWER_VERSION DEMO_SERVER
# A fresh prefix in DIR/install-run, then install_under_wine.py: silent
# install, a user's login, an upgrade, a silent uninstall, the installer's
# pages and the Start menu; screenshots and logs in DIR/install-run/out. Run
# as root, Wine runs as another user (nobody), who owns the prefix as a Windows
# user owns their profile; the test takes Program Files from that user between
# the installer's runs, as an administrator's install leaves it.
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
run="$dir/install-run"
rm -rf "$run"
mkdir -p "$run/out"
# The prefix, its user's home and the installers lie where that user can
# reach them, whatever folder the build is in.
work=$(mktemp -d /tmp/tarvik-install.XXXXXX)
chmod 755 "$work"
mkdir "$work/prefix" "$work/home"
cp "$2" "$work/older-setup.exe"
cp "$4" "$work/newer-setup.exe"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX="$work/prefix" HOME="$work/home"
if [ "$(id -u)" = 0 ]; then
  user=$(id -u nobody) group=$(id -g nobody)
  chown "$user:$group" "$work/prefix" "$work/home"
  export TARVIK_WINE_AS="setpriv --reuid=$user --regid=$group --clear-groups"
else
  export TARVIK_WINE_AS=""
fi
read -r -a as <<<"$TARVIK_WINE_AS"
stop() {
  "${as[@]}" wineserver -k 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
# The display: Xvfb picks a free number and says it once it accepts clients.
# It has no key, so Wine's other user reaches it too; it listens on no network.
exec {display}< <(exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>"$run/xvfb.log")
xvfb=$!
read -r number <&"$display" || { echo "test-windows-gui: Xvfb did not start (see $run/xvfb.log)"; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY

. "$here/wine-prefix.sh"
if ! wine_prefix_setup "$run/wine-boot.log"; then
  echo "test-windows-gui: SKIPPED - Wine cannot run here (see $run/wine-boot.log)"
  exit 0
fi
PYTHONDONTWRITEBYTECODE=1 python3 "$here/install_under_wine.py" "$work/older-setup.exe" "$3" "$work/newer-setup.exe" "$5" "$6" "$run/out"
