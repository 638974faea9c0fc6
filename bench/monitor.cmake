# The folder monitor's soak runs (not benchmarks of Google Benchmark's kind): plain programs, run by
# bench/monitor_soak.sh (the watch component alone) and bench/window_soak.sh (the whole window).
if(TARGET pagewren_window)
  add_executable(monitor_soak monitor_soak.cpp)
  target_link_libraries(monitor_soak PRIVATE pagewren_window)
  add_executable(window_soak window_soak.cpp)
  target_link_libraries(window_soak PRIVATE pagewren_window)
endif()
