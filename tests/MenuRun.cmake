# The menu played through the executable by tapping named elements, checked on the report.
#   -DEXE -DOUT -DSCRIPTS
# 1. A save with three hero stages cleared: boxes 1-4 open and 5 shut, the second look
#    locked (it asks for four), and box 2 leads into "Building Arena" with the second stage.
# 2. A fresh save on autoplay: the hero pick starts the tutorial battle on stage 1, nobody
#    taps through the tutorial yet the fight is won, and the way back shows box 2 open.
include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
function(play name seconds script)
  run_game(${OUT}.${name}.json --headless --scene Menu --seed 1 --seconds ${seconds} --data-dir ${OUT}.${name}.data
           --input-script ${script} ${ARGN})
  set(report "${report}" PARENT_SCOPE)
endfunction()
function(seed name)
  file(REMOVE_RECURSE ${OUT}.${name}.data)
  file(WRITE ${OUT}.${name}.data/settings.json "{\"floats\":{},\"ints\":{\"TutorialDone\":1,\"unlockedHeroStage\":3},\"strings\":{}}")
endfunction()
set(toStrip "3.0 tap Play Button\n5.0 tap Hero Side\n5.8 tap Campaign Button\n")

seed(strip)
file(WRITE ${OUT}.strip.script "${toStrip}7.0 tap Costume Right\n")
play(strip 8 ${OUT}.strip.script)
string(JSON screen GET "${report}" menu screen)
expect("screen" "${screen}" ChooseStage)
set(open "")
foreach(i RANGE 0 4)
  string(JSON u GET "${report}" menu stageBoxes ${i} unlocked)
  string(APPEND open "${u} ")
endforeach()
expect("boxes 1-5 unlocked" "${open}" "ON ON ON ON OFF ")
string(JSON shown GET "${report}" menu costumePickers 0 shown)
string(JSON locked GET "${report}" menu costumePickers 0 shownLocked)
string(JSON stored GET "${report}" menu selectedHeroCostume)
expect("costume shown after the right arrow" "${shown} ${locked} ${stored}" "1 ON 0")

seed(box2)
file(WRITE ${OUT}.box2.script "${toStrip}6.5 tap Stage Box 2\n")
play(box2 10 ${OUT}.box2.script)
string(JSON loads GET "${report}" sceneLoads)
string(JSON stage GET "${report}" stage path)
expect("box 2: scene loads" "${loads}" "[ \"Menu\", \"Building Arena\" ]")
expect("box 2: stage" "${stage}" stages/campaign/hero_02.json)

file(REMOVE_RECURSE ${OUT}.fresh.data)
play(fresh 100 ${SCRIPTS}/menu_win_and_back.txt --autoplay)
string(JSON loads GET "${report}" sceneLoads)
string(JSON unlocked GET "${report}" save unlockedHeroStage)
string(JSON tutorial GET "${report}" save TutorialDone)
string(JSON box2 GET "${report}" menu stageBoxes 1 unlocked)
string(JSON box3 GET "${report}" menu stageBoxes 2 unlocked)
expect("fresh: scene loads" "${loads}" "[ \"Menu\", \"Building Arena\", \"Menu\" ]")
expect("fresh: unlocked, tutorial done, boxes 2 and 3" "${unlocked} ${tutorial} ${box2} ${box3}" "1 1 ON OFF")
