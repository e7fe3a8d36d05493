#pragma once

#include <map>
#include <string>

#include "tools/modelgen/Model.h"

namespace modelgen {

// Generated file path (relative to the output folder) → its text.
using Files = std::map<std::string, std::string>;

// The records, look-ups, entities, matchers and contexts of every context.
void WriteModel(const Model& model, Files& files);
// The listener interfaces, event systems and features, and cleanup systems and features.
void WriteEvents(const Model& model, Files& files);

inline Files Generate(const Model& model) {
    Files files;
    WriteModel(model, files);
    WriteEvents(model, files);
    return files;
}

// Paths and names shared by the writers.
std::string ModelPath(const ContextModel& context, const std::string& file);
std::string EventsPath(const ContextModel& context, const std::string& file);
std::string Parameters(const Model& model, const std::vector<Field>& fields, const std::string& prefix);
std::string Arguments(const std::vector<Field>& fields, const std::string& prefix);

}  // namespace modelgen
