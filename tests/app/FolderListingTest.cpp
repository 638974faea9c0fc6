/*
 * Checks ListFolder, which reads one level of a folder into entries keyed by name, each with a
 * regular-file flag, a size and a modification time, and which sets error to an errno value when
 * the folder cannot be read. Complete tells whether the listing succeeded. ListingFailureIsFinal
 * sorts error numbers into final ones and ones that may pass.
 */
#include "app/FolderListing.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "AppTestSupport.h"

namespace app {
namespace {

using namespace app::test;

TEST(FolderListingTest, ListsTheFolderItselfWithFileData) {
    TempFolder folder;
    WriteFile(folder / "scan.pdf", "%PDF-1.4 abc");
    WriteFile(folder / "\xff name.pdf", "x");
    fs::create_directory(folder.Path() / "sub");
    WriteFile(folder / "sub/inner.pdf", "inner");
    fs::create_symlink(folder / "scan.pdf", folder / "link.pdf");
    fs::create_symlink(folder / "missing.pdf", folder / "dangling.pdf");
    // A named pipe is listed, but not as a regular file.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const timespec times[2] = {{1700000000, 250}, {1700000000, 250}};
    // The nanoseconds are set so the test can see that the listing keeps the full time precision.
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "scan.pdf").c_str(), times, 0), 0);

    const FolderListing listing = ListFolder(folder.Path().string());

    ASSERT_TRUE(listing.Complete()) << listing.error;
    std::vector<std::string> names;
    for (const auto& [name, entry] : listing.entries) {
        names.push_back(name);
    }
    // Names come in byte order, so the name that starts with 0xFF sorts after sub.
    EXPECT_EQ(names, (std::vector<std::string>{"link.pdf", "pipe", "scan.pdf", "sub", "\xff name.pdf"}))
        << "no subfolder content, no dangling link, names as bytes";
    const FolderEntry& scan = listing.entries.at("scan.pdf");
    EXPECT_TRUE(scan.regularFile);
    // Twelve bytes: the length of the text written to scan.pdf above.
    EXPECT_EQ(scan.size, 12u);
    EXPECT_EQ(scan.modified, FolderTime(std::chrono::seconds(1700000000) + std::chrono::nanoseconds(250)));
    EXPECT_EQ(listing.entries.at("link.pdf"), scan) << "a link to a file counts as that file";
    EXPECT_FALSE(listing.entries.at("sub").regularFile);
    EXPECT_FALSE(listing.entries.at("pipe").regularFile);
}

TEST(FolderListingTest, FolderThatCannotBeListedFailsWithItsError) {
    TempFolder folder;
    WriteFile(folder / "file", "x");
    const struct {
        std::string path;
        int error;
        bool final;
    } cases[] = {
        {folder / "missing", ENOENT, true},
        {folder / "file", ENOTDIR, true},
        {folder / "file/below", ENOTDIR, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FolderListing listing = ListFolder(c.path);
        EXPECT_FALSE(listing.Complete());
        EXPECT_EQ(listing.error, c.error);
        EXPECT_TRUE(listing.entries.empty());
        EXPECT_EQ(ListingFailureIsFinal(listing.error), c.final);
    }
    EXPECT_FALSE(ListingFailureIsFinal(EIO)) << "an I/O error on a network share may pass";
}

}  // namespace
}  // namespace app
