# The glyph emitter over arbitrary content on a fixed page with fonts of every kind, forms and an annotation.
pagewren_fuzz_target(glyph_emitter LIBS pagewren_glyphs pagewren_elements)
# A whole load, the glyphs of its first pages and their Unicode text in every mode, over bytes in memory.
pagewren_fuzz_target(glyph_document LIBS pagewren_unicode pagewren_elements)
