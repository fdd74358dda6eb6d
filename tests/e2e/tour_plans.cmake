# End-to-end runs of dev/tour_plans.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Each run goes through tests/tools/e2e_results.sh, which then checks the
# figures of its result lines against the game's rules.
set(E2E_RESULTS sh ${CMAKE_SOURCE_DIR}/tests/tools/e2e_results.sh)
set(E2E_TOUR_RUN ${CMAKE_SOURCE_DIR}/tests/tools/e2e_run.sh $<TARGET_FILE:isles> $<TARGET_FILE:shot_check>)

# The harbour city walk: seven spots, a car braking for the player in its lane and driving on.
add_test(NAME e2e_tour COMMAND ${E2E_RESULTS} tour ${E2E_TOUR_RUN} ${E2E_DIR}/tour 700
  "c0 c1 c2 c3 c4 c5 c6 c_car_stop c_car_go" --scene=port --tour)
# Cars in front of and behind the player, and the rain coming and going.
add_test(NAME e2e_wx COMMAND ${E2E_RESULTS} wx ${E2E_TOUR_RUN} ${E2E_DIR}/wx 2000
  "x_car_front x_car_back x_rain_a x_rain_b x_rain_c x_rain_d x_rain_e" --scene=port --wx)
# The camera trace of the ash film from the isles and from the harbour city,
# and with the ash state and its morning dialog.
add_test(NAME e2e_cinedbg COMMAND ${E2E_RESULTS} cinedbg ${E2E_TOUR_RUN} ${E2E_DIR}/cinedbg 800 "" --scene=garden --cinedbg)
add_test(NAME e2e_cinedbg_port COMMAND ${E2E_RESULTS} cinedbg ${E2E_TOUR_RUN} ${E2E_DIR}/cinedbg_port 800 ""
  --scene=port --cinedbg)
add_test(NAME e2e_cinedbg_ash COMMAND ${E2E_RESULTS} cinedbg ${E2E_TOUR_RUN} ${E2E_DIR}/cinedbg_ash 800 ""
  --scene=garden --cinedbg --ash --talk)
# Walking dust in four directions, the guide line and the engine's monitors, in both scenes.
set(E2E_DUST_SHOTS d_guide_long)
foreach(a move_down move_left move_up move_right)
  list(APPEND E2E_DUST_SHOTS d_${a}_0 d_${a}_1 d_${a}_2)
endforeach()
list(JOIN E2E_DUST_SHOTS " " E2E_DUST_SHOTS)
add_test(NAME e2e_dust COMMAND ${E2E_RESULTS} dust ${E2E_TOUR_RUN} ${E2E_DIR}/dust 600 "${E2E_DUST_SHOTS}"
  --scene=garden --dust)
add_test(NAME e2e_dust_port COMMAND ${E2E_RESULTS} dust ${E2E_TOUR_RUN} ${E2E_DIR}/dust_port 600 "${E2E_DUST_SHOTS}"
  --scene=port --dust)
# The opening story on the isles, and the harbour shop and the deed.
add_test(NAME e2e_story COMMAND ${E2E_RESULTS} pictures ${E2E_TOUR_RUN} ${E2E_DIR}/story 600
  "s1_opening s2_marker_darma s3_darma_prompt s4_intro s5_goal_harvest s6_master_a s6_master_b s6_master_c s6_master_d s7_logs"
  --scene=garden --story)
add_test(NAME e2e_story_port COMMAND ${E2E_RESULTS} pictures ${E2E_TOUR_RUN} ${E2E_DIR}/story_port 600
  "j0_marker_to_shop j1_shop_bang j2_jaya_talk j3_shop_after e0_marker_to_depot e1_pay_prompt e2_deed_talk e3_ending_in e4_ending e5_after"
  --scene=port --story)
# The title screen, and the player on a beach over shallow water.
add_test(NAME e2e_title COMMAND ${E2E_RESULTS} pictures ${E2E_TOUR_RUN} ${E2E_DIR}/title 300 "t1_title t2_reflection"
  --scene=garden --title)

set_tests_properties(e2e_tour e2e_wx e2e_cinedbg e2e_cinedbg_port e2e_cinedbg_ash e2e_dust e2e_dust_port
  e2e_story e2e_story_port e2e_title PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 PROCESSORS 2
  ENVIRONMENT "ALSOFT_DRIVERS=null")
