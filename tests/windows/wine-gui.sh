#!/usr/bin/env bash
# The Windows client's runs under Wine, on the X display it is started on
# (scripts/test-windows-gui starts it under xvfb-run):
#   wine-gui.sh DIR DEMO_SERVER
# A Wine prefix of its own in DIR, the tests of DIR/build through CTest, then
# the login driven as a user would (login_under_wine.py) with a copy of the
# client deployed in DIR/Tarvik_client; screenshots and logs in DIR/login-run.
set -euo pipefail
dir=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX="$dir/wine-prefix"
export HOME="$dir/home" XDG_CACHE_HOME="$dir/home/.cache" XDG_DATA_HOME="$dir/home/.local/share"
export XDG_CONFIG_HOME="$dir/home/.config"
mkdir -p "$HOME"
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

. "$here/wine-prefix.sh"
if ! wine_prefix_setup "$dir/wine-boot.log"; then
  echo "test-windows-gui: SKIPPED - Wine cannot run here (see $dir/wine-boot.log)"
  exit 0
fi

# The tests find their DLLs through Wine's search path, and Qt's plugins.
windows_path() { echo "Z:${1//\//\\}"; }
runtime() { windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")"; }
WINEPATH="$(windows_path "$TARVIK_MINGW_QT/bin");$(windows_path "$TARVIK_MINGW_CURL/bin")"
export WINEPATH="$WINEPATH;$(runtime libstdc++-6.dll);$(runtime libwinpthread-1.dll)"
export WINEQT_PLUGIN_PATH="$(windows_path "$TARVIK_MINGW_QT/plugins")"

status=0
(cd "$dir/build" && ctest --output-on-failure) || status=1
# The driven runs use a copy of the deployed directory under a name with
# Chinese characters and a space, as a user's folder may be named: the
# program must find its Setting.ini beside itself there.
client="$dir/运营 客户端"
rm -rf "$client"
cp -a "$dir/Tarvik_client" "$client"
WINEQT_PLUGIN_PATH= python3 "$here/login_under_wine.py" "$client" "$demo" "$dir/login-run" || status=1
exit "$status"
