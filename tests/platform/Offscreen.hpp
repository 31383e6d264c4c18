#pragma once
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"

namespace platform::test {

// The desktop backend as the drawn tests use it: an offscreen window, frames not paced; with
// `onDemand`, only the frames a picture is taken of are drawn (for long runs of logic).
inline DesktopConfig offscreenConfig(bool onDemand = false) {
    DesktopConfig c;
    c.offscreen = true;
    c.paceFrames = false;
    c.renderOnDemand = onDemand;
    return c;
}

// A test world drawn by an offscreen backend. Without OpenGL nothing is attached: check
// drawable() first and skip.
struct OffscreenWorld {
    DesktopBackend backend{offscreenConfig()};
    eng::test::TestWorld w;

    OffscreenWorld() {
        if (!drawable()) return;
        w->setBackend(&backend);
        backend.attach(w.world());
    }
    bool drawable() { return backend.renderer() != nullptr; }
    // The last frame drawn, as it is on screen.
    Image frame() { return backend.renderer()->readPixels(backend.screenSize()); }
};

} // namespace platform::test
