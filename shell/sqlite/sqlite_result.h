#pragma once
// The answers of the SQLite service: a fully read query answer with its column map, and the
// result of an update or insert.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace NibGame {

// A blob column value.
using SqliteBlob = std::vector<std::uint8_t>;
// A column value exactly as SQLite returned it: NULL, 64-bit integer, real, text or blob.
using SqliteValue = std::variant<std::monostate, std::int64_t, double, std::string, SqliteBlob>;

// The text form of a value: integers in decimal, reals in shortest round-trip form, text
// unchanged, a blob's bytes as they are, NULL as the empty text.
std::string SqliteValueText(const SqliteValue& value);

// One column value of one answer row.
class ResultField {
public:
    explicit ResultField(SqliteValue value) : value_(std::move(value)) {}
    // The value as SQLite returned it.
    const SqliteValue& Value() const { return value_; }
    // The value's text form (see SqliteValueText).
    std::string StringValue() const { return SqliteValueText(value_); }

private:
    SqliteValue value_;
};

// One answer row: a field per column, in column order.
struct ResultRow {
    std::vector<ResultField> fields;
};

// One column of an answer: its name and 0-based ordinal.
struct FiledCache {
    std::string Name;
    std::int32_t Idx = 0;
};

// The column map of an answer, by case-sensitive column name.
struct TableCache {
    std::unordered_map<std::string, FiledCache> Fields;
    std::int32_t FieldCount = 0;
    bool Inited = false;
};

// The fully read answer of one query; nothing of it stays open on the connection.
class SqliteQueryResult {
public:
    SqliteQueryResult() = default;
    SqliteQueryResult(TableCache cache, std::vector<ResultRow> rows)
        : cache_(std::move(cache)), rows_(std::move(rows)) {}

    // The number of rows.
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    // The text form of column fieldName in row rowNum (0-based); the empty text when rowNum is
    // not below RowCount. Throws std::out_of_range for a negative row number or an unknown column.
    std::string GetStringValue(std::int32_t rowNum, std::string_view fieldName) const;

    // The rows, in the order the statement produced them.
    const std::vector<ResultRow>& Rows() const { return rows_; }
    // The column map.
    const TableCache& Cache() const { return cache_; }

private:
    TableCache cache_;
    std::vector<ResultRow> rows_;
};

// The result of an update ({changed rows, -1}) or an insert ({1, row id}).
class SqliteExecuteResult {
public:
    SqliteExecuteResult(std::int32_t affectRows, std::int32_t lastInsertRowId)
        : AffectRows(affectRows), LastInsertRowId(lastInsertRowId) {}

    std::int32_t AffectRows;
    std::int32_t LastInsertRowId;

    friend bool operator==(const SqliteExecuteResult&, const SqliteExecuteResult&) = default;
};

} // namespace NibGame
