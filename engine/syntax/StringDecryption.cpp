// Decryption of the strings that TkpPDFStreamReader parses: keyed by the indirect object that holds them.
#include "engine/syntax/StreamReader.h"

#include "engine/syntax/HexText.h"
#include "engine/syntax/SyntaxErrors.h"

namespace kp {

using namespace syntax;

void TkpPDFStreamReader::DecryptStringObject(TkpPDFStringObject& string) {
    if (decryptor_ == nullptr) return;
    if (objectNumber_ == -1 && generation_ == -1) {
        throw EInvalidObjectNo(pw::FillMessage(msg::kInvalidObjectNo, ""));
    }
    std::string text = string.StringValue();
    if (text.empty()) return;
    if (string.IsHex) text = HexToBytes(text);
    try {
        decryptor_->DecryptString(text, objectNumber_, generation_);
    } catch (const pw::Exception& error) {
        // Damaged ciphertext, or bytes a writer never encrypted: the stored bytes are kept, so one string
        // does not end the whole document.
        if (!warningSink_) throw;
        warningSink_(error.what());
        return;
    }
    string.Text = "(" + text + ")";
    string.IsHex = false;
}

bool TkpPDFStreamReader::StringFollows() {
    SkipWhitespace();
    const int c = PeekByte();
    return c == '(' || (c == '<' && PeekChars(2) != "<<");
}

}  // namespace kp
