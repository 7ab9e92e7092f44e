/*
 * Tests the single slot holding one open file and its reader state. LockFile moves a state and
 * path into it, and CloseLockedFile empties it. The slot counts as locked only while its state has
 * a nonzero PercentRead, and closing acts only on a locked slot.
 */
#include <gtest/gtest.h>

#include "gedcom/LockedFile.h"
#include "support/TempDir.h"

namespace {

TEST(LockedFile, LockAndCloseTheSlot) {
  TTempDir dir;
  const std::string path = dir.Write("tree.ged", "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_FALSE(IsFileLocked());

  TGedcomReaderState state;
  ASSERT_TRUE(state.Open(path, TBinaryFile::TMode::ReadWriteDenyWrite));
  // Without a nonzero percentage the slot would not count as locked, as the next test shows.
  state.PercentRead = 100;
  LockFile(std::move(state), path);
  EXPECT_TRUE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), path);
  EXPECT_TRUE(LockedFileState().File.IsOpen());

  CloseLockedFile();
  EXPECT_FALSE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), "");
  EXPECT_EQ(LockedFileState().PercentRead, 0);
  EXPECT_FALSE(LockedFileState().File.IsOpen());
  CloseLockedFile();  // a free slot: nothing happens
  EXPECT_FALSE(IsFileLocked());
}

TEST(LockedFile, ASlotWithPercentZeroIsNotLocked) {
  TTempDir dir;
  const std::string path = dir.Write("tree.ged", "0 HEAD\r\n");
  TGedcomReaderState state;
  ASSERT_TRUE(state.Open(path, TBinaryFile::TMode::Read));
  LockFile(std::move(state), path);
  EXPECT_FALSE(IsFileLocked());
  CloseLockedFile();  // not locked: the file stays as it is
  EXPECT_TRUE(LockedFileState().File.IsOpen());
  // Locking another file closes the one held before.
  TGedcomReaderState other;
  // The moved-in state was never opened, so the slot now holds a closed file.
  LockFile(std::move(other), "");
  EXPECT_FALSE(LockedFileState().File.IsOpen());
}

}  // namespace
