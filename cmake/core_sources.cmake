# The game's core, one library on every platform: the platform interface and
# what its platforms share, the pictures, the sounds, the dialog engine, the
# board's places, the card and dice games, the dialogs, the child's record,
# the parents' page and the window that coordinates them. No platform's code
# (platform/sdl/, platform/web/) is in it.
set(PONDLET_CORE_FOLDERS platform pictures sound dialog_engine board cards dice dialogs record parents shell)
set(PONDLET_CORE_SOURCES)
foreach(folder IN LISTS PONDLET_CORE_FOLDERS)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND PONDLET_CORE_SOURCES ${sources})
endforeach()
