#pragma once
// The Unicode text of a document as its output file holds it: the pages' text (engine/unicode) in UTF-8,
// with the line ends, page breaks and byte order mark a user chose.

#include <cstdint>
#include <optional>
#include <string>

#include "app/UnicodeOutput.h"
#include "engine/elements/ExProPDFDocument.h"

namespace app {

// The text of every page 1..PageCount in order, or of the pages pageRange names in its order. Text that
// would pass outputBudget bytes (by default OutputBudget(document, kTextBytesPerFileByte)) raises
// ENotEnoughMemory.
std::string ConvertLoadedDocumentToUnicode(kp::TkpPDFDocument& document, const UnicodeOutput& output,
                                           const std::optional<std::string>& pageRange = std::nullopt,
                                           std::optional<uint64_t> outputBudget = std::nullopt);

// The word boxes of the same pages, as tab-separated values in UTF-8 with pdftotext -tsv's columns (level
// page_num par_num block_num line_num word_num left top width height conf text): a row of level 1 for each
// page (its size, text "###PAGE###"), then a row of level 5 for each word in reading order, its box in
// points on the displayed page. For checking the Unicode text's decisions word by word.
std::string UnicodeWordBoxes(kp::TkpPDFDocument& document, const UnicodeOutput& output,
                             const std::optional<std::string>& pageRange = std::nullopt,
                             std::optional<uint64_t> outputBudget = std::nullopt);

}  // namespace app
