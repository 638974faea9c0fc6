#pragma once
// How a document's Unicode text is written: the mode and character options of the text (engine/unicode),
// and the file's line ends, page breaks and byte order mark.

#include "engine/unicode/UnicodeTextOptions.h"

namespace app {

struct UnicodeOutput {
    kp::unicode::UnicodeMode Mode = kp::unicode::UnicodeMode::Reading;
    kp::unicode::UnicodeTextOptions Text;
    bool ByteOrderMark = false;  // EF BB BF first
    bool CrLf = false;           // lines end with CR LF instead of LF
    bool PageBreaks = true;      // a form feed after each page
    // Pages converted at once, each on a thread of its own (1: in this thread). The text is the same
    // whatever the number; a long document converts faster on the cores other documents leave free.
    unsigned PageWorkers = 1;
};

}  // namespace app
