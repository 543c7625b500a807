# The fluid runs on a thread of its own; this program checks it with
# ThreadSanitizer. The simulator and its thread need nothing of the engine, so
# the program is built from their sources and their two tests alone.
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)
enable_testing()

add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
add_link_options(-fsanitize=thread)

add_executable(test_fluid_tsan
  ${PROJECT_SOURCE_DIR}/src/sim/fluid/fluid_simulator.cpp
  ${PROJECT_SOURCE_DIR}/src/sim/fluid/fluid_thread.cpp
  ${PROJECT_SOURCE_DIR}/tests/fluid/fluid_rules_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/fluid/fluid_thread_test.cpp)
target_include_directories(test_fluid_tsan PRIVATE ${PROJECT_SOURCE_DIR}/src/sim)
target_link_libraries(test_fluid_tsan PRIVATE GTest::gtest_main Threads::Threads)
# A report fails the test; the thread tests run three times over to give a race
# more chances to show.
gtest_discover_tests(test_fluid_tsan DISCOVERY_MODE PRE_TEST
  EXTRA_ARGS --gtest_repeat=3
  PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:exitcode=66")
