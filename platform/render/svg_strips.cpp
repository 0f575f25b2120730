#include "platform/render/svg_strips.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace {

// ---- reading the markup: just enough to find the outer element and the shapes' extents

struct Tag {
    enum Kind { Open, Empty, Close, Other } kind = Other;
    std::string name;
    std::map<std::string, std::string> attrs;
    std::size_t begin = 0, end = 0;  // the tag's text
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::size_t kMostAttributes = 100;  // the image loader reads 127 a tag
// The farthest a shape may reach from the picture's corner, in pixels, for strips: the image
// loader's rasteriser holds places in fixed point and goes wrong well beyond this, and a
// strip's place moved onto a far coordinate loses its last bits.
constexpr double kFarthest = 131072;

bool readTagText(const std::string& s, std::size_t pos, Tag& t);

// The tag at `pos` (a '<'); false on markup this does not read. The image loader ends every
// tag (a comment too) at the first '>' after its '<', whatever stands in quotes: a tag that
// does not end there is read otherwise by it, and is not read here. Nor is a tag with more
// attributes than the loader reads.
bool readTag(const std::string& s, std::size_t pos, Tag& t) {
    return readTagText(s, pos, t) && s.find('>', pos) + 1 == t.end && t.attrs.size() <= kMostAttributes;
}

bool readTagText(const std::string& s, std::size_t pos, Tag& t) {
    t = Tag{};
    t.begin = pos;
    if (s.compare(pos, 4, "<!--") == 0) {
        std::size_t e = s.find("-->", pos + 4);
        if (e == std::string::npos) return false;
        t.end = e + 3;
        return true;
    }
    if (s.compare(pos, 2, "<?") == 0) {
        std::size_t e = s.find("?>", pos + 2);
        if (e == std::string::npos) return false;
        t.end = e + 2;
        return true;
    }
    if (s.compare(pos, 2, "<!") == 0) return false;  // CDATA, a document type: not read here
    std::size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') {
        t.kind = Tag::Close;
        ++i;
    }
    std::size_t n0 = i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != '/') ++i;
    t.name = s.substr(n0, i - n0);
    if (t.name.empty()) return false;
    for (;;) {
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i >= s.size()) return false;
        if (s[i] == '>') {
            t.end = i + 1;
            if (t.kind != Tag::Close) t.kind = Tag::Open;
            return true;
        }
        if (s[i] == '/') {
            if (i + 1 >= s.size() || s[i + 1] != '>' || t.kind == Tag::Close) return false;
            t.end = i + 2;
            t.kind = Tag::Empty;
            return true;
        }
        std::size_t a0 = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        std::string key = s.substr(a0, i - a0);
        while (i < s.size() && isSpace(s[i])) ++i;
        if (key.empty() || i >= s.size() || s[i] != '=') return false;
        ++i;
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
        char q = s[i++];
        std::size_t v0 = i;
        std::size_t v1 = s.find(q, v0);
        if (v1 == std::string::npos) return false;
        // The loader takes each of two attributes of one name in turn (both transforms, say).
        if (!t.attrs.emplace(key, s.substr(v0, v1 - v0)).second) return false;
        i = v1 + 1;
    }
}

// A plain number, or one in px; false for other units, percentages and anything else.
bool plainNumber(const std::string& text, double& v) {
    const char* p = text.c_str();
    while (isSpace(*p)) ++p;
    char* end = nullptr;
    v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v)) return false;
    std::string rest(end);
    while (!rest.empty() && isSpace(rest.back())) rest.pop_back();
    return rest.empty() || rest == "px";
}

bool attrNumber(const Tag& t, const char* key, double fallback, double& v) {
    auto it = t.attrs.find(key);
    if (it == t.attrs.end()) {
        v = fallback;
        return true;
    }
    return plainNumber(it->second, v);
}

// A list of numbers as SVG writes them: separated by spaces or commas, or by a sign or a
// second point alone ("1-2", "1.5.5").
struct Numbers {
    const char* p;
    explicit Numbers(const char* s) : p(s) {}
    void skip() {
        while (isSpace(*p) || *p == ',') ++p;
    }
    bool atNumber() {
        skip();
        return *p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9');
    }
    bool next(double& v) {
        skip();
        const char* s = p;
        if (*p == '-' || *p == '+') ++p;
        bool digits = false;
        while (*p >= '0' && *p <= '9') ++p, digits = true;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p, digits = true;
        }
        if (!digits) return false;
        if (*p == 'e' || *p == 'E') {
            const char* e = p + 1;
            if (*e == '-' || *e == '+') ++e;
            if (*e >= '0' && *e <= '9') {
                p = e;
                while (*p >= '0' && *p <= '9') ++p;
            }
        }
        v = std::strtod(std::string(s, p).c_str(), nullptr);
        return std::isfinite(v);
    }
    bool flag(double& v) {  // an arc's flags may stand without separators ("011")
        skip();
        if (*p != '0' && *p != '1') return false;
        v = *p++ - '0';
        return true;
    }
};

// An affine map, as SVG writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Xform then(const Xform& o) const {  // this one first, then o
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    double averageScale() const { return (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)) * 0.5; }
};

bool parseTransform(const std::string& text, Xform& out) {
    const char* p = text.c_str();
    Xform all;
    constexpr double kDeg = 3.14159265358979323846 / 180.0;
    for (;;) {
        while (isSpace(*p) || *p == ',') ++p;
        if (!*p) break;
        const char* n0 = p;
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) ++p;
        std::string name(n0, p);
        while (isSpace(*p)) ++p;
        if (*p != '(') return false;
        const char* close = std::strchr(p, ')');
        if (!close) return false;
        std::string inside(p + 1, close);
        p = close + 1;
        std::vector<double> v;
        Numbers nums(inside.c_str());
        double x;
        while (nums.atNumber()) {
            if (!nums.next(x)) return false;
            v.push_back(x);
        }
        nums.skip();
        if (*nums.p) return false;
        Xform t;
        if (name == "matrix" && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            t.e = v[0];
            t.f = v.size() == 2 ? v[1] : 0;
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            t.a = v[0];
            t.d = v.size() == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            double cs = std::cos(v[0] * kDeg), sn = std::sin(v[0] * kDeg);
            Xform r{cs, sn, -sn, cs, 0, 0};
            if (v.size() == 3) {
                Xform to{1, 0, 0, 1, -v[1], -v[2]}, back{1, 0, 0, 1, v[1], v[2]};
                t = to.then(r).then(back);
            } else {
                t = r;
            }
        } else if (name == "skewX" && v.size() == 1) {
            t.c = std::tan(v[0] * kDeg);
        } else if (name == "skewY" && v.size() == 1) {
            t.b = std::tan(v[0] * kDeg);
        } else {
            return false;
        }
        // The list reads left to right as nested groups: the rightmost applies first.
        all = t.then(all);
    }
    out = all;
    return true;
}

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    void add(const Box& o) {
        if (o.empty()) return;
        add(o.x0, o.y0);
        add(o.x1, o.y1);
    }
    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
};

// Every point a path's outline can reach lies in this box (the control points of its curves,
// the whole ellipse of its arcs). False on a path this does not read.
bool pathBox(const std::string& d, Box& box, double& slack) {
    Numbers n(d.c_str());
    double cx = 0, cy = 0, sx = 0, sy = 0, lastCx = 0, lastCy = 0;
    char cmd = 0, prev = 0;
    for (;;) {
        n.skip();
        if (!*n.p) return true;
        if (std::isalpha(static_cast<unsigned char>(*n.p))) {
            cmd = *n.p++;
            if (!std::strchr("MmLlHhVvCcSsQqTtAaZz", cmd)) return false;
        } else if (!cmd) {
            return false;
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = char(std::toupper(static_cast<unsigned char>(cmd)));
        double v[7];
        auto nums = [&](int k) {
            for (int i = 0; i < k; ++i)
                if (!n.next(v[i])) return false;
            return true;
        };
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (up) {
            case 'Z':
                cx = sx, cy = sy;
                box.add(cx, cy);
                prev = up;
                cmd = 0;  // no numbers follow
                continue;
            case 'M':
            case 'L':
            case 'T':
                if (!nums(2)) return false;
                if (up == 'T') {
                    double px = (prev == 'Q' || prev == 'T') ? 2 * cx - lastCx : cx, py = (prev == 'Q' || prev == 'T') ? 2 * cy - lastCy : cy;
                    box.add(px, py);
                    lastCx = px, lastCy = py;
                }
                cx = ox + v[0], cy = oy + v[1];
                if (up == 'M') {
                    sx = cx, sy = cy;
                    cmd = rel ? 'l' : 'L';  // further pairs draw lines
                }
                break;
            case 'H':
                if (!nums(1)) return false;
                cx = ox + v[0];
                break;
            case 'V':
                if (!nums(1)) return false;
                cy = (rel ? cy : 0) + v[0];
                break;
            case 'C':
                if (!nums(6)) return false;
                box.add(ox + v[0], oy + v[1]);
                box.add(ox + v[2], oy + v[3]);
                lastCx = ox + v[2], lastCy = oy + v[3];
                cx = ox + v[4], cy = oy + v[5];
                break;
            case 'S': {
                if (!nums(4)) return false;
                double px = (prev == 'C' || prev == 'S') ? 2 * cx - lastCx : cx, py = (prev == 'C' || prev == 'S') ? 2 * cy - lastCy : cy;
                box.add(px, py);
                box.add(ox + v[0], oy + v[1]);
                lastCx = ox + v[0], lastCy = oy + v[1];
                cx = ox + v[2], cy = oy + v[3];
                break;
            }
            case 'Q':
                if (!nums(4)) return false;
                box.add(ox + v[0], oy + v[1]);
                lastCx = ox + v[0], lastCy = oy + v[1];
                cx = ox + v[2], cy = oy + v[3];
                break;
            case 'A': {
                if (!n.next(v[0]) || !n.next(v[1]) || !n.next(v[2]) || !n.flag(v[3]) || !n.flag(v[4]) || !n.next(v[5]) || !n.next(v[6]))
                    return false;
                double x1 = cx, y1 = cy, x2 = ox + v[5], y2 = oy + v[6];
                double rx = std::fabs(v[0]), ry = std::fabs(v[1]);
                box.add(x1, y1);
                if (rx > 0 && ry > 0) {
                    // The centre of the arc's ellipse, its radii grown where they cannot span
                    // the two ends; the whole ellipse bounds the arc.
                    double phi = v[2] * 3.14159265358979323846 / 180.0, cs = std::cos(phi), sn = std::sin(phi);
                    double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
                    double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
                    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
                    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
                    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
                    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
                    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
                    if (v[3] == v[4]) k = -k;
                    double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
                    double ecx = cs * cxp - sn * cyp + (x1 + x2) / 2, ecy = sn * cxp + cs * cyp + (y1 + y2) / 2;
                    double ex = std::hypot(rx * cs, ry * sn), ey = std::hypot(rx * sn, ry * cs);
                    box.add(ecx - ex, ecy - ey);
                    box.add(ecx + ex, ecy + ey);
                    slack = std::max(slack, 0.02 * std::max(rx, ry));  // the curves that stand for it
                }
                cx = x2, cy = y2;
                break;
            }
            default: return false;
        }
        box.add(cx, cy);
        prev = up;
    }
}

// What the shapes inherit from the groups around them.
struct Inherited {
    Xform xform;
    double strokeWidth = 1, miterLimit = 4;
};

// The columns an element can touch, in the picture's units; false where that is not known
// (the element is then kept in every strip).
bool extent(const std::string& svg, const std::vector<Tag>& tags, std::size_t& i, Inherited in, Box& out) {
    const Tag& t = tags[i];
    if (t.attrs.count("style") || t.attrs.count("class")) return false;
    if (auto it = t.attrs.find("transform"); it != t.attrs.end()) {
        Xform local;
        if (!parseTransform(it->second, local)) return false;
        in.xform = local.then(in.xform);
    }
    if (!attrNumber(t, "stroke-width", in.strokeWidth, in.strokeWidth) || !attrNumber(t, "stroke-miterlimit", in.miterLimit, in.miterLimit))
        return false;
    if (t.name == "g") {
        if (t.kind == Tag::Empty) return true;
        for (++i; i < tags.size(); ++i) {
            const Tag& c = tags[i];
            if (c.kind == Tag::Close) return c.name == "g";
            if (c.kind == Tag::Other) continue;  // a comment
            Box b;
            if (!extent(svg, tags, i, in, b)) return false;
            out.add(b);
        }
        return false;
    }
    if (t.kind != Tag::Empty) return false;  // a shape with content of its own: not read here
    Box local;
    double slack = 0;
    auto num = [&](const char* k, double& v) { return attrNumber(t, k, 0, v); };
    double a, b, c, d;
    if (t.name == "rect") {
        if (!num("x", a) || !num("y", b) || !num("width", c) || !num("height", d)) return false;
        local.add(a, b);
        local.add(a + c, b + d);
    } else if (t.name == "circle") {
        if (!num("cx", a) || !num("cy", b) || !num("r", c)) return false;
        local.add(a - std::fabs(c), b - std::fabs(c));
        local.add(a + std::fabs(c), b + std::fabs(c));
        slack = 0.02 * std::fabs(c);
    } else if (t.name == "ellipse") {
        if (!num("cx", a) || !num("cy", b) || !num("rx", c) || !num("ry", d)) return false;
        local.add(a - std::fabs(c), b - std::fabs(d));
        local.add(a + std::fabs(c), b + std::fabs(d));
        slack = 0.02 * std::max(std::fabs(c), std::fabs(d));
    } else if (t.name == "line") {
        if (!num("x1", a) || !num("y1", b) || !num("x2", c) || !num("y2", d)) return false;
        local.add(a, b);
        local.add(c, d);
    } else if (t.name == "polygon" || t.name == "polyline") {
        auto it = t.attrs.find("points");
        if (it == t.attrs.end()) return true;
        Numbers n(it->second.c_str());
        while (n.atNumber()) {
            if (!n.next(a) || !n.next(b)) return false;
            local.add(a, b);
        }
        n.skip();
        if (*n.p) return false;
    } else if (t.name == "path") {
        auto it = t.attrs.find("d");
        if (it == t.attrs.end()) return true;
        if (!pathBox(it->second, local, slack)) return false;
    } else {
        return false;
    }
    if (local.empty()) return true;
    Box world;
    for (double x : {local.x0 - slack, local.x1 + slack})
        for (double y : {local.y0 - slack, local.y1 + slack}) {
            double wx, wy;
            in.xform.apply(x, y, wx, wy);
            world.add(wx, wy);
        }
    // A stroke reaches out half its width, a mitred corner up to the miter limit's share of it.
    double pad = std::fabs(in.strokeWidth) * in.xform.averageScale() * (std::max(in.miterLimit, 1.0) / 2 + 1) + 1;
    if (!std::isfinite(pad) || world.empty() || !std::isfinite(world.x0) || !std::isfinite(world.x1)) return false;
    out.add(world.x0 - pad, world.y0);
    out.add(world.x1 + pad, world.y1);
    return true;
}

// The picture's body cut into pieces at the outer element's children: each with the columns
// it can touch, or none known (kept everywhere).
struct Piece {
    std::size_t begin, end;
    bool known = false;
    double x0 = 0, x1 = 0;
};

// `v` written so that the SVG reader reads back exactly this float (it reads at most 18
// digits after the point); false if it cannot be.
bool exactDecimal(float v, std::string& out) {
    if (!(v >= 0) || v >= 16777216.0f) return false;
    double d = v;
    int digits = 0;
    while (digits <= 18 && std::ldexp(d, digits) != std::floor(std::ldexp(d, digits))) ++digits;
    if (digits > 18) return false;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, d);
    out = buf;
    return true;
}

// The largest number written between `from` and `to` (colours, "#c0ffee", are not numbers);
// false where one is not finite.
bool largestNumber(const std::string& s, std::size_t from, std::size_t to, double& largest) {
    largest = 0;
    for (std::size_t i = from; i < to;) {
        char c = s[i];
        if (c == '#') {
            while (i < to && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '#')) ++i;
            continue;
        }
        bool starts = (c >= '0' && c <= '9') || (c == '.' && i + 1 < to && s[i + 1] >= '0' && s[i + 1] <= '9');
        if (!starts) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < to && s[j] >= '0' && s[j] <= '9') ++j;
        if (j < to && s[j] == '.') {
            ++j;
            while (j < to && s[j] >= '0' && s[j] <= '9') ++j;
        }
        if (j < to && (s[j] == 'e' || s[j] == 'E')) {
            std::size_t e = j + 1;
            if (e < to && (s[e] == '-' || s[e] == '+')) ++e;
            if (e < to && s[e] >= '0' && s[e] <= '9') {
                j = e;
                while (j < to && s[j] >= '0' && s[j] <= '9') ++j;
            }
        }
        double v = std::strtod(s.substr(i, j - i).c_str(), nullptr);
        if (!std::isfinite(v)) return false;
        largest = std::max(largest, std::fabs(v));
        i = j;
    }
    return true;
}

// Whether every shape stays within kFarthest pixels of the picture's corner: every number
// written, through every transform around it (each of which must be read here), at `scale`.
bool withinReach(const std::string& svg, const std::vector<Tag>& tags, std::size_t from, std::size_t to, double scale);

// Whether every shape's outline is written as read here: the loader reads an outline written
// otherwise (unknown steps, numbers in other units, a list cut short) in its own way, which
// may not come out alike moved by a strip's place.
bool outlinesReadable(const std::vector<Tag>& tags) {
    for (const Tag& t : tags) {
        if (t.kind == Tag::Close || t.kind == Tag::Other) continue;
        double v;
        auto numbers = [&](std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                if (!attrNumber(t, k, 0, v)) return false;
            return true;
        };
        if (t.name == "path") {
            Box b;
            double slack = 0;
            auto d = t.attrs.find("d");
            if (d != t.attrs.end() && !pathBox(d->second, b, slack)) return false;
        } else if (t.name == "polygon" || t.name == "polyline") {
            auto it = t.attrs.find("points");
            if (it == t.attrs.end()) continue;
            Numbers n(it->second.c_str());
            double x, y;
            while (n.atNumber())
                if (!n.next(x) || !n.next(y)) return false;
            n.skip();
            if (*n.p) return false;
        } else if (t.name == "rect") {
            if (!numbers({"x", "y", "width", "height", "rx", "ry"})) return false;
        } else if (t.name == "circle") {
            if (!numbers({"cx", "cy", "r"})) return false;
        } else if (t.name == "ellipse") {
            if (!numbers({"cx", "cy", "rx", "ry"})) return false;
        } else if (t.name == "line") {
            if (!numbers({"x1", "y1", "x2", "y2"})) return false;
        }
        if (!numbers({"stroke-width", "stroke-miterlimit"})) return false;
    }
    return true;
}

// Whether nothing is measured against the view, which is each strip's own: no length in
// percent, and no gradient across the picture's space that leaves a place to its default
// (a share of the view).
bool nothingAgainstTheView(const std::string& svg, const std::vector<Tag>& tags, std::size_t from, std::size_t to) {
    if (std::find(svg.begin() + long(from), svg.begin() + long(to), '%') != svg.begin() + long(to)) return false;
    for (const Tag& t : tags) {
        auto units = t.attrs.find("gradientUnits");
        if (units == t.attrs.end() || units->second.find("userSpaceOnUse") == std::string::npos) continue;
        std::vector<const char*> needed;
        if (t.name == "linearGradient") needed = {"x1", "y1", "x2", "y2"};
        else if (t.name == "radialGradient") needed = {"cx", "cy", "r"};  // its focus is not drawn
        else return false;
        for (const char* k : needed)
            if (!t.attrs.count(k)) return false;
    }
    return true;
}

bool withinReach(const std::string& svg, const std::vector<Tag>& tags, std::size_t from, std::size_t to, double scale) {
    double largest = 0;
    if (!largestNumber(svg, from, to, largest) || largest * scale > kFarthest) return false;
    std::vector<Xform> around{Xform{}};
    for (const Tag& t : tags) {
        if (t.kind == Tag::Close) {
            if (around.size() > 1) around.pop_back();
            continue;
        }
        if (t.kind == Tag::Other) continue;
        Xform x = around.back();
        if (auto it = t.attrs.find("transform"); it != t.attrs.end()) {
            Xform local;
            if (!parseTransform(it->second, local)) return false;
            x = local.then(x);
        }
        double reach = (std::max(std::fabs(x.a) + std::fabs(x.c), std::fabs(x.b) + std::fabs(x.d)) * largest + std::fabs(x.e) + std::fabs(x.f)) * scale;
        if (!(reach <= kFarthest)) return false;
        if (t.kind == Tag::Open) around.push_back(x);
    }
    return true;
}

}  // namespace

bool SvgStrips::plan(const std::string& svg, int w, int h, Plan& out) {
    out = Plan{};
    if (w <= 0 || h <= 0) return false;
    // The image loader reads the file up to its first NUL byte only.
    if (svg.find('\0') != std::string::npos) return false;
    // The outer element: sizes in plain pixels, no viewBox of its own other than those sizes.
    std::size_t at = 0;
    Tag root;
    for (;;) {
        at = svg.find('<', at);
        if (at == std::string::npos || !readTag(svg, at, root)) return false;
        if (root.kind == Tag::Other) {
            at = root.end;
            continue;
        }
        break;
    }
    if (root.name != "svg" || root.kind != Tag::Open) return false;
    double W = 0, H = 0;
    for (auto& [k, v] : root.attrs) {
        if (k == "width") {
            if (!plainNumber(v, W)) return false;
        } else if (k == "height") {
            if (!plainNumber(v, H)) return false;
        } else if (k != "xmlns" && k.rfind("xmlns:", 0) != 0 && k != "version" && k != "id" && k != "viewBox") {
            return false;  // something the shapes would inherit, or a way of fitting
        }
    }
    // One outer element, nothing drawn after it: the loader takes the size and the view of
    // every element named svg (one with spaces after its '<' too), and draws what follows the
    // last one's end.
    std::size_t close = svg.rfind("</svg>");
    if (close == std::string::npos || close < root.end || svg.find('<', close + 1) != std::string::npos) return false;
    for (std::size_t p = svg.find('<', root.end); p < close; p = svg.find('<', p + 1)) {
        std::size_t q = p + 1;
        while (q < svg.size() && (isSpace(svg[q]) || svg[q] == '/')) ++q;
        if (svg.compare(q, 3, "svg") == 0) return false;
    }
    float fw = float(W), fh = float(H);
    if (!(fw > 0 && fh > 0) || double(fw) != W || double(fh) != H) return false;
    if (auto it = root.attrs.find("viewBox"); it != root.attrs.end()) {
        Numbers n(it->second.c_str());
        double v[4];
        for (double& x : v)
            if (!n.next(x)) return false;
        n.skip();
        if (*n.p || v[0] != 0 || v[1] != 0 || float(v[2]) != fw || float(v[3]) != fh) return false;
    }
    // The scale and size the whole picture is drawn at, reckoned as the image loader does.
    float scale = std::min(float(w) / fw, float(h) / fh);
    int outW = int(std::ceil(fw * scale)), outH = int(std::ceil(fh * scale));
    if (scale > 0) out.width = outW, out.height = outH;  // known now, drawn whole or not
    if (!(scale > 0) || outW < 2 * kStripWidth || outH < 1 || (long long)outW * outH < kLeastPixels) return false;

    // The pieces of the body and the columns each can touch.
    std::vector<Tag> tags;
    bool readable = svg.find("<style", root.end) == std::string::npos;
    for (std::size_t p = root.end; readable && (p = svg.find('<', p)) < close;) {
        Tag t;
        if (!readTag(svg, p, t)) readable = false;
        p = t.end;
        tags.push_back(std::move(t));
    }
    std::vector<Piece> pieces;
    if (readable) {
        std::size_t from = root.end;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const Tag& t = tags[i];
            if (t.kind == Tag::Close) {  // one closed that was never opened
                readable = false;
                break;
            }
            std::size_t first = i;
            Piece piece{from, t.end};
            Box b;
            std::size_t j = i;
            if (t.kind != Tag::Other && extent(svg, tags, j, Inherited{}, b)) {
                piece.known = true;
                if (!b.empty()) piece.x0 = b.x0, piece.x1 = b.x1;
                else piece.x0 = 1, piece.x1 = 0;  // draws nothing
            }
            // Wherever the reading stopped, the piece runs to the end of the element.
            if (t.kind == Tag::Open) {
                int depth = 0;
                for (j = first; j < tags.size(); ++j) {
                    if (tags[j].kind == Tag::Open) ++depth;
                    if (tags[j].kind == Tag::Close && --depth == 0) break;
                }
                if (j >= tags.size()) {
                    readable = false;
                    break;
                }
                piece.known = piece.known && tags[j].name == t.name;
            } else {
                j = first;
            }
            piece.end = tags[j].end;
            pieces.push_back(piece);
            from = piece.end;
            i = j;
        }
        if (readable) pieces.push_back(Piece{from, close});  // what follows the last element
    }
    // What is not read here cannot be told to stay near the picture: drawn whole.
    if (!readable || !withinReach(svg, tags, root.end, close, scale) || !nothingAgainstTheView(svg, tags, root.end, close) ||
        !outlinesReadable(tags))
        return false;

    // The strips: columns of about equal widths, each an SVG of the strip's width in the
    // picture's units, shown from the strip's place on, drawn at the whole picture's scale.
    int count = std::max(2, outW / kStripWidth);
    std::string heightText;
    if (!exactDecimal(fh, heightText)) return false;
    float scaleY = float(h) / fh;
    // A width in the picture's units whose scale as the loader reckons it is the whole
    // picture's, and which comes out `cols` pixels wide; 0 where there is none near. (The
    // loader's scale is a quotient of floats: for some widths in pixels no width in units
    // gives it exactly, and the join beside is moved by a column or two instead.)
    auto unitsFor = [&](int cols) {
        float guess = float(double(cols) / double(scale)), up = guess, down = guess;
        for (int step = 0; step < 200; ++step, up = std::nextafter(up, 1e30f), down = std::nextafter(down, 0.0f))
            for (float cand : {down, up}) {
                float sc = std::min(float(cols) / cand, scaleY);
                std::string txt;
                if (sc == scale && int(std::ceil(cand * sc)) == cols && exactDecimal(cand, txt)) return cand;
            }
        return 0.0f;
    };
    // The joins: each as near its even place as a width on both sides of it allows.
    const int kMostMoved = kStripWidth / 4;
    std::vector<int> joins{0};
    std::vector<float> widths;
    for (int k = 1; k <= count; ++k) {
        int even = int((long long)outW * k / count), join = -1;
        float units = 0;
        for (int d = 0; d <= kMostMoved && join < 0; ++d)
            for (int cand : {even - d, even + d}) {
                if (k == count && cand != outW) continue;  // the last strip ends at the edge
                int cols = cand - joins.back();
                if (cols < 1 || cand > outW || (units = unitsFor(cols)) == 0) continue;
                // The one before the last leaves the last a width that can be drawn too.
                if (k == count - 1 && unitsFor(outW - cand) == 0) continue;
                join = cand;
                break;
            }
        if (join < 0) return false;
        joins.push_back(join);
        widths.push_back(units);
    }
    std::string head = svg.substr(0, at);
    std::vector<Strip> strips;
    for (int k = 0; k < count; ++k) {
        Strip s;
        s.x0 = joins[std::size_t(k)];
        s.w = joins[std::size_t(k) + 1] - s.x0;
        float width = widths[std::size_t(k)];
        std::string widthText, fromText;
        // The strip's place, to a 65536th of a unit where it cannot be written to the last bit.
        float from = float(double(s.x0) / double(scale));
        if (!exactDecimal(from, fromText)) exactDecimal(float(std::ldexp(std::round(std::ldexp(double(from), 16)), -16)), fromText);
        if (width == 0 || !exactDecimal(width, widthText) || fromText.empty()) return false;
        double lo = double(s.x0) / scale, hi = double(s.x0 + s.w) / scale, margin = 3.0 / scale;
        s.svg = head + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + widthText + "\" height=\"" + heightText + "\" viewBox=\"" + fromText +
                " 0 " + widthText + " " + heightText + "\">";
        for (const Piece& p : pieces)
            if (!p.known || (p.x0 <= p.x1 && p.x1 + margin >= lo && p.x0 - margin <= hi)) s.svg.append(svg, p.begin, p.end - p.begin);
        s.svg += "</svg>";
        strips.push_back(std::move(s));
    }
    out.strips = std::move(strips);
    out.width = outW;
    out.height = outH;
    out.askH = h;
    return true;
}

SDL_Surface* SvgStrips::rasterise(const Plan& plan, std::size_t k) {
    const Strip& s = plan.strips.at(k);
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), int(s.svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* out = IMG_LoadSizedSVG_RW(rw, s.w, plan.askH);
    SDL_RWclose(rw);
    return out;
}

bool SvgStrips::place(const Plan& plan, std::size_t strip, const SDL_Surface* part, SDL_Surface* whole) {
    if (strip >= plan.strips.size() || !part || !whole) return false;
    const Strip& s = plan.strips[strip];
    if (part->w != s.w || part->h != plan.height || part->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (whole->w != plan.width || whole->h != plan.height || whole->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    auto* px = static_cast<unsigned char*>(whole->pixels);
    for (int y = 0; y < plan.height; ++y)
        std::memcpy(px + std::size_t(y) * whole->pitch + std::size_t(s.x0) * 4, static_cast<const unsigned char*>(part->pixels) + std::size_t(y) * part->pitch,
                    std::size_t(s.w) * 4);
    return true;
}

void SvgStrips::fillSeams(const Plan& plan, SDL_Surface* whole) {
    auto* px = static_cast<unsigned char*>(whole->pixels);
    const int pitch = whole->pitch, w = plan.width, h = plan.height;
    // A fully transparent pixel takes the colour of its visible neighbours (so that scaling
    // blends no black into edges); a strip saw only its own, so the columns by each join are
    // filled in again as the whole picture fills them (its neighbours to the left counted
    // from the third column on, as there).
    for (std::size_t k = 1; k < plan.strips.size(); ++k) {
        int join = plan.strips[k].x0;
        for (int x = std::max(0, join - 1); x <= std::min(w - 1, join + 1); ++x)
            for (int y = 0; y < h; ++y) {
                unsigned char* p = px + std::size_t(y) * pitch + std::size_t(x) * 4;
                if (p[3] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                auto take = [&](const unsigned char* q) {
                    if (q[3] == 0) return;
                    r += q[0], g += q[1], b += q[2], ++n;
                };
                if (x - 1 > 0) take(p - 4);
                if (x + 1 < w) take(p + 4);
                if (y - 1 > 0) take(p - pitch);
                if (y + 1 < h) take(p + pitch);
                if (n > 0) p[0] = (unsigned char)(r / n), p[1] = (unsigned char)(g / n), p[2] = (unsigned char)(b / n);
            }
    }
}

SDL_Surface* SvgStrips::join(const Plan& plan, const std::vector<SDL_Surface*>& parts) {
    if (parts.size() != plan.strips.size()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, plan.width, plan.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (std::size_t k = 0; k < parts.size(); ++k)
        if (!place(plan, k, parts[k], out)) {
            SDL_FreeSurface(out);
            return nullptr;
        }
    fillSeams(plan, out);
    return out;
}
