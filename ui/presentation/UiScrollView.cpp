/*
 * Copies the theme's scrollbar sprite and colour to whichever of the two bars are set, and leaves
 * both as they are while there is no theme.
 */
#include "ui/presentation/UiScrollView.h"

#include "app/config/IThemeConfig.h"
#include "platform/ui/Graphic.h"

namespace tessera {

void UiScrollView::UpdateState() {
    const IThemeConfig* theme = StyleTheme();
    if (theme == nullptr) {
        return;
    }
    for (ui::Image* scrollbar : {HorizontalScrollbar.get(), VerticalScrollbar.get()}) {
        if (scrollbar != nullptr) {
            scrollbar->setSprite(theme->ScrollbarSprite());
            scrollbar->setColor(theme->ScrollbarColor());
        }
    }
}

}  // namespace tessera
