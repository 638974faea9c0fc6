/*
 * Builds a one-page PDF whose annotations cover each kind of form-field widget, loads it into a
 * TkpPDFDocument and checks the form elements that GetPageElements returns for pekField: their
 * order, kind, value, frame, caption text, font, colour and position, in points and in pixels. The
 * fixture's Fields helper fetches a fresh element list on each call and keeps every list alive in
 * lists_, and Named picks one element from such a list by full field name and occurrence. The last
 * tests check when no field elements are produced and how ColourOfArray packs colour components
 * into one integer.
 */
#include <gtest/gtest.h>

#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/FieldElements.h"
#include "platform/TextMeasurer.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// Gives each character 7 pixels; the push-button test expects two characters to measure 14 × 3/4 =
// 10.5 points.
const pw::FixedAdvanceMeasurer kSevenPixels(7);

// A US Letter page (612 × 792) whose /Annots lists widgets of every field kind; /DA is "/Helv 12 Tf 0 0 1 rg".
//   10 text "Name" = Hello, its own widget, /MK with /BG [0.5] and /BC of four components, /BS /W 2
//   11 check box "Agree" = /Yes, /MK /CA (4);   12 check box "Off" = /Off
//   13 radio group "Choice" = /b with widgets 14, 15, 16 in states /A, /B, /C
//   17 push button "Go" with /MK /CA (OK);   18 signature "Sign"
//   19 field "Person" without /FT whose kids 20 "first" and 21 "last" are text fields of their own
//   22 text "Twice" with widgets 23 and 24, both on the page;   25 text "Elsewhere", not in /Annots
//   26 radio group "Single" = /A without /Kids;   27 radio group "None" = /Off with widgets 28, 29
class FieldPage : public ::testing::Test {
protected:
    // The tests expect an element only for a widget listed in /Annots whose field is reached from
    // /Fields. Parents 13, 19, 22 and 27 appear only in /Fields while their kids appear only in
    // /Annots; 25 appears only in /Fields; and the trailing Link annotation is no widget and gives
    // nothing.
    void SetUp() override {
        auto pdf = test::PdfBuilder::OnePage(
            "/MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 14 0 R "
            "15 0 R 16 0 R 17 0 R 18 0 R 20 0 R 21 0 R 23 0 R 24 0 R 26 0 R 28 0 R 29 0 R "
            "<< /Subtype /Link /Rect [0 0 1 1] >>]",
            "/AcroForm << /Fields [10 0 R 11 0 R 12 0 R 13 0 R 17 0 R "
            "18 0 R 19 0 R 22 0 R 25 0 R 26 0 R 27 0 R] /DA (/Helv 12 Tf 0 0 1 rg) "
            "/DR << /Font << /Helv 5 0 R >> >> >>");
        pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        const std::string widget = "/Subtype /Widget ";
        // /Q 2 becomes Alignment 2. From /Rect [100 700 300 720] the test expects a frame with X
        // 300, X2 100, Y 792 − 700 = 92 and Y2 792 − 720 = 72, and a caption centred on 792 − 710
        // = 82.
        pdf.Object(10, "<< /FT /Tx /T (Name) /V (Hello) /Q 2 " + widget +
                           "/Rect [100 700 300 720] /MK << /BG [0.5] /BC [1 1 1 1] >> /BS << /W 2 >> >>");
        // /Rect is an indirect reference to object 40, so the test checks that it is resolved. In
        // state /Yes the /MK /CA character gives the caption expected below, while box 12, in
        // state /Off, keeps a default caption.
        pdf.Object(11, "<< /FT /Btn /T (Agree) /V /Yes /AS /Yes " + widget + "/Rect 40 0 R /MK << /CA (4) >> >>");
        pdf.Object(40, "[10 600 22 612]");
        pdf.Object(12, "<< /FT /Btn /T (Off) /V /Off /AS /Off " + widget + "/Rect [30 600 42 612] /MK << /CA (4) >> >>");
        // /Ff 32768 is the radio flag of the PDF field flags. The group's value /b is expected to
        // select kid 15 in state /B, because the match ignores letter case.
        pdf.Object(13, "<< /FT /Btn /Ff 32768 /T (Choice) /V /b /Kids [14 0 R 15 0 R 16 0 R] >>");
        pdf.Object(14, "<< /Parent 13 0 R /AS /A " + widget + "/Rect [100 500 112 512] /MK << /CA (l) >> >>");
        // Kid 15 shares field 10's rectangle, so its caption Y is also 82 − 6 = 76 points.
        pdf.Object(15, "<< /Parent 13 0 R /AS /B " + widget + "/Rect [100 700 300 720] /MK << /CA (l) >> >>");
        pdf.Object(16, "<< /Parent 13 0 R /AS /Off " + widget + "/Rect [140 500 152 512] >>");
        // /Ff 65536 is the push-button flag; the caption comes from /MK /CA and is expected
        // centred in the frame.
        pdf.Object(17, "<< /FT /Btn /Ff 65536 /T (Go) " + widget + "/Rect [200 400 300 420] /MK << /CA (OK) >> >>");
        pdf.Object(18, "<< /FT /Sig /T (Sign) " + widget + "/Rect [0 0 10 10] >>");
        // Having no /FT of its own, this node only names its kids, which the tests expect as
        // Person.first and Person.last.
        pdf.Object(19, "<< /T (Person) /Kids [20 0 R 21 0 R] >>");
        pdf.Object(20, "<< /Parent 19 0 R /FT /Tx /T (first) /V (Ada) " + widget + "/Rect [10 300 110 320] >>");
        pdf.Object(21, "<< /Parent 19 0 R /FT /Tx /T (last) /V (Lovelace) " + widget + "/Rect [120 300 220 320] >>");
        // One field with two widgets on the page; only the first, object 23, is expected to
        // produce an element.
        pdf.Object(22, "<< /FT /Tx /T (Twice) /V (x) /Kids [23 0 R 24 0 R] >>");
        pdf.Object(23, "<< /Parent 22 0 R " + widget + "/Rect [10 200 50 220] >>");
        pdf.Object(24, "<< /Parent 22 0 R " + widget + "/Rect [60 200 100 220] >>");
        pdf.Object(25, "<< /FT /Tx /T (Elsewhere) /V (y) " + widget + "/Rect [0 0 10 10] >>");
        pdf.Object(26, "<< /FT /Btn /Ff 32768 /T (Single) /V /A /AS /A " + widget + "/Rect [300 100 312 112] >>");
        pdf.Object(27, "<< /FT /Btn /Ff 32768 /T (None) /V /Off /Kids [28 0 R 29 0 R] >>");
        pdf.Object(28, "<< /Parent 27 0 R /AS /Off " + widget + "/Rect [300 50 312 62] >>");
        pdf.Object(29, "<< /Parent 27 0 R /AS /Off " + widget + "/Rect [320 50 332 62] >>");
        // The measurer is set after loading. kSevenPixels has static storage, so the pointer stays
        // valid for the document's whole life.
        document_.LoadFromMemory(pdf.Build());
        document_.SetTextMeasurer(&kSevenPixels);
    }

    // Asks for field elements only, in the given unit, and casts each item, expecting every one to
    // be a form element.
    std::vector<const TkpPDFFormElement*> Fields(TkpMeasurementUnit unit = muPoints) {
        // Every list is kept until the test ends, so that the elements found stay valid.
        lists_.push_back(document_.GetPageElements(1, pekField, unit));
        const TkpPDFPageElementList& list = *lists_.back();
        std::vector<const TkpPDFFormElement*> fields;
        for (int32_t i = 0; i < list.Count(); ++i) {
            const auto* field = ElementAs<TkpPDFFormElement>(list.Items(i));
            EXPECT_NE(field, nullptr);
            fields.push_back(field);
        }
        return fields;
    }
    // Returns the index-th match, counting from 0, because index is decremented on every name
    // match. For example, Named("Choice", 1) passes the first Choice and returns the second. Each
    // call builds a new list, and nullptr means there were too few matches.
    const TkpPDFFormElement* Named(const std::string& name, int index = 0, TkpMeasurementUnit unit = muPoints) {
        for (const TkpPDFFormElement* field : Fields(unit)) {
            if (field->FieldName == name && index-- == 0) return field;
        }
        return nullptr;
    }

    TkpPDFDocument document_;
    // Owns every list that Fields handed out, so the element pointers the tests hold stay valid
    // until the fixture is destroyed.
    std::vector<std::unique_ptr<TkpPDFPageElementList>> lists_;
};

// Signature 18, text field 25 (absent from /Annots), the second widget of Twice and the Link
// annotation are all missing from the expected names. Each radio widget appears under its group's
// name.
TEST_F(FieldPage, EveryWidgetOnThePageOnceInFieldOrder) {
    std::vector<std::string> names;
    for (const TkpPDFFormElement* field : Fields()) names.push_back(field->FieldName);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Agree", "Off", "Choice", "Choice", "Choice", "Go",
                                               "Person.first", "Person.last", "Twice", "Single", "None", "None"}));
}

// The caption colour 16711680 is 255 × 65536: the blue of /DA's "0 0 1 rg" in the third byte. The
// caption's PageNumber stays 0 while the field and its frame carry page 1.
TEST_F(FieldPage, TextFieldFrameCaptionAndColours) {
    const TkpPDFFormElement* field = Named("Name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->FieldKind, 3);
    EXPECT_EQ(field->PageNumber, 1);
    EXPECT_EQ(field->Frame.PageNumber, 1);
    EXPECT_EQ(field->Caption.PageNumber, 0);
    EXPECT_EQ(field->Alignment, 2);
    EXPECT_EQ(field->FieldValue, "Hello");
    EXPECT_DOUBLE_EQ(field->Frame.X, 300);
    EXPECT_DOUBLE_EQ(field->Frame.Y, 92);
    EXPECT_DOUBLE_EQ(field->Frame.X2, 100);
    EXPECT_DOUBLE_EQ(field->Frame.Y2, 72);
    EXPECT_EQ(field->Frame.LineWidth, 2);
    EXPECT_TRUE(field->Frame.Filled);
    EXPECT_EQ(field->Frame.FillColor, 128) << "/BG [0.5]: the value in the lowest byte";
    EXPECT_TRUE(field->Frame.Stroked);
    EXPECT_EQ(field->Frame.StrokeColor, -1) << "four components of 255 in 64 bits, wrapped to 32";
    const TkpPDFTextElement& caption = field->Caption;
    EXPECT_EQ(caption.Text, "Hello");
    EXPECT_EQ(caption.Font.Name(), "Helvetica");
    EXPECT_EQ(caption.Font.Size(), 12);
    EXPECT_EQ(caption.Color, 16711680);
    EXPECT_DOUBLE_EQ(caption.X, 102);
    EXPECT_DOUBLE_EQ(caption.Y, 76) << "the centre 82 minus half the size";
    EXPECT_DOUBLE_EQ(caption.Bounds.Left, 100);
    EXPECT_DOUBLE_EQ(caption.Bounds.Top, 72);
    EXPECT_DOUBLE_EQ(caption.Bounds.Right, 300);
    EXPECT_DOUBLE_EQ(caption.Bounds.Bottom, 92);
    EXPECT_NEAR(Named("Name", 0, muPixels)->Caption.Y, 82.0 * 4 / 3 - 6, 1e-9) << "half the size after conversion";
}

// The box that is on gets a caption whose Y is 792 − 612 = 180. The box that is off keeps an empty
// caption with the default font and Bounds.Left −1.
TEST_F(FieldPage, CheckBoxesAndRadioGroups) {
    const TkpPDFFormElement* on = Named("Agree");
    EXPECT_EQ(on->FieldKind, 2);
    EXPECT_EQ(on->Caption.Text, "P");
    EXPECT_EQ(on->Caption.Font.Name(), "Wingdings 2");
    EXPECT_DOUBLE_EQ(on->Frame.X2, 10) << "an indirect /Rect is resolved";
    EXPECT_DOUBLE_EQ(on->Caption.Y, 792 - 612);
    const TkpPDFFormElement* off = Named("Off");
    EXPECT_EQ(off->Caption.Text, "");
    EXPECT_EQ(off->Caption.Font.Name(), "Tahoma") << "the caption of a box that is off keeps its defaults";
    EXPECT_EQ(off->Caption.Bounds.Left, -1);

    const TkpPDFFormElement* a = Named("Choice", 0);
    const TkpPDFFormElement* b = Named("Choice", 1);
    const TkpPDFFormElement* c = Named("Choice", 2);
    // The group's widgets carry FieldKind 1. Of the three kids, only 15, in state /B, gets the
    // selection caption.
    EXPECT_EQ(b->FieldKind, 1);
    EXPECT_EQ(a->Caption.Text, "");
    EXPECT_EQ(b->Caption.Text, "?") << "/AS /B matches /V /b in any letter case";
    EXPECT_EQ(b->Caption.Font.Name(), "Wingdings 2");
    EXPECT_DOUBLE_EQ(b->Caption.Y, 82 - 6);
    // In pixels the whole 82 − 6 is converted, whereas for the text field the 6 is taken off after
    // converting the centre.
    EXPECT_NEAR(Named("Choice", 1, muPixels)->Caption.Y, (82.0 - 6) * 4 / 3, 1e-9);
    EXPECT_EQ(c->Caption.Text, "");
    EXPECT_DOUBLE_EQ(c->Frame.X2, 140);

    EXPECT_EQ(Named("Single")->Caption.Text, "\xF3") << "a group without /Kids is its own widget; no /MK: a filled circle";
    EXPECT_EQ(Named("None", 0)->Caption.Text, "") << "a group whose value is Off has nothing selected";
    EXPECT_EQ(Named("None", 1)->Caption.Text, "");
}

// FieldKind 0 and Alignment 1. Caption X is the frame's centre (200 + 300) / 2 = 250 minus half
// the measured width: 250 − 5.25 = 244.75.
TEST_F(FieldPage, PushButtonCaptionIsCentred) {
    const TkpPDFFormElement* button = Named("Go");
    EXPECT_EQ(button->FieldKind, 0);
    EXPECT_EQ(button->Alignment, 1);
    EXPECT_EQ(button->Caption.Text, "OK");
    // Two characters of 7 pixels are 10.5 points.
    EXPECT_DOUBLE_EQ(button->Caption.X, 250 - 10.5 / 2);
}

// Kids are matched to their widgets by object number, so each Person kid gets its own value and
// frame. Twice is built once, from widget 23 at X2 10.
TEST_F(FieldPage, FieldsMatchTheirWidgetsByObjectNumber) {
    const TkpPDFFormElement* first = Named("Person.first");
    const TkpPDFFormElement* last = Named("Person.last");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->FieldValue, "Ada");
    EXPECT_DOUBLE_EQ(first->Frame.X2, 10);
    EXPECT_EQ(last->Caption.Text, "Lovelace");
    EXPECT_DOUBLE_EQ(last->Frame.X2, 120);
    EXPECT_EQ(Named("Twice", 1), nullptr) << "a field with two widgets on the page is built once";
    EXPECT_DOUBLE_EQ(Named("Twice")->Frame.X2, 10);
    EXPECT_EQ(Named("Elsewhere"), nullptr) << "a widget the page's /Annots does not list";
    EXPECT_EQ(Named("Sign"), nullptr) << "signature fields give no element";
}

// No field element appears unless pekField is requested. AddFieldElements adds nothing for page
// −1, and a document without form fields gives an empty list.
TEST_F(FieldPage, OnlyWhenAskedAndOnPagesWithAnnotations) {
    EXPECT_EQ(document_.GetPageElements(1, pekText | pekPath | pekImage, muPoints)->Count(), 0);
    TkpPDFPageElementList list;
    document_.AddFieldElements(list, -1, muPoints);
    EXPECT_EQ(list.Count(), 0);

    TkpPDFDocument plain;
    plain.LoadFromMemory(test::PdfBuilder::Simple(1).Build());
    EXPECT_EQ(plain.GetPageElements(1, pekField, muPoints)->Count(), 0) << "no form-field records";
}

// Each component becomes a byte rounded from component × 255, placed at bits 8 × i. For example,
// {1, 0, 0} gives 255, {0, 0, 1} gives 255 × 65536, and 0.5 × 255 = 127.5 rounds to 128.
TEST(ColourOfArray, SumsRoundedChannels) {
    const LoadedDocument document(96);
    auto array = [](std::initializer_list<double> values) {
        auto items = std::make_unique<TkpPDFArrayObject>();
        for (double value : values) items->Add(std::make_unique<TkpPDFRealObject>(value));
        return items;
    };
    EXPECT_EQ(ColourOfArray(document, *array({1, 0, 0})), 255);
    EXPECT_EQ(ColourOfArray(document, *array({0, 0, 1})), 16711680);
    EXPECT_EQ(ColourOfArray(document, *array({0.5})), 128);
    EXPECT_EQ(ColourOfArray(document, *array({})), 0);
    EXPECT_EQ(ColourOfArray(document, *array({0, 0, 0, 1})), -16777216) << "the fourth byte wraps into the sign";
    EXPECT_EQ(ColourOfArray(document, *array({1, 1, 1, 1, 1})), -1) << "bytes past the fourth are lost in the wrap";
    TkpPDFArrayObject mixed;
    mixed.Add(std::make_unique<TkpPDFRealObject>(1));
    mixed.Add(std::make_unique<TkpPDFNameObject>("/X"));
    EXPECT_EQ(ColourOfArray(document, mixed), 255 + 255 * 256) << "an item that is no number repeats the one before";
    // Components far out of range are only checked to give the same result twice; no particular
    // value is fixed.
    EXPECT_EQ(ColourOfArray(document, *array({1e300, -1e300})), ColourOfArray(document, *array({1e300, -1e300})));
}

}  // namespace
}  // namespace kp
