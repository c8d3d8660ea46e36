/*
 * Tests aStringList, which splits a byte buffer of a given length into lines and walks them with a
 * cursor (first, next, isEnd, seek, getLine). Runs of "\r" and "\n" end a line, and empty lines
 * are dropped except one before any text. A zero byte cuts its line, and each line longer than
 * kMaxLineLength is cut and logged once. A list can also be filled from a file through an
 * aFileServer assign.
 */
#include "engine/file/a_fileserver.h"
#include "engine/util/a_stringlist.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using qp2dtest::LogCapture;

namespace {

std::vector<std::string> linesOf(aStringList& list) {
  std::vector<std::string> lines;
  // linesOf walks the list from its first line to the end with the cursor.
  for (list.first(); !list.isEnd(); list.next()) lines.push_back(list.getLine());
  return lines;
}

std::vector<std::string> split(const std::string& text) {
  aStringList list;
  list.split(text.data(), text.size());
  return linesOf(list);
}

using Lines = std::vector<std::string>;

TEST(StringList, SplitCases) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"a\r\n\r\nb", {"a", "b"}},
      {"a\nb\r", {"a", "b"}},
      {"a\n\n\n\r\rb\n", {"a", "b"}},
      {"\r\nx", {"", "x"}},
      {"\n\r\n\r", {""}},
      {"", {}},
      {"single", {"single"}},
      {std::string("ab\0cd\nef", 8), {"ab", "ef"}},
      {std::string("\0x", 2), {""}},
      {" keep  blanks \t", {" keep  blanks \t"}},
  };
  // "\n\r\n\r" gives one empty line, while "" gives none, and anything after a zero byte up to the
  // line end is dropped.
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.lines) << "text: " << c.text;
}

TEST(StringList, SplitUsesExactlyTheGivenLength) {
  const char text[] = "abc\ndef";
  aStringList list;
  // A length of 5 stops the scan inside "def", so only "d" is read.
  list.split(text, 5);
  EXPECT_EQ(linesOf(list), (Lines{"abc", "d"}));
  // A null buffer with zero length gives an empty list.
  list.split(nullptr, 0);
  EXPECT_TRUE(list.isEnd());
}

TEST(StringList, OverLongLinesAreCutOnceEach) {
  LogCapture log;
  std::string limit(aStringList::kMaxLineLength, 'a');
  std::string longer = std::string(aStringList::kMaxLineLength, 'b') + "TAIL";
  std::string text = limit + "\n" + longer + "\r\nafter\n" + std::string(5000, 'c');
  Lines lines = split(text);
  // The "TAIL" past the limit is dropped and does not start a new line, so four lines remain.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], limit);
  EXPECT_EQ(lines[1], std::string(aStringList::kMaxLineLength, 'b'));
  EXPECT_EQ(lines[2], "after");
  EXPECT_EQ(lines[3], std::string(aStringList::kMaxLineLength, 'c'));
  // The line exactly at the limit is not cut, so only the "b" line and the 5000 "c" line are
  // logged.
  EXPECT_EQ(log.count("aStringList. Long string"), 2);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(StringList, Cursor) {
  aStringList list;
  EXPECT_TRUE(list.isEnd());
  // seek on an empty list fails.
  EXPECT_FALSE(list.seek(0));
  list.split("one\ntwo\nthree", 13);
  EXPECT_EQ(list.getLine(), "one");
  EXPECT_TRUE(list.seek(2));
  EXPECT_EQ(list.getLine(), "three");
  // A failed seek leaves the cursor where it was.
  EXPECT_FALSE(list.seek(3));
  EXPECT_EQ(list.getLine(), "three");
  list.next();
  EXPECT_TRUE(list.isEnd());
  // next at the end stays at the end.
  list.next();
  EXPECT_TRUE(list.isEnd());
  EXPECT_TRUE(list.seek(1));
  EXPECT_EQ(list.getLine(), "two");
  // Each fill replaces every line and starts over.
  list.split("x", 1);
  EXPECT_EQ(linesOf(list), Lines{"x"});
  list.clear();
  EXPECT_TRUE(list.isEnd());
  EXPECT_FALSE(list.seek(0));
}

TEST(StringList, LoadsThroughTheFileServer) {
  aFileServer server;
  std::string dir = qp2dtest::makeTempDir("lists");
  server.setAssign("lists", dir);
  qp2dtest::writeFile(dir + "a.txt", "first\r\nsecond\r\n");
  LogCapture log;
  // Loading through the constructor leaves the cursor on the first line.
  aStringList list("lists:a.txt");
  EXPECT_EQ(list.getLine(), "first");
  EXPECT_EQ(linesOf(list), (Lines{"first", "second"}));
  // A missing file leaves the list empty and logs the open error.
  list.load("lists:missing.txt");
  EXPECT_TRUE(list.isEnd());
  EXPECT_EQ(log.lines(), Lines{"file_readFullAndMalloc. Error open file: lists:missing.txt"});
}

}  // namespace
