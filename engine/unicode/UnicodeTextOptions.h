#pragma once
// What a user may choose about the Unicode text of a page, whatever the mode.

namespace kp::unicode {

// How the words of a page are put in order.
enum class UnicodeMode {
    Reading,  // blocks in reading order, columns one after the other, a blank line between blocks
    Layout,   // the page's columns and indentation kept on a character grid
    Raw,      // content order
};

struct UnicodeTextOptions {
    bool ExpandLigatures = true;  // U+FB00..U+FB06 written as their letters ("ﬁ" as "fi")
    bool IncludeHidden = true;    // text in render mode 3 (scanned documents' OCR layers) is text
    bool DropUnknown = false;     // U+FFFD, for characters nothing tells, left out instead of written
    bool KeepHyphens = false;     // reading mode: a line-end hyphen never joins the next line's word
};

}  // namespace kp::unicode
