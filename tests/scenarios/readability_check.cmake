# The readability of the walkthrough's beats: each `readability FILE object=O ring=R
# contrast=C frame=M` line of a run (dimlight --readability Player) must show the player
# standing out from what is around them, in a frame that is neither black nor grey.
# A beat whose name ends in `_blackout` is one where the level goes dark on purpose (the
# creature passing): only the player's contrast counts there. docs/rendering.md says why
# these figures.
set(kLeastContrast 8)    # luma levels between the player and the ring around them
set(kLeastFrameMean 5)   # below this a screen at default brightness shows black
set(kMostFrameMean 60)   # above this the dark reads grey

# Checks every beat in `output`, stops the test on the first below its thresholds (after
# listing them all), and draws a contact sheet of the beats into `dir` (beats.jpg) when
# ImageMagick's montage is there.
function(check_readability output dir)
  string(REGEX MATCHALL "readability [^\n]+" lines "${output}")
  list(LENGTH lines count)
  if(count EQUAL 0)
    message(FATAL_ERROR "readability: no beat was measured")
  endif()
  set(report "")
  set(failures "")
  set(tiles "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^readability ([^ ]+) object=([0-9.]+) ring=([0-9.]+) contrast=([0-9.]+) frame=([0-9.]+)$")
      message(FATAL_ERROR "readability: cannot read '${line}'")
    endif()
    get_filename_component(beat "${CMAKE_MATCH_1}" NAME_WE)
    set(file "${CMAKE_MATCH_1}")
    set(contrast ${CMAKE_MATCH_4})
    set(mean ${CMAKE_MATCH_5})
    string(APPEND report "  ${beat}: contrast ${contrast} (player ${CMAKE_MATCH_2}, ring ${CMAKE_MATCH_3}), frame mean ${mean}\n")
    if(contrast LESS kLeastContrast)
      string(APPEND failures "  ${beat}: the player's contrast ${contrast} is below ${kLeastContrast}\n")
    endif()
    if(NOT beat MATCHES "_blackout$" AND (mean LESS kLeastFrameMean OR mean GREATER kMostFrameMean))
      string(APPEND failures "  ${beat}: the frame's mean ${mean} lies outside ${kLeastFrameMean}..${kMostFrameMean}\n")
    endif()
    if(EXISTS "${file}")
      list(APPEND tiles -label "${beat}  contrast ${contrast}  mean ${mean}" "${file}")
    endif()
  endforeach()
  file(WRITE ${dir}/readability.txt "${report}")
  find_program(MONTAGE montage)
  if(MONTAGE AND tiles)
    execute_process(COMMAND ${MONTAGE} ${tiles} -tile 4x -geometry 480x270+4+4 -background "#1c1a18"
                            -fill "#d8d0c0" -font DejaVu-Sans -pointsize 14 -quality 85 ${dir}/beats.jpg
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(STATUS "readability: no contact sheet (montage: ${err})")
    endif()
  endif()
  if(failures)
    message(FATAL_ERROR "readability: beats below the thresholds:\n${failures}all beats:\n${report}")
  endif()
  message(STATUS "readability: ${count} beats pass\n${report}")
endfunction()
