#pragma once
// The message a document's failure is reported with, the same in both front ends: one line, in words.

#include <string>
#include <string_view>

namespace app {

namespace msg {
// Memory ran out while the document was loaded or converted.
inline constexpr std::string_view kNotEnoughMemory = "Not enough memory to convert this document";
// Something that is no exception of ours or of the standard library.
inline constexpr std::string_view kUnknownFailure = "Unknown error";
}  // namespace msg

// To be called inside a catch block: the message of the exception being handled. std::bad_alloc gives
// kNotEnoughMemory; any other exception its message as one line, control bytes shown as "\x0a" and the
// like (pw::OneLineMessage); anything else kUnknownFailure.
std::string CurrentFailureMessage();

}  // namespace app
