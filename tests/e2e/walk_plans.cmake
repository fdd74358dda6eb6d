# End-to-end runs of dev/walk_plans.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Runs judged by what they wrote go through tests/tools/e2e_lines.sh, which runs e2e_run.sh first.
set(E2E_LINES sh ${CMAKE_SOURCE_DIR}/tests/tools/e2e_lines.sh)
set(E2E_GAME $<TARGET_FILE:isles> $<TARGET_FILE:shot_check>)

# The walk in each scene: its reach map shows nothing standable cut off that
# a player should reach (in the isles, the isles whose bridges are not built
# at the start are closed: LINDUNG and CADAS are open), the random walk is
# never trapped and never ends inside a wall, and the first legs of the
# route arrive (later legs run straight into scenery a player walks round).
add_test(NAME e2e_walk_isles COMMAND ${E2E_LINES}
  -r "^reach: [1-9][0-9]* cells reachable, [0-9]+ standable but cut off$"
  -f walk_Garden.txt -r "^Garden fuzz: 60000 steps, blocked [0-9.]+%, trapped spots 0 \\[\\], area "
  -x "INSIDE SOLID" -r "^  spawn -> home: OK in "
  -t "$<TARGET_FILE:reach_check> \"$1/reach_Garden.png\" 4 ${ISLES_DATA_DIR}/assets/garden.json LINDUNG CADAS"
  -- ${E2E_GAME} ${E2E_DIR}/walk_isles 300 "" --scene=garden --walk)
add_test(NAME e2e_walk_port COMMAND ${E2E_LINES}
  -r "^reach: [1-9][0-9]* cells reachable, 0 standable but cut off$"
  -f walk_Port.txt -r "^Port fuzz: 300000 steps, blocked [0-9.]+%, trapped spots 0 \\[\\], area "
  -x "INSIDE SOLID" -r "^  pier -> depot: OK in " -r "^  depot -> shop: OK in " -r "^  shop -> plaza: OK in "
  -t "$<TARGET_FILE:reach_check> \"$1/reach_Port.png\" 2"
  -- ${E2E_GAME} ${E2E_DIR}/walk_port 300 "" --scene=port --walk)
# The collision maps, half the world's size.
add_test(NAME e2e_collmap_isles COMMAND ${E2E_LINES} -r "^COLLMAP Garden$" -f coll_Garden.png -r "."
  -- ${E2E_GAME} ${E2E_DIR}/collmap_isles 300 "" --scene=garden --collmap)
add_test(NAME e2e_collmap_port COMMAND ${E2E_LINES} -r "^COLLMAP Port$" -f coll_Port.png -r "."
  -- ${E2E_GAME} ${E2E_DIR}/collmap_port 300 "" --scene=port --collmap)
set_tests_properties(e2e_walk_isles e2e_walk_port e2e_collmap_isles e2e_collmap_port PROPERTIES
  TIMEOUT 180 SKIP_RETURN_CODE 77 PROCESSORS 2 ENVIRONMENT "ALSOFT_DRIVERS=null")

# Pictures at the points of SPOTS and round the elder tree; each bad item of
# the list is one line and is left out, and the run goes on. (The list goes
# through env: a ";" in a test's environment would split it.)
add_test(NAME e2e_spots_isles COMMAND env "SPOTS=home:1500,930,9;far:99999,10,9;;half:10,20;bad:a,b,c;night:1560,1000,22,1"
  ${E2E_LINES}
  -r "^SPOTS lewati \"far:99999,10,9\": " -r "^SPOTS lewati \"half:10,20\": " -r "^SPOTS lewati \"bad:a,b,c\": "
  -r "^SPOTS SELESAI$"
  -- ${E2E_GAME} ${E2E_DIR}/spots_isles 1500
  "sp_home sp_night sp_tetua_0 sp_tetua_1 sp_tetua_2 sp_tetua_3 sp_tetua_4 sp_tetua_5" --scene=garden --spots)
set_tests_properties(e2e_spots_isles PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 PROCESSORS 2
  ENVIRONMENT "ALSOFT_DRIVERS=null")
