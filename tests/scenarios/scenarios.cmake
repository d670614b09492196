# Headless runs of the game through the program, one per script. Every scenario goes
# through run_scenario.cmake, which fails it on a non-zero exit, on any "script:" line, on a
# failed expectation, on the `fail` pattern, and when the `pass` pattern is missing.
#   dimlight_run_scenario(name pass fail timeout program-args...)   ("" for none)
# The patterns are named parameters, not keyword lists: a CMake list would split them at
# their brackets.
function(dimlight_run_scenario name pass fail timeout)
  if(NOT timeout)
    set(timeout 120)
  endif()
  add_test(NAME scenario_${name}
           COMMAND ${CMAKE_COMMAND} "-DPASS=${pass}" "-DFAIL=${fail}"
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_scenario.cmake -- $<TARGET_FILE:dimlight> ${ARGN})
  set_tests_properties(scenario_${name} PROPERTIES LABELS scenario TIMEOUT ${timeout})
endfunction()

# A Level_1 (or other scene) run of `seconds` with the script tests/scenarios/NAME.script.
function(dimlight_scenario name scene seconds pass_regex)
  dimlight_run_scenario(${name} "${pass_regex}" "" ""
                        --headless --seed 1 --scene ${scene} --seconds ${seconds}
                             --script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.script)
endfunction()

dimlight_scenario(darkness_reload Level_1 59 "scene: Level_1[^\n]*\n(.*\n)*scene: Level_1")
dimlight_scenario(lamp_keeps_sanity Level_1 21 "scene: Level_1")
# x from -8: after 3 s at 3 units/s (a little slower in the dark) it is past -2.
dimlight_scenario(walk_and_turn Level_1 5
                  "placement.position = \\[(-1\\.|-0\\.|[0-9])[^\n]*\n(.*\n)*[^\n]*placement.localScale = \\[-1")

# The gate itself: a script whose command fails while the program runs must fail its
# scenario, though the program survives it and prints what a pattern would accept.
dimlight_run_scenario(gate_catches_script_errors "scene: Level_1" "" ""
                      --headless --seed 1 --scene Level_1 --seconds 2
                           --script ${CMAKE_CURRENT_LIST_DIR}/gate_broken.script)
set_tests_properties(scenario_gate_catches_script_errors PROPERTIES WILL_FAIL TRUE)

# Restless lamps: the swinging lamp's run.
dimlight_scenario(swinging_lamp Level_1 23 "")
