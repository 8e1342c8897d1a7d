/*
 * Checks how script text becomes words and numbered lines. The table rows go through
 * splitScriptWords, which returns the words and fills a parallel list of quoted flags; the plain
 * tests give whole scripts to parseScript and check the line numbers on its results and errors.
 */
#include "app/script_parser.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

struct WordsCase {
  const char* line;
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

class ScriptWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ScriptWords, SplitAsWritten) {
  const auto& c = GetParam();
  std::vector<bool> quoted;
  EXPECT_EQ(splitScriptWords(c.line, 1, &quoted), c.words) << c.line;
  EXPECT_EQ(quoted, c.quoted) << c.line;
}

// As these rows show, # opens a comment at the start of the line or standing alone; inside quotes,
// inside a word or leading a later word such as #LevelComplete it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWords,
    ::testing::Values(
        WordsCase{"wait  1.5\t", {"wait", "1.5"}, {false, false}},
        WordsCase{"expect text Hud.title \"Level 4\"",
                  {"expect", "text", "Hud.title", "Level 4"},
                  {false, false, false, true}},
        WordsCase{"call A.b \"\" \"say \\\"hi\\\"\"",
                  {"call", "A.b", "", "say \"hi\""},
                  {false, false, true, true}},
        WordsCase{"until \"a # b\" 3 # waits", {"until", "a # b", "3"}, {false, true, false}},
        WordsCase{"# a whole comment", {}, {}}, WordsCase{"#tight comment", {}, {}},
        WordsCase{"enter #LevelComplete", {"enter", "#LevelComplete"}, {false, false}},
        WordsCase{"click Menu/Car#2 #", {"click", "Menu/Car#2"}, {false, false}},
        WordsCase{"set \"True\" true", {"set", "True", "true"}, {false, true, false}}));

TEST(ScriptParser, KeepsLineNumbersAcrossBlankAndCommentLines) {
  Script s = parseScript("# set-up\nset privacy 1\n\n   \nlaunch MainMenu\r\nwait 2");
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].number, 2);
  EXPECT_EQ(s.lines[0].command, "set");
  EXPECT_EQ(s.lines[0].args, (std::vector<std::string>{"privacy", "1"}));
  EXPECT_EQ(s.lines[1].number, 5);
  EXPECT_EQ(s.lines[1].args, std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(s.lines[2].number, 6);
}

TEST(ScriptParser, ErrorsNameTheirLine) {
  for (auto [text, line] :
       {std::pair{"launch\n\nuntil \"never\n", 3}, {"\"quoted\" command\n", 1}}) {
    try {
      parseScript(text);
      // Without this, a script that parses without throwing would pass unnoticed.
      ADD_FAILURE() << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, line) << text;
    }
  }
}

}  // namespace
}  // namespace curbside
