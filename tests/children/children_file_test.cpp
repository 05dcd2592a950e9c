// The text of children.json: what a whole list is, what counts as damage and what is kept of it.
#include <gtest/gtest.h>

#include "children/children_file.hpp"

namespace lumora {
namespace {

// Passes literal JSON to children_file::parse and checks what it returns: the sentence that names
// the damage, the children it could still read and the id of the current child. Lists go back
// through children_file::text to show that writing and reading agree, and cleanName is called
// directly with single names. No data folder or UI is involved, so each case is just a string and
// its expected result.
constexpr const char* kTwo =
    R"({"children": [{"id": 1, "name": "", "avatar": "fox", "colour": "sun", "created": "2027-01-01"},
                     {"id": 4, "name": "Sam", "avatar": "owl", "colour": "mint", "created": "2027-01-02"}], "current": 4})";

TEST(ChildrenFile, AListAsWrittenReadsBackWhole) {
  const children_file::Parsed parsed = children_file::parse(kTwo);
  EXPECT_EQ(parsed.damage, "");
  // Stops the test here on a wrong count, since the next lines index the second child.
  ASSERT_EQ(parsed.children.size(), 2u);
  EXPECT_EQ(parsed.children[1].name, "Sam");
  EXPECT_EQ(parsed.children[1].avatar, "owl");
  // The current child is an id, not a place in the list: 4 names the second of two entries.
  EXPECT_EQ(parsed.current, 4);
  // Comparing the two written texts checks every field that text() writes at once.
  const children_file::Parsed again = children_file::parse(children_file::text(parsed.children, parsed.current));
  EXPECT_EQ(again.damage, "");
  EXPECT_EQ(children_file::text(again.children, again.current), children_file::text(parsed.children, parsed.current));
  // A list without colours (as a grown-up might write it) is whole too: each child gets one.
  const children_file::Parsed plain =
      children_file::parse(R"({"children": [{"id": 1, "name": "", "avatar": "fox", "created": "2027-01-01"}], "current": 1})");
  EXPECT_EQ(plain.damage, "");
  EXPECT_EQ(plain.children[0].colour, "sun");
}

// Damage does not empty the list: a second entry with id 2 is dropped and the first stays, while
// child 3 with an unknown avatar, a bad name or a bad date still counts as kept. A missing current
// and one that names nobody give the same sentence.
struct DamageCase {
  const char* text;
  const char* damage;
  std::size_t kept;  // children still read
};

TEST(ChildrenFile, DamageIsNamedAndWhatCanBeReadIsKept) {
  const DamageCase cases[] = {
      {"", "it is not a JSON object", 0},
      {"[1, 2]", "it is not a JSON object", 0},
      {R"({"children": 3, "current": 1})", "it has no list of children", 0},
      {R"({"children": [{"id": 1, "name": "", "avatar": "fox", "created": "2027-01-01"}]})",
       "its current child is not in the list", 1},
      {R"({"children": [{"id": "1"}, {"id": 2, "name": "", "avatar": "fox", "created": "2027-01-01"}], "current": 2})",
       "an entry has no usable id", 1},
      {R"({"children": [{"id": 2, "name": "", "avatar": "fox", "created": "2027-01-01"},
                        {"id": 2, "name": "", "avatar": "cat", "created": "2027-01-01"}], "current": 2})",
       "child 2 is listed twice", 1},
      {R"({"children": [{"id": 3, "name": "", "avatar": "dragon", "created": "2027-01-01"}], "current": 3})",
       "child 3 has no avatar of the book", 1},
      {R"({"children": [{"id": 3, "name": "a\u0007b", "avatar": "cat", "created": "2027-01-01"}], "current": 3})",
       "child 3 has no usable name", 1},
      {R"({"children": [{"id": 3, "name": "", "avatar": "cat", "created": "yesterday"}], "current": 3})",
       "child 3 has no date it was added", 1},
      {R"({"children": [], "current": 1})", "its current child is not in the list", 0},
  };
  for (const DamageCase& c : cases) {
    // All cases share the checks below, so a failure must print the text it came from.
    SCOPED_TRACE(c.text);
    const children_file::Parsed parsed = children_file::parse(c.text);
    EXPECT_EQ(parsed.damage, c.damage);
    EXPECT_EQ(parsed.children.size(), c.kept);
  }
  // The head of a file over the cap is damage, whatever it holds.
  EXPECT_EQ(children_file::parse(kTwo, true, "is larger than 64 KB").damage, "it is larger than 64 KB");
}

TEST(ChildrenFile, MoreThanThirtyChildrenKeepsTheFirstThirty) {
  std::string text = R"({"children": [)";
  // Ids run from 1 to 31, one entry over the limit; the comma goes before every entry but the
  // first to keep the JSON valid.
  for (int id = 1; id <= 31; ++id)
    text += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) +
            R"(, "name": "", "avatar": "cat", "created": "2027-01-01"})";
  text += R"(], "current": 31})";
  const children_file::Parsed parsed = children_file::parse(text);
  EXPECT_EQ(parsed.damage, "it lists more than 30 children");
  EXPECT_EQ(parsed.children.size(), 30u);
  // Child 31 was the current one and is cut from the list, so current becomes 0 rather than an id
  // no kept child has. The damage still names the count.
  EXPECT_EQ(parsed.current, 0);
}

TEST(ChildrenFile, NamesLoseControlCharactersOuterBlanksAndWhatIsBeyondSixteenCharacters) {
  EXPECT_EQ(children_file::cleanName("  Sam "), "Sam");
  // Control characters inside a name vanish without leaving a space.
  EXPECT_EQ(children_file::cleanName("A\tB\nC\x7f"), "ABC");
  // Of 21 letters the first sixteen stay, a to p.
  EXPECT_EQ(children_file::cleanName("abcdefghijklmnopqrstu"), "abcdefghijklmnop");
  // Sixteen characters, not bytes: "é" is two bytes and one character.
  EXPECT_EQ(children_file::cleanName("\xc3\xa9" "bcdefghijklmnopqr"), "\xc3\xa9" "bcdefghijklmnop");
}

}  // namespace
}  // namespace lumora
