// Text strings, viewer preferences, document information, the named destinations of /Dests and of the name
// tree, and the events of the catalog steps that read them.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "StructureFixture.h"
#include "engine/document/DocumentErrors.h"
#include "engine/document/TextStrings.h"
#include "platform/Exception.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

using namespace document;
using test::ExpectLoadFails;
using test::RecordingDocument;
using test::StructureFile;

// Puts the bytes between parentheses unescaped, as the parser leaves them, so a backslash in
// "C:\\new" tests that decoding does not unescape a second time.
std::unique_ptr<TkpPDFStringObject> Literal(const std::string& bytes) {
    return std::make_unique<TkpPDFStringObject>("(" + bytes + ")");
}

// Sets IsHex so that decoding turns each pair of digits into one byte; the cases below expect
// either letter case and white space between the digits to be accepted.
std::unique_ptr<TkpPDFStringObject> Hex(const std::string& digits) {
    auto string = std::make_unique<TkpPDFStringObject>("<" + digits + ">");
    string->IsHex = true;
    return string;
}

// The stored value of object n (generation 0) of the loaded document.
TkpPDFObject* Stored(const TkpCustomPDFDocument& doc, int number) {
    // The store is keyed by this document's serial, object number and generation 0; a negative
    // index means the object is not stored, so nullptr is returned instead of indexing with it.
    const int32_t index = doc.ObjectStore().IndexOf(doc.DocumentSerial(), number, 0);
    return index < 0 ? nullptr : doc.ObjectStore().Items(index)->Body.get();
}

// "/Fit", "/FitH", ... of a destination array, or a description of what stands there instead.
std::string DestinationKind(const TkpPDFObject* destination) {
    // The checks run in order: a missing entry, a PDF null, a value that is not an array (named by
    // its numeric object type), and an array whose second item is not a name. Only a name at index
    // 1 gives its text, so [3 0 R /FitH 1] yields "/FitH".
    if (destination == nullptr) return "absent";
    if (destination->IsNull()) return "null";
    const auto* array = As<TkpPDFArrayObject>(destination);
    if (array == nullptr) return "kind " + std::to_string(destination->ObjectType());
    const auto* kind = As<TkpPDFNameObject>(array->Items(1));
    return kind ? kind->Text : "no kind";
}

TEST(TextStrings, DocumentTextStringDecoding) {
    struct Case { std::unique_ptr<TkpPDFStringObject> string; std::u16string text; const char* why; };
    // Without FE FF the bytes read as Windows-1252, so E9 gives é and 80 gives €. After FE FF the
    // rest is big-endian byte pairs, and an odd last byte is dropped. A first byte of 32 or less
    // also starts byte pairs, so the blank and 'A' of " A" make U+2041. A literal written as the
    // digits "FEFF0041" decodes to "A" as well.
    Case cases[] = {
        {Literal(""), u"", "empty literal"},
        {Hex(""), u"", "empty hexadecimal"},
        {Literal("Plain title"), u"Plain title", "Windows-1252"},
        {Literal("caf\xE9 \x80"), u"caf\u00E9 \u20AC", "Windows-1252 beyond ASCII"},
        {Literal(std::string("\xFE\xFF\x00" "A\x00\xE9", 6)), u"A\u00E9", "FE FF marks UTF-16"},
        {Literal(std::string("\xFE\xFF\x00" "A\x00", 5)), u"A", "a lone final byte is dropped"},
        {Hex("FEFF00410042"), u"AB", "FEFF hexadecimal text"},
        {Hex("feff 0041\n0042"), u"AB", "any case, white space between digits"},
        {Literal("FEFF0041"), u"A", "the FEFF rule holds for literal text too"},
        {Hex("48656C6C6F"), u"Hello", "hexadecimal bytes without FEFF are decoded, not shown as digits"},
        {Literal(std::string("\x00" "A\x00" "B", 4)), u"AB", "first byte 32 or less: UTF-16 byte pairs"},
        {Literal(" A"), u"\u2041", "a leading blank counts as well"},
        {Literal("C:\\new"), u"C:\\new", "already unescaped by the parser: no second unescaping"},
    };
    // The reason is streamed into each expectation, so a failure names its case.
    for (const Case& c : cases) EXPECT_EQ(DecodeTextString(*c.string), c.text) << c.why;
}

TEST(TextStrings, EightBitTextOfFieldsAndNames) {
    // Narrowing maps UTF-16 text back to Windows-1252 where the character exists (é becomes E9)
    // and to "?" where it does not (U+0410); unlike DecodeTextString, a leading blank does not
    // start byte pairs.
    EXPECT_EQ(TextStringToAnsi(*Hex("FEFF0041006C00690063006500E9")), "Alice\xE9");
    EXPECT_EQ(TextStringToAnsi(*Literal(std::string("\xFE\xFF\x04\x10", 4))), "?") << "no Windows-1252 character";
    EXPECT_EQ(TextStringToAnsi(*Literal(" lead")), " lead") << "no byte-pair rule for field text";
    EXPECT_EQ(TextStringToAnsi(*Hex("41 42")), "AB");
    // The leading slash is dropped and each #hh escape becomes its byte, so #20 gives a blank; an
    // escape without two hex digits, "#2" or "#zz", stays as written.
    EXPECT_EQ(DecodeNameText(TkpPDFNameObject("/A#20B#2")), "A B#2");
    EXPECT_EQ(DecodeNameText(TkpPDFNameObject("/#zz")), "#zz");
}

TEST(ViewerPreferences, BooleanKeysReadAndWritten) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile("/ViewerPreferences 4 0 R",
                                     {{4, "<< /FitWindow true /HideToolbar 1 /CenterWindow false /DisplayDocTitle true "
                                          "/HideMenubar (true) >>"}}));
    TkpPDFViewerPreferences& preferences = doc.ViewerPreferences();
    EXPECT_TRUE(preferences.FitWindow());
    // Only true boolean objects count: the integer 1 and the string (true) read as false, the same
    // as an absent key.
    EXPECT_FALSE(preferences.HideToolbar()) << "an integer is not a boolean";
    EXPECT_FALSE(preferences.CenterWindow());
    EXPECT_TRUE(preferences.DisplayDocTitle());
    EXPECT_FALSE(preferences.HideMenubar());
    EXPECT_FALSE(preferences.HideWindowUI()) << "absent";

    // Setting true stores a boolean object, while setting false deletes the key rather than
    // storing false, so setting and then clearing a key leaves no entry.
    preferences.SetHideToolbar(true);
    EXPECT_TRUE(preferences.HideToolbar());
    EXPECT_TRUE(As<TkpPDFBooleanObject>(preferences.Dictionary->Lookup("/HideToolbar"))->Value);
    preferences.SetFitWindow(false);
    EXPECT_EQ(preferences.Dictionary->Lookup("/FitWindow"), nullptr) << "false removes the key";
    preferences.SetHideWindowUI(true);
    preferences.SetHideWindowUI(false);
    EXPECT_EQ(preferences.Dictionary->IndexOf("/HideWindowUI"), -1);

    // Reset replaces the preferences with an empty dictionary.
    doc.Reset();
    EXPECT_EQ(doc.ViewerPreferences().Dictionary->Count(), 0) << "a fresh state has an empty dictionary";
}

TEST(DocumentInfo, PropertiesFromTheDictionaryUnlessSet) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile(
        "", {{4, "<< /Title <FEFF005400EF0074006C0065> /Author (Ann) /Subject 5 /Keywords 5 0 R "
                 "/Creator (\\376\\377\\000W) /CreationDate (D:20200102) /ModDate <443A32303231> >>"},
             {5, "(indirect)"}},
        "", "/Info 4 0 R"));
    // Getters decode only direct strings: the integer Subject and the referenced Keywords give
    // empty text. The octal escapes \376\377 become FE FF once unescaped, so Creator decodes as
    // UTF-16 "W". The dates stay as 8-bit text, and the hex date <443A32303231> reads "D:2021".
    TkpPDFInfo& info = doc.Info();
    EXPECT_EQ(info.Title(), u"T\u00EFtle");
    EXPECT_EQ(info.Author(), u"Ann");
    EXPECT_EQ(info.Subject(), u"") << "not a string";
    EXPECT_EQ(info.Keywords(), u"") << "a reference is not a string";
    EXPECT_EQ(info.Creator(), u"W") << "escaped FE FF bytes";
    EXPECT_EQ(info.Producer(), u"");
    EXPECT_EQ(info.CreationDate(), "D:20200102");
    EXPECT_EQ(info.ModDate(), "D:2021");

    // A set value overrides the dictionary for that property only, and an empty value set still
    // overrides it.
    info.SetTitle(u"Other");
    info.SetSubject(u"");
    info.SetModDate("D:1999");
    EXPECT_EQ(info.Title(), u"Other");
    EXPECT_EQ(info.Subject(), u"");
    EXPECT_EQ(info.ModDate(), "D:1999");
    EXPECT_EQ(info.Author(), u"Ann") << "unset properties still read the dictionary";
    info.SetAuthor(u"");
    EXPECT_EQ(info.Author(), u"") << "a value set wins even when empty";
}

TEST(NamedDestinations, DestsDictionaryFillsTheTableAndNamedLinksGetTheirDestination) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile(
        "/Dests 4 0 R",
        {{4, "<< /Intro [3 0 R /Fit] /Ref 5 0 R /Dict << /D [3 0 R /XYZ 0 792 0] >> /Gone 9 0 R "
             "/Intro [3 0 R /FitH 1] >>"},
         {5, "<< /D [3 0 R /FitV 700] >>"},
         {6, "<< /Type /Annot /Subtype /Link /Dest /Ref >>"},
         {7, "<< /Type /Annot /Subtype /Link /A << /S /GoTo /D (Intro) >> >>"},
         {8, "<< /Type /Annot /Subtype /Link /Dest (Unknown) >>"},
         {9, "null"}},
        "/Annots [6 0 R 7 0 R 8 0 R]"));
    const NamedDestinationTable& table = doc.NamedDestinations();
    // Every key is kept in dictionary order, the repeated Intro included, which makes five
    // entries. An array is taken as it stands, a dictionary (referenced or in place) gives its /D
    // array, and a reference to the null object 9 gives null.
    ASSERT_EQ(table.Count(), 5);
    const std::pair<const char*, const char*> expected[] = {
        {"Intro", "/Fit"}, {"Ref", "/FitV"}, {"Dict", "/XYZ"}, {"Gone", "null"}, {"Intro", "/FitH"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.Name(i), expected[i].first);
        EXPECT_EQ(DestinationKind(table.Destination(i)), expected[i].second) << table.Name(i);
    }
    // A page reference inside a copied destination carries this document's serial, which ties it
    // to this document's store.
    const auto* page = As<TkpPDFIndirectReference>(As<TkpPDFArrayObject>(table.Destination(1))->Items(0));
    EXPECT_EQ(page->DocumentSerial, doc.DocumentSerial());

    // The annotations are walked after /Dests: names and strings become copies of their destinations.
    EXPECT_EQ(DestinationKind(As<TkpPDFDictObject>(Stored(doc, 6))->Lookup("/Dest")), "/FitV");
    // The action's /D string (Intro) became a copy of the first Intro entry, /Fit, not the later
    // /FitH; annotation 6's name /Ref likewise became /FitV.
    const auto* action = As<TkpPDFDictObject>(As<TkpPDFDictObject>(Stored(doc, 7))->Lookup("/A"));
    EXPECT_EQ(DestinationKind(action->Lookup("/D")), "/Fit") << "the first pair of a name wins";
    // A name with no entry in the table leaves the annotation's string as it was.
    EXPECT_TRUE(As<TkpPDFDictObject>(Stored(doc, 8))->Lookup("/Dest")->IsString()) << "unknown names stay";
}

TEST(NamedDestinations, WrongKindsEndTheLoad) {
    struct Case { std::string catalog; std::map<int, std::string> objects; const char* message; const char* why; };
    // A value must be an array, null, or a dictionary with /D: an integer, a reference to a
    // string, or a dictionary without /D fails as an unexpected object. /Dests itself must be a
    // reference to a dictionary, and written in place or pointing to an array it is reported as
    // damage.
    const Case cases[] = {
        {"/Dests 4 0 R", {{4, "<< /A 12 >>"}}, "Unexpected PDF object encountered", "an integer value"},
        {"/Dests 4 0 R", {{4, "<< /A 5 0 R >>"}, {5, "(text)"}}, "Unexpected PDF object encountered",
         "a reference to a string"},
        {"/Dests 4 0 R", {{4, "<< /A << /S /GoTo >> >>"}}, "Unexpected PDF object encountered",
         "a dictionary without /D"},
        {"/Dests << /A [3 0 R /Fit] >>", {}, "The document is damaged: a reference was expected where a dictionary was found", "/Dests not a reference"},
        {"/Dests 4 0 R", {{4, "[3 0 R /Fit]"}}, "The document is damaged: a dictionary was expected where an array was found", "/Dests not a dictionary"},
    };
    for (const Case& c : cases) ExpectLoadFails(StructureFile(c.catalog, c.objects), c.message, c.why);
    // The class of the exception is checked once more here with EXPECT_ERROR: EUnexpectedError.
    EXPECT_ERROR(RecordingDocument().LoadFromMemory(StructureFile("/Dests 4 0 R", {{4, "<< /A 12 >>"}})),
                 EUnexpectedError, "Unexpected PDF object encountered");
}

TEST(NameTree, DestinationsOfKidsAndLeavesInOrder) {
    RecordingDocument doc;
    // The tree is read depth first, kids in /Kids order and pairs in /Names order, so entries a to
    // d of object 6 come before those of object 7. A reference to a dictionary gives its /D; null
    // and the reference to object 11, which the file lacks, both give null. The dictionary of (f)
    // and the string of (g), written in place, are passed over, the name key /h is accepted, and
    // the lone (z) at the end adds nothing.
    doc.LoadFromMemory(StructureFile(
        "/Names 4 0 R",
        {{4, "<< /Dests 5 0 R /JavaScript 20 0 R >>"},
         {5, "<< /Kids [6 0 R 7 0 R] >>"},
         {6, "<< /Limits [(a) (d)] /Names [(a) [3 0 R /Fit] (b) 8 0 R (c) null (d) 11 0 R] >>"},
         {7, "<< /Names [<65> 10 0 R (f) << /D [3 0 R /FitB] >> (g) (not a destination) /h [3 0 R /FitBH 3] (z)] >>"},
         {8, "<< /D [3 0 R /FitV 5] >>"},
         {10, "[3 0 R /FitR 1 2 3 4]"},
         {20, "<< /Names [(js) 21 0 R] >>"},
         {21, "<< /S /JavaScript /JS (app.alert\\(1\\)) >>"}}));
    const NamedDestinationTable& table = doc.NamedDestinations();
    const std::pair<const char*, const char*> expected[] = {
        {"a", "/Fit"}, {"b", "/FitV"}, {"c", "null"}, {"d", "null"}, {"65", "/FitR"}, {"h", "/FitBH"}};
    ASSERT_EQ(table.Count(), 6) << "direct values that are no destinations are passed over";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.Name(i), expected[i].first);
        EXPECT_EQ(DestinationKind(table.Destination(i)), expected[i].second) << table.Name(i);
    }
    // Keys match by the bytes they stand for, whatever their notation.
    EXPECT_EQ(DestinationKind(table.Find(*Literal("e"))), "/FitR");
    EXPECT_EQ(DestinationKind(table.Find(TkpPDFNameObject("/a"))), "/Fit");
    EXPECT_EQ(DestinationKind(table.Find(*Hex("68"))), "/FitBH");
    EXPECT_EQ(table.Find(TkpPDFNameObject("/zz")), nullptr);
    // The names dictionary and every tree it holds are in the store.
    for (int number : {4, 5, 6, 7, 8, 10, 20, 21}) EXPECT_NE(Stored(doc, number), nullptr) << number;
    ASSERT_NE(doc.Catalog().Names, nullptr);
    // The catalog keeps /Names as written: a reference here, a dictionary in the next test.
    EXPECT_TRUE(doc.Catalog().Names->IsReference());
}

TEST(NameTree, NamesDictionaryWrittenIntoTheCatalog) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile("/Names << /Dests << /Names [(x) [3 0 R /Fit]] >> >>"));
    ASSERT_EQ(doc.NamedDestinations().Count(), 1);
    EXPECT_EQ(doc.NamedDestinations().Name(0), "x");
    EXPECT_TRUE(doc.Catalog().Names->IsDictionary());
}

TEST(NameTree, BadTreesEndTheLoad) {
    // A chain of kids far deeper than any balanced tree.
    std::map<int, std::string> deep;
    // Objects 5 to 104 each hold a single kid naming the next, and 105 is the leaf: a chain one
    // hundred deep under /Dests.
    for (int n = 5; n < 5 + 100; ++n) deep[n] = "<< /Kids [" + std::to_string(n + 1) + " 0 R] >>";
    deep[105] = "<< /Names [(a) [3 0 R /Fit]] >>";

    struct Case { std::map<int, std::string> objects; const char* message; const char* why; };
    const Case cases[] = {
        {deep, "The name tree is nested too deeply at object 70 0", "kids nested a hundred deep"},
        {{{5, "<< /Names [(a) 8 0 R] >>"}, {8, "(text)"}}, "Unexpected PDF object encountered",
         "a value naming a string"},
        {{{5, "<< /Kids [<< /Names [] >>] >>"}}, "The document is damaged: a reference was expected where a dictionary was found", "a kid written in place"},
        {{{5, "<< /Kids 6 0 R >>"}, {6, "[7 0 R]"}, {7, "<< /Names [] >>"}}, "The document is damaged: an array was expected where a reference was found",
         "/Kids not a direct array"},
        {{{5, "<< /Names [12 [3 0 R /Fit]] >>"}}, "The document is damaged: a string was expected where an integer was found", "a key that is no string"},
        {{{5, "<< /Kids [6 0 R] >>"}, {6, "<< /Kids [5 0 R] >>"}}, "The name tree refers to itself at object 5 0", "a kid naming the root"},
        {{{5, "<< /Kids [6 0 R 6 0 R] >>"}, {6, "<< /Names [(a) [3 0 R /Fit]] >>"}}, "The name tree refers to itself at object 6 0",
         "a shared kid"},
        {{{5, "[1 2]"}}, "Unexpected PDF object encountered", "a root that is no dictionary"},
    };
    for (const Case& c : cases) {
        std::map<int, std::string> objects = c.objects;
        // Each case gets object 4 as the /Names dictionary pointing /Dests at 5, so the cases list
        // only the tree.
        objects[4] = "<< /Dests 5 0 R >>";
        ExpectLoadFails(StructureFile("/Names 4 0 R", objects), c.message, c.why);
    }
    // These checks pin the exception classes: a root array and a string in place of /Dests raise
    // EUnexpectedObjectError, while a value naming a string raises EUnexpectedError, with the same
    // message.
    EXPECT_ERROR(RecordingDocument().LoadFromMemory(
                     StructureFile("/Names 4 0 R", {{4, "<< /Dests 5 0 R >>"}, {5, "[1 2]"}})),
                 EUnexpectedObjectError, "Unexpected PDF object encountered");
    EXPECT_ERROR(RecordingDocument().LoadFromMemory(StructureFile("/Names << /Dests (x) >>")), EUnexpectedObjectError,
                 "Unexpected PDF object encountered");
    EXPECT_ERROR(RecordingDocument().LoadFromMemory(StructureFile(
                     "/Names 4 0 R", {{4, "<< /Dests 5 0 R >>"}, {5, "<< /Names [(a) 8 0 R] >>"}, {8, "(text)"}})),
                 EUnexpectedError, "Unexpected PDF object encountered");
}

TEST(CatalogSteps, StatusTextsAndProgressOfEveryStep) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile("/Dests 4 0 R /AcroForm << /Fields [] >> /Names 5 0 R /Outlines 6 0 R",
                                     {{4, "<< >>"}, {5, "<< >>"}, {6, "<< /Type /Outlines >>"}}));
    const std::vector<std::string> expected = {
        "Reading Cross-Reference Table", "<begin>", "Traversing Pages...", "Processing Destinations",
        "Processing Annotations...", "AcroForms Processed", "Processing Name Tree...", "Reading Outlines...",
        "Document read complete. Pages read = 1", "<end>"};
    EXPECT_EQ(doc.statuses, expected);
    // The extra steps add statuses only: the progress values are the same six that a plain load
    // reports.
    EXPECT_EQ(doc.progress, (std::vector<int>{10, 75, 30, 90, 60, 100}));
}

TEST(CatalogSteps, ActionsAreStoredAndCopied) {
    RecordingDocument doc;
    doc.LoadFromMemory(StructureFile("/OpenAction 4 0 R /AA << /WC 5 0 R >>",
                                     {{4, "<< /S /GoTo /D [3 0 R /Fit] /Next 6 0 R >>"},
                                      {5, "<< /S /JavaScript /JS 7 0 R >>"},
                                      {6, "<< /S /URI /URI (http://example.org) >>"},
                                      {7, "(close\\(\\))"}}));
    // Every object reached through the actions is stored: the /Next action 6 and the string 7
    // named by /JS included.
    for (int number : {4, 5, 6, 7}) EXPECT_NE(Stored(doc, number), nullptr) << number;
    ASSERT_NE(doc.Catalog().OpenAction, nullptr);
    // OpenAction keeps the reference to object 4 rather than the resolved dictionary, and /AA
    // stays the dictionary written in the catalog.
    EXPECT_EQ(As<TkpPDFIndirectReference>(doc.Catalog().OpenAction.get())->ObjectNumber, 4);
    ASSERT_NE(doc.Catalog().AA, nullptr);
    EXPECT_TRUE(doc.Catalog().AA->IsDictionary());
}

}  // namespace
}  // namespace kp
