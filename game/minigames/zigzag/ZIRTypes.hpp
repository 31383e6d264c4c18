#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace game {

// A weighted pickup of the road: `dropChance` copies of it go into the drop list.
struct ItemDrop {
    eng::Ref<eng::Object> droppedObject; // a template; none leaves the piece empty
    int dropChance = 1;
};

// A call a touchable sends when the vehicle touches it: `functionName` with `functionParameter`
// to the object tagged `targetTag`.
struct TouchFunction {
    std::string functionName;
    std::string targetTag;
    float functionParameter = 0;
};

// A component that answers calls by name with one number (ChangeScore(10), Die(0), SetTurn(90)).
class ZIRCallable {
public:
    virtual ~ZIRCallable() = default;
    // True when this component has a method of that name (and ran it).
    virtual bool ReceiveCall(std::string_view functionName, float parameter) = 0;
};

// Sends a call by name to every component of `target` that answers calls; returns how many ran it.
inline int SendCall(eng::Object& target, std::string_view functionName, float parameter) {
    int ran = 0;
    for (ZIRCallable* c : target.getComponents<ZIRCallable>())
        if (c->ReceiveCall(functionName, parameter)) ++ran;
    return ran;
}

} // namespace game
