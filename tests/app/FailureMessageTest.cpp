// The message a failed document is reported with in both front ends.
#include "app/FailureMessage.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/Exception.h"

namespace app {
namespace {

// Calls raise and returns CurrentFailureMessage from inside the catch-all handler, the only place
// here where an exception is in flight.
template <typename Raise>
std::string MessageOf(Raise raise) {
    try {
        raise();
    } catch (...) {
        return CurrentFailureMessage();
    }
    // Reached only when raise returns normally; this text matches none of the expected messages,
    // so the check fails.
    return "nothing raised";
}

TEST(FailureMessage, OneLineInWords) {
    EXPECT_EQ(MessageOf([] { throw std::bad_alloc(); }), "Not enough memory to convert this document");
    // The explicit length 16 keeps the bytes past the NUL, and the NUL and the newline come back
    // as the escapes \x00 and \x0a.
    EXPECT_EQ(MessageOf([] { throw pw::Exception(std::string("cut\0here\nand\x1b[0m", 16)); }),
              "cut\\x00here\\x0aand\\x1b[0m")
        << "the whole message, past a NUL, on one line";
    EXPECT_EQ(MessageOf([] { throw std::runtime_error("two\nlines"); }), "two\\x0alines");
    EXPECT_EQ(MessageOf([] { throw 7; }), "Unknown error");
}

}  // namespace
}  // namespace app
