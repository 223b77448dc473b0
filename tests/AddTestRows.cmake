# Read by CTest as it starts (a test include file, see qm_add_test_rows): lists the functions and
# rows of a Qt Test program from the program itself and makes each row a test of its own, so CTest
# runs the rows side by side and each has its own time limit. Where the program cannot list them
# (it was not built, say), the whole program is the one test, which then fails as the program does.
# Given: TEST (the program's name), PROGRAM, ENVIRONMENT, TIMEOUT and LABELS.
execute_process(COMMAND ${PROGRAM} -datatags OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE result)
set(added FALSE)
if(result EQUAL 0)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^${TEST} ([A-Za-z0-9_]+) (.+)$")
      set(name "${TEST}::${CMAKE_MATCH_1}(${CMAKE_MATCH_2})")
      add_test("${name}" "${PROGRAM}" "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    elseif(line MATCHES "^${TEST} ([A-Za-z0-9_]+)$")
      set(name "${TEST}::${CMAKE_MATCH_1}")
      add_test("${name}" "${PROGRAM}" "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    # A row that Qt Test passes over (one that needs root, say) shows as skipped, not as passed.
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" TIMEOUT ${TIMEOUT} LABELS "${LABELS}"
                         SKIP_REGULAR_EXPRESSION "\nSKIP   : ")
    set(added TRUE)
  endforeach()
endif()
if(NOT added)
  add_test("${TEST}" "${PROGRAM}")
  set_tests_properties("${TEST}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" TIMEOUT ${TIMEOUT} LABELS "${LABELS}")
endif()
