# The compile options of test programs and their support library: the
# precompiled headers of a test, and no optimisation. The optimiser took two
# thirds of a test file's compile time, and the tests gain nothing from it:
# the product's libraries they link keep the build's own options. Line tables
# stay, so a sanitizer's report still names files and lines.
include(${CMAKE_CURRENT_LIST_DIR}/Precompile.cmake)

# Qt Test defines the test's absolute source and build directories on every
# compile line (for QFINDTESTDATA, which these tests do not use). In a checkout
# elsewhere, as CI makes, the precompiled header would then be compiled anew,
# and no test file would find its object in ccache.
if(TARGET Qt6::Test)
  get_target_property(_qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER _qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_qt_test_definitions}")
endif()

# The support library <target> precompiles the headers; every test program
# then reuses them.
function(tarvik_test_target target)
  if(target STREQUAL "tarvik_test_support")
    tarvik_precompile(${target} WIDGETS GTEST QTEST)
  else()
    tarvik_precompile_reuse(${target} tarvik_test_support)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0 $<$<CONFIG:RelWithDebInfo>:-g1>)
  endif()
endfunction()

# Gives the definitions (NAME=VALUE, absolute paths of the checkout and the
# build) only to the files of <exe> that name one of them, or include the main
# window's fixture, which does. Every other file's compile line is then the same
# in any checkout, so a checkout elsewhere finds its object in ccache. A test
# file is read again when it changes, so a new use is seen.
function(tarvik_test_definitions exe)
  get_target_property(_sources ${exe} SOURCES)
  foreach(_src ${_sources})
    if(_src MATCHES "\\.cpp$")
      file(READ ${_src} _text)
      if(_text MATCHES "TARVIK_(SOURCE_DIR|BINARY_DIR|DEMO_SERVER)|MainWndFixture\\.h")
        set_property(SOURCE ${_src} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
      endif()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src})
    endif()
  endforeach()
endfunction()
