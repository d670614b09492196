# Level_1's flashback flash and hallucination blinks, rendered frame by frame on the
# offscreen GL context and counted by dimlight_flash_check: at most 3 flashes a second
# over any quarter of the screen. The player is put beside each zone and walks in; the
# frames around the flash in and out, and the whole of the blinks, are kept.
#   cmake -DDIMLIGHT=... -DCHECK=... -DWORK=... -P flash_safety.cmake
set(dir ${WORK}/flash_safety)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/flashback ${dir}/hallucination)

# A screenshot every third frame from FIRST to LAST (20 a second: a flash of 3 a second
# still shows as several frames each way). A command runs in the first frame that starts
# at or after its time.
function(shots folder first last out)
  set(text "")
  foreach(frame RANGE ${first} ${last} 3)
    math(EXPR millis "(${frame} * 1000 - 500) / 60")
    math(EXPR whole "${millis} / 1000")
    math(EXPR frac "${millis} % 1000 + 1000")
    string(SUBSTRING "${frac}" 1 3 frac)
    string(LENGTH "00000${frame}" len)
    math(EXPR start "${len} - 6")
    string(SUBSTRING "00000${frame}" ${start} 6 name)
    string(APPEND text "at ${whole}.${frac} screenshot ${dir}/${folder}/shot_${name}.png\n")
  endforeach()
  set(${out} "${${out}}${text}" PARENT_SCOPE)
endfunction()

# The flashback zone (x 256), emptied of its clips so that its end comes 2.25 s after its
# start (the flashes are the same, only closer together), entered at about 0.5 s: the
# flash comes in 0.35 s and clears over 1.2 s, at the start and again at the end. Then
# the collapsed wall (x 243), entered at about 5.4 s: three blinks over 6.5 s. The run
# checks that the covers are up within the captures (the flash at 1 s, the first blink
# closed at 6.6 s); the blinks fall on a dark basement, so they may count no change at all.
set(script "at 0 set Archive/FlashbackZone FlashbackTrigger.clips []\n")
string(APPEND script "at 0 set Player placement.position [258, -40]\nat 0.2 hold <Keyboard>/a 0.5\n")
string(APPEND script "at 1 expect Archive/Flash/Fade UiGroup.opacity > 0.5\n")
shots(flashback 12 300 script)
string(APPEND script "at 5 set Player placement.position [245, -40]\nat 5.1 hold <Keyboard>/a 0.6\n")
string(APPEND script "at 6.6 expect Archive/Blink/Fade UiGroup.opacity > 0.5\n")
shots(hallucination 306 750 script)
string(APPEND script "at 12.6 quit\n")
file(WRITE ${dir}/flash.script "${script}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
                        ${DIMLIGHT} --headless --seed 1 --scene Level_1 --settings-dir ${dir}/settings
                        --script ${dir}/flash.script
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "script:")
  message(FATAL_ERROR "flash_safety: the capture ended with ${rc}\n${out}\n${err}")
endif()
foreach(effect flashback hallucination)
  execute_process(COMMAND ${CHECK} ${dir}/${effect} RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
  message("${effect}:\n${report}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "flash_safety: the ${effect} flashes too often (or could not be read)")
  endif()
endforeach()
