# The game's core (cards/, dice/, dialogs/, record/, the files of shell/ itself)
# talks to nothing but Platform: a file of it that includes a platform's
# header (SDL, fontconfig, emscripten, shell/sdl/, shell/web/) is refused.
# Run at configure time and as a test: cmake -DSOURCE_DIR=<source> -P core_direction.cmake
if(NOT SOURCE_DIR)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
file(GLOB core_files
  ${SOURCE_DIR}/shell/*.cpp ${SOURCE_DIR}/shell/*.h
  ${SOURCE_DIR}/cards/*.cpp ${SOURCE_DIR}/cards/*.h
  ${SOURCE_DIR}/dice/*.cpp ${SOURCE_DIR}/dice/*.h
  ${SOURCE_DIR}/dialogs/*.cpp ${SOURCE_DIR}/dialogs/*.h
  ${SOURCE_DIR}/record/*.cpp ${SOURCE_DIR}/record/*.h)
set(refused)
foreach(f IN LISTS core_files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|fontconfig/|emscripten|shell/sdl/|shell/web/)")
  if(lines)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    list(APPEND refused "${rel}: ${lines}")
  endif()
endforeach()
if(refused)
  list(JOIN refused "\n  " text)
  message(FATAL_ERROR "The core includes a platform's header:\n  ${text}")
endif()
