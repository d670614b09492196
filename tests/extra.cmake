# The program's tests: its pieces (script, recording, command line) and whole runs of the
# built dimlight binary.
file(GLOB app_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp)
if(app_test_sources)
  add_executable(test_app ${app_test_sources})
  target_link_libraries(test_app PRIVATE dimlight_app_lib GTest::gtest GTest::gtest_main)
  target_include_directories(test_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_app PRIVATE
    DIMLIGHT_BINARY="$<TARGET_FILE:dimlight>"
    DIMLIGHT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    DIMLIGHT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/app/data")
  add_dependencies(test_app dimlight)
  gtest_discover_tests(test_app DISCOVERY_MODE PRE_TEST PROPERTIES LABELS app)
endif()

# --- Scenarios: whole runs of the program judged by tests/scenarios/run_scenario.cmake ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/scenarios.cmake)

# --- Menus: headless runs of the main menu and the pause menu ---------------------------
# Each scenario is a run of the real program on the real content with its own settings
# folder in the build tree, so no run ever reads or writes the player's settings.
set(menu_scenarios ${CMAKE_CURRENT_SOURCE_DIR}/scenarios)
set(menu_settings ${CMAKE_CURRENT_BINARY_DIR}/scenario_settings)
function(menu_scenario name script settings)
  dimlight_run_scenario(${name} "" "" ""
                        --headless --seed 1 --settings-dir ${menu_settings}/${settings}
                             --script ${menu_scenarios}/${script} ${ARGN})
endfunction()
menu_scenario(menu_play menu_play.script play)
menu_scenario(pause_escape pause_escape.script pause --scene Level_1)
menu_scenario(pause_focus_lost pause_focus_lost.script pause --scene Level_1)
# A volume set in one run is there in the next: a clean folder, the run that sets it,
# the run that reads it back.
add_test(NAME scenario_menu_volume_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${menu_settings}/volume)
set_tests_properties(scenario_menu_volume_clean PROPERTIES FIXTURES_SETUP menu_volume_clean)
menu_scenario(menu_volume_set menu_volume_set.script volume)
set_tests_properties(scenario_menu_volume_set PROPERTIES FIXTURES_REQUIRED menu_volume_clean
                                                         FIXTURES_SETUP menu_volume_set)
menu_scenario(menu_volume_back menu_volume_back.script volume)
set_tests_properties(scenario_menu_volume_back PROPERTIES FIXTURES_REQUIRED menu_volume_set)
# A key remapped on the controls page in one run works in the level of the next.
add_test(NAME scenario_menu_controls_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${menu_settings}/controls)
set_tests_properties(scenario_menu_controls_clean PROPERTIES FIXTURES_SETUP menu_controls_clean)
menu_scenario(menu_controls_set menu_controls_set.script controls)
set_tests_properties(scenario_menu_controls_set PROPERTIES FIXTURES_REQUIRED menu_controls_clean
                                                           FIXTURES_SETUP menu_controls_set)
menu_scenario(menu_controls_back menu_controls_back.script controls --scene Level_1)
set_tests_properties(scenario_menu_controls_back PROPERTIES FIXTURES_REQUIRED menu_controls_set)


# --- Creature scenarios (tests/scenarios/creature_*, test_creature_*) ---
# Each must print its pass pattern and must not print the other outcome.
function(dimlight_creature_scenario name scene seconds pass_regex fail_regex)
  dimlight_run_scenario(${name} "${pass_regex}" "${fail_regex}" ""
                        --headless --seed 1 --scene ${scene} --seconds ${seconds}
                             --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}.script)
endfunction()
dimlight_creature_scenario(creature_dark_passes Level_1 12
                           "log: Enemy Spawned\n(.*\n)*log: Player is alive" "log: Player is Dead")
dimlight_creature_scenario(creature_flashlight_caught Level_1 22
                           "log: Player is Dead\n(.*\n)*scene: Level_1" "log: Player is alive")
dimlight_creature_scenario(test_creature_dark Test_Creature 8
                           "log: Player is alive" "log: Player is Dead")
dimlight_creature_scenario(test_creature_lit Test_Creature 18
                           "log: Player is Dead\n(.*\n)*scene: Test_Creature" "log: Player is alive")
# --- end of creature scenarios ---

# --- Items scenarios (tests/scenarios/items.cmake) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/items.cmake)
# --- end of items scenarios ---
# --- Office: the telephone reads Telephone.code last digit first (tests/scenarios) ---
add_test(NAME scenario_office_telephone
         COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/office_telephone.script
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/check_telephone_reading.cmake)
set_tests_properties(scenario_office_telephone PROPERTIES LABELS scenario FAIL_REGULAR_EXPRESSION "expect failed")
# --- end of Office ---

# --- Electric box scenarios (tests/scenarios/electric_box.cmake) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/electric_box.cmake)
# --- end of electric box scenarios ---

# --- doors, inspection and the level title (tests/scenarios/doors.cmake) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/doors.cmake)
# --- end of doors, inspection and the level title ---
# --- Security console scenario (tests/scenarios/security_console_bypass.script) ---
# The hand on the scanner and the typed way through the console open the security door.
dimlight_run_scenario(security_console_bypass "SecurityStation/SecurityDoor Door.isOpen = true" "" ""
                      --headless --seed 1 --scene Level_1 --seconds 38
                           --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/security_console_bypass.script)
# --- end of security console scenario ---
# --- Fuse box: the telephone's code entered by pointer, the switches solved (tests/scenarios) ---
add_test(NAME scenario_fuse_box
         COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/fuse_box_code.script
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/check_fuse_box.cmake)
set_tests_properties(scenario_fuse_box PROPERTIES LABELS scenario TIMEOUT 120)
# --- end of fuse box scenarios ---

# --- Elevator: the planks off, the ride and the credits back to the main menu ---
dimlight_run_scenario(elevator_ride "log: Crowbar Item Removed\n(.*\n)*scene: MainMenu"
                      "log: Player is Dead|scene: Level_1\n(.*\n)*scene: Level_1" 200
                      --headless --seed 1 --scene Level_1 --seconds 75
                           --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/elevator_ride.script)
# --- end of elevator ---

# --- The whole of Level_1 with input only (tests/scenarios/full_level.cmake) ---
add_test(NAME scenario_full_level
         COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                 -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/full_level.script.in
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/full_level.cmake)
set_tests_properties(scenario_full_level PROPERTIES LABELS scenario TIMEOUT 300)
# --- end of the whole level ---
# --- The autoplay: three varied runs from the main menu to the credits and back -------
# It ends with 0 only when every run finished; the lines say which did not and where.
add_test(NAME autoplay_three_runs
         COMMAND dimlight --headless --autoplay --runs 3 --autoplay-vary --seed 1
                 --settings-dir ${CMAKE_CURRENT_BINARY_DIR}/scenario_settings/autoplay)
set_tests_properties(autoplay_three_runs PROPERTIES LABELS scenario TIMEOUT 300
                     FAIL_REGULAR_EXPRESSION "autoplay: (stuck|died|caught) at|script:")
# --- end of the autoplay ---

# --- The archive: flashback, hallucination, the glowing spot and the hidden room ---
if(TARGET dimlight AND EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  add_test(NAME scenario_archive
           COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/archive.script
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/archive.cmake)
  set_tests_properties(scenario_archive PROPERTIES LABELS scenario TIMEOUT 120)
endif()
if(TARGET dimlight AND TARGET dimlight_flash_check)
  add_test(NAME scenario_flash_safety
           COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                   -DCHECK=$<TARGET_FILE:dimlight_flash_check> -DWORK=${CMAKE_CURRENT_BINARY_DIR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/flash_safety.cmake)
  set_tests_properties(scenario_flash_safety PROPERTIES LABELS scenario TIMEOUT 900)
endif()
# --- end of the archive ---
# --- The walkthrough's beats drawn and measured: the player readable, the frame neither
# black nor grey (tests/scenarios/readability_check.cmake, docs/rendering.md) ---
if(TARGET dimlight AND EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  add_test(NAME scenario_full_level_readability
           COMMAND ${CMAKE_COMMAND} -DDIMLIGHT=$<TARGET_FILE:dimlight>
                   -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/full_level.script.in
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/readability -DLOOK=${CMAKE_CURRENT_BINARY_DIR}/readability/beats
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/full_level.cmake)
  set_tests_properties(scenario_full_level_readability PROPERTIES LABELS scenario TIMEOUT 300)
endif()
# --- end of the beats ---
add_test(NAME readability_check_names_the_bad_beats
         COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/readability_cases
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/readability_check_cases.cmake)
set_tests_properties(readability_check_names_the_bad_beats PROPERTIES LABELS scenario
  PASS_REGULAR_EXPRESSION "beat_2_lost: the player's contrast 3.0 is below 8[ \n]+beat_3_grey: the frame's mean 75.5 lies outside 5..60[ \n]+all beats:")
# --- The shadow entity in the basement corridor (tests/scenarios/entity.cmake) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/entity.cmake)
# --- end of the shadow entity ---

# --- Gamepad-only scenario (tests/scenarios/gamepad.cmake) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gamepad.cmake)
