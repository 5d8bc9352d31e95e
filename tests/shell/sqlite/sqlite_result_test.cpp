/*
 * Checks how GetStringValue turns each SQLite value type into text, and which positions it answers
 * with an empty text or an exception.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/sqlite/sqlite_fixture.h"

namespace {

using SqliteResultTest = nibtest::SqliteTest;

TEST_F(SqliteResultTest, GetStringValueGivesTheTextFormOfEachValue) {
    auto db = OpenDb();
    db->UpdateSync("create table t(i integer, r real, s text, b blob, n text);"
                   "insert into t values (-42, 0.1, 'caf\xC3\xA9 {0}', x'6869', null),"
                   "                     (9223372036854775807, 1e20, '', x'', 'x')");
    // Sorting by i fixes the rows: -42 is row 0 and the largest 64-bit integer is row 1.
    const auto answer = db->QuerySync("select * from t order by i");
    struct Case {
        int row;
        std::string column;
        std::string text;
    };
    // Null, an empty text and an empty blob all give "", so a caller cannot tell them apart by
    // this method.
    const std::vector<Case> cases = {
        {0, "i", "-42"},
        {0, "r", "0.1"},
        {0, "s", "caf\xC3\xA9 {0}"},
        {0, "b", "hi"},
        {0, "n", ""},
        {1, "i", "9223372036854775807"},
        {1, "r", "1E+20"},
        {1, "s", ""},
        {1, "b", ""},
        {2, "i", ""},              // RowCount
        {1000, "i", ""},           // beyond it
        {2, "no such column", ""}, // the row check comes first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(answer.GetStringValue(c.row, c.column), c.text) << c.row << " " << c.column;
    }
}

TEST_F(SqliteResultTest, GetStringValueRejectsANegativeRowAndAnUnknownColumn) {
    auto db = OpenDb();
    const auto answer = db->QuerySync("select 1 as one");
    EXPECT_EQ(answer.GetStringValue(0, "one"), "1");
    // Only rows past the end are forgiven; a negative one throws. With row 0 valid, the column is
    // looked up by its exact name, so "One" does not find "one".
    EXPECT_THROW((void)answer.GetStringValue(-1, "one"), std::out_of_range);
    EXPECT_THROW((void)answer.GetStringValue(0, "One"), std::out_of_range);
    EXPECT_THROW((void)answer.GetStringValue(0, ""), std::out_of_range);
}

} // namespace
