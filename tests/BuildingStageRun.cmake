# Plays the "destroy the building" test stage with the AI at the player's controls and
# checks the report: the stage is won, and the building's blast reached the mobs still
# standing when it fell.   -DEXE -DOUT
include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
file(REMOVE_RECURSE ${OUT}.data)
run_game(${OUT} --headless --scene "Building Arena" --stage stages/test/destroy_building.json --seed 1
         --autoplay --seconds 60 --data-dir ${OUT}.data)
report_value(result stageResult)
expect("stageResult" "${result}" win)
report_find(building props kind building)
set(victims -1)
if(building GREATER_EQUAL 0)
  report_value(victims props.${building}.blastVictims)
  report_value(alive props.${building}.alive)
endif()
if(victims LESS 1 OR alive)
  message(FATAL_ERROR "the building's blast reached ${victims} units (alive: ${alive})")
endif()
report_value(kills kills.enemiesKilled)
message(STATUS "won; the blast knocked down ${victims} units; ${kills} enemies killed")
