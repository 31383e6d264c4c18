#include "platform/FrameFences.hpp"

namespace platform {

FrameFences::~FrameFences() {
    for (GLsync fence : fences_) glDeleteSync(fence);
}

void FrameFences::frameSubmitted() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    while (fences_.size() >= maxInFlight_) {
        GLsync oldest = fences_.front();
        // The first check does not block: a frame that is already done costs no wait.
        GLenum state = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
        if (state == GL_TIMEOUT_EXPIRED) {
            ++waits_;
            constexpr GLuint64 kSecond = 1'000'000'000;
            do state = glClientWaitSync(oldest, 0, kSecond);
            while (state == GL_TIMEOUT_EXPIRED);
        }
        glDeleteSync(oldest);
        fences_.pop_front();
    }
}

} // namespace platform
