# Holds src/ to its layer order: a file may include files of its own folder and of folders on
# a lower line, never of a higher line or of another folder on its own line. Since every
# arrow must point strictly down, no cycle between folders can form either.
#
#   cmake -DSRC=path/to/src -P scripts/check_layers.cmake
#
# A folder is a file's own directory under src/ (engine/physics is not engine); a new folder
# must be given a line here before it may hold code. Only includes that name a file under
# src/ count: system and third-party headers lie below every layer.

cmake_minimum_required(VERSION 3.25)

# Lowest first; docs/ARCHITECTURE.md says what each holds.
set(LAYERS
  "base"
  "storage rules"
  "engine"
  "engine/physics engine/ui services"
  "services/sim vehicle"
  "cameras ads"
  "gameplay/session"
  "gameplay/hud gameplay/track gameplay/parking menus"
  "gameplay"
  "scenes render"
  "app"
  "app/web")

if(NOT SRC)
  message(FATAL_ERROR "check_layers: give the source folder, -DSRC=path/to/src")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "check_layers: ${SRC} is not a folder")
endif()

set(rank 0)
foreach(line IN LISTS LAYERS)
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(RANK_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
set(problems "")
foreach(file IN LISTS files)
  get_filename_component(from "${file}" DIRECTORY)
  if(NOT DEFINED RANK_${from})
    list(APPEND problems "${file}: folder '${from}' has no line in the layer order")
    continue()
  endif()
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    if(NOT EXISTS "${SRC}/${target}")
      continue()
    endif()
    get_filename_component(to "${target}" DIRECTORY)
    if(to STREQUAL from)
      continue()
    endif()
    if(NOT DEFINED RANK_${to})
      continue()  # reported once, at the files of that folder
    endif()
    if(RANK_${to} GREATER RANK_${from})
      list(APPEND problems "${file}: includes \"${target}\", a layer above '${from}'")
    elseif(RANK_${to} EQUAL RANK_${from})
      list(APPEND problems
           "${file}: includes \"${target}\", beside '${from}' on one layer (a cycle waits there)")
    endif()
  endforeach()
endforeach()

list(LENGTH problems count)
if(count GREATER 0)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "check_layers: ${count} include(s) against the layer order:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "check_layers: ${checked} files, every include points down")
