# Plays a scene headless and checks its mix from the report: no sample at full scale and
# the scene's own track on. ARGS: the run's flags (a ;-list); TRACK: the expected track;
# EXPECT (optional): more report values as a ;-list of path=value, the path's keys joined
# by dots, an array's items joined by commas (audio.tracksStarted=music/menu,music/battle_hero).
# Each run starts on a fresh save of its own.
include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
file(REMOVE_RECURSE ${OUT}.data)
run_game(${OUT} --headless ${ARGS} --data-dir ${OUT}.data)
string(JSON clipped GET "${report}" audio clipped)
string(JSON track GET "${report}" audio track)
string(JSON peak GET "${report}" audio peakDb)
string(JSON limited GET "${report}" audio limitedSeconds)
if(NOT clipped EQUAL 0)
  message(FATAL_ERROR "${clipped} samples of the mix at full scale")
endif()
expect("the track" "${track}" "${TRACK}")
foreach(pair IN LISTS EXPECT)
  string(FIND "${pair}" "=" eq)
  string(SUBSTRING "${pair}" 0 ${eq} path)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${pair}" ${from} -1 want)
  expect_report(${path} "${want}")
endforeach()
message(STATUS "mix ok: ${track}, peak ${peak} dBFS, limiter past 1 dB for ${limited} s")
