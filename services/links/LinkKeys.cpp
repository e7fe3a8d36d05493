/*
 * Reads the query keys of App DynamicLink; a null link or a failed parse gives an empty
 * dictionary.
 */
#include "services/links/LinkKeys.h"

#include "platform/sdk/Uri.h"

namespace tessera {

QueryDictionary ReceivedLinkKeys(AppContext& app) {
    if (!app.hasDynamicLink() || !app.dynamicLink().Value) {
        return {};
    }
    return HttpUtility::ParseQueryString(*app.dynamicLink().Value).value_or(QueryDictionary());
}

}  // namespace tessera
