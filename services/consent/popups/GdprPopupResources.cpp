/*
 * Builds the consent popups and the confirmation screen in code. Each builder here lays the frame
 * on the root, adds the view component, creates the widgets and, where the view must reach a
 * widget later, stores a weak reference in its field. Small helpers fix widths, heights and label
 * styles, so a builder mostly chooses a vertical position, a name and a text key.
 * RegisterGdprResources ties the builders to the names the views are opened by.
 */
#include "services/consent/popups/GdprPopupResources.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "services/consent/popups/GdprDataRequestPopups.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutConfirmationScreenView.h"
#include "services/consent/popups/GdprOptOutPopup.h"
#include "services/consent/popups/GdprPopup.h"
#include "ui/presentation/UiPopup.h"
#include "ui/presentation/UiScreen.h"

namespace tessera {
namespace {

// Positions are offsets from the centre and y grows upwards, so a height of 1400 reaches from 700
// down to -700. A title at 600, 120 high, ends at 660 and stays inside.
constexpr math::Vector2 kPopupSize{900.0f, 1400.0f};
// Here y reaches from 450 to -450, so positions from the large popup do not carry over: a title at
// 600 would lie outside.
constexpr math::Vector2 kSmallPopupSize{800.0f, 900.0f};
// As wide as the small popup; in the large one it leaves 50 on each side.
constexpr float kWideRow = 800.0f;

// y is the middle of the row, not its top: Row(200) with the default height covers 255 down to
// 145.
UiRect Row(float y, float height = 110.0f) { return UiRect::Centered({0.0f, y}, {kWideRow, height}); }

// Called without a key when the view sets the text itself, as GdprPopup::Link does to put the
// product name into the title.
UiLabel& Title(engine::SceneObject& root, float y, std::string key = {}) {
    return UiLabel::Create(root, "Title", Row(y, 120.0f), UiLabelStyle::GdprTitle, std::move(key));
}

UiLabel& Copy(engine::SceneObject& root, std::string name, float y, std::string key) {
    return UiLabel::Create(root, std::move(name), Row(y, 220.0f), UiLabelStyle::GdprCopy, std::move(key));
}

UiButton& Button(engine::SceneObject& root, std::string name, float y, UiButtonStyle style, std::string key) {
    return UiButton::Create(root, std::move(name), Row(y), style, std::move(key));
}

// A consent row: the row button with its text, the switch at its right end and the details button
// at its left end, both lying above the row.
struct ConsentRow {
    // Plain references to widgets created under the root. The struct owns nothing and serves only
    // to pass them to the builder, which turns them into weak references.
    UiButton& Button;
    UiSwitch& Switch;
    UiImageButton& DetailsButton;
};

// The name is a prefix for all three objects: "Age" gives AgeButton, AgeSwitch and
// AgeDetailsButton.
ConsentRow CreateRow(engine::SceneObject& root, const std::string& name, float y, std::string key) {
    // The row button is created first because it spans the whole row; the switch and the details
    // button have to lie above it, or it would cover them.
    UiButton& button = Button(root, name + "Button", y, UiButtonStyle::Subtle, std::move(key));
    // Centred at 300 and 140 wide, the switch runs from 230 to 370, inside the row's right edge at
    // 400. The details button runs from -380 to -300 on the other side.
    UiSwitch& toggle =
        UiSwitch::Create(root, name + "Switch", UiRect::Centered({300.0f, y}, {140.0f, 70.0f}));
    UiImageButton& details = UiImageButton::Create(root, name + "DetailsButton",
                                                   UiRect::Centered({-340.0f, y}, {80.0f, 80.0f}), "Info");
    return {button, toggle, details};
}

// The advertising and analytics rows, at y and one row below.
void AddConsentRows(engine::SceneObject& root, GdprConsentPopup& view, float y) {
    // The rows go into the fields of the shared base class, so the first-run and the opt-out popup
    // can both use this function.
    const ConsentRow advertising = CreateRow(root, "Advertising", y, "Gdpr.Advertising");
    view.AdvertisingButton = engine::WeakRef(advertising.Button);
    view.AdvertisingSwitch = engine::WeakRef(advertising.Switch);
    view.AdvertisingDetailsButton = engine::WeakRef(advertising.DetailsButton);
    // A step of 150 leaves a gap of 40 between rows 110 high. From y 200 the analytics row lands
    // at 50, and the age row of BuildGdprPopup continues the step at -100.
    const ConsentRow analytics = CreateRow(root, "Analytics", y - 150.0f, "Gdpr.Analytics");
    view.AnalyticsButton = engine::WeakRef(analytics.Button);
    view.AnalyticsSwitch = engine::WeakRef(analytics.Switch);
    view.AnalyticsDetailsButton = engine::WeakRef(analytics.DetailsButton);
}

// No back button: the player answers it through Start.
void BuildGdprPopup(engine::SceneObject& root) {
    UiPopup::Build(root, kPopupSize, false);
    auto& view = root.AddComponent<GdprPopup>();
    view.Title = engine::WeakRef(Title(root, 600.0f));
    Copy(root, "Text", 400.0f, "Gdpr.Text");
    AddConsentRows(root, view, 200.0f);
    const ConsentRow age = CreateRow(root, "Age", -100.0f, "Gdpr.Age");
    view.AgeButton = engine::WeakRef(age.Button);
    view.AgeSwitch = engine::WeakRef(age.Switch);
    view.AgeDetailsButton = engine::WeakRef(age.DetailsButton);
    view.DetailsButton =
        engine::WeakRef(Button(root, "DetailsButton", -350.0f, UiButtonStyle::Subtle, "Gdpr.DetailsButton"));
    view.StartButton =
        engine::WeakRef(Button(root, "StartButton", -550.0f, UiButtonStyle::Accent1, "Gdpr.StartButton"));
}

void BuildOptOutPopup(engine::SceneObject& root) {
    // The last argument asks for the back button that the first-run popup goes without.
    UiPopup::Build(root, kPopupSize, true);
    auto& view = root.AddComponent<GdprOptOutPopup>();
    Title(root, 600.0f, "Gdpr.OptOut.Title");
    AddConsentRows(root, view, 400.0f);
    view.AccessDataButton = engine::WeakRef(
        Button(root, "AccessDataButton", 50.0f, UiButtonStyle::Subtle, "Gdpr.OptOut.AccessDataButton"));
    view.DeleteDataButton = engine::WeakRef(
        Button(root, "DeleteDataButton", -100.0f, UiButtonStyle::Subtle, "Gdpr.OptOut.DeleteDataButton"));
    // The first part starts with the loading text and the second without a key; the view needs
    // both references to put in the policy texts later.
    view.AppPrivacyPolicyPart1 =
        engine::WeakRef(Copy(root, "AppPrivacyPolicyPart1", -250.0f, "Gdpr.AppPrivacyPolicy.Loading"));
    view.AppPrivacyPolicyPart2 = engine::WeakRef(Copy(root, "AppPrivacyPolicyPart2", -400.0f, {}));
    view.SaveButton = engine::WeakRef(
        Button(root, "SaveButton", -580.0f, UiButtonStyle::Accent1, "Gdpr.OptOut.SaveButton"));
}

void BuildConfirmationScreen(engine::SceneObject& root) {
    // A screen rather than a popup, so it takes no size and is opened through OpenAppScreen.
    UiScreen::Build(root, true);
    auto& view = root.AddComponent<GdprOptOutConfirmationScreenView>();
    Title(root, 400.0f, "Gdpr.OptOut.Confirmation.Title");
    Copy(root, "Text", 150.0f, "Gdpr.OptOut.Confirmation.Text");
    view.GoBackButton = engine::WeakRef(Button(root, "GoBackButton", -300.0f, UiButtonStyle::Accent1,
                                               "Gdpr.OptOut.Confirmation.GoBackButton"));
    view.ConfirmButton = engine::WeakRef(Button(root, "ConfirmButton", -450.0f, UiButtonStyle::Decline,
                                                "Gdpr.OptOut.Confirmation.ConfirmButton"));
}

void BuildDetailsPopup(engine::SceneObject& root) {
    UiPopup::Build(root, kPopupSize, true);
    auto& view = root.AddComponent<GdprDetailsPoppup>();
    view.Title = engine::WeakRef(Title(root, 600.0f));
    // The five texts land at 400, 220, 40, -140 and -320. The last one reaches down to -430, which
    // keeps clear of the back button, whose top is at -525; a sixth text at -500 would run into
    // it.
    float y = 400.0f;
    for (const char* key :
         {"Gdpr.Details.Text", "Gdpr.Details.Text.Statistics", "Gdpr.Details.Text.Advertising",
          "Gdpr.Details.Text.Bugs", "Gdpr.Details.Text2"}) {
        // The key serves as the object name too, which gives each text a name of its own.
        Copy(root, key, y, key);
        y -= 180.0f;
    }
    view.BackButton = engine::WeakRef(
        Button(root, "BackButton", -580.0f, UiButtonStyle::Button, "Gdpr.Details.Text.BackButton"));
}

void BuildPrivacyPolicyPopup(engine::SceneObject& root) {
    UiPopup::Build(root, kSmallPopupSize, true);
    auto& view = root.AddComponent<GdprPrivacyPolicyPopup>();
    Title(root, 350.0f, "Gdpr.AppPrivacyPolicy.Title");
    view.AppPrivacyPolicyPart1 =
        engine::WeakRef(Copy(root, "AppPrivacyPolicyPart1", 100.0f, "Gdpr.AppPrivacyPolicy.Loading"));
    view.AppPrivacyPolicyPart2 = engine::WeakRef(Copy(root, "AppPrivacyPolicyPart2", -150.0f, {}));
}

// The two partner popups differ only in view type, title key and list key. No widget reference is
// stored, so the view is added without keeping the result.
template <class TView>
void BuildPartnersPopup(engine::SceneObject& root, std::string titleKey, std::string listKey) {
    UiPopup::Build(root, kSmallPopupSize, true);
    root.AddComponent<TView>();
    Title(root, 350.0f, std::move(titleKey));
    Copy(root, "Partners", 0.0f, std::move(listKey));
}

void BuildFailPopup(engine::SceneObject& root) {
    UiPopup::Build(root, kSmallPopupSize, true);
    auto& view = root.AddComponent<GdprFailPopup>();
    Title(root, 300.0f, "Gdpr.Fail.Title");
    Copy(root, "Subtitle", 50.0f, "Gdpr.Fail.Subtitle");
    view.OkButton = engine::WeakRef(
        Button(root, "OkButton", -300.0f, UiButtonStyle::Accent1, "Gdpr.Fail.ContinueButton"));
}

}  // namespace

// The names come from each view's own Resource constant, the same one used to open it, so the two
// sides cannot drift apart. A view has to be registered before it is first opened by name.
void RegisterGdprResources(engine::Resources& resources) {
    resources.Register(GdprPopup::Resource, BuildGdprPopup);
    resources.Register(GdprOptOutPopup::Resource, BuildOptOutPopup);
    resources.Register(GdprOptOutConfirmationScreenView::Resource, BuildConfirmationScreen);
    resources.Register(GdprDetailsPoppup::Resource, BuildDetailsPopup);
    resources.Register(GdprPrivacyPolicyPopup::Resource, BuildPrivacyPolicyPopup);
    // A registered builder receives only the root, so the lambda supplies the view type and the
    // two text keys.
    resources.Register(GdprAdvertisingPartnersPopup::Resource, [](engine::SceneObject& root) {
        BuildPartnersPopup<GdprAdvertisingPartnersPopup>(root, "Gdpr.Advertising.Title",
                                                         "Gdpr.Advertising.Partners");
    });
    resources.Register(GdprAnalyticsPartnersPopup::Resource, [](engine::SceneObject& root) {
        BuildPartnersPopup<GdprAnalyticsPartnersPopup>(root, "Gdpr.Analytics.Title",
                                                       "Gdpr.Analytics.Partners");
    });
    resources.Register(GdprFailPopup::Resource, BuildFailPopup);
    resources.Register(GdprAccessDataPopup::Resource, BuildGdprAccessDataPopup);
    resources.Register(GdprDeleteDataPopup::Resource, BuildGdprDeleteDataPopup);
}

}  // namespace tessera
