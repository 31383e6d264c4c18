// The living room with all eight dogs, rendered 1280x720 through the game's own path (World
// frame, renderer, swap, then a finish so the figure is what a player waits for), next to a
// reference drawn in the same run on the same cores: one triangle covering the window with a
// simple lit shader, depth test on, then a finish. The machine is shared, so only the ratio of
// the two says how the room's frame is doing. It runs itself on two cores with two rasteriser
// threads (as `make bench` runs it), unless told otherwise:
//
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen taskset -c 0,1 ./build/release/bench_render_room
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/frame/SceneController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/GlShader.hpp"
#include "platform/SceneRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

// Peak resident memory of this process so far, in MB (the GL driver's buffers included).
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One full-window triangle, lit per pixel by a single light: the least a lit 3D view costs.
class ReferencePass {
public:
    ReferencePass()
        : shader_(R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec3 vNormal;
void main() {
    vNormal = normalize(vec3(aPosition, 1.0));
    gl_Position = vec4(aPosition, 0.5, 1.0);
})",
                  R"(#version 330 core
in vec3 vNormal;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    float ndl = max(dot(normalize(vNormal), uToLight), 0.0);
    fragColor = vec4(vec3(0.8, 0.7, 0.6) * (0.25 + 0.75 * ndl), 1.0);
})",
                  "reference") {
        const float corners[6] = {-1, -1, 3, -1, -1, 3};
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    ~ReferencePass() {
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
    }
    bool valid() const { return shader_.valid(); }

    // Milliseconds for one pass over the whole window, finished.
    double run(eng::Vec2 size) {
        glFinish();
        const auto start = Clock::now();
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        shader_.use();
        glUniform3f(shader_.uniform("uToLight"), 0.3f, 0.5f, 0.81f);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glFinish();
        return millisecondsSince(start);
    }

private:
    platform::GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0;
};

struct Room {
    platform::DesktopBackend backend;
    eng::test::TestWorld w;

    explicit Room(bool paced = false) : backend(config(paced)) {
        if (!backend.renderer()) return;
        w->setBackend(&backend);
        backend.attach(w.world());
        for (char c = 'A'; c <= 'H'; ++c) w->prefs().setInt(std::string("buyDog") + c, 1);
        game::registerGameScenes(w.world());
    }
    static platform::DesktopConfig config(bool paced) {
        platform::DesktopConfig c;
        c.offscreen = true;
        c.paceFrames = paced;
        c.sceneScale = 0;            // as the game picks it
        c.freeUploadedMeshes = true; // as the game sets it; each room builds meshes of its own
        return c;
    }
    bool ready() { return backend.renderer() != nullptr; }
    double frame() {
        const auto start = Clock::now();
        w.step();
        backend.present();
        glFinish();
        return millisecondsSince(start);
    }
};

// Each iteration: one reference pass, then one frame of the room, both timed on their own, so
// the two see the same load on the machine.
void BM_LivingRoomEightDogs(benchmark::State& state) {
    Room room;
    if (!room.ready()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    ReferencePass reference;
    room.w.loadNow("Scene_LivingRoom");
    room.w.advance(1.0); // the dogs settle, uploads and glyphs out of the way
    glFinish();
    const eng::Vec2 size = room.backend.screenSize();
    std::vector<double> frames, references;
    for (auto _ : state) {
        references.push_back(reference.run(size));
        frames.push_back(room.frame());
    }
    const double frameMedian = percentile(frames, 0.5), referenceMedian = percentile(references, 0.5);
    state.counters["frame_p50_ms"] = frameMedian;
    state.counters["frame_p99_ms"] = percentile(frames, 0.99);
    state.counters["reference_ms"] = referenceMedian;
    state.counters["x_reference"] = referenceMedian > 0 ? frameMedian / referenceMedian : 0;
    const auto& s = room.backend.renderer()->scene().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["shadow_redraws"] = static_cast<double>(room.backend.renderer()->scene().shadowMapRedraws());
    state.counters["veils_folded"] = room.backend.renderer()->veilsFolded();
}
BENCHMARK(BM_LivingRoomEightDogs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// A long run as the game makes it (no pacing, frames back to back): the slowest frame against
// the median, and the process's peak memory with the driver's.
void BM_LivingRoomLongRun(benchmark::State& state) {
    const auto frameCount = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Room room;
        if (!room.ready()) {
            state.SkipWithError("no OpenGL");
            return;
        }
        room.w.loadNow("Scene_LivingRoom");
        std::vector<double> frames;
        frames.reserve(frameCount);
        for (std::size_t i = 0; i < frameCount; ++i) {
            const auto start = Clock::now();
            room.w.step();
            room.backend.present(); // no finish: the fences alone bound how far the CPU runs ahead
            frames.push_back(millisecondsSince(start));
        }
        const auto worst = std::max_element(frames.begin(), frames.end());
        const double median = percentile(frames, 0.5);
        state.counters["frame_p50_ms"] = median;
        state.counters["frame_p99_ms"] = percentile(frames, 0.99);
        state.counters["worst_ms"] = *worst;
        state.counters["worst_frame"] = static_cast<double>(worst - frames.begin());
        state.counters["worst_x_median"] = median > 0 ? *worst / median : 0;
        // The first two frames are the scene's start (its uploads, each program's first use, the
        // first shadow map); from the third on, the room as it runs.
        const double worstRunning = frames.size() > 2 ? *std::max_element(frames.begin() + 2, frames.end()) : 0;
        state.counters["worst_running_x_median"] = median > 0 ? worstRunning / median : 0;
        state.counters["peak_rss_mb"] = peakResidentMb();
        state.counters["fence_waits"] = static_cast<double>(room.backend.fences()->waits());
        state.counters["shadow_redraws"] = static_cast<double>(room.backend.renderer()->scene().shadowMapRedraws());
    }
}
BENCHMARK(BM_LivingRoomLongRun)->Arg(2000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// From the tap on Play in the menu to the first frame of the living room, frames paced at 60 a
// second as on a player's screen with vsync (the loading bar moves one step a frame): a frame
// that is done early waits for the next refresh, a late one takes the refresh after.
void BM_PlayToLivingRoom(benchmark::State& state) {
    constexpr auto kRefresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    for (auto _ : state) {
        Room room;
        if (!room.ready()) {
            state.SkipWithError("no OpenGL");
            return;
        }
        room.w.loadNow("Scene_Loading");
        room.w.step(30);
        auto* controller = game::SceneController::instance.get();
        if (!controller) {
            state.SkipWithError("no scene controller in the menu");
            return;
        }
        const auto tapped = Clock::now();
        controller->LoadingScene("Scene_LivingRoom");
        auto last = Clock::now();
        auto refresh = tapped;
        int frames = 0;
        int hiddenFrames = 0;
        std::vector<double> frameMs;
        while (room.w->activeSceneName() != "Scene_LivingRoom" && frames < 2000) {
            const auto now = Clock::now();
            room.w->runFrame(std::chrono::duration<float>(now - last).count());
            last = now;
            room.backend.present();
            glFinish();
            const auto done = Clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(done - now).count());
            while (refresh <= done) refresh += kRefresh;
            std::this_thread::sleep_until(refresh);
            hiddenFrames += room.backend.renderer()->sceneHidden() ? 1 : 0;
            ++frames;
        }
        const auto firstRoomFrame = Clock::now();
        room.w.step();
        room.backend.present();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tapped).count());
        state.counters["activation_ms"] = frameMs.back();
        state.counters["first_room_frame_ms"] = millisecondsSince(firstRoomFrame);
        state.counters["frames"] = frames;
        state.counters["frames_3d_hidden"] = hiddenFrames;
        const auto worst = std::max_element(frameMs.begin(), frameMs.end());
        state.counters["worst_frame"] = static_cast<double>(worst - frameMs.begin());
        state.counters["worst_ms"] = *worst;
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["frame_p50_ms"] = frameMs[frameMs.size() / 2];
    }
}
BENCHMARK(BM_PlayToLivingRoom)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Two cores and two rasteriser threads, the machine the goals are set for: the first two cores
// this process may use, unless it was already given fewer (taskset) or LP_NUM_THREADS is set.
void useTwoSoftwareCores() {
    setenv("LP_NUM_THREADS", "2", 0);
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) <= 2) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, picked = 0; cpu < CPU_SETSIZE && picked < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++picked;
        }
    sched_setaffinity(0, sizeof two, &two);
}

} // namespace

int main(int argc, char** argv) {
    useTwoSoftwareCores();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
