# Runs the office scenario and checks what the voice said: the script dumps
# Telephone.code at the pick-up, and the first six digit clips played after it on the
# telephone's voice source must be that code's digits from the last to the first.
#   cmake -DDIMLIGHT=... -DSCRIPT=... -P check_telephone_reading.cmake
include(${CMAKE_CURRENT_LIST_DIR}/scenario_common.cmake)

execute_process(
  COMMAND ${DIMLIGHT} --headless --seed 1 --scene Level_1 --seconds 11 --trace-audio --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
check_run("dimlight" "${rc}" "${out}" "${err}")
telephone_code_of("${out}" code)
set(expected "")
foreach(i RANGE 5 0 -1)
  string(SUBSTRING "${code}" ${i} 1 d)
  string(APPEND expected "${d}")
endforeach()
string(FIND "${out}" "Telephone.code =" dumpAt)
string(SUBSTRING "${out}" ${dumpAt} -1 afterDump)
string(REGEX MATCHALL "audio: sounds/telephone/voice_[0-9]\\.wav source=Office/Telephone/Voice" spoken "${afterDump}")
set(heard "")
foreach(line IN LISTS spoken)
  string(REGEX REPLACE ".*voice_([0-9]).*" "\\1" d "${line}")
  string(APPEND heard "${d}")
endforeach()
string(LENGTH "${heard}" heardCount)
if(heardCount LESS 6)
  message(FATAL_ERROR "the voice spoke ${heardCount} digits (${heard}) of code ${code}")
endif()
string(SUBSTRING "${heard}" 0 6 firstReading)
if(NOT firstReading STREQUAL expected)
  message(FATAL_ERROR "code ${code}: the voice read ${firstReading}, expected ${expected} (last digit first)")
endif()
message(STATUS "code ${code} read as ${firstReading}")
