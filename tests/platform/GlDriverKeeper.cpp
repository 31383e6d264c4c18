// Mesa's software OpenGL driver keeps a few allocations past the end of a context and is
// unloaded afterwards, so the leak checker of sanitizer builds reports them as lost, with stacks
// it cannot read. Keeping the driver loaded for the whole test run leaves them reachable from
// the driver, as they are in the game. Leaks in our own code are still reported.
#include <dlfcn.h>

#include <initializer_list>

namespace {

void* keepDriverLoaded() {
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (void* handle = dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return handle;
    return nullptr;
}

[[maybe_unused]] void* const driver = keepDriverLoaded();

} // namespace
