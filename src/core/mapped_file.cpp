#include "core/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

TMappedFile::TMappedFile(const String& FileName)
    : TFileStream(FileName, fmOpenRead | fmShareDenyNone) {
  struct stat Info;
  if (::fstat(Handle(), &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0) {
    const auto Size = static_cast<size_t>(Info.st_size);
    // Its pages are entered at once: a fault for each page the load then reads cost more.
    void* Map = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, Handle(), 0);
    if (Map != MAP_FAILED) {
      FMap = Map;
      FBytes = std::string_view(static_cast<const char*>(Map), Size);
      return;
    }
  }
  FRead = ReadBytes(Size() - Position());
  FBytes = FRead;
}

TMappedFile::~TMappedFile() {
  if (FMap) ::munmap(FMap, FBytes.size());
}
