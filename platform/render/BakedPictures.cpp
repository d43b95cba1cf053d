/*
 * Keeps an index from key to pixel position over a mapped picture file and hands out RGBA copies
 * from it; for a key the index lacks, the caller's draw function runs instead. The same layout is
 * produced from the other side by StartRecording, then Make for each picture, then Write. Index
 * and Write therefore have to agree field by field, and a change to one needs the matching change
 * in the other. All calls share the one State behind Baked().
 */
#include "platform/render/BakedPictures.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// "FBPICT1\n", a count, then per picture: key length, key, width, height, channels (1: white
// with this coverage, 4: RGBA), and the pixels, rows from the bottom up. Host byte order: the
// file is made and read by the same build.
constexpr char kMagic[8] = {'F', 'B', 'P', 'I', 'C', 'T', '1', '\n'};

struct Entry {
  // Counted from the start of the file to the first pixel, past the key and sizes.
  size_t offset = 0;
  int width = 0;
  int height = 0;
  int channels = 0;
};

// The file is mapped, not read: a start copies only the pictures it asks for, and the kill
// announcer's (a megabyte) only at the first kill.
struct State {
  std::string_view bytes;
  std::unordered_map<std::string, Entry> entries;
  bool recording = false;
  std::map<std::string, Image> recorded;
};

State& Baked() {
  static State state;
  return state;
}

// Walks the bytes from front to back; a step that would pass the end returns false and moves
// nothing.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Read(T& value) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    // Copied out because a key of any length may leave the numbers after it unaligned.
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Skip(size_t count, size_t& start) {
    // at_ never passes the size, so this subtraction cannot wrap, while at_ + count could for a
    // huge count.
    if (bytes_.size() - at_ < count) return false;
    start = at_;
    at_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// On failure the entries read so far stay in the map; Use clears them through Drop.
bool Index(std::string_view bytes, std::unordered_map<std::string, Entry>& entries) {
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    return false;
  }
  Reader reader(bytes);
  size_t start = 0;
  std::uint32_t count = 0;
  if (!reader.Skip(sizeof(kMagic), start) || !reader.Read(count)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t keyLength = 0;
    std::int32_t width = 0, height = 0;
    std::uint8_t channels = 0;
    size_t key = 0;
    Entry entry;
    if (!reader.Read(keyLength) || !reader.Skip(keyLength, key) || !reader.Read(width) ||
        !reader.Read(height) || !reader.Read(channels)) {
      return false;
    }
    // A side is at most 16384, so four channels come to at most 2^30 bytes and the product below
    // cannot overflow.
    if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14 ||
        (channels != 1 && channels != 4)) {
      return false;
    }
    if (!reader.Skip(static_cast<size_t>(width) * height * channels, entry.offset)) return false;
    entry.width = width;
    entry.height = height;
    entry.channels = channels;
    // Of two pictures with the same key, emplace keeps the first.
    entries.emplace(std::string(bytes.substr(key, keyLength)), entry);
  }
  return true;
}

Image Unpack(std::string_view bytes, const Entry& entry) {
  Image image;
  image.width = entry.width;
  image.height = entry.height;
  const size_t pixels = static_cast<size_t>(entry.width) * entry.height;
  const auto* source = reinterpret_cast<const std::uint8_t*>(bytes.data() + entry.offset);
  if (entry.channels == 4) {
    image.rgba.assign(source, source + pixels * 4);
    return image;
  }
  // One coverage byte grows to four: 128 becomes 255, 255, 255, 128.
  image.rgba.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    std::uint8_t* out = image.rgba.data() + i * 4;
    out[0] = out[1] = out[2] = 255;
    out[3] = source[i];
  }
  return image;
}

// Invisible pixels count too: a single 0, 0, 0, 0 makes the picture RGBA, so that Unpack gives
// back exactly the bytes recorded.
bool IsWhite(const Image& image) {
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255 || image.rgba[i + 1] != 255 || image.rgba[i + 2] != 255) return false;
  }
  return true;
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

bool BakedPictures::Use(const std::string& file, std::string* error) {
  Drop();
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    if (fd >= 0) close(fd);
    if (error) *error = "no baked pictures at '" + file + "'";
    return false;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file is treated like a failed mapping. The mapping
  // outlives the descriptor closed next.
  void* mapped = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  close(fd);
  State& state = Baked();
  // Set before Index runs, because Drop finds the mapping to release through bytes.
  if (mapped != MAP_FAILED) state.bytes = std::string_view(static_cast<const char*>(mapped), size);
  if (mapped == MAP_FAILED || !Index(state.bytes, state.entries)) {
    Drop();
    if (error) *error = "the baked pictures '" + file + "' are damaged; the pictures are drawn";
    return false;
  }
  return true;
}

// The entries are offsets into the mapping, so both go together; with bytes emptied, a second call
// has nothing to unmap.
void BakedPictures::Drop() {
  State& state = Baked();
  state.entries.clear();
  if (!state.bytes.empty()) munmap(const_cast<char*>(state.bytes.data()), state.bytes.size());
  state.bytes = {};
}

Image BakedPictures::Make(const std::string& key, const std::function<Image()>& draw) {
  State& state = Baked();
  if (auto it = state.entries.find(key); it != state.entries.end()) {
    return Unpack(state.bytes, it->second);
  }
  Image image = draw();
  // Pictures served from a baked file are not recorded, and empty ones are left out because Index
  // rejects a whole file over one side of 0.
  if (state.recording && image.width > 0 && image.height > 0) state.recorded.emplace(key, image);
  return image;
}

void BakedPictures::StartRecording() {
  Baked().recording = true;
}

bool BakedPictures::Write(const std::string& file, std::string* error) {
  State& state = Baked();
  state.recording = false;
  // Taken out at once, so the next recording starts empty even if the writing fails. The map's key
  // order gives the same pictures the same place in the file each time.
  const std::map<std::string, Image> recorded = std::exchange(state.recorded, {});
  std::string out(kMagic, sizeof(kMagic));
  Put(out, static_cast<std::uint32_t>(recorded.size()));
  for (const auto& [key, image] : recorded) {
    const bool white = IsWhite(image);
    Put(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    Put(out, static_cast<std::int32_t>(image.width));
    Put(out, static_cast<std::int32_t>(image.height));
    Put(out, static_cast<std::uint8_t>(white ? 1 : 4));
    if (!white) {
      out.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
      continue;
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) out += static_cast<char>(image.rgba[i]);
  }
  // Written beside and renamed over: a game running meanwhile keeps the file it mapped.
  const std::string written = file + ".new";
  std::ofstream file_out(written, std::ios::binary | std::ios::trunc);
  // The conditions run left to right: the rename is reached only once the write and flush
  // succeeded and the stream is closed, so a failure there leaves the earlier file in place.
  if (!file_out.write(out.data(), static_cast<std::streamsize>(out.size())) || !file_out.flush() ||
      (file_out.close(), std::rename(written.c_str(), file.c_str()) != 0)) {
    std::remove(written.c_str());
    if (error) *error = "cannot write the baked pictures '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace engine
