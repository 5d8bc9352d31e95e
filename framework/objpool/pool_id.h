#pragma once
// PoolId: the key of an object pool, an int32 id with the text it was made from.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace MirelFramework {

struct PoolId {
    // The key the pool module compares.
    std::int32_t id = 0;
    // What the id was made from (an asset path, an object name, a type name); tags carry it.
    std::string desc;

    PoolId() = default;
    PoolId(std::int32_t id_, std::string desc_) : id(id_), desc(std::move(desc_)) {}
    // id = Hash(desc).
    PoolId(std::string desc_) : id(Hash(desc_)), desc(std::move(desc_)) {}
    PoolId(const char* desc_) : PoolId(std::string(desc_ != nullptr ? desc_ : "")) {}
    // id = the type's hash code in this run, desc = its full name.
    PoolId(const std::type_info& type);

    // The two-lane multiply-by-33 XOR hash over the text's UTF-16 code units (up to a zero unit):
    // "" gives 371857150, "abc" gives 1099313834. Invalid UTF-8 counts as U+FFFD.
    static std::int32_t Hash(std::string_view text);
};

} // namespace MirelFramework
