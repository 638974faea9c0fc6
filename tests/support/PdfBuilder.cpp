/*
 * Assembles test PDF files section by section. Each chained call records objects, raw bytes, free
 * numbers or overrides into the current Section, and Build lays the sections out in order. For
 * each section Build appends its body, then its object streams, then a classic table with trailer
 * or a cross-reference stream. It threads the previous table's offset into /Prev and carries a
 * running /Size through all sections. Offsets are kept relative to the section body and made
 * absolute only in Build, so objects can be added freely before building. The final startxref
 * points at the last table unless overridden.
 */
#include "support/PdfBuilder.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <zlib.h>

namespace kp::test {

PdfBuilder& PdfBuilder::Object(int number, const std::string& body, int generation) {
    // The offset is taken before appending, so it marks "N G obj" within this section's body. Two
    // calls with one number keep only the later offset, but both bodies remain in the bytes.
    Current().offsets[number] = static_cast<long>(Current().body.size());
    // Example: Object(3, "<< >>") on an empty body writes "3 0 obj\n<< >>\nendobj\n" at offset 0.
    Current().body += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + body + "\nendobj\n";
    return *this;
}

PdfBuilder& PdfBuilder::Stream(int number, const std::string& dictEntries, const std::string& data,
                               const std::string& lengthValue) {
    // An empty lengthValue means the real data size. Any other text is written verbatim, so a test
    // can give an indirect or wrong length.
    const std::string length = lengthValue.empty() ? std::to_string(data.size()) : lengthValue;
    // The data is framed by "stream\n" and "\nendstream", so the computed /Length counts exactly
    // the data bytes and not the newline before endstream.
    return Object(number, "<< " + dictEntries + " /Length " + length + " >>\nstream\n" + data + "\nendstream");
}

PdfBuilder& PdfBuilder::Raw(const std::string& bytes) {
    // Raw bytes shift the offsets of objects added after them, because offsets are measured from
    // the body size at each Object call. The raw bytes themselves get no table entry.
    Current().body += bytes;
    return *this;
}

PdfBuilder& PdfBuilder::NewSection() {
    // The constructor calls this once, so sections_ is never empty and Current() always has a
    // section to return.
    sections_.emplace_back();
    return *this;
}

PdfBuilder& PdfBuilder::Trailer(const std::string& entries) {
    // This replaces the entries rather than adding to them. The default "/Root 1 0 R" is lost
    // unless the caller repeats it.
    Current().trailer = entries;
    return *this;
}

PdfBuilder& PdfBuilder::Free(int number) {
    // Duplicates do no harm: the classic table collects numbers into a set, and the stream table
    // just writes the same free entry again.
    Current().freeNumbers.push_back(number);
    return *this;
}

PdfBuilder& PdfBuilder::EntryEnd(const std::string& eol) {
    // The value is kept on the builder, not on a section, so it applies to the entries of every
    // section at Build time.
    entryEnd_ = eol;
    return *this;
}

PdfBuilder& PdfBuilder::StartXRef(const std::string& value) {
    startXRef_ = value;
    return *this;
}

PdfBuilder& PdfBuilder::OffsetOf(int number, long offset) {
    // The override is an absolute file position, unlike offsets. It is used only for numbers that
    // have an object in this section.
    Current().offsetOverrides[number] = offset;
    return *this;
}

PdfBuilder& PdfBuilder::Subsections(std::vector<std::pair<int, int>> ranges) {
    // Only ClassicTable reads these ranges; cross-reference streams take theirs from layout.index.
    Current().subsections = std::move(ranges);
    return *this;
}

PdfBuilder& PdfBuilder::XRefStream(XRefStreamLayout layout) {
    // The whole layout is replaced, so settings from an earlier XRefStream call on the same
    // section do not carry over.
    Current().isStream = true;
    Current().layout = std::move(layout);
    return *this;
}

PdfBuilder& PdfBuilder::Compressed(int streamNumber, int number, const std::string& body) {
    // Members keep the order of the calls. A member's position in this vector becomes field 3 of
    // its type-2 entry.
    Current().objectStreams[streamNumber].emplace_back(number, body);
    return *this;
}

PdfBuilder& PdfBuilder::Entry(int number, long type, long field2, long field3) {
    // StreamTable applies these last, so they win over body offsets, free numbers and
    // object-stream entries. Classic tables ignore them.
    Current().entryOverrides[number] = {type, field2, field3};
    return *this;
}

std::string PdfBuilder::Deflate(const std::string& data) {
    // compressBound gives the worst-case size, so one compress2 call fits; length comes back as
    // the bytes actually written, and out is cut to it.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}

namespace {

// An object stream: the header of (number, offset) pairs, then the members from /First on.
std::string ObjectStreamObject(int number, const std::vector<std::pair<int, std::string>>& members) {
    std::string header;
    std::string body;
    for (const auto& [member, text] : members) {
        // Header offsets are relative to the first member, which starts at /First. Example:
        // members (5, "<<>>") and (6, "true") give the header "5 0 6 5 ", the body "<<>>\ntrue\n"
        // and /First 8.
        header += std::to_string(member) + " " + std::to_string(body.size()) + " ";
        body += text + "\n";
    }
    // Header and members are compressed together, and /Length counts the compressed bytes.
    const std::string data = PdfBuilder::Deflate(header + body);
    return std::to_string(number) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(members.size()) + " /First " +
           std::to_string(header.size()) + " /Filter /FlateDecode /Length " + std::to_string(data.size()) +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

}  // namespace

std::string PdfBuilder::Build() const {
    // The header comes first, so every body offset includes its length.
    std::string out = header_;
    // -1 means there is no earlier table. Both table writers read it as "first section": the free
    // head entry 0 is added and no /Prev is written.
    long previousXRef = -1;
    // size carries across sections, so each later /Size is at least the one before it.
    int size = 1;
    for (const Section& section : sections_) {
        // bodyStart turns the section-relative offsets into absolute positions.
        const long bodyStart = static_cast<long>(out.size());
        out += section.body;
        std::map<int, long> streamOffsets;
        for (const auto& [number, members] : section.objectStreams) {
            // Object streams follow the body directly. Their absolute offsets go to StreamTable
            // for their type-1 entries.
            streamOffsets[number] = static_cast<long>(out.size());
            out += ObjectStreamObject(number, members);
        }
        // The cross-reference stream's entry for itself needs its own offset before it is written.
        const long xrefOffset = static_cast<long>(out.size());
        out += section.isStream ? StreamTable(section, bodyStart, streamOffsets, xrefOffset, previousXRef, size)
                                : ClassicTable(section, bodyStart, previousXRef, size);
        // The next section's /Prev points at this table.
        previousXRef = xrefOffset;
    }
    out += "startxref\n" + (startXRef_.empty() ? std::to_string(previousXRef) : startXRef_) + "\n%%EOF\n";
    return out;
}

std::string PdfBuilder::ClassicTable(const Section& section, long bodyStart, long previousXRef, int& size) const {
    // numbers gathers the freed numbers and the numbers of this section's objects. In the first
    // section it also holds 0.
    std::set<int> numbers(section.freeNumbers.begin(), section.freeNumbers.end());
    for (const auto& [number, offset] : section.offsets) numbers.insert(number);
    if (previousXRef < 0) numbers.insert(0);  // the first section starts with the free head entry
    // size only grows. Example: a first section with objects 1 to 3 gives numbers {0, 1, 2, 3} and
    // size 4.
    for (int number : numbers) size = std::max(size, number + 1);

    std::vector<std::pair<int, int>> ranges = section.subsections;
    if (ranges.empty() && previousXRef < 0) {
        // The first section covers 0 to its highest number without gaps; missing numbers are free.
        ranges.emplace_back(0, *numbers.rbegin() + 1);
    } else if (ranges.empty()) {
        // An update lists only its own numbers, merged into runs of consecutive numbers. Example:
        // {4, 5, 9} gives subsections (4, 2) and (9, 1).
        for (int number : numbers) {
            if (!ranges.empty() && ranges.back().first + ranges.back().second == number) {
                ++ranges.back().second;
            } else {
                ranges.emplace_back(number, 1);
            }
        }
    }
    auto entry = [&](int number) {
        char line[32];
        const auto found = section.offsets.find(number);
        // A number is free if it is 0, has no object in this section, or was passed to Free. A
        // number that has an object and was also freed is written free.
        const bool isFree = number == 0 || found == section.offsets.end() ||
                            std::count(section.freeNumbers.begin(), section.freeNumbers.end(), number) > 0;
        if (isFree) {
            // Free entries point at offset 0. The head entry 0 gets generation 65535 and every
            // other free entry generation 1, e.g. "0000000000 65535 f" plus "\r\n" is 20 bytes.
            std::snprintf(line, sizeof line, "%010d %05d f", 0, number == 0 ? 65535 : 1);
        } else {
            const auto overridden = section.offsetOverrides.find(number);
            const long offset = overridden != section.offsetOverrides.end() ? overridden->second
                                                                           : bodyStart + found->second;
            std::snprintf(line, sizeof line, "%010ld %05d n", offset, 0);
        }
        return std::string(line) + entryEnd_;
    };

    std::string out = "xref\n";
    for (const auto& [first, count] : ranges) {
        out += std::to_string(first) + " " + std::to_string(count) + "\n";
        // Every number in a range gets an entry, and numbers with no object come out free. Given
        // subsections can therefore disagree with the body.
        for (int number = first; number < first + count; ++number) out += entry(number);
    }
    // /Size comes first, then the caller's entries, then /Prev in an update. Example: "<< /Size 5
    // /Root 1 0 R /Prev 123 >>".
    out += "trailer\n<< /Size " + std::to_string(size) + " " + section.trailer;
    if (previousXRef >= 0) out += " /Prev " + std::to_string(previousXRef);
    out += " >>\n";
    return out;
}

std::string PdfBuilder::StreamTable(const Section& section, long bodyStart, const std::map<int, long>& streamOffsets,
                                    long xrefOffset, long previousXRef, int& size) const {
    // Where each object of the section is: (type, field 2, field 3).
    std::map<int, std::vector<long>> entries;
    // Only the first section gets the free head entry at 0.
    if (previousXRef < 0) entries[0] = {0, 0, 0};
    for (int number : section.freeNumbers) entries[number] = {0, 0, 0};
    for (const auto& [number, offset] : section.offsets) {
        const auto overridden = section.offsetOverrides.find(number);
        // Offset overrides apply only to objects written in this section's body.
        entries[number] = {1, overridden != section.offsetOverrides.end() ? overridden->second : bodyStart + offset, 0};
    }
    for (const auto& [stream, members] : section.objectStreams) {
        // The object stream itself is a type-1 entry at its absolute offset. Each member is type
        // 2, with field 2 the stream number and field 3 its index.
        entries[stream] = {1, streamOffsets.at(stream), 0};
        for (size_t i = 0; i < members.size(); ++i) entries[members[i].first] = {2, stream, static_cast<long>(i)};
    }
    for (const auto& [number, fields] : section.entryOverrides) entries[number] = fields;
    // The stream takes number size, one past every number listed so far, including earlier
    // sections. Example: objects 1 and 2 plus stream 10 give size 11, so the stream is 11 and
    // /Size becomes 12.
    if (!entries.empty()) size = std::max(size, entries.rbegin()->first + 1);
    const int self = size;
    // Unless overridden, the stream lists itself as type 1 at xrefOffset.
    if (!section.entryOverrides.count(self)) entries[self] = {1, xrefOffset, 0};
    size = self + 1;

    std::vector<std::pair<int, int>> ranges = section.layout.index;
    // /Index is written when ranges are given or in an update. A first section without it covers 0
    // to /Size, which is what an absent /Index means.
    const bool writeIndex = !ranges.empty() || previousXRef >= 0;
    if (ranges.empty() && previousXRef < 0) {
        ranges.emplace_back(0, size);
    } else if (ranges.empty()) {
        // In an update, runs of consecutive entry numbers become subsections, as in ClassicTable.
        for (const auto& [number, fields] : entries) {
            if (!ranges.empty() && ranges.back().first + ranges.back().second == number) {
                ++ranges.back().second;
            } else {
                ranges.emplace_back(number, 1);
            }
        }
    }

    // The rows: each field big-endian in its width; numbers without an entry are free.
    const std::vector<int>& widths = section.layout.widths;
    int rowWidth = 0;
    for (int width : widths) rowWidth += width;
    std::string rows;
    for (const auto& [first, count] : ranges) {
        for (int number = first; number < first + count; ++number) {
            const auto found = entries.find(number);
            // A number in a range with no entry is written as a free entry (0, 0, 0).
            const std::vector<long> fields = found != entries.end() ? found->second : std::vector<long>{0, 0, 0};
            for (size_t f = 0; f < widths.size() && f < fields.size(); ++f) {
                // Each field is written most significant byte first, keeping only its low
                // widths[f] bytes. Example: 0x1234 in width 1 gives 0x34, and width 0 writes
                // nothing.
                for (int byte = widths[f] - 1; byte >= 0; --byte) rows.push_back(static_cast<char>(fields[f] >> (8 * byte)));
            }
        }
    }
    std::string data = rows;
    if (section.layout.pngUp) {
        // Each row becomes tag 2 (Up) and its byte-wise difference from the row above.
        data.clear();
        for (size_t row = 0; row * rowWidth < rows.size(); ++row) {
            data.push_back('\x02');
            for (int j = 0; j < rowWidth; ++j) {
                const size_t at = row * rowWidth + j;
                // The first row is differenced against zeros. Example: row 00 01 followed by row
                // 00 03 encodes the second row as 02 00 02.
                const char above = row == 0 ? 0 : rows[at - rowWidth];
                data.push_back(static_cast<char>(rows[at] - above));
            }
        }
    }
    // Compression happens after prediction, so a reader undoes Flate first and then the predictor.
    if (section.layout.compress) data = Deflate(data);

    std::string dict = "<< /Type /XRef /Size " + std::to_string(size) + " /W [";
    for (int width : widths) dict += " " + std::to_string(width);
    dict += " ]";
    if (writeIndex) {
        dict += " /Index [";
        for (const auto& [first, count] : ranges) dict += " " + std::to_string(first) + " " + std::to_string(count);
        dict += " ]";
    }
    if (previousXRef >= 0) dict += " /Prev " + std::to_string(previousXRef);
    if (section.layout.compress) dict += " /Filter /FlateDecode";
    // Predictor 12 is PNG Up. /Columns is the row width without the tag byte.
    if (section.layout.pngUp) dict += " /DecodeParms << /Predictor 12 /Columns " + std::to_string(rowWidth) + " >>";
    // The trailer entries, such as /Root, go into the stream's dictionary. /Length is the size
    // after prediction and compression.
    dict += " " + section.trailer + " /Length " + std::to_string(data.size()) + " >>";
    return std::to_string(self) + " 0 obj\n" + dict + "\nstream\n" + data + "\nendstream\nendobj\n";
}

PdfBuilder PdfBuilder::Simple(int pages) {
    PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Pages are numbered 3, 4, ... in order. With pages 0, Kids is empty and /Count is 0.
    for (int i = 0; i < pages; ++i) kids += std::to_string(3 + i) + " 0 R ";
    pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " /MediaBox [0 0 612 792] >>");
    // Page objects carry no MediaBox of their own; only object 2 has one.
    for (int i = 0; i < pages; ++i) pdf.Object(3 + i, "<< /Type /Page /Parent 2 0 R >>");
    return pdf;
}

PdfBuilder PdfBuilder::OnePage(const std::string& pageEntries, const std::string& catalogEntries) {
    // Empty entries leave no extra blank, so the dictionaries read as they would written out by hand.
    auto withEntries = [](const std::string& head, const std::string& entries) {
        // Example: withEntries("<< /Type /Page /Parent 2 0 R", "/Rotate 90") gives "<< /Type /Page
        // /Parent 2 0 R /Rotate 90 >>".
        return head + (entries.empty() ? "" : " " + entries) + " >>";
    };
    PdfBuilder pdf;
    pdf.Object(1, withEntries("<< /Type /Catalog /Pages 2 0 R", catalogEntries));
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Object(3, withEntries("<< /Type /Page /Parent 2 0 R", pageEntries));
    return pdf;
}

}  // namespace kp::test
