// The tokenizer of TkpPDFStreamReader: whitespace and comments, bare tokens.
#include "engine/syntax/StreamReader.h"

#include "engine/syntax/CharClasses.h"

namespace kp {

// The reader is a random-access filter over source, which it does not own.
TkpPDFStreamReader::TkpPDFStreamReader(int32_t documentSerial, pw::Stream* source)
    : TkpRandomAccessFilter(source), documentSerial_(documentSerial) {}

void TkpPDFStreamReader::SkipWhitespace() {
    for (;;) {
        const int c = PeekByte();
        if (IsPDFWhitespace(c)) {
            ReadByte();
        } else if (c == '%') {
            // A comment runs to, not including, the next CR or LF.
            ReadByte();
            // Each character is peeked before it is read, so the CR or LF is left for the outer
            // loop's next pass.
            for (int d = PeekByte(); d != kEndOfData && d != '\r' && d != '\n'; d = PeekByte()) ReadByte();
        } else {
            return;
        }
    }
}

std::string TkpPDFStreamReader::ReadToken() {
    std::string token;
    // The first byte is taken even when it is a delimiter, so "/Name" gives the token "/Name".
    const int first = ReadByte();
    if (first == kEndOfData) return token;
    token.push_back(static_cast<char>(first));
    for (;;) {
        const int c = ReadByte();
        if (c == kEndOfData) break;
        if (IsTokenDelimiter(c)) {
            // The delimiter is put back so that it starts the next token.
            StepBack();
            break;
        }
        token.push_back(static_cast<char>(c));
    }
    // Trailing whitespace and comments are consumed so that the next read starts at a token.
    SkipWhitespace();
    return token;
}

std::string TkpPDFStreamReader::PeekToken() {
    SkipWhitespace();
    const int64_t start = Position();
    std::string token;
    for (int c = ReadByte(); c != kEndOfData && !IsNameDelimiter(c); c = ReadByte()) token.push_back(static_cast<char>(c));
    // Only the token's bytes are given back. The whitespace skipped before start stays consumed,
    // and the token ends at a name delimiter instead of a token delimiter.
    source_->Seek(start, pw::SeekOrigin::Beginning);
    return token;
}

}  // namespace kp
