#include "app/DocumentConversion.h"

#include "app/UnicodeConversion.h"

#include "engine/text/PlainText.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace app {

namespace {
// Extra room above the first page's estimate, for pages a little longer than the first.
constexpr size_t kTextReserveSlack = size_t{1} << 16;
// The estimate never reserves more than this: a long first page of a long document must not claim
// gigabytes that the other pages would never fill.
constexpr size_t kMaxTextReserve = size_t{256} << 20;
// The lines of the page's "Preserve Text Format" text, every line followed by CR LF; the elements attached
// to the lines are not carried over. Raises ENotEnoughMemory, adding nothing, when they would take text
// past budget bytes.
void AppendFormattedPageText(kp::TkpPDFDocument& document, int32_t page, uint64_t budget, std::string& text) {
    const pw::TStringList lines = document.GetFormattedPageText(page);
    uint64_t pageSize = 0;
    for (int line = 0; line < lines.Count(); ++line) pageSize += lines.Strings(line).size() + 2;
    if (text.size() + pageSize > budget) throw ENotEnoughMemory();
    for (int line = 0; line < lines.Count(); ++line) {
        text += lines.Strings(line);
        text += "\r\n";
    }
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

kp::TkpPageNumbers DocumentPages(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange) {
    kp::TkpPageNumbers pages;
    if (pageRange) {
        kp::TkpExPDFDocument::ParsePageRange(*pageRange, document.PageCount(), pages);
    } else {
        for (int32_t page = 1; page <= document.PageCount(); ++page) pages.push_back(page);
    }
    return pages;
}

uint64_t OutputBudget(const kp::TkpPDFDocument& document, uint64_t bytesPerFileByte) {
    uint64_t fileSize = 0;
    if (!document.WorkFileName().empty()) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(document.WorkFileName(), error);
        if (!error) fileSize = size;
    }
    const uint64_t perFile = fileSize > UINT64_MAX / bytesPerFileByte ? UINT64_MAX : fileSize * bytesPerFileByte;
    return SaturatingAdd(kOutputBudgetFixed, perFile);
}

std::string ConvertLoadedDocument(kp::TkpPDFDocument& document, TextKind kind,
                                  const std::optional<std::string>& pageRange, std::optional<uint64_t> outputBudget,
                                  const UnicodeOutput& unicode) {
    if (kind == TextKind::Unicode) return ConvertLoadedDocumentToUnicode(document, unicode, pageRange, outputBudget);
    const kp::TkpPageNumbers pages = DocumentPages(document, pageRange);
    const uint64_t budget = outputBudget ? *outputBudget : OutputBudget(document, kTextBytesPerFileByte);
    const size_t limit = static_cast<size_t>(std::min<uint64_t>(budget, SIZE_MAX));
    // The lines of each page go straight into the file's bytes: the same bytes as ExtractText's lines
    // collected in one list and saved, without a string per line of a long document.
    std::string text;
    for (size_t index = 0; index < pages.size(); ++index) {
        if (kind == TextKind::Formatted) {
            AppendFormattedPageText(document, pages[index], budget, text);
        } else if (!kp::AppendPlainPageText(kp::Page(document.Loaded(), pages[index]), text, limit)) {
            throw ENotEnoughMemory();
        }
        // Room for the whole document at the first page's rate: one allocation where growth would copy the
        // text a dozen times. Memory reserved and never written is not resident.
        if (index == 0) {
            text.reserve(std::min({text.size() * pages.size() + kTextReserveSlack, kMaxTextReserve, limit}));
        }
    }
    return text;
}

void LoadDocument(kp::TkpPDFDocument& document, const std::string& path, const PasswordSource& passwords) {
    bool asked = false;
    bool offered = false;
    document.OnPassword = [&](void*, std::string& password, bool& continueAsking, int tries) {
        asked = true;
        // The first try is the empty password, which opens documents protected by an owner password only.
        if (tries == 0) {
            password.clear();
            return;
        }
        std::optional<std::string> answer = passwords ? passwords(tries) : std::nullopt;
        if (!answer) {
            continueAsking = false;
            return;
        }
        password = std::move(*answer);
        offered = true;
    };
    struct Disconnect {
        kp::TkpPDFDocument& document;
        ~Disconnect() { document.OnPassword = nullptr; }
    } disconnect{document};
    document.LoadFromFile(path);
    if (asked && !document.IsLoaded()) {
        throw pw::Exception(std::string(offered ? msg::kInvalidPassword : msg::kPasswordRequired));
    }
}

std::string ConvertDocument(kp::TkpPDFDocument& document, const std::string& path, TextKind kind,
                            const PasswordSource& passwords, const std::optional<std::string>& pageRange,
                            const UnicodeOutput& unicode) {
    LoadDocument(document, path, passwords);
    return ConvertLoadedDocument(document, kind, pageRange, std::nullopt, unicode);
}

std::string OutputBaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

}  // namespace app
