/*
 * Gives the Singleton template a readable class name and a token whose identity tells one World's
 * run from the next.
 */
#include "game/frame/Singleton.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace game::detail {

namespace {
// Held by the World as a service, so it dies with the World.
struct RunToken {
    // Weak, because a token owning itself would never be freed and an ended run would still look
    // alive.
    std::weak_ptr<const void> self;
};
} // namespace

std::string singletonTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Keeps what follows the last "::", so "game::Foo" becomes "Foo".
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

std::shared_ptr<const void> currentRunToken() {
    eng::World* world = eng::World::currentOrNull();
    if (!world) return nullptr;
    if (const RunToken* token = world->service<RunToken>()) return token->self.lock();
    auto token = std::make_shared<RunToken>();
    token->self = token;
    world->provide<RunToken>(token);
    return token;
}

} // namespace game::detail
