# Runs thistle-pack end to end: pack a folder of scripts, unpack the bundle, compare every script.
# Called by CTest with -DPACK=<thistle-pack> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/Logic/Game.lua "Game = {}\nfunction Game.OnInitOK() end\n")
file(WRITE ${WORK}/src/Main.lua "require 'Logic/Game'\n")
file(WRITE ${WORK}/src/Deep/er/Util.lua "return {}\n")
file(WRITE ${WORK}/src/readme.txt "not a script\n")
set(KEY "abcdefghijkl")

execute_process(COMMAND ${PACK} scripts ${WORK}/src ${WORK}/Lua.abpack --key ${KEY} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing failed: ${rc}")
endif()
execute_process(COMMAND ${PACK} unpack ${WORK}/Lua.abpack ${WORK}/out --key ${KEY} RESULT_VARIABLE rc
                OUTPUT_VARIABLE listing)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unpacking failed: ${rc}")
endif()
foreach(script Logic/Game.lua Main.lua Deep/er/Util.lua)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/src/${script} ${WORK}/out/${script}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${script} differs after the round trip")
  endif()
endforeach()
if(EXISTS ${WORK}/out/readme.txt)
  message(FATAL_ERROR "a file that is not a script was packed")
endif()
if(NOT listing MATCHES "bundle 'lua': 3 assets" OR NOT listing MATCHES "logic/game.lua")
  message(FATAL_ERROR "unexpected listing: ${listing}")
endif()

# The wrong key gives no bundle; a key that is not 12 bytes is refused.
execute_process(COMMAND ${PACK} unpack ${WORK}/Lua.abpack ${WORK}/wrong --key "ABCDEFGHIJKL" RESULT_VARIABLE rc
                ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "unpacking with the wrong key succeeded")
endif()
execute_process(COMMAND ${PACK} scripts ${WORK}/src ${WORK}/short.abpack --key "short" RESULT_VARIABLE rc
                ERROR_QUIET)
if(rc EQUAL 0 OR EXISTS ${WORK}/short.abpack)
  message(FATAL_ERROR "a short key was accepted")
endif()
