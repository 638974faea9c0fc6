#pragma once
// Exceptions of the document unit and their message texts. EPDFException is the unit's base; the header,
// offset and trailer errors derive directly from the general exception, as the file-frame readers raise them
// before any document rule applies.

#include <string>
#include <string_view>

#include "engine/syntax/SyntaxErrors.h"
#include "platform/Exception.h"

namespace kp::document {

namespace msg {
inline constexpr std::string_view kInvalidHeader = "Invalid PDF Header (%s)";
inline constexpr std::string_view kUnsupportedVersion = "Unsupported PDF Version (%s)";
inline constexpr std::string_view kUnexpectedStreamType = "Unexpected Stream Type";
inline constexpr std::string_view kOffset = "Error reading document. Unable to read offset";
inline constexpr std::string_view kTrailer = "Error reading PDF trailer";
inline constexpr std::string_view kCrossReference = "Error reading cross-referenece table";
inline constexpr std::string_view kUnexpectedObject = "Unexpected PDF object encountered";
inline constexpr std::string_view kUnexpected = "Unexpected Error";
inline constexpr std::string_view kInvalidPage = "Invalid page number (%d)";
inline constexpr std::string_view kStreamInsideArray = "Stream Object found inside Array!";
inline constexpr std::string_view kInvalidObjectNumber = "Invalid Object number in PDF (%d)";
// Structures of the document that loop, nest without end or hold what they cannot (filled with the
// object's number and generation, "7 0").
inline constexpr std::string_view kPageTreeLoop = "The page tree refers to itself at object %s";
inline constexpr std::string_view kPageTreeTooDeep = "The page tree is nested too deeply at object %s";
inline constexpr std::string_view kPageTreeNode =
    "The page tree is damaged: object %s is neither a page nor a node of pages";
inline constexpr std::string_view kOutlineLoop = "The outlines refer to themselves at object %s";
inline constexpr std::string_view kOutlineAction = "The outline item at object %s has an action that is not a dictionary";
inline constexpr std::string_view kOutlineDestination = "The outline item at object %s has a destination of the wrong kind";
inline constexpr std::string_view kTooMuchCopied = "The outlines and destinations are too large to read";
inline constexpr std::string_view kNameTreeLoop = "The name tree refers to itself at object %s";
inline constexpr std::string_view kNameTreeTooDeep = "The name tree is nested too deeply at object %s";
inline constexpr std::string_view kFieldsTooDeep = "The form fields are nested too deeply at object %s";
inline constexpr std::string_view kFormTooLarge = "The form fields are too large to read";
// Catalog problems the load cannot go past.
inline constexpr std::string_view kNoCatalog = "Error reading document. No catalog found";
inline constexpr std::string_view kNoPageTree = "Error reading document. The catalog has no page tree";
// A chain of references that never reaches a value, or nests past the resolution limit.
inline constexpr std::string_view kReferenceLoop = "Circular or too deeply nested object references (%d)";
// A reference to an object number the cross-reference table does not reach (filled with the number).
inline constexpr std::string_view kPastTheTable = "The document refers to object %d, which its cross-reference table does not list";
// The warning of a load that went on with a rebuilt cross-reference table.
inline constexpr std::string_view kRepaired =
    "The cross-reference data are damaged: the document was read from the objects found in the file";
// The warning of stream data read up to "endstream" because their /Length did not end there.
inline constexpr std::string_view kStreamLengthRepaired =
    "The length of the stream at object %s is wrong: its data were read up to endstream";
// Cross-reference streams whose layout cannot be read.
inline constexpr std::string_view kXRefStreamWidths = "Invalid field widths in cross-reference stream (/W)";
inline constexpr std::string_view kXRefStreamRange = "Invalid object range in cross-reference stream (/Index or /Size)";
inline constexpr std::string_view kXRefStreamShort = "Cross-reference stream data too short for its entries";
// Object streams that cannot be unpacked (filled with the object stream's number).
inline constexpr std::string_view kObjectStreamPosition = "Object stream %d has no position in the file";
inline constexpr std::string_view kObjectStreamHeader = "Invalid object stream %d: /N or /First out of range";
inline constexpr std::string_view kObjectStreamMember = "Invalid object stream %d: no valid object at offset %d";
inline constexpr std::string_view kObjectStreamOverlap = "Invalid object stream %d: objects overlap at offset %d";
// Status texts of the load.
inline constexpr std::string_view kStatusXRefTable = "Reading Cross-Reference Table";
inline constexpr std::string_view kStatusXRefStream = "Reading Cross-Reference Stream Table";
inline constexpr std::string_view kStatusRepair = "Rebuilding the Cross-Reference Table";
inline constexpr std::string_view kStatusPages = "Traversing Pages...";
inline constexpr std::string_view kStatusDestinations = "Processing Destinations";
inline constexpr std::string_view kStatusAnnotations = "Processing Annotations...";
inline constexpr std::string_view kStatusAcroForms = "AcroForms Processed";
inline constexpr std::string_view kStatusNameTree = "Processing Name Tree...";
inline constexpr std::string_view kStatusOutlines = "Reading Outlines...";
inline constexpr std::string_view kStatusComplete = "Document read complete. Pages read = %d";
}  // namespace msg

PW_MESSAGE_EXCEPTION(EPDFException, pw::Exception);

PW_MESSAGE_EXCEPTION(EInvalidHeader, pw::Exception);
PW_MESSAGE_EXCEPTION(EUnsupportedVersion, pw::Exception);
PW_MESSAGE_EXCEPTION(EOffsetError, pw::Exception);
PW_MESSAGE_EXCEPTION(ETrailerError, pw::Exception);
PW_MESSAGE_EXCEPTION(EInvalidPageError, EPDFException);
// The catalog is missing or has no page tree.
PW_MESSAGE_EXCEPTION(ECatalogError, EPDFException);
// References that loop or nest past the limits of resolution.
PW_MESSAGE_EXCEPTION(EReferenceLoopError, EPDFException);
// A cross-reference stream whose /W, /Index, /Size or data do not describe a readable table.
PW_MESSAGE_EXCEPTION(EXRefStreamError, EPDFException);
// An object stream that cannot be found in the file or whose header does not match its data.
PW_MESSAGE_EXCEPTION(EObjectStreamError, EPDFException);


class ECrossReferenceError : public EPDFException {
public:
    ECrossReferenceError() : EPDFException(std::string(msg::kCrossReference)) {}
};

// The document unit's own class of this name, raised by the fetch operations; the object store raises the
// syntax layer's. Both share syntax::EUnexpectedObject, so one handler catches either.
class EUnexpectedObjectError : public EPDFException, public syntax::EUnexpectedObject {
public:
    EUnexpectedObjectError() : EPDFException(std::string(msg::kUnexpectedObject)) {}
    const char* what() const noexcept override { return EPDFException::what(); }
};

// Raised by the walks of the page tree, outlines, name tree and form with a message that says what is
// wrong and where, and with "Unexpected PDF object encountered" by the destination steps.
class EUnexpectedError : public EPDFException {
public:
    EUnexpectedError() : EPDFException(std::string(msg::kUnexpected)) {}
    explicit EUnexpectedError(std::string message) : EPDFException(std::move(message)) {}
    // One of the messages above, filled with the object's number and generation.
    EUnexpectedError(std::string_view pattern, int32_t number, int32_t generation)
        : EPDFException(pw::FillMessage(pattern, std::to_string(number) + " " + std::to_string(generation))) {}
};

}  // namespace kp::document
