/*
 * Builds the clip registry from a folder by reading just the header of each wave file in it. A
 * file's fault arrives as a string in place of a header, is logged, and does not keep the other
 * files from loading.
 */
#include "platform/audio/SoundClips.h"

#include <fstream>
#include <string>
#include <system_error>
#include <variant>

#include "platform/audio/WavHeader.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace audio {

namespace {

const logging::Logger& Log() { return logging::GetLogger("audio.SoundClips"); }

std::variant<WavHeader, std::string> ReadHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "it cannot be opened";
    return ReadWavHeader(in);
}

}  // namespace

ClipRegistry LoadSoundClips(const std::filesystem::path& soundDirectory) {
    ClipRegistry clips;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; the error is logged afterwards and the registry returned is empty.
    for (const auto& entry : std::filesystem::directory_iterator(soundDirectory, error)) {
        const std::filesystem::path& file = entry.path();
        // The comparison is case-sensitive, so "a.WAV" is passed over without a log entry.
        if (file.extension() != ".wav")
            continue;
        const std::variant<WavHeader, std::string> header = ReadHeader(file);
        if (const auto* fault = std::get_if<std::string>(&header)) {
            Log().Error("Could not read the sound {}: {}", logging::Printable(file.string()), *fault);
            continue;
        }
        const auto& wav = std::get<WavHeader>(header);
        // The stem drops only the last extension: "door.open.wav" is registered as "door.open".
        clips.Add(AudioClip(file.stem().string(), wav.frames, wav.frequency, wav.channels));
    }
    if (error)
        Log().Error("Could not read the sound folder {}: {}", logging::Printable(soundDirectory.string()),
                    error.message());
    return clips;
}

}  // namespace audio
