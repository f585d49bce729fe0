# The web build (emscripten): the game's core, the web platform and the
# site, a folder of static files. The pictures are baked by the desktop
# build's baker, a host tool: PONDLET_HOST_BUILD names that build.
set(PONDLET_HOST_BUILD "" CACHE PATH "The desktop build whose baked pictures the web build takes")
set(baked ${PONDLET_HOST_BUILD}/resources/baked/pondlet_resources.cpp)
if(NOT EXISTS ${baked} OR NOT EXISTS ${PONDLET_HOST_BUILD}/generated/resources/pictures.h)
  message(FATAL_ERROR "The web build needs the baked pictures of a desktop build: "
                      "-DPONDLET_HOST_BUILD=<a desktop build with the target pondlet_resources built>")
endif()
add_compile_options(-Wall -Wextra -O2)

add_library(pondlet_resources STATIC ${baked})
target_include_directories(pondlet_resources PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(pondlet_resources INTERFACE ${PONDLET_HOST_BUILD}/generated)

include(cmake/core_sources.cmake)
add_library(pondlet_core STATIC ${PONDLET_CORE_SOURCES})
# The record's reader reports a damaged line by an exception it catches
# itself; emscripten catches none unless asked: that one file is built with
# exceptions that can be caught, and the program is linked with their support.
set_source_files_properties(${CMAKE_SOURCE_DIR}/record/record_format.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
include(cmake/core_direction.cmake)
target_include_directories(pondlet_core PUBLIC ${CMAKE_SOURCE_DIR})
include(cmake/purla_lines.cmake)
target_include_directories(pondlet_core PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(pondlet_core PUBLIC pondlet_resources)
set(web_js ${CMAKE_SOURCE_DIR}/platform/web/pondlet_web.js)
set(record_js ${CMAKE_SOURCE_DIR}/platform/web/pondlet_record.js)
# The web platform, a library of its own beside the core, and the program on it.
add_library(pondlet_web STATIC
  ${CMAKE_SOURCE_DIR}/platform/web/web_platform.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/web_dialog.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/web_record_storage.cpp)
target_link_libraries(pondlet_web PUBLIC pondlet_core)
add_executable(pondlet ${CMAKE_SOURCE_DIR}/platform/web/main.cpp)
target_link_libraries(pondlet PRIVATE pondlet_web pondlet_core)
set(PONDLET_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(pondlet PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PONDLET_SITE}
  LINK_DEPENDS "${web_js};${record_js}")
target_link_options(pondlet PRIVATE
  "SHELL:--js-library ${web_js}" "SHELL:--js-library ${record_js}" -lidbfs.js
  -sENVIRONMENT=web
  -sASYNCIFY -sASYNCIFY_IMPORTS=[pondlet_page_sleep,pondlet_record_begin,pondlet_record_commit]
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -fexceptions
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency])

# The site: the page, the program, the sounds, the fonts and the help pages.
file(GLOB PONDLET_SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sounds/*.wav)
file(GLOB PONDLET_HELP_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
set(site_files)
set(sound_names)
foreach(f IN LISTS PONDLET_SOUND_FILES)
  get_filename_component(name ${f} NAME)
  list(APPEND sound_names "\"${name}\"")
  add_custom_command(OUTPUT ${PONDLET_SITE}/sounds/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${PONDLET_SITE}/sounds/${name} DEPENDS ${f})
  list(APPEND site_files ${PONDLET_SITE}/sounds/${name})
endforeach()
list(JOIN sound_names "," sound_list)
file(WRITE ${CMAKE_BINARY_DIR}/sounds.json.in "[${sound_list}]\n")
configure_file(${CMAKE_BINARY_DIR}/sounds.json.in ${PONDLET_SITE}/sounds.json COPYONLY)
foreach(f IN LISTS PONDLET_HELP_FILES)
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${PONDLET_SITE}/help/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${PONDLET_SITE}/help/${name} DEPENDS ${f})
  list(APPEND site_files ${PONDLET_SITE}/help/${name})
endforeach()
# The packaged fonts the desktop finds through fontconfig, served with the page.
set(PONDLET_WEB_FONTS
  /usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf)
foreach(f IN LISTS PONDLET_WEB_FONTS)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "The web build serves the font ${f} (Debian's fonts-liberation, fonts-dancingscript)")
  endif()
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${PONDLET_SITE}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${PONDLET_SITE}/fonts/${name} DEPENDS ${f})
  list(APPEND site_files ${PONDLET_SITE}/fonts/${name})
endforeach()
add_custom_command(OUTPUT ${PONDLET_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/platform/web/index.html ${PONDLET_SITE}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/index.html)
list(APPEND site_files ${PONDLET_SITE}/index.html)
add_custom_target(pondlet_site ALL DEPENDS ${site_files})
