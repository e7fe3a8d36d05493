#include "platform/video/VideoPlayer.h"

#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/video/VideoClip.h"

namespace video {

void VideoPlayer::setClip(std::string_view name) {
    Stop();
    clipName_.assign(name);  // in the memory of the last name when it fits
    clip_ = clipName_.empty() ? nullptr : clips_.Find(clipName_);
    if (clip_ == nullptr && !clipName_.empty()) {
        logging::GetLogger("video.VideoPlayer").Error("No video clip named \"{}\"", clipName_);
    }
}

void VideoPlayer::Play() {
    if (clip_ == nullptr || state_ == State::Playing) {
        return;
    }
    state_ = State::Playing;
    lastMicros_ = NowMicros();
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    positionMicros_ = 0;
}

void VideoPlayer::AddClipEndedHandler(std::weak_ptr<void> subscriber, ClipEndedHandler handler) {
    clipEnded_.push_back({std::move(subscriber), std::move(handler)});
}

void VideoPlayer::Update() {
    if (state_ != State::Playing) {
        return;
    }
    const std::int64_t now = NowMicros();
    positionMicros_ += now - lastMicros_;
    lastMicros_ = now;
    if (positionMicros_ >= clip_->length().count()) {
        Stop();
        RaiseClipEnded();
    }
}

void VideoPlayer::OnApplicationPause(bool paused) {
    if (paused) {
        Pause();
    }
}

std::int64_t VideoPlayer::NowMicros() const { return sceneObject().host().time().unscaledTimeMicros(); }

void VideoPlayer::RaiseClipEnded() {
    std::erase_if(clipEnded_, [](const Subscription& s) { return s.subscriber.expired(); });
    // A handler may subscribe, which may move the list: each handler runs from a copy of its own,
    // and those added meanwhile wait for the next clip.
    const std::size_t count = clipEnded_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!clipEnded_[i].subscriber.expired()) {
            const ClipEndedHandler handler = clipEnded_[i].handler;
            handler(*this);
        }
    }
}

}  // namespace video
