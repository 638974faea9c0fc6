#include "engine/elements/ImageOperators.h"

#include <algorithm>

namespace kp {

void ImageOperators::InlineImage() {
    const OperandScanner& s = scanner_;
    InlineImageData image;
    bool sizeRead = true;
    const int64_t q = ReadInlineDictionary(s.Position() + 2, image, sizeRead);
    const int64_t dataStart = std::min(q + 3, s.Size());
    int64_t dataEnd = dataStart;
    while (dataEnd < s.Size() && !(IsWhite(s.At(dataEnd)) && s.At(dataEnd + 1) == 'E' && s.At(dataEnd + 2) == 'I' &&
                                   IsWhite(s.At(dataEnd + 3)))) {
        ++dataEnd;
    }
    scanner_.MoveTo(std::min(dataEnd + 2, s.Size() - 1));
    image.Data = s.Text(dataStart, dataEnd - dataStart);
    // A width or height that is no integer: the image is passed over.
    if (!sizeRead) return;
    sinks_.Each([&](ContentSink& sink) { sink.InlineImage(image, state_); });
}

int64_t ImageOperators::ReadInlineDictionary(int64_t q, InlineImageData& image, bool& sizeRead) const {
    const OperandScanner& s = scanner_;
    const int64_t size = s.Size();
    // The dictionary ends at the keyword ID with white space around it.
    while (q < size && !(s.At(q) == 'I' && s.At(q + 1) == 'D' && IsPdfWhite(s.At(q - 1)) && IsPdfWhite(s.At(q + 2)))) {
        const char key = s.At(q + 1);
        if (s.At(q) != '/' || (key != 'W' && key != 'H' && key != 'F')) {
            ++q;
            continue;
        }
        // The key and the filter value end at white space of any kind, so that a value written last on its
        // line cannot run over the ID keyword.
        int64_t r = q + 1;
        while (r < size && !IsPdfWhite(s.At(r))) ++r;
        while (r < size && IsPdfWhite(s.At(r)) && s.At(r) != '\0') ++r;
        int64_t end = r;
        if (key == 'F') {
            while (end < size && !IsPdfWhite(s.At(end))) ++end;
            // The names of a filter array are values, not keys: the scan goes on after its "]".
            if (s.At(r) == '[') {
                while (end < size && s.At(end - 1) != ']' && !(s.At(end) == 'I' && s.At(end + 1) == 'D')) ++end;
            }
            image.Filter = s.Text(r, end - r);
        } else {
            while (end < size && !IsWhite(s.At(end))) ++end;
            if (!TryParseInteger(s.Text(r, end - r), key == 'W' ? image.Width : image.Height)) sizeRead = false;
        }
        q = std::max(end, q + 1);
    }
    return q;
}

void ImageOperators::XObject() {
    const OperandScanner& s = scanner_;
    const int64_t slash = s.SlashBefore();
    const int64_t at = s.Position();
    scanner_.Advance();
    if (slash < 0) return;
    int64_t end = slash + 1;
    while (end < at && IsRegular(s.At(end))) ++end;
    const std::string_view name = s.Text(slash, end - slash);
    sinks_.Each([&](ContentSink& sink) { sink.XObjectDo(name, state_); });
}

}  // namespace kp
