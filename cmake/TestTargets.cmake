# The compile options of test programs and their support library: the
# precompiled headers of a test, and no optimisation. The optimiser took two
# thirds of a test file's compile time, and the tests gain nothing from it:
# the product's libraries they link keep the build's own options. Line tables
# stay, so a sanitizer's report still names files and lines.
include(${CMAKE_CURRENT_LIST_DIR}/Precompile.cmake)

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
