#pragma once
// What a user may choose about the Unicode text of a page, whatever the mode.

namespace kp::unicode {

struct UnicodeTextOptions {
    bool ExpandLigatures = true;  // U+FB00..U+FB06 written as their letters ("ﬁ" as "fi")
    bool IncludeHidden = true;    // text in render mode 3 (scanned documents' OCR layers) is text
    bool DropUnknown = false;     // U+FFFD, for characters nothing tells, left out instead of written
};

}  // namespace kp::unicode
