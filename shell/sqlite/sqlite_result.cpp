/*
 * Turns column values into text and finds one such text by row number and column name, going from
 * the name through the column map to an ordinal and from there into the row's fields.
 */
#include "shell/sqlite/sqlite_result.h"

#include <stdexcept>

#include "platform/engine/format.h"

namespace NibGame {

// std::visit picks the overload for the type held, so a type added to SqliteValue needs its own
// overload here.
std::string SqliteValueText(const SqliteValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return engine::ToText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const SqliteBlob& v) const { return std::string(v.begin(), v.end()); }
    };
    return std::visit(Visitor{}, value);
}

std::string SqliteQueryResult::GetStringValue(std::int32_t rowNum, std::string_view fieldName) const {
    // This test comes before the column lookup, so on an empty answer row 0 gives the empty text
    // even for an unknown column name.
    if (rowNum >= RowCount()) {
        return {};
    }
    if (rowNum < 0) {
        throw std::out_of_range("[SqliteService] row " + std::to_string(rowNum) + " is out of range");
    }
    auto it = cache_.Fields.find(std::string(fieldName));
    if (it == cache_.Fields.end()) {
        throw std::out_of_range("[SqliteService] the answer has no column \"" + std::string(fieldName) +
                                "\"");
    }
    return rows_[static_cast<std::size_t>(rowNum)]
        .fields.at(static_cast<std::size_t>(it->second.Idx))
        .StringValue();
}

} // namespace NibGame
