// The rules for names: which files the list takes, what a folder search finds, how output files are written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppTestSupport.h"
#include "app/FileList.h"
#include "app/PdfFiles.h"
#include "app/TextFile.h"
#include "app/UserFolders.h"
#include "platform/Streams.h"
#include "platform/Exception.h"
#include "support/ErrorMatchers.h"

namespace app {
namespace {

using namespace app::test;

TEST(PdfNames, ExtensionInAnyCase) {
    for (const char* name : {"a.pdf", "/x/REPORT.PDF", "b.Pdf", "dir.d/c.pdf"}) EXPECT_TRUE(IsPdfName(name)) << name;
    for (const char* name : {"a.pdf.txt", "pdf", "/x.pdf/readme", "a.pd", ".pdfx"}) EXPECT_FALSE(IsPdfName(name)) << name;
}

TEST(FindPdfFiles, WholeTreeSortedHiddenIncludedNoLinkedFoldersNoFolders) {
    TempFolder temp;
    for (const char* folder : {"a/b/c", ".hidden", "z"}) fs::create_directories(temp.Path() / folder);
    for (const char* file : {"z/1.pdf", "a/b/c/deep.PDF", "a/top.pdf", ".hidden/h.pdf", "a/notes.txt"}) {
        WriteFile(temp / file, "%PDF-1.4");
    }
    fs::create_directories(temp.Path() / "folder.pdf");               // a folder is no file
    // If this link were entered, a.pdf and deep.PDF would show up again under z/loop; the expected
    // list has no such paths.
    fs::create_directory_symlink(temp.Path() / "a", temp.Path() / "z/loop");  // not followed
    fs::create_symlink(temp.Path() / "a/top.pdf", temp.Path() / "z/link.pdf");  // a link to a file counts
    EXPECT_EQ(FindPdfFiles(temp.Path().string()),
              (std::vector<std::string>{temp / ".hidden/h.pdf", temp / "a/b/c/deep.PDF", temp / "a/top.pdf",
                                        temp / "z/1.pdf", temp / "z/link.pdf"}));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(FindPdfFiles(temp / "missing").empty());
}

TEST(FileList, AbsoluteRegularFilesOnceEach) {
    TempFolder temp;
    WriteFile(temp / "a.pdf", "");
    WriteFile(temp / "A.PDF", "");
    fs::create_directories(temp.Path() / "x.pdf");
    // A name longer than any fixed buffer of 260 characters would keep.
    fs::create_directories(temp.Path() / std::string(200, 'd'));
    // Two 200-character components make the path well over 400 bytes, and Add must still return it
    // unchanged.
    const std::string longPath = temp / (std::string(200, 'd') + "/" + std::string(200, 'n') + ".pdf");
    WriteFile(longPath, "");

    FileList list;
    // Add returns the absolute path it stored, or an empty string when it stores nothing.
    EXPECT_EQ(list.Add(temp / "a.pdf"), temp / "a.pdf");
    EXPECT_EQ(list.Add(temp / "sub/../a.pdf"), "") << "the same file, named another way";
    EXPECT_EQ(list.Add(temp / "A.PDF"), temp / "A.PDF") << "names differing in case are different files";
    EXPECT_EQ(list.Add(temp / "x.pdf"), "") << "a folder";
    EXPECT_EQ(list.Add(temp / "missing.pdf"), "");
    EXPECT_EQ(list.Add(longPath), longPath);

    const std::string saved = fs::current_path();
    fs::current_path(temp.Path());
    // With the working folder at temp, "a.pdf" resolves to the file already listed, so it is
    // refused; the working folder is restored on the next line so later tests see the original
    // one.
    EXPECT_EQ(list.Add("a.pdf"), "") << "relative names are made absolute first";
    fs::current_path(saved);

    ASSERT_EQ(list.Count(), 3);
    // The list holds a.pdf, A.PDF and the long path; removing positions 2, 0 and 2 again leaves
    // only A.PDF, so the repeated 2 neither fails nor removes more.
    list.Remove({2, 0, 2});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Path(0), temp / "A.PDF");
    EXPECT_EQ(list.Add(temp / "a.pdf"), temp / "a.pdf") << "a removed file can be added again";
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(temp / "a.pdf"));
}

TEST(WriteTextFile, ReplacesWholeWithNormalPermissionsAndNoLeftovers) {
    TempFolder temp;
    const std::string target = temp / "out.txt";
    WriteTextFile(target, "first\r\n");
    EXPECT_EQ(ReadFile(target), "first\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with a
    // mask of 022, for example, a new file would be 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << "a plain create's permissions, not the temporary file's";

    ::chmod(target.c_str(), 0640);
    WriteTextFile(target, "second");
    EXPECT_EQ(ReadFile(target), "second");
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "an overwrite keeps the file's mode";
    // After two writes, only out.txt may remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1) << "no temporary file left";

    // A folder in the target's place fails as an open would, and stays.
    fs::create_directories(temp.Path() / "dir.txt");
    EXPECT_ERROR(WriteTextFile(temp / "dir.txt", "x"), pw::EFOpenError,
                 "Cannot open file \"" + temp / "dir.txt" + "\". Is a directory");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "dir.txt"));
    EXPECT_ERROR(WriteTextFile(temp / "none/x.txt", "x"), pw::EFOpenError,
                 "Cannot open file \"" + temp / "none/x.txt" + "\". No such file or directory");

    // Root passes permission checks, so the refused write and the unwritable folder are tested
    // only when running as another user.
    if (::geteuid() != 0) {
        ::chmod(target.c_str(), 0444);
        EXPECT_ERROR(WriteTextFile(target, "third"), pw::EFOpenError,
                     "Cannot open file \"" + target + "\". Permission denied");
        EXPECT_EQ(ReadFile(target), "second") << "a write-protected target is left alone";
        // A folder where no temporary file can be made: the file is written in place.
        ::chmod(target.c_str(), 0644);
        ::chmod(temp.Path().c_str(), 0555);
        // With the folder at 0555 no new entry can be created, yet the 0644 target can still be
        // opened and written.
        WriteTextFile(target, "in place");
        ::chmod(temp.Path().c_str(), 0755);
        EXPECT_EQ(ReadFile(target), "in place");
    }
}

TEST(WriteTextFile, AFullDeviceIsAnErrorNotATruncatedFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full takes the open and refuses every byte: the in-place path's short write.
    EXPECT_ERROR(WriteTextFile("/dev/full", "text"), pw::EWriteError, "Stream write error");
}

// HOME is removed only for the call and is put back before the checks, so a failing expectation
// never leaves it unset; if it was unset to begin with, it stays unset.
TEST(UserFolders, HomeWithoutHomeComesFromThePasswordDatabase) {
    const char* old = std::getenv("HOME");
    const std::string saved = old ? old : "";
    ::unsetenv("HOME");
    const std::string home = HomeFolder();
    if (old) ::setenv("HOME", saved.c_str(), 1);
    EXPECT_FALSE(home.empty());
    // /tmp is not accepted as a home, and the result must be an absolute path.
    EXPECT_NE(home, "/tmp");
    EXPECT_EQ(home.front(), '/');
}

}  // namespace
}  // namespace app
