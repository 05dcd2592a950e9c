# What `cmake --install` lays out under its prefix, and the Debian package CPack makes of it
# (`./dev package`):
#   bin/lumora                         the program
#   lib/lumora/modules/                the modules it loads on first use (films, network)
#   share/lumora/                      the content pack
#   share/applications/<id>.desktop    the menu entry; share/icons/hicolor/<size>/apps/<id>.png
#   share/metainfo/<id>.metainfo.xml   what software centres show
#   share/man/man6/lumora.6.gz         the manual page, written from the --help table
#   share/doc/lumora/                  the README, the changelog and the licences
set(LUMORA_APP_ID org.lumora.Lumora)
set(LUMORA_RELEASE_DATE 2027-01-01)  # of PROJECT_VERSION; the metadata's releases list it

install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Not the files the bookmaker is still writing (each goes in under its name when whole): a pack
# being rebuilt beside an install would otherwise lose them mid-copy and fail it.
install(DIRECTORY ${LUMORA_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora PATTERN "*.part" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/main/lumora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

configure_file(packaging/app.desktop.in ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.desktop @ONLY)
configure_file(packaging/app.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The bookmaker draws the icon at each size (content/app_icon.hpp lists them).
foreach(size IN ITEMS 48 64 128 256 512)
  install(FILES ${LUMORA_ASSETS_DIR}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LUMORA_APP_ID}.png)
endforeach()

# The licences: the program's notice, the drawings' (the pack's pictures share it) and the font's.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(packaging_files ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES README.md packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${LUMORA_ASSETS_DIR}/CREDITS.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${LUMORA_ASSETS_DIR}/../openmoji/LICENSE.txt DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME LICENSE.drawings.txt)
install(FILES /usr/share/doc/fonts-sil-andika/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME LICENSE.font.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumora developers <developers@lumora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phonics picture book for young children")
set(CPACK_PACKAGE_DESCRIPTION "A child works through one illustrated book of twelve scenes at four levels:
finds the objects the sentence names by tapping the black-and-white picture,
spells each word by dragging letter tiles into letter wells while hearing
phonics sounds or letter names, and hears the word read back while the
picture turns to colour. Everything meant for grown-ups lies behind a
parent gate.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # lumora_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the program and its modules link
# SDL2_mixer is loaded while the program runs (platform/media/mixer_library.hpp), so no link names
# it; 2.6 has every function the program looks up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
