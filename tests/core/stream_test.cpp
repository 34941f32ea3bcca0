/*
 * Checks the streams' contracts: little-endian integers, a seek that refuses a negative position,
 * short reads raising EReadError, a view over borrowed bytes that refuses writes, file streams
 * under sharing modes with their error messages, and file-name expansion and splitting.
 */
#include <gtest/gtest.h>

#include "core/exceptions.h"
#include "core/mapped_file.h"
#include "core/stream.h"
#include "temp_folder.h"

TEST(MemoryStream, ReadWriteSeekAndSize) {
  TMemoryStream M;
  M.WriteU32(0x04030201);
  M.WriteU16(0xBEEF);
  M.WriteI32(-2);
  EXPECT_EQ(M.Size(), 10);
  // Little-endian: 0x04030201 is stored as 01 02 03 04, then 0xBEEF as EF BE.
  EXPECT_EQ(M.Bytes().substr(0, 6), "\x01\x02\x03\x04\xEF\xBE");
  M.SetPosition(0);
  EXPECT_EQ(M.ReadU32(), 0x04030201u);
  EXPECT_EQ(M.ReadU16(), 0xBEEF);
  EXPECT_EQ(M.ReadI32(), -2);
  EXPECT_EQ(M.Seek(-4, TSeekOrigin::soEnd), 6);
  // From position 6, moving back 10 would land at -4, so Seek returns -1 and the position stays at
  // 6.
  EXPECT_EQ(M.Seek(-10, TSeekOrigin::soCurrent), -1);
  EXPECT_EQ(M.Position(), 6);

  M.Seek(2, TSeekOrigin::soEnd);  // writing past the end fills the gap with zeros
  M.WriteU8(7);
  EXPECT_EQ(M.Bytes().substr(10), std::string("\0\0\x07", 3));
  M.SetSize(3);
  EXPECT_EQ(M.Position(), 3);
  EXPECT_EQ(M.Bytes(), "\x01\x02\x03");

  TMemoryStream Copy;
  EXPECT_EQ(Copy.CopyFrom(M, 0), 3);  // 0: all of the source from its start
  EXPECT_EQ(Copy.Bytes(), "\x01\x02\x03");
  // A nonzero count reads from the source's current position, here its end after the full copy, so
  // even one byte is short.
  EXPECT_THROW(Copy.CopyFrom(M, 1), EReadError);
}

TEST(MemoryStream, ShortReadsRaise) {
  TMemoryStream M(std::string("abc"));
  char Buffer[8];
  // Read returns the count it got, 3 of 8, without raising; ReadBuffer and ReadBytes raise
  // instead.
  EXPECT_EQ(M.Read(Buffer, 8), 3);
  M.SetPosition(1);
  try {
    M.ReadBuffer(Buffer, 3);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), u"Stream read error");
  }
  M.SetPosition(1);
  EXPECT_EQ(M.ReadBytes(2), "bc");
  M.SetPosition(1);
  EXPECT_THROW(M.ReadBytes(3), EReadError);
  // A count larger than what is left, a huge one or a negative one raises and leaves the position
  // at 1.
  EXPECT_THROW(M.ReadBytes(INT64_MAX), EReadError);
  EXPECT_THROW(M.ReadBytes(-1), EReadError);
  EXPECT_EQ(M.Position(), 1);
  M.Seek(100, TSeekOrigin::soBeginning);
  // Past the end even one byte fails, while a count of 0 still reads nothing.
  EXPECT_THROW(M.ReadBytes(1), EReadError);
  EXPECT_EQ(M.ReadBytes(0), "");
}

TEST(MemoryViewStream, ReadsTheBytesWhereTheyLieAndRefusesWrites) {
  const std::string Bytes("\x01\x02\x03\x04xyz", 7);
  // The view starts at the third byte, so it sees 03 04 x y z and reads 03 04 as 0x0403.
  TMemoryViewStream V(std::string_view(Bytes).substr(2));
  EXPECT_EQ(V.Size(), 5);
  EXPECT_EQ(V.ReadU16(), 0x0403);
  EXPECT_EQ(V.ReadBytes(3), "xyz");
  EXPECT_THROW(V.ReadBytes(1), EReadError);
  EXPECT_EQ(V.Seek(-1, TSeekOrigin::soEnd), 4);
  EXPECT_EQ(V.Seek(-5, TSeekOrigin::soCurrent), -1);
  EXPECT_THROW(V.WriteU8(0), EWriteError);
  EXPECT_THROW(V.SetSize(1), EWriteError);
  EXPECT_EQ(V.Bytes(), "\x03\x04xyz");
  // A count the view holds is handed over where it lies; one it does not is refused as a read.
  std::string Owned;
  V.SetPosition(1);
  // Position 1 of the view is byte 3 of the string, and the returned data points there rather than
  // into Owned.
  EXPECT_EQ(ReadView(V, 3, Owned).data(), Bytes.data() + 3);
  EXPECT_EQ(V.Position(), 4);
  EXPECT_THROW(ReadView(V, 2, Owned), EReadError);
}

TEST(FileStream, CreateOpenAndErrors) {
  const TTempFolder Dir;
  const String Name = Dir / u"\u0444\u0430\u0439\u043B.bin";
  {
    TFileStream F(Name, fmCreate);
    F.WriteBytes("hello world");
    EXPECT_EQ(F.Size(), 11);
    F.SetSize(5);
    EXPECT_EQ(F.Position(), 5);
  }
  EXPECT_TRUE(FileExists(Name));
  {
    TFileStream Reader(Name, fmOpenRead | fmShareDenyWrite);
    TFileStream Second(Name, fmOpenRead | fmShareDenyWrite);  // sharing never refuses a reader
    EXPECT_EQ(Reader.ReadBytes(5), "hello");
    // The file was cut to 5 bytes, so one more byte after them raises.
    EXPECT_THROW(Reader.ReadU8(), EReadError);
    EXPECT_EQ(Reader.Write("x", 1), 0);  // read-only
  }
  {
    TFileStream Writer(Name, fmOpenReadWrite | fmShareDenyNone);
    Writer.Seek(0, TSeekOrigin::soEnd);
    Writer.WriteBytes("!");
    Writer.SetPosition(0);
    EXPECT_EQ(Writer.ReadBytes(6), "hello!");
  }
  TMemoryStream M;
  M.LoadFromFile(Name);
  EXPECT_EQ(M.Bytes(), "hello!");
  EXPECT_EQ(TMappedFile(Name).Bytes(), "hello!");
  { TFileStream Truncate(Name, fmCreate); }
  M.LoadFromFile(Name);
  EXPECT_EQ(M.Size(), 0);
  EXPECT_EQ(TMappedFile(Name).Bytes(), "");  // nothing to map: read

  const String Missing = Dir / u"missing.txt";
  try {
    TFileStream F(Missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& E) {
    EXPECT_EQ(E.Message(), u"Cannot open file \"" + Missing + u"\". No such file or directory");
  }
  EXPECT_THROW(TMappedFile{Missing}, EFOpenError);
  EXPECT_THROW(TFileStream(Dir / u"", fmOpenRead), EFOpenError);  // a folder
  try {
    TFileStream F(Dir / u"no/such/folder.txt", fmCreate);
    FAIL();
  } catch (const EFCreateError& E) {
    EXPECT_EQ(Pos(u"Cannot create file \"", E.Message()), 1);
  }
}

TEST(FileNames, ExpandAndSplit) {
  EXPECT_FALSE(FileExists(u"/"));
  EXPECT_FALSE(FileExists(u""));
  EXPECT_EQ(ExpandFileName(u"/a/./b/../c"), u"/a/c");
  // Backslashes count as separators, and .. never climbs above the root.
  EXPECT_EQ(ExpandFileName(u"\\a\\b\\..\\..\\..\\x.txt"), u"/x.txt");
  EXPECT_EQ(ExpandFileName(u"/a//b/"), u"/a/b/");
  char Cwd[4096];
  ASSERT_NE(getcwd(Cwd, sizeof Cwd), nullptr);
  const String Here = FromUtf8(Cwd);
  // A relative name is joined to the current directory, without a doubled slash when that is the
  // root.
  EXPECT_EQ(ExpandFileName(u"x\\y.lng"), (Here == u"/" ? String() : Here) + u"/x/y.lng");
  EXPECT_EQ(ExpandFileName(u"."), Here);

  EXPECT_EQ(ExtractFileExt(u"/a.b/name.tar.gz"), u".gz");
  EXPECT_EQ(ExtractFileExt(u"/a.b/name"), u"");
  // The dot belongs to a folder name, not to the file's, so there is no extension.
  EXPECT_EQ(ExtractFileExt(u"c:\\x.d\\file"), u"");
  EXPECT_EQ(ExtractFilePath(u"/a/b.txt"), u"/a/");
  EXPECT_EQ(ExtractFilePath(u"c:\\dir\\b.txt"), u"c:\\dir\\");
  EXPECT_EQ(ExtractFileName(u"c:\\dir/b.txt"), u"b.txt");
}
