#include "platform/engine/json_reader.h"

#include <string>

namespace engine {
namespace {

// Builds the value with the library's own builder and stops the parse at the first container that
// would nest past the limit. The library's parser keeps its own nesting on a heap stack, so a deep
// text is refused without deep native recursion anywhere.
template <class Json> class BoundedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit BoundedBuilder(Json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
    bool string(string_t& value) { return dom_.string(value); }
    bool binary(binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool key(string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return dom_.parse_error(position, token, error);
    }

private:
    bool Enter() { return ++depth_ <= kJsonNestingLimit; }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::size_t depth_ = 0;
};

constexpr std::size_t kNone = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// Just past the string whose opening quote is at pos; kNone when it never closes.
std::size_t StringEnd(std::string_view text, std::size_t pos) {
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == '"') {
            return pos + 1;
        }
    }
    return kNone;
}

// Just past the value that starts at pos; kNone when it never ends. Iterative, so any depth is fine.
std::size_t ValueEnd(std::string_view text, std::size_t pos) {
    std::size_t depth = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            pos = StringEnd(text, pos);
            if (pos == kNone || depth == 0) {
                return pos;
            }
            continue;
        }
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                return pos; // a number or literal closed by its container
            }
            if (--depth == 0) {
                return pos + 1;
            }
        } else if (depth == 0 && (c == ',' || IsSpace(c))) {
            return pos;
        }
        ++pos;
    }
    return depth == 0 ? pos : kNone;
}

} // namespace

template <class Json> std::optional<Json> ParseJson(std::string_view text) {
    Json root;
    BoundedBuilder<Json> builder(root);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    return root;
}

template std::optional<nlohmann::ordered_json> ParseJson<nlohmann::ordered_json>(std::string_view);
template std::optional<nlohmann::json> ParseJson<nlohmann::json>(std::string_view);

std::optional<std::string_view> JsonElementText(std::string_view text,
                                                std::initializer_list<std::size_t> path) {
    std::size_t pos = SkipSpace(text, 0);
    for (const std::size_t index : path) {
        if (pos >= text.size() || text[pos] != '[') {
            return std::nullopt;
        }
        pos = SkipSpace(text, pos + 1);
        for (std::size_t i = 0; i < index; ++i) {
            pos = SkipSpace(text, ValueEnd(text, pos));
            if (pos >= text.size() || text[pos] != ',') {
                return std::nullopt;
            }
            pos = SkipSpace(text, pos + 1);
        }
    }
    const std::size_t end = pos < text.size() ? ValueEnd(text, pos) : kNone;
    if (end == kNone || end == pos) {
        return std::nullopt;
    }
    return text.substr(pos, end - pos);
}

} // namespace engine
