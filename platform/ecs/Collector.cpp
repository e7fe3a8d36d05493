/*
 * Registers one shared collection with each source group on construction and takes it out again on
 * destruction, so the groups call into it only while the collector lives.
 */
#include "platform/ecs/Collector.h"

namespace ecs {

namespace {

GroupReports ReportsOf(GroupEvent event) {
    switch (event) {
        case GroupEvent::Added:
            return GroupReports::Added;
        case GroupEvent::Removed:
            return GroupReports::Removed;
        case GroupEvent::AddedOrRemoved:
            // Falls to the return below, which asks for both kinds of report.
            break;
    }
    return GroupReports::Added | GroupReports::Removed;
}

}  // namespace

CollectorBase::CollectorBase(std::vector<Source> sources) : sources_(std::move(sources)) {
    // Each group tells only the events this collector asks of it.
    for (Source& s : sources_) {
        s.group->AddCollection(collected_, ReportsOf(s.event));
    }
}

CollectorBase::~CollectorBase() {
    for (Source& s : sources_) {
        s.group->RemoveCollection(collected_);
    }
}

}  // namespace ecs
