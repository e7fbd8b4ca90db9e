# What a user needs beside Tarvik_client.exe on Windows, installed into one
# directory that can be zipped and run (cmake --install <build> --prefix <dir>):
# the operator's Setting.ini, the Qt libraries, plugins and catalogues it
# loads, libcurl, and the MinGW runtime.
install(TARGETS Tarvik_client RUNTIME DESTINATION .)
# The operator's Setting.ini, the one the Debian package installs, with the
# platform's CRLF lines: without it the login page's path would be empty.
file(READ ${CMAKE_SOURCE_DIR}/packaging/Setting.ini _operator_settings)
string(REPLACE "\n" "\r\n" _operator_settings "${_operator_settings}")
file(WRITE ${CMAKE_BINARY_DIR}/deploy/Setting.ini "${_operator_settings}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/Setting.ini)
install(FILES ${CMAKE_BINARY_DIR}/deploy/Setting.ini DESTINATION .)
foreach(_module Core Gui Widgets Network Xml)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${_module} DESTINATION .)
endforeach()
find_package(CURL REQUIRED)
install(IMPORTED_RUNTIME_ARTIFACTS CURL::libcurl DESTINATION .)
# Plugins lie in folders named after their kind beside the executable, where Qt
# looks first.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION styles)
install(FILES ${TARVIK_QT_CATALOGUES} DESTINATION translations)
if(TARVIK_WEB)
  install(FILES ${CMAKE_SOURCE_DIR}/browser/error.htm DESTINATION .)
endif()
# The MinGW runtime the compiler links against. (For MSVC, windeployqt adds
# the web engine and the compiler's runtime to the installed folder; README.)
if(MINGW)
  foreach(_runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_runtime}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
      message(FATAL_ERROR "The MinGW runtime ${_runtime} was not found (${CMAKE_CXX_COMPILER})")
    endif()
    install(FILES ${_path} DESTINATION .)
  endforeach()
endif()
