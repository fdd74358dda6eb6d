# End-to-end runs of dev/menu_checks.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# The runs that make and delete players start with a real player's files in
# the user data folder and must leave them as they were.
set(MENU_LINES "sh ${CMAKE_SOURCE_DIR}/tests/tools/menu_lines.sh")
set(PLAYER_FILES "sh ${CMAKE_SOURCE_DIR}/tests/tools/player_files.sh")

set(E2E_FRONT_SHOTS f1_title_empty f2_naming f3_title f4_profiles f5_profiles_sel f6_delete_confirm
    f7_after_delete f8_rename f9_settings f10_pause f11_pause_tile f12_pause_settings)
list(JOIN E2E_FRONT_SHOTS " " E2E_FRONT_SHOTS)
add_test(NAME e2e_front COMMAND ${E2E_RUN} ${E2E_DIR}/front 900 "${E2E_FRONT_SHOTS}" --front)
set_tests_properties(e2e_front PROPERTIES TIMEOUT 180 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_BEFORE=${PLAYER_FILES} seed;E2E_AFTER=${MENU_LINES} front")

add_test(NAME e2e_profstress COMMAND ${E2E_RUN} ${E2E_DIR}/profstress 12000 "" --profstress)
set_tests_properties(e2e_profstress PROPERTIES TIMEOUT 1500 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_BEFORE=${PLAYER_FILES} seed;E2E_AFTER=${MENU_LINES} profstress")

# Frames a second by graphics option: machines differ, so the figures are
# printed for the log and judged by no one; the run passes when it ends.
add_test(NAME e2e_gfxfps COMMAND ${E2E_RUN} ${E2E_DIR}/gfxfps 3000 "" --gfxfps)
set_tests_properties(e2e_gfxfps PROPERTIES TIMEOUT 600 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null")

# The title's backdrop tour at the hour in ATT_H (9 when unset), and at night.
add_test(NAME e2e_attract COMMAND ${E2E_RUN} ${E2E_DIR}/attract 3000
    "att_1 att_2 att_3 att_settings att_back att_from_pause" --attract)
set_tests_properties(e2e_attract PROPERTIES TIMEOUT 600 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_AFTER=${MENU_LINES} attract")
add_test(NAME e2e_attract_night COMMAND ${E2E_RUN} ${E2E_DIR}/attract_night 3000
    "att_1 att_2 att_3 att_settings att_back att_from_pause" --attract)
set_tests_properties(e2e_attract_night PROPERTIES TIMEOUT 600 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;ATT_H=21.5;E2E_AFTER=${MENU_LINES} attract")

# The first-run welcome judges itself; with --lang=en it leaves out the
# second language and stays in English.
set(E2E_WELCOME_SHOTS w1_bahasa w1_bahasa_en w2_grafis w2_grafis_ultra w3_cara_0 w3_cara_1 w3_cara_2 w3_cara_3
    w3_cara_touch w3_cara_pad w4_pemain w5_nama w6_pengaturan w7_cara_main g1_jalan g1_selesai g2_darma
    g3_tebas g3_touch g3_pad g4_kapal g5_jual g6_akhir)
list(JOIN E2E_WELCOME_SHOTS " " E2E_WELCOME_SHOTS)
add_test(NAME e2e_welcome COMMAND ${E2E_RUN} ${E2E_DIR}/welcome 9000 "${E2E_WELCOME_SHOTS}" --welcome)
set_tests_properties(e2e_welcome PROPERTIES TIMEOUT 900 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_BEFORE=${PLAYER_FILES} seed;E2E_AFTER=${MENU_LINES} welcome")
add_test(NAME e2e_welcome_en COMMAND ${E2E_RUN} ${E2E_DIR}/welcome_en 9000 "${E2E_WELCOME_SHOTS}" --welcome --lang=en)
set_tests_properties(e2e_welcome_en PROPERTIES TIMEOUT 900 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_BEFORE=${PLAYER_FILES} seed;E2E_AFTER=${MENU_LINES} welcome_en")

set(E2E_MENU_SHOTS n1_pause n2_pause_quitsel n3_quit_clean n4_quit_dirty n5_mainmenu_dirty n6_settings
    n7_lang_drop n8_quality_drop n9_after_steps n10_reset_ask n11_after_reset n12_fps_drop n13_controls_touch
    n14_play_cursor n15_banner_DAY_9 n15_banner_THE_OL n15_banner_EGREK_ n15_banner_NO_MAP n15_banner_GUIDE_
    n15_banner_SETORA n15_banner_THE_CO n15_banner_SOMETH n16_guide_path n17_log n18_log_dragging n19_log_after
    n20_log_next)
list(JOIN E2E_MENU_SHOTS " " E2E_MENU_SHOTS)
add_test(NAME e2e_menutest COMMAND ${E2E_RUN} ${E2E_DIR}/menutest 3000 "${E2E_MENU_SHOTS}" --menutest)
set_tests_properties(e2e_menutest PROPERTIES TIMEOUT 600 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_BEFORE=${PLAYER_FILES} seed;E2E_AFTER=${MENU_LINES} menutest")

set(E2E_GFX_SHOTS g_a07 g_b12 g_c17 g_d21 g_e_rain g_f_mill m1_settings m2_effects m3_effects_lower m4_custom
    m5_display p_a08 p_b12 p_c17 p_d21 p_e_walk)
list(JOIN E2E_GFX_SHOTS " " E2E_GFX_SHOTS)
add_test(NAME e2e_gfxtest COMMAND ${E2E_RUN} ${E2E_DIR}/gfxtest 3000 "${E2E_GFX_SHOTS}" --gfxtest)
set_tests_properties(e2e_gfxtest PROPERTIES TIMEOUT 600 PROCESSORS 2 SKIP_RETURN_CODE 77 ENVIRONMENT
    "ALSOFT_DRIVERS=null;E2E_AFTER=${MENU_LINES} gfxtest")

# A profile run cut off half-way, then a real start: nothing trips it, and
# the player's own files are as they were (headless, no screen needed).
add_test(NAME e2e_profiles_cut_off COMMAND sh ${CMAKE_SOURCE_DIR}/tests/tools/profile_cutoff.sh
    $<TARGET_FILE:isles> ${E2E_DIR}/profiles_cut_off)
set_tests_properties(e2e_profiles_cut_off PROPERTIES TIMEOUT 120 ENVIRONMENT "ALSOFT_DRIVERS=null")
