/*
 * Folds repeated reports by keeping one list of open bursts that Admit, Expire and Flush share; a
 * burst leaving it goes through End first, so its count is logged before it is dropped.
 */
#include "platform/script/repeat_folder.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace script::detail {

bool RepeatFolder::Admit(const std::string& text, double now) {
    Expire(now);
    for (Burst& burst : bursts_) {
        if (burst.text == text) {
            ++burst.repeats;
            return false;
        }
    }
    // A 17th distinct text ends the oldest burst early, whose text then passes as new.
    if (bursts_.size() == kMaxBursts) {
        End(bursts_.front());
        bursts_.erase(bursts_.begin());
    }
    bursts_.push_back(Burst{text, now, 0});
    return true;
}

void RepeatFolder::Expire(double now) {
    // Bursts are kept in the order they started, so the ended ones lead the list.
    auto over = std::find_if(bursts_.begin(), bursts_.end(),
                             [now](const Burst& burst) { return now - burst.start < kWindowSeconds; });
    // Repeats don't extend a window: a burst begun at 5.0 ends at 6.0.
    std::for_each(bursts_.begin(), over, End);
    bursts_.erase(bursts_.begin(), over);
}

void RepeatFolder::Flush() {
    std::for_each(bursts_.begin(), bursts_.end(), End);
    bursts_.clear();
}

void RepeatFolder::End(const Burst& burst) {
    if (burst.repeats == 0) {
        return;
    }
    const std::string firstLine = burst.text.substr(0, burst.text.find('\n'));
    engine::Log::Error(firstLine + " (repeated " + std::to_string(burst.repeats) + " times)");
}

} // namespace script::detail
