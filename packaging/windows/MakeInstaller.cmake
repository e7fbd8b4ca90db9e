# Makes the client's Windows installer from a deployed folder with makensis:
#   cmake -DSOURCE=<folder> -DOUTPUT=<installer.exe> [-DVERSION=a.b.c.d]
#         [-DMAKENSIS=<makensis>] [-DSIGN=<command with %1>]
#         -P packaging/windows/MakeInstaller.cmake
# The folder is what `cmake --install` of the MinGW build, or windeployqt for
# the MSVC build, put together, with the operator's Setting.ini. The installer
# carries every file in it; the uninstaller removes exactly those. VERSION
# defaults to the version record's (skin/data/version.txt). SIGN, when given,
# signs the uninstaller before it is packed and the finished installer (%1 is
# the file); the program's own files are signed in the folder before.
cmake_minimum_required(VERSION 3.25)
foreach(_var SOURCE OUTPUT)
  if(NOT ${_var})
    message(FATAL_ERROR "MakeInstaller.cmake: -D${_var}=... is needed")
  endif()
endforeach()
get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
if(NOT EXISTS "${SOURCE}/Tarvik_client.exe" OR NOT EXISTS "${SOURCE}/Setting.ini")
  message(FATAL_ERROR "MakeInstaller.cmake: ${SOURCE} holds no Tarvik_client.exe with its Setting.ini")
endif()
if(NOT VERSION)
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../../skin/data/version.txt" _line REGEX "^ProductVersion=")
  string(REGEX REPLACE "^ProductVersion=" "" VERSION "${_line}")
endif()
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "MakeInstaller.cmake: the version must be four numbers, not '${VERSION}'")
endif()
if(NOT MAKENSIS)
  find_program(MAKENSIS makensis PATHS "$ENV{ProgramFiles\(x86\)}/NSIS" "$ENV{ProgramFiles}/NSIS" REQUIRED)
endif()

# The file lists, Windows paths relative to the folder; Setting.ini is the
# installer's own step (kept on an upgrade).
file(GLOB_RECURSE _files RELATIVE "${SOURCE}" LIST_DIRECTORIES false "${SOURCE}/*")
list(REMOVE_ITEM _files Setting.ini)
list(SORT _files)
set(_install "")
set(_uninstall "")
set(_dirs "")
set(_outdir "")
foreach(_file IN LISTS _files)
  get_filename_component(_dir "${_file}" DIRECTORY)
  string(REPLACE "/" "\\" _win "${_file}")
  if(NOT _dir STREQUAL _outdir)
    string(REPLACE "/" "\\" _windir "${_dir}")
    string(APPEND _install "SetOutPath \"$INSTDIR\\${_windir}\"\n")
    set(_outdir "${_dir}")
    while(_dir AND NOT _dir IN_LIST _dirs)
      list(APPEND _dirs "${_dir}")
      get_filename_component(_dir "${_dir}" DIRECTORY)
    endwhile()
  endif()
  string(APPEND _install "File \"${SOURCE}/${_file}\"\n")
  string(APPEND _uninstall "Delete \"$INSTDIR\\${_win}\"\n")
endforeach()
string(APPEND _install "SetOutPath \"$INSTDIR\"\n")
# Deepest folders first, and only when empty.
list(SORT _dirs ORDER DESCENDING)
foreach(_dir IN LISTS _dirs)
  string(REPLACE "/" "\\" _windir "${_dir}")
  string(APPEND _uninstall "RMDir \"$INSTDIR\\${_windir}\"\n")
endforeach()
get_filename_component(_work "${OUTPUT}" DIRECTORY)
get_filename_component(_name "${OUTPUT}" NAME_WLE)
file(WRITE "${_work}/${_name}-files.nsh" "${_install}")
file(WRITE "${_work}/${_name}-unfiles.nsh" "${_uninstall}")

set(_sign "")
if(SIGN)
  set(_sign "-DSIGN=${SIGN}")
endif()
execute_process(
  COMMAND "${MAKENSIS}" -V2 -NOCD ${_sign} "-DSOURCE=${SOURCE}" "-DFILES=${_work}/${_name}-files.nsh"
          "-DUNFILES=${_work}/${_name}-unfiles.nsh" "-DVERSION=${VERSION}" "-DOUTFILE=${OUTPUT}"
          "${CMAKE_CURRENT_LIST_DIR}/Tarvik_client.nsi"
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "MakeInstaller.cmake: makensis failed (${_result})")
endif()
message(STATUS "Installer ${OUTPUT} (version ${VERSION})")
