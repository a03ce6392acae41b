# Turns the readable content under SRC (content/) into what the game loads,
# under DST (the build tree's generated asset root):
#   SRC/data/*.json   copied as they are   -> DST/data/<name>.json
#   SRC/Level/*.json  packed by TOOL pack  -> DST/Level/<name>.txt
# (Base64 of a zlib stream of the JSON, one line). Folders are rebuilt from
# scratch so that a removed content file leaves nothing behind.
# Run as: cmake -DTOOL=quorvel-tools -DSRC=content -DDST=out -P PackContent.cmake
foreach(var TOOL SRC DST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackContent.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DST}/data" "${DST}/Level")
file(MAKE_DIRECTORY "${DST}/data" "${DST}/Level")

file(GLOB data_files RELATIVE "${SRC}/data" "${SRC}/data/*.json")
foreach(name IN LISTS data_files)
  file(COPY_FILE "${SRC}/data/${name}" "${DST}/data/${name}" ONLY_IF_DIFFERENT)
endforeach()

file(GLOB level_files "${SRC}/Level/*.json")
foreach(path IN LISTS level_files)
  get_filename_component(name "${path}" NAME_WE)
  execute_process(COMMAND "${TOOL}" pack
                  INPUT_FILE "${path}" OUTPUT_FILE "${DST}/Level/${name}.txt"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packing ${path} failed (${rc}): ${err}")
  endif()
endforeach()

list(LENGTH data_files n_data)
list(LENGTH level_files n_levels)
message(STATUS "content: ${n_data} data assets copied, ${n_levels} level files packed into ${DST}")
file(TOUCH "${DST}/content.stamp")
