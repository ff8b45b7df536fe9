# Fails when the binary BINARY defines a symbol whose demangled name matches FORBIDDEN (an
# extended regular expression), or defines none matching REQUIRED (so an empty listing
# cannot pass).
function(matching pattern result)
  execute_process(COMMAND nm -C --defined-only ${BINARY}
    COMMAND grep -E "${pattern}"
    RESULTS_VARIABLE codes OUTPUT_VARIABLE lines ERROR_VARIABLE err)
  list(GET codes 0 nmCode)
  if(NOT nmCode EQUAL 0)
    message(FATAL_ERROR "nm failed on ${BINARY} (${nmCode}): ${err}")
  endif()
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

matching("${REQUIRED}" required)
if(required STREQUAL "")
  message(FATAL_ERROR "${BINARY} defines nothing matching \"${REQUIRED}\"")
endif()
matching("${FORBIDDEN}" forbidden)
if(NOT forbidden STREQUAL "")
  string(SUBSTRING "${forbidden}" 0 600 shown)
  message(FATAL_ERROR "${BINARY} holds code it must not link, such as:\n${shown}")
endif()
