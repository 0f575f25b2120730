#include "platform/render/picture_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::mutex g_dirMutex;
std::string g_dir;

constexpr char kMagic[4] = {'P', 'L', 'R', '1'};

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
}  // namespace

void PictureFolder::setDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    g_dir = dir;
}

std::string PictureFolder::dir() {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    return g_dir;
}

std::string PictureFolder::fileFor(const std::string& dir, const std::string& content, int w, int h) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char name[96];
    std::snprintf(name, sizeof name, "/%016llx-%zu-%dx%d.rgba", static_cast<unsigned long long>(hash), content.size(), w, h);
    return dir + name;
}

std::pair<int, int> PictureFolder::sizeOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4];
    std::uint32_t wh[2];
    if (!in || !in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !in.read(reinterpret_cast<char*>(wh), sizeof wh)) return {0, 0};
    if (wh[0] == 0 || wh[1] == 0 || wh[0] > 16384 || wh[1] > 16384) return {0, 0};
    std::error_code ec;
    auto length = fs::file_size(file, ec);
    if (ec || length != sizeof magic + sizeof wh + 4ull * wh[0] * wh[1]) return {0, 0};
    return {int(wh[0]), int(wh[1])};
}

bool PictureFolder::readRows(const std::string& file, SDL_Surface* to, int y0, int y1) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const std::size_t row = std::size_t(to->w) * 4;
    auto at = [&](char* p, std::size_t n, off_t off) { return allBytes(::pread, fd, p, n, off); };
    auto* px = static_cast<char*>(to->pixels);
    bool ok = true;
    if (std::size_t(to->pitch) == row)  // in one piece
        ok = at(px + std::size_t(y0) * row, std::size_t(y1 - y0) * row, 12 + off_t(y0) * off_t(row));
    else
        for (int y = y0; ok && y < y1; ++y) ok = at(px + std::size_t(y) * std::size_t(to->pitch), row, 12 + off_t(y) * off_t(row));
    ::close(fd);
    return ok;
}

int PictureFolder::rowsAPiece(int w) { return std::max(1, int((512 << 10) / std::max(1, w * 4))); }

void PictureFolder::trim(const std::string& dir, unsigned long long keep) {
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::uintmax_t size = it->file_size(ec);
        if (ec) continue;
        total += size;
        files.push_back({it->last_write_time(ec), it->path()});
    }
    std::sort(files.begin(), files.end());
    for (auto& [t, f] : files) {
        if (total <= keep) break;
        std::uintmax_t size = fs::file_size(f, ec);
        if (fs::remove(f, ec)) total -= std::min(total, size);
    }
}

PictureFolder::Write::Write(std::string file, SDL_Surface* s) : file_(std::move(file)) {
    c_ = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    owned_ = c_ && c_ != s;
    if (!c_) return;
    tmp_ = file_ + ".part" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    char head[12];
    std::uint32_t wh[2] = {std::uint32_t(c_->w), std::uint32_t(c_->h)};
    std::memcpy(head, kMagic, 4);
    std::memcpy(head + 4, wh, sizeof wh);
    ok_ = at(head, sizeof head, 0);
    rows_ = rowsAPiece(c_->w);
}

PictureFolder::Write::~Write() {
    if (fd_ >= 0) {
        bool closed = ::close(fd_) == 0;
        std::error_code ec;
        if (ok_ && closed) fs::rename(tmp_, file_, ec);
        if (!ok_ || !closed || ec) fs::remove(tmp_, ec);
    }
    if (owned_) SDL_FreeSurface(c_);
}

int PictureFolder::Write::pieces() const { return fd_ >= 0 && ok_ ? (c_->h + rows_ - 1) / rows_ : 0; }

void PictureFolder::Write::piece(int k) {
    const std::size_t row = std::size_t(c_->w) * 4;
    const int y0 = k * rows_, y1 = std::min(c_->h, y0 + rows_);
    const auto* px = static_cast<const char*>(c_->pixels);
    if (std::size_t(c_->pitch) == row) {  // in one piece
        if (!at(px + std::size_t(y0) * row, std::size_t(y1 - y0) * row, 12 + off_t(y0) * off_t(row))) ok_ = false;
        return;
    }
    for (int y = y0; y < y1; ++y)
        if (!at(px + std::size_t(y) * std::size_t(c_->pitch), row, 12 + off_t(y) * off_t(row))) ok_ = false;
}

bool PictureFolder::Write::at(const char* p, std::size_t n, long off) const { return allBytes(::pwrite, fd_, p, n, off_t(off)); }
