#include "platform/render/picture_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::mutex g_dirMutex;
std::string g_dir;

constexpr char kMagic[4] = {'P', 'L', 'R', '2'};

// A kept file's head; the rows of pixels follow it.
struct Head {
    char magic[4];
    std::uint32_t w, h;        // the size the picture came out
    std::uint32_t askW, askH;  // the size asked for
    std::uint32_t spare;       // 0
    std::uint64_t contentLength, contentHash;
    std::uint64_t pixels;  // the checksum of its rows
    std::uint64_t check;   // of everything above
};
static_assert(sizeof(Head) == 56, "the head is written as it lies in memory");
constexpr off_t kRows = sizeof(Head);
constexpr std::uint32_t kLargest = 16384;

// All n bytes at `off` through pread or pwrite, which may move a part at a time.
template <class Byte, class Io>
bool allBytes(Io io, int fd, Byte* p, std::size_t n, off_t off) {
    while (n > 0) {
        ssize_t k = io(fd, p, n, off);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k, n -= std::size_t(k), off += k;
    }
    return true;
}

// ---- checksums: four lanes of 64-bit words, mixed as they come

constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;
inline std::uint64_t rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
inline std::uint64_t lane(std::uint64_t acc, std::uint64_t word) { return rotl(acc + word * kP2, 31) * kP1; }
inline std::uint64_t settle(std::uint64_t h) {
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

// One row's checksum; `y` makes the same row elsewhere another one.
std::uint64_t rowHash(const unsigned char* p, std::size_t n, std::uint64_t y) {
    std::uint64_t a = kP1 + kP2 + y, b = kP2 ^ y, c = y * kP3, d = kP1 - y;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p + i, 32);
        a = lane(a, w[0]), b = lane(b, w[1]), c = lane(c, w[2]), d = lane(d, w[3]);
    }
    for (; i + 4 <= n; i += 4) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        a = lane(a, w);
    }
    return settle(rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18) + n);
}

std::uint64_t headCheck(const Head& h) {
    std::uint64_t v = 0x50495843ull;
    for (std::uint64_t f : {std::uint64_t(h.w), std::uint64_t(h.h), std::uint64_t(h.askW), std::uint64_t(h.askH), std::uint64_t(h.spare),
                            h.contentLength, h.contentHash, h.pixels})
        v = lane(v, f);
    return settle(v);
}

// What the rows' checksums start from: the head's key and size, so that another picture's
// rows (or these rows under another size) never add up to it.
std::uint64_t rowsSeed(const PictureFolder::Entry& e, int w, int h) {
    std::uint64_t v = kP3;
    for (std::uint64_t f : {std::uint64_t(w), std::uint64_t(h), std::uint64_t(e.askW), std::uint64_t(e.askH), e.contentLength, e.contentHash})
        v = lane(v, f);
    return settle(v);
}

// A regular file opened to read, never through a link and never waiting for a writer (a pipe
// opened so would wait); -1 for anything else. `size`: its length.
int openKept(const std::string& file, off_t& size) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

// Whether `path` is missing or a regular file (not a link, a pipe, a folder...).
bool freeOrRegular(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}
}  // namespace

void PictureFolder::setDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    g_dir = dir;
}

std::string PictureFolder::dir() {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    return g_dir;
}

PictureFolder::Entry PictureFolder::entryFor(const std::string& dir, const std::string& content, int w, int h) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char name[96];
    std::snprintf(name, sizeof name, "/%016llx-%zu-%dx%d.rgba", static_cast<unsigned long long>(hash), content.size(), w, h);
    return {dir + name, hash, content.size(), w, h};
}

PictureFolder::Kept PictureFolder::headOf(const Entry& e) {
    off_t size = 0;
    int fd = openKept(e.file, size);
    if (fd < 0) return {};
    Head h;
    bool read = allBytes(::pread, fd, reinterpret_cast<char*>(&h), sizeof h, 0);
    ::close(fd);
    if (!read || std::memcmp(h.magic, kMagic, 4) != 0 || h.check != headCheck(h)) return {};
    if (h.askW != std::uint32_t(e.askW) || h.askH != std::uint32_t(e.askH) || h.contentLength != e.contentLength ||
        h.contentHash != e.contentHash || h.spare != 0)
        return {};  // another picture's
    if (h.w == 0 || h.h == 0 || h.w > kLargest || h.h > kLargest) return {};
    if (std::uint64_t(size) != std::uint64_t(kRows) + 4ull * h.w * h.h) return {};
    return {int(h.w), int(h.h), h.pixels};
}

bool PictureFolder::readRows(const std::string& file, SDL_Surface* to, int y0, int y1, std::uint64_t& sum) {
    off_t size = 0;
    int fd = openKept(file, size);
    if (fd < 0) return false;
    const std::size_t row = std::size_t(to->w) * 4;
    auto at = [&](char* p, std::size_t n, off_t off) { return allBytes(::pread, fd, p, n, off); };
    auto* px = static_cast<char*>(to->pixels);
    bool ok = true;
    if (std::size_t(to->pitch) == row)  // in one piece
        ok = at(px + std::size_t(y0) * row, std::size_t(y1 - y0) * row, kRows + off_t(y0) * off_t(row));
    else
        for (int y = y0; ok && y < y1; ++y) ok = at(px + std::size_t(y) * std::size_t(to->pitch), row, kRows + off_t(y) * off_t(row));
    ::close(fd);
    if (ok) sum = rowsSum(to, y0, y1);
    return ok;
}

std::uint64_t PictureFolder::rowsSum(const SDL_Surface* s, int y0, int y1) {
    std::uint64_t sum = 0;
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    for (int y = y0; y < y1; ++y) sum += rowHash(px + std::size_t(y) * std::size_t(s->pitch), std::size_t(s->w) * 4, std::uint64_t(y));
    return sum;
}

bool PictureFolder::whole(const Entry& e, const Kept& k, std::uint64_t sum) { return k.w > 0 && rowsSeed(e, k.w, k.h) + sum == k.pixels; }

void PictureFolder::used(const std::string& file) { ::utimensat(AT_FDCWD, file.c_str(), nullptr, AT_SYMLINK_NOFOLLOW); }

int PictureFolder::rowsAPiece(int w) { return std::max(1, int((512 << 10) / std::max(1, w * 4))); }

void PictureFolder::trim(const std::string& dir, unsigned long long keep) {
    // Only the regular files, as they are (a link is neither followed nor removed).
    std::vector<std::pair<std::pair<long long, long>, std::pair<std::string, std::uintmax_t>>> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string path = it->path().string();
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        total += std::uintmax_t(st.st_size);
        files.push_back({{(long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec}, {path, std::uintmax_t(st.st_size)}});
    }
    std::sort(files.begin(), files.end());
    for (auto& [t, f] : files) {
        if (total <= keep) break;
        if (freeOrRegular(f.first) && ::unlink(f.first.c_str()) == 0) total -= std::min(total, f.second);
    }
}

PictureFolder::Write::Write(Entry e, SDL_Surface* s) : entry_(std::move(e)) {
    c_ = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    owned_ = c_ && c_ != s;
    if (!c_ || c_->w <= 0 || c_->h <= 0 || std::uint32_t(c_->w) > kLargest || std::uint32_t(c_->h) > kLargest) return;
    if (!freeOrRegular(entry_.file)) return;  // a link, a pipe, a folder...: left alone
    tmp_ = entry_.file + ".part" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    for (int attempt = 0; attempt < 2 && fd_ < 0; ++attempt) {
        fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == EEXIST && freeOrRegular(tmp_)) ::unlink(tmp_.c_str());  // left by a run that stopped
    }
    if (fd_ < 0) return;
    ok_ = true;  // the head is written once the rows are
    rows_ = rowsAPiece(c_->w);
}

PictureFolder::Write::~Write() {
    if (fd_ >= 0) {
        Head h{};
        std::memcpy(h.magic, kMagic, 4);
        h.w = std::uint32_t(c_->w), h.h = std::uint32_t(c_->h);
        h.askW = std::uint32_t(entry_.askW), h.askH = std::uint32_t(entry_.askH);
        h.contentLength = entry_.contentLength, h.contentHash = entry_.contentHash;
        h.pixels = rowsSeed(entry_, c_->w, c_->h) + sum_.load();
        h.check = headCheck(h);
        if (ok_ && !at(reinterpret_cast<const char*>(&h), sizeof h, 0)) ok_ = false;
        bool closed = ::close(fd_) == 0;
        // Put in place only over a regular file (or none): renaming over a link would replace it.
        bool placed = ok_ && closed && freeOrRegular(entry_.file) && ::rename(tmp_.c_str(), entry_.file.c_str()) == 0;
        if (!placed) ::unlink(tmp_.c_str());
    }
    if (owned_) SDL_FreeSurface(c_);
}

int PictureFolder::Write::pieces() const { return fd_ >= 0 && ok_ ? (c_->h + rows_ - 1) / rows_ : 0; }

void PictureFolder::Write::piece(int k) {
    const std::size_t row = std::size_t(c_->w) * 4;
    const int y0 = k * rows_, y1 = std::min(c_->h, y0 + rows_);
    const auto* px = static_cast<const char*>(c_->pixels);
    sum_ += rowsSum(c_, y0, y1);
    if (std::size_t(c_->pitch) == row) {  // in one piece
        if (!at(px + std::size_t(y0) * row, std::size_t(y1 - y0) * row, kRows + off_t(y0) * off_t(row))) ok_ = false;
        return;
    }
    for (int y = y0; y < y1; ++y)
        if (!at(px + std::size_t(y) * std::size_t(c_->pitch), row, kRows + off_t(y) * off_t(row))) ok_ = false;
}

bool PictureFolder::Write::at(const char* p, std::size_t n, long off) const { return allBytes(::pwrite, fd_, p, n, off_t(off)); }
