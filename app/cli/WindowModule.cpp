/*
 * Finds a shared library in the executable's own directory, resolves one entry point in it and
 * calls that for each window. The path lookup, the load and the symbol lookup build on one
 * another, and a failure in any of them throws before a window is asked for.
 */
#include "app/cli/WindowModule.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace tessera {

namespace {

std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("the executable's own path is unknown: " + error.message());
    return executable.parent_path() / TESSERA_WINDOW_MODULE;
}

OpenGameWindowFunction* LoadEntryPoint() {
    const std::filesystem::path module = ModulePath();
    // RTLD_NOW makes an unresolved function fail here and not at its first call.
    void* const handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error(std::string("the window module could not be loaded: ") + dlerror());
    void* const entryPoint = dlsym(handle, kOpenGameWindowSymbol);
    if (entryPoint == nullptr)
        throw std::runtime_error("the window module " + module.string() + " has no " + kOpenGameWindowSymbol);
    return reinterpret_cast<OpenGameWindowFunction*>(entryPoint);
}

}  // namespace

std::unique_ptr<IGameWindow> OpenGameWindow(engine::Host& host,
                                            const std::filesystem::path& resourceDirectory) {
    // If the initializer throws, the static stays uninitialized and the next call tries again.
    static OpenGameWindowFunction* const open = LoadEntryPoint();
    return std::unique_ptr<IGameWindow>(open(host, resourceDirectory));
}

}  // namespace tessera
