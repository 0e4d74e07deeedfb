#pragma once
// The secure save file's cipher: DES in CBC mode with PKCS #7 padding, the key
// doubling as the initialisation vector, and standard Base64 around the cipher text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utilities {

class PrefsCipher {
public:
    using Key = std::array<std::uint8_t, 8>;

    /// The first four bytes of `prefix` followed by the first four of `deviceId`; a text too
    /// short leaves zero bytes in its place.
    static Key MakeKey(std::string_view prefix, std::string_view deviceId);

    /// Enciphers the bytes of `text` and gives the Base64 form; an empty text gives "".
    static std::string Encrypt(std::string_view text, const Key& key);

    /// The inverse of Encrypt; "" (or only white space) gives "". Nothing when the text is not
    /// Base64, the cipher text is not whole blocks, or the padding is wrong (another key).
    static std::optional<std::string> Decrypt(std::string_view base64, const Key& key);
};

}  // namespace Utilities
