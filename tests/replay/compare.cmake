# Runs the replay tool on a script and compares its output and exit status
# with the expected ones (status 0 unless STATUS is given).
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
# SEPARATORS, when given, names the script's decimal and thousands separators.
set(options)
if(DEFINED SEPARATORS)
  set(options --separators ${SEPARATORS})
endif()
execute_process(COMMAND ${REPLAY} ${options} ${SCRIPT} OUTPUT_VARIABLE actual ERROR_VARIABLE diagnostics
                RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "replay exited with ${status}, expected ${STATUS}: ${diagnostics}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "replay output differs.\n--- expected\n${expected}\n--- actual\n${actual}")
endif()
if(DEFINED EXPECTED_ERROR AND NOT diagnostics MATCHES "${EXPECTED_ERROR}")
  message(FATAL_ERROR "replay diagnostics '${diagnostics}' do not match '${EXPECTED_ERROR}'")
endif()
