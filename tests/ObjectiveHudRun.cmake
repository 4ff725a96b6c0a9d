# Plays the 60 s survive stage headless and reads the objective display from the report:
# ten seconds into the countdown it reads 00:50 (a second either way), at the end the
# line is ticked and the stage is won.
#   -DEXE -DOUT
set(stage stages/test/survive_60.json)
include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
function(play seconds out)
  file(REMOVE_RECURSE ${OUT}.data)
  run_game(${out} --headless --scene "Building Arena" --stage ${stage} --seed 1 --seconds ${seconds}
           --data-dir ${OUT}.data)
  set(report "${report}" PARENT_SCOPE)
endfunction()

# Play is ready and the countdown starts 2.1 s into the run (0.1 + 0.5 + 1.0 s to the
# intro, then 0.5 s into it).
play(12.1 ${OUT}.10s.json)
set(early "${report}")
string(JSON countdown GET "${early}" objectiveHud countdown)
if(NOT countdown MATCHES "^00:(49|50|51)$")
  message(FATAL_ERROR "after 10 s of the countdown it reads \"${countdown}\", expected 00:50")
endif()
string(JSON met GET "${early}" objectiveHud lines 0 met)
if(met)
  message(FATAL_ERROR "the survive line is ticked with 50 s to go")
endif()

play(64 ${OUT}.end.json)
set(late "${report}")
string(JSON result GET "${late}" stageResult)
string(JSON met GET "${late}" objectiveHud lines 0 met)
string(JSON text GET "${late}" objectiveHud lines 0 text)
if(NOT result STREQUAL "win" OR NOT met)
  message(FATAL_ERROR "after 60 s: stageResult \"${result}\", line \"${text}\" met=${met}; expected a won stage and a ticked line")
endif()
message(STATUS "countdown ${countdown} after 10 s; \"${text}\" ticked, stage ${result}")
