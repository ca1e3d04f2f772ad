# Runs the replay tool on a script and compares its output with the expected
# text.
execute_process(COMMAND ${REPLAY} ${SCRIPT} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "replay exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "replay output differs.\n--- expected\n${expected}\n--- actual\n${actual}")
endif()
