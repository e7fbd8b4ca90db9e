#!/usr/bin/env bash
# Compiles browser/ for Windows syntax-only, with MinGW-w64 against the MinGW
# build of Qt and Debian's headers of Qt WebEngine (and of the modules its
# headers and PageComposition.cpp name: Qt Quick, Qml, Print Support, Web
# Channel, Positioning): those headers are the same on every platform, and no
# Qt WebEngine for MinGW exists to link against.
#   browser-syntax.sh LOG
# Needs TARVIK_MINGW_QT and TARVIK_MINGW_JSONCPP (scripts/windows-deps). Every
# file is compiled, side by side; the compiler's messages go to LOG.
set -euo pipefail
log=$1
cd "$(dirname "$0")/../.."
qt=$TARVIK_MINGW_QT/include
host=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB
  -DQT_NETWORK_LIB -DQT_XML_LIB -I. -isystem "$qt")
for module in QtCore QtGui QtWidgets QtNetwork QtXml; do flags+=(-isystem "$qt/$module"); done
# After the MinGW Qt's: Debian's headers of the same Qt version, for the
# modules the MinGW build has not; theirs for Core, Gui and Widgets are never reached.
for module in QtWebEngineCore QtWebEngineWidgets QtWebChannel QtPositioning QtPrintSupport QtQuick QtQml \
  QtQmlModels QtQmlIntegration; do
  flags+=(-isystem "$host/$module")
done
flags+=(-isystem "$host" -isystem "$TARVIK_MINGW_JSONCPP/include")
export TARVIK_SYNTAX_FLAGS="${flags[*]}"
files=$(ls browser/*.cpp)
# shellcheck disable=SC2016
if ! printf '%s\n' $files | xargs -P "$(nproc)" -I{} sh -c \
  'x86_64-w64-mingw32-g++-posix $TARVIK_SYNTAX_FLAGS {} 2>&1 || echo "{}: failed"' >"$log" 2>&1 \
  || grep -q 'failed$' "$log"; then
  echo "test-windows-gui: browser/ does not compile for Windows:"
  grep -E 'error|failed$' "$log" | head -n 40
  exit 1
fi
echo "test-windows-gui: browser/ compiles for Windows ($(echo $files | wc -w) files, syntax only)"
