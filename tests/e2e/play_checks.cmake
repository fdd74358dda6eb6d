# End-to-end runs of dev/play_checks.cpp (tests/tools/e2e_run.sh); ${E2E_RUN} and ${E2E_DIR} come from the top CMakeLists.
