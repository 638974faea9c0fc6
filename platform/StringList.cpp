/*
 * Implements TStringList over a vector of Line records, each pairing a string with an object the
 * list may own. Indexed access checks bounds and raises EListError, and appends return the new
 * line's index. SetCommaText clears the list and rebuilds it in one scan of the text. Text joins
 * the lines with CR LF, and SaveToFile writes that string through SaveBytesToFile.
 */
#include "platform/StringList.h"

#include "platform/Streams.h"

namespace pw {

const std::string& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EListError(FillMessage(msg::kListIndexOutOfBounds, index));
    return lines_[static_cast<size_t>(index)].Text;
}

AttachedObject* TStringList::Objects(int index) const {
    if (index < 0 || index >= Count()) throw EListError(FillMessage(msg::kListIndexOutOfBounds, index));
    return lines_[static_cast<size_t>(index)].Object.get();
}

int TStringList::Add(std::string line) { return AddObject(std::move(line), nullptr); }

int TStringList::AddObject(std::string line, std::unique_ptr<AttachedObject> object) {
    lines_.push_back(Line{std::move(line), std::move(object)});
    return Count() - 1;
}

void TStringList::AddStrings(const TStringList& other) {
    for (const Line& line : other.lines_) lines_.push_back(Line{line.Text, nullptr});
}

void TStringList::AddStrings(TStringList&& other) {
    // An empty list takes the whole vector in one move instead of copying each line. The objects
    // that came with it are then freed, because only the lines are taken over.
    if (lines_.empty()) {
        lines_ = std::move(other.lines_);
        for (Line& line : lines_) line.Object.reset();
    } else {
            for (Line& line : other.lines_) lines_.push_back(Line{std::move(line.Text), nullptr});
    }
    // This leaves other empty in both branches, so its objects are destroyed here and not when
    // other itself goes away.
    other.lines_.clear();
}

namespace {
// Codes 1 to 32 count as blank. Where char is signed, bytes of 0x80 and up are negative and fail
// the first test, so they are never blank.
bool IsBlank(char c) { return c >= 1 && static_cast<unsigned char>(c) <= ' '; }
}  // namespace

void TStringList::SetCommaText(std::string_view text) {
    Clear();
    // A zero byte ends the text, as the end of a C string does.
    text = text.substr(0, text.find('\0'));
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsBlank(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    // A doubled quote inside quotes yields one quote: the text "a""b" gives a"b.
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;  // the closing quote
                    break;
                }
                // A quote that is never closed takes the rest of the text into the item.
                item += text[p++];
            }
        } else {
            const size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') ++p;
            item.assign(text.substr(start, p - start));
        }
        Add(std::move(item));
        while (p < n && IsBlank(text[p])) ++p;
        if (p < n && text[p] == ',') {
            // Only a comma that is the very last byte adds the empty item: "a," gives a and an
            // empty string, while "a, " gives just a. Two commas in a row give an empty item
            // through the unquoted branch, so "a,,b" gives a, an empty string and b.
            if (p + 1 == n) Add(std::string());
            do {
                ++p;
            } while (p < n && IsBlank(text[p]));
        }
    }
}

std::string TStringList::Text() const {
    size_t size = 0;
    // Each line costs its length plus 2 for CR LF, so the reserve is exact and the appends below
    // never reallocate.
    for (const Line& line : lines_) size += line.Text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const Line& line : lines_) {
        text += line.Text;
        text += "\r\n";
    }
    return text;
}

void TStringList::SaveToFile(const std::string& fileName) const { SaveBytesToFile(fileName, Text()); }

}  // namespace pw
