// Form decoding and the input checks every request goes through.
#include <gtest/gtest.h>

#include "localserver/Text.hpp"

namespace framelo::localserver {
namespace {

// A plus sign reads as a space, a name without an equals sign gets an empty value, the first of
// two equal names wins, and a pair whose name is empty is left out.
TEST(Text, DecodeForm) {
  const struct {
    const char* body;
    Form expected;
  } cases[] = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"td=a%2Cb+c%25", {{"td", "a,b c%"}}},
      {"un=%EC%9E%91%EA%B0%80", {{"un", "작가"}}},
      {"di=&fc", {{"di", ""}, {"fc", ""}}},
      {"a=1&a=2", {{"a", "1"}}},
      {"a=%zz&b=%4&c=%41", {{"c", "A"}}},  // broken escapes drop their pair
      {"&&=x&b=1&", {{"b", "1"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeForm(c.body), c.expected) << c.body;
}

TEST(Text, Sha256) {
  const struct {
    std::string data;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block's padding
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(sha256Hex(c.data), c.digest) << c.data.substr(0, 20);
}

TEST(Text, Utf8AndControls) {
  EXPECT_TRUE(isUtf8("plain 작가 😀"));
  // In order: a byte that UTF-8 never uses, two overlong forms of the slash, a surrogate, a value
  // past U+10FFFF, and a three-byte sequence cut short.
  for (const char* bad : {"\xff", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xbd"}) {
    EXPECT_FALSE(isUtf8(bad)) << "bad sequence accepted";
  }
  EXPECT_EQ(codePoints("작가A"), 3u);
  EXPECT_TRUE(hasControl("a\tb"));
  EXPECT_TRUE(hasControl("a\xc2\x85"));
  EXPECT_FALSE(hasControl("작가 A"));
}

TEST(Text, Decimal) {
  EXPECT_EQ(parseDecimal("0"), 0);
  EXPECT_EQ(parseDecimal("-200"), -200);
  EXPECT_EQ(parseDecimal("123456789012345678"), 123456789012345678LL);
  // The last entry has nineteen digits and is refused although its value would fit in 64 bits; the
  // eighteen digits above are accepted.
  for (const char* bad : {"", "-", "+5", " 5", "5 ", "1.0", "1e3", "0x10", "1234567890123456789"}) {
    EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace framelo::localserver
