# Installing like a desktop game: a launcher in games/, the program in
# lib/games/<game>/, sounds and help pages in share/games/<game>/, a desktop
# entry, AppStream metainfo and hicolor icons.
include(GNUInstallDirs)
set(PONDLET_GAME purlas-pondlet)
set(PONDLET_APP_ID org.pondlet.PurlasPondlet)
set(PONDLET_BIN_DIR games)
set(PONDLET_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/games/${PONDLET_GAME})
set(PONDLET_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/${PONDLET_GAME})

if(TARGET pondlet)
  install(TARGETS pondlet RUNTIME DESTINATION ${PONDLET_LIB_DIR})
endif()
# The launcher finds the program and the data relative to itself, so the
# installation can live under any prefix.
file(RELATIVE_PATH PONDLET_LAUNCHER_TO_DATA /${PONDLET_BIN_DIR} /${PONDLET_DATA_DIR})
file(RELATIVE_PATH PONDLET_LAUNCHER_TO_BINARY /${PONDLET_BIN_DIR} /${PONDLET_LIB_DIR}/pondlet)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/purlas-pondlet.sh.in
               ${CMAKE_BINARY_DIR}/purlas-pondlet @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/purlas-pondlet DESTINATION ${PONDLET_BIN_DIR})

install(FILES ${PONDLET_SOUND_FILES} DESTINATION ${PONDLET_DATA_DIR})
install(FILES ${PONDLET_HELP_FILES} DESTINATION ${PONDLET_DATA_DIR}/help)

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${PONDLET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${PONDLET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PONDLET_ICON_DIR}/pondlet-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PONDLET_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/art/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PONDLET_APP_ID}.svg)
