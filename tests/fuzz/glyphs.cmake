# The glyph emitter over arbitrary content on a fixed page with fonts of every kind, forms and an annotation.
pagewren_fuzz_target(glyph_emitter LIBS pagewren_glyphs pagewren_elements)
# A whole load and the glyphs of its first pages, over bytes in memory.
pagewren_fuzz_target(glyph_document LIBS pagewren_glyphs pagewren_elements)
