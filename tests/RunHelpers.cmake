# Helpers of the tests that play the executable (EXE) and read its --report:
#   include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)

# run_game(<report file> <flag>...): runs the game with the flags and `--report <file>`;
# fails the test when it exits non-zero, else sets `report` in the caller to the report.
# A caller's own wrapper passes it on with set(report "${report}" PARENT_SCOPE).
function(run_game out)
  file(REMOVE ${out})
  execute_process(COMMAND ${EXE} ${ARGN} --report ${out} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " flags "${ARGN}")
    message(FATAL_ERROR "run exited with ${rc}: ${flags}")
  endif()
  file(READ ${out} report)
  set(report "${report}" PARENT_SCOPE)
endfunction()

# expect(<what> <got> <want>): fails, naming what, unless got and want are the same text.
function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${what} is \"${got}\", expected \"${want}\"")
  endif()
endfunction()

# report_value(<var> <path>): the value in `report` at a path of keys joined by dots
# (audio.track, menu.stageBoxes.1.unlocked); an array reads as its items joined by commas.
# Fails when the report has nothing there.
function(report_value var path)
  string(REPLACE "." ";" keys "${path}")
  string(JSON type ERROR_VARIABLE err TYPE "${report}" ${keys})
  if(err)
    message(FATAL_ERROR "the report has no ${path}")
  endif()
  if(type STREQUAL "ARRAY")
    string(JSON n LENGTH "${report}" ${keys})
    set(items "")
    if(n GREATER 0)
      math(EXPR last "${n} - 1")
      foreach(i RANGE ${last})
        string(JSON item GET "${report}" ${keys} ${i})
        list(APPEND items "${item}")
      endforeach()
    endif()
    string(REPLACE ";" "," got "${items}")
  else()
    string(JSON got GET "${report}" ${keys})
  endif()
  set(${var} "${got}" PARENT_SCOPE)
endfunction()

# expect_report(<path> <want>): expect() on the report's value at the path.
function(expect_report path want)
  report_value(got "${path}")
  expect("${path}" "${got}" "${want}")
endfunction()

# report_find(<var> <array path> <key> <value>): the index of the first item of the
# report's array whose <key> is <value>, or -1.
function(report_find var array key value)
  string(REPLACE "." ";" keys "${array}")
  string(JSON n LENGTH "${report}" ${keys})
  set(${var} -1 PARENT_SCOPE)
  if(n EQUAL 0)
    return()
  endif()
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON item ERROR_VARIABLE err GET "${report}" ${keys} ${i} ${key})
    if(NOT err AND "${item}" STREQUAL "${value}")
      set(${var} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
