# Fails when a folder of the product includes a header of a folder it must not
# depend on. The folders depend one way: main -> login -> net -> app -> skin
# -> platform, with browser beside main (it may use net, app, skin and platform), and
# only the program's entry point naming browser/. Inside skin/ the layers
# depend one way too: document <- drawing <- windows and controls (these two use
# each other), and every source of the kit lies in one of the layer folders.
#
#   cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

set(_allowed_platform platform)
set(_allowed_skin skin platform)
set(_allowed_app app skin platform)
set(_allowed_net net app skin platform)
set(_allowed_login login net app skin platform)
set(_allowed_main main login net app skin platform)
set(_allowed_browser browser net app skin platform)

set(_faults "")
foreach(folder platform skin app net login main browser)
  file(GLOB_RECURSE _files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(f ${_files})
    file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/.*" "\\1" _target "${line}")
      if(NOT _target IN_LIST _allowed_${folder})
        file(RELATIVE_PATH _rel ${SOURCE_DIR} ${f})
        string(APPEND _faults "  ${_rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

set(_skin_allowed_document document data)
set(_skin_allowed_drawing document drawing data)
set(_skin_allowed_windows document drawing windows controls data)
set(_skin_allowed_controls document drawing windows controls data)
foreach(layer document drawing windows controls)
  file(GLOB_RECURSE _files ${SOURCE_DIR}/skin/${layer}/*.h ${SOURCE_DIR}/skin/${layer}/*.cpp)
  foreach(f ${_files})
    file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"skin/")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"skin/([A-Za-z_]+)/.*" "\\1" _target "${line}")
      if(_target STREQUAL line OR NOT _target IN_LIST _skin_allowed_${layer})
        file(RELATIVE_PATH _rel ${SOURCE_DIR} ${f})
        string(APPEND _faults "  ${_rel} (skin layer ${layer}): ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
file(GLOB _loose ${SOURCE_DIR}/skin/*.h ${SOURCE_DIR}/skin/*.cpp)
foreach(f ${_loose})
  file(RELATIVE_PATH _rel ${SOURCE_DIR} ${f})
  string(APPEND _faults "  ${_rel}: a source of the kit outside its layer folders\n")
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes against the folders' dependency order:\n${_faults}")
endif()
