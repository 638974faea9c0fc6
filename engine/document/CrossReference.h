#pragma once
// CrossReference: the file's cross-reference data and trailer. It reads the chain of sections that ends at
// the offset behind "startxref": classic "xref" tables (XRefTable.cpp) or cross-reference streams
// (XRefStreams.cpp), taking each trailer's values newest first, and unpacks the object streams that
// compressed entries name (ObjectStreams.cpp). Afterwards it answers where an object lies in the file.
//
// Ownership: it owns both tables and the trailer record. Objects it reads go into the resolver's store;
// it holds no objects of its own beyond the trailer values.

#include <cstdint>
#include <vector>

#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectOffsets.h"

namespace kp {

class ObjectResolver;
class LoadEvents;
class TkpPDFInfo;

class CrossReference : public ObjectOffsets {
public:
    // Reads every section of the chain that starts at startOffset, classic or stream by what stands there,
    // placing the entries and taking the trailer values. The resolver's file must be open. The /ID is kept
    // pending: it may name an object inside an object stream, so SettleID comes after the caller unpacked them.
    void Read(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events);
    // The pending /ID becomes Trailer().ID (an array, or a reference fetched as one).
    void SettleID(ObjectResolver& resolver);
    // True when compressed entries were read: their object streams wait to be unpacked.
    bool HasObjectStreams() const { return !compressed_.empty(); }
    // Unpacks every object stream that the compressed entries name, putting the members into the store;
    // the member that the trailer's /Info names becomes the information record's dictionary instead.
    void UnpackObjectStreams(ObjectResolver& resolver, TkpPDFInfo& info);

    // ObjectOffsets.
    int64_t ObjectOffset(int32_t objectNumber) const override;
    // Entries in object-number order: one of the two is filled, by the kind of cross-reference data read.
    const std::vector<TkpXRefItem>& Classic() const { return classic_; }
    const std::vector<TkpXRefStmItem>& Compressed() const { return compressed_; }
    TkpPDFTrailer& Trailer() { return trailer_; }
    const TkpPDFTrailer& Trailer() const { return trailer_; }
    bool HasEncrypt() const { return trailer_.Encrypt && !trailer_.Encrypt->IsNull(); }

private:
    struct StreamSection;
    void ReadClassic(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events);
    void ReadStreams(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events);
    StreamSection ReadStreamSection(int32_t offset, ObjectResolver& resolver);
    void UnpackObjectStream(int64_t streamNumber, ObjectResolver& resolver, TkpPDFInfo& info);
    // Trailer values of one section, newest section first: only what newer sections did not supply.
    void TakeTrailerValues(const TkpPDFDictObject& trailer);
    // Places an entry for object number `number`: replaces one already there, or extends the table by one.
    template <typename Item>
    static void PlaceEntry(std::vector<Item>& table, int64_t number, const Item& item);

    std::vector<TkpXRefItem> classic_;
    std::vector<TkpXRefStmItem> compressed_;
    TkpPDFTrailer trailer_;
    PDFObjectPtr pendingID_;  // the newest /ID until SettleID
};

}  // namespace kp
