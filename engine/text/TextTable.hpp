#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

namespace eng {

class Log;

// Player-facing texts by term, in the current language. English is the first language and the
// fallback: a term the current language lacks shows its English text, a term nobody has shows
// the term itself; either is logged once as an error, so tests catch it.
class TextTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;
    static constexpr std::string_view kEnglish = "en";

    explicit TextTable(Log& log) : log_(log) {}

    // Adds (or replaces) a language's texts.
    void add(std::string language, Texts texts);
    // False, and nothing changes, for a language the table does not have.
    bool setLanguage(std::string_view language);
    const std::string& language() const { return current_; }
    std::vector<std::string> languages() const;
    bool has(std::string_view language, std::string_view term) const;

    std::string text(std::string_view term) const;

    // Raised after a switch, so screens on show can relabel themselves.
    Event<> languageChanged;

private:
    const std::string* find(std::string_view language, std::string_view term) const;
    void reportMissing(std::string_view language, std::string_view term) const;

    Log& log_;
    std::map<std::string, Texts, std::less<>> languages_;
    std::string current_{kEnglish};
    mutable std::mutex reportedMutex_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng
