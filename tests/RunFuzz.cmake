# Runs one fuzz target under libFuzzer (COMMAND, a list) and keeps what it printed in LOG as well as
# showing it, so make sanitize can sum up each target's executions and coverage afterwards.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${LOG} "${output}")
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target ended with ${result}")
endif()
