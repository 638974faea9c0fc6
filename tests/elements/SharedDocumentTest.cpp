// One loaded document shared by several threads: every page operation only reads the loaded document, so
// threads converting its pages at once must get exactly what one thread gets. Run under ThreadSanitizer by
// scripts/tsan; in the other builds it still checks that the results do not depend on the order of pages or
// on other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/elements/ExProPDFDocument.h"

namespace kp {
namespace {

constexpr int kThreads = 4;

std::string Fixture(const std::string& name) { return std::string(PAGEWREN_FIXTURES) + "/" + name; }

// Every text kind of one page in one string: plain text, formatted text and the elements of every kind.
std::string PageOutputs(const TkpPDFDocument& document, int32_t page) {
    std::ostringstream out;
    out << document.GetPageText(page).Text() << '\f' << document.GetFormattedPageText(page).Text() << '\f';
    const std::unique_ptr<TkpPDFPageElementList> elements =
        document.GetPageElements(page, pekText | pekImage | pekPath | pekField, muPoints);
    for (int32_t i = 0; i < elements->Count(); ++i) {
        const TkpPDFPageElement* element = elements->Items(i);
        out << element->X << ',' << element->Y << ';';
        if (const auto* run = ElementAs<TkpPDFTextElement>(element)) out << run->Text << ';';
    }
    return out.str();
}

TEST(SharedDocument, FourThreadsConvertThePagesOfOneDocumentAsOneThreadDoes) {
    for (const char* name : {"security/V4-aes.pdf", "document/lo-form.pdf", "document/lo-calc-sheet.pdf",
                             "document/encrypted-with-images.pdf", "text/gs-groff-ms-twocol.pdf"}) {
        TkpPDFDocument document;
        document.LoadFromFile(Fixture(name));
        const int32_t pages = document.PageCount();
        ASSERT_GT(pages, 0) << name;
        std::vector<std::string> serial;
        for (int32_t page = 1; page <= pages; ++page) serial.push_back(PageOutputs(document, page));

        const TkpPDFDocument& shared = document;
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Each thread starts at another page, so that different pages are converted at the same time.
                for (int32_t k = 0; k < pages; ++k) {
                    const int32_t page = (k + t * pages / kThreads) % pages + 1;
                    if (PageOutputs(shared, page) != serial[static_cast<size_t>(page - 1)]) ++mismatches;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(mismatches.load(), 0) << name;
    }
}

}  // namespace
}  // namespace kp
