# The content interpreter over a fixed one-page document held in memory.
pagewren_fuzz_target(content_interpreter LIBS pagewren_elements)
