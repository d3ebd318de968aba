# Checks the command line of thistle-devserver: bad input is refused with a message and a failing exit
# status.
# Run with -DSERVER=<thistle-devserver> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/served")
foreach(bad "--fault;/a=slow:3" "--fault;a=cut:1" "--fault;/a" "--port;70000")
  execute_process(COMMAND "${SERVER}" resources "${WORK}/served" ${bad}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_VARIABLE output TIMEOUT 20)
  if(result EQUAL 0 OR "${error}${output}" STREQUAL "")
    message(FATAL_ERROR "thistle-devserver accepted '${bad}' (status ${result})")
  endif()
endforeach()
# The login server refuses a fault it does not know, --every without --fault, and a count below 1.
foreach(bad "--fault;bogus" "--fault;close-mid-packet" "--every;3" "--fault;drop;--every;0" "--probe;-1")
  execute_process(COMMAND "${SERVER}" login ${bad}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_VARIABLE output TIMEOUT 20)
  if(result EQUAL 0 OR "${error}${output}" STREQUAL "")
    message(FATAL_ERROR "thistle-devserver login accepted '${bad}' (status ${result})")
  endif()
endforeach()
execute_process(COMMAND "${SERVER}" resources "${WORK}/none" RESULT_VARIABLE result ERROR_QUIET OUTPUT_QUIET TIMEOUT 20)
if(result EQUAL 0)
  message(FATAL_ERROR "thistle-devserver served a missing folder")
endif()
