// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files: a fixed header, then counted lists; every count is checked against what is
// left of the file before anything is made of it.
#include "storage/replay_file.h"

#include <algorithm>
#include <cstring>

#include "core/words.h"
#include "storage/safe_file.h"

namespace flumox {
namespace {

// The first eight bytes of every replay; DecodeReplay refuses any file that does not begin with
// them.
constexpr char kMagic[8] = {'F', 'L', 'U', 'M', 'O', 'X', 'R', 'P'};
// 2: a game resumed from a save carries the saved game's keys. Format 1 files are still read.
constexpr uint32_t kFormat = 2, kOldestFormat = 1;
// The default cap on one read text. A 16-bit length could describe up to 65535 bytes, so longer
// fields are refused rather than read.
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxSavedKeys = 64, kMaxKeyName = 32;
constexpr size_t kMaxRandomState = 16384;  // the generator's text form is about 7 KB
// The logical screen that a recorded pointer must lie on. For example, x = 640 or y = 480 is
// already off it.
constexpr int32_t kLogicalWidth = 640, kLogicalHeight = 480;

// Appends values in their in-memory byte form to `out`, which EncodeReplay returns as the file.
class Writer {
 public:
  template <typename T>
  void Put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // the machines we build for are little-endian
    out.append(b, sizeof(T));
  }
  // Writes a text as a 16-bit length followed by its bytes, the form Reader::Text expects.
  void Text(const std::string& s) {
    Put<uint16_t>(static_cast<uint16_t>(s.size()));
    out += s;
  }
  std::string out;
};

// Reads from the front of a byte string. Every read first checks what is left, so `pos_` never
// passes the end and `in_.size() - pos_` cannot wrap.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : in_(bytes) {}
  template <typename T>
  bool Get(T& v) {
    if (in_.size() - pos_ < sizeof(T)) return false;
    std::memcpy(&v, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool Text(std::string& s, size_t most = kMaxText) {
    uint16_t n = 0;
    // Refuses a length above `most` or one longer than the bytes left, before anything is copied.
    if (!Get(n) || n > most || in_.size() - pos_ < n) return false;
    s.assign(in_, pos_, n);
    pos_ += n;
    return true;
  }
  size_t Left() const { return in_.size() - pos_; }

 private:
  // Only a reference: the bytes must outlive the Reader.
  const std::string& in_;
  size_t pos_ = 0;
};

// Steps that carry a second number, `b`, written after `a`.
bool HasXY(ReplayItem item) { return item == ReplayItem::MouseMove || item == ReplayItem::KeyDown; }
// Steps that carry `a`. A Frame carries only its float scale, so it takes one code byte plus a
// float.
bool HasA(ReplayItem item) {
  return item == ReplayItem::MouseMove || item == ReplayItem::MouseDown || item == ReplayItem::MouseUp ||
         item == ReplayItem::KeyDown || item == ReplayItem::Char || item == ReplayItem::Pad;
}

// Sets the reason and returns false, so each refusal is a single return statement.
bool Fail(std::string& why, const char* what) {
  why = what;
  return false;
}

}  // namespace

// Writes the magic, the format, the header fields, the saved game's keys, the two random states,
// the seeds, and then each step as a code byte followed only by the fields its kind carries.
std::string EncodeReplay(const Replay& r) {
  Writer w;
  w.out.append(kMagic, sizeof(kMagic));
  w.Put<uint32_t>(kFormat);
  w.Text(r.build);
  w.Text(r.player);
  w.Put<int16_t>(r.mode);
  w.Put<int16_t>(r.difficulty);
  w.Put<int16_t>(r.tileSet);
  w.Put<int32_t>(r.pointerX);
  w.Put<int32_t>(r.pointerY);
  w.Put<int32_t>(r.score);
  w.Text(r.board);
  w.Put<uint16_t>(static_cast<uint16_t>(r.savedGame.size()));
  for (const Entry& e : r.savedGame) {
    w.Text(e.name);
    w.Text(e.value);
  }
  w.Text(r.randomState);
  w.Text(r.randomStateAfterLoad);
  w.Put<uint32_t>(static_cast<uint32_t>(r.seeds.size()));
  for (uint32_t s : r.seeds) w.Put<uint32_t>(s);
  w.Put<uint32_t>(static_cast<uint32_t>(r.steps.size()));
  for (const ReplayStep& s : r.steps) {
    w.Put<uint8_t>(static_cast<uint8_t>(s.item));
    if (s.item == ReplayItem::Frame) w.Put<float>(s.scale);
    if (HasA(s.item)) w.Put<int32_t>(s.a);
    if (HasXY(s.item)) w.Put<int32_t>(s.b);
  }
  return w.out;
}

// Builds into a local Replay and assigns it to `out` only at the end, so any refusal leaves `out`
// as it was.
bool DecodeReplay(const std::string& bytes, Replay& out, std::string& why) {
  if (bytes.size() > kMaxReplayFileBytes) return Fail(why, N_("the file is far larger than any replay"));
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return Fail(why, N_("it is not a replay file"));
  Reader in(bytes);
  char magic[sizeof(kMagic)];
  // These reads cannot fail: the size and the magic were checked above. They only move past the
  // magic.
  for (char& c : magic) in.Get(c);
  uint32_t format = 0;
  if (!in.Get(format)) return Fail(why, N_("the file is cut short"));
  if (format < kOldestFormat || format > kFormat) return Fail(why, N_("it was made by another version of the game"));
  Replay r;
  if (!in.Text(r.build) || !in.Text(r.player) || !in.Get(r.mode) || !in.Get(r.difficulty) || !in.Get(r.tileSet) ||
      !in.Get(r.pointerX) || !in.Get(r.pointerY) || !in.Get(r.score) || !in.Text(r.board))
    return Fail(why, N_("the file is cut short"));
  if (r.mode < 0 || r.mode > 2 || r.difficulty < 1 || r.difficulty > 3 || r.tileSet < 0 || r.tileSet > 1 ||
      r.score < 0)
    return Fail(why, N_("the file is damaged (its options are out of range)"));
  // A format 1 file has no saved-game block, so its saved game and random states stay empty.
  if (format >= 2) {
    uint16_t keys = 0;
    if (!in.Get(keys)) return Fail(why, N_("the file is cut short"));
    if (keys > kMaxSavedKeys) return Fail(why, N_("the file is damaged (its saved game)"));
    r.savedGame.resize(keys);
    for (Entry& e : r.savedGame) {
      if (!in.Text(e.name, kMaxKeyName) || !in.Text(e.value)) return Fail(why, N_("the file is damaged (its saved game)"));
      if (e.name.empty()) return Fail(why, N_("the file is damaged (its saved game)"));
    }
    if (!in.Text(r.randomState, kMaxRandomState) || !in.Text(r.randomStateAfterLoad, kMaxRandomState))
      return Fail(why, N_("the file is damaged (its saved game)"));
    // A saved game and the random numbers it went on with come together.
    if (r.savedGame.empty() != r.randomState.empty() || r.savedGame.empty() != r.randomStateAfterLoad.empty())
      return Fail(why, N_("the file is damaged (its saved game)"));
  }
  uint32_t count = 0;
  // Each seed takes four bytes. For example, with 40 bytes left the count may be at most 10, and
  // this bound also caps the resize.
  if (!in.Get(count) || count > std::min(kMaxReplaySeeds, in.Left() / sizeof(uint32_t)))
    return Fail(why, N_("the file is damaged (seeds)"));
  r.seeds.resize(count);
  // These reads always succeed, because the count was bounded by the bytes left.
  for (uint32_t& s : r.seeds) in.Get(s);
  // Every step takes at least its code byte, so a count above the bytes left cannot be met.
  if (!in.Get(count) || count > in.Left()) return Fail(why, N_("the file is damaged (frames)"));
  if (count > kMaxReplaySteps) return Fail(why, N_("the game is longer than any replay holds"));
  r.steps.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t code = 0;
    if (!in.Get(code)) return Fail(why, N_("the file is cut short"));
    ReplayStep s;
    s.item = static_cast<ReplayItem>(code);
    // Checked on the raw code, so only codes from Frame's value through BoxReturned's value get
    // past this point.
    if (code < static_cast<uint8_t>(ReplayItem::Frame) || code > static_cast<uint8_t>(ReplayItem::BoxReturned))
      return Fail(why, N_("the file is damaged (an unknown input)"));
    // The condition is written so that a NaN scale also fails, since every comparison with NaN is
    // false.
    if (s.item == ReplayItem::Frame && (!in.Get(s.scale) || !(s.scale > 0 && s.scale < 10)))
      return Fail(why, N_("the file is damaged (a frame's time)"));
    if (HasA(s.item) && !in.Get(s.a)) return Fail(why, N_("the file is cut short"));
    if (HasXY(s.item) && !in.Get(s.b)) return Fail(why, N_("the file is cut short"));
    if (s.item == ReplayItem::MouseMove && (s.a < 0 || s.a >= kLogicalWidth || s.b < 0 || s.b >= kLogicalHeight))
      return Fail(why, N_("the file is damaged (a pointer off the screen)"));
    // Mouse buttons are numbered 1 to 4.
    if ((s.item == ReplayItem::MouseDown || s.item == ReplayItem::MouseUp) && (s.a < 1 || s.a > 4))
      return Fail(why, N_("the file is damaged (a mouse button)"));
    r.steps.push_back(s);
  }
  // A file must end exactly where its last step does.
  if (in.Left() != 0) return Fail(why, N_("the file is damaged (bytes after its end)"));
  out = std::move(r);
  return true;
}

bool WriteReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& why, FileCalls& calls) {
  std::error_code ec;
  // The error code is discarded, so whether the write succeeds is left to ReplaceFile.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Replays are written on their own, unasked: a link in one's place must not aim that at
  // another file.
  return ReplaceFile(path, EncodeReplay(replay), why, calls, AtLink::kReplace);
}

bool ReadReplayFile(const std::filesystem::path& path, Replay& replay, std::string& why) {
  // Told as the player would see it, rather than as the reader refuses any file too large.
  std::error_code ec;
  // If the size cannot be read, the error is ignored and ReadWholeFile decides.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxReplayFileBytes)
    return Fail(why, N_("the file is far larger than any replay"));
  std::string bytes;
  switch (ReadWholeFile(path, kMaxReplayFileBytes, bytes, why)) {
    case ReadOutcome::roMissing: return Fail(why, N_("there is no such file"));
    // ReadWholeFile has already filled `why`.
    case ReadOutcome::roUnreadable: return false;
    case ReadOutcome::roRead: break;
  }
  return DecodeReplay(bytes, replay, why);
}

}  // namespace flumox
