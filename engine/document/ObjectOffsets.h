#pragma once
// ObjectOffsets: where the file holds each object, as its cross-reference data say. The resolver reads the
// objects the store lacks at these positions; CrossReference answers. The resolver sees this much of the
// cross-reference data and no more, so the two do not depend on each other.

#include <cstdint>

namespace kp {

class ObjectOffsets {
public:
    // The position of object `objectNumber` in the file, 0 meaning that the file holds no such object (free,
    // or inside an object stream). A number outside the table raises EListError.
    virtual int64_t ObjectOffset(int32_t objectNumber) const = 0;
    // How many object numbers the table covers (0 to TableLength() - 1).
    virtual int64_t TableLength() const = 0;

protected:
    ~ObjectOffsets() = default;
};

}  // namespace kp
