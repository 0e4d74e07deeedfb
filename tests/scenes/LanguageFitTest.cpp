// Every button's label and every panel's title, in every language, measured with the real fonts:
// no wider than its box, or than the English where the English already runs past it (the boxes
// were drawn for the English words).
#include <map>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"

namespace {

using engine::Translation;

// One label as one language shows it, its text kept whole for the failure message.
struct Measured {
    std::string words;
    float width = 0;  ///< the widest line
    // Stays 0 for a text without a RectTransform, so that only the width of the English can then
    // excuse it.
    float box = 0;
};

class LanguageFitTest : public SceneFixture {
protected:
    // The language and catalogue folder are set on the class, not on a scene, so they would carry
    // over into the next test of the same run.
    void TearDown() override {
        Translation::Use("en");
        Translation::SetCatalogueFolder({});
        SceneFixture::TearDown();
    }

    // Walks up the parents and puts each name in front: "Label" under "PlayButton" under "Canvas"
    // gives "Canvas/PlayButton/Label". This path is the key that pairs a translated label with its
    // English one.
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name;
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name + "/" + path;
        return path;
    }

    // The labels of buttons and the titles of panels in the running scene, hidden ones too.
    std::map<std::string, Measured> Labels(engine::SdlGraphics& graphics) {
        std::map<std::string, Measured> labels;
        for (engine::Text* text : engine->ActiveScene().FindObjectsOfType<engine::Text>(true)) {
            const engine::Transform* parent = text->transform().parent();
            // Only the direct parent is asked for a Button; a text deeper inside one is not taken.
            const bool onButton = parent && parent->gameObject().GetComponent<engine::Button>();
            if (text->text.empty() || (!onButton && text->gameObject().name != "Title")) continue;
            const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
            Measured m{text->text, 0, rect ? rect->CanvasRect().w : 0};
            // Measures line by line. With no further line break, find gives npos and min turns it
            // into the text's end. For "Ab\nCde" (size 6) the lines start at 0 and 3, then at
            // becomes 7 and the loop ends.
            for (std::size_t at = 0; at <= text->text.size();) {
                const std::size_t end = std::min(text->text.find('\n', at), text->text.size());
                const std::string line = text->text.substr(at, end - at);
                m.width = std::max(m.width, graphics.MeasureText(line, text->fontSize, text->Face()).x);
                at = end + 1;
            }
            labels[PathOf(text->gameObject())] = m;
        }
        return labels;
    }
};

// English is measured first in each scene, as the yardstick for the other languages; the scene is
// then loaded again after each change of language.
TEST_F(LanguageFitTest, NoTranslatedLabelRunsPastItsBoxFartherThanTheEnglish) {
    Translation::SetCatalogueFolder(BUBBLEGROVE_LOCALE);
    engine::SdlGraphics graphics;
    std::vector<std::string> misfits;
    for (const char* scene : {"HomeScene", "LevelSelect", "GameScene"}) {
        ASSERT_TRUE(Translation::Use("en"));
        Load(scene);
        const std::map<std::string, Measured> english = Labels(graphics);
        // A scene with no labels found would pass without having compared anything.
        EXPECT_GT(english.size(), 3u) << scene;
        for (const engine::LanguageInfo& language : Translation::Languages()) {
            if (language.code == "en") continue;
            ASSERT_TRUE(Translation::Use(language.code));
            Load(scene);
            for (const auto& [path, m] : Labels(graphics)) {
                auto en = english.find(path);
                // A label that the English scene lacks gets no more than its box. With a box of
                // 100 and English of 120, a translation may be 121 wide, one pixel being
                // tolerated.
                const float allowed = std::max(m.box, en == english.end() ? 0.0f : en->second.width);
                if (m.width > allowed + 1)
                    misfits.push_back(std::string(language.code) + " " + path + " \"" + m.words + "\" is " +
                                      std::to_string(static_cast<int>(m.width)) + " px, its box " +
                                      std::to_string(static_cast<int>(allowed)));
            }
        }
    }
    // Misfits are collected rather than failed one by one, so a single run lists them together.
    EXPECT_EQ(misfits, std::vector<std::string>{});
}

}  // namespace
