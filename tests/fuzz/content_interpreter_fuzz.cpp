// Fuzz target: the content interpreter over arbitrary content bytes, interpreted as the content of the one
// page of a small document held in memory (US Letter, three fonts: F1 Helvetica WinAnsi, F2 a Type0
// Identity-H font with a ToUnicode map, F3 Times MacRoman). Text and inline images are asked for; the first
// byte picks the unit. An operand the interpreter cannot read ends the page with an exception, which is an
// expected outcome; crashes, reads outside the content, hangs, unbounded memory and undefined behaviour are
// not. Every element of the list must be present and of a kind asked for, and a text run's counts must fit
// what the content could have given it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/ExProPDFDocument.h"
#include "DocumentFuzzSupport.h"
#include "FuzzPdf.h"
#include "platform/Exception.h"
#include "platform/TextMeasurer.h"

namespace {

std::string DocumentBytes() {
    const std::string toUnicode =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "4 beginbfchar\n<0003> <0020>\n<0024> <0041>\n<0025> <0042>\n<0044> <00E9>\nendbfchar\n"
        "1 beginbfrange\n<0046> <0050> <0061>\nendbfrange\n"
        "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    const std::string content = "BT /F1 12 Tf 72 700 Td (Hello, world) Tj ET\n";
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 7 0 R /Resources << /Font << "
        "/F1 4 0 R /F2 5 0 R /F3 6 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Arial-BoldMT /Encoding /Identity-H "
        "/ToUnicode 8 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /MacRomanEncoding >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Length " + std::to_string(toUnicode.size()) + " >>\nstream\n" + toUnicode + "endstream",
    };
    return kp::fuzz::ClassicPdf(bodies);
}

kp::TkpPDFDocument& Document() {
    static kp::TkpPDFDocument& document =
        kp::fuzz::LoadOnce(DocumentBytes(), [](const kp::TkpPDFDocument& loaded) { return loaded.PageCount() == 1; });
    return document;
}

// A run cannot have read more character codes than the content has bytes, and gets one adjustment per
// character after the first (two-byte codes only make fewer characters than bytes).
void CheckList(const kp::TkpPDFPageElementList& list, size_t contentSize) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const kp::TkpPDFPageElement* element = list.Items(i);
        if (element == nullptr || element->PageNumber != 1) std::abort();
        if (const auto* run = kp::ElementAs<kp::TkpPDFTextElement>(element)) {
            if (run->CharCount < 0 || static_cast<size_t>(run->CharCount) > contentSize) std::abort();
            if (run->Adjustments.size() > contentSize) std::abort();
        } else if (kp::ElementAs<kp::TkpPDFImageElement>(element) == nullptr) {
            std::abort();  // neither paths nor fields were asked for
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kp::TkpPDFDocument& document = Document();
    const kp::TkpMeasurementUnit unit = data[0] % 2 == 0 ? kp::muPixels : kp::muPoints;
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    kp::TkpPDFPageElementList list;
    try {
        kp::InterpretContent(kp::Page(document.Loaded(), 1), kp::pekText | kp::pekImage, unit, content, list,
                             document.TextMeasurer());
    } catch (const pw::Exception&) {
        // An unreadable operand ends the page; what was found before it stays in the list. Anything else
        // (std::bad_alloc from unbounded growth, std::out_of_range) is a fault and reaches libFuzzer.
    }
    CheckList(list, content.size());
    return 0;
}
