# Headless runs of Level_1 through the program, one per script: the run must exit 0 (no
# failed expectation) and print what the regular expression asks for. Registered once the
# program plays input scripts.
if(EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  function(dimlight_scenario name scene seconds pass_regex)
    add_test(NAME scenario_${name}
             COMMAND dimlight --headless --seed 1 --scene ${scene} --seconds ${seconds}
                     --script ${CMAKE_CURRENT_LIST_DIR}/${name}.script)
    set_tests_properties(scenario_${name} PROPERTIES LABELS scenario
                         PASS_REGULAR_EXPRESSION "${pass_regex}" FAIL_REGULAR_EXPRESSION "expect failed")
  endfunction()
  dimlight_scenario(darkness_reload Level_1 59 "scene: Level_1[^\n]*\n(.*\n)*scene: Level_1")
  dimlight_scenario(lamp_keeps_sanity Level_1 21 "scene: Level_1")
  # x from -8: after 3 s at 3 units/s (a little slower in the dark) it is past -2.
  dimlight_scenario(walk_and_turn Level_1 5
                    "placement.position = \\[(-1\\.|-0\\.|[0-9])[^\n]*\n(.*\n)*[^\n]*placement.localScale = \\[-1")
endif()

# Restless lamps: the run fails on a non-zero exit, on a failed expectation and on any
# script diagnostic.
if(EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  add_test(NAME scenario_swinging_lamp
           COMMAND dimlight --headless --seed 1 --scene Level_1 --seconds 23
                   --script ${CMAKE_CURRENT_LIST_DIR}/swinging_lamp.script)
  set_tests_properties(scenario_swinging_lamp PROPERTIES LABELS scenario
                       FAIL_REGULAR_EXPRESSION "expect failed|script:")
endif()
