# The fuse box with the telephone's real code: a first run (fuse_box_code.script) dumps
# the code the telephone published; the second run, with the same seed and the same
# input up to then, goes on into the maintenance room, opens the fuse box, enters that
# code with pointer clicks on the arrows, reopens the box on the switches and solves them
# (A, B and C by pointer, E by the keyboard). The run must log the code, slide the lock
# away and unlock the locker.
#   cmake -DDIMLIGHT=... -DSCRIPT=... -DWORK=... -P check_fuse_box.cmake
include(${CMAKE_CURRENT_LIST_DIR}/scenario_common.cmake)

set(run ${DIMLIGHT} --headless --seed 1 --scene Level_1)
execute_process(COMMAND ${run} --seconds 3.2 --script ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
check_run("first run" "${rc}" "${out}" "${err}")
telephone_code_of("${out}" code)

file(READ ${SCRIPT} script)
set(view FuseBoxView)
string(APPEND script "
at 3.5 set Player placement.position [58, 0]
at 4 tap <Keyboard>/e
at 4.1 expect MaintenanceRoom/FuseBox Password_Fuse_Box.isOpen == true
at 6.3 expect ${view}/InspectCamera active == true
at 6.3 expect \"Main Camera\" active == false
")
# Each display counts from 0 the short way round to its digit, 0.15 s a click.
set(t 650)
foreach(i RANGE 0 5)
  string(SUBSTRING "${code}" ${i} 1 d)
  if(d GREATER 5)
    math(EXPR clicks "10 - ${d}")
    set(arrow Down${i})
  else()
    set(clicks ${d})
    set(arrow Up${i})
  endif()
  while(clicks GREATER 0)
    math(EXPR tc "${t} + 5")
    seconds_of(${t} at)
    seconds_of(${tc} atClick)
    string(APPEND script "at ${at} pointer-at ${view}/CodeLock/${arrow}\nat ${atClick} click\n")
    math(EXPR t "${t} + 15")
    math(EXPR clicks "${clicks} - 1")
  endwhile()
endforeach()
math(EXPR s "${t} / 100")
math(EXPR s0 "${s} + 1")
math(EXPR slid "${s} + 6")
math(EXPR close "${s} + 7")
math(EXPR reopen "${s} + 10")
math(EXPR shown "${s} + 13")
math(EXPR a "${s} + 14")
math(EXPR done "${s} + 17")
string(APPEND script "
at ${s0} expect MaintenanceRoom/FuseBox Password_Fuse_Box.puzzle1Complete == true
at ${slid} expect ${view}/CodeLock placement.localPosition == [0, 50, 0]
at ${close} tap <Keyboard>/e
at ${reopen} tap <Keyboard>/e
at ${shown} expect ${view}/InspectCamera placement.position == [360, -80, -8]
at ${a} pointer-at ${view}/Switches/A
at ${a}.1 click
at ${a}.5 pointer-at ${view}/Switches/B
at ${a}.6 click
at ${a}.9 expect ${view}/Switches/A FuseSwitch.currState == \"On\"
at ${a}.9 expect ${view}/Switches/B FuseSwitch.currState == \"On\"
at ${a}.9 pointer-at ${view}/Switches/C
at ${a}.95 click
")
math(EXPR e "${a} + 1")
string(APPEND script "
at ${e} expect ${view}/Switches/E FuseSwitch.currState == \"Off\"
at ${e}.1 tap <Keyboard>/rightArrow
at ${e}.2 tap <Keyboard>/rightArrow
at ${e}.3 tap <Keyboard>/rightArrow
at ${e}.4 tap <Keyboard>/rightArrow
at ${e}.5 tap <Keyboard>/enter
at ${done} expect ${view}/Switches Lvl1_fusesSwitching.isPuzzleComplete == true
at ${done} expect MaintenanceRoom/Locker Locker.isLocked == false
at ${done} expect SpawnersHolder/CorridorA active == true
at ${done} dump MaintenanceRoom/Locker Locker.isLocked
")
file(WRITE ${WORK}/fuse_box_full.script "${script}")
math(EXPR seconds "${done} + 1")
execute_process(COMMAND ${run} --seconds ${seconds} --script ${WORK}/fuse_box_full.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
check_run("fuse box run" "${rc}" "${out}" "${err}")
if(NOT out MATCHES "log: ${code}\n")
  message(FATAL_ERROR "the lock never read ${code}:\n${out}")
endif()
if(NOT out MATCHES "Locker\\.isLocked = false")
  message(FATAL_ERROR "the locker is still locked:\n${out}")
endif()
message(STATUS "code ${code} entered, switches solved, locker unlocked")
