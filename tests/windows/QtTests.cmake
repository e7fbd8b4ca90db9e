# The client's tests for Windows, in the client's own build (cmake/mingw-w64-qt.cmake):
# the kit, the application, the login and the main window's display-free rules,
# whatever needs neither the web engine nor a server program of this machine.
# Each program is one CTest test run whole through CMAKE_CROSSCOMPILING_EMULATOR
# (Wine, set by scripts/test-windows-gui): a program per case would start Wine
# hundreds of times. The platform layer's own tests are in tests/windows.

# GoogleTest from Debian's sources, built for Windows.
set(TARVIK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TARVIK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Support: the test main and the helpers that start no Linux program.
file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../support/*.h)
list(FILTER _support EXCLUDE REGEX "(BrowserTlsServer|HttpDemoServer|SquidProxy|TlsTrust|FullBacklog)\\.h$")
add_library(tarvik_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/../support/TestMain.cpp ${_support})
target_include_directories(tarvik_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_SOURCE_DIR})
target_link_libraries(tarvik_test_support PUBLIC gtest gmock Qt6::Widgets Qt6::Network Qt6::Test tarvik_login)
tarvik_test_target(tarvik_test_support)

function(tarvik_windows_test_program exe sources)
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE tarvik_test_support ${ARGN})
  tarvik_test_target(${exe})
  tarvik_test_definitions(${exe} TARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TARVIK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${exe} COMMAND ${exe})
  set_tests_properties(${exe} PROPERTIES TIMEOUT 900)
endfunction()

set(_tests ${CMAKE_CURRENT_LIST_DIR}/..)
file(GLOB _app CONFIGURE_DEPENDS ${_tests}/app/*Test.cpp)
# These kill a writer half-way with fork() and signals, which Windows has not.
list(FILTER _app EXCLUDE REGEX "(ProfileFileDisk|SettingsKill)Test\\.cpp$")
tarvik_windows_test_program(test_app "${_app}" tarvik_app tarvik_skin_data)
# Qt's catalogues lie beside the program, as in the deployed client.
target_compile_definitions(test_app PRIVATE TARVIK_WITHOUT_WEB_ENGINE)
tarvik_windows_translations(test_app $<TARGET_FILE_DIR:test_app>/translations)
file(GLOB _skin CONFIGURE_DEPENDS ${_tests}/skin/*Test.cpp ${_tests}/skin/*.h)
tarvik_windows_test_program(test_skin "${_skin}" tarvik_skin tarvik_skin_data)
# Left out here: the bitmaps' regeneration needs the skin painter, a Linux
# tool; and the resting-pointer cases, which wait for the window system to
# report a pointer the program moved: Wine on the test display does not
# report such a move back to the window at all.
set_property(TEST test_skin PROPERTY ENVIRONMENT
             "GTEST_FILTER=-SkinBitmaps.PainterRegeneratesTheCommittedFiles:PointerState.*")
# The post's and the login's tests that talk to no server.
tarvik_windows_test_program(test_net
  "${_tests}/net/CookieStoreTest.cpp;${_tests}/net/RedirectRuleTest.cpp" tarvik_net tarvik_skin_data)
tarvik_windows_test_program(test_login
  "${_tests}/login/FormEncodeTest.cpp;${_tests}/login/LoginReplyTest.cpp;${_tests}/login/ServerCodePageTest.cpp;${_tests}/login/LoginWndAccessibilityTest.cpp"
  tarvik_login tarvik_skin_data)
file(GLOB _main_rules CONFIGURE_DEPENDS ${_tests}/main/*Test.cpp)
list(FILTER _main_rules EXCLUDE REGEX "(EndToEndTest|HtmlWndCtrlTest)\\.cpp$")
tarvik_windows_test_program(test_main_rules "${_main_rules}" tarvik_main_rules)
