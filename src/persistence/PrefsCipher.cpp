/*
 * Turns text into enciphered Base64 and back, wholly in memory, with nettle doing the block
 * cipher, chaining and encoding. Encrypt pads, enciphers and encodes; Decrypt undoes those steps
 * in reverse order and gives nothing at the first stage that fails its check. Both need the same
 * key, which MakeKey builds from two texts, and no state is kept between calls.
 */
#include "persistence/PrefsCipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <vector>

namespace Utilities {

namespace {

// Adapters with exactly nettle's cipher function type, so no function pointer is cast.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx Schedule(const PrefsCipher::Key& key) {
    des_ctx ctx{};
    // des_set_key reports a weak key but schedules it anyway; keys made of text are never weak.
    des_set_key(&ctx, key.data());
    return ctx;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    // The extra byte keeps the buffer from being empty even when the text is.
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()) + 1);
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = bytes.size();
    // The final call fails a text that stops partway through a Base64 group.
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace

PrefsCipher::Key PrefsCipher::MakeKey(std::string_view prefix, std::string_view deviceId) {
    // Starting from zeros fills the gaps, and each half has a fixed place: "ab" with "12345" gives
    // a, b, 0, 0, 1, 2, 3, 4.
    Key key{};
    std::copy_n(prefix.begin(), std::min<std::size_t>(prefix.size(), 4), key.begin());
    std::copy_n(deviceId.begin(), std::min<std::size_t>(deviceId.size(), 4), key.begin() + 4);
    return key;
}

std::string PrefsCipher::Encrypt(std::string_view text, const Key& key) {
    if (text.empty()) return {};
    // From 1 to 8 and never 0, so the last byte always tells Decrypt how much to remove: 5 bytes
    // gain three 3s, 8 bytes gain a whole block of 8s.
    const std::size_t padding = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    plain.insert(plain.end(), padding, static_cast<std::uint8_t>(padding));

    std::vector<std::uint8_t> cipher(plain.size());
    const des_ctx ctx = Schedule(key);
    // Chaining overwrites the vector after each block, so it gets a copy.
    Key iv = key;
    cbc_encrypt(&ctx, EncryptBlocks, DES_BLOCK_SIZE, iv.data(), plain.size(), cipher.data(), plain.data());

    std::string encoded(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(encoded.data(), cipher.size(), cipher.data());
    return encoded;
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view base64, const Key& key) {
    std::optional<std::vector<std::uint8_t>> cipher = DecodeBase64(base64);
    if (!cipher) return std::nullopt;
    // Must come before the padding check, which reads the last byte.
    if (cipher->empty()) return std::string();
    if (cipher->size() % DES_BLOCK_SIZE != 0) return std::nullopt;

    std::vector<std::uint8_t> plain(cipher->size());
    const des_ctx ctx = Schedule(key);
    Key iv = key;
    cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, iv.data(), cipher->size(), plain.data(), cipher->data());

    const std::size_t padding = plain.back();
    if (padding < 1 || padding > DES_BLOCK_SIZE) return std::nullopt;
    if (!std::all_of(plain.end() - static_cast<std::ptrdiff_t>(padding), plain.end(),
                     [padding](std::uint8_t byte) { return byte == padding; }))
        return std::nullopt;
    return std::string(plain.begin(), plain.end() - static_cast<std::ptrdiff_t>(padding));
}

}  // namespace Utilities
