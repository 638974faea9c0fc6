# The content interpreter over a fixed one-page document held in memory.
pagewren_fuzz_target(content_interpreter LIBS pagewren_elements)
# A whole load and the formatted text of the first pages, over bytes in memory.
pagewren_fuzz_target(formatted_document LIBS pagewren_elements)
# GetPageElements with every kind over arbitrary content, on a page with images, a form XObject and fields.
pagewren_fuzz_target(page_elements LIBS pagewren_elements)
# One-dimensional fax data decoded into pixels.
pagewren_fuzz_target(fax_decoder LIBS pagewren_elements)
# Indexed colour expanded through byte and hexadecimal lookup tables.
pagewren_fuzz_target(indexed_expansion LIBS pagewren_elements)
# A whole load and GetPageElements of its pages with every kind, over bytes in memory.
pagewren_fuzz_target(document_elements LIBS pagewren_elements)
