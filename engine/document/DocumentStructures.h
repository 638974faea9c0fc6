#pragma once
// DocumentStructures: the document-level entries of the catalog that the catalog traversal visits besides
// the pages: the information record, viewer preferences, named destinations (/Dests and the /Names tree),
// actions, the interactive form's field records and the outline tree. Each step brings the objects it
// involves into the store and fills its record (DocumentStructures.cpp, NameTree.cpp, OutlineReading.cpp,
// AcroForm.cpp).
//
// Ownership: it owns every record, the outline items and the copies they hold; the objects it reads belong
// to the resolver's store. Copies count against one budget per load, so shared objects named from
// everywhere cannot multiply into unbounded memory.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/document/AcroFormField.h"
#include "engine/document/DocumentRecords.h"
#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectResolver.h"
#include "engine/document/Outlines.h"

namespace kp {

class DocumentStructures {
public:
    DocumentStructures(ObjectResolver& resolver, LoadEvents& events) : resolver_(resolver), events_(events) {}
    DocumentStructures(const DocumentStructures&) = delete;
    DocumentStructures& operator=(const DocumentStructures&) = delete;

    // The catalog traversal's steps, in the order it takes them.
    void ReadInformation(const TkpPDFTrailer& trailer);
    void ReadViewerPreferences(const TkpPDFDictObject& catalog);
    void ReadMetadata(const TkpPDFDictObject& catalog);
    void ReadDestinations(const TkpPDFDictObject& catalog);
    void ReadAcroForm(const TkpPDFDictObject& catalog);
    void ReadActions(const TkpPDFDictObject& catalog);
    void ReadNameTree(const TkpPDFDictObject& catalog);
    void ReadOutlines(const TkpPDFDictObject& catalog);
    // The destination a /Dest or /D name or string stands for, or nullptr. The caller copies what it gets:
    // the copy is counted against the copy budget, and past it the name is kept (nullptr).
    const TkpPDFObject* LookupNamedDestination(const TkpPDFObject& nameOrString);

    TkpPDFCatalog& Catalog() { return catalog_; }
    const TkpPDFCatalog& Catalog() const { return catalog_; }
    TkpPDFInfo& Info() { return info_; }
    const TkpPDFInfo& Info() const { return info_; }
    const NamedDestinationTable& NamedDestinations() const { return namedDestinations_; }
    const TkpPDFOutline* OutlineRoot() const { return outlineRoot_.get(); }
    int32_t OutlineCount() const { return static_cast<int32_t>(outlineItems_.size()); }
    const std::vector<TkpAcroFormField>& FormFields() const { return formFields_; }
    void ClearFormFields() { formFields_.clear(); }
    // Hands the records over when the load ends (to the loaded document).
    std::vector<TkpAcroFormField> TakeFormFields() { return std::exchange(formFields_, {}); }

private:
    struct FieldContext;
    // Counts the memory of a copy; past the budget TryChargeCopy gives false and ChargeCopy raises
    // EUnexpectedError.
    bool TryChargeCopy(const TkpPDFObject& object);
    void ChargeCopy(const TkpPDFObject& object);
    // The object a reference names, brought into the store with everything it refers to (Find, else the
    // object with generation 0), or nullptr when the file has none.
    TkpPDFIndirectObject* StoreTarget(TkpPDFIndirectReference& reference);
    // An explicit destination from a /Dests value or a name-tree value: nullptr means "skip the value".
    PDFObjectPtr DestinationOf(TkpPDFObject* value, bool anyDictionary);
    // `number` and `generation` name the node's object in messages (-1 for a root written in place).
    void ReadNameTreeNode(TkpPDFDictObject& node, int32_t number, int32_t generation, int depth,
                          WalkGuard<const TkpPDFObject*>& nodes);
    std::unique_ptr<TkpPDFOutline> ReadOutlineItem(int32_t objectNumber, int32_t& first, int32_t& next);
    void ResolveOutlineDestination(TkpPDFDictObject& dict, std::string_view key, const TkpPDFOutline& item);
    void ReadFormFields(TkpPDFDictObject& form);
    void ReadField(const TkpPDFIndirectReference& reference, const FieldContext& parent, int depth);
    // widgets: the field's kids when they hold its widgets and have not been met before, else nullptr.
    TkpAcroFormField MakeFieldRecord(const TkpPDFIndirectObject& object, const FieldContext& context,
                                     const TkpPDFArrayObject* widgets);

    ObjectResolver& resolver_;
    LoadEvents& events_;
    TkpPDFCatalog catalog_;
    TkpPDFInfo info_;
    NamedDestinationTable namedDestinations_;
    // The outline root stands for the /Outlines dictionary; the other items are owned in a flat list, so that
    // destroying a long chain never recurses.
    std::unique_ptr<TkpPDFOutline> outlineRoot_;
    std::vector<std::unique_ptr<TkpPDFOutline>> outlineItems_;
    std::vector<TkpAcroFormField> formFields_;
    int64_t copiedBytes_ = 0;    // memory of the copies made during this load
    int64_t formFieldText_ = 0;  // bytes of text held by the form-field records
};

}  // namespace kp
