# thistle_sources(<target> <dir>): adds every .cpp directly under <dir> and its detail/ folder to <target>.
function(thistle_sources target dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/detail/*.cpp)
  target_sources(${target} PRIVATE ${_src})
endfunction()

# thistle_module(<name> <dir> [USES <modules>...] [PUBLIC_LIBS <libs>...] [PRIVATE_LIBS <libs>...]
#                [SOURCES <files>...] [NO_GLOB] [BINDINGS_INSIDE] [BIND_USES <modules>...])
#
# One module of ours: the .cpp files of <dir> and its detail/ folder, or just SOURCES with NO_GLOB. USES
# names the modules it uses, and they are the only ones its files may include (checked at every build,
# with their own uses in turn: see cmake/CheckModuleIncludes.py). <name> is what others link.
#
# The script bindings of the module's classes (<dir>/bind/*.cpp) are a module of their own,
# <name>_bind, which uses <name>, the runtime and BIND_USES, so that a module below the runtime keeps
# its bindings above it; the host links every one of them (thistle_host). BINDINGS_INSIDE keeps them
# in the module itself (the runtime's own).
#
# Modules hold registrars that static initialisers run (component types, engine systems, script
# bindings, Java classes), so <name> links its archive, <name>_lib, whole, wherever it goes.
function(thistle_module name dir)
  cmake_parse_arguments(M "NO_GLOB;BINDINGS_INSIDE" "" "USES;PUBLIC_LIBS;PRIVATE_LIBS;SOURCES;BIND_USES" ${ARGN})
  set(_src "")
  set(_bind "")
  if(NOT M_NO_GLOB)
    file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/detail/*.cpp)
    file(GLOB _bind CONFIGURE_DEPENDS ${dir}/bind/*.cpp)
    if(M_BINDINGS_INSIDE)
      list(APPEND _src ${_bind})
      set(_bind "")
    endif()
  endif()
  thistle_module_target(${name} ${dir} "${_src};${M_SOURCES}" "${M_USES}")
  target_link_libraries(${name}_lib PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  if(_bind)
    thistle_module_target(${name}_bind ${dir}/bind "${_bind}" "${name};thistle_runtime;${M_BIND_USES}")
    set_property(GLOBAL APPEND PROPERTY THISTLE_BINDINGS ${name}_bind)
  endif()
endfunction()

# The library of a module and the target that links it whole (see thistle_module).
function(thistle_module_target name dir sources uses)
  add_library(${name}_lib STATIC)
  set_target_properties(${name}_lib PROPERTIES OUTPUT_NAME ${name})
  target_sources(${name}_lib PRIVATE ${sources})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC ${uses})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_lib>")
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE ";" " " _uses "${uses}")
  string(STRIP "${_uses}" _uses)
  set_property(GLOBAL APPEND PROPERTY THISTLE_MODULES "${name}=${_rel}=${_uses}")
endfunction()

# thistle_test(<name> <dir> <libs...>): one GoogleTest executable from every .cpp under <dir>.
function(thistle_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} thistle_testing GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE THISTLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             THISTLE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# thistle_link_host(<target>): links the whole host (every host module, the runtime and the engine).
function(thistle_link_host target)
  target_link_libraries(${target} PRIVATE thistle_host)
endfunction()

# thistle_module_checked(<name> <dir> [USES <modules>...]): a library made otherwise (a shared library,
# a tool's) whose includes are checked as a module's are, under <name>.
function(thistle_module_checked name dir)
  cmake_parse_arguments(M "" "" "USES" ${ARGN})
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE ";" " " _uses "${M_USES}")
  set_property(GLOBAL APPEND PROPERTY THISTLE_MODULES "${name}=${_rel}=${_uses}")
endfunction()

# thistle_check_module_includes(): after every module is declared, checks the includes of all of them
# before any is compiled, and writes docs/modules.md's picture of the modules into the build folder.
function(thistle_check_module_includes)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(_modules GLOBAL PROPERTY THISTLE_MODULES)
  set(_table "")
  set(_files "")
  set(_libs "")
  foreach(_entry ${_modules})
    string(REPLACE "=" ";" _parts "${_entry}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _dir)
    list(LENGTH _parts _count)
    set(_uses "")
    if(_count GREATER 2)
      list(GET _parts 2 _uses)
    endif()
    string(APPEND _table "${_name}\t${_dir}\t${_uses}\n")
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.h ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _files ${_src})
    if(TARGET ${_name}_lib)
      list(APPEND _libs ${_name}_lib)
    endif()
  endforeach()
  set(_tableFile ${CMAKE_BINARY_DIR}/modules.tsv)
  file(CONFIGURE OUTPUT ${_tableFile} CONTENT "${_table}" @ONLY)
  set(_stamp ${CMAKE_BINARY_DIR}/modules.checked)
  add_custom_command(OUTPUT ${_stamp} ${CMAKE_BINARY_DIR}/modules-graph.md
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.py ${CMAKE_SOURCE_DIR} ${_tableFile}
            --stamp ${_stamp} --graph ${CMAKE_BINARY_DIR}/modules-graph.md
    DEPENDS ${_files} ${_tableFile} ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.py
    COMMENT "Checking that each module includes only the modules it uses" VERBATIM)
  add_custom_target(thistle_module_includes ALL DEPENDS ${_stamp})
  foreach(_lib ${_libs})
    add_dependencies(${_lib} thistle_module_includes)
  endforeach()
endfunction()
