/*
 * Looks up texts by language and term, falling back to English and then to the term itself.
 * Lookups go through find(), and text() records each gap once per language and term.
 */
#include "engine/text/TextTable.hpp"

#include "engine/core/Log.hpp"

namespace eng {

// Replaces the language's whole map without merging, and does not raise languageChanged.
void TextTable::add(std::string language, Texts texts) { languages_[std::move(language)] = std::move(texts); }

bool TextTable::setLanguage(std::string_view language) {
    if (languages_.find(language) == languages_.end()) {
        log_.warning("no texts for the language \"" + std::string(language) + "\"; keeping \"" + current_ + "\"");
        return false;
    }
    // Choosing the current language again succeeds without raising the event.
    if (current_ == language) return true;
    current_ = std::string(language);
    languageChanged.raise();
    return true;
}

std::vector<std::string> TextTable::languages() const {
    std::vector<std::string> out;
    for (const auto& [name, texts] : languages_) out.push_back(name);
    return out;
}

// The pointer leads into the stored map, so callers copy the text at once; replacing the
// language's texts would invalidate it.
const std::string* TextTable::find(std::string_view language, std::string_view term) const {
    const auto lang = languages_.find(language);
    if (lang == languages_.end()) return nullptr;
    const auto it = lang->second.find(term);
    return it == lang->second.end() ? nullptr : &it->second;
}

bool TextTable::has(std::string_view language, std::string_view term) const { return find(language, term) != nullptr; }

std::string TextTable::text(std::string_view term) const {
    if (const std::string* t = find(current_, term)) return *t;
    // Reported even when English then supplies the text.
    reportMissing(current_, term);
    if (current_ != kEnglish)
        if (const std::string* t = find(kEnglish, term)) return *t;
    return std::string(term);
}

void TextTable::reportMissing(std::string_view language, std::string_view term) const {
    std::string key = std::string(language) + ":" + std::string(term);
    {
        // The lock covers only the set of reported keys and is released before logging.
        std::lock_guard lock(reportedMutex_);
        if (!reported_.insert(key).second) return;
    }
    log_.error("no \"" + std::string(language) + "\" text for the term \"" + std::string(term) + "\"");
}

} // namespace eng
