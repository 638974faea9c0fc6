/*
 * Implements the object model's behaviour: deep copies of every kind, index-checked edits of
 * arrays and dictionaries, and helpers that name, convert and key objects. Clone recurses through
 * array items, dictionary entries, a stream's dictionary and an indirect object's body via
 * CloneOrNull, so absent entries stay absent in the copy. A dictionary keeps keys and values in
 * two parallel vectors that each mutating method changes together, so index i always pairs them.
 * Key lookups all go through IndexOf, so the first matching key wins for Lookup, SetValue and
 * Remove.
 */
#include "engine/syntax/PDFObjects.h"

#include "engine/syntax/SyntaxErrors.h"
#include "platform/Exception.h"

namespace kp {

namespace {
// Absent items are null pointers; they copy as null instead of being dereferenced.
PDFObjectPtr CloneOrNull(const TkpPDFObject* object) { return object ? object->Clone() : nullptr; }

[[noreturn]] void ThrowListIndex(int32_t index) {
    // The message is filled with the offending index.
    throw pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, index));
}
}  // namespace

PDFObjectPtr TkpPDFBooleanObject::Clone() const { return std::make_unique<TkpPDFBooleanObject>(Value); }
PDFObjectPtr TkpPDFIntegerObject::Clone() const { return std::make_unique<TkpPDFIntegerObject>(Value); }
PDFObjectPtr TkpPDFInt64Object::Clone() const { return std::make_unique<TkpPDFInt64Object>(Value); }
PDFObjectPtr TkpPDFRealObject::Clone() const { return std::make_unique<TkpPDFRealObject>(Value); }
PDFObjectPtr TkpPDFNullObject::Clone() const { return std::make_unique<TkpPDFNullObject>(); }

PDFObjectPtr TkpPDFStringObject::Clone() const {
    auto copy = std::make_unique<TkpPDFStringObject>(Text);
    // IsHex is not a constructor argument; without this line a hexadecimal string would come back
    // flagged as a literal.
    copy->IsHex = IsHex;
    return copy;
}

std::string TkpPDFStringObject::StringValue() const {
    // Strips the delimiters: "(ab)" gives "ab", "<>" gives "". A text shorter than two characters
    // gives "" instead of throwing.
    return Text.size() < 2 ? std::string() : Text.substr(1, Text.size() - 2);
}

PDFObjectPtr TkpPDFNameObject::Clone() const { return std::make_unique<TkpPDFNameObject>(Text); }

// "/Type" gives "Type"; an empty text stays empty.
std::string TkpPDFNameObject::NameValue() const { return Text.empty() ? std::string() : Text.substr(1); }

// Arrays

PDFObjectPtr TkpPDFArrayObject::Clone() const {
    auto copy = std::make_unique<TkpPDFArrayObject>();
    copy->items_.reserve(items_.size());
    for (const auto& item : items_) copy->items_.push_back(CloneOrNull(item.get()));
    return copy;
}

// The object is stored even when null, so indices of later items do not shift.
int32_t TkpPDFArrayObject::Add(PDFObjectPtr object) {
    items_.push_back(std::move(object));
    // Count() after the push minus one is the new item's index: adding to an empty array returns
    // 0.
    return Count() - 1;
}

int32_t TkpPDFArrayObject::AddInteger(int32_t value) { return Add(std::make_unique<TkpPDFIntegerObject>(value)); }

TkpPDFObject* TkpPDFArrayObject::Items(int32_t index) const {
    // Unlike Insert and Put, an out-of-range index is not an error here.
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TkpPDFArrayObject::Insert(int32_t index, PDFObjectPtr object) {
    // index == Count is allowed and appends.
    if (index < 0 || index > Count()) ThrowListIndex(index);
    items_.insert(items_.begin() + index, std::move(object));
}

PDFObjectPtr TkpPDFArrayObject::Put(int32_t index, PDFObjectPtr object) {
    if (index < 0 || index >= Count()) ThrowListIndex(index);
    // After the swap the parameter holds the previous item, which is returned to the caller
    // instead of being destroyed.
    std::swap(items_[static_cast<size_t>(index)], object);
    return object;
}

// Dictionaries

PDFObjectPtr TkpPDFDictObject::Clone() const { return CloneDict(); }

std::unique_ptr<TkpPDFDictObject> TkpPDFDictObject::CloneDict() const {
    auto copy = std::make_unique<TkpPDFDictObject>();
    copy->keys_.reserve(keys_.size());
    copy->values_.reserve(values_.size());
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Keys are rebuilt from their text, which gives the TkpPDFNameObject type directly without
        // a Clone downcast.
        copy->keys_.push_back(std::make_unique<TkpPDFNameObject>(keys_[i]->Text));
        // Entries with an absent value keep their key and copy the absent value.
        copy->values_.push_back(CloneOrNull(values_[i].get()));
    }
    return copy;
}

void TkpPDFDictObject::Add(std::unique_ptr<TkpPDFNameObject> name, PDFObjectPtr value) {
    keys_.push_back(std::move(name));
    values_.push_back(std::move(value));
}

void TkpPDFDictObject::AddObject(std::string_view key, PDFObjectPtr value) {
    Add(std::make_unique<TkpPDFNameObject>(std::string(key)), std::move(value));
}

void TkpPDFDictObject::AddName(std::string_view key, std::string_view nameText) {
    // Unlike SetName, an empty name text adds no entry at all.
    if (nameText.empty()) return;
    AddObject(key, std::make_unique<TkpPDFNameObject>(std::string(nameText)));
}

void TkpPDFDictObject::AddInteger(std::string_view key, int32_t value) {
    AddObject(key, std::make_unique<TkpPDFIntegerObject>(value));
}

void TkpPDFDictObject::AddInt64(std::string_view key, int64_t value) {
    AddObject(key, std::make_unique<TkpPDFInt64Object>(value));
}

int32_t TkpPDFDictObject::IndexOf(std::string_view key) const {
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Exact comparison including the slash: "Type" does not match a key written "/Type". Null
        // keys are skipped.
        if (keys_[i] && keys_[i]->Text == key) return static_cast<int32_t>(i);
    }
    return -1;
}

TkpPDFObject* TkpPDFDictObject::Lookup(std::string_view key) const {
    const int32_t index = IndexOf(key);
    // A missing key and a key whose value is absent both give nullptr, so callers cannot tell them
    // apart here.
    return index < 0 ? nullptr : values_[static_cast<size_t>(index)].get();
}

TkpPDFNameObject* TkpPDFDictObject::KeyAt(int32_t index) const {
    return index >= 0 && index < Count() ? keys_[static_cast<size_t>(index)].get() : nullptr;
}

TkpPDFObject* TkpPDFDictObject::ValueAt(int32_t index) const {
    return index >= 0 && index < Count() ? values_[static_cast<size_t>(index)].get() : nullptr;
}

void TkpPDFDictObject::SetValue(std::string_view key, PDFObjectPtr value) {
    const int32_t index = IndexOf(key);
    if (index < 0) {
        AddObject(key, std::move(value));
    } else {
        // Assigning destroys the old value; the existing key object is kept.
        values_[static_cast<size_t>(index)] = std::move(value);
    }
}

void TkpPDFDictObject::SetName(std::string_view key, std::string_view nameText) {
    SetValue(key, std::make_unique<TkpPDFNameObject>(std::string(nameText)));
}

void TkpPDFDictObject::SetBoolean(std::string_view key, bool flag) {
    SetValue(key, std::make_unique<TkpPDFBooleanObject>(flag));
}

PDFObjectPtr TkpPDFDictObject::PutValue(int32_t index, PDFObjectPtr value) {
    // This raises EInvalidIndex, not the EListError of Delete and the array methods.
    if (index < 0 || index >= Count()) throw syntax::EInvalidIndex();
    std::swap(values_[static_cast<size_t>(index)], value);
    return value;
}

void TkpPDFDictObject::Delete(int32_t index) {
    if (index < 0 || index >= Count()) ThrowListIndex(index);
    // Both vectors lose the same index so the pairing of keys and values is preserved.
    keys_.erase(keys_.begin() + index);
    values_.erase(values_.begin() + index);
}

void TkpPDFDictObject::Remove(std::string_view key) {
    const int32_t index = IndexOf(key);
    // Only the first matching entry goes; duplicates of the key stay. A missing key does nothing.
    if (index >= 0) Delete(index);
}

void TkpPDFDictObject::Merge(const TkpPDFDictObject* other) {
    if (other == nullptr) return;
    if (other == this) {
        // Read from a copy: SetValue changes the entries being walked.
        const auto copy = CloneDict();
        // The copy is a different dictionary, so this recursion runs the loop below exactly once.
        Merge(copy.get());
        return;
    }
    for (size_t i = 0; i < other->keys_.size(); ++i) {
        // Keys already present have their first match replaced; new keys are appended. If other
        // repeats a key, the later value overwrites the earlier one, so the result holds the last.
        SetValue(other->keys_[i]->Text, CloneOrNull(other->values_[i].get()));
    }
}

// Streams

TkpPDFStreamObject::TkpPDFStreamObject(std::unique_ptr<TkpPDFDictObject> dict)
    : TkpPDFObject(otStream), Dict(std::move(dict)) {}

TkpPDFStreamObject::TkpPDFStreamObject(std::unique_ptr<TkpPDFDictObject> dict,
                                       std::unique_ptr<pw::MemoryStream> data)
    : TkpPDFObject(otStream), Dict(std::move(dict)), Data(std::move(data)) {}

PDFObjectPtr TkpPDFStreamObject::Clone() const {
    // A stream without a dictionary clones to one without a dictionary.
    auto dict = Dict ? Dict->CloneDict() : nullptr;
    std::unique_ptr<pw::MemoryStream> data;
    // The bytes are copied into a new stream, so editing the copy's data leaves the original
    // untouched; absent data stays absent.
    if (Data) data = std::make_unique<pw::MemoryStream>(Data->Bytes());
    return std::make_unique<TkpPDFStreamObject>(std::move(dict), std::move(data));
}

// References and indirect objects

PDFObjectPtr TkpPDFIndirectReference::Clone() const {
    return std::make_unique<TkpPDFIndirectReference>(DocumentSerial, ObjectNumber, Generation);
}

TkpPDFIndirectObject::TkpPDFIndirectObject(int32_t documentSerial, int32_t objectNumber, uint16_t generation,
                                           PDFObjectPtr body)
    : TkpPDFObject(otIndirectObject), DocumentSerial(documentSerial), ObjectNumber(objectNumber),
      Generation(generation), Body(std::move(body)) {}

TkpPDFIndirectObject::TkpPDFIndirectObject(int32_t documentSerial, int32_t objectNumber, uint16_t generation,
                                           int markFlag, PDFObjectPtr body)
    : TkpPDFIndirectObject(documentSerial, objectNumber, generation, std::move(body)) {
    // Any other flag value leaves UseCount at 0.
    if (markFlag == 1) MarkUsed();
}

PDFObjectPtr TkpPDFIndirectObject::Clone() const {
    auto copy = std::make_unique<TkpPDFIndirectObject>(DocumentSerial, ObjectNumber, Generation, CloneOrNull(Body.get()));
    // The four-argument constructor starts UseCount at 0, so it is copied explicitly to keep the
    // same count.
    copy->UseCount = UseCount;
    return copy;
}

// Utilities

std::string ObjectTypeName(const TkpPDFObject* object) {
    // An absent object and an unlisted type value give the same text.
    if (object == nullptr) return "Unknown Object";
    switch (object->ObjectType()) {
        case otBoolean: return "Boolean Object";
        case otInteger: return "Integer Object";
        case otInt64: return "Int64 Object";
        case otReal: return "Real Object";
        case otString: return "String Object";
        case otName: return "Name Object";
        case otArray: return "Array Object";
        case otDictionary: return "Dictionary Object";
        case otStream: return "Stream Object";
        case otNull: return "Null Object";
        case otReference: return "IndirectReference Object";
        case otIndirectObject: return "Indirect Object";
    }
    return "Unknown Object";
}

namespace {

// An object kind as a sentence names it.
std::string_view KindInWords(PDFObjectType type) {
    switch (type) {
        case otBoolean: return "a boolean";
        case otInteger: return "an integer";
        // The reader creates Int64 objects only for integers that do not fit in 32 bits.
        case otInt64: return "an integer out of range";
        case otReal: return "a real number";
        case otString: return "a string";
        case otName: return "a name";
        case otArray: return "an array";
        case otDictionary: return "a dictionary";
        case otStream: return "a stream";
        case otNull: return "null";
        case otReference: return "a reference";
        case otIndirectObject: return "an object header";
    }
    return "an unknown object";
}

}  // namespace

void ThrowWrongKind(const TkpPDFObject* found, PDFObjectType wanted) {
    // An absent object is reported as "nothing" rather than dereferenced.
    const std::string_view foundText = found == nullptr ? "nothing" : KindInWords(found->ObjectType());
    // The pattern is filled with the required kind first, then the kind found.
    throw pw::EInvalidCast(pw::FillMessage(syntax::msg::kWrongKind, {KindInWords(wanted), foundText}));
}

double NumberOf(const TkpPDFObject* object) {
    // Int64 objects are not accepted here; they, absent objects and every other kind raise
    // EUnexpectedObjectError.
    if (const auto* integer = As<TkpPDFIntegerObject>(object)) return integer->Value;
    if (const auto* real = As<TkpPDFRealObject>(object)) return real->Value;
    throw syntax::EUnexpectedObjectError();
}

NumberRect ReadNumberRect(const TkpPDFArrayObject& array) {
    NumberRect rect{};
    // Items returns nullptr past the end, so an array with fewer than four items raises through
    // NumberOf; items after the fourth are ignored.
    for (int32_t i = 0; i < 4; ++i) rect.Values[i] = NumberOf(array.Items(i));
    return rect;
}

std::unique_ptr<TkpPDFIndirectReference> ReferenceOf(const TkpPDFIndirectObject& object) {
    // The reference copies the triple only; it does not keep the object alive.
    return std::make_unique<TkpPDFIndirectReference>(object.DocumentSerial, object.ObjectNumber, object.Generation);
}

int64_t UniqueID(int32_t serial, int32_t number, int32_t generation) {
    // Shift the key left by the next value's count of decimal digits and add it. Unsigned arithmetic:
    // triples too long for 64 bits wrap instead of overflowing (the store never relies on this key).
    auto append = [](uint64_t key, int32_t value) {
        const uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value));
        uint64_t scale = 10;
        // scale becomes 10 to the power of the value's digit count: 12 gives 100, 0 gives 10. A
        // negative value is measured by its magnitude, taken in 64 bits so the most negative
        // 32-bit value does not overflow.
        for (int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value; rest >= 10; rest /= 10) scale *= 10;
        return key * scale + v;
    };
    uint64_t key = static_cast<uint64_t>(static_cast<int64_t>(serial));
    // Worked through for 3, 12, 0: key starts at 3, then 3 * 100 + 12 = 312, then 312 * 10 + 0 =
    // 3120.
    key = append(key, number);
    key = append(key, generation);
    return static_cast<int64_t>(key);
}

}  // namespace kp
