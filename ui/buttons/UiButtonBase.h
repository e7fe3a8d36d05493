#pragma once

#include <string>

#include "platform/ui/PointerHandlers.h"
#include "ui/elements/UiDelegate.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class UiButtonBase;
using UiButtonBaseDelegate = UiDelegate<UiButtonBase&>;

// A themed button and its press cycle. Only while it responds to interaction (interactable, with
// click listeners, its element enabled in the hierarchy): a press shows the down look and plays the
// style's sound, a release shows the up look, and a click plays a second, pitched copy of the sound
// (unless the style's pitch is 0) and then calls the click listeners in the order they were added.
// Looks change only while it is themeable; sounds play either way.
class UiButtonBase : public UiThemed<>,
                     public ui::IPointerDownHandler,
                     public ui::IPointerUpHandler,
                     public ui::IPointerClickHandler {
  public:
    bool IsInteractable = true;

    // The same delegate may be added twice.
    void AddClickListener(const UiButtonBaseDelegate& listener);
    // Removes the last equal delegate; nothing when there is none.
    void RemoveClickListener(const UiButtonBaseDelegate& listener);
    void RemoveAllClickListeners();

    bool RespondsToInteraction();

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;

  protected:
    enum class Look { Up, Down, Disabled };
    struct PressSound {
        const std::string& Sound;
        float Pitch;
    };

    virtual void ApplyLook(const IThemeConfig& theme, Look look) = 0;
    // The record's colour for the look.
    template <class Record>
    static math::Color ColorOf(const Record& record, Look look) {
        switch (look) {
            case Look::Down:
                return record.DownColor;
            case Look::Disabled:
                return record.DisabledColor;
            case Look::Up:
                break;
        }
        return record.UpColor;
    }
    virtual PressSound GetPressSound(const IThemeConfig& theme) = 0;

    // The up look while enabled in the hierarchy, else the disabled one; only while themeable.
    void UpdateState() override;

  private:
    UiDelegateList<UiButtonBase&> _onClick;
};

}  // namespace tessera
