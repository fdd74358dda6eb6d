# End-to-end runs of dev/play_checks.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Runs judged by what they printed go through tests/tools/e2e_lines.sh, which runs e2e_run.sh first.
set(E2E_LINES sh ${CMAKE_SOURCE_DIR}/tests/tools/e2e_lines.sh)
set(E2E_GAME $<TARGET_FILE:isles> $<TARGET_FILE:shot_check>)

# The touch controls by finger: the front screens, a new player, the stick
# moves the player, SWING is held while the finger rests on it, the pause
# button opens the pause panel, its BACKPACK tile the bag, the close box shuts it.
add_test(NAME e2e_touchtest COMMAND ${E2E_LINES}
  -r "^TT scheme=touch use_touch=ya$" -r "^TT after tap settings menu=settings$"
  -r "^TT controls menu=controls tab=1$" -r "^TT back2 menu=title$" -r "^TT naming=ya "
  -r "^TT playing menu='' profile=0 busy=tidak$" -r "^TT moved=([1-9][0-9]*|0\\.[1-9])"
  -r "^TT swing_pressed=ya swinging=ya$" -r "^TT swing_released=ya$"
  -r "^TT pause menu=pause$" -r "^TT bag menu=bag$" -r "^TT after close menu=$" -r "^TT SELESAI$"
  -- ${E2E_GAME} ${E2E_DIR}/touchtest 3000
  "t_title t_settings t_controls_touch t_controls_kb t_controls_pad t_naming t_film t_play t_joy t_pause t_bag t_left"
  --scene=garden --touchtest)

# The mill's carriers arrive from 32 spots round the mill, with and without
# a frame-rate cap, never stuck for long.
add_test(NAME e2e_work2 COMMAND ${E2E_LINES} -r "^WORK2 HASIL: LULUS$" -x "^WORK2 ronde .* GAGAL$"
  -- ${E2E_GAME} ${E2E_DIR}/work2 60000 "" --scene=garden --work2)

# A blade worn to its last use breaks, a broken one harvests nothing and
# draws no trail, and a repair brings each tool level's look back.
add_test(NAME e2e_toolbreak COMMAND ${E2E_LINES}
  -r "^TOOLBREAK lv=0 LULUS$" -r "^TOOLBREAK lv=1 LULUS$" -r "^TOOLBREAK lv=2 LULUS$" -r "^HASIL: LULUS$"
  -- ${E2E_GAME} ${E2E_DIR}/toolbreak 1500
  "tb0_1_utuh tb0_2_copot tb0_3_gagang tb0_4_ayun tb1_1_utuh tb1_4_ayun tb2_1_utuh tb2_4_ayun tb_profil"
  --scene=garden --toolbreak)

# Talents, the mentor lesson, the guide, dropping and picking up a box, the
# ground through a save, the journal and two toasts; four gates stop it.
add_test(NAME e2e_ui10 COMMAND ${E2E_LINES} -r "^UI10 mentor: practice complete$" -r "^UI10 SELESAI$"
  -r "^UI10 simpan/muat ground ([0-9]+) -> \\1$" -x "UI10: "
  -- ${E2E_GAME} ${E2E_DIR}/ui10 3000
  "u01_hud u02_talents_locked u03_levelup u07_guide_path u09_map_guide u13_learned u15_bag u17_dropped u19_log u20_log_next u21_goal u22_warn"
  --scene=garden --ui10)

# Nobody in the isles stands hidden behind scenery; in the harbour city a
# covered person is only reported, and a JAM that is no hour is said once.
add_test(NAME e2e_npcs_isles COMMAND ${E2E_LINES} -r "^NPC npc_Garden_00 " -r "^NPC SELESAI$" -x "GAGAL"
  -- ${E2E_GAME} ${E2E_DIR}/npcs_isles 3000 "npc_Garden_00" --scene=garden --npcs)
add_test(NAME e2e_npcs_port COMMAND env "JAM=noon" ${E2E_LINES}
  -r "^NPC JAM \"noon\" " -r "^NPC npc_Port_00 " -r "^NPC SELESAI$" -x "GAGAL"
  -- ${E2E_GAME} ${E2E_DIR}/npcs_port 3000 "npc_Port_00" --scene=port --npcs)

# No car lets the player through it or pins the player.
add_test(NAME e2e_carbump COMMAND ${E2E_LINES} -r "^CARTEST arah=[1-9][0-9]* tembus=0 terjebak=0$"
  -- ${E2E_GAME} ${E2E_DIR}/carbump 1500 "car_0 car_1 car_2 car_3" --scene=port --carbump)

# Every toast kind shown, held and on its way out.
set(E2E_TOAST_SHOTS "")
foreach(kind land_dry land_recover fire quest inventory level goal side good guide warn news day mill tool map coin
        grove rare info)
  foreach(step a c e)
    list(APPEND E2E_TOAST_SHOTS toast_${kind}_${step})
  endforeach()
endforeach()
list(JOIN E2E_TOAST_SHOTS " " E2E_TOAST_SHOTS)
add_test(NAME e2e_toasts COMMAND ${E2E_LINES} -r "^TOAST SELESAI$"
  -- ${E2E_GAME} ${E2E_DIR}/toasts 6000 "${E2E_TOAST_SHOTS}" --scene=garden --toasts)

set_tests_properties(e2e_touchtest e2e_toolbreak e2e_ui10 e2e_npcs_isles e2e_npcs_port e2e_carbump e2e_toasts
  PROPERTIES TIMEOUT 480 SKIP_RETURN_CODE 77 PROCESSORS 2 ENVIRONMENT "ALSOFT_DRIVERS=null")
set_tests_properties(e2e_work2 PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 PROCESSORS 2
  ENVIRONMENT "ALSOFT_DRIVERS=null")
