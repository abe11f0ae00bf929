/*
 * Checks both key filters against tables of codes: the no-quote one upper-cases only a to z and
 * turns the quote into 96; the other also upper-cases accented letters, 0xE9 to 0xC9.
 */
#include "ui/KeyFilters.h"

#include <gtest/gtest.h>

TEST(KeyFilters, NoQuoteFilterUpperCasesPlainLettersAndTurnsTheQuoteAside)
{
    const struct {
        int key;
        int expected;
    } cases[] = {
        {'q', 'Q'}, {'a', 'A'}, {'z', 'Z'}, {'\'', 96}, {'Q', 'Q'}, {'5', '5'}, {8, 8}, {13, 13},
        {0xE9 /* e acute */, 0xE9}, {'`', '`'}, {'{', '{'}, {0, 0},
    };
    // The key in the message names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(UpperCaseKeyNoQuote(c.key), c.expected) << "key " << c.key;
}

TEST(KeyFilters, UpperCaseFilterUpperCasesEveryLetter)
{
    const struct {
        int key;
        int expected;
    } cases[] = {
        {0, 0}, {'q', 'Q'}, {0xE9, 0xC9}, {0xF1 /* n tilde */, 0xD1}, {'\'', '\''}, {'5', '5'}, {8, 8}, {'Q', 'Q'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperCaseKey(c.key), c.expected) << "key " << c.key;
}
