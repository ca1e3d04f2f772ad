# The sources of the test-support library, dresk_test_support: what the tests
# and the fuzz targets share. The fuzz build (its own clang project under
# tools/fuzz) compiles the fuzz checks from here too.
#   DRESK_ROOT: the repository's top directory, set before the include.

# The fuzz targets' checks, with the whole-file reads and writes and the
# check for texts that spell out no number.
set(DRESK_FUZZ_CHECK_SOURCES
  ${DRESK_ROOT}/tests/support/files.cpp
  ${DRESK_ROOT}/tests/support/fuzz_checks.cpp
  ${DRESK_ROOT}/tests/support/nan_inf.cpp)

# All of it: the fuzz checks and the random-use soak of the window model.
set(DRESK_TEST_SUPPORT_SOURCES
  ${DRESK_FUZZ_CHECK_SOURCES}
  ${DRESK_ROOT}/tests/support/soak_generator.cpp
  ${DRESK_ROOT}/tests/support/soak_harness.cpp
  ${DRESK_ROOT}/tests/support/soak_runs.cpp
  ${DRESK_ROOT}/tests/support/soak_script.cpp)
