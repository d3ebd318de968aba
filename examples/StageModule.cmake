# Lays a module's source folders over each other into one staging folder (later folders win) and, with
# MEDIA, draws the demo picture and sound into it. Called with -DDEST=<folder> -DSOURCES=<a>,<b>,...
# [-DMEDIA=<thistle-demo-media>].
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
string(REPLACE "," ";" _sources "${SOURCES}")
foreach(_source IN LISTS _sources)
  file(COPY ${_source}/ DESTINATION ${DEST})
endforeach()
if(MEDIA)
  file(MAKE_DIRECTORY ${DEST}/art ${DEST}/sound)
  execute_process(COMMAND ${MEDIA} ${DEST}/art/logo.png ${DEST}/sound/click.wav RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "drawing the demo media failed: ${_rc}")
  endif()
endif()
