/*
 * Maps the exception currently being handled to a one-line report message, by rethrowing it and
 * catching by type, most specific first.
 */
#include "app/FailureMessage.h"

#include <exception>
#include <new>

#include "platform/Exception.h"

namespace app {

std::string CurrentFailureMessage() {
    try {
        // Rethrows the exception being handled; with none active this calls std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        return std::string(msg::kNotEnoughMemory);
    } catch (const pw::Exception& error) {
        return pw::OneLineMessage(error.Message());  // whole, even past a NUL byte
    } catch (const std::exception& error) {
        return pw::OneLineMessage(error.what());
    } catch (...) {
        return std::string(msg::kUnknownFailure);
    }
}

}  // namespace app
