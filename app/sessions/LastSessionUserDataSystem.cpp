/*
 * Carries a session's start time over to the next launch through one preferences key. Initialize
 * loads it into LastSessionStart, Execute writes that same value back when a session starts, and
 * TearDown replaces it with the current session's start. Initialize must run before Execute, which
 * reads LastSessionStart.
 */
#include "app/sessions/LastSessionUserDataSystem.h"

#include <optional>
#include <string>

#include "app/services/prefs/PlayerPrefs.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"
#include "platform/time/DateTime.h"

namespace tessera {

LastSessionUserDataSystem::LastSessionUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::SessionStart(), ecs::GroupEvent::Added)),
      _app(contexts.app()) {}

void LastSessionUserDataSystem::Initialize() {
    // A missing key reads as "0", a valid tick count, so a first launch logs no error.
    const std::string saved = PlayerPrefs::GetString(Key, "0");
    std::optional<datetime::DateTime> start =
        datetime::DateTime::FromTicksText(saved, datetime::DateTimeKind::Utc);
    if (!start) {
        logging::GetLogger("tessera.LastSessionUserDataSystem")
            .Error("The saved {} \"{}\" is not a tick count; the last session start is taken as 0", Key,
                   logging::Printable(saved));
        start = datetime::DateTime();
    }
    _app.ReplaceLastSessionStart(*start);
}

bool LastSessionUserDataSystem::Filter(AppEntity* /*entity*/) { return true; }

void LastSessionUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // This is the previous session's start, not the new one, so if TearDown never runs, the next
    // launch loads the older time again.
    PlayerPrefs::SetString(Key, _app.lastSessionStart().Value.TicksText());
}

void LastSessionUserDataSystem::TearDown() {
    // If no session has started, the saved value is left as it is.
    if (_app.hasSessionStart()) {
        PlayerPrefs::SetString(Key, _app.sessionStart().Value.TicksText());
    }
}

}  // namespace tessera
