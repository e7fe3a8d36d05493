/*
 * Times full redraws of a menu built from two canvases, once with nothing changing and once with a
 * label rewritten before each frame. MenuScreen owns the hidden window, the host and the renderer,
 * and its constructor fills the host with objects through the small helper functions. Both
 * benchmarks draw one frame before timing starts, then call DrawFrame in the loop.
 */
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/GlWindow.h"

// Frames of a busy menu screen at 720 × 1280 (run under scripts/with-virtual-display): a
// background, rows of sprite buttons with labels, a popup under a half-transparent group, and a
// counter whose text changes every frame in the second benchmark. Each frame waits for the GPU.
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kButtons = 24;
constexpr const char* kArt = TESSERA_SHIPPED_RESOURCES "/art";

// Anchors and pivot all sit at (0, 0), so the area's position is a plain offset from the parent's
// corner and its size is the element's own size, whatever the parent measures.
engine::SceneObject& Element(engine::Host& host, engine::SceneObject& parent, const std::string& name,
                             math::Rect area) {
    engine::SceneObject& object = host.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({0.0f, 0.0f});
    rect.setPivot({0.0f, 0.0f});
    rect.setAnchoredPosition(area.position());
    rect.setSizeDelta(area.size());
    return object;
}

// The sprite name also serves as the object's name, so repeated sprites give objects of equal
// name.
ui::Image& SpriteImage(engine::Host& host, engine::SceneObject& parent, const std::string& sprite,
                       math::Rect area) {
    auto& image = Element(host, parent, sprite, area).AddComponent<ui::Image>();
    image.setSprite(sprite);
    return image;
}

ui::CanvasText& Label(engine::Host& host, engine::SceneObject& parent, const std::string& text,
                      math::Rect area) {
    auto& label = Element(host, parent, "Label", area).AddComponent<ui::CanvasText>();
    label.setText(text);
    label.setFont("Nunito-Bold");
    label.setFontSizeMax(36.0f);
    return label;
}

// Members are built in declaration order and destroyed in reverse: the window comes before the
// renderer that draws into it, and the clock before the host that refers to it.
class MenuScreen {
  public:
    MenuScreen() {
        host.screen().setSize(kWidth, kHeight);
        engine::SceneObject& canvas = host.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::CanvasScaler>().setReferenceResolution({720.0f, 1280.0f});
        SpriteImage(host, canvas, "BackgroundGradient", {0.0f, 0.0f, 720.0f, 1280.0f});
        // Three columns and eight rows: button 4 starts at x = 260, y = 220, and the last one, 23,
        // at x = 480, y = 940, which still fits the 720 × 1280 screen.
        for (int i = 0; i < kButtons; ++i) {
            const math::Rect area{40.0f + static_cast<float>(i % 3) * 220.0f,
                                  100.0f + static_cast<float>(i / 3) * 120.0f, 200.0f, 100.0f};
            SpriteImage(host, canvas, "ButtonRounded", area).setColor({0.2f, 0.45f, 0.9f, 1.0f});
            // The icon covers x offsets 10 to 70 and the label 80 to 200, the button's right edge.
            SpriteImage(host, canvas, "Coin", {area.x + 10.0f, area.y + 20.0f, 60.0f, 60.0f});
            Label(host, canvas, "Play " + std::to_string(i), {area.x + 80.0f, area.y + 20.0f, 120.0f, 60.0f});
        }
        // The popup is a root object with its own canvas, so its group's alpha covers its own
        // children and leaves the menu behind at full strength.
        engine::SceneObject& popup = host.CreateObject("Popup");
        popup.AddComponent<ui::Canvas>().setSortingOrder(1);
        popup.AddComponent<ui::CanvasScaler>().setReferenceResolution({720.0f, 1280.0f});
        popup.AddComponent<ui::CanvasGroup>().setAlpha(0.8f);
        SpriteImage(host, popup, "PopupRounded", {60.0f, 400.0f, 600.0f, 500.0f});
        // Points at a component held by the host's object, so it is valid only as long as this
        // screen's host.
        counter = &Label(host, popup, "0", {100.0f, 800.0f, 520.0f, 60.0f});
        Label(host, popup, "Level complete!\nYou earned coins.", {100.0f, 500.0f, 520.0f, 200.0f});
    }

    void DrawFrame() {
        glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(host, kWidth, kHeight);
        // Blocks until the drawing is complete, so the measured time covers the rendering and not
        // just the queuing of commands.
        glFinish();
    }

    window::GlWindow window{{.width = kWidth, .height = kHeight, .visible = false}};
    engine::ManualClock clock;
    engine::Host host{clock};
    render::UiRenderer renderer{kArt};
    ui::CanvasText* counter = nullptr;
};

void BM_DrawMenuScreen(benchmark::State& state) {
    MenuScreen screen;
    // An untimed first frame keeps work done only on first use out of the measurement.
    screen.DrawFrame();
    for (auto _ : state) {
        screen.DrawFrame();
    }
}
BENCHMARK(BM_DrawMenuScreen)->Unit(benchmark::kMillisecond);

void BM_DrawMenuScreenWithACountingLabel(benchmark::State& state) {
    MenuScreen screen;
    screen.DrawFrame();
    int count = 0;
    for (auto _ : state) {
        // The count rises every iteration, so no frame can reuse the text of the one before;
        // building the string is part of the measured time.
        screen.counter->setText(std::to_string(++count) + " coins");
        screen.DrawFrame();
    }
}
BENCHMARK(BM_DrawMenuScreenWithACountingLabel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
