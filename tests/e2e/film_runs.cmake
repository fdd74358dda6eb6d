# End-to-end runs of dev/film_runs.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Film runs, journal thumbnails, movie capture and trailer capture; each ends
# by itself with exit code 0. tests/tools/film_check.sh checks what they leave.
set(FILM_CHECK sh ${CMAKE_SOURCE_DIR}/tests/tools/film_check.sh)
set(FILM_IDS "ch1 ch2 ch3 ch4 ch5 ch6 ch7 ch8 ch9 ch10 end_gemilang end_setengah end_lindung end_mati pulih_return")
set(THUMB_IDS "ch1 ch2 ch3 ch4 ch5 ch6 ch7 ch8 ch9 ch10 end_gemilang end_setengah end_lindung end_mati")

# Every film, a picture of each shot, ending at the first cycle after the last film.
add_test(NAME e2e_films COMMAND ${FILM_CHECK} films ${E2E_DIR}/films $<TARGET_FILE:shot_check> "${FILM_IDS}" --
  ${E2E_RUN} ${E2E_DIR}/films 10500 "" --films)
# One film on the green path.
add_test(NAME e2e_films_ch7_green COMMAND ${FILM_CHECK} films ${E2E_DIR}/films_ch7 $<TARGET_FILE:shot_check> "ch7" --
  ${E2E_RUN} ${E2E_DIR}/films_ch7 2000 "" --films --film=ch7 --path=green)
# The journal's thumbnails, into the assets folder the journal reads them from.
add_test(NAME e2e_banners COMMAND ${FILM_CHECK} thumbs ${E2E_DIR}/banners $<TARGET_FILE:shot_check>
  ${ISLES_DATA_DIR}/assets/banners "${THUMB_IDS}" -- ${E2E_RUN} ${E2E_DIR}/banners 6200 "" --banners)
set_tests_properties(e2e_films e2e_films_ch7_green e2e_banners PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
  PROCESSORS 2 ENVIRONMENT "ALSOFT_DRIVERS=null")
# The banners run writes the files the journal's run reads.
set_tests_properties(e2e_banners PROPERTIES RESOURCE_LOCK isles_banners)

# Movie capture: a film, the journal tour, the walk, and a kind of no sequence
# (the staging alone, open until closed: it passes once staged).
add_test(NAME e2e_movie_film COMMAND ${E2E_RUN} ${E2E_DIR}/movie_film 8000 "" --movie=film:ch2)
add_test(NAME e2e_movie_log COMMAND ${E2E_RUN} ${E2E_DIR}/movie_log 1300 "" --movie=log)
add_test(NAME e2e_movie_walk COMMAND ${E2E_RUN} ${E2E_DIR}/movie_walk 1000 "" --scene=garden --movie=walk)
add_test(NAME e2e_movie_staging COMMAND ${E2E_RUN} ${E2E_DIR}/movie_staging 120 "" --movie=staging)
set_tests_properties(e2e_movie_staging PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;E2E_OPEN=has no sequence")
set_tests_properties(e2e_movie_film e2e_movie_log e2e_movie_walk e2e_movie_staging PROPERTIES TIMEOUT 600
  SKIP_RETURN_CODE 77 PROCESSORS 2)
set_tests_properties(e2e_movie_film e2e_movie_log e2e_movie_walk PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")

# Trailer capture, every kind at a low fixed rate so the runs are short: the
# waits are counted in frames of that rate. The steered kinds run at 30, the
# rest at 20; the open-ended kind passes once its preparation is done.
set(TRAILER_SLOW world cycle rain night title)
foreach(k ${TRAILER_SLOW})
  add_test(NAME e2e_trailer_${k} COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_${k} 800 "" --fixed-fps 20 --movie=trailer:${k})
endforeach()
foreach(k mill outro)
  add_test(NAME e2e_trailer_${k} COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_${k} 800 "" --scene=garden --fixed-fps 20
    --movie=trailer:${k})
endforeach()
# Kinds whose lines say what they staged or measured: each wait is counted in
# frames of the rate given.
add_test(NAME e2e_trailer_speed COMMAND ${FILM_CHECK} grep ${E2E_DIR}/trailer_speed $<TARGET_FILE:shot_check>
  "^TR speed px/s=[0-9.]+ wall_ms=[0-9]+ fps=20 scale=1.00$" -- ${E2E_RUN} ${E2E_DIR}/trailer_speed 200 ""
  --fixed-fps 20 --movie=trailer:speed)
foreach(k dry mid)
  add_test(NAME e2e_trailer_${k} COMMAND ${FILM_CHECK} grep ${E2E_DIR}/trailer_${k} $<TARGET_FILE:shot_check>
    "^TR ${k} harm=[0-9]+ tahap=[0-9]+$" -- ${E2E_RUN} ${E2E_DIR}/trailer_${k} 800 "" --fixed-fps 20
    --movie=trailer:${k})
endforeach()
add_test(NAME e2e_trailer_ui COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_ui 800 "ui_talents ui_map" --scene=garden
  --fixed-fps 20 --movie=trailer:ui)
add_test(NAME e2e_trailer_scout COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_scout 400
  "scout_PALM_0 scout_PALM_1 scout_PALM_2 scout_PALM_3 scout_WOOD_0 scout_WOOD_1 scout_WOOD_2 scout_WOOD_3"
  --scene=garden --fixed-fps 20 --movie=trailer:scout)
foreach(k harvest chop)
  add_test(NAME e2e_trailer_${k} COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_${k} 3000 "" --scene=garden --fixed-fps 30
    --movie=trailer:${k})
endforeach()
add_test(NAME e2e_trailer_sell COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_sell 3000 "" --scene=port --fixed-fps 30
  --movie=trailer:sell)
add_test(NAME e2e_trailer_open COMMAND ${E2E_RUN} ${E2E_DIR}/trailer_open 200 "" --scene=garden --fixed-fps 20
  --movie=trailer:none)
set(TRAILER_TESTS)
foreach(k ${TRAILER_SLOW} speed dry mid mill outro ui scout harvest chop sell open)
  list(APPEND TRAILER_TESTS e2e_trailer_${k})
endforeach()
set_tests_properties(${TRAILER_TESTS} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 PROCESSORS 2
  ENVIRONMENT "ALSOFT_DRIVERS=null")
set_tests_properties(e2e_trailer_open PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;E2E_OPEN=has no sequence")
