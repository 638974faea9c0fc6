#pragma once
// ObjectResolver: the object store together with every way of getting at an object by reference during
// and after the load. While the file is open it reads what the store lacks at the position the
// cross-reference data give; after the load (file closed) it answers from the store alone.
//
// One way to follow references: Fetch<T> with a FetchMode, one loop guard (kMaxReferenceChain hops).
// One walk fills the store: LoadReachable (LoadWalk.cpp). DeepResolve (DeepResolve.cpp) makes resolved copies.
//
// Ownership: the resolver owns the store, the reader of the open file (not the bytes it reads), and the
// objects read from the file outside the store ("kept" until the resolver goes). Pointers it hands out are
// views of objects it owns; they stay valid as long as the resolver.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/document/DocumentErrors.h"
#include "engine/document/LoadEvents.h"
#include "engine/document/ObjectOffsets.h"
#include "engine/document/ObjectStore.h"
#include "engine/document/WalkGuard.h"
#include "engine/syntax/StreamReader.h"

namespace kp {

// What a fetch does with an object it has to obtain by number.
enum class FetchMode {
    // A stored object is used as found (any generation first, then generation 0); one read from the file is
    // kept with the resolver, unmarked. The load-time FetchArray and FetchDict.
    Keep,
    // As Keep, but the object obtained is marked used and one read from the file goes into the store.
    Store,
    // The object stored under the number with generation 0 (else read from the file) is marked used and,
    // when read, kept. FetchString and FetchName.
    KeepMarked,
};

// An object obtained by number: the store's (generation 0) or one read from the file (then owned here).
struct Obtained {
    TkpPDFIndirectObject* Object = nullptr;
    std::unique_ptr<TkpPDFIndirectObject> Owned;
};

class ObjectResolver {
public:
    // A named destination's replacement for a /Dest or /D string or name met by the walk, or nullptr.
    using DestinationLookup = std::function<const TkpPDFObject*(const TkpPDFObject& nameOrString)>;

    ObjectResolver(int32_t documentSerial, const ObjectOffsets& offsets, LoadEvents& events)
        : serial_(documentSerial), offsets_(offsets), events_(events), readFromFile_(kUnboundedDepth) {}
    ObjectResolver(const ObjectResolver&) = delete;
    ObjectResolver& operator=(const ObjectResolver&) = delete;

    int32_t DocumentSerial() const { return serial_; }
    TkpPDFObjectStore& Store() { return store_; }
    const TkpPDFObjectStore& Store() const { return store_; }
    // Hands the store over when the load ends, leaving an empty one: afterwards the loaded document owns the
    // objects.
    TkpPDFObjectStore TakeStore() { return std::exchange(store_, TkpPDFObjectStore()); }
    void SetDestinationLookup(DestinationLookup lookup) { destinationLookup_ = std::move(lookup); }
    // For a load that may be repaired. On, an object read from the file for a number whose header carries
    // another number raises ECrossReferenceError (the cross-reference entry points at the wrong bytes), and
    // stream data whose /Length does not end at "endstream" are measured up to the next "endstream" instead.
    // Off (the default), the object is taken as found and a wrong /Length raises the stream error.
    void SetRepairMode(bool value) { repairMode_ = value; }

    // The reader of the open file (nullptr once closed). Closing drops it; the bytes it read belong to the caller.
    TkpPDFStreamReader* Reader() const { return reader_.get(); }
    void OpenFile(std::unique_ptr<TkpPDFStreamReader> reader) { reader_ = std::move(reader); }
    void CloseFile() { reader_.reset(); }

    // Where to read object `objectNumber`: 0 for no object. A reference past the table fails the load, as
    // a page tree that names an object the table never lists would otherwise lose its pages without a
    // word; the message says so in words.
    int64_t ObjectOffset(int32_t objectNumber) const {
        if (objectNumber < 0 || objectNumber >= offsets_.TableLength()) {
            throw pw::EListError(pw::FillMessage(document::msg::kPastTheTable, objectNumber));
        }
        return offsets_.ObjectOffset(objectNumber);
    }
    // The indirect object at the reader's position with its stream data (its dictionary walked first), or
    // nullptr at position 0 ("no object") or with the file closed. Not stored.
    std::unique_ptr<TkpPDFIndirectObject> ReadIndirectObjectAt();
    // The stored object with the number and generation 0, else the one read from the file.
    Obtained Obtain(int32_t objectNumber);
    // Obtain, keeping an object read from the file with the resolver.
    TkpPDFIndirectObject* FetchObject(int32_t objectNumber);
    // Obtain, marked used and stored.
    TkpPDFIndirectObject* FetchStored(int32_t objectNumber);
    // The value of kind T that `object` is or leads to through references; nullptr for nothing or an object
    // that is not there. Any other kind raises the document's EUnexpectedObjectError; a chain longer than
    // kMaxReferenceChain raises EReferenceLoopError.
    template <typename T>
    T* Fetch(TkpPDFObject* object, FetchMode mode);
    // A copy of object with every reference replaced by a copy of its target.
    PDFObjectPtr DeepResolve(const TkpPDFObject* object);
    // Brings every object reachable from object into the store (each identity read from the file once).
    void LoadReachable(TkpPDFObject* object);
    // Keeps an object read from the file alive with the resolver and returns a view of it.
    template <typename T>
    T* Keep(std::unique_ptr<T> object);

private:
    // The indirect object at the reader's position without its stream data; keyword is where "stream" stands.
    std::unique_ptr<TkpPDFIndirectObject> ParseIndirectObjectAt(int64_t& keyword);
    // Reads the data of the stream that object holds (its dictionary already walked).
    void ReadStreamDataOf(TkpPDFIndirectObject& object, int64_t keyword);
    static bool WalksStreamDictionary(const TkpPDFStreamObject& stream);
    // With strict object numbers, raises ECrossReferenceError for an object read for another number.
    void CheckObjectNumber(const TkpPDFIndirectObject& object, int32_t objectNumber) const;

    int32_t serial_;
    const ObjectOffsets& offsets_;
    LoadEvents& events_;
    DestinationLookup destinationLookup_;
    bool repairMode_ = false;
    // Members are destroyed bottom up: the reader first, as it may view a security handler that the
    // document frees after the resolver.
    TkpPDFObjectStore store_;
    std::vector<PDFObjectPtr> kept_;
    // (number, generation) of references already read from the file by the walk: a reference is read at
    // most once, so mismatched object headers and self-referring streams cannot loop.
    WalkGuard<uint64_t> readFromFile_;
    std::unique_ptr<TkpPDFStreamReader> reader_;
};

}  // namespace kp
