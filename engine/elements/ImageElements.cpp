#include "engine/elements/ImageElements.h"

#include "engine/document/LoadedDocument.h"
#include "engine/elements/FaxDecoder.h"
#include "engine/elements/ImageSamples.h"
#include "engine/filters/DecodePipeline.h"
#include "engine/text/OptionalEntry.h"

namespace kp {

namespace {

// How the samples of an image give its pixels.
enum class ColourMode { Rgb, Gray, IndexedStream, IndexedString, IndexedBytes };

struct Colour {
    ColourMode Mode = ColourMode::Rgb;
    std::string Table;  // the lookup table of the indexed modes
};

bool IsName(const TkpPDFObject* object, std::string_view text) {
    const auto* name = As<TkpPDFNameObject>(object);
    return name != nullptr && name->Text == text;
}

Colour ReadColourSpace(const LoadedDocument& document, const TkpPDFObject* value) {
    Colour colour;
    const TkpPDFObject* space = document.Resolve<TkpPDFObject>(value);
    if (IsName(space, "/DeviceGray")) {
        colour.Mode = ColourMode::Gray;
        return colour;
    }
    const auto* array = As<TkpPDFArrayObject>(space);
    if (array == nullptr || !IsName(array->Items(0), "/Indexed")) return colour;
    const TkpPDFObject* base = array->Items(1);
    const TkpPDFObject* lookup = array->Items(3);
    const bool rgbBase = IsName(base, "/DeviceRGB");
    bool iccBase = false;
    if (As<TkpPDFIndirectReference>(base) != nullptr) {
        const auto* baseArray = As<TkpPDFArrayObject>(document.Resolve<TkpPDFObject>(base));
        iccBase = baseArray != nullptr && IsName(baseArray->Items(0), "/ICCBased");
    }
    if ((rgbBase || iccBase) && As<TkpPDFIndirectReference>(lookup) != nullptr) {
        if (const TkpPDFStreamObject* table = As<TkpPDFStreamObject>(document.Resolve<TkpPDFObject>(lookup))) {
            colour.Mode = ColourMode::IndexedStream;
            colour.Table = document.DecodeStream(*table)->ToString();
        }
    } else if (rgbBase) {
        if (const auto* string = As<TkpPDFStringObject>(lookup)) {
            // A table written as a hexadecimal string is read digit by digit; a literal string holds the
            // table's bytes themselves.
            const bool hex = !string->Text.empty() && string->Text.front() == '<';
            colour.Mode = hex ? ColourMode::IndexedString : ColourMode::IndexedBytes;
            colour.Table = string->StringValue();
            // The digits of a hexadecimal string may be spaced like any PDF hexadecimal string.
            if (hex) std::erase_if(colour.Table, [](char c) { return c == ' ' || c == '\t' || c == '\f'; });
        }
    }
    return colour;
}

// The bitmap of unfiltered or inflated samples in the colour mode.
std::unique_ptr<pw::Bitmap> SampledBitmap(std::string_view samples, const Colour& colour, int32_t width,
                                           int32_t height, int32_t bits) {
    // Only the indices of the picture's own pixels are expanded.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const std::string_view indices = samples.substr(0, std::min(samples.size(), pixels));
    switch (colour.Mode) {
        case ColourMode::IndexedStream:
        case ColourMode::IndexedBytes:
            return SamplesToBitmap(ExpandIndexedStream(indices, colour.Table), height, width, bits, true);
        case ColourMode::IndexedString:
            return SamplesToBitmap(ExpandIndexedHex(indices, colour.Table), height, width, bits, true);
        case ColourMode::Gray:
            return SamplesToBitmap(samples, height, width, bits, false);
        case ColourMode::Rgb:
            break;
    }
    return SamplesToBitmap(samples, height, width, bits, true);
}

std::unique_ptr<pw::Bitmap> FaxBitmap(std::string_view raw, int32_t width, int32_t height) {
    return SamplesToBitmap(DecodeFaxBits(raw, width, height), height, width, 8, false);
}

// The image XObject the page's /XObject names `name` (its first key equal to it), or nullptr: a name the
// resources lack, or an XObject that is no image, draws nothing.
const TkpPDFStreamObject* ImageXObject(const Page& page, std::string_view name) {
    const TkpPDFDictObject* xobjects = page.XObjects();
    if (xobjects == nullptr) return nullptr;
    const TkpPDFObject* value = nullptr;
    for (int32_t i = 0; i < xobjects->Count() && value == nullptr; ++i) {
        if (xobjects->KeyAt(i)->Text == name) value = xobjects->ValueAt(i);
    }
    if (value == nullptr) return nullptr;
    const LoadedDocument& document = page.Document();
    // An entry that is null or of another kind draws nothing, like a name the resources lack.
    const TkpPDFStreamObject* stream = OptionalEntry<TkpPDFStreamObject>(document, value);
    if (stream == nullptr || !IsName(document.Resolve<TkpPDFObject>(stream->Dict->Lookup("/Subtype")), "/Image")) {
        return nullptr;
    }
    return stream;
}

}  // namespace

std::unique_ptr<TkpPDFImageElement> GetImageElement(const Page& page, std::string_view name) {
    const TkpPDFStreamObject* stream = ImageXObject(page, name);
    if (stream == nullptr) return nullptr;
    const LoadedDocument& document = page.Document();
    const int32_t pageNumber = page.Number();
    const TkpPDFDictObject& dict = *stream->Dict;

    auto element = std::make_unique<TkpPDFImageElement>();
    element->PageNumber = pageNumber;
    // Sizes that are no integer (a real, a name) count as 0: no picture, and no error for the page.
    const auto* height = As<TkpPDFIntegerObject>(document.Resolve<TkpPDFObject>(dict.Lookup("/Height")));
    const auto* width = As<TkpPDFIntegerObject>(document.Resolve<TkpPDFObject>(dict.Lookup("/Width")));
    const auto* bits = As<TkpPDFIntegerObject>(document.Resolve<TkpPDFObject>(dict.Lookup("/BitsPerComponent")));
    element->ImageHeight = height ? height->Value : 0;
    element->ImageWidth = width ? width->Value : 0;
    const int32_t bitsPerComponent = bits ? bits->Value : 0;
    const int32_t w = element->ImageWidth;
    const int32_t h = element->ImageHeight;

    const TkpPDFObject* filter = dict.Lookup("/Filter");
    const pw::MemoryStream empty;
    const pw::MemoryStream& raw = stream->Data ? *stream->Data : empty;
    const bool known = filter == nullptr || IsName(filter, "/FlateDecode") || IsName(filter, "/DCTDecode") ||
                       IsName(filter, "/CCITTFaxDecode") || As<TkpPDFArrayObject>(filter) != nullptr;
    if (!known) return element;  // other filters: no picture and no name, so nothing is placed
    element->Name = std::string(name);

    const bool sized = BitmapSizeAllowed(w, h);
    auto setBitmap = [&](std::unique_ptr<pw::Bitmap> bitmap) {
        if (!bitmap) return;
        element->Image = std::make_unique<Picture>(std::move(bitmap));
        element->ImageKind = ikBitmap;
    };
    auto setJpeg = [&](std::string_view bytes) {
        element->Image = Picture::FromJpeg(std::string(bytes));
        element->ImageKind = ikJPEG;
    };
    // Sampled data (none, or inflated with the filters the image names).
    auto sampled = [&](const TkpPDFObject* filters) {
        if (!sized) return;
        const Colour colour = ReadColourSpace(document, dict.Lookup("/ColorSpace"));
        const std::unique_ptr<pw::MemoryStream> samples = DecodeStreamData(raw, filters);
        setBitmap(SampledBitmap(samples->View(), colour, w, h, bitsPerComponent));
    };

    if (filter == nullptr || IsName(filter, "/FlateDecode")) {
        sampled(filter);
    } else if (IsName(filter, "/DCTDecode")) {
        setJpeg(raw.View());
    } else if (IsName(filter, "/CCITTFaxDecode")) {
        if (sized) setBitmap(FaxBitmap(raw.View(), w, h));
    } else {
        const auto& names = *As<TkpPDFArrayObject>(filter);
        for (int32_t i = 0; i < names.Count(); ++i) {
            const TkpPDFObject* item = names.Items(i);
            if (IsName(item, "/CCITTFaxDecode")) {
                if (sized) setBitmap(FaxBitmap(raw.View(), w, h));
            } else if (IsName(item, "/DCTDecode")) {
                setJpeg(raw.View());
                break;
            } else if (IsName(item, "/FlateDecode")) {
                const Colour colour = ReadColourSpace(document, dict.Lookup("/ColorSpace"));
                if (colour.Mode == ColourMode::Rgb && IsName(names.Items(i + 1), "/DCTDecode")) {
                    setJpeg(DecodeStreamData(raw, filter)->View());
                } else if (sized) {
                    const std::unique_ptr<pw::MemoryStream> samples = DecodeStreamData(raw, filter);
                    setBitmap(SampledBitmap(samples->View(), colour, w, h, bitsPerComponent));
                }
                break;
            }
        }
    }
    return element;
}

}  // namespace kp
