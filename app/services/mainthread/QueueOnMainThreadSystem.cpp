/*
 * Ties a dispatcher to the given main thread, publishes it on Initialize and drains its queue on
 * each Execute. The dispatcher exists from construction, so Execute does not depend on Initialize
 * having run.
 */
#include "app/services/mainthread/QueueOnMainThreadSystem.h"

#include "platform/log/Logging.h"

namespace tessera {

QueueOnMainThreadSystem::QueueOnMainThreadSystem(Contexts& contexts, std::thread::id mainThread)
    : _contexts(contexts),
      _dispatcher(std::make_shared<MainThreadDispatcher>(mainThread, [](std::string_view message) {
          logging::GetLogger("tessera.MainThreadDispatcher").Error(message);
      })) {}

void QueueOnMainThreadSystem::Initialize() { _contexts.app().SetMainThreadDispatcher(_dispatcher); }

void QueueOnMainThreadSystem::Execute() { _dispatcher->RunQueue(); }

}  // namespace tessera
