# The sound settings played through the executable: a run that sets the music to half by
# its slider and then mutes it stores the slider's half and nothing for the mute; the next
# run starts at the stored level, unmuted, in the menu and in Training.
#   -DEXE -DOUT -DSCRIPT
set(data ${OUT}.data)
file(REMOVE_RECURSE ${data})
function(run out)
  file(REMOVE ${out})
  execute_process(COMMAND ${EXE} --headless --seed 1 --data-dir ${data} ${ARGN} --report ${out}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run exited with ${rc}: ${ARGN}")
  endif()
  file(READ ${out} report)
  set(report "${report}" PARENT_SCOPE)
endfunction()
function(expect what want)
  string(REPLACE "." ";" keys "${what}")
  string(JSON got GET "${report}" ${keys})
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${what} is \"${got}\", expected \"${want}\"")
  endif()
endfunction()

run(${OUT}.set.json --seconds 8 --input-script ${SCRIPT})
expect(save.BGMVolume 0.5)
expect(save.SFXVolume 1.0)
expect(audio.bgmDb -80.0)  # muted
# Volume 0.5 between -50 dB and the authored -7 dB.
run(${OUT}.menu.json --seconds 2)
expect(audio.bgmDb -28.5)
expect(save.BGMVolume 0.5)
run(${OUT}.training.json --seconds 2 --scene Training)
expect(audio.bgmDb -28.5)
expect(audio.track music/training)
