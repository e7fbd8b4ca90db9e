# Precompiled headers: the standard, Qt and GoogleTest headers that most files
# of a target include are parsed once per target instead of once per file.
# tarvik_precompile(<target> <level> [<extra>...]) gives <target> the headers
# of <level> and of every level before it, and those of each extra set:
#   levels  STD      the standard library only (no Qt: the Windows
#                    platform-layer tests)
#           CORE     Qt Core
#           GUI      Qt Gui (images, painting)
#           WIDGETS  Qt Widgets
#   extras  GTEST    GoogleTest, for test programs
#           QTEST    Qt Test and the temporary directories tests make
#           WEB      Qt WebEngine (only the browser layer includes it)
#           HTTPLIB  cpp-httplib (the demo server)
# Each set names only headers that the target's own libraries provide.
# -DTARVIK_PRECOMPILE_HEADERS=OFF builds without them, which shows a file that
# leans on a header it does not include.
option(TARVIK_PRECOMPILE_HEADERS "Precompile the headers the folders share" ON)
if(TARVIK_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without the headers' time stamps in it, a precompiled header that ccache
  # restores into a fresh checkout is valid there too.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  # Clang finds <header>.pch by itself when the header comes with -include, as
  # GCC finds its .gch. In that form ccache sees the header's path and counts
  # it relative to the checkout; CMake's own form passes the paths behind
  # -Xclang, where they stay absolute, so a checkout elsewhere would find none
  # of its objects in the cache.
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -x c++-header -include <PCH_HEADER>)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

set(_tarvik_pch_STD <algorithm> <array> <cstdint> <cstdlib> <functional> <map> <memory> <optional> <string>
    <string_view> <utility> <vector>)
set(_tarvik_pch_CORE <QByteArray> <QCoreApplication> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QList>
    <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl>)
set(_tarvik_pch_GUI <QColor> <QFontMetrics> <QGuiApplication> <QImage> <QPainter> <QPoint> <QRect> <QScreen> <QSize>)
set(_tarvik_pch_WIDGETS <QAccessible> <QApplication> <QKeyEvent> <QMouseEvent> <QWidget>)
set(_tarvik_pch_GTEST <gtest/gtest.h>)
set(_tarvik_pch_QTEST <QSignalSpy> <QTemporaryDir> <QTest>)
set(_tarvik_pch_WEB <QWebEnginePage> <QWebEngineProfile> <QWebEngineView>)
set(_tarvik_pch_HTTPLIB <httplib.h>)

function(tarvik_precompile target level)
  if(NOT TARVIK_PRECOMPILE_HEADERS)
    return()
  endif()
  set(_headers "")
  set(_found OFF)
  foreach(_level STD CORE GUI WIDGETS)
    list(APPEND _headers ${_tarvik_pch_${_level}})
    if(_level STREQUAL level)
      set(_found ON)
      break()
    endif()
  endforeach()
  if(NOT _found)
    message(FATAL_ERROR "tarvik_precompile: unknown level ${level}")
  endif()
  foreach(_extra ${ARGN})
    if(NOT _extra MATCHES "^(GTEST|QTEST|WEB|HTTPLIB)$")
      message(FATAL_ERROR "tarvik_precompile: unknown set ${_extra}")
    endif()
    list(APPEND _headers ${_tarvik_pch_${_extra}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# <target> uses the headers <owner> precompiled, which saves compiling them
# again: both must be built with the same compiler options, and the macros
# <target> defines besides <owner>'s must not matter to those headers (GCC
# checks it and then parses the headers as usual, warning; Clang refuses).
function(tarvik_precompile_reuse target owner)
  if(TARVIK_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
