// Encrypted documents through the whole load: the empty-password attempt, the password loop, owner and user
// passwords, encrypted object streams, and methods that are refused.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/filters/DecodePipeline.h"
#include "engine/security/SecurityErrors.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

using test::Fixture;

// A document whose password handler offers the given passwords in turn, then gives up.
struct AskingDocument : TkpCustomPDFDocument {
    explicit AskingDocument(std::vector<std::string> answers) : answers_(std::move(answers)) {
        OnPassword = [this](void*, std::string& password, bool& continueAsking, int attempt) {
            tries.push_back(attempt);
            if (static_cast<size_t>(attempt) < answers_.size()) {
                password = answers_[static_cast<size_t>(attempt)];
            } else {
                continueAsking = false;
            }
        };
    }
    std::vector<int> tries;

private:
    std::vector<std::string> answers_;
};

TEST(EncryptedLoad, EmptyUserPasswordOpensWithoutAHandler) {
    // Some files have an empty owner password too: the empty password then opens them as owner.
    struct Case { const char* file; int pages; bool owner; };
    const Case cases[] = {
        {"security/q-rc4-40-empty.pdf", 3, false},           // 40-bit, revision 2
        {"security/enc-R3_V2.pdf", 30, true},                // 128-bit, revision 3
        {"security/V4-clearmeta.pdf", 30, true},             // revision 4 with /EncryptMetadata false
        {"document/q-rc4-128-objstm.pdf", 3, false},         // object streams encrypted like every stream
        {"document/encrypted-with-images.pdf", 2, true},
    };
    for (const Case& c : cases) {
        TkpCustomPDFDocument doc;
        ASSERT_NO_THROW(doc.LoadFromFile(Fixture(c.file))) << c.file;
        EXPECT_TRUE(doc.IsEncrypted()) << c.file;
        EXPECT_EQ(doc.PageCount(), c.pages) << c.file;
        EXPECT_EQ(doc.IsOwner(), c.owner) << c.file;
        EXPECT_TRUE(doc.Encryption().Enabled()) << c.file;
        EXPECT_EQ(doc.Encryption().Changeable(), c.owner) << c.file << ": opened as user, the settings are locked";
    }
}

TEST(EncryptedLoad, ContentIsDecryptedBeforeItIsDecoded) {
    TkpCustomPDFDocument doc;
    doc.LoadFromFile(Fixture("security/q-rc4-40-empty.pdf"));
    const auto* page = As<TkpPDFDictObject>(doc.Pages()[0]->Body.get());
    const TkpPDFStreamObject* contents = doc.Loaded().Resolve<TkpPDFStreamObject>(page->Lookup("/Contents"));
    ASSERT_NE(contents, nullptr);
    const auto decoded = DecodeStreamData(*contents->Data, contents->Dict->Lookup("/Filter"));
    EXPECT_NE(decoded->ToString().find("Tf"), std::string::npos) << "clear content operators after decryption";
}

TEST(EncryptedLoad, UserPasswordWithoutAHandlerLoadsNoPages) {
    TkpCustomPDFDocument doc;
    EXPECT_TRUE(doc.LoadFromFile(Fixture("security/q-rc4-128-userpw.pdf")));
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(doc.PageCount(), 0);
}

TEST(EncryptedLoad, PasswordLoop) {
    AskingDocument right({"wrong", "also wrong", "mango128"});
    EXPECT_TRUE(right.LoadFromFile(Fixture("security/q-rc4-128-userpw.pdf")));
    EXPECT_EQ(right.tries, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(right.PageCount(), 6);
    EXPECT_EQ(right.Encryption().UserPassword(), "mango128");

    AskingDocument giveUp({"wrong", "wrong"});
    EXPECT_FALSE(giveUp.LoadFromFile(Fixture("security/q-rc4-128-userpw.pdf")));
    EXPECT_EQ(giveUp.tries, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(giveUp.IsLoaded()) << "a handler that gives up resets the document";
    EXPECT_EQ(giveUp.PageCount(), 0);

    AskingDocument revision3With40Bits({"623"});
    revision3With40Bits.LoadFromFile(Fixture("security/encrypted-40-bit-R3.pdf"));
    EXPECT_EQ(revision3With40Bits.PageCount(), 1);

    AskingDocument owner({"master"});
    owner.LoadFromFile(Fixture("security/enc-R2_V1_U-view_O-master.pdf"));
    EXPECT_EQ(owner.PageCount(), 30);
    EXPECT_TRUE(owner.IsOwner());
    EXPECT_EQ(owner.Encryption().UserPassword(), "view") << "the user password recovered from /O";
}

TEST(EncryptedLoad, AESDocuments) {
    struct Case {
        const char* file;
        std::vector<std::string> answers;  // none: no password handler, the empty password is tried
        int pages;
        bool owner;
        std::vector<int> tries;
    };
    const Case cases[] = {
        {"security/q-aes-128.pdf", {}, 3, false, {}},
        {"security/V4-aes.pdf", {}, 30, true, {}},
        // /EncryptMetadata false: the metadata stream is read as it is stored, not decrypted into an error.
        {"security/q-aes-128-clearmeta.pdf", {}, 1, false, {}},
        {"security/q-aes-256.pdf", {}, 2, false, {}},
        {"security/q-aes-256.pdf", {"wrong", "owner-aes"}, 2, true, {0, 1}},
        {"security/enc-XI-R6_V5_U-view_O-master.pdf", {}, 0, false, {}},  // user password needed: no pages
        {"security/enc-XI-R6_V5_U-view_O-master.pdf", {"", "master"}, 30, true, {0, 1}},
        {"security/enc-XI-R6_V5_U-view_O-master.pdf", {"wrong", "view"}, 30, false, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (" " + std::to_string(c.answers.size())));
        AskingDocument doc(c.answers);
        if (c.answers.empty()) doc.OnPassword = nullptr;
        doc.SetAcceptAnyVersion(true);  // the AES-256 files have 1.7 headers
        ASSERT_TRUE(doc.LoadFromFile(Fixture(c.file)));
        EXPECT_TRUE(doc.IsEncrypted());
        EXPECT_EQ(doc.PageCount(), c.pages);
        EXPECT_EQ(doc.tries, c.tries);
        if (c.pages > 0) {
            EXPECT_EQ(doc.IsOwner(), c.owner);
        }
    }
}

TEST(EncryptedLoad, AESContentIsDecryptedBeforeItIsDecoded) {
    struct Case {
        const char* file;
        const char* title;
    };
    for (const Case& c : {Case{"security/q-aes-128.pdf", "Canvas notes 9"}, Case{"security/q-aes-256.pdf", "Canvas notes 11"}}) {
        SCOPED_TRACE(c.file);
        TkpCustomPDFDocument doc;
        doc.SetAcceptAnyVersion(true);
        doc.LoadFromFile(Fixture(c.file));
        const auto* page = As<TkpPDFDictObject>(doc.Pages()[0]->Body.get());
        const TkpPDFStreamObject* contents = doc.Loaded().Resolve<TkpPDFStreamObject>(page->Lookup("/Contents"));
        ASSERT_NE(contents, nullptr);
        const auto decoded = DecodeStreamData(*contents->Data, contents->Dict->Lookup("/Filter"));
        EXPECT_NE(decoded->ToString().find("(Closing remarks \\227 page 1) Tj"), std::string::npos);
        const auto* title = As<TkpPDFStringObject>(doc.Info().Dictionary->Lookup("/Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->StringValue(), c.title);
    }
}

TEST(EncryptedLoad, MetadataInClearStaysAsStored) {
    TkpCustomPDFDocument doc;
    doc.LoadFromFile(Fixture("security/q-aes-128-clearmeta.pdf"));
    const TkpPDFStreamObject* metadata = doc.Loaded().Resolve<TkpPDFStreamObject>(doc.Catalog().Metadata.get());
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->Data->ToString().rfind("<?xpacket begin", 0), 0u) << metadata->Data->ToString().substr(0, 40);
}

// A damaged AES string ends the load with an error that names its object.
TEST(EncryptedLoad, DamagedAESDataNamesItsObject) {
    pw::MemoryStream file;
    file.LoadFromFile(Fixture("security/q-aes-128.pdf"));
    std::string bytes = file.ToString();
    // The /Title of object 2 is a hexadecimal string: cut one digit pair from it.
    const size_t object = bytes.find("\n2 0 obj");
    ASSERT_NE(object, std::string::npos);
    const size_t title = bytes.find("/Title <", object);
    ASSERT_NE(title, std::string::npos);
    bytes.erase(title + 8, 2);
    bytes.insert(bytes.find('>', title), "  ");  // the same length, so the cross-reference table still fits
    test::LoadInternals doc;
    EXPECT_ERROR(doc.LoadFromMemory(bytes), security::EDecryptionError,
                 "Cannot decrypt object 2 0: not a whole number of AES blocks");
    EXPECT_EQ(doc.Reader(), nullptr);
}

}  // namespace
}  // namespace kp
