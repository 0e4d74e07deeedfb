// Every shipped catalogue's texts, and every language's own name, are drawn with the game's
// fonts: a letter that a face lacks would show as a box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/render/Graphics.h"
#include "platform/resources/Translation.h"

namespace {

using engine::Translation;

// Decodes UTF-8 into code points without validating it, so the text must be well formed. The lead
// byte gives the number of continuation bytes, each of which adds six bits. For example, C3 A9 has
// one extra byte: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives U+00E9.
std::vector<char32_t> Letters(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        // The bound on i + k keeps a sequence cut off at the end from reading past the text.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Holds one open font for each face and points the shared Translation state at the shipped
// catalogues for the length of a test.
class CatalogueGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TTF_WasInit()) {
            ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        }
        // ExpectDrawn uses an index into fonts_ as the face number when it names a font file, so
        // this order must match the face constants.
        for (int face :
             {engine::Graphics::FACE_REGULAR, engine::Graphics::FACE_BOLD, engine::Graphics::FACE_DISPLAY}) {
            TTF_Font* font = TTF_OpenFont(engine::SdlGraphics::FontFile(face).c_str(), 24);
            ASSERT_NE(font, nullptr) << engine::SdlGraphics::FontFile(face) << ": " << TTF_GetError();
            fonts_.push_back(font);
        }
        Translation::SetCatalogueFolder(BUBBLEGROVE_LOCALE);
    }
    void TearDown() override {
        for (TTF_Font* font : fonts_) TTF_CloseFont(font);
        // Translation's state outlives the fixture, so the language and folder are set back for
        // later tests.
        Translation::Use("en");
        Translation::SetCatalogueFolder({});
    }

    // Every letter in every face, and the whole line renders.
    void ExpectDrawn(std::string_view text, const std::string& where) {
        for (std::size_t face = 0; face < fonts_.size(); ++face) {
            for (char32_t c : Letters(text)) {
                // Line breaks and NULs are separators, not letters to look up in a font.
                if (c == '\n' || c == 0) continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(fonts_[face], c))
                    << where << ": U+" << std::hex << static_cast<unsigned>(c) << " is missing from "
                    << engine::SdlGraphics::FontFile(static_cast<int>(face)) << " in \"" << text << "\"";
            }
            // Without a newline, find gives npos and substr takes the whole text. An empty first
            // line is skipped because SDL_ttf refuses to render text of zero width.
            std::string line(text.substr(0, text.find('\n')));
            if (line.empty()) continue;
            SDL_Surface* drawn =
                TTF_RenderUTF8_Blended(fonts_[face], line.c_str(), SDL_Color{255, 255, 255, 255});
            EXPECT_NE(drawn, nullptr) << where << ": " << line;
            SDL_FreeSurface(drawn);
        }
    }

    std::vector<TTF_Font*> fonts_;
};

TEST_F(CatalogueGlyphsTest, EveryCataloguesTextsHaveEveryLetterInEveryFace) {
    for (const engine::LanguageInfo& language : Translation::Languages()) {
        ExpectDrawn(language.name, "the name of " + std::string(language.code));
        if (language.code == "en") continue;
        ASSERT_TRUE(Translation::Use(language.code)) << language.code;
        const std::vector<std::string_view> messages = Translation::Messages();
        // Without this, a catalogue that loaded empty would pass with nothing checked.
        EXPECT_GT(messages.size(), 50u) << language.code;
        for (std::string_view message : messages) {
            // A plural message's forms are joined by NULs.
            for (std::size_t at = 0; at <= message.size();) {
                // The last form has no NUL after it, so min turns npos into the size. For "a\0bc",
                // the forms are 0 to 1 and 2 to 4, then at becomes 5 and the loop ends.
                const std::size_t end = std::min(message.find('\0', at), message.size());
                ExpectDrawn(message.substr(at, end - at), std::string(language.code));
                at = end + 1;
            }
        }
        // Grouped numbers too (the separator is a letter of its own).
        ExpectDrawn(Translation::Number(1234567), std::string(language.code) + " numbers");
    }
}

}  // namespace
