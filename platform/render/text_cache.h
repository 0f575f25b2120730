// Every picture of text the game draws, rendered once: a label in its colour with its outline
// (eight copies of the text in the outline's colour, moved by the outline's width in each
// direction, beneath it) composed into one picture, so that a label is one copy a frame
// instead of nine; and a text without one (the overlay's lines, labels drawn the plain way).
// Kept by text, font, size and colours; those not drawn for a while go once there are many.
// It holds the game's two fonts (the rounded one, regular and bold), one of each weight, set
// to the size asked for before each use.
#pragma once
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

class TextCache {
public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;  // the text's own size; the picture is 2 * pad larger each way
        int pad = 0;       // the outline's width
        long long used = 0;
    };
    static constexpr std::size_t kKept = 256;  // labels kept beyond those drawn lately

    explicit TextCache(SDL_Renderer* r) : r_(r) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // outline alpha 0 or outlinePx 0: no outline. Colours are 0xRRGGBBAA. Null when the text
    // cannot be rendered.
    const Label* get(_TTF_Font* f, const std::string& text, int px, bool bold, unsigned fill, unsigned outline, int outlinePx);
    // The game's font of that weight at px (null, with an error logged once, where there is none).
    _TTF_Font* font(int px, bool bold);
    // The text in the game's font without an outline, and its size (null when it cannot be drawn).
    SDL_Texture* plain(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h);
    void endFrame();  // lets labels that were not drawn lately go when there are too many
    void clear();
    std::size_t size() const { return labels_.size(); }

    // The text over its eight outline copies, each drawn over what lies below it as the
    // renderer blends: one picture (RGBA32) of (w + 2 pad) x (h + 2 pad). Either may be null.
    static SDL_Surface* compose(SDL_Surface* fill, SDL_Surface* outline, int pad);

private:
    using Key = std::tuple<std::string, int, bool, unsigned, unsigned, int>;
    SDL_Renderer* r_;
    std::map<Key, Label> labels_;
    std::map<bool, std::pair<_TTF_Font*, int>> fonts_;  // by weight: the font and its size now
    long long frame_ = 0;
};
