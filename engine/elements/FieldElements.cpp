/*
 * Builds the form-field elements of one page. AddFieldElements checks for form records and
 * /Annots, then runs a FieldBuilder. Run gathers the object numbers of the page's annotation
 * references and indexes the form records by object number. For each non-signature record, it
 * finds the widgets below the field, keeps those on the page, and calls Build. Build converts the
 * widget rectangle to the output unit with y measured down from the page top, adds the border and
 * colours, and places a caption according to the field kind. ColourOfArray packs colour numbers
 * into one integer.
 */
#include "engine/elements/FieldElements.h"

#include <algorithm>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/document/TextStrings.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/syntax/NumberText.h"
#include "platform/Exception.h"

namespace kp {

namespace {

// Field trees nest a few levels; a deeper walk from a field to its widgets is cut off here, so that a /Kids
// cycle or a hostile tree cannot make it run away.
constexpr int kMaxWidgetDepth = 32;

// Face name given to check box and radio captions, so the glyph characters below are drawn in that
// font.
constexpr const char* kGlyphFont = "Wingdings 2";

// The "Wingdings 2" character for a check box's /MK /CA text (delimiters included); empty for any other.
std::string CheckBoxGlyph(std::string_view key) {
    if (key == "(4)") return "P";
    if (key == "(l)") return "?";
    if (key == "(8)") return "\xD3";
    if (key == "(u)") return "\xAE";
    if (key == "(n)") return "\xCF";
    if (key == "(H)") return "\xF3";
    return {};
}

// The same for a radio widget's /MK /CA text (without delimiters); any other key gives a filled circle.
std::string RadioGlyph(std::string_view key) {
    if (key == "4") return "P";
    if (key == "l") return "?";
    if (key == "8") return "\xD3";
    if (key == "u") return "\xAE";
    if (key == "n") return "\xCF";
    return "\xF3";
}

// A widget's dictionary with its object number, which is compared against the page's /Annots
// references.
struct Widget {
    int32_t ObjectNumber = 0;
    const TkpPDFDictObject* Dict = nullptr;
};

// Holds one page's conversion settings and lookup sets for the life of one Run call, so it is made
// per page and used once.
class FieldBuilder {
public:
    FieldBuilder(const Page& page, TkpPDFPageElementList& list, TkpMeasurementUnit unit,
                 const pw::TextMeasurer& measurer)
        : measurer_(measurer), loaded_(page.Document()), list_(list), page_(page.Number()), unit_(unit),
          units_(loaded_.PixelsPerInch()), pageHeight_(page.HeightInPoints()) {}

    void Run(const TkpPDFArrayObject& annots) {
        for (int32_t i = 0; i < annots.Count(); ++i) {
            // Only indirect references are recorded. An annotation written directly in the array
            // has no object number and cannot match a widget.
            if (const auto* reference = As<TkpPDFIndirectReference>(annots.Items(i))) onPage_.insert(reference->ObjectNumber);
        }
        if (onPage_.empty()) return;
        const std::vector<TkpAcroFormField>& records = loaded_.FormFields();
        // try_emplace keeps the first record when two records share an object number.
        for (const TkpAcroFormField& record : records) records_.try_emplace(record.ObjectNumber, &record);
        for (const TkpAcroFormField& record : records) {
            if (record.FieldKind == FormFieldKind::Signature) continue;
            // A record whose stored object is missing or is not a dictionary is skipped.
            const TkpPDFDictObject* field = StoredDict(record.ObjectNumber, record.Generation);
            if (field == nullptr) continue;
            std::vector<Widget> widgets;
            // A field without /Kids is its own single widget.
            const bool hasKids = field->Lookup("/Kids") != nullptr;
            if (hasKids) {
                // Seeding the set with the field's own number keeps a kid that points back to the
                // field from being walked again.
                std::unordered_set<int32_t> visited{record.ObjectNumber};
                CollectWidgets(*field, widgets, visited, 0);
            } else {
                widgets.push_back({record.ObjectNumber, field});
            }
            // Widgets not referenced from this page's /Annots are dropped, so a field spread over
            // several pages only yields its widgets for this page.
            std::erase_if(widgets, [&](const Widget& widget) { return !onPage_.contains(widget.ObjectNumber); });
            if (widgets.empty()) continue;
            // Each radio widget is its own choice in the group and gets its own element. Other
            // kinds use only their first widget on the page.
            if (record.FieldKind == FormFieldKind::RadioButton) {
                for (const Widget& widget : widgets) Build(record, *field, *widget.Dict, hasKids);
            } else {
                Build(record, *field, *widgets.front().Dict, hasKids);
            }
        }
    }

private:
    const TkpPDFDictObject* StoredDict(int32_t number, uint16_t generation) const {
        const TkpPDFIndirectObject* object = loaded_.StoredObject(number, generation);
        return object ? As<TkpPDFDictObject>(object->Body.get()) : nullptr;
    }

    // The widgets below a field: its kids that have no /Kids of their own, looking through kids that are
    // fields without a record; kids with a record of their own are fields of their own.
    void CollectWidgets(const TkpPDFDictObject& field, std::vector<Widget>& widgets,
                        std::unordered_set<int32_t>& visited, int depth) {
        // Depth starts at 0 at the field, so kids nested more than 33 levels below it are not
        // walked.
        if (depth > kMaxWidgetDepth) return;
        const TkpPDFArrayObject* kids = loaded_.Resolve<TkpPDFArrayObject>(field.Lookup("/Kids"));
        for (int32_t i = 0; kids != nullptr && i < kids->Count(); ++i) {
            const auto* reference = As<TkpPDFIndirectReference>(kids->Items(i));
            // A kid with its own record is a separate field and is built from its own record
            // instead.
            if (reference == nullptr || records_.contains(reference->ObjectNumber)) continue;
            // insert reports false for an object number already seen, which stops cycles and
            // duplicate entries.
            if (!visited.insert(reference->ObjectNumber).second) continue;
            const auto* kid = As<TkpPDFDictObject>(loaded_.Resolve<TkpPDFObject>(kids->Items(i)));
            if (kid == nullptr) continue;
            // A kid with /Kids is an intermediate node, so the walk descends into it instead of
            // taking it as a widget.
            if (kid->Lookup("/Kids") != nullptr) {
                CollectWidgets(*kid, widgets, visited, depth + 1);
            } else {
                widgets.push_back({reference->ObjectNumber, kid});
            }
        }
    }

    double Conv(long double points) const { return units_.FromPoints(points, unit_); }

    void Build(const TkpAcroFormField& record, const TkpPDFDictObject& field, const TkpPDFDictObject& widget,
               bool hasKids) {
        auto element = std::make_unique<TkpPDFFormElement>();
        element->PageNumber = page_;
        element->Frame.PageNumber = page_;
        element->FieldKind = static_cast<uint8_t>(record.FieldKind);
        element->FieldName = record.FieldName;
        element->FieldValue = record.Value;

        // A missing /Rect or one that is not an array throws, ending the whole page.
        const TkpPDFArrayObject* rectangle = loaded_.Resolve<TkpPDFArrayObject>(widget.Lookup("/Rect"));
        if (rectangle == nullptr) ThrowWrongKind(widget.Lookup("/Rect"), otArray);
        const NumberRect rect = ReadNumberRect(*rectangle);
        const long double llx = rect.Values[0];
        const long double lly = rect.Values[1];
        const long double urx = rect.Values[2];
        const long double ury = rect.Values[3];
        const long double h = pageHeight_;
        TkpPDFRectangleElement& frame = element->Frame;
        // Points are flipped into top-down page coordinates before conversion. With a page height
        // of 792 and /Rect [100 700 200 720], the values are X 200, Y 92, X2 100, Y2 72. So (X, Y)
        // is the bottom-right corner and (X2, Y2) is the top-left corner.
        frame.X = Conv(urx);
        frame.Y = Conv(h - lly);
        frame.X2 = Conv(llx);
        frame.Y2 = Conv(h - ury);

        // The line width is set only when /W is an integer or a real. Otherwise the element keeps
        // its default width.
        if (const TkpPDFDictObject* border = loaded_.Resolve<TkpPDFDictObject>(widget.Lookup("/BS"))) {
            if (const TkpPDFObject* width = loaded_.Resolve<TkpPDFObject>(border->Lookup("/W"))) {
                if (width->ObjectType() == otInteger || width->ObjectType() == otReal) frame.LineWidth = NumberOf(width);
            }
        }
        const TkpPDFDictObject* appearance = loaded_.Resolve<TkpPDFDictObject>(widget.Lookup("/MK"));
        if (appearance != nullptr) {
            if (const auto* background = loaded_.ResolveOptional<TkpPDFArrayObject>(appearance->Lookup("/BG"))) {
                frame.Filled = true;
                frame.FillColor = ColourOfArray(loaded_, *background);
            }
            if (const auto* borderColour = loaded_.ResolveOptional<TkpPDFArrayObject>(appearance->Lookup("/BC"))) {
                frame.Stroked = true;
                frame.StrokeColor = ColourOfArray(loaded_, *borderColour);
            }
        }
        const TkpPDFStringObject* label =
            appearance ? loaded_.Resolve<TkpPDFStringObject>(appearance->Lookup("/CA")) : nullptr;

        TkpPDFTextElement& caption = element->Caption;
        // The caption's font, colour and rectangle; its size s places the caption vertically.
        auto setFont = [&](const char* faceName) {
            const TkpFontInfo& info = record.Font;
            pw::TFont font(loaded_.PixelsPerInch());
            // The record's size and style are applied only when it carries a name, resource name
            // or size. Otherwise the font keeps its defaults.
            if (!info.Name.empty() || !info.ResourceName.empty() || info.Size != 0) {
                if (!info.Name.empty()) font.SetName(info.Name);
                font.SetSize(info.Size);
                font.SetStyle(static_cast<pw::FontStyles>((info.Bold ? pw::fsBold : 0) | (info.Italic ? pw::fsItalic : 0)));
            }
            // A glyph face overrides any name taken from the record.
            if (faceName != nullptr) font.SetName(faceName);
            caption.Font = font;
            caption.Color = CaptionColour(info.Color);
            // Listed top-left first: (X2, Y2), then (X, Y).
            caption.Bounds = {frame.X2, frame.Y2, frame.X, frame.Y};
        };
        auto size = [&] { return static_cast<long double>(caption.Font.Size()); };
        // The rectangle's vertical centre in top-down points. For /Rect y values 700 and 720 on a
        // 792-point page, this is 82.
        const long double middle = h - (ury + lly) / 2;
        // c1 converts the centre first and then subtracts half the font size. c2 subtracts half
        // the size in points and then converts.
        auto c1 = [&] { return static_cast<double>(units_.FromPointsExtended(middle, unit_) - size() / 2); };
        auto c2 = [&] { return Conv(middle - size() / 2); };

        switch (record.FieldKind) {
            case FormFieldKind::Text:
            case FormFieldKind::Choice:
                // Quadding values 1 and 2 are kept. Any other value gives alignment 0.
                element->Alignment = record.Quadding == 1 || record.Quadding == 2 ? static_cast<uint8_t>(record.Quadding) : 0;
                caption.Text = record.Value;
                setFont(nullptr);
                // The caption starts 2 points inside the left edge.
                caption.X = Conv(llx + 2);
                caption.Y = c1();
                break;
            case FormFieldKind::PushButton: {
                element->Alignment = 1;
                caption.Text = label ? TextStringToAnsi(*label) : std::string();
                setFont(nullptr);
                // The measurer returns pixels, which are converted to points before centring. For
                // llx 100, urx 200 and a width of 40 points, X comes from 130.
                const long double width = units_.PixelsToPoints(measurer_.TextWidth(caption.Font, caption.Text));
                caption.X = Conv((llx + urx) / 2 - width / 2);
                caption.Y = c1();
                break;
            }
            case FormFieldKind::CheckBox: {
                element->Alignment = 1;
                // The checked state is read from the field's /V, not from the widget. Any value
                // other than the name /Yes leaves the caption empty, but the element is still
                // added.
                const auto* value = As<TkpPDFNameObject>(loaded_.Resolve<TkpPDFObject>(field.Lookup("/V")));
                if (value != nullptr && value->Text == "/Yes") {
                    caption.Text = label ? CheckBoxGlyph(label->Text) : std::string();
                    setFont(kGlyphFont);
                    caption.X = Conv(llx);
                    // When the rectangle is stored upside down (ury below lly), the caption goes
                    // at the centre, using c2 for fields with /Kids and c1 otherwise.
                    caption.Y = ury >= lly ? Conv(h - ury) : (hasKids ? c2() : c1());
                }
                break;
            }
            case FormFieldKind::RadioButton: {
                element->Alignment = 1;
                const auto* state = As<TkpPDFNameObject>(loaded_.Resolve<TkpPDFObject>(widget.Lookup("/AS")));
                // "Off" is the state of a widget that is not selected, also when the group's value is Off.
                if (state != nullptr && !record.Value.empty() && state->Text != "/Off" &&
                    strcasecmp(state->NameValue().c_str(), record.Value.c_str()) == 0) {
                    // A widget without /MK uses the key "_". A widget with /MK but no /CA uses an
                    // empty key.
                    caption.Text = RadioGlyph(appearance == nullptr ? "_" : label ? label->StringValue() : std::string());
                    setFont(kGlyphFont);
                    caption.X = Conv(llx);
                    caption.Y = c2();
                }
                break;
            }
            // Signature fields return before the element is added.
            case FormFieldKind::Signature: return;
        }
        list_.Add(std::move(element));
    }

    // "r g b rg" gives its colour; a gray "g" (or a text that does not read as numbers) gives black.
    static int32_t CaptionColour(const std::string& text) {
        // Only texts ending in "rg" are parsed. A parse failure also gives 0, which is black.
        if (text.size() < 2 || text.compare(text.size() - 2, 2, "rg") != 0) return 0;
        try {
            return ParseRGBColor(text);
        } catch (const pw::EConvertError&) {
            return 0;
        }
    }

    const pw::TextMeasurer& measurer_;  // sizes captions
    const LoadedDocument& loaded_;
    TkpPDFPageElementList& list_;
    int32_t page_;
    TkpMeasurementUnit unit_;
    UnitConverter units_;
    double pageHeight_ = 0;
    // Object numbers of the page's annotation references, filled at the start of Run.
    std::unordered_set<int32_t> onPage_;
    // Form records by object number, used to tell a kid that is a field of its own from a widget.
    std::unordered_map<int32_t, const TkpAcroFormField*> records_;
};

}  // namespace

int32_t ColourOfArray(const LoadedDocument& document, const TkpPDFArrayObject& array) {
    uint64_t colour = 0;
    uint64_t weight = 1;
    // Carries the last numeric value forward, so [0.5 /x 1] reads as 0.5, 0.5, 1.
    double previous = 0;
    for (int32_t k = 0; k < array.Count(); ++k) {
        const TkpPDFObject* item = document.Resolve<TkpPDFObject>(array.Items(k));
        if (item != nullptr && (item->ObjectType() == otInteger || item->ObjectType() == otReal)) previous = NumberOf(item);
        // Each item fills the next byte up. [1 0 0] gives 255, and [0 0 1] gives 255 × 65536 =
        // 16711680. 0.5 × 255 = 127.5 rounds half-even to 128.
        colour += static_cast<uint64_t>(pw::RoundHalfEven(static_cast<long double>(previous) * 255)) * weight;
        weight *= 256;
    }
    // Bits above 32 are dropped, so a fourth item lands in the top byte and any further items are
    // lost.
    return static_cast<int32_t>(static_cast<uint32_t>(colour));
}

void AddFieldElements(const Page& page, TkpPDFPageElementList& list, TkpMeasurementUnit unit,
                      const pw::TextMeasurer& measurer) {
    // Both early returns leave the list untouched.
    if (page.Document().FormFields().empty()) return;
    const TkpPDFArrayObject* annots = page.Annotations();
    if (annots == nullptr) return;
    FieldBuilder(page, list, unit, measurer).Run(*annots);
}

}  // namespace kp
