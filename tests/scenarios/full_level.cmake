# Level_1 from the first step to the credits, with the player's input only (no `set`).
#
# The template (full_level.script.in) is a script whose lines may be timed relative to the
# line before: `+D COMMAND ...` runs D seconds after the previous line's time (`at T` sets
# it). The line `@code` stands for the entry of the telephone's code on the fuse lock: it
# becomes pointer clicks on the arrows, in a fixed window of 4.5 s, so the times after it
# never depend on the code.
#
# Lines `+D screenshot FILE` mark the beats whose pictures the readability check measures
# (-DLOOK=DIR: the pictures, their figures and a contact sheet go to DIR); without LOOK, and
# in the first run, they are left out, so the walkthrough runs without drawing.
#
# The code is only known once the telephone has rung, so the level is played twice with the
# same seed: the first run stops at `@code` and its dump of Telephone.code gives the digits;
# the second run is the same up to there and enters them. The second run must end in the main
# menu after the credits, with Level_1 loaded only once (the player never died).
#   cmake -DDIMLIGHT=... -DTEMPLATE=... -DWORK=... [-DLOOK=DIR] -P full_level.cmake
include(${CMAKE_CURRENT_LIST_DIR}/scenario_common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/readability_check.cmake)

set(run ${DIMLIGHT} --headless --seed 1 --scene Level_1 --settings-dir ${WORK}/full_level_settings)

# Seconds "12", "12.5", "12.25" as hundredths, and back.
function(hundredths_of text out)
  if(NOT text MATCHES "^([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "full_level: bad time '${text}'")
  endif()
  set(whole ${CMAKE_MATCH_1})
  set(frac "${CMAKE_MATCH_3}00")
  string(SUBSTRING "${frac}" 0 2 frac)
  string(REGEX REPLACE "^0" "" frac "${frac}")
  if(frac STREQUAL "")
    set(frac 0)
  endif()
  math(EXPR value "${whole} * 100 + ${frac}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Writes the template out as a plain script. With CODE empty the script stops at `@code`.
function(expand_template code out_file)
  file(STRINGS ${TEMPLATE} lines)
  set(t 0)
  set(script "")
  set(lineno 0)
  foreach(line IN LISTS lines)
    math(EXPR lineno "${lineno} + 1")
    if(line MATCHES "^\\+([0-9.]+) (.*)$")
      hundredths_of(${CMAKE_MATCH_1} d)
      set(rest "${CMAKE_MATCH_2}")
      math(EXPR t "${t} + ${d}")
      seconds_of(${t} at)
      if(keep_pictures OR NOT rest MATCHES "^screenshot ")
        string(APPEND script "at ${at} ${rest}\n")
      endif()
    elseif(line MATCHES "^at ([0-9.]+) ")
      hundredths_of(${CMAKE_MATCH_1} t)
      string(APPEND script "${line}\n")
    elseif(line STREQUAL "@code")
      if(code STREQUAL "")
        seconds_of(${t} at)
        string(APPEND script "at ${at} quit\n")
        break()
      endif()
      # Each display counts from 0 the short way round to its digit, 0.15 s a click.
      foreach(i RANGE 0 5)
        set(slot ${t})
        string(SUBSTRING "${code}" ${i} 1 digit)
        if(digit GREATER 5)
          math(EXPR clicks "10 - ${digit}")
          set(arrow Down${i})
        else()
          set(clicks ${digit})
          set(arrow Up${i})
        endif()
        while(clicks GREATER 0)
          math(EXPR tc "${slot} + 5")
          seconds_of(${slot} at)
          seconds_of(${tc} at_click)
          string(APPEND script "at ${at} pointer-at FuseBoxView/CodeLock/${arrow}\n"
                               "at ${at_click} click\n")
          math(EXPR slot "${slot} + 15")
          math(EXPR clicks "${clicks} - 1")
        endwhile()
        math(EXPR t "${t} + 75")
      endforeach()
    elseif(line MATCHES "^[ \t]*(#.*)?$")
      string(APPEND script "${line}\n")
    else()
      message(FATAL_ERROR "full_level: ${TEMPLATE}:${lineno}: neither `at T`, `+D` nor `@code`: ${line}")
    endif()
  endforeach()
  file(WRITE ${out_file} "${script}")
endfunction()

expand_template("" ${WORK}/full_level_to_code.script)
execute_process(COMMAND ${run} --script ${WORK}/full_level_to_code.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
check_run("the run up to the fuse lock" "${rc}" "${out}" "${err}")
telephone_code_of("${out}" code)

set(pictures "")
if(LOOK)
  file(REMOVE_RECURSE ${LOOK})
  set(keep_pictures ON)
  set(pictures --screenshots ${LOOK} --readability Player)
endif()
expand_template("${code}" ${WORK}/full_level.script)
execute_process(COMMAND ${run} --script ${WORK}/full_level.script ${pictures}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORK}/full_level.out "${out}")
check_run("the whole level" "${rc}" "${out}" "${err}")
if(out MATCHES "log: Player is Dead")
  message(FATAL_ERROR "the player died on the way:\n${out}")
endif()
string(REGEX MATCHALL "scene: Level_1\n" loads "${out}")
list(LENGTH loads load_count)
if(NOT load_count EQUAL 1)
  message(FATAL_ERROR "Level_1 was loaded ${load_count} times (the player died):\n${out}")
endif()
# In order: the lock read the code, then the main menu loaded (string(FIND), not a regular
# expression: CMake's backtracks for minutes over a whole run's output).
string(FIND "${out}" "log: ${code}\n" at_code)
string(FIND "${out}" "scene: MainMenu\n" at_menu)
if(at_code EQUAL -1 OR at_menu LESS at_code)
  message(FATAL_ERROR "the lock never read ${code}, or the credits never ended in the main menu:\n${out}")
endif()
message(STATUS "Level_1 played through with code ${code}; the credits ended in the main menu")
if(LOOK)
  check_readability("${out}" ${LOOK})
endif()
