/*
 * Parses JSON text into a document while enforcing a size and a depth limit. The size is checked
 * first; then the parser sends its events to a builder that keeps a stack of the open containers
 * and puts each value into the innermost one. A builder method that returns false stops the
 * parser, which is how too deep a text is abandoned. Every outcome comes back as a ParsedJson.
 */
#include "engine/json/CappedJson.hpp"

#include <vector>

namespace eng {

namespace {

using nlohmann::json;

// Builds the document from parser events, refusing to open one level more than allowed.
class CappedBuilder final : public nlohmann::json_sax<json> {
public:
    explicit CappedBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    json root;
    // Set apart from error because stopping the parser from open() does not raise a parse_error
    // event.
    bool tooDeep = false;
    std::string error;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override {
        // The entry is created now, as null, and filled by the value event that follows.
        slot_ = &(*open_.back())[k]; // a repeated key keeps its last value
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) override {
        error = "at byte " + std::to_string(position) + ": " + e.what();
        return false;
    }

private:
    // Where the next value goes: the root, the end of the open array, or the open object's key.
    json* place(json&& v) {
        // No container is open only for the top-level value.
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            // The address is returned so that open() can push the new container as the next
            // parent.
            return &parent.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    template <class V>
    bool put(V&& v) {
        place(json(std::forward<V>(v)));
        return true;
    }
    bool open(json&& container) {
        // Checked before the container is stored. With maxDepth 2, "[[1]]" opens at sizes 0 and 1
        // and passes; a third '[' meets size 2 and is refused.
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            tooDeep = true;
            return false;
        }
        // The open containers' addresses stay put: values are only added to the innermost one.
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        // The parser reports an end only for a container it has reported as opened, so the stack
        // is not empty here.
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    // Pointers into root, outermost first; root must not be moved or reassigned while any
    // container is open.
    std::vector<json*> open_;
    json* slot_ = nullptr;
};

ParsedJson failed(JsonError error, std::string detail) {
    ParsedJson out;
    out.error = error;
    out.detail = std::move(detail);
    return out;
}

} // namespace

ParsedJson parseCappedJson(std::string_view text, const JsonLimits& limits) noexcept {
    try {
        if (text.size() > limits.maxBytes)
            return failed(JsonError::TooLarge,
                          std::to_string(text.size()) + " bytes, more than " + std::to_string(limits.maxBytes));
        CappedBuilder builder(limits.maxDepth);
        // The last argument is strict mode: text left over after the value is an error.
        const bool parsed = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
        // Tested before the parse result, which is false in this case too and would be reported as
        // malformed.
        if (builder.tooDeep) return failed(JsonError::TooDeep, "nested deeper than " + std::to_string(limits.maxDepth));
        if (!parsed) return failed(JsonError::Malformed, builder.error.empty() ? "not JSON" : builder.error);
        ParsedJson out;
        out.value = std::move(builder.root);
        return out;
    } catch (const std::exception& e) { // out of memory, in practice
        return failed(JsonError::Malformed, e.what());
    }
}

} // namespace eng
