/*
 * Defaults for filters that do not compress or encode: stream forms return nullptr, text forms an
 * empty string, whatever the input or level.
 */
#include "engine/filters/Filter.h"

namespace kp {

std::unique_ptr<pw::MemoryStream> TkpFilter::CompressStream(const pw::MemoryStream&, int) const { return nullptr; }

std::string TkpFilter::CompressString(std::string_view, int) const { return {}; }

std::unique_ptr<pw::MemoryStream> TkpFilter::EncodeStream(const pw::MemoryStream&) const { return nullptr; }

std::string TkpFilter::EncodeString(std::string_view) const { return {}; }

}  // namespace kp
