// The bounded record reader and the record writer every saved entity uses.
#include "game/core/save_load_entity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;
}

// The four-byte field and the F64 follow a one-byte U8 and a one-byte bool, which is why the I32
// starts at offset 2 and the U32 at 6.
TEST(SaveRecord, EveryKindOfValueComesBackInItsLittleEndianBytes) {
  Bytes bytes;
  SaveWriter out(bytes);
  out.PutU8(0xAB);
  out.PutBool(true);
  out.PutI32(-2);
  out.PutU32(0x01020304u);
  out.PutF32(1.5f);
  out.PutF64(-4567.125);
  out.PutString("Mira");
  out.PutWideString(L"Å\U0001F600");
  // The buffer started empty, so the writer's running size must match the bytes it appended.
  EXPECT_EQ(out.Size(), bytes.size());

  // Spot checks of the byte order: I32 -2 at 2, U32 at 6, the f64 unaligned at 14.
  EXPECT_EQ((Bytes{bytes.begin() + 2, bytes.begin() + 10}), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
  // The F32 1.5 is the IEEE 754 single 0x3FC00000, stored low byte first.
  EXPECT_EQ((Bytes{bytes.begin() + 10, bytes.begin() + 14}), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
  EXPECT_EQ((Bytes{bytes.begin() + 14, bytes.begin() + 22}), (Bytes{0x00, 0x00, 0x00, 0x00, 0x20, 0xD7, 0xB1, 0xC0}));

  // The reader keeps no type tags, so values must be read back in the order and kinds they were
  // written.
  SaveReader in(bytes.data(), bytes.size());
  EXPECT_EQ(in.GetU8(), 0xAB);
  EXPECT_TRUE(in.GetBool());
  EXPECT_EQ(in.GetI32(), -2);
  EXPECT_EQ(in.GetU32(), 0x01020304u);
  EXPECT_EQ(in.GetF32(), 1.5f);
  EXPECT_EQ(in.GetF64(), -4567.125);
  EXPECT_EQ(in.GetString(), "Mira");
  // A character beyond 16 bits is stored as the replacement character.
  EXPECT_EQ(in.GetWideString(), L"Å\uFFFD");
  EXPECT_TRUE(in.Ok());
  // Nothing is left over, so the two texts' terminators were consumed along with their characters.
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(SaveRecord, AReadPastTheEndFailsForGoodAndGivesZeros) {
  const Bytes bytes = {1, 2, 3};
  SaveReader in(bytes.data(), bytes.size());
  // Three bytes cannot supply a four-byte U32, so the read returns 0 and marks the reader failed.
  EXPECT_EQ(in.GetU32(), 0u);
  EXPECT_FALSE(in.Ok());
  // Bytes that are there are not read once the reader failed.
  EXPECT_EQ(in.GetU8(), 0);
  // A failed reader reports nothing remaining, though three bytes were never consumed.
  EXPECT_EQ(in.Remaining(), 0u);

  SaveReader empty(nullptr, 0);
  EXPECT_EQ(empty.GetString(), "");
  EXPECT_FALSE(empty.Ok());
  SaveReader none(nullptr, 0);
  // A read of zero bytes needs no data, so even a reader over no memory succeeds and stays Ok.
  EXPECT_TRUE(none.GetBytes(nullptr, 0));
  EXPECT_TRUE(none.Ok());
}

TEST(SaveRecord, TextsMustEndInsideTheRecord) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool wide;
  };
  const Case cases[] = {
      {"narrow without NUL", {'a', 'b'}, false},
      {"wide without NUL unit", {'a', 0, 'b', 0}, true},
      {"wide with half a unit", {'a', 0, 0}, true},
  };
  for (const Case& c : cases) {
    SaveReader in(c.bytes.data(), c.bytes.size());
    if (c.wide) {
      EXPECT_EQ(in.GetWideString(), L"") << c.what;
    } else {
      EXPECT_EQ(in.GetString(), "") << c.what;
    }
    EXPECT_FALSE(in.Ok()) << c.what;
  }
}

TEST(SaveRecord, ACountIsBoundedByTheBytesItsItemsNeed) {
  struct Case {
    uint32_t count;
    size_t itemSize;
    size_t bytesAfter;
    bool ok;
  };
  const Case cases[] = {
      {3, 4, 12, true},
      {3, 4, 11, false},
      {0, 4, 0, true},
      {0xFFFFFFFFu, 12, 64, false},  // a negative int32
      {0x80000000u, 1, 64, false},
      {5, 0, 5, true},   // an item of no bytes counts as one
      {6, 0, 5, false},
  };
  for (const Case& c : cases) {
    Bytes bytes;
    SaveWriter out(bytes);
    out.PutU32(c.count);
    // The appended zero bytes are the room left for the items after the four-byte count.
    bytes.resize(bytes.size() + c.bytesAfter);
    SaveReader in(bytes.data(), bytes.size());
    uint32_t count = in.GetCount(c.itemSize);
    EXPECT_EQ(in.Ok(), c.ok) << c.count << " items of " << c.itemSize;
    // A refused count comes back as 0, so a caller's loop over it runs no times.
    EXPECT_EQ(count, c.ok ? c.count : 0u) << c.count << " items of " << c.itemSize;
  }
}
