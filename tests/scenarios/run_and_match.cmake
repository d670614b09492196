# Runs the game once and judges the run: it fails on a non-zero exit, on any `script:`
# diagnostic, on a failed expectation, when the output does not match PASS (a regular
# expression, may be empty) or when it matches FAIL (may be empty).
#   cmake -DDIMLIGHT=... -DARGS="--headless;--scene;Level_1;..." -DPASS=... -DFAIL=... -P run_and_match.cmake
execute_process(COMMAND ${DIMLIGHT} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run ended with ${rc}\n${all}")
endif()
if(all MATCHES "(^|\n)script:" OR all MATCHES "expect failed")
  message(FATAL_ERROR "the script reported a problem\n${all}")
endif()
if(NOT PASS STREQUAL "" AND NOT out MATCHES "${PASS}")
  message(FATAL_ERROR "the output does not show: ${PASS}\n${all}")
endif()
if(NOT FAIL STREQUAL "" AND out MATCHES "${FAIL}")
  message(FATAL_ERROR "the output shows what must not happen: ${FAIL}\n${all}")
endif()
