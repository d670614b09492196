# Headless runs of Level_1 for the shadow entity in the basement corridor, each judged by
# run_and_match.cmake: exit 0, no script diagnostic, no failed expectation, the PASS
# pattern seen and the FAIL pattern not.
if(TARGET dimlight AND EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  function(entity_scenario name seconds pass fail)
    add_test(NAME scenario_${name}
             COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                     "-DARGS=--headless;--seed;1;--scene;Level_1;--seconds;${seconds};--script;${CMAKE_CURRENT_LIST_DIR}/${name}.script"
                     "-DPASS=${pass}" "-DFAIL=${fail}" -P ${CMAKE_CURRENT_LIST_DIR}/run_and_match.cmake)
    set_tests_properties(scenario_${name} PROPERTIES LABELS scenario)
  endfunction()
  entity_scenario(entity_flashlight_lunge 15 "log: JUMPSCARE" "log: Player is Dead")
  entity_scenario(entity_dark_no_lunge 21 "Entity placement.position" "log: JUMPSCARE")
  entity_scenario(entity_lamp_never_shows 21 "" "log: JUMPSCARE")
endif()
