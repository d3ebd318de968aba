# Checks the command line of `thistle-devserver objects`: a store without a key pair or a bucket, with
# a malformed key pair, a bad bucket name or a missing folder is refused with a message and status 1.
# Run with -DSERVER=<thistle-devserver> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/objects")
foreach(bad "--bucket;voices-1250000000" "--access;id=secret" "--access;idsecret;--bucket;voices-1250000000"
            "--access;=secret;--bucket;voices-1250000000" "--access;id=secret;--bucket;Voices_Bucket")
  execute_process(COMMAND "${SERVER}" objects "${WORK}/objects" ${bad}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_VARIABLE output TIMEOUT 20)
  if(result EQUAL 0 OR "${error}${output}" STREQUAL "")
    message(FATAL_ERROR "thistle-devserver objects accepted '${bad}' (status ${result})")
  endif()
endforeach()
execute_process(COMMAND "${SERVER}" objects "${WORK}/none" --access id=secret --bucket voices-1250000000
                RESULT_VARIABLE result ERROR_QUIET OUTPUT_QUIET TIMEOUT 20)
if(result EQUAL 0)
  message(FATAL_ERROR "thistle-devserver objects served a missing folder")
endif()
