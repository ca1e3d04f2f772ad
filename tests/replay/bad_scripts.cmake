# The replay tool on what is no script: each stops with exit status 2 and a
# message saying why, and prints nothing of a run.
set(long ${WORK}/long-line.txt)
string(REPEAT "x" 1048577 line)
file(WRITE ${long} "# a comment first\n${line}\n")
set(cases
  "${WORK}|is a directory"
  "/dev/zero|line 1: a NUL byte"
  "${WORK}/missing.txt|cannot open .*missing.txt: No such file"
  "${long}|line 2: longer than 1048576 characters")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 script)
  list(GET parts 1 wanted)
  execute_process(COMMAND ${REPLAY} ${script} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
                  TIMEOUT 20)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${script}: exit status '${status}', expected 2 (${err})")
  endif()
  if(NOT err MATCHES "${wanted}")
    message(FATAL_ERROR "${script}: message '${err}' does not say '${wanted}'")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${script}: printed '${out}'")
  endif()
endforeach()
file(REMOVE ${long})
