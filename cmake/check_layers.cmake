# Stops the build when a layer includes one above it (the engine knows nothing of the game
# or the program; the game knows nothing of the program).
#   cmake -DDIR=folder -DFORBIDDEN="game|app" [-DSTAMP=file] -P check_layers.cmake
file(GLOB_RECURSE sources ${DIR}/*.cpp ${DIR}/*.h)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${FORBIDDEN})/")
  foreach(line IN LISTS lines)
    string(APPEND found "  ${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes across the layers (${DIR} must not include ${FORBIDDEN}):\n${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
