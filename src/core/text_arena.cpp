#include "core/text_arena.h"

#include <atomic>
#include <cstdint>
#include <new>

#include "core/huge_pages.h"

namespace {

constexpr size_t ChunkSize = HugePageSize;
constexpr size_t Header = 16;
constexpr size_t Largest = ChunkSize / 32;  // a text larger than this is kept on the heap
constexpr size_t Align = 8;

// At the start of every chunk: its texts, plus Hold while an arena still fills it.
struct TChunkHeader {
  std::atomic<size_t> Live;
};
static_assert(sizeof(TChunkHeader) <= Header);

// An arena filling a chunk holds more counts than it can hand out texts, and gives back those it
// did not hand out when it lets the chunk go: a text made costs no atomic step.
constexpr size_t Hold = size_t{1} << 48;

thread_local TTextArena* Open = nullptr;
std::atomic<size_t> ChunksAlive{0};

TChunkHeader* HeaderOf(void* Block) {
  return reinterpret_cast<TChunkHeader*>(reinterpret_cast<uintptr_t>(Block) & ~(ChunkSize - 1));
}

void Release(TChunkHeader* Chunk, size_t Counts) noexcept {
  if (Chunk->Live.fetch_sub(Counts, std::memory_order_acq_rel) != Counts) return;
  Chunk->~TChunkHeader();
  UnmapPages(Chunk, ChunkSize);
  ChunksAlive.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

TTextArena::TTextArena(size_t Bytes) : FOuter(Open), FActive(Bytes >= ChunkSize / 2) {
  Open = this;
}

TTextArena::~TTextArena() {
  LetGo();
  Open = FOuter;
}

void TTextArena::LetGo() noexcept {
  if (FChunk) Release(HeaderOf(FChunk), Hold - FTaken);
}

void TTextArena::NewChunk() {
  char* Chunk = static_cast<char*>(MapHugePages(ChunkSize));
  ChunksAlive.fetch_add(1, std::memory_order_relaxed);
  new (Chunk) TChunkHeader{Hold};
  LetGo();
  FChunk = Chunk;
  FTaken = 0;
  FNext = Chunk + Header;
  FEnd = Chunk + ChunkSize;
}

void* TTextArena::Allocate(size_t Bytes) {
  TTextArena* A = Open;
  if (!A || !A->FActive || Bytes > Largest) return nullptr;
  Bytes = (Bytes + Align - 1) & ~(Align - 1);
  if (static_cast<size_t>(A->FEnd - A->FNext) < Bytes) A->NewChunk();
  ++A->FTaken;
  void* Block = A->FNext;
  A->FNext += Bytes;
  return Block;
}

void TTextArena::Free(void* Block) noexcept {
  Release(HeaderOf(Block), 1);
}

size_t TTextArena::Chunks() {
  return ChunksAlive.load(std::memory_order_relaxed);
}
