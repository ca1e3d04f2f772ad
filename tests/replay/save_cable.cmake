# save-cable through the replay tool, as "Save as my cable" saves: into
# $XDG_DATA_HOME, keeping what the user's file holds besides; two runs
# saving at once keep every cable; the list commands take no arguments.
#   REPLAY, WORK (a folder of this test's own), SOURCE (tests/replay)
set(data ${WORK}/data)
set(file ${data}/dresk-transmission-line-calculator/cables.ini)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${data}/dresk-transmission-line-calculator)
# The user's own file: a comment, an entry refused for its one loss point,
# one for the control character in its name, and one that loads.
string(ASCII 1 control)
string(CONCAT users "# by hand\n[One point]\nkind = x\nimpedance = 50\nvelocity = 0.8\nloss = 10:1\nsource = me\n\n"
          "[bell${control}name]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = me\n\n"
          "[Attic coax]\nkind = x\nimpedance = 75\nvelocity = 0.82\nsource = me\n")
file(WRITE ${file} "${users}")

function(run_replay script out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} ${REPLAY} ${script}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}: ${err}")
  endif()
  string(REPLACE "${data}" "DATA" out "${out}")
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

run_replay(${SOURCE}/save_cable.txt actual)
# Of the list, the user's own cables count here; the shipped ones have tests of their own.
string(REGEX REPLACE "\ncable\t[^\n]*" "" shipped_gone "\n${actual}")
string(REGEX MATCHALL "\ncable\t(Junk box RG-58|Attic coax)\t[^\n]*" own "\n${actual}")
string(REPLACE ";" "" own "${own}")
string(FIND "${shipped_gone}" "\nrefused\t" at)
string(SUBSTRING "${shipped_gone}" 1 ${at} before)
string(SUBSTRING "${shipped_gone}" ${at} -1 after)
string(SUBSTRING "${own}${after}" 1 -1 after)
set(actual "${before}${after}")
file(READ ${SOURCE}/save_cable.expected expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "replay output differs.\n--- expected\n${expected}\n--- actual\n${actual}")
endif()
file(READ ${file} after)
string(FIND "${after}" "${users}" kept)
if(NOT kept EQUAL 0)
  message(FATAL_ERROR "the user's entries were not kept byte for byte:\n${after}")
endif()

# Two runs at once (execute_process runs its commands side by side, the
# first one's output piped into the second, so it goes to /dev/null: the
# second may end first), each saving 100 cables of its own.
foreach(who Alpha Beta)
  set(lines "")
  foreach(i RANGE 1 100)
    string(APPEND lines "save-cable 0.66 ${who} ${i}\n")
  endforeach()
  file(WRITE ${WORK}/${who}.txt "${lines}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} sh -c "\"$0\" \"$1\" >/dev/null"
                        ${REPLAY} ${WORK}/Alpha.txt
                COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} ${REPLAY} ${WORK}/Beta.txt
                OUTPUT_QUIET RESULTS_VARIABLE statuses TIMEOUT 300)
if(NOT statuses STREQUAL "0;0")
  message(FATAL_ERROR "the two runs exited with ${statuses}")
endif()
file(WRITE ${WORK}/list.txt "cables\n")
run_replay(${WORK}/list.txt listed)
foreach(who Alpha Beta)
  foreach(i RANGE 1 100)
    string(FIND "${listed}" "cable\t${who} ${i}\t0.66\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${who} ${i} was lost:\n${listed}")
    endif()
  endforeach()
endforeach()

# The list commands take no arguments, as copy-all takes none.
foreach(command "cables x" "materials x")
  file(WRITE ${WORK}/extra.txt "${command}\n")
  execute_process(COMMAND ${REPLAY} ${WORK}/extra.txt OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR NOT err MATCHES "line 1: .* takes no arguments" OR NOT out STREQUAL "")
    message(FATAL_ERROR "'${command}': exit status ${status}, '${err}', printed '${out}'")
  endif()
endforeach()
