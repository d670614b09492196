# check_readability on hand-written figures: a good beat passes, a player lost in the dark
# and a grey frame are named, and a blackout beat answers for the player's contrast only.
#   cmake -DWORK=DIR -P readability_check_cases.cmake   (fails, naming the bad beats)
include(${CMAKE_CURRENT_LIST_DIR}/readability_check.cmake)
file(MAKE_DIRECTORY ${WORK})
check_readability("scene: Level_1
readability ${WORK}/beat_1_good.png object=60.0 ring=20.0 contrast=40.0 frame=18.0
readability ${WORK}/beat_2_lost.png object=21.0 ring=18.0 contrast=3.0 frame=20.0
readability ${WORK}/beat_3_grey.png object=120.0 ring=80.0 contrast=40.0 frame=75.5
readability ${WORK}/beat_4_creature_blackout.png object=12.0 ring=2.0 contrast=10.0 frame=1.5
" ${WORK})
