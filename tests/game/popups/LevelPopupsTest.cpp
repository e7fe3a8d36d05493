/*
 * Drives the level-complete, level-fail and all-levels popups frame by frame and checks what a
 * player's taps lead to. A test sets the game state, opens a popup, lets its intro run out, taps a
 * button and answers the advert that was asked for. It then reads the outcome from the recorded
 * payments, the count of level starts, the advert calls and the log. Game state has to be set
 * before the popup opens, and the advert answered before the outcome is read. A separate
 * parameterised suite checks how a title list is split, without any popup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/ViewGameContextExtension.h"
#include "game/popups/BonusCurrencyView.h"
#include "game/popups/EmojiViews.h"
#include "game/popups/LevelPopups.h"
#include "game/popups/TitleList.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/GameViewsTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiImage.h"
#include "ui/labels/UiLabel.h"
#include "ui/screens/AppRatingPopup.h"

namespace tessera::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Seconds to run after opening so that Continue answers: it does so from 2.1 s on, and 2.2 leaves
// a small margin.
constexpr float kAfterIntro = 2.2f;

class LevelPopupsTest : public GameViewsTest {
  protected:
    LevelPopupsTest() { Start(); }

    // Opens the pooled popup; it shows from the next frame.
    template <class TView>
    TView& Open() {
        // The last argument asks for a pooled popup, so closing it may disable the entity instead
        // of destroying it.
        popup = ViewGameContextExtension::CreateGamePopup(game(), std::string(TView::ResourceName), true);
        // The view is dereferenced on the next line, so this frame has to run first to bring it
        // up.
        host.runFrames(1);
        return *ViewOf<TView>(popup);
    }
    // Opens a popup that is not pooled over the current one. The popup field is left alone, so a
    // test can still reach the covered popup through it. The half second lets the covering settle
    // before the test goes on.
    GameEntity* Cover(std::string_view asset) {
        GameEntity* cover = ViewGameContextExtension::CreateGamePopup(game(), std::string(asset), false);
        RunSeconds(0.5f);
        return cover;
    }
    // Flags the cover for destruction and runs half a second so that the popup below is back
    // before the next tap. The pointer should not be used afterwards.
    void Uncover(GameEntity* cover) {
        cover->isDestroyed(true);
        RunSeconds(0.5f);
    }
    // The popup's reward block.
    static BonusCurrencyView& Reward(LevelPopupView& view) { return *view.CurrencyReward.get(); }
    // Answers the advert that was asked for last.
    void AnswerAdvert(bool watched) {
        // The result goes in through the callback held by the advert fake. The two frames after it
        // give the popup time to pay, close or start a level before a test looks.
        ads->onResult(watched);
        host.runFrames(2);
    }
    // Keeps the calls that begin with "Show", in the order they were made, and drops the rest.
    // Each entry holds the kind of advert and its placement, as in "ShowInterstitial level_fail",
    // so one comparison checks both, along with the number of adverts.
    std::vector<std::string> AdvertCalls() const {
        std::vector<std::string> shows;
        for (const std::string& call : ads->calls) {
            if (call.starts_with("Show")) {
                shows.push_back(call);
            }
        }
        return shows;
    }
    // Counts matching lines, not matches: a line that holds the text twice adds one.
    int LinesWith(std::string_view text) const {
        int count = 0;
        for (const std::string& line : log->Lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The popup opened last by Open, null until then. Tests use it to see whether the popup has
    // closed.
    GameEntity* popup = nullptr;
};

// --- coins

TEST_F(LevelPopupsTest, AfterAFailureHalfTheRewardShowsWithoutBonusAndClosingPaysIt) {
    // Set before opening, because the reward block is checked as the popup first shows it.
    game().isLevelFailed(true);
    LevelFailPopupView& view = Open<LevelFailPopupView>();
    RunSeconds(kAfterIntro);
    const BonusCurrencyView::Layout& reward = Reward(view).layout();
    // Half of the 1100 that a completed level shows in the tests below.
    EXPECT_EQ(reward.bonusCurrency->Text(), "+550");
    EXPECT_FALSE(reward.bonusCurrencyParent->sceneObject().activeSelf()) << "no bonus after a failure";
    EXPECT_THAT(Paid().amounts, IsEmpty()) << "not before the popup closes";

    TapOn(view.ContinueButton);
    EXPECT_THAT(AdvertCalls(), ElementsAre("ShowInterstitial level_fail"));
    AnswerAdvert(true);
    // A closed pooled popup may be either destroyed or merely disabled, so both count as closed.
    EXPECT_TRUE(popup->isDestroyed() || !popup->isEnabled());
    EXPECT_THAT(Paid().amounts, ElementsAre(550));
    // A reward paid by closing has no flight, whereas a claimed bonus has one.
    EXPECT_EQ(Paid().flights, 0);
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(LinesWith("tessera.LevelFailPopup: Shown"), 1);
    EXPECT_EQ(LinesWith("tessera.LevelReward: Paid the level's reward of 550 coins"), 1);
}

TEST_F(LevelPopupsTest, AClaimedBonusPaysFiveTimesTheRewardOnceWithAFlight) {
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    RunSeconds(kAfterIntro);
    const BonusCurrencyView::Layout& reward = Reward(view).layout();
    // The plain reward, the factor and the product are three separate labels that must agree: 1100
    // x 5 = 5500.
    EXPECT_EQ(reward.bonusCurrency->Text(), "+1100");
    EXPECT_EQ(reward.multiplierLabel->Text(), "x5");
    EXPECT_EQ(reward.bonusCurrencyWithRewarded->Text(), "5500");
    // The tap below needs a visible button, so the test stops here if a parent is hidden.
    ASSERT_TRUE(reward.bonusCurrencyParent->sceneObject().activeInHierarchy());

    TapOn(reward.bonusButton);
    EXPECT_THAT(AdvertCalls(), ElementsAre("ShowRewardedVideo bonus_currency_level_complete"));
    AnswerAdvert(true);
    EXPECT_THAT(Paid().amounts, ElementsAre(5500));
    EXPECT_EQ(Paid().flights, 1);
    EXPECT_FALSE(reward.bonusButton->sceneObject().activeSelf());

    // Showing the popup again after the claim must not bring the reward back, so it is covered and
    // uncovered once before closing.
    GameEntity* cover = Cover(AdService::NoAdsPopup);
    Uncover(cover);
    TapOn(view.ContinueButton);
    AnswerAdvert(true);
    EXPECT_THAT(Paid().amounts, ElementsAre(5500)) << "closing pays nothing more";
    EXPECT_EQ(LinesWith("tessera.LevelReward: Bonus claimed: 5500 coins"), 1);
}

TEST_F(LevelPopupsTest, AnUnwatchedBonusVideoPaysNoBonusAndTheButtonAnswersAgain) {
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    RunSeconds(kAfterIntro);
    const BonusCurrencyView::Layout& reward = Reward(view).layout();
    TapOn(reward.bonusButton);
    // The button is locked while the video is pending, which keeps a second tap from asking for
    // another one. An unwatched result has to unlock it, or the player could not try again.
    EXPECT_FALSE(reward.bonusButton->IsInteractable);
    AnswerAdvert(false);
    EXPECT_TRUE(reward.bonusButton->IsInteractable);
    EXPECT_THAT(Paid().amounts, IsEmpty());
}

// Covering and uncovering the popup, by another popup of its stack, keeps its one reward.
class CoveredPopupTest : public LevelPopupsTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(CoveredPopupTest, TheRewardIsPaidOnceWhenThePopupCloses) {
    // With no interstitial ready, Continue leads on without an advert, so there is nothing to
    // answer before the payment is checked.
    ads->interstitialReady = false;
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    RunSeconds(kAfterIntro);
    Uncover(Cover(GetParam()));
    EXPECT_THAT(Paid().amounts, IsEmpty()) << "covering is no closing";
    // A second round catches a payment or a handler that would be added each time the popup is
    // uncovered.
    Uncover(Cover(GetParam()));
    TapOn(view.ContinueButton);
    host.runFrames(2);
    EXPECT_THAT(Paid().amounts, ElementsAre(1100));
}

// The resource name doubles as the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Covers, CoveredPopupTest,
                         ::testing::Values(AdService::NoAdsPopup, AppRatingPopup::ResourceName),
                         [](const auto& info) { return std::string(info.param); });

// --- continue

TEST_F(LevelPopupsTest, ContinueAnswersOnlyOnceTheIntroHasEndedAndLeadsOnOnce) {
    ads->interstitialReady = false;
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    // Together with the frame run by Open this is still short of 2.1 s, so the tap has to be
    // ignored.
    RunSeconds(1.9f);
    TapOn(view.ContinueButton);
    EXPECT_FALSE(view.IntroEnded());
    EXPECT_EQ(LevelStarts(), 0) << "not before 2.1 s";

    // Brings the total to just over 2.2 s, past the end of the intro.
    RunSeconds(0.3f);
    EXPECT_TRUE(view.IntroEnded());
    TapOn(view.ContinueButton);
    // The repeated tap must change nothing: a second start would also count a second completed
    // level and so skip one.
    TapOn(view.ContinueButton);
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(game().completedLevels().Value, 1);
    EXPECT_EQ(LinesWith("tessera.LevelCompletePopup: Continue"), 1);
}

TEST_F(LevelPopupsTest, APopupCoveredDuringItsIntroLeadsOnOncePerPressWhenUncovered) {
    ads->interstitialReady = false;
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    RunSeconds(1.0f);
    GameEntity* cover = Cover(AdService::NoAdsPopup);
    // 1.0 s open, 0.5 s in Cover and 1.5 s here make 3 s, so the 2.1 s mark passes under the
    // cover.
    RunSeconds(1.5f);  // the intro ends while covered
    Uncover(cover);
    TapOn(view.ContinueButton);
    EXPECT_EQ(LinesWith("tessera.LevelCompletePopup: Continue"), 1) << "the handler is attached once";
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(game().completedLevels().Value, 1) << "no level skipped";
}

// One row: the levels completed before the popup opens, whether the app is already rated, and
// whether the rating popup should come.
struct RatingCase {
    std::int32_t completed;
    bool rated;
    bool asks;
};

class RatingTest : public LevelPopupsTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, TheRatingPopupTakesTheInterstitialsPlaceAtTheConfiguredLevels) {
    const RatingCase& c = GetParam();
    // Start 3 and interval 5 ask at 3, 8, 13 and so on. With 4 completed, 4 - 3 = 1 is no multiple
    // of 5, so the interstitial comes; with 2 the start is not reached yet.
    configs.ratePopupLevelStart = 3;
    configs.ratePopupLevelInterval = 5;
    SetLevels(c.completed);
    app().isAppRated(c.rated);
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    RunSeconds(kAfterIntro);
    TapOn(view.ContinueButton);
    host.runFrames(1);

    GameEntity* rating = ModalNamed(AppRatingPopup::ResourceName);
    EXPECT_EQ(rating != nullptr, c.asks);
    if (rating != nullptr) {
        EXPECT_FALSE(rating->isPooled());
        EXPECT_THAT(AdvertCalls(), IsEmpty()) << "no interstitial";
    } else {
        // Here the next level waits for the advert's answer. In the other branch the level starts
        // while the rating popup is still unanswered.
        EXPECT_THAT(AdvertCalls(), ElementsAre("ShowInterstitial level_complete"));
        AnswerAdvert(true);
    }
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(game().completedLevels().Value, c.completed + 1);
}

// The suffix keeps the names unique, since 8 completed levels occur both rated and unrated.
INSTANTIATE_TEST_SUITE_P(Levels, RatingTest,
                         ::testing::Values(RatingCase{2, false, false}, RatingCase{3, false, true},
                                           RatingCase{4, false, false}, RatingCase{8, false, true},
                                           RatingCase{13, false, true}, RatingCase{8, true, false}),
                         [](const auto& info) {
                             return "Completed" + std::to_string(info.param.completed) +
                                    (info.param.rated ? "Rated" : "");
                         });

TEST_F(LevelPopupsTest, TheExtraTryGivesTheLastStrikeAgainWhetherOrNotTheVideoRewarded) {
    game().ReplaceStage(2);
    game().isLevelFailed(true);
    LevelFailPopupView& view = Open<LevelFailPopupView>();
    RunSeconds(kAfterIntro);
    EXPECT_EQ(view.ExtraTryButton->Text(), "+1 strike");
    TapOn(view.ExtraTryButton);
    EXPECT_FALSE(view.ExtraTryButton->IsInteractable);
    EXPECT_THAT(AdvertCalls(), ElementsAre("ShowRewardedVideo extra_stage"));
    // Moved away from the last stage while the video is pending, so that the check below can pass
    // only if the extra try sets the stage itself.
    game().ReplaceStage(0);  // any stage: the extra try makes it the last
    AnswerAdvert(false);

    EXPECT_EQ(game().stage().Value, game().maxStage().Value);
    EXPECT_FALSE(game().isLevelFailed());
    EXPECT_TRUE(popup->isDestroyed() || !popup->isEnabled());
    // The pooled view can be shown again, so its button must not stay locked from this use.
    EXPECT_TRUE(view.ExtraTryButton->IsInteractable);
    EXPECT_EQ(LevelStarts(), 0);
    EXPECT_EQ(LinesWith("tessera.LevelFailPopup: Extra try: one more strike"), 1);
}

TEST_F(LevelPopupsTest, AnExtraTryWithoutAVideoLeavesThePopupAsItWas) {
    // With no video to show, the tap brings up the no-adverts popup instead. The failure flag and
    // the button stay as they were, so the player can still choose.
    ads->rewardedReady = false;
    game().isLevelFailed(true);
    LevelFailPopupView& view = Open<LevelFailPopupView>();
    RunSeconds(kAfterIntro);
    TapOn(view.ExtraTryButton);
    host.runFrames(1);
    EXPECT_NE(ModalNamed(AdService::NoAdsPopup), nullptr);
    EXPECT_TRUE(view.ExtraTryButton->IsInteractable);
    EXPECT_TRUE(game().isLevelFailed());
    EXPECT_FALSE(popup->isDestroyed());
}

TEST_F(LevelPopupsTest, TheAllLevelsPopupStartsTheNextLevelAfterItsInterstitial) {
    AllLevelsCompletePopupView& view = Open<AllLevelsCompletePopupView>();
    RunSeconds(kAfterIntro);
    EXPECT_FALSE(Reward(view).layout().bonusCurrencyParent->sceneObject().activeSelf()) << "no bonus";
    TapOn(view.ContinueButton);
    EXPECT_THAT(AdvertCalls(), ElementsAre("ShowInterstitial level_all_complete"));
    // Even a false result leads on: the interstitial only delays the next level and is no
    // condition for it.
    AnswerAdvert(false);
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(game().completedLevels().Value, 1);
}

// --- emojis

TEST_F(LevelPopupsTest, TheEmojisShowOneOfTheirFacesAndSqueezeOverAndOver) {
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    UiImage& emoji = *view.Emoji.get();
    EXPECT_THAT(emoji.Sprite(), ::testing::AnyOf("EmojiGrin", "EmojiStarStruck", "EmojiWink"));
    // Advances the time and then samples the scale, so calls add up: the second one looks at 0.3
    // s, not 0.15 s. Squeezed means wider and flatter by more than 2 percent.
    const auto squeezedAt = [&](float seconds) {
        RunSeconds(seconds);
        const math::Vector3 scale = emoji.transform().localScale();
        return scale.x > 1.02f && scale.y < 0.98f;
    };
    EXPECT_TRUE(squeezedAt(0.15f));
    EXPECT_FALSE(squeezedAt(0.15f)) << "back to its size";

    game().isLevelFailed(true);
    // The first popup is removed and given time to go before Open overwrites the pointer to it.
    popup->isDestroyed(true);
    RunSeconds(0.5f);
    LevelFailPopupView& failed = Open<LevelFailPopupView>();
    const auto* face = failed.sceneObject().GetComponentInChildren<FailEmojiView>();
    ASSERT_NE(face, nullptr);
    EXPECT_THAT(face->Image->Sprite(), ::testing::AnyOf("EmojiSad", "EmojiSweat"));
    // One squeeze out and back takes 0.3 s, so 0.45 s falls in the middle of the second. A squeeze
    // that played once would be back at 1.0 by then.
    RunSeconds(0.45f);  // a squeeze and a half
    EXPECT_GT(face->Image->transform().localScale().x, 1.0f) << "squeezing again";
}

// --- titles

struct SplitCase {
    // The name becomes part of the test's name; the list is the input and the titles are the
    // expected result, in order.
    std::string_view name;
    std::string_view list;
    std::vector<std::string> titles;
};

class TitleListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TitleListTest, EntriesAreTrimmedAndEmptyOnesDropped) {
    // Entries are dropped for being empty before they are trimmed. A doubled comma therefore
    // leaves nothing behind, while an entry made only of spaces survives as a blank title: "
    // ,Great!" gives two titles, not one.
    EXPECT_THAT(TitleList::Split(GetParam().list), ElementsAreArray(GetParam().titles));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TitleListTest,
    ::testing::Values(SplitCase{"One", "Great!", {"Great!"}},
                      SplitCase{"SpacedWithADoubledComma", " Great! ,, Awesome! ", {"Great!", "Awesome!"}},
                      SplitCase{"CommasAtTheEnds", ",Great!,", {"Great!"}},
                      SplitCase{"OnlySpaces", "  ,Great!", {"", "Great!"}}, SplitCase{"Empty", "", {}},
                      SplitCase{"OnlyCommas", ",,", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPopupsTest, AnEmptyTitleListGivesAnEmptyTitle) {
    // A lone comma is a list without a title. The popup must cope with having nothing to draw from
    // and log it once. The texts are replaced before opening, as the title is read right after
    // Open.
    texts = std::make_shared<Localization>("LevelComplete.Title=,\n", std::nullopt);
    app().ReplaceLocalization(texts);
    LevelCompletePopupView& view = Open<LevelCompletePopupView>();
    EXPECT_EQ(view.Title->Text(), "");
    EXPECT_EQ(LinesWith("a title list holds no title"), 1);
}

TEST_F(LevelPopupsTest, ThePopupsTitleIsDrawnFromItsList) {
    LevelFailPopupView& view = Open<LevelFailPopupView>();
    EXPECT_EQ(view.Title->Text(), "So close!");
}

}  // namespace
}  // namespace tessera::testing
