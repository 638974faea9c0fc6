# The content interpreter over a fixed one-page document held in memory.
pagewren_fuzz_target(content_interpreter LIBS pagewren_elements)
# A whole load and the formatted text of the first pages, over bytes in memory.
pagewren_fuzz_target(formatted_document LIBS pagewren_elements)
