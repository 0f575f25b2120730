// The user's cache folder of pictures: one file a picture, named by the content of the
// picture's file and the size asked for, so that a later start reads a picture back instead
// of rasterising it again (reading a full-screen backdrop takes a few milliseconds,
// rasterising it a hundred or more). A picture is written beside under a name of its own, in
// pieces of rows that several threads write at once, and renamed into place once whole; the
// folder is trimmed to kBytes once a run, the pictures used least lately going first.
//
// A file says what it holds and is checked before it is used: its head ("PLR2") carries the
// picture's key (the hash and length of the content it was made from, the size asked for),
// the size it came out, a checksum of its pixels and one of the head itself. A file whose
// name, head, length or pixels do not agree (damaged, cut short, of an older make, another
// picture's under this name) is not drawn: the picture is made again and the file replaced.
// Only regular files are opened or changed, never through a link and never waiting (a pipe
// or a socket under a picture's name is left as it is, and the picture drawn without it).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

struct SDL_Surface;

class PictureFolder {
public:
    // Where pictures are kept between starts ("" keeps none, the default).
    static void setDir(const std::string& dir);
    static std::string dir();
    static constexpr unsigned long long kBytes = 256ull << 20;
    // Lets the regular files of the folder go, least lately used first, until they take at
    // most `keep` bytes (nothing else in it is touched).
    static void trim(const std::string& dir, unsigned long long keep);

    // The picture of this file content at w x h: its file and what the file must say it holds.
    struct Entry {
        std::string file;
        std::uint64_t contentHash = 0, contentLength = 0;
        int askW = 0, askH = 0;
    };
    static Entry entryFor(const std::string& dir, const std::string& content, int w, int h);
    // What a kept picture's head says, where it agrees with the entry and the file's length
    // (w = 0 where the file is not there, not a regular file, or not this picture's).
    struct Kept {
        int w = 0, h = 0;
        std::uint64_t pixels = 0;  // the checksum its rows must add up to
    };
    static Kept headOf(const Entry& e);
    // Rows y0 to y1 of a kept picture (its head checked already) into `to`, and what they add
    // to its checksum (rowsSum).
    static bool readRows(const std::string& file, SDL_Surface* to, int y0, int y1, std::uint64_t& sum);
    // The checksum of rows y0 to y1 of a picture (RGBA32): the checksums of any pieces of rows
    // add up to that of the whole picture, in any order.
    static std::uint64_t rowsSum(const SDL_Surface* s, int y0, int y1);
    // Whether rows adding up to `sum` are the pixels the head says.
    static bool whole(const Entry& e, const Kept& k, std::uint64_t sum);
    // Marks a kept picture as lately used (the file itself, never a link's target).
    static void used(const std::string& file);
    // Rows of a picture read or written as one piece: about half a megabyte.
    static int rowsAPiece(int w);

    // A picture being kept: its pieces may be written on several threads at once; the file is
    // put in place when this goes, if every piece was written (else it is removed). Nothing is
    // written where something other than a regular file has the picture's name.
    class Write {
    public:
        Write(Entry e, SDL_Surface* s);
        ~Write();
        Write(const Write&) = delete;
        Write& operator=(const Write&) = delete;
        int pieces() const;
        void piece(int k);

    private:
        bool at(const char* p, std::size_t n, long off) const;
        Entry entry_;
        std::string tmp_;
        SDL_Surface* c_ = nullptr;
        bool owned_ = false;
        int fd_ = -1;
        int rows_ = 1;
        std::atomic<bool> ok_{false};
        std::atomic<std::uint64_t> sum_{0};
    };
};
