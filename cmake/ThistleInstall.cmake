# What `cmake --install <build> --prefix <P>` puts where. The prefix can be moved as a whole afterwards:
# the executables find libPacket.so through a run path relative to themselves, and the host finds its
# data beside its executable (app/main/HostData.h).
#
#   bin/thistlecombe, bin/thistle-pack, bin/thistle-devserver     the host and the tools
#   lib/libPacket.so                                               the packet security library
#   include/thistlecombe/sdk/packet/                               its headers (Packet.h: the C entry points)
#   share/thistlecombe/scenes/start.json                           the start scene
#   share/thistlecombe/fonts/                                      the labels' default font, with its licence
#   share/thistlecombe/demo/package/, demo/package.apk             the demo's package (desktop, Android)
#   share/thistlecombe/demo/server/                                the dev resource server's copy of the demo
#   share/thistlecombe/demo/keys/demo.pub.hex                      the key that files.txt is checked against
#   share/doc/thistlecombe/                                        the script API reference, PACKET.md
#
# Targets are named here, not in the folders that make them, so that this list is the one place to read.

set(THISTLE_DEFAULT_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The labels' default font (engine::FontLibrary::kDefaultFontPath), installed with the host")
set(THISTLE_DEFAULT_FONT_COPYRIGHT "/usr/share/doc/fonts-wqy-microhei/copyright" CACHE FILEPATH
    "The licence of the default font, installed beside it")

set(_share share/thistlecombe)
set(_demo ${CMAKE_BINARY_DIR}/examples)

# The executables look for libPacket.so in ../lib beside themselves. The host's build-tree run path comes
# from a link option of the packet loader (sdk/packet), which install keeps in front of the installed
# one; so the host's run path is set whole once it is installed (there is room: the build rule pads the
# run path for INSTALL_RPATH). It stays an old-style DT_RPATH, which dlopen honours from any caller.
set_target_properties(thistlecombe thistle-pack thistle-devserver PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
set_target_properties(thistle_packet PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS thistlecombe thistle-pack thistle-devserver RUNTIME DESTINATION bin)
install(CODE [[
  file(RPATH_SET FILE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/thistlecombe" NEW_RPATH "$ORIGIN/../lib")
]])
install(TARGETS thistle_packet LIBRARY DESTINATION lib)
install(FILES ${CMAKE_SOURCE_DIR}/sdk/packet/Packet.h ${CMAKE_SOURCE_DIR}/sdk/packet/ServerSession.h
        DESTINATION include/thistlecombe/sdk/packet)
install(FILES ${CMAKE_SOURCE_DIR}/sdk/packet/PACKET.md DESTINATION share/doc/thistlecombe)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION share/doc/thistlecombe)

install(FILES ${CMAKE_SOURCE_DIR}/examples/scenes/start.json DESTINATION ${_share}/scenes)
if(EXISTS "${THISTLE_DEFAULT_FONT}")
  install(FILES "${THISTLE_DEFAULT_FONT}" DESTINATION ${_share}/fonts)
  if(EXISTS "${THISTLE_DEFAULT_FONT_COPYRIGHT}")
    get_filename_component(_fontName "${THISTLE_DEFAULT_FONT}" NAME_WE)
    install(FILES "${THISTLE_DEFAULT_FONT_COPYRIGHT}" DESTINATION ${_share}/fonts RENAME ${_fontName}.copyright)
  endif()
else()
  message(WARNING "The default font ${THISTLE_DEFAULT_FONT} is missing (Debian package fonts-wqy-microhei); "
                  "the installed host will rely on the system's copy")
endif()

# The demo as the build made it (the demo_hall target). The private signing key stays in the build tree.
install(DIRECTORY ${_demo}/package/ DESTINATION ${_share}/demo/package)
install(FILES ${_demo}/package.apk DESTINATION ${_share}/demo)
install(DIRECTORY ${_demo}/server/ DESTINATION ${_share}/demo/server)
install(FILES ${_demo}/keys/demo.pub.hex DESTINATION ${_share}/demo/keys)
