#!/usr/bin/env bash
# Runs a test program as on a desktop with a screen reader: in a D-Bus session
# of its own with the AT-SPI accessibility bus started, on Qt's X11 platform
# with its AT-SPI bridge switched on. Exits 77 (skipped) where that cannot be
# had: no X display (scripts/test provides Xvfb), no D-Bus session tools or no
# AT-SPI bus.
#   with-atspi.sh PROGRAM [ARGUMENTS...]
set -u
if [ -z "${DISPLAY:-}" ] || ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null \
  || [ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
  echo "skipped: needs an X display, dbus-run-session, dbus-send and the AT-SPI bus" >&2
  exit 77
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TARVIK_ACCESSIBILITY_BUS=1
# Qt's bridge looks for the accessibility bus when the program starts; asking
# for its address starts it.
exec dbus-run-session -- bash -c \
  'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' \
  with-atspi "$@"
