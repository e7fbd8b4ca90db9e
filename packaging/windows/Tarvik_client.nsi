; The client's installer for Windows, made by makensis from a deployed folder
; (MakeInstaller.cmake passes the defines below): a per-machine install into
; Program Files, a Start menu entry for all users, an entry in the installed
; programs' list, an uninstaller. Silent with /S; /SERVER=host:port and
; /LOGINPATH=/path are written into the installed Setting.ini.
;   SOURCE     the deployed folder (the executable, its libraries, Setting.ini)
;   FILES      the File lines for it, UNFILES the uninstaller's Delete lines
;   VERSION    four numbers, as in the version record
;   OUTFILE    the installer to write
;   SIGN       optional: a command that signs the file named by %1, run on the
;              uninstaller before it is packed and on the finished installer
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh

!define PRODUCT "Tarvik Client"
!define PUBLISHER "Tarvik"
!define EXE "Tarvik_client.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik_client"

!ifdef SIGN
  !uninstfinalize `${SIGN}`
  !finalize `${SIGN}`
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarvik_client"
; An upgrade goes where the version before it went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

; No "run now" on the last page: the installer runs as administrator, and the
; client started from it would too, writing the operator's Setting.ini.
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: it is the language where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Var Server
Var LoginPath

; The value given to an option on the command line ("/SERVER=" and the like,
; in any case): what follows it up to the next blank, or between quotes when it
; starts with one. ${GetOptions} would end a value at its first "/", which
; begins every path.
Function ParameterValue
  Exch $0 ; the option with its "="
  Push $1 ; the command line
  Push $2 ; where the search is
  Push $3 ; the piece looked at
  Push $4 ; the option's length
  Push $5 ; the value
  ${GetParameters} $1
  StrLen $4 $0
  StrCpy $2 0
  StrCpy $5 ""
  find:
    StrCpy $3 $1 $4 $2
    StrCmp $3 "" done
    StrCmp $3 $0 found
    IntOp $2 $2 + 1
    Goto find
  found:
    IntOp $2 $2 + $4
    StrCpy $3 $1 1 $2
    StrCmp $3 '"' quoted
  plain:
    StrCpy $3 $1 1 $2
    StrCmp $3 "" done
    StrCmp $3 " " done
    StrCpy $5 "$5$3"
    IntOp $2 $2 + 1
    Goto plain
  quoted:
    IntOp $2 $2 + 1
    StrCpy $3 $1 1 $2
    StrCmp $3 "" done
    StrCmp $3 '"' done
    StrCpy $5 "$5$3"
    Goto quoted
  done:
  StrCpy $0 $5
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function .onInit
  SetShellVarContext all
  Push "/SERVER="
  Call ParameterValue
  Pop $Server
  Push "/LOGINPATH="
  Call ParameterValue
  Pop $LoginPath
FunctionEnd

Section "${PRODUCT}"
  SectionIn RO
  ; An older version's uninstaller takes its program files away first (files
  ; this version no longer has go too); it keeps Setting.ini and the entry.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /UPGRADE _?=$INSTDIR'
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  ; The operator's settings: a file that is there already is kept, with its edits.
  ${IfNot} ${FileExists} "$INSTDIR\Setting.ini"
    File "${SOURCE}/Setting.ini"
  ${EndIf}
  ${If} $Server != ""
    WriteINIStr "$INSTDIR\Setting.ini" "Setting" "Server" "$Server"
  ${EndIf}
  ${If} $LoginPath != ""
    WriteINIStr "$INSTDIR\Setting.ini" "URL" "login" "$LoginPath"
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; Removes what the installer put in place. Each user's own Setting.ini and
; support log under %LOCALAPPDATA%\Tarvik_client stay: they are in the users'
; profiles, not the program's, and a later install takes the remembered logins
; up again. With /UPGRADE (a newer version's installer) only the program files
; go; Setting.ini, the shortcut and the entry stay for the newer version.
Section "Uninstall"
  !include "${UNFILES}"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/UPGRADE" $1
  ${If} ${Errors}
    Delete "$INSTDIR\Setting.ini"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
