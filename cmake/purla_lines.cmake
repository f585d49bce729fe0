# The table of Purla's lines, taken from the one list of them
# (tools/sounds/lines.tsv) when the build is configured: one C++ initialiser
# per line {file, speaking time, wording, pause before the number, what a
# head click says again, its pause before the number}, written into the build
# tree for cards/purla_lines.h.
set(PURLA_LINES_TSV ${CMAKE_SOURCE_DIR}/tools/sounds/lines.tsv)
set(PURLA_LINES_INC ${CMAKE_BINARY_DIR}/generated/purla_lines.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PURLA_LINES_TSV})

file(STRINGS ${PURLA_LINES_TSV} purla_lines ENCODING UTF-8)
set(purla_table "// Written by cmake/purla_lines.cmake from tools/sounds/lines.tsv; do not edit.\n")
foreach(line IN LISTS purla_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 6)
    message(FATAL_ERROR "lines.tsv: a line without its six columns: ${line}")
  endif()
  list(GET fields 0 file)
  list(GET fields 1 ms)
  list(GET fields 2 wording)
  list(GET fields 4 number)
  list(GET fields 5 click)

  if(ms STREQUAL "-")
    set(ms 0)
  elseif(NOT ms MATCHES "^[0-9]+$")
    message(FATAL_ERROR "lines.tsv: ${file}: the speaking time is not a number: ${ms}")
  endif()

  # The bubble shows a number after exactly the lines that end where one is said.
  if(wording MATCHES " (with|of|is)$")
    if(NOT number MATCHES "^[0-9]+$")
      message(FATAL_ERROR "lines.tsv: ${file}: \"${wording}\" needs the pause before its number")
    endif()
  elseif(number STREQUAL "-")
    set(number -1)
  else()
    message(FATAL_ERROR "lines.tsv: ${file}: a number after \"${wording}\"")
  endif()

  if(click STREQUAL "-")
    set(click_file "")
    set(click_pause -1)
  elseif(click MATCHES "^([^+]+)\\+([0-9]+)$")
    set(click_file "${CMAKE_MATCH_1}.wav")
    set(click_pause ${CMAKE_MATCH_2})
  else()
    set(click_file "${click}.wav")
    set(click_pause -1)
  endif()

  string(REPLACE "\\" "\\\\" wording "${wording}")
  string(REPLACE "\"" "\\\"" wording "${wording}")
  string(APPEND purla_table
    "{\"${file}.wav\", ${ms}, \"${wording}\", ${number}, \"${click_file}\", ${click_pause}},\n")
endforeach()
file(CONFIGURE OUTPUT ${PURLA_LINES_INC} CONTENT "${purla_table}" @ONLY)
