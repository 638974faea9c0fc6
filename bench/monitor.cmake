# The folder watch's soak run (not a benchmark of Google Benchmark's kind): a plain program, run by
# bench/monitor_soak.sh.
if(TARGET pagewren_window)
  add_executable(monitor_soak monitor_soak.cpp)
  target_link_libraries(monitor_soak PRIVATE pagewren_window)
  set_target_properties(monitor_soak PROPERTIES AUTOMOC OFF)
endif()
