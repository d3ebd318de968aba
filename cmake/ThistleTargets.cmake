# thistle_sources(<target> <dir>): adds every .cpp directly under <dir> and its detail/ folder to <target>.
function(thistle_sources target dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/detail/*.cpp)
  target_sources(${target} PRIVATE ${_src})
endfunction()

# thistle_bindings(<dir>): adds the script bindings in <dir>/bind/ to the host library. Bindings live
# beside the classes they bind but are built with the host, which links the runtime.
function(thistle_bindings dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/bind/*.cpp)
  target_sources(thistle_host PRIVATE ${_src})
endfunction()

# thistle_test(<name> <dir> <libs...>): one GoogleTest executable from every .cpp under <dir>.
function(thistle_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  if("thistle_host" IN_LIST ARGN)
    thistle_link_host(${name})
    list(REMOVE_ITEM ARGN thistle_host)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} thistle_testing GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE THISTLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             THISTLE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# thistle_link_host(<target>): links the host library whole. Script bindings register themselves from
# objects that nothing else references (runtime/BindingRegistry.h), and a plain static link would drop
# them.
function(thistle_link_host target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,thistle_host>")
endfunction()
