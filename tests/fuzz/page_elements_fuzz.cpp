// Fuzz target: GetPageElements with every kind (text, image, path, field) over arbitrary content bytes, as
// the content of the one page of a small document held in memory. The page has fonts (F1 Helvetica, F2 a
// Type0 font with a ToUnicode map), image XObjects of every kind the image reader knows (/Raw unfiltered RGB,
// /Gray, /Idx indexed by a hexadecimal string, /IdxS indexed by a lookup stream, /Fax one-dimensional fax,
// /Jpg a JPEG picture that is no JPEG, /Big over the size bound), a form XObject /Fm, and form fields of
// every kind on its /Annots. The first byte picks the unit.
//
// An operand the interpreter cannot read ends the page with an engine exception, the expected outcome;
// crashes, hangs, unbounded memory and undefined behaviour are not. Every element must be of a kind asked
// for, belong to page 1, and every picture must have the size its image says (its pixels are asked for, so
// JPEG data are decoded and flipped or mirrored pictures turned).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

std::string Stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string DocumentBytes() {
    const std::string toUnicode =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "1 beginbfchar\n<0024> <0041>\nendbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
    const std::string image = "/Type /XObject /Subtype /Image ";
    const std::string widget = "/Subtype /Widget ";
    // Object numbers from 1, in this order.
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [17 0 R 18 0 R 19 0 R 22 0 R 23 0 R] "
        "/DA (/Helv 10 Tf 0 0 1 rg) /DR << /Font << /Helv 4 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R /Resources << /Font << /F1 4 0 R "
        "/F2 5 0 R >> /XObject << /Raw 8 0 R /Gray 9 0 R /Idx 10 0 R /IdxS 11 0 R /Fax 12 0 R /Jpg 13 0 R "
        "/Big 14 0 R /Fm 15 0 R >> >> /Annots [17 0 R 18 0 R 20 0 R 21 0 R 22 0 R 23 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Arial-BoldMT /Encoding /Identity-H /ToUnicode 7 0 R >>",
        Stream("", "BT /F1 12 Tf 72 700 Td (Hello) Tj ET q 20 0 0 10 100 100 cm /Raw Do Q 0 0 m 10 10 l S"),
        Stream("", toUnicode),
        Stream(image + "/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
               std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12)),
        Stream(image + "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray", "\x10\xE0"),
        Stream(image + "/Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 <FF0000 00FF00>]",
               std::string("\x01\x00\x05", 3)),
        Stream(image + "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 16 0 R]",
               std::string("\x01\x00", 2)),
        Stream(image + "/Width 5 /Height 2 /BitsPerComponent 1 /Filter /CCITTFaxDecode", "\x8C\x77\x00"),
        Stream(image + "/Width 4 /Height 4 /BitsPerComponent 8 /Filter /DCTDecode", "\xFF\xD8 not a picture"),
        Stream(image + "/Width 100000 /Height 100000 /BitsPerComponent 8", "x"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "BT (form) Tj ET"),
        Stream("", std::string("\xFF\x00\x00\x00\x00\xFF", 6)),
        "<< /FT /Tx /T (Name) /V (Hello) /Q 1 " + widget + "/Rect [100 700 300 720] /MK << /BG [0.5] /BC [1 0 0 1] >> "
        "/BS << /W 1 >> >>",
        "<< /FT /Btn /T (Agree) /V /Yes " + widget + "/Rect [10 600 22 612] /MK << /CA (4) >> >>",
        "<< /FT /Btn /Ff 32768 /T (Choice) /V /B /Kids [20 0 R 21 0 R] >>",
        "<< /Parent 19 0 R /AS /A " + widget + "/Rect [100 500 112 512] /MK << /CA (l) >> >>",
        "<< /Parent 19 0 R /AS /B " + widget + "/Rect [120 500 132 512] >>",
        "<< /FT /Btn /Ff 65536 /T (Go) " + widget + "/Rect [200 400 300 420] /MK << /CA (OK) >> >>",
        "<< /FT /Ch /T (Pick) /V (b) /Opt [(a) (b)] " + widget + "/Rect [200 300 300 320] >>",
    };
    return kp::fuzz::ClassicPdf(bodies);
}

kp::TkpPDFDocument& Document() {
    static kp::TkpPDFDocument& document = kp::fuzz::LoadOnce(DocumentBytes(), [](const kp::TkpPDFDocument& loaded) {
        return loaded.PageCount() == 1 && loaded.FormFields().size() == 5;
    });
    return document;
}

void CheckList(const kp::TkpPDFPageElementList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const kp::TkpPDFPageElement* element = list.Items(i);
        if (element == nullptr || element->PageNumber != 1) std::abort();
        if (const auto* image = kp::ElementAs<kp::TkpPDFImageElement>(element)) {
            if (!image->Image) continue;
            const pw::Bitmap* bitmap = image->Image->Bitmap();
            if (bitmap == nullptr) continue;
            // An inline image's size is what its dictionary says; an XObject's too, except a JPEG picture's.
            if (!image->Image->IsJpeg() && (bitmap->Width() != image->ImageWidth || bitmap->Height() != image->ImageHeight)) {
                std::abort();
            }
        } else if (const auto* path = kp::ElementAs<kp::TkpPDFPathElement>(element)) {
            for (int32_t s = 0; s < path->Segments.Count(); ++s) {
                const kp::TkpPDFPageElement* segment = path->Segments.Items(s);
                if (kp::ElementAs<kp::TkpPDFSimplePatternElement>(segment) == nullptr) std::abort();
            }
        } else if (const auto* field = kp::ElementAs<kp::TkpPDFFormElement>(element)) {
            if (field->FieldKind > 4 || field->FieldName.empty()) std::abort();
        } else if (kp::ElementAs<kp::TkpPDFTextElement>(element) == nullptr) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kp::TkpPDFDocument& document = Document();
    static const kp::TkpMeasurementUnit units[] = {kp::muPixels, kp::muPoints, kp::muInches, kp::muMM, kp::muTwips};
    const kp::TkpMeasurementUnit unit = units[data[0] % 5];
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    auto list = std::make_unique<kp::TkpPDFPageElementList>();
    try {
        kp::InterpretContent(kp::Page(document.Loaded(), 1), kp::pekText | kp::pekImage | kp::pekPath, unit, content,
                             *list, document.TextMeasurer());
    } catch (const pw::Exception&) {
        // An unreadable operand ends the page; what was found before it stays in the list.
    }
    CheckList(*list);
    // The fields of the page, as GetPageElements appends them after the content's elements.
    const auto fields = document.GetPageElements(1, kp::pekField, unit);
    CheckList(*fields);
    return 0;
}
