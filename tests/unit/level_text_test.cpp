// level_text_test.cpp -- telling text from other bytes, and the safe echo of outside text in messages
#include "level/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// bad is read only for cases whose text is false: the byte index where the faulty sequence starts,
// so cut_short expects 3, its unfinished lead byte, not the string's end.
struct TextCase {
    const char* name;
    std::string bytes;
    bool text;
    std::size_t bad;  // where the first fault is, when not text
};

class IsText : public testing::TestWithParam<TextCase> {};

TEST_P(IsText, FindsTheFirstFault) {
    const TextCase& c = GetParam();
    // Starting bad at a value no case expects catches a call that returns false without setting
    // it.
    std::size_t bad = 12345;
    EXPECT_EQ(level::is_text(c.bytes, bad), c.text);
    if (!c.text) {
        EXPECT_EQ(bad, c.bad);
    }
}

// The generator names each instance after its case, so a failure reports which input failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsText,
    testing::Values(TextCase{"ascii", "[display]\n\tscale = 3\r\n", true, 0},
                    TextCase{"utf8", "name = Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80", true, 0},
                    TextCase{"six_byte_lead", "\xfd\x80\x80\x80\x80\x80", false, 0},
                    TextCase{"nul", std::string("a = b\0c", 7), false, 5},
                    TextCase{"escape", "a\x1b]0;x\a", false, 1},
                    TextCase{"delete", "ab\x7f", false, 2},
                    TextCase{"c1_control", "a\xc2\x9b", false, 1},
                    TextCase{"overlong_slash", "a\xc0\xaf", false, 1},
                    TextCase{"surrogate", "\xed\xa0\x80", false, 0},
                    TextCase{"beyond_unicode", "\xf4\x90\x80\x80", false, 0},
                    TextCase{"cut_short", "ok \xe2\x82", false, 3},
                    TextCase{"stray_continuation", "x\x80", false, 1}),
    [](const testing::TestParamInfo<TextCase>& case_info) { return case_info.param.name; });

TEST(Shown, ControlBytesAndBadSequencesBecomeEscapes) {
    EXPECT_EQ(level::shown("left 3"), "left 3");
    // Each control byte becomes a lowercase \xNN escape, the bell included as \x07, while
    // printable ASCII passes unchanged.
    EXPECT_EQ(level::shown("\x1b]0;owned\a\x1b" "c"), "\\x1b]0;owned\\x07\\x1bc");
    EXPECT_EQ(level::shown(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(level::shown("\xfd\x80"), "\\xfd\\x80");
    EXPECT_EQ(level::shown("\xc2\x9b"), "\\xc2\\x9b");  // a C1 control, well-formed but not shown raw
    EXPECT_EQ(level::shown("Gr\xc3\xbc\xc3\x9f"), "Gr\xc3\xbc\xc3\x9f");
}

TEST(Shown, LongTextIsCutToAboutTheLimit) {
    // Ten million bytes become 60 characters plus "...", while 60 characters come back unchanged,
    // so the cut starts just past 60.
    const std::string line(10'000'000, 'x');
    const std::string out = level::shown(line);
    EXPECT_EQ(out, std::string(60, 'x') + "...");
    EXPECT_EQ(level::shown(std::string(60, 'y')), std::string(60, 'y'));
    // A character is cut whole, never half of its bytes.
    std::string wide;
    // Seventy two-byte characters make 140 bytes; is_text on the result fails if the cut split
    // one.
    for (int i = 0; i < 70; ++i) wide += "\xc3\xbc";
    std::size_t bad = 0;
    EXPECT_TRUE(level::is_text(level::shown(wide), bad));
}

}  // namespace
