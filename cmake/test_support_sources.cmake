# The sources of the test-support library, dresk_test_support: what the tests
# and the fuzz targets share. The fuzz build (its own clang project under
# tools/fuzz) compiles the fuzz checks from here too.
#   DRESK_ROOT: the repository's top directory, set before the include.

# Files and temporary directories, and the check for texts that spell out
# no number.
set(DRESK_TEST_SUPPORT_COMMON_SOURCES
  tests/support/files.cpp
  tests/support/nan_inf.cpp)

# The random-use soak of the window model.
set(DRESK_TEST_SUPPORT_SOAK_SOURCES
  tests/support/soak_generator.cpp
  tests/support/soak_harness.cpp
  tests/support/soak_runs.cpp
  tests/support/soak_script.cpp)

set(DRESK_TEST_SUPPORT_SOURCES "")
foreach(source IN LISTS DRESK_TEST_SUPPORT_COMMON_SOURCES DRESK_TEST_SUPPORT_SOAK_SOURCES)
  list(APPEND DRESK_TEST_SUPPORT_SOURCES ${DRESK_ROOT}/${source})
endforeach()
