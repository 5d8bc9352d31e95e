#pragma once
// The table from key to component shared by the camera and canvas modules. Keys keep their
// insertion order. An entry whose component was destroyed counts as absent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"

namespace MirelFramework {

// Components of type T by key.
template <class T> class KeyedTable {
public:
    enum class AddResult { Added, Replaced, Taken };

    // Stores item under key unless a live component holds it; a destroyed one is replaced in place.
    AddResult Add(const std::string& key, T* item) {
        for (auto& entry : entries_) {
            if (entry.first != key) {
                continue;
            }
            if (entry.second) {
                return AddResult::Taken;
            }
            entry.second = item;
            return AddResult::Replaced;
        }
        entries_.emplace_back(key, engine::Ref<T>(item));
        return AddResult::Added;
    }
    // Removes the entry under key when it holds item or a destroyed component; true when removed.
    bool Remove(const std::string& key, const T* item) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != key) {
                continue;
            }
            if (it->second && it->second.Get() != item) {
                return false;
            }
            entries_.erase(it);
            return true;
        }
        return false;
    }
    // The live component under key, or null.
    T* Get(std::string_view key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key) {
                return entry.second.Get();
            }
        }
        return nullptr;
    }
    // The live components in key order.
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const auto& entry : entries_) {
            if (T* item = entry.second.Get()) {
                out.push_back(item);
            }
        }
        return out;
    }

private:
    std::vector<std::pair<std::string, engine::Ref<T>>> entries_;
};

} // namespace MirelFramework
