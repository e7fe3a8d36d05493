#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/localization/Localization.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTest.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"
#include "ui/labels/UiLabelLink.h"
#include "ui/labels/WorldLabel.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LabelTest : public UiTest {
  protected:
    // Tests go on to change records of `theme` without calling UseTheme again. This works because
    // elements refer to this very object, so a label made or updated later reads the changed
    // record.
    LabelTest() {
        theme.CopyValue = {"CopyFont", {1, 1, 1, 1}, 20.0f};
        theme.WorldTextValue = {"WorldFont", "WorldMaterial", {1, 1, 1, 1}, 20.0f};
        UseTheme(theme);
    }

    // Localization replaced (or set) to `strings` over the base texts, as a language change does.
    void UseTexts(std::optional<std::string_view> strings) {
        // Each localization is also kept here, so earlier ones stay alive until the fixture ends.
        // With nullopt there are only the base texts.
        localizations.push_back(std::make_shared<Localization>("Title=Base title\nPlay=Play", strings));
        if (app().hasLocalization()) {
            app().ReplaceLocalization(localizations.back());
        } else {
            app().SetLocalization(localizations.back());
        }
        RunEvents();
    }

    // A label whose text component had `font` and `material` when it was built.
    template <class TLabel, class TText>
    TLabel& MakeLabel(const std::string& font, const std::string& material = {}) {
        engine::SceneObject& object = UiObjects::Create(canvas, "Label", UiRect::Centered({}, {200, 100}));
        auto& text = object.AddComponent<TText>();
        // Font and material go in before the label component is added, because the label falls
        // back to the look it finds at that moment.
        text.setFont(font);
        text.setFontMaterial(material);
        UiObjects::AddElement(object);
        return object.AddComponent<TLabel>();
    }

    TestTheme theme;
    std::vector<std::shared_ptr<Localization>> localizations;
};

TEST_F(LabelTest, AKeySetBeforeTheLocalizationExistsShowsOnceItDoes) {
    UiLabel& label = UiLabel::Create(canvas, "Title", UiRect::Stretch(), UiLabelStyle::Copy, "Title");
    // The key alone gives no text; the label has to remember it until a localization arrives.
    EXPECT_EQ(label.Text(), "");
    UseTexts(std::nullopt);
    EXPECT_EQ(label.Text(), "Base title");
}

TEST_F(LabelTest, ALanguageChangeRelocalizesEveryEnabledLabel) {
    UseTexts(std::nullopt);
    UiLabel& title = UiLabel::Create(canvas, "Title", UiRect::Stretch(), UiLabelStyle::Copy, "Title");
    UiLabel& play = UiLabel::Create(canvas, "Play", UiRect::Stretch(), UiLabelStyle::Copy, "Play");
    UiLabel& hidden = UiLabel::Create(canvas, "Hidden", UiRect::Stretch(), UiLabelStyle::Copy, "Play");
    // Making the object inactive disables the label, so it misses the language change below and
    // keeps the old text.
    hidden.sceneObject().SetActive(false);

    UseTexts("Title=Titel\nPlay=Spielen");
    EXPECT_EQ(title.Text(), "Titel");
    EXPECT_EQ(play.Text(), "Spielen");
    EXPECT_EQ(hidden.Text(), "Play") << "a disabled label does not follow";
    hidden.sceneObject().SetActive(true);
    // No events run after activation, so the label must look up its key again as it becomes
    // enabled.
    EXPECT_EQ(hidden.Text(), "Spielen") << "it localizes again when enabled";
}

TEST_F(LabelTest, ALabelThatIsNotLocalizableKeepsItsText) {
    UseTexts(std::nullopt);
    // Made without a key, so its text is literal and a language change has nothing to look up.
    UiLabel& label = UiLabel::Create(canvas, "Score", UiRect::Stretch());
    label.SetText("1234");
    UseTexts("Title=Titel");
    EXPECT_EQ(label.Text(), "1234");
}

// Each overwrite is a font followed by the language it serves, and their order matters: the first
// match wins.
struct FontCase {
    const char* name;
    std::vector<UiLabelFontOverwrite> overwrites;
    bool themeable;
    const char* font;
};

class UiLabelFontTest : public LabelTest, public ::testing::WithParamInterface<FontCase> {};

// Three sources in falling priority: a replacement for the language, which applies even to a label
// that is not themeable, then the style's font if it is themeable, then the font it was built
// with. The language has to match exactly, so "japanese" does not serve "Japanese".
TEST_P(UiLabelFontTest, TakesTheFirstReplacementForTheLanguageElseTheStyleOrInitialFont) {
    const FontCase& c = GetParam();
    theme.FontOverwriteValue = c.overwrites;
    app().SetLanguage("Japanese");
    UiLabel& label = MakeLabel<UiLabel, ui::CanvasText>("InitialFont");
    label.Element()->IsThemeable = c.themeable;
    // The flag changed after the label was built, so this call makes it choose its font again.
    label.SetText("text");
    EXPECT_EQ(label.Label()->font(), c.font);
}

INSTANTIATE_TEST_SUITE_P(
    Records, UiLabelFontTest,
    ::testing::Values(FontCase{"FirstOfTwoForTheLanguage",
                               {{"Latin", "German"}, {"JapaneseA", "Japanese"}, {"JapaneseB", "Japanese"}},
                               true,
                               "JapaneseA"},
                      FontCase{
                          "ReplacementAlsoWhenNotThemeable", {{"JapaneseA", "Japanese"}}, false, "JapaneseA"},
                      FontCase{"NoMatchThemeable", {{"Latin", "German"}}, true, "CopyFont"},
                      FontCase{"NoMatchNotThemeable", {{"Latin", "German"}}, false, "InitialFont"},
                      FontCase{"CaseSensitive", {{"JapaneseA", "japanese"}}, true, "CopyFont"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, WithoutALanguageTheSystemLanguageChoosesTheFont) {
    theme.FontOverwriteValue = {{"Cyrillic", "Russian"}};
    // The app has no language of its own in this test, which leaves the system language to match
    // the replacement.
    host.application().setSystemLanguage("Russian");
    UiLabel& label = MakeLabel<UiLabel, ui::CanvasText>("InitialFont");
    label.SetText("text");
    EXPECT_EQ(label.Label()->font(), "Cyrillic");
}

TEST_F(LabelTest, AThemeableLabelTakesColourAndSizeFromItsStyle) {
    theme.TitleValue = {"TitleFont", {0, 0, 1, 1}, 48.0f};
    UiLabel& label = UiLabel::Create(canvas, "Title", UiRect::Stretch(), UiLabelStyle::Title);
    EXPECT_EQ(label.Label()->font(), "TitleFont");
    EXPECT_EQ(label.Color(), (math::Color{0, 0, 1, 1}));
    // The style's size sets the upper limit of the font size.
    EXPECT_EQ(label.Label()->fontSizeMax(), 48.0f);
}

TEST_F(LabelTest, AWorldLabelChangesItsFontAndMaterialTogether) {
    theme.WorldFontOverwriteValue = {{"HangulFont", "HangulMaterial", "Korean"}};
    WorldLabel& label = MakeLabel<WorldLabel, ui::WorldText>("InitialFont", "InitialMaterial");
    EXPECT_EQ(label.Label()->font(), "WorldFont");
    EXPECT_EQ(label.Label()->fontMaterial(), "WorldMaterial");

    app().SetLanguage("Korean");
    // Setting the text makes the label choose its font for the new language, and the material has
    // to change in the same step.
    label.SetText("text");
    EXPECT_EQ(label.Label()->font(), "HangulFont");
    EXPECT_EQ(label.Label()->fontMaterial(), "HangulMaterial") << "never a font with another font's material";

    label.Element()->IsThemeable = false;
    // English has no replacement and the label no longer follows the theme, so both values return
    // to what MakeLabel gave it, not to the theme's pair.
    app().ReplaceLanguage("English");
    label.SetText("text");
    EXPECT_EQ(label.Label()->font(), "InitialFont");
    EXPECT_EQ(label.Label()->fontMaterial(), "InitialMaterial");
}

class UiLabelLinkTest : public LabelTest {
  protected:
    // The opener's desktop and its list of opened addresses are static and shared by all tests, so
    // they are set up here and reset in the destructor, before `desktop` is gone.
    UiLabelLinkTest() {
        engine::UrlOpener::UseDesktop(&desktop);
        engine::UrlOpener::ClearOpened();
        // Cells of 10 x 20 from the top-left corner (-100, 50) of the label.
        label.SetText("<link=\"https://example.com/privacy\">Privacy</link> and more");
    }
    ~UiLabelLinkTest() override {
        engine::UrlOpener::UseDesktop(nullptr);
        engine::UrlOpener::ClearOpened();
    }

    class Desktop final : public engine::UrlOpener::Desktop {
      public:
        // Reports no display and refuses to launch, so a request is only recorded.
        bool HasDisplay() const override { return false; }
        bool Launch(const std::string& /*url*/) override { return false; }
    };

    Desktop desktop;
    // Centred and 200 x 100, so it spans -100 to 100 across and -50 to 50 upward. "Privacy" fills
    // seven cells, from x -100 to -30 and y 50 down to 30.
    UiLabel& label = UiLabel::Create(canvas, "Text", UiRect::Centered({}, {200, 100}));
};

TEST_F(UiLabelLinkTest, ATapOnALinkOpensItsIdentifierOrItsText) {
    UiLabelLink& link = UiLabelLink::Create(label);
    Tap({-95, 40});
    EXPECT_THAT(engine::UrlOpener::Opened(), ElementsAre("https://example.com/privacy"));

    link.UseTextAsLink = true;
    // x -35 lies in the seventh cell, the "y", so the last letter still belongs to the link.
    Tap({-35, 40});
    EXPECT_THAT(engine::UrlOpener::Opened(), ElementsAre("https://example.com/privacy", "Privacy"));
    // The plain word is recorded as requested but refused with one log line; the full address
    // before it logged nothing.
    EXPECT_THAT(log->Lines(), ElementsAre(HasSubstr("Not opening \"Privacy\"")));
}

TEST_F(UiLabelLinkTest, ATapOutsideAnyLinkDoesNothing) {
    UiLabelLink::Create(label);
    // x 45 hits the "r" of "more", which is text outside the link. The next tap lies under the
    // link's letters but far below their line.
    Tap({45, 40});
    Tap({-95, -40});
    EXPECT_THAT(engine::UrlOpener::Opened(), IsEmpty());
}

}  // namespace
}  // namespace tessera::testing
