# Cross-compiling the client for 64-bit Windows with MinGW-w64 against a MinGW
# build of Qt, libcurl and JsonCpp (scripts/windows-deps makes them and names
# their prefixes): give TARVIK_MINGW_QT, TARVIK_MINGW_CURL and
# TARVIK_MINGW_JSONCPP. Qt's tools (moc, rcc, uic) are the host's own Qt 6.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# Checks that CMake compiles on the side read this file again with these set.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVIK_MINGW_QT TARVIK_MINGW_CURL TARVIK_MINGW_JSONCPP)
foreach(_prefix TARVIK_MINGW_QT TARVIK_MINGW_CURL TARVIK_MINGW_JSONCPP)
  if(NOT ${_prefix})
    message(FATAL_ERROR "${_prefix} is not set: run scripts/windows-deps and pass its prefixes")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH ${${_prefix}})
endforeach()

set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose tools the build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake packages")

# Programs built here run under Wine on this machine (CTest's tests).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
