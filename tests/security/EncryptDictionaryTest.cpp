// Reading /Encrypt and /ID: the errors of bad entries, in the order they are met, and the entries of
// unusual shape that still open.
#include <gtest/gtest.h>

#include "engine/security/EncryptDictionary.h"
#include "engine/security/SecurityErrors.h"
#include "security/SecurityTestSupport.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

using test::Parse;

// Both identifiers hold the 16 bytes 00 to 0F, so rows that use this value fail only on their
// other entries.
constexpr std::string_view kGoodID = "[<000102030405060708090A0B0C0D0E0F><000102030405060708090A0B0C0D0E0F>]";
// Non-empty one-byte and two-byte /O and /U that pass the key checks; the spaces on both sides let
// the tests splice it between "<<" and "/P".
constexpr std::string_view kKeys = " /O <0102> /U <0304> ";

// One failing case: `why` labels the trace, `dictionary` and `id` are parsed as text, and
// `message` is the text the error must carry.
struct BadInput {
    const char* why;
    std::string dictionary;
    std::string_view id;
    std::string_view message;
};

// Only the exception matters, so the decryptor is discarded. The parsed /ID array is held in `id`
// so the raw pointer stays valid for the whole call.
void Read(const BadInput& row) {
    TkpPDFDecrypt decrypt;
    const auto id = Parse<TkpPDFArrayObject>(row.id);
    ReadEncryptDictionary(decrypt, *Parse<TkpPDFDictObject>(row.dictionary), id.get());
}

// The last two rows fix the order of the checks. In "<< /P -4 >>" the /O and /U entries are also
// missing, yet the identifier is reported. With "/P 1.5" the missing /U wins over the bad /P.
TEST(EncryptDictionary, PlainErrors) {
    const BadInput rows[] = {
        {"an empty literal identifier", "<< /O <01> /U <01> /P -4 >>", "[() ()]", "Invalid FileId."},
        {"an empty hexadecimal identifier", "<< /O <01> /U <01> /P -4 >>", "[<> <>]", "Invalid FileId."},
        {"/O missing", "<< /U <01> /P -4 >>", kGoodID, "Invalid Owner Key."},
        {"/O empty", "<< /O () /U <01> /P -4 >>", kGoodID, "Invalid Owner Key."},
        {"/U missing", "<< /O <01> /P -4 >>", kGoodID, "Invalid User Key."},
        {"/U empty", "<< /O <01> /U <> /P -4 >>", kGoodID, "Invalid User Key."},
        {"the identifier is read before /O", "<< /P -4 >>", "[()]", "Invalid FileId."},
        {"/O and /U before /P", "<< /O <01> /P 1.5 >>", kGoodID, "Invalid User Key."},
    };
    for (const BadInput& row : rows) {
        SCOPED_TRACE(row.why);
        // Every row must throw a pw::Exception whose message is the row's message.
        EXPECT_ERROR(Read(row), pw::Exception, row.message);
    }
}

// Each entry of the wrong object type raises EInvalidCast, whose message names the expected type
// and the type found. 4294967296 is 2^32, one more than the 32-bit range holds, so it is reported
// as an integer out of range rather than as a plain integer.
TEST(EncryptDictionary, InvalidCasts) {
    const BadInput rows[] = {
        {"/O a name", "<< /O /Owner /U <01> /P -4 >>", kGoodID,
         "The document is damaged: a string was expected where a name was found"},
        {"/U a number", "<< /O <01> /U 5 /P -4 >>", kGoodID,
         "The document is damaged: a string was expected where an integer was found"},
        {"/Length a name", "<< /O <01> /U <01> /P -4 /Length /Long >>", kGoodID,
         "The document is damaged: an integer was expected where a name was found"},
        {"/Length a real", "<< /O <01> /U <01> /P -4 /Length 128.0 >>", kGoodID,
         "The document is damaged: an integer was expected where a real number was found"},
        {"/Length a 64-bit integer", "<< /O <01> /U <01> /P -4 /Length 4294967296 >>", kGoodID,
         "The document is damaged: an integer was expected where an integer out of range was found"},
        {"first /ID item not a string", "<< /O <01> /U <01> /P -4 >>", "[5 <000102030405060708090A0B0C0D0E0F>]",
         "The document is damaged: a string was expected where an integer was found"},
    };
    for (const BadInput& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_ERROR(Read(row), pw::EInvalidCast, row.message);
    }
}

// The four cases are a real, a name, a string, and (with "") no /P at all. /Length 40.5 would
// raise EInvalidCast by itself, so getting EInvalidPermission shows that /P is checked before
// /Length.
TEST(EncryptDictionary, InvalidPermission) {
    for (const char* p : {"/P 1.5", "/P /All", "/P (-4)", ""}) {
        SCOPED_TRACE(p);
        // Read uses only the dictionary and the identifier, so the row's `why` and `message` are
        // left empty.
        EXPECT_ERROR(Read({"", "<<" + std::string(kKeys) + p + " /Length 40.5 >>", kGoodID, ""}),
                     security::EInvalidPermission, "Invalid permission in encryption dictionary");
    }
}

// /StmF and /StrF name a /V2 (RC4) filter, and only /EFF names the /AESV2 one, so reading must not
// throw.
TEST(EncryptDictionary, RC4CryptFiltersAreAccepted) {
    TkpPDFDecrypt decrypt;
    const auto id = Parse<TkpPDFArrayObject>(kGoodID);
    EXPECT_NO_THROW(ReadEncryptDictionary(
        decrypt,
        *Parse<TkpPDFDictObject>("<< /V 4 /R 4 /Length 128 /CF << /StdCF << /CFM /V2 >> /Other << /CFM /AESV2 >> >> "
                                 "/StmF /StdCF /StrF /StdCF /EFF /Other" +
                                 std::string(kKeys) + "/P -4 >>"),
        id.get()))
        << "an AES filter for embedded files only does not stop RC4 strings and streams";
}

// The choice for a trailer without /ID: go on with an empty identifier, which the keys then leave out.
TEST(EncryptDictionary, MissingIdentifierOpensWithoutIt) {
    // A 40-bit revision 2 dictionary whose 32-byte keys were made with an empty identifier.
    const auto encrypt = Parse<TkpPDFDictObject>(
        "<< /V 1 /R 2 /P -4 /O <2055C756C72E1AD702608E8196ACAD447AD32D17CFF583235F6DD15FED7DAB67>"
        " /U <F010714C0A1C95252D8ABCDEF4B77CBC571110A620CC602B4B5086A257160465> >>");
    // "" stands for a trailer with no /ID, passed as a null pointer; "[]" is an /ID array with no
    // items.
    for (const char* id : {"", "[]"}) {
        SCOPED_TRACE(id);
        TkpPDFDecrypt decrypt;
        // An empty C string gives a null array pointer instead of a parse.
        const auto array = *id != '\0' ? Parse<TkpPDFArrayObject>(id) : nullptr;
        ReadEncryptDictionary(decrypt, *encrypt, array.get());
        EXPECT_TRUE(decrypt.FileID().empty());
        // An empty password is accepted (0) only because the keys were made without identifier
        // bytes.
        ASSERT_EQ(decrypt.CheckUserPassword(""), 0);
        EXPECT_EQ(test::ToHex(decrypt.EncryptionKey(), 5), "663AE6A62C");
    }
}

// Every row has one item, and FileID keeps that item's bytes exactly as decoded. The 15 bytes are
// not padded to 16, octal escapes become their byte values, and a literal of 32 hex digits (lower
// or upper case) is read as the 16 bytes they spell.
TEST(EncryptDictionary, IdentifiersAreTheBytesTheyHold) {
    const auto encrypt = Parse<TkpPDFDictObject>("<< /O <01> /U <01> /P -4 >>");
    struct Row {
        const char* id;
        const char* fileID;
    };
    const Row rows[] = {
        {"[<000102030405060708090A0B0C0D0E0F>]", "000102030405060708090A0B0C0D0E0F"},
        {"[<000102030405060708090A0B0C0D0E>]", "000102030405060708090A0B0C0D0E"},  // 15 bytes, as written
        {"[(\\000\\001\\002\\003\\004\\005\\006\\007\\010\\011\\012\\013\\014\\015\\016\\017)]",
         "000102030405060708090A0B0C0D0E0F"},  // a 16-byte literal: its bytes, not "Invalid FileId."
        {"[(0123456789abcdef0123456789ABCDEF)]", "0123456789ABCDEF0123456789ABCDEF"},  // 32 digits in a literal
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TkpPDFDecrypt decrypt;
        const auto id = Parse<TkpPDFArrayObject>(row.id);
        ReadEncryptDictionary(decrypt, *encrypt, id.get());
        // FileID's own size is used, so the comparison covers every byte, including a short
        // 15-byte result.
        EXPECT_EQ(test::ToHex(decrypt.FileID(), decrypt.FileID().size()), row.fileID);
    }
}

TEST(EncryptDictionary, KeysOfOtherLengths) {
    const auto id = Parse<TkpPDFArrayObject>(kGoodID);
    // Revision 3 compares only the first 16 bytes of /U: a /U cut to them still opens (the 128-bit
    // known answer of KnownAnswerTest.cpp).
    const std::string owner = "0BA3835F88F90388E74E54584125CE142BE0DE24C6B0D37746E075B891756671";
    // This /U is 16 bytes (32 hex digits), where the other tests use 32-byte keys.
    TkpPDFDecrypt shortUser;
    ReadEncryptDictionary(shortUser,
                          *Parse<TkpPDFDictObject>("<< /R 3 /Length 128 /P -3904 /O <" + owner +
                                                   "> /U <B8D04C0B647956D75DF3B1F5A437EF97> >>"),
                          id.get());
    EXPECT_EQ(shortUser.CheckUserPassword("user"), 0);

    // A longer /O keeps its first 32 bytes; a shorter one is filled with zeros and refuses the password.
    TkpPDFDecrypt longOwner;
    // The appended FFFFFFFF makes /O 36 bytes; OwnerKey must keep only its first 32.
    ReadEncryptDictionary(longOwner,
                          *Parse<TkpPDFDictObject>("<< /R 3 /Length 128 /P -3904 /O <" + owner +
                                                   "FFFFFFFF> /U <B8D04C0B647956D75DF3B1F5A437EF97> >>"),
                          id.get());
    EXPECT_EQ(test::ToHex(longOwner.OwnerKey()), owner);
    EXPECT_EQ(longOwner.CheckUserPassword("user"), 0);

    TkpPDFDecrypt shortOwner;
    // owner.substr(0, 32) is 32 hex digits, that is 16 bytes. The check below expects them
    // followed by 16 zero bytes (32 '0' digits).
    ReadEncryptDictionary(shortOwner,
                          *Parse<TkpPDFDictObject>("<< /R 3 /Length 128 /P -3904 /O <" + owner.substr(0, 32) +
                                                   "> /U <B8D04C0B647956D75DF3B1F5A437EF97> >>"),
                          id.get());
    EXPECT_EQ(test::ToHex(shortOwner.OwnerKey()), owner.substr(0, 32) + std::string(32, '0'));
    std::string recovered;
    // The zero-filled /O no longer matches the one the keys were made with, so both passwords are
    // refused (-1).
    EXPECT_EQ(shortOwner.CheckUserPassword("user"), -1);
    EXPECT_EQ(shortOwner.CheckOwnerPassword("owner", recovered), -1);
}

TEST(EncryptDictionary, LiteralKeysAreTakenAsBytes) {
    TkpPDFDecrypt decrypt;
    const auto id = Parse<TkpPDFArrayObject>(kGoodID);
    // The escape \) puts the byte 29 between a (61) and b (62). The bytes after a short key read
    // as 00, as 4 and 3 bytes of output show.
    ReadEncryptDictionary(decrypt, *Parse<TkpPDFDictObject>("<< /O (a\\)b) /U (<>) /P -4 >>"), id.get());
    EXPECT_EQ(test::ToHex(decrypt.OwnerKey(), 4), "61296200");
    EXPECT_EQ(test::ToHex(decrypt.UserKey(), 3), "3C3E00") << "a literal that looks like hex stays literal";
}

// These rows set the reading rules. Without /R, a /Length of 40 or none gives revision 2 with 5
// bytes, and any other length gives revision 3 with 16 bytes. /R 3 /Length 56 gives 7 bytes. /R 3
// alone gives 5 bytes at el40bit. /Length 41, not a multiple of 8, gives 16 bytes. /R 4 maps to
// srRevision3, /R 2 forces 5 bytes, and /R 1 is read as if /R were absent.
TEST(EncryptDictionary, KeyLengthOfRevisionThree) {
    const auto id = Parse<TkpPDFArrayObject>(kGoodID);
    struct Row {
        const char* entries;
        SecurityRevision revision;
        size_t keyLength;
        TkpPDFEncryptionLevel level;
    };
    const Row rows[] = {
        {"/Length 40", srRevision2, 5, el40bit},        {"", srRevision2, 5, el40bit},
        {"/Length 128", srRevision3, 16, el128bit},     {"/Length 56", srRevision3, 16, el128bit},
        {"/R 3 /Length 56", srRevision3, 7, el128bit},  {"/R 3", srRevision3, 5, el40bit},
        {"/R 3 /Length 41", srRevision3, 16, el128bit}, {"/R 4 /Length 128", srRevision3, 16, el128bit},
        {"/R 2 /Length 128", srRevision2, 5, el40bit},  {"/R 1 /Length 128", srRevision3, 16, el128bit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entries);
        TkpPDFDecrypt decrypt;
        ReadEncryptDictionary(
            decrypt, *Parse<TkpPDFDictObject>("<<" + std::string(kKeys) + "/P -4 " + row.entries + ">>"), id.get());
        EXPECT_EQ(decrypt.Revision(), row.revision);
        EXPECT_EQ(decrypt.KeyLength(), row.keyLength);
        EXPECT_EQ(decrypt.Level(), row.level);
    }
}

}  // namespace
}  // namespace kp
