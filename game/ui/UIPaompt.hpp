#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The prompts and alerts. Until they are built they do not register themselves, so the alarm
// below is skipped.
class UIPaompt : public eng::Clonable<UIPaompt> {
public:
    static eng::Ref<UIPaompt> instance;

    void ShowPromptAlerm(int) {}
    void ShowPaomptBg() {}
};

} // namespace game
