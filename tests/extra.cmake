# --- Level_1 scenarios (tests/scenarios) ---
include(${CMAKE_CURRENT_SOURCE_DIR}/scenarios/scenarios.cmake)
# --- end of Level_1 scenarios ---
