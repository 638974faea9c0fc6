// AES decryption: the cipher against published vectors, stored strings and their faults, the AES-128 object
// key, the AES-256 handler's password checks and key unwrapping, and the crypt filters that pick a method.
// Expected values other than the published ones were computed with an independent implementation (Python's
// hashlib and the 'cryptography' package, written from the algorithms), not with this code.
#include <gtest/gtest.h>

#include "engine/security/AESCipher.h"
#include "engine/security/EncryptDictionary.h"
#include "engine/security/Revision6Hash.h"
#include "engine/security/SecurityErrors.h"
#include "security/SecurityTestSupport.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

using test::Hex;
using test::Parse;
using test::ToHex;

// Converts a hex string to bytes through test::Hex, so rows can state keys and data as readable
// hex.
std::vector<uint8_t> Bytes(std::string_view hex) {
    const std::string bytes = Hex(hex);
    return {bytes.begin(), bytes.end()};
}

// Copies only the first 16 bytes, so the hex must hold at least 32 digits.
AESBlock Block(std::string_view hex) {
    AESBlock block{};
    const std::string bytes = Hex(hex);
    std::copy_n(bytes.begin(), block.size(), block.begin());
    return block;
}

// NIST SP 800-38A, F.2.1 and F.2.5: the first block of CBC-AES128 and CBC-AES256.
TEST(AESCipher, PublishedVectors) {
    const AESBlock iv = Block("000102030405060708090A0B0C0D0E0F");
    struct Row {
        const char* key;
        const char* cipher;
    };
    // The first row is a 16-byte key and the second a 32-byte key; one call pair serves both
    // lengths.
    for (const Row& row : {Row{"2B7E151628AED2A6ABF7158809CF4F3C", "7649ABAC8119B246CEE98E9B12E9197D"},
                           Row{"603DEB1015CA71BE2B73AEF0857D77811F352C073B6108D72D9810A30914DFF4",
                               "F58C4C04D6E5F1BA779EABFB5F7BFBD6"}}) {
        SCOPED_TRACE(row.key);
        std::vector<uint8_t> data = Bytes("6BC1BEE22E409F96E93D7E117393172A");
        // Encrypts in place, compares with the published cipher block, then decrypts the same
        // buffer back to the plain block.
        AESEncryptCBC(Bytes(row.key), iv, data);
        EXPECT_EQ(ToHex(data), row.cipher);
        AESDecryptCBC(Bytes(row.key), iv, data);
        EXPECT_EQ(ToHex(data), "6BC1BEE22E409F96E93D7E117393172A");
    }
}

// The key of object 7, generation 0 of an AES-128 document whose document key is that of the 128-bit
// revision-3 known answer, and data stored under it with the initial vector 00 01 .. 0F.
constexpr std::string_view kAES128DocumentKeyOwner = "0BA3835F88F90388E74E54584125CE142BE0DE24C6B0D37746E075B891756671";
constexpr std::string_view kAES128DocumentKeyUser = "B8D04C0B647956D75DF3B1F5A437EF9700000000000000000000000000000000";
constexpr std::string_view kAES128ObjectKey = "C54B0D5F3DE12C2050B5365B4504745E";
// The same initial vector serves the AES-128 data and, through FileID, both halves of the file
// identifier.
constexpr std::string_view kIV = "000102030405060708090A0B0C0D0E0F";

// Each stored value is the 16-byte initial vector followed by the cipher blocks, all decrypted
// with the AES-128 object key.
TEST(AESCipher, StoredData) {
    struct Row {
        const char* why;
        std::string stored;
        AESDataFault fault;
        const char* clear;
    };
    // Hex digits: substr(0, 30) gives 15 bytes and substr(0, 20) gives 10, both shorter than the
    // vector.
    const std::string iv(kIV);
    const Row rows[] = {
        {"five bytes in one padded block", iv + "085E31E095271228E0EF36E1E827097A", AESDataFault::None, "Hello"},
        {"seventeen bytes: a second block", iv + "5D001CCE3B71970AE39763ADF874CCAC57D2BB1810F0EC5AD6D01317AEDB7048",
         AESDataFault::None, "0123456789abcdefX"},
        {"nothing: a block of padding alone", iv + "A74BCC8BFB22E64FA3F53BE213074BCA", AESDataFault::None, ""},
        {"the initial vector alone", iv, AESDataFault::None, ""},
        {"no bytes at all", "", AESDataFault::ShorterThanIV, nullptr},
        {"fifteen bytes", iv.substr(0, 30), AESDataFault::ShorterThanIV, nullptr},
        {"a block and a byte", iv + "08", AESDataFault::NotWholeBlocks, nullptr},
        {"a padding byte above 16", iv + "071B347176C8B88682D8D4E3FAE03ACA", AESDataFault::BadPadding, nullptr},
        {"padding bytes that differ", iv + "19FBAF1F3C6EA3A15A5BF65D03510DA6", AESDataFault::BadPadding, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::vector<uint8_t> data = Bytes(row.stored);
        // Kept so that a faulty row can show the buffer left unchanged.
        const std::vector<uint8_t> before = data;
        // The result is an offset and length into data rather than a new buffer, so the bounds are
        // asserted before slicing.
        const AESPlainText clear = AESDecryptStored(Bytes(kAES128ObjectKey), data);
        EXPECT_EQ(clear.Fault, row.fault);
        if (row.clear == nullptr) {
            EXPECT_EQ(data, before) << "a fault leaves the data as they were";
            continue;
        }
        // ASSERT rather than EXPECT: slicing past data.size() would read out of range.
        ASSERT_LE(clear.Offset + clear.Length, data.size());
        EXPECT_EQ(std::string(data.begin() + static_cast<ptrdiff_t>(clear.Offset),
                              data.begin() + static_cast<ptrdiff_t>(clear.Offset + clear.Length)),
                  row.clear);
    }
}

TEST(Revision6Hash, OnlyThe127FirstBytesOfAPasswordCount) {
    const std::array<uint8_t, 8> salt{};
    // An all-zero 8-byte salt and an empty third argument; a 200-byte password must hash like its
    // first 127 bytes.
    const PasswordHashBytes hash = PasswordHash(6, std::string(127, 'x'), salt, {});
    EXPECT_EQ(ToHex(hash), "50A83C8E14FA20DBDCF3E0A1A88848CF542AA22D76F9071A02DB4DD0D0139D8A");
    EXPECT_EQ(PasswordHash(6, std::string(200, 'x'), salt, {}), hash);
    // The same inputs under revision 5 must give another hash, so the 127-byte result depends on
    // the revision.
    EXPECT_NE(PasswordHash(5, std::string(127, 'x'), salt, {}), hash) << "revision 5 is a single SHA-256";
}

// A two-element array of equal strings whose bytes are those of kIV.
std::unique_ptr<TkpPDFArrayObject> FileID() {
    return Parse<TkpPDFArrayObject>("[<" + std::string(kIV) + "><" + std::string(kIV) + ">]");
}

// An AES-128 document: the revision-3 keys of owner "owner" and user "user", with AESV2 crypt filters.
std::unique_ptr<TkpPDFDictObject> AES128Document(std::string_view filters) {
    // Revision 4 with /V 4; the filters text is spliced in before /O and /U, so rows can vary only
    // the crypt filters.
    return Parse<TkpPDFDictObject>("<< /Filter /Standard /V 4 /R 4 /P -3904 " + std::string(filters) + " /O <" +
                                   std::string(kAES128DocumentKeyOwner) + "> /U <" +
                                   std::string(kAES128DocumentKeyUser) + "> >>");
}
constexpr std::string_view kAESV2Filters = "/CF << /StdCF << /CFM /AESV2 /Length 16 >> >> /StmF /StdCF /StrF /StdCF";

TEST(AES128, UserPasswordOpensAndStringsDecrypt) {
    TkpPDFDecrypt decrypt;
    ReadEncryptDictionary(decrypt, *AES128Document(kAESV2Filters), FileID().get());
    // No /Length in the AESV2 document, yet the key is 16 bytes.
    EXPECT_EQ(decrypt.KeyLength(), 16u) << "AES-128 keys are 16 bytes long without /Length";
    ASSERT_EQ(decrypt.CheckUserPassword("user"), 0);
    EXPECT_EQ(ToHex(decrypt.EncryptionKey()), "EBC53CF170C71152A5BA9925BD0FEFC3");
    // After the user password succeeds, the object key of object 7, generation 0 must equal the
    // key that StoredData used.
    EXPECT_EQ(ToHex(decrypt.ObjectKey(7, 0, true)), kAES128ObjectKey);

    // DecryptString works in place: the vector plus one block becomes the five-byte "Hello".
    std::string text = Hex(std::string(kIV) + "085E31E095271228E0EF36E1E827097A");
    decrypt.DecryptString(text, 7, 0);
    EXPECT_EQ(text, "Hello");
    // Stream data decrypts with the same key and strips the vector and padding just as a string
    // does.
    pw::MemoryStream stream(Hex(std::string(kIV) + "085E31E095271228E0EF36E1E827097A"));
    decrypt.DecryptStreamData(stream, 7, 0);
    EXPECT_EQ(stream.ToString(), "Hello");
}

TEST(AES128, DamagedDataIsAnErrorOfItsObject) {
    TkpPDFDecrypt decrypt;
    ReadEncryptDictionary(decrypt, *AES128Document(kAESV2Filters), FileID().get());
    ASSERT_EQ(decrypt.CheckUserPassword("user"), 0);
    struct Row {
        std::string stored;
        const char* message;
    };
    const std::string iv(kIV);
    // Ten bytes, two bytes after the vector, and the bad-padding block from StoredData: one row
    // for each fault.
    const Row rows[] = {
        {iv.substr(0, 20), "Cannot decrypt object 7 0: shorter than its AES initial vector"},
        {iv + "0102", "Cannot decrypt object 7 0: not a whole number of AES blocks"},
        {iv + "071B347176C8B88682D8D4E3FAE03ACA", "Cannot decrypt object 7 0: bad AES padding"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        std::string text = Hex(row.stored);
        // Both paths turn the fault into an EDecryptionError that names the object and generation.
        EXPECT_ERROR(decrypt.DecryptString(text, 7, 0), security::EDecryptionError, row.message);
        pw::MemoryStream stream(Hex(row.stored));
        EXPECT_ERROR(decrypt.DecryptStreamData(stream, 7, 0), security::EDecryptionError, row.message);
    }
}

// The crypt filters choose per kind of data: here strings in clear, streams AES-128, embedded files RC4.
TEST(CryptFilters, EachKindOfDataHasItsMethod) {
    TkpPDFDecrypt decrypt;
    // /A is AES-128 for streams, /R is RC4 for embedded files, strings use /Identity, and /N is an
    // empty filter that nothing names.
    ReadEncryptDictionary(decrypt,
                          *AES128Document("/CF << /A << /CFM /AESV2 >> /R << /CFM /V2 >> /N << >> >> /StmF /A "
                                          "/StrF /Identity /EFF /R"),
                          FileID().get());
    ASSERT_EQ(decrypt.CheckUserPassword("user"), 0);
    std::string text = "in clear";
    decrypt.DecryptString(text, 7, 0);
    EXPECT_EQ(text, "in clear");

    const std::string stored = Hex(std::string(kIV) + "085E31E095271228E0EF36E1E827097A");
    struct Row {
        const char* dictionary;
        std::string expected;
    };
    // Every row starts from the same stored bytes; only the stream dictionary changes the method.
    const Row rows[] = {
        {"<< /Length 32 >>", "Hello"},
        {"<< /Type /XRef >>", stored},                   // never encrypted
        {"<< /Type /Metadata /Subtype /XML >>", "Hello"},  // encrypted: /EncryptMetadata is not false
        {"<< /Type /EmbeddedFile >>", [&] {                // RC4, as /EFF names
             std::string rc4 = stored;
             // RC4 is a symmetric keystream, so applying it to the stored bytes gives exactly what
             // an RC4 decryption must return.
             RC4Crypt(decrypt.ObjectKey(7, 0), std::span<uint8_t>(reinterpret_cast<uint8_t*>(rc4.data()), rc4.size()));
             return rc4;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dictionary);
        pw::MemoryStream stream(stored);
        // DecryptStream reads the dictionary's /Type, so an XRef stays as stored and an embedded
        // file takes /EFF's method.
        decrypt.DecryptStream(stream, 7, 0, *Parse<TkpPDFDictObject>(row.dictionary));
        EXPECT_EQ(stream.ToString(), row.expected);
    }
}

TEST(CryptFilters, MissingFiltersAndTheirDefaults) {
    struct Row {
        const char* filters;
        CryptMethod strings, streams, embedded;
    };
    // The last row shows that /CFM /None and a filter with no /CFM both count as Identity.
    const Row rows[] = {
        {"", CryptMethod::Identity, CryptMethod::Identity, CryptMethod::Identity},  // /V 4 without /StmF or /StrF: nothing is encrypted
        {"/CF << /F << /CFM /AESV2 >> >> /StmF /F", CryptMethod::Identity, CryptMethod::AES128, CryptMethod::AES128},  // /EFF follows /StmF
        {"/CF << /F << /CFM /None >> /G << >> >> /StmF /F /StrF /G", CryptMethod::Identity, CryptMethod::Identity, CryptMethod::Identity},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.filters);
        TkpPDFDecrypt decrypt;
        ReadEncryptDictionary(decrypt, *AES128Document(row.filters), FileID().get());
        EXPECT_EQ(decrypt.CryptFilters().Strings, row.strings);
        EXPECT_EQ(decrypt.CryptFilters().Streams, row.streams);
        EXPECT_EQ(decrypt.CryptFilters().EmbeddedFiles, row.embedded);
    }
}

TEST(CryptFilters, UnknownOrUnfitMethodsAreRefusedFirst) {
    struct Row {
        const char* dictionary;
        const char* message;
    };
    // AESV3 is refused under revision 4, AESV2 and V2 under revision 5 or 6, and /V 2 with /R 6 as
    // V2.
    const Row rows[] = {
        {"<< /V 4 /StmF /Missing >>", "Unsupported encryption method: /Missing"},
        {"<< /V 4 /CF << /F << /CFM /Other >> >> /StrF /F >>", "Unsupported encryption method: /Other"},
        {"<< /V 4 /R 4 /CF << /F << /CFM /AESV3 >> >> /StmF /F >>", "Unsupported encryption method: /AESV3"},
        {"<< /V 5 /R 6 /CF << /F << /CFM /AESV2 >> >> /StmF /F >>", "Unsupported encryption method: /AESV2"},
        {"<< /V 5 /R 5 /CF << /F << /CFM /V2 >> >> /StrF /F >>", "Unsupported encryption method: /V2"},
        {"<< /V 2 /R 6 >>", "Unsupported encryption method: /V2"},  // no crypt filters: RC4 throughout
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dictionary);
        TkpPDFDecrypt decrypt;
        // The /ID would be refused next: the method is looked at before anything else.
        const auto badID = Parse<TkpPDFArrayObject>("[()]");
        EXPECT_ERROR(ReadEncryptDictionary(decrypt, *Parse<TkpPDFDictObject>(row.dictionary), badID.get()),
                     security::EUnsupportedEncryption, row.message);
    }
}

// An AES-256 document of owner "owner" and user "user", /P -3904, document key 40 41 .. 5F, salts 01..08,
// 11..18, 21..28 and 31..38; /Perms for /EncryptMetadata true ("T") and false ("F").
struct AES256Answer {
    // /O and /U hold 48 bytes each, /OE and /UE 32 bytes each; ShortOrMissingEntries truncates the
    // first two.
    int revision;
    const char* owner;
    const char* user;
    const char* ownerWrapped;
    const char* userWrapped;
};
// The two /Perms values differ only in the EncryptMetadata flag they carry; /P is the same in
// both.
constexpr const char* kPermsTrue = "F11464283B2B44EEB3C48717337779B7";
constexpr const char* kPermsFalse = "A9ECDA5E96C105ADE3994A96822479A9";
constexpr const char* kAES256Key = "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F";
// One AES block holding "Hello" under kAES256Key with the vector kIV, used for strings and streams
// of any object.
constexpr const char* kHelloUnderAES256Key = "70BBCBC3547361F82D4F587D5B7A1BE3";

// One answer each for revision 5 and revision 6, sharing passwords, /P, document key and salts.
const AES256Answer kAES256Answers[] = {
    {5, "2771877BDC4E534CC30F6538A3FADF323430C974E379860DA52D2BAD9401A27021222324252627283132333435363738",
     "AD7C98E251CB1C7B3E2830B6F0BECBD8352A6AB712232D6E82F2FCA45F304DCC01020304050607081112131415161718",
     "35B59091B43B538679F44DDBD2E28EF94B80BACDAA3D81CFDB8A361CBEA52B72",
     "65E0C3B8DDA56DE938B8A20C7D3682A56DBEA47C101E1FE73ED589852D2AEFC6"},
    {6, "7E1314D50A58A555C4F7B9CF875A1981C87FCA8FCDE1587F76A28FCFDF5E00D321222324252627283132333435363738",
     "17424B40EAD366F7DDEF0FF073608AA68BA701714B5CEF3409B94C4FFA76372601020304050607081112131415161718",
     "C09B76411CCFA92DB72F62AE0F7FBDC5E15FF5F66BFCE293EC0D4D01CE1BCD6B",
     "C4AFA7C57579BC22816EC95CCBA2A4C80B39C6284765EB147E28FC83B02289B4"},
};

std::unique_ptr<TkpPDFDictObject> AES256Document(const AES256Answer& answer, std::string_view extra) {
    // extra is appended last, so rows can add /Perms or /EncryptMetadata or leave both out.
    return Parse<TkpPDFDictObject>(
        "<< /Filter /Standard /V 5 /R " + std::to_string(answer.revision) +
        " /Length 256 /P -3904 /CF << /StdCF << /CFM /AESV3 /Length 32 >> >> /StmF /StdCF /StrF /StdCF /O <" +
        answer.owner + "> /U <" + answer.user + "> /OE <" + answer.ownerWrapped + "> /UE <" + answer.userWrapped +
        "> " + std::string(extra) + ">>");
}

// Runs each TEST_P once for every entry of kAES256Answers.
class AES256 : public testing::TestWithParam<AES256Answer> {};

TEST_P(AES256, PasswordsUnwrapTheKeyAndDataDecrypt) {
    const auto document = AES256Document(GetParam(), std::string("/Perms <") + kPermsTrue + ">");
    TkpPDFDecrypt decrypt;
    // No file identifier is passed: the AES-256 checks work without /ID.
    ReadEncryptDictionary(decrypt, *document, nullptr);
    EXPECT_EQ(decrypt.Revision(), GetParam().revision);
    std::string recovered = "unchanged";
    // Each password is refused in the wrong role, and case matters: "User" is not "user"; a
    // refusal returns -1.
    EXPECT_EQ(decrypt.CheckUserPassword("owner"), -1);
    EXPECT_EQ(decrypt.CheckOwnerPassword("user", recovered), -1);
    EXPECT_EQ(decrypt.CheckUserPassword("User"), -1);
    EXPECT_EQ(decrypt.AES256Key(), AES256KeyBytes{}) << "a refused password leaves the key unset";

    // The user password unwraps /UE to the document key 40 41 .. 5F.
    ASSERT_EQ(decrypt.CheckUserPassword("user"), 0);
    EXPECT_EQ(ToHex(decrypt.AES256Key()), kAES256Key);
    std::string text = Hex(std::string(kIV) + kHelloUnderAES256Key);
    decrypt.DecryptString(text, 7, 0);
    EXPECT_EQ(text, "Hello");
    pw::MemoryStream stream(Hex(std::string(kIV) + kHelloUnderAES256Key));
    // Object 99, generation 3 decrypts with the same key as object 7: AES-256 derives no
    // per-object key.
    decrypt.DecryptStreamData(stream, 99, 3);
    EXPECT_EQ(stream.ToString(), "Hello") << "one key for every object";

    TkpPDFDecrypt owner;
    ReadEncryptDictionary(owner, *document, nullptr);
    // A fresh decryptor, so the key comes from /OE alone and not from the earlier user check.
    ASSERT_EQ(owner.CheckOwnerPassword("owner", recovered), 0);
    EXPECT_EQ(recovered, "") << "/O holds no user password in revisions 5 and 6";
    EXPECT_EQ(ToHex(owner.AES256Key()), kAES256Key);
}

TEST_P(AES256, PermsMustRepeatPAndEncryptMetadata) {
    struct Row {
        std::string extra;
        bool accepted;
    };
    // /Perms is accepted when its flag matches /EncryptMetadata, a missing entry counting as true,
    // or when /Perms is missing altogether.
    const Row rows[] = {
        {std::string("/Perms <") + kPermsTrue + ">", true},
        {"", true},  // nothing to check
        {std::string("/Perms <") + kPermsFalse + ">", false},
        {std::string("/Perms <") + kPermsFalse + "> /EncryptMetadata false", true},
        {std::string("/Perms <") + kPermsTrue + "> /EncryptMetadata false", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        TkpPDFEncryptionSettings settings;
        std::unique_ptr<TkpPDFDecrypt> decrypt;
        const auto document = AES256Document(GetParam(), row.extra);
        if (row.accepted) {
            // Accepted rows open with the owner password and must report the owner as
            // authenticated.
            EXPECT_TRUE(PrepareStandardDecryption(decrypt, nullptr, *document, nullptr, "owner", settings));
            EXPECT_TRUE(decrypt->OwnerAuthenticated());
        } else {
            // Rejected rows use the user password; the mismatch throws and leaves settings
            // disabled.
            EXPECT_ERROR(PrepareStandardDecryption(decrypt, nullptr, *document, nullptr, "user", settings),
                         pw::Exception, "Encryption dictionary /Perms does not match /P");
            EXPECT_FALSE(settings.Enabled());
        }
    }
    // A different /P under the same /Perms: the permissions were changed.
    const auto changed = Parse<TkpPDFDictObject>(
        std::string("<< /V 5 /R ") + std::to_string(GetParam().revision) +
        " /P -4 /CF << /StdCF << /CFM /AESV3 >> >> /StmF /StdCF /StrF /StdCF /O <" + GetParam().owner + "> /U <" +
        GetParam().user + "> /OE <" + GetParam().ownerWrapped + "> /UE <" + GetParam().userWrapped + "> /Perms <" +
        kPermsTrue + "> >>");
    TkpPDFDecrypt decrypt;
    // Reading succeeds; the mismatch shows only when a password is checked, after the key has been
    // unwrapped.
    ReadEncryptDictionary(decrypt, *changed, nullptr);
    EXPECT_ERROR(decrypt.CheckUserPassword("user"), pw::Exception, "Encryption dictionary /Perms does not match /P");
}

TEST_P(AES256, MetadataInClearWhenEncryptMetadataIsFalse) {
    TkpPDFDecrypt decrypt;
    ReadEncryptDictionary(decrypt, *AES256Document(GetParam(), "/EncryptMetadata false"), nullptr);
    ASSERT_EQ(decrypt.CheckUserPassword("user"), 0);
    pw::MemoryStream metadata("<x:xmpmeta/>");
    // A /Metadata stream passes through unchanged when /EncryptMetadata is false.
    decrypt.DecryptStream(metadata, 5, 0, *Parse<TkpPDFDictObject>("<< /Type /Metadata >>"));
    EXPECT_EQ(metadata.ToString(), "<x:xmpmeta/>");
    pw::MemoryStream content(Hex(std::string(kIV) + kHelloUnderAES256Key));
    // Other streams in the same document still decrypt.
    decrypt.DecryptStream(content, 6, 0, *Parse<TkpPDFDictObject>("<< /Length 32 >>"));
    EXPECT_EQ(content.ToString(), "Hello");
}

// Names the instances R5 and R6 from each answer's revision.
INSTANTIATE_TEST_SUITE_P(Revisions, AES256, testing::ValuesIn(kAES256Answers),
                         [](const testing::TestParamInfo<AES256Answer>& info) {
                             return "R" + std::to_string(info.param.revision);
                         });

TEST(AES256Entries, ShortOrMissingEntries) {
    // Only the revision-6 answer; the row entries come from its hex.
    const AES256Answer& answer = kAES256Answers[1];
    const std::string owner = std::string("/O <") + answer.owner + ">";
    const std::string user = std::string("/U <") + answer.user + ">";
    const std::string ownerWrapped = std::string("/OE <") + answer.ownerWrapped + ">";
    const std::string userWrapped = std::string("/UE <") + answer.userWrapped + ">";
    struct Row {
        std::string entries;
        const char* message;
    };
    // /O cut to 32 bytes, /U cut to 47, /OE missing, /UE of one byte, and /Perms of two bytes;
    // each is refused while the dictionary is read.
    const Row rows[] = {
        {"/O <" + std::string(answer.owner).substr(0, 64) + "> " + user + ownerWrapped + userWrapped,
         "Invalid Owner Key."},
        {owner + "/U <" + std::string(answer.user).substr(0, 94) + "> " + ownerWrapped + userWrapped,
         "Invalid User Key."},
        {owner + user + userWrapped, "Invalid /OE in encryption dictionary"},
        {owner + user + ownerWrapped + "/UE <00>", "Invalid /UE in encryption dictionary"},
        {owner + user + ownerWrapped + userWrapped + "/Perms <0011>", "Invalid /Perms in encryption dictionary"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        TkpPDFDecrypt decrypt;
        EXPECT_ERROR(ReadEncryptDictionary(
                         decrypt,
                         *Parse<TkpPDFDictObject>("<< /V 5 /R 6 /P -3904 /CF << /StdCF << /CFM /AESV3 >> >> "
                                                  "/StmF /StdCF /StrF /StdCF " +
                                                  row.entries + " >>"),
                         nullptr),
                     pw::Exception, row.message);
    }
}

}  // namespace
}  // namespace kp
