# The layer check over copies of src/: the copy as it is passes, and each planted include
# that breaks the order fails with the planting file named.
#
#   cmake -DCHECK=scripts/check_layers.cmake -DSRC=src -DWORK=scratch/folder -P this file

cmake_minimum_required(VERSION 3.25)

foreach(var CHECK SRC WORK)
  if(NOT ${var})
    message(FATAL_ERROR "check_layers_test: -D${var}=... is missing")
  endif()
endforeach()

# name | file planted in (under src/) | line planted | what the check must say ("" = passes)
set(CASES
  "as_it_is|||"
  "upward|engine/engine.h|#include \"gameplay/game_controller.h\"|engine/engine.h: includes \"gameplay/game_controller.h\", a layer above"
  "upward_from_a_new_file|storage/planted.cpp|  #  include \"app/cli.h\"  // spaced as some write it|storage/planted.cpp: includes \"app/cli.h\", a layer above"
  "sub_folder_above_its_parent|engine/object.cpp|#include \"engine/ui/widgets.h\"|a layer above 'engine'"
  "beside_on_one_layer|gameplay/hud/respawn.cpp|#include \"gameplay/track/curve.h\"|beside 'gameplay/hud' on one layer"
  "folder_without_a_layer|newthing/thing.h|#include \"engine/engine.h\"|folder 'newthing' has no line in the layer order")

foreach(row IN LISTS CASES)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 planted)
  list(GET fields 3 expected)
  set(copy "${WORK}/${name}")
  file(REMOVE_RECURSE "${copy}")
  file(COPY "${SRC}/" DESTINATION "${copy}")
  if(file)
    get_filename_component(dir "${copy}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(APPEND "${copy}/${file}" "\n${planted}\n")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${copy} -P "${CHECK}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${copy}")
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: the check failed on an untouched copy:\n${err}")
    endif()
  else()
    if(status EQUAL 0)
      message(FATAL_ERROR "${name}: the check passed with ${planted} in ${file}")
    endif()
    string(FIND "${err}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the check failed without saying \"${expected}\":\n${err}")
    endif()
  endif()
  message(STATUS "${name}: as expected")
endforeach()
