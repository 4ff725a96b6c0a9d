# The sound settings played through the executable: a run that sets the music to half by
# its slider and then mutes it stores the slider's half and nothing for the mute; the next
# run starts at the stored level, unmuted, in the menu and in Training.
#   -DEXE -DOUT -DSCRIPT
set(data ${OUT}.data)
file(REMOVE_RECURSE ${data})
include(${CMAKE_CURRENT_LIST_DIR}/RunHelpers.cmake)
function(run out)
  run_game(${out} --headless --seed 1 --data-dir ${data} ${ARGN})
  set(report "${report}" PARENT_SCOPE)
endfunction()

run(${OUT}.set.json --seconds 8 --input-script ${SCRIPT})
expect_report(save.BGMVolume 0.5)
expect_report(save.SFXVolume 1.0)
expect_report(audio.bgmDb -80.0)  # muted
# Volume 0.5 between -50 dB and the authored -7 dB.
run(${OUT}.menu.json --seconds 2)
expect_report(audio.bgmDb -28.5)
expect_report(save.BGMVolume 0.5)
run(${OUT}.training.json --seconds 2 --scene Training)
expect_report(audio.bgmDb -28.5)
expect_report(audio.track music/training)
