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

# --- Level_1 scenarios (tests/scenarios) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/scenarios.cmake)
# --- end of Level_1 scenarios ---

# --- Creature scenarios (tests/scenarios/creature_*, test_creature_*) ---
# Each must print its pass pattern and must not print the other outcome.
if(EXISTS ${PROJECT_SOURCE_DIR}/app/input_script.cpp)
  function(dimlight_creature_scenario name scene seconds pass_regex fail_regex)
    add_test(NAME scenario_${name}
             COMMAND dimlight --headless --seed 1 --scene ${scene} --seconds ${seconds}
                     --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}.script)
    set_tests_properties(scenario_${name} PROPERTIES LABELS scenario
                         PASS_REGULAR_EXPRESSION "${pass_regex}"
                         FAIL_REGULAR_EXPRESSION "expect failed|${fail_regex}")
  endfunction()
  dimlight_creature_scenario(creature_dark_passes Level_1 10
                             "log: Enemy Spawned\n(.*\n)*log: Player is alive" "log: Player is Dead")
  dimlight_creature_scenario(creature_flashlight_caught Level_1 20
                             "log: Player is Dead\n(.*\n)*scene: Level_1" "log: Player is alive")
  dimlight_creature_scenario(test_creature_dark Test_Creature 8
                             "log: Player is alive" "log: Player is Dead")
  dimlight_creature_scenario(test_creature_lit Test_Creature 18
                             "log: Player is Dead\n(.*\n)*scene: Test_Creature" "log: Player is alive")
endif()
# --- end of creature scenarios ---
