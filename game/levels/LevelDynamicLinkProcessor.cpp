/*
 * Turns a link's level text into a number and starts that level unless it would set the player
 * back. Execute takes the number from Level, checks the range and then the saved counters, and
 * hands an accepted one to LevelService. A refused link is logged and leaves the counters as they
 * were.
 */
#include "game/levels/LevelDynamicLinkProcessor.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/levels/LevelService.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

const logging::Logger& Logger() { return logging::GetLogger("tessera.LevelDynamicLinkProcessor"); }

}  // namespace

std::int32_t LevelDynamicLinkProcessor::Level() const {
    const auto found = Data.find("level");
    if (found == Data.end()) {
        return NoLevel;
    }
    std::string_view text = Trimmed(found->second);
    if (!text.empty() && text.front() == '+') {
        // std::from_chars takes a minus sign but no plus sign, so "+7" has to become "7" first.
        text.remove_prefix(1);
    }
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // Parsing stops at the first character that is no digit, so the end check turns "12a" into
    // NoLevel instead of 12.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? level : NoLevel;
}

void LevelDynamicLinkProcessor::Execute(Contexts& /*contexts*/) {
    const std::int32_t level = Level();
    if (level < 0 || level > LevelService::MaxLevelNumber) {
        Logger().Warn("The link's level \"{}\" names no level within 0..{}; no level is started",
                      logging::Printable(Data["level"]), LevelService::MaxLevelNumber);
        return;
    }
    const std::int32_t completed = LevelService::CompletedLevels();
    const std::int32_t highest = LevelService::HighestLevel();
    // StartLevel stores the highest level as min(level, count), so the link is compared in that
    // form. With 100 levels, 120 completed and a highest level of 100, level 150 counts as 100 and
    // passes.
    if (level < completed || std::min(level, LevelService::LevelCount()) < highest) {
        Logger().Info("The link's level {} lies below the player's progress; no level is started", level);
        return;
    }
    Logger().Info("Level {} started from a dynamic link", level);
    LevelService::StartLevel(level);
}

}  // namespace tessera
