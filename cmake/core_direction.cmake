# The direction of the includes, checked at configure time and as a test
# (cmake -DSOURCE_DIR=<source> -P core_direction.cmake):
#  - the core talks to nothing but Platform: no file of it includes SDL,
#    fontconfig, emscripten or a platform's own folder (platform/sdl/,
#    platform/web/);
#  - the layers below the game (the platform interface, pictures, sound, the
#    dialog engine, the board's places) include nothing of the game's screens,
#    dialogs, record or window;
#  - the screens, the dialogs, the record and the parents' page include
#    nothing of the window (shell/), which coordinates them;
#  - neither platform includes the other's folder.
if(NOT SOURCE_DIR)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

set(platform_headers "SDL|fontconfig/|emscripten|platform/sdl/|platform/web/")
set(game_folders "cards/|dice/|dialogs/|record/|parents/|shell/")
# folder: the includes it may not have
set(rules
  "platform|${platform_headers}|${game_folders}"
  "pictures|${platform_headers}|${game_folders}"
  "sound|${platform_headers}|${game_folders}"
  "dialog_engine|${platform_headers}|${game_folders}"
  "board|${platform_headers}|${game_folders}"
  "cards|${platform_headers}|shell/"
  "dice|${platform_headers}|shell/"
  "dialogs|${platform_headers}|shell/"
  "record|${platform_headers}|shell/"
  "parents|${platform_headers}|shell/"
  "shell|${platform_headers}"
  "platform/sdl|platform/web/"
  "platform/web|platform/sdl/")

set(refused)
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} folder)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${rule}" ${from} -1 banned)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${banned})")
    if(lines)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      list(APPEND refused "${rel}: ${lines}")
    endif()
  endforeach()
endforeach()
if(refused)
  list(JOIN refused "\n  " text)
  message(FATAL_ERROR "An include against the direction of the parts:\n  ${text}")
endif()
