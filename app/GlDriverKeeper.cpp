// Sanitizer builds only. Mesa's software OpenGL driver keeps a few allocations past the end of
// a context and is unloaded at exit, so the leak checker reports them as lost, with stacks it
// cannot read, and fails the run. Keeping the driver loaded until the process ends leaves them
// reachable from the driver; leaks in our own code are still reported. (The test programs do
// the same in tests/platform/GlDriverKeeper.cpp.)
#if defined(__SANITIZE_ADDRESS__)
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
#endif
