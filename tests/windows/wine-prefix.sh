# A fresh Wine prefix for the client's runs, sourced by the scripts beside it:
#   wine_prefix_setup LOG
# boots the prefix of WINEPREFIX (through the command in TARVIK_WINE_AS, when
# another user owns it) and returns 1 when Wine cannot run here, with Wine's
# words in LOG. The prefix then substitutes the skin's Tahoma and Qt's dialog
# font by Debian's Noto Sans CJK, which also holds the Chinese texts; a crash
# ends the program instead of waiting on Wine's crash dialog; and windows are
# left unmanaged: the display has no window manager, and Wine waits two seconds
# for one to report each hidden managed window withdrawn.
wine_prefix_setup() {
  local log=$1 as
  read -r -a as <<<"${TARVIK_WINE_AS:-}"
  timeout 300 "${as[@]}" wine cmd /c exit >"$log" 2>&1 || return 1
  cat >"$log.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS Shell Dlg"="Noto Sans CJK SC"
"MS Shell Dlg 2"="Noto Sans CJK SC"
"Tahoma"="Noto Sans CJK SC"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  "${as[@]}" wine regedit "$log.reg" >/dev/null 2>&1
  "${as[@]}" wineserver -w
}
