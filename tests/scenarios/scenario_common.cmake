# Helpers shared by the scenario drivers that run the game with `cmake -P`.

# Script times are kept in hundredths of a second and written as seconds ("12.05").
function(seconds_of hundredths out)
  math(EXPR whole "${hundredths} / 100")
  math(EXPR frac "${hundredths} % 100")
  if(frac LESS 10)
    set(${out} "${whole}.0${frac}" PARENT_SCOPE)
  else()
    set(${out} "${whole}.${frac}" PARENT_SCOPE)
  endif()
endfunction()

# The code of the last `dump ... Telephone.code` line in a run's output; a missing dump or
# a code without six digits stops the test.
function(telephone_code_of output out)
  string(REGEX MATCHALL "Telephone\\.code = [0-9]+" dumps "${output}")
  list(LENGTH dumps count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no dump of Telephone.code in the output:\n${output}")
  endif()
  list(GET dumps -1 last)
  string(REGEX REPLACE ".* = " "" code "${last}")
  string(LENGTH "${code}" digits)
  if(NOT digits EQUAL 6)
    message(FATAL_ERROR "Telephone.code ${code} does not have six digits")
  endif()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# Stops the test when a run ended non-zero, printed any "script:" line (a command that
# could not run) or failed an expectation; `what` names the run in the message.
function(check_run what rc out err)
  set(all "${out}\n${err}")
  string(REGEX MATCHALL "(^|\n)script:[^\n]*" diagnostics "${all}")
  if(NOT rc EQUAL 0 OR diagnostics OR all MATCHES "expect failed")
    message(FATAL_ERROR "${what} ended with ${rc}\n${diagnostics}\n--- output ---\n${out}\n--- errors ---\n${err}")
  endif()
endfunction()
