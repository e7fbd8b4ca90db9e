# The executable's Windows resources (icon and version record) from the skin's
# own files, so that the Windows build shows the same icon and version as the
# program's resource store: tarvik_windows_resources(<target>).
set(_tarvik_rc_dir ${CMAKE_CURRENT_LIST_DIR})

function(tarvik_windows_resources target)
  get_filename_component(_data ${_tarvik_rc_dir}/../skin/data ABSOLUTE)
  set(TARVIK_RC_ICON_PNG ${_data}/icon128.png)
  file(SIZE ${TARVIK_RC_ICON_PNG} TARVIK_RC_ICON_SIZE)
  # version.txt holds KEY=VALUE lines.
  file(STRINGS ${_data}/version.txt _lines)
  foreach(_line ${_lines})
    if(_line MATCHES "^([A-Za-z]+)=(.*)$")
      set(TARVIK_RC_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  string(REPLACE "." "," TARVIK_RC_FILEVERSION "${TARVIK_RC_FileVersion}")
  string(REPLACE "." "," TARVIK_RC_PRODUCTVERSION "${TARVIK_RC_ProductVersion}")
  set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${_tarvik_rc_dir}/Tarvik_client.rc.in ${_rc} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_data}/version.txt ${TARVIK_RC_ICON_PNG})
  target_sources(${target} PRIVATE ${_rc})
endfunction()
