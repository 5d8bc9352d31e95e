#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/errors.h"
#include "platform/engine/format.h"

namespace WySdk::Api {

// A lazy sequence of selector(element) over a source range; each begin() walks the source afresh.
// The source and the sequence must outlive every walk.
template <class Source, class Selector> class CustomSelectSequence {
    using SourceIterator = decltype(std::begin(std::declval<const Source&>()));
    using SourceSentinel = decltype(std::end(std::declval<const Source&>()));
    using Element = decltype(*std::declval<SourceIterator&>());

public:
    // The type of each selected value.
    using Result = std::remove_cvref_t<std::invoke_result_t<const Selector&, Element>>;

    // Input iterator over the selected values; the selector runs at most once per element.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Result;
        using difference_type = std::ptrdiff_t;
        using pointer = const Result*;
        using reference = const Result&;

        iterator() = default;
        iterator(SourceIterator at, SourceSentinel end, const Selector* selector)
            : at_(std::move(at)), end_(std::move(end)), selector_(selector) {}

        const Result& operator*() const {
            if (!current_) {
                current_.emplace(std::invoke(*selector_, *at_));
            }
            return *current_;
        }
        const Result* operator->() const { return &**this; }
        iterator& operator++() {
            ++at_;
            current_.reset();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return at_ == end_; }

    private:
        SourceIterator at_{};
        SourceSentinel end_{};
        const Selector* selector_ = nullptr;
        mutable std::optional<Result> current_;
    };

    CustomSelectSequence(const Source* source, Selector selector)
        : source_(source), selector_(std::move(selector)) {}

    // Starts a walk. Throws engine::ArgumentError naming "source" when the source is missing.
    iterator begin() const {
        if (source_ == nullptr) {
            throw engine::ArgumentError("source");
        }
        return iterator(std::begin(*source_), std::end(*source_), &selector_);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    const Source* source_;
    Selector selector_;
};

// Mapping and joining helpers over ranges.
struct EnumerableExtensions {
    // A lazy sequence of selector(element) for each element of *source, in order; nothing runs here,
    // a null source fails with engine::ArgumentError("source") when a walk starts.
    template <class Source, class Selector>
    static CustomSelectSequence<Source, Selector> CustomSelect(const Source* source, Selector selector) {
        return CustomSelectSequence<Source, Selector>(source, std::move(selector));
    }

    // The text forms (engine::ToText) of the elements, concatenated with no separator.
    template <class Range> static std::string JoinToStr(const Range& source) {
        std::string out;
        for (const auto& element : source) {
            out += engine::ToText(element);
        }
        return out;
    }
};

} // namespace WySdk::Api
