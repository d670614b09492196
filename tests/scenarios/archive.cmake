# Level_1's archive with the player's input: the flashback with its voice and captions, the
# hallucination into the flooded archive and back, the glowing spot and the hidden room's
# batteries (archive.script). The run must end with 0 and print no `script:` diagnostic,
# every flashback line must sound and be captioned, and the level must never reload.
#   cmake -DDIMLIGHT=... -DSCRIPT=... -DWORK=... -P archive.cmake
execute_process(COMMAND ${DIMLIGHT} --headless --seed 1 --scene Level_1 --trace-audio
                        --settings-dir ${WORK}/archive_settings --script ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "archive: the run ended with ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "script:")
  message(FATAL_ERROR "archive: the script could not run as written\n${err}")
endif()
foreach(line 0 1 2)
  if(NOT out MATCHES "audio: sounds/flashback/memory_${line}.ogg source=Archive/FlashbackZone")
    message(FATAL_ERROR "archive: flashback line ${line} never played\n${out}")
  endif()
endforeach()
foreach(caption "Owen Marlow: Clara" "Owen Marlow: I kept the lights on" "Owen Marlow: What was your face like")
  if(NOT out MATCHES "Captions/Line UiText.text = \"([^\"]*\\\\n)?${caption}")
    message(FATAL_ERROR "archive: no caption '${caption}'\n${out}")
  endif()
endforeach()
# Where the blinks put the player: the flooded archive, the archive again, the hidden room,
# and the archive once more through the hidden room's door.
string(REGEX MATCHALL "dump t=[0-9.]+ scene=Level_1 Player placement.position = [^\n]*" places "${out}")
set(expected "= .2[4-6][0-9][.0-9]*,-(79\\.9|80\\.0)" "= .23[6-9][.0-9]*,-(39\\.9|40\\.0)"
             "= .23[3-9][.0-9]*,-(159\\.9|160\\.0)" "= .23[5-7][.0-9]*,-(39\\.9|40\\.0)")
list(LENGTH places count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "archive: expected four dumps of the player's place, got ${count}\n${out}")
endif()
foreach(i 0 1 2 3)
  list(GET places ${i} place)
  list(GET expected ${i} pattern)
  if(NOT place MATCHES "${pattern}")
    message(FATAL_ERROR "archive: place ${i} is wrong: ${place}")
  endif()
endforeach()
string(REGEX MATCHALL "scene: Level_1" loads "${out}")
list(LENGTH loads count)
if(NOT count EQUAL 1 OR out MATCHES "Player is Dead")
  message(FATAL_ERROR "archive: the player died on the way\n${out}")
endif()
