# Plays one Skirmish battle twice with the same seed and compares the two reports byte
# for byte, then against the recorded report of that battle. Speed work must leave all
# three identical (against the recording, in the fight's own keys). When fighter
# behaviour changes on purpose, record the battle again:
#   cmake -DEXE=build/test/sidebrawl -DOUT=/tmp/replay.json -DUPDATE=ON \
#         -DRECORDED=tests/fixtures/reports/skirmish_autoplay_seed7.json -P tests/BattleReplay.cmake
set(args --headless --scene Skirmish --autoplay --seed 7 --seconds 20)
foreach(run a b)
  file(REMOVE ${OUT}.${run})
  execute_process(COMMAND ${EXE} ${args} --report ${OUT}.${run} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "battle run ${run} exited with ${rc}")
  endif()
endforeach()
file(READ ${OUT}.a first)
file(READ ${OUT}.b second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with the same seed wrote different reports: ${OUT}.a ${OUT}.b")
endif()
if(UPDATE)
  file(WRITE ${RECORDED} "${first}")
  message(STATUS "recorded ${RECORDED}")
  return()
endif()
# Only the fight itself is compared with the recording, so a new report section (or a
# presentation change) does not read as changed play.
set(fight_keys frames hitsDealtByPlayer hitsTakenByPlayer kills player stageResult stageResultSeconds units)
file(READ ${RECORDED} recorded)
foreach(key ${fight_keys})
  string(JSON now ERROR_VARIABLE err_now GET "${first}" ${key})
  string(JSON was ERROR_VARIABLE err_was GET "${recorded}" ${key})
  if(err_now OR err_was OR NOT now STREQUAL was)
    message(FATAL_ERROR "the battle's \"${key}\" differs from the recording ${RECORDED} (see ${OUT}.a). "
                        "If fighter behaviour changed on purpose, record it again (command at the top of tests/BattleReplay.cmake).")
  endif()
endforeach()
message(STATUS "battle report replays and matches ${RECORDED}")
