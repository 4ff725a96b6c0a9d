# The first battle on a fresh save is the tutorial, played from the menu through the
# executable: picking a side starts it, its overlay holds the game until four fresh taps
# have stepped through it, and then "TutorialDone" is 1 in the save folder. On the same
# save the next side pick opens the side's menu instead of another tutorial battle.
#   -DEXE -DOUT
# Taps: the menu's Play button, then the hero standing on the left of the side picker
# (reference pixels, y down), then the overlay's steps once the battle is up.
set(pick "4 tap Play Button\n7 pointer-down 300 420\n7.05 pointer-up 300 420\n")
set(steps "")
foreach(t 12 13 14 15)
  string(APPEND steps "${t} pointer-down 640 300\n${t}.05 pointer-up 640 300\n")
endforeach()
file(REMOVE_RECURSE ${OUT}.data)

include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
function(play seconds script out)
  file(WRITE ${out}.script "${script}")
  run_game(${out} --headless --seed 1 --seconds ${seconds} --data-dir ${OUT}.data --input-script ${out}.script)
  set(report "${report}" PARENT_SCOPE)
endfunction()

# Before the taps: the tutorial holds the battle.
play(11.5 "${pick}" ${OUT}.open.json)
string(JSON scene GET "${report}" scene)
string(JSON open GET "${report}" objectiveHud tutorialOpen)
string(JSON scale GET "${report}" pause timeScale)
if(NOT scene STREQUAL "Building Arena" OR NOT open OR NOT scale EQUAL 0)
  message(FATAL_ERROR "picking a side on a fresh save: scene \"${scene}\", tutorial open ${open}, time scale ${scale}")
endif()
file(REMOVE_RECURSE ${OUT}.data)

play(17 "${pick}${steps}" ${OUT}.done.json)
string(JSON open GET "${report}" objectiveHud tutorialOpen)
string(JSON shown GET "${report}" objectiveHud tutorialShown)
string(JSON scale GET "${report}" pause timeScale)
file(READ ${OUT}.data/settings.json stored)
string(JSON done GET "${stored}" ints TutorialDone)
if(open OR NOT shown OR NOT scale EQUAL 1 OR NOT done EQUAL 1)
  message(FATAL_ERROR "after the steps: open ${open}, shown ${shown}, time scale ${scale}, TutorialDone ${done}")
endif()

play(9 "${pick}" ${OUT}.next.json)
string(JSON scene GET "${report}" scene)
string(JSON screen GET "${report}" menu screen)
if(NOT scene STREQUAL "Menu" OR NOT screen STREQUAL "SideSelected")
  message(FATAL_ERROR "the next side pick went to ${scene} / ${screen}, expected the side's menu")
endif()
message(STATUS "tutorial on the first battle, TutorialDone ${done}, then the side menu")
