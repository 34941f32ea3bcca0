#pragma once
// A file opened for reading with its bytes mapped from the system's file cache: a large file
// loads without a copy and without fresh memory for the system to clear, where reading it into
// a buffer costs both. A file that cannot be mapped (empty, or not a regular file) is read.
#include <string>
#include <string_view>

#include "core/stream.h"

class TMappedFile : public TFileStream {
 public:
  // Raises the file stream's EFOpenError when the file cannot be opened.
  explicit TMappedFile(const String& FileName);
  ~TMappedFile() override;

  // The whole file, valid while the object lives.
  std::string_view Bytes() const { return FBytes; }

 private:
  void* FMap = nullptr;
  std::string FRead;  // the bytes of a file that was not mapped
  std::string_view FBytes;
};
