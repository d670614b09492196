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
