#pragma once
// The data of the seven built-in encodings (EncodingTables.cpp), reached through Encodings.h.

#include "engine/fonts/Encodings.h"

namespace kp::fonts {

extern const EncodingTable kStandardEncoding;
extern const EncodingTable kWinAnsiEncoding;
extern const EncodingTable kMacRomanEncoding;
extern const EncodingTable kMacExpertEncoding;
extern const EncodingTable kPDFDocEncoding;
extern const EncodingTable kSymbolEncoding;
extern const EncodingTable kZapfDingbatsEncoding;

}  // namespace kp::fonts
