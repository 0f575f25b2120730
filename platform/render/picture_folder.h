// The user's cache folder of pictures: one file a picture, named by the content of the
// picture's file and the size asked for ("PLR1", width, height, then RGBA rows), so that a
// later start reads a picture back instead of rasterising it again (reading a full-screen
// backdrop takes a few milliseconds, rasterising it a hundred or more). A picture is written
// beside under a name of its own, in pieces of rows that several threads write at once, and
// renamed into place once whole; the folder is trimmed to kBytes once a run, the pictures
// used least lately going first.
#pragma once
#include <atomic>
#include <string>
#include <utility>

struct SDL_Surface;

class PictureFolder {
public:
    // Where pictures are kept between starts ("" keeps none, the default).
    static void setDir(const std::string& dir);
    static std::string dir();
    static constexpr unsigned long long kBytes = 256ull << 20;
    static void trim(const std::string& dir, unsigned long long keep);

    // The file a picture of this file content at w x h is kept in.
    static std::string fileFor(const std::string& dir, const std::string& content, int w, int h);
    // The size a kept picture comes out, from its head alone, where the file is whole by its
    // length; 0 x 0 where it is not there or not ours.
    static std::pair<int, int> sizeOf(const std::string& file);
    // Rows y0 to y1 of a kept picture (its head and length checked already) into `to`.
    static bool readRows(const std::string& file, SDL_Surface* to, int y0, int y1);
    // Rows of a picture read or written as one piece: about half a megabyte.
    static int rowsAPiece(int w);

    // A picture being kept: its pieces may be written on several threads at once; the file is
    // put in place when this goes, if every piece was written (else it is removed).
    class Write {
    public:
        Write(std::string file, SDL_Surface* s);
        ~Write();
        Write(const Write&) = delete;
        Write& operator=(const Write&) = delete;
        int pieces() const;
        void piece(int k);

    private:
        bool at(const char* p, std::size_t n, long off) const;
        std::string file_, tmp_;
        SDL_Surface* c_ = nullptr;
        bool owned_ = false;
        int fd_ = -1;
        int rows_ = 1;
        std::atomic<bool> ok_{false};
    };
};
