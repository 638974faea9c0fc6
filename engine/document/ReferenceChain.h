#pragma once
// Following references among stored objects: the one loop that turns a value written in a dictionary or
// array into the direct value it stands for, answered from the object store alone (it never reads the file).
// The loaded document resolves through it, and so do the load's steps that work on what is already stored.
//
// A chain of references longer than kMaxReferenceChain counts as absent, like a reference to an object the
// store lacks: a loop among stored objects names no value.

#include <type_traits>

#include "engine/document/ObjectStore.h"

namespace kp {

// The direct value object leads to through references and indirect objects; nullptr when object is nullptr,
// names an object the store lacks, or starts a chain that never ends. Never raises.
const TkpPDFObject* FollowReferences(const TkpPDFObjectStore& store, const TkpPDFObject* object);

// Raises the document's EUnexpectedObjectError ("Unexpected PDF object encountered").
[[noreturn]] void RaiseUnexpectedObject();

// The value of kind T that object leads to; nullptr when it leads to nothing. With nullIsAbsent the null
// object also gives nullptr; any other kind raises the document's EUnexpectedObjectError. T = TkpPDFObject
// takes the direct value of any kind and never raises.
template <typename T>
const T* ResolveStored(const TkpPDFObjectStore& store, const TkpPDFObject* object, bool nullIsAbsent = false) {
    const TkpPDFObject* direct = FollowReferences(store, object);
    if constexpr (std::is_same_v<T, TkpPDFObject>) {
        return direct;
    } else {
        if (direct == nullptr) return nullptr;
        if (const T* wanted = As<T>(direct)) return wanted;
        if (nullIsAbsent && direct->IsNull()) return nullptr;
        RaiseUnexpectedObject();
    }
}

// The same for the load's steps, which hold the store's objects as mutable views: the store owns them.
template <typename T>
T* ResolveStored(const TkpPDFObjectStore& store, TkpPDFObject* object, bool nullIsAbsent = false) {
    return const_cast<T*>(ResolveStored<T>(store, static_cast<const TkpPDFObject*>(object), nullIsAbsent));
}

}  // namespace kp
