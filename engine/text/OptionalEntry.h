#pragma once
// Optional entries of a page's resources and fonts: an entry that is null or of another kind than expected
// counts as absent, as a reference to no object does. Such entries are common in real files, and the text of
// the page never depends on them, so none of them may fail the page.

#include "engine/document/LoadedDocument.h"

namespace kp {

// The direct value of kind T that object leads to, or nullptr (absent, null, another kind). Never raises.
template <typename T>
const T* OptionalEntry(const LoadedDocument& document, const TkpPDFObject* object) {
    return As<T>(document.Resolve<TkpPDFObject>(object));
}

}  // namespace kp
