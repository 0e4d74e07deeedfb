#include "persistence/PrefsCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Utilities::PrefsCipher;

TEST(PrefsCipherTest, KnownAnswerOfDesCbcWithTheKeyAsIv) {
    // Computed with: printf 'hello world' | openssl enc -des-cbc -provider legacy
    //   -provider default -K 6267763161626364 -iv 6267763161626364 -base64 -A
    const PrefsCipher::Key key = PrefsCipher::MakeKey("bgv1", "abcdef0123");
    EXPECT_EQ(key, (PrefsCipher::Key{'b', 'g', 'v', '1', 'a', 'b', 'c', 'd'}));
    EXPECT_EQ(PrefsCipher::Encrypt("hello world", key), "AamXivRI5tbEgWTu3sfgYQ==");
    EXPECT_EQ(PrefsCipher::Decrypt("AamXivRI5tbEgWTu3sfgYQ==", key), "hello world");
}

TEST(PrefsCipherTest, EveryLengthAroundTheBlocksRoundTrips) {
    const PrefsCipher::Key key = PrefsCipher::MakeKey("bgv1", "0f3a");
    std::string text;
    for (int length = 0; length <= 25; ++length) {
        SCOPED_TRACE(length);
        const std::string cipher = PrefsCipher::Encrypt(text, key);
        // PKCS #7 always pads, so a whole block of text gains a whole block.
        EXPECT_EQ(cipher.size(), length == 0 ? 0u : ((length / 8 + 1) * 8 + 2) / 3 * 4);
        EXPECT_EQ(PrefsCipher::Decrypt(cipher, key), text);
        text += static_cast<char>('a' + length % 26);
    }
}

TEST(PrefsCipherTest, BadInputGivesNothing) {
    const PrefsCipher::Key key = PrefsCipher::MakeKey("bgv1", "abcd");
    EXPECT_EQ(PrefsCipher::Decrypt("", key), "");
    EXPECT_EQ(PrefsCipher::Decrypt(" \n", key), "");
    EXPECT_EQ(PrefsCipher::Decrypt("not base64!", key), std::nullopt);
    EXPECT_EQ(PrefsCipher::Decrypt("AAAAAAAA", key), std::nullopt) << "six bytes are no whole block";
    EXPECT_EQ(PrefsCipher::Decrypt("AamXivRI5tbEgWTu3sfgYQ==AAAA", key), std::nullopt);
    // A short key text leaves zero bytes.
    EXPECT_EQ(PrefsCipher::MakeKey("ab", ""), (PrefsCipher::Key{'a', 'b', 0, 0, 0, 0, 0, 0}));
}

}  // namespace
