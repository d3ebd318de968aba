# Runs "thistle-pack module" end to end: a module folder and its server copies, signed; "verify"
# accepts them and refuses a changed byte; bad descriptions and options are refused with nothing
# written; "keygen" does not replace a key unless told to.
# Called by CTest with -DPACK=<thistle-pack> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/lua/Logic/Game.lua "Game = {}\n")
file(WRITE ${WORK}/src/text/notice.txt "hello\n")
file(WRITE ${WORK}/src/module.json [[{"module": "poker",
  "scriptBundles": [{"bundle": "lua.abpack", "folder": "lua"}],
  "bundles": [{"name": "ui/notice.abpack", "assets": [{"name": "notice", "type": "text", "file": "text/notice.txt"}]}]}]])

function(run expect)
  execute_process(COMMAND ${PACK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "ok" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${rc}): ${out}${err}")
  elseif(expect STREQUAL "fails" AND rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' succeeded: ${out}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run(ok keygen ${WORK}/keys/k.pem ${WORK}/keys/k.hex)
run(fails keygen ${WORK}/keys/k.pem ${WORK}/keys/k.hex)
if(NOT output MATCHES "exists already")
  message(FATAL_ERROR "keygen replaced a key: ${output}")
endif()
run(ok module ${WORK}/src ${WORK}/out --key abcdefghijkl --sign-key ${WORK}/keys/k.pem --progress-every 1
    --server ${WORK}/server --channel demo --platform android --platform unknow)
if(NOT output MATCHES "read 1 of 2 files" OR NOT output MATCHES "wrote module 'poker' \\(3 files, signed\\)")
  message(FATAL_ERROR "unexpected output: ${output}")
endif()
foreach(folder out server/StreamingAssets/demo/android/poker server/StreamingAssets/demo/unknow/poker)
  run(ok verify ${WORK}/${folder} --public-key ${WORK}/keys/k.hex)
  foreach(file files.txt files.txt.sig poker lua.abpack ui/notice.abpack)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/out/${file} ${WORK}/${folder}/${file} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      message(FATAL_ERROR "${folder}/${file} differs from the module folder")
    endif()
  endforeach()
endforeach()
file(READ ${WORK}/out/files.txt listing)
if(NOT listing MATCHES "^lua.abpack\\|[0-9a-f]+\\|[0-9]+\npoker\\|[0-9a-f]+\\|[0-9]+\nui/notice.abpack\\|[0-9a-f]+\\|[0-9]+$")
  message(FATAL_ERROR "unexpected files.txt: ${listing}")
endif()
run(ok unpack ${WORK}/out/ui/notice.abpack ${WORK}/notice --key abcdefghijkl)

# A changed byte of a listed file, or of files.txt under its signature, is found.
file(READ ${WORK}/out/files.txt original)
# (a space after the last size: every file still matches, the signature does not)
file(WRITE ${WORK}/server/StreamingAssets/demo/android/poker/files.txt "${original} ")
run(ok verify ${WORK}/server/StreamingAssets/demo/android/poker)
run(fails verify ${WORK}/server/StreamingAssets/demo/android/poker --public-key ${WORK}/keys/k.hex)
if(NOT output MATCHES "the signature of files.txt is not good")
  message(FATAL_ERROR "a changed files.txt passed its signature: ${output}")
endif()
file(APPEND ${WORK}/server/StreamingAssets/demo/unknow/poker/lua.abpack "x")
run(fails verify ${WORK}/server/StreamingAssets/demo/unknow/poker)
if(NOT output MATCHES "lua.abpack differs from files.txt")
  message(FATAL_ERROR "a changed bundle was not named: ${output}")
endif()

# Refused with nothing written: an unsafe file, a server platform the controller does not know, a
# server copy without its channel.
file(WRITE ${WORK}/bad/module.json [[{"module": "poker", "bundles": [{"name": "a.abpack", "assets": [{"type": "text", "file": "../src/text/notice.txt"}]}]}]])
run(fails module ${WORK}/bad ${WORK}/bad-out)
if(NOT output MATCHES "unsafe path '../src/text/notice.txt'" OR EXISTS ${WORK}/bad-out)
  message(FATAL_ERROR "an unsafe file name was not refused: ${output}")
endif()
run(fails module ${WORK}/src ${WORK}/linux-out --server ${WORK}/server2 --channel demo --platform linux)
run(fails module ${WORK}/src ${WORK}/nochannel-out --server ${WORK}/server2 --platform android)
run(fails module ${WORK}/src ${WORK}/badchannel-out --server ${WORK}/server2 --channel .. --platform android)
foreach(folder linux-out nochannel-out badchannel-out server2)
  if(EXISTS ${WORK}/${folder})
    message(FATAL_ERROR "a refused run wrote ${folder}")
  endif()
endforeach()

# A manifest version: files.txt's first line, under the signature; verify reads past it.
run(ok module ${WORK}/src ${WORK}/versioned --key abcdefghijkl --sign-key ${WORK}/keys/k.pem --version 7 --quiet)
file(READ ${WORK}/versioned/files.txt versioned)
if(NOT versioned MATCHES "^#version 7\nlua.abpack\\|")
  message(FATAL_ERROR "no version line in files.txt: ${versioned}")
endif()
run(ok verify ${WORK}/versioned --public-key ${WORK}/keys/k.hex)
if(NOT output MATCHES "3 files match files.txt; the signature is good")
  message(FATAL_ERROR "verify of a versioned module: ${output}")
endif()
run(fails module ${WORK}/src ${WORK}/versioned0 --version 0)

# Without a channel the server copy sits right below StreamingAssets/, where a package without
# Resources/channel.txt looks.
# (an empty argument does not survive a list, so the command is given here whole)
execute_process(COMMAND ${PACK} module ${WORK}/src ${WORK}/nochannel --key abcdefghijkl --quiet
                        --server ${WORK}/nochannel-server --channel "" --platform unknow RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing with an empty channel failed (${rc})")
endif()
if(NOT EXISTS ${WORK}/nochannel-server/StreamingAssets/unknow/poker/files.txt)
  message(FATAL_ERROR "no server copy below StreamingAssets/unknow/poker/")
endif()
