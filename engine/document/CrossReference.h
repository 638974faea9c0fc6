#pragma once
// CrossReference: the file's cross-reference data and trailer. It reads the chain of sections that ends at
// the offset behind "startxref": classic "xref" tables (XRefTable.cpp) or cross-reference streams
// (XRefStreams.cpp), taking each trailer's values newest first, and unpacks the object streams that
// compressed entries name (ObjectStreams.cpp). Afterwards it answers where an object lies in the file.
//
// Ownership: it owns both tables and the trailer record. Objects it reads go into the resolver's store;
// it holds no objects of its own beyond the trailer values.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectOffsets.h"

namespace kp {

class ObjectResolver;
struct XRefStreamSection;
class LoadEvents;
class TkpPDFInfo;
class TkpPDFStreamReader;

class CrossReference : public ObjectOffsets {
public:
    // Reads every section of the chain that starts at startOffset, classic or stream by what stands there,
    // placing the entries and taking the trailer values. The resolver's file must be open. The /ID is kept
    // pending: it may name an object inside an object stream, so SettleID comes after the caller unpacked them.
    void Read(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events);
    // The pending /ID becomes Trailer().ID (an array, or a reference fetched as one).
    void SettleID(ObjectResolver& resolver);
    // Replaces whatever Read gave by a table rebuilt from one scan of the whole file for object headers and
    // trailers (XRefRepair.cpp); the trailer values come from the trailers found, newest first. Raises
    // ECrossReferenceError when the file holds no object at all.
    void Rebuild(ObjectResolver& resolver, LoadEvents& events);
    // True when compressed entries were read, or a rebuilt table found object streams: they wait to be unpacked.
    bool HasObjectStreams() const { return !compressed_.empty() || !repairedObjectStreams_.empty(); }
    // Unpacks every object stream that the compressed entries name, putting the members into the store;
    // the member that the trailer's /Info names becomes the information record's dictionary instead. After a
    // rebuild, every object stream found is unpacked (its members that were found as objects of their own
    // win), and one that cannot be read is passed over.
    void UnpackObjectStreams(ObjectResolver& resolver, TkpPDFInfo& info);

    // ObjectOffsets.
    int64_t ObjectOffset(int32_t objectNumber) const override;
    int64_t TableLength() const override {
        return static_cast<int64_t>(streamTable_ ? compressed_.size() : classic_.size());
    }
    // Entries in object-number order: one of the two is filled, by the kind of cross-reference data read.
    const std::vector<TkpXRefItem>& Classic() const { return classic_; }
    const std::vector<TkpXRefStmItem>& Compressed() const { return compressed_; }
    TkpPDFTrailer& Trailer() { return trailer_; }
    const TkpPDFTrailer& Trailer() const { return trailer_; }
    bool HasEncrypt() const { return trailer_.Encrypt && !trailer_.Encrypt->IsNull(); }

private:
    // PDF's own limit on the indirect objects of one file is 8,388,607: a table covering more numbers is
    // corrupt, and refusing it keeps a few bytes of /Index, /Size or a subsection from growing it without bound.
    static constexpr int64_t kMaxObjectNumbers = 8388608;
    // How many numbers that none of its subsections lists one section may add to the table as free entries:
    // far more than real files skip, while a hostile first number cannot cost much memory.
    static constexpr int64_t kMaxUnlistedNumbers = int64_t{1} << 20;

    // One section of the /Prev chain: a classic table at Position (its entries are read when placed), with
    // the /XRefStm of a hybrid file's trailer, or a cross-reference stream decoded on the way.
    struct ChainSection {
        int32_t Position = 0;
        bool Classic = true;
        int32_t XRefStm = -1;
        std::shared_ptr<XRefStreamSection> Stream;
    };
    // Classic sections: the trailer at `position` (values taken, /Prev and /XRefStm noted), and the entries.
    ChainSection ReadClassicTrailer(int32_t position, TkpPDFStreamReader& reader, std::optional<int32_t>& prev);
    void PlaceClassic(const ChainSection& section, ObjectResolver& resolver);
    // Cross-reference streams: one section (its dictionary as trailer values unless asTrailer is false), and
    // its entries; the numbers the entries give in use are added to `inUse` when it is given.
    XRefStreamSection ReadStreamSection(int32_t offset, ObjectResolver& resolver, bool asTrailer = true);
    void PlaceStream(XRefStreamSection& section, std::set<int64_t>* inUse = nullptr);
    void UnpackObjectStream(int64_t streamNumber, ObjectResolver& resolver, TkpPDFInfo& info);
    // Trailer values of one section, newest section first: only what newer sections did not supply.
    void TakeTrailerValues(const TkpPDFDictObject& trailer);
    // Places an entry for object number `number`: replaces one already there, or extends the table up to it,
    // the numbers in between becoming free entries. `unlisted` is what the section may still skip that way.
    template <typename Item>
    static void PlaceEntry(std::vector<Item>& table, int64_t number, const Item& item, int64_t& unlisted);

    // Whether every section goes into the one stream-entry table: a chain with any cross-reference stream
    // in it. A chain of classic tables alone fills the classic table.
    bool streamTable_ = false;
    std::vector<TkpXRefItem> classic_;
    std::vector<TkpXRefStmItem> compressed_;
    TkpPDFTrailer trailer_;
    PDFObjectPtr pendingID_;  // the newest /ID until SettleID
    std::vector<int64_t> repairedObjectStreams_;  // object streams a rebuild found, by object number
};

}  // namespace kp
