# End-to-end runs of dev/feature_plans.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Each run must end by its quit row with exit code 0 and leave every picture
# it names; tests/tools/feature_lines.sh then checks its result lines
# against what the rules must give.
set(FEATURE_LINES sh ${CMAKE_SOURCE_DIR}/tests/tools/feature_lines.sh)

# feature_run(<test> <plan checks> <folder> <watchdog frames> <pictures> <game arguments...>)
function(feature_run name checks folder frames shots)
  list(JOIN shots " " want)
  add_test(NAME ${name} COMMAND ${FEATURE_LINES} ${checks} ${E2E_DIR}/${folder}
    ${E2E_RUN} ${E2E_DIR}/${folder} ${frames} "${want}" ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 PROCESSORS 2
    ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()

# Bridges, packing, talents, quests, the elder tree, fire, land harm and the ending.
set(V27_SHOTS n01_bridge_broken n02_bridge_mending n03_bridge_mended n04_bench n05_pack_menu n06_pack_done
  n07_bag_boxes n08_talents n09_talents_learned n10_quests_story n11_quests_side n12_giant n13_giant_bounce
  n14_ulin_prompt n15_ulin_talk n16_ulin_riddle n17_giant_hit n18_giant_fallen n19_fire n20_fire_out
  n21_harm_goal13 n23_harm_goal15 n25_harm_goal17 n27_harm_goal19 n30_ending n31_rain_move_a n32_rain_move_b)
feature_run(e2e_v27 v27 v27 3000 "${V27_SHOTS}" --v27 --scene=garden)
# 2570 frames drawn in software: the longest of the group.
set_tests_properties(e2e_v27 PROPERTIES TIMEOUT 420)

# Swing frames, a harvest and two chop hits.
set(V25_SHOTS a_idle a_walk a_sw_00 a_sw_01 a_sw_02 a_sw_03 a_sw_04 a_sw_05 a_sw_06 a_sw_07 a_sw_08 a_sw_09 a_sw_10
  a_chop_hit a_up_hit)
feature_run(e2e_v25 v25 v25 400 "${V25_SHOTS}" --v25 --scene=garden)

# The dock, hens, dropping and picking up, talents, the dash, the mill and its workers, the panels.
set(V24_SHOTS m_mill_ruin m_bag m_bag_marked m_dropped m_talents m_talents_learned m_dash m_mill_fixed
  m_mill_menu m_mill_menu2 m_mill_workers m_quests m_profile m_map m_pause m_darma m_talk)
feature_run(e2e_v24 v24 v24 2000 "${V24_SHOTS}" --v24 --scene=garden)

# Map, profile, four isles and the broken blade.
set(V23_SHOTS k_map k_profile k_hud k_isle_1 k_isle_2 k_isle_3 k_isle_4 k_broken_idle k_broken_swing k_broken)
feature_run(e2e_v23 v23 v23 800 "${V23_SHOTS}" --v23 --scene=garden)

# The quest chain played by the rules, then the journal and PAK DARMA; in the harbour city, the shop.
set(V21_SHOTS v_quests v_quests_b v_names_garden v_darma_menu v_darma_repaired v_darma_advice)
feature_run(e2e_v21 v21 v21 500 "${V21_SHOTS}" --v21 --scene=garden)
feature_run(e2e_v21_port v21port v21_port 400 "v_names_port v_city_shop v_city_shop_boots" --v21 --scene=port)

# The ripening hint by day and by night.
feature_run(e2e_ripehint ripehint ripehint 300 "rh_1 rh_night" --ripehint --scene=garden)

# The isles' feature runs started in the harbour city: each ends at once with
# its English message and exit code 1, before any frame of a plan.
add_test(NAME run_feature_plans_wrong_scene COMMAND sh -c
  "fails=0; for run in --v27 --v25 --v24 --v23 --ripehint; do out=$(\"$0\" --headless --max-frames=300 --shot=\"$1/$run\" $run --scene=port 2>&1); code=$?; if [ $code -ne 1 ] || ! echo \"$out\" | grep -q \"dev_shot: $run runs in the isles scene\"; then echo \"$run: exit $code: $out\"; fails=$((fails + 1)); fi; done; [ $fails -eq 0 ]"
  $<TARGET_FILE:isles> ${CMAKE_BINARY_DIR}/test_tmp/feature_wrong_scene)
set_tests_properties(run_feature_plans_wrong_scene PROPERTIES TIMEOUT 120 ENVIRONMENT
  "ALSOFT_DRIVERS=null;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test_tmp/feature_wrong_scene_home")
