#pragma once

#include "app/services/web/HttpUtility.h"
#include "ecs/Contexts.h"

namespace tessera {

// The keys of the received link's query; none when there is no link or its query repeats a key.
QueryDictionary ReceivedLinkKeys(AppContext& app);

}  // namespace tessera
