# End-to-end runs of dev/progress_plans.cpp and dev/progress_story.cpp
# (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top
# CMakeLists. Each goes through tests/tools/progress_lines.sh, which holds
# the run's result lines to the rules where the plan states what they must
# come to.
set(PROGRESS_LINES sh ${CMAKE_SOURCE_DIR}/tests/tools/progress_lines.sh)

# The quota, the three region choices, the endings of four combinations,
# the final report and the recovery season.
set(E2E_V212_SHOTS v01_setoran_hud v02_choice_karang v03_bahar_green v04_goal_green v05_forest_planted
  v06_choice_landai v07_choice_redam_locked v08_setoran_fine v09_setoran_mark v10_report v11_darma_pulih
  v12_pulih_hud)
list(JOIN E2E_V212_SHOTS " " E2E_V212_SHOTS)
add_test(NAME e2e_v212 COMMAND ${PROGRESS_LINES} v212 ${E2E_RUN} ${E2E_DIR}/v212 800 "${E2E_V212_SHOTS}"
  --v212 --scene=garden)

# The seedling box, the elder tree and its seed: the run judges itself.
set(E2E_V215_SHOTS v215_giant_before v215_giant_fell v215_picked v215_sprout v215_bag v215_bag_seedbox
  v215_talents v215_talents_dash v215_run_down)
list(JOIN E2E_V215_SHOTS " " E2E_V215_SHOTS)
add_test(NAME e2e_v215 COMMAND ${PROGRESS_LINES} v215 ${E2E_RUN} ${E2E_DIR}/v215 1000 "${E2E_V215_SHOTS}"
  --v215 --scene=garden)

# A bridge mended, a fire, planting, land health, the level lock and the workers' hours.
set(E2E_V210_SHOTS x01_bridge_broken x02_bridge_night x03_bridge_mended x04_fire_day x05_fire_night
  x06_planted_rimbani x07_wana_degraded x08_wana_healthy x09_map_health x10_quest_locked x11_tracker_locked
  x12_unlocked_banner x12b_quest_banner x13_workers_resting x14_workers_asleep x15_workers_morning x16_bench)
list(JOIN E2E_V210_SHOTS " " E2E_V210_SHOTS)
add_test(NAME e2e_v210 COMMAND ${E2E_RUN} ${E2E_DIR}/v210 3200 "${E2E_V210_SHOTS}" --v210 --scene=garden)

# Walkability probes in both scenes.
add_test(NAME e2e_probe_isles COMMAND ${PROGRESS_LINES} probe_isles ${E2E_RUN} ${E2E_DIR}/probe_isles 600
  "p00_bench p01_pond_w p02_pond_n p03_pond_w p04_pond_n p05_pond_w p06_pond_n p07_pond_w p08_pond_n"
  --probe --scene=garden)
add_test(NAME e2e_probe_port COMMAND ${PROGRESS_LINES} probe_port ${E2E_RUN} ${E2E_DIR}/probe_port 600
  "port_shop port_shop_front port_road port_truck" --probe --scene=port)

# The mill workers through a day.
add_test(NAME e2e_work COMMAND ${PROGRESS_LINES} work ${E2E_RUN} ${E2E_DIR}/work 8600 "w1_work w2_lunch w3_off w4_night"
  --work --scene=garden)
# The random test points come from the generator seeded with 7, so two runs
# (without a window, which is quick) print the same lines.
add_test(NAME e2e_work_repeat COMMAND ${PROGRESS_LINES} repeat $<TARGET_FILE:isles> ${E2E_DIR}/work_repeat 8600
  --work --scene=garden)

# Replanting, the mill nursery, fires and the harbour seedling shop.
set(E2E_V29_SHOTS r01_need_seed r02_no_seed_float r03_mill_nursery r04_mill_after r05_plant_prompt
  r06_planted_banner r07_fire_arrows r08_map_fires r09_shop_seedling r10_shop_after)
list(JOIN E2E_V29_SHOTS " " E2E_V29_SHOTS)
add_test(NAME e2e_v29 COMMAND ${PROGRESS_LINES} v29 ${E2E_RUN} ${E2E_DIR}/v29 800 "${E2E_V29_SHOTS}"
  --v29 --scene=garden)

# The TELUK chapter and the late isles; it ends with exit code 1 when the
# bridge or the chapter step fails.
set(E2E_V28_SHOTS q01_hud_bag100 q02_bag_menu q03_bridge_locked q04_bahar_prompt q05_bahar_talk q06_volcano_day
  q07_volcano_night q08_guntur_talk q09_batu_dormant q10_laras q11_rawa q12_gambut_fire q13_combo1 q14_combo2
  q15_combo3 q16_workers q17_ripen_hint q18_news q19_ash q20_quests_ch10 q21_cine_title q22_cine_caption
  q23_cine_shot2 q24_cine_karang q25_cine_karang_late q26_after_film)
list(JOIN E2E_V28_SHOTS " " E2E_V28_SHOTS)
add_test(NAME e2e_v28 COMMAND ${PROGRESS_LINES} v28 ${E2E_RUN} ${E2E_DIR}/v28 5100 "${E2E_V28_SHOTS}"
  --v28 --scene=garden)

set_tests_properties(e2e_v212 e2e_v215 e2e_v210 e2e_probe_isles e2e_probe_port e2e_work e2e_work_repeat e2e_v29
  e2e_v28 PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77 PROCESSORS 2 ENVIRONMENT "ALSOFT_DRIVERS=null")
