/*
 * Checks two text helpers by exact result: one strips blanks and bars from the ends of a text and
 * tidies its line breaks, the other joins a list with commas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TextUtil.hpp"

namespace framelo {
namespace {

const std::string kPlaceholder = "텍스트를 입력해 주세요!";

struct TrimCase {
    std::string text;
    std::string want;
};

// Two adjacent breaks vanish, so "ab\n\ncd" gives "abcd", yet a blank between them leaves one:
// "ab\n \ncd" gives "ab\ncd".
TEST(ShellUtil, TrimCases) {
    const std::vector<TrimCase> cases = {
        {"", ""},
        {"  abc  ", "abc"},
        {"|abc|", "abc"},
        {"\t a b \t", "a b"},
        {" | ", ""},
        {" 0 ", "0"},
        {" " + kPlaceholder + " ", kPlaceholder},
        {"ab\n  cd", "ab\ncd"},
        {"ab  \ncd", "ab\ncd"},
        {"ab\n\ncd", "abcd"},
        {"ab\n \ncd", "ab\ncd"},
        {"ab\n", "ab"},
        {"a\n\n", "a"},
        {"\n\n a", "a"},
        {"ab\r\ncd", "ab\ncd"},
        // Inner blanks and bars stay; a form feed is a blank; only blanks gives empty.
        {"a | b", "a | b"},
        {"\fx\f", "x"},
        {" \n\t|\r\n ", ""},
        {"ab \n cd \n", "ab\ncd"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellUtil::trim(c.text), c.want) << "text: [" << c.text << "]";
}

TEST(ShellUtil, ArrayToStringProc) {
    EXPECT_EQ(ShellUtil::arrayToStringProc(std::vector<std::string>(5, "0")), "0,0,0,0,0");
    EXPECT_EQ(ShellUtil::arrayToStringProc(std::vector<std::string>{}), "");
    EXPECT_EQ(ShellUtil::arrayToStringProc(std::vector<std::string>{kPlaceholder, "0", "0"}), kPlaceholder + ",0,0");
    // Commas inside an element are not escaped, so this single element reads the same as two.
    EXPECT_EQ(ShellUtil::arrayToStringProc(std::vector<std::string>{"a,b"}), "a,b");
}

}  // namespace
}  // namespace framelo
