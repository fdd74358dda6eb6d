# End-to-end runs of dev/stress_run.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
# Each phase of the stress tester on its own with a fixed seed, and the
# random input in each world scene; every run must reach its last line with
# exit code 0 and leave the player's own files as they were
# (tests/tools/stress_check.sh). The frame counts are watchdogs only.
set(STRESS_RUN sh ${CMAKE_SOURCE_DIR}/tests/tools/stress_check.sh $<TARGET_FILE:isles>)
add_test(NAME e2e_stress_replay COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_replay 30000 --seed=11 --only=replay)
add_test(NAME e2e_stress_race COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_race 12000 --seed=12 --only=race)
add_test(NAME e2e_stress_crud COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_crud 12000 --seed=13 --only=crud)
add_test(NAME e2e_stress_monkey_isles COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_monkey_isles 40000
  --seed=14 --only=monkey --secs=30 --scene=garden)
add_test(NAME e2e_stress_monkey_port COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_monkey_port 40000
  --seed=15 --only=monkey --secs=30 --scene=port)
set_tests_properties(e2e_stress_replay e2e_stress_race e2e_stress_crud e2e_stress_monkey_isles
  e2e_stress_monkey_port PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 PROCESSORS 2 ENVIRONMENT "ALSOFT_DRIVERS=null"
  # The longest runs of the suite: started first, so they do not hold up its end.
  COST 1000)

# The window ended from outside in the middle of the random input: destroyed
# by another client (once heap corruption after the X error), or its
# connection cut, or asked to close as a window manager's close button does
# (a developer run then saves and ends). Each way the run ends by itself
# with exit code 0.
find_package(X11)
if(X11_FOUND)
  add_executable(x_window tools/x_window/main.cpp)
  target_link_libraries(x_window PRIVATE ${X11_LIBRARIES})
  target_include_directories(x_window PRIVATE ${X11_INCLUDE_DIR})
  # The window destroyed while the game still starts once ended in exit code 1:
  # the window was destroyed a second time at the end, and that error came
  # back after SDL had put Xlib's own handler in place again.
  foreach(how close destroy kill destroy_early)
    string(REGEX REPLACE "_early$" "" end_how ${how})
    set(end_when "")
    if(how MATCHES "_early$")
      set(end_when " early")
    endif()
    add_test(NAME e2e_stress_window_${how} COMMAND ${STRESS_RUN} ${E2E_DIR}/stress_window_${how} 40000
      --seed=16 --only=monkey --secs=60 --scene=garden)
    set_tests_properties(e2e_stress_window_${how} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 PROCESSORS 2
      ENVIRONMENT "ALSOFT_DRIVERS=null;STRESS_WINDOW_END=${end_how} $<TARGET_FILE:x_window>${end_when}")
  endforeach()
endif()
