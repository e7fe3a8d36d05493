#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/cli/IGameWindow.h"
#include "app/cli/InputScriptPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/window/DisplayFit.h"
#include "platform/window/GlWindow.h"
#include "platform/window/SyntheticInput.h"
#include "platform/window/WindowInput.h"

namespace engine {
class Host;
}

namespace tessera {

// The game in a window: what the host holds is drawn, the world and then the UI over it, the
// frame's sound events are played on the sound device, and the window's events become the host's
// input. A script's input goes through the window's events as well.
class GameWindow final : public IGameWindow {
  public:
    // Scaled down, keeping its shape, where the display is smaller.
    static constexpr window::Size kStartSize{720, 1280};

    // Opens the window; throws std::runtime_error when there is no display. Without a sound device
    // it plays silent, which it logs. The art and the sounds come from the resource directory.
    GameWindow(engine::Host& host, const std::filesystem::path& resourceDirectory);

    void PollEvents() override { input_.PollEvents(); }
    bool closeRequested() const override { return input_.closeRequested(); }
    void Draw() override;
    void Play(const audio::Mixer& mixer) override;
    void Present() override { window_.Present(); }

    void PushPointer(engine::PointerEventType type, math::Vector2 screenPixels) override;
    void PushBackKey() override;
    void PushKeyDown(engine::KeyCode key) override;
    void PushText(std::string_view text) override;
    void SaveScreenshot(const std::filesystem::path& file) override;

  private:
    engine::Host& host_;
    window::GlWindow window_;
    window::WindowInput input_;
    window::SyntheticInput synthetic_;
    render::SceneRenderer scene_;
    render::UiRenderer ui_;
    std::optional<audio::SdlAudioOutput> sound_;
};

}  // namespace tessera
