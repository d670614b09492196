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

# --- Menus: headless runs of the main menu and the pause menu ---------------------------
# Each scenario is a run of the real program on the real content with its own settings
# folder in the build tree, so no run ever reads or writes the player's settings.
set(menu_scenarios ${CMAKE_CURRENT_SOURCE_DIR}/scenarios)
set(menu_settings ${CMAKE_CURRENT_BINARY_DIR}/scenario_settings)
function(menu_scenario name script settings)
  add_test(NAME scenario_${name}
           COMMAND dimlight --headless --seed 1 --settings-dir ${menu_settings}/${settings}
                   --script ${menu_scenarios}/${script} ${ARGN})
  set_tests_properties(scenario_${name} PROPERTIES LABELS scenario TIMEOUT 120)
endfunction()
# Level_1 and its pause menu come with the first playable level.
set(menu_level ${PROJECT_SOURCE_DIR}/content/scenes/Level_1.scene.json)
if(EXISTS ${menu_level})
  menu_scenario(menu_play menu_play.script play)
  file(READ ${menu_level} menu_level_text)
  string(FIND "${menu_level_text}" "\"PauseGame\"" menu_level_pause)
  if(NOT menu_level_pause EQUAL -1)
    menu_scenario(pause_escape pause_escape.script pause --scene Level_1)
    menu_scenario(pause_focus_lost pause_focus_lost.script pause --scene Level_1)
  endif()
endif()
# A volume set in one run is there in the next: a clean folder, the run that sets it,
# the run that reads it back.
add_test(NAME scenario_menu_volume_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${menu_settings}/volume)
set_tests_properties(scenario_menu_volume_clean PROPERTIES FIXTURES_SETUP menu_volume_clean)
menu_scenario(menu_volume_set menu_volume_set.script volume)
set_tests_properties(scenario_menu_volume_set PROPERTIES FIXTURES_REQUIRED menu_volume_clean
                                                         FIXTURES_SETUP menu_volume_set)
menu_scenario(menu_volume_back menu_volume_back.script volume)
set_tests_properties(scenario_menu_volume_back PROPERTIES FIXTURES_REQUIRED menu_volume_set)

# --- Level_1 scenarios (tests/scenarios) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/scenarios.cmake)
# --- end of Level_1 scenarios ---
