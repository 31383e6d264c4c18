// libFuzzer target: any text given to --script must parse or be refused with a line number,
// never crash, and a parsed script must play without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = eng::InputScript::parse(text, error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    eng::Input input;
    const std::uint64_t last = std::min<std::uint64_t>(script->lastFrame(), 2000);
    for (std::uint64_t frame = 0; frame <= last; ++frame) {
        input.beginFrame();
        script->apply(frame, input);
        (void)script->screenshotsAt(frame);
    }
    return 0;
}
