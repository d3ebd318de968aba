# Lays a module's source folders over each other into one staging folder (later folders win) and, with
# MEDIA, draws the demo picture and sounds into it. Called with -DDEST=<folder> -DSOURCES=<a>,<b>,...
# [-DMEDIA=<thistle-demo-media>].
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
string(REPLACE "," ";" _sources "${SOURCES}")
# File by file with COPY_FILE: file(COPY) skips a file whose time stamp equals the one already staged,
# and a fresh checkout gives the overlaid files the same time stamps as the files they replace.
foreach(_source IN LISTS _sources)
  file(GLOB_RECURSE _files RELATIVE ${_source} ${_source}/*)
  foreach(_file IN LISTS _files)
    get_filename_component(_folder ${DEST}/${_file} DIRECTORY)
    file(MAKE_DIRECTORY ${_folder})
    file(COPY_FILE ${_source}/${_file} ${DEST}/${_file})
  endforeach()
endforeach()
if(MEDIA)
  file(MAKE_DIRECTORY ${DEST}/art ${DEST}/sound)
  execute_process(COMMAND ${MEDIA} ${DEST}/art ${DEST}/sound/click.wav ${DEST}/sound/music.wav
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "drawing the demo media failed: ${_rc}")
  endif()
endif()
