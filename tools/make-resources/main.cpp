// make-resources: turns the 32 x 32 text pixel maps in res/ into the icon and cursor files.
//   make-resources icon MAP.txt OUT.ico        (16, 20, 24, 32, 48 and 256 pixels: each pixel
//                                               the map's colours over its area, averaged)
//   make-resources cursor MAP.txt OUT.cur      (monochrome, hot spot at 0,0)
// Map characters: '.' transparent, '#' black, 'o' white, 'g' grey, 'r' red, 'b' blue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
using Bytes = std::vector<std::uint8_t>;
using Map = std::vector<std::string>;

struct Rgb {
    std::uint8_t r, g, b;
};

// Gives nothing for '.', but also for a character that has no place in a map; ReadMap tells the
// two apart.
std::optional<Rgb> Colour(char c) {
    switch (c) {
        case '#': return Rgb{0, 0, 0};
        case 'o': return Rgb{255, 255, 255};
        case 'g': return Rgb{192, 192, 192};
        case 'r': return Rgb{220, 0, 0};
        case 'b': return Rgb{0, 0, 128};
        default: return std::nullopt;
    }
}

// Low byte first, as icon and cursor files store numbers: 0x0102 becomes 02 01.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 bit a pixel, rows bottom up, each row a multiple of 4 bytes.
template <class Set>
Bytes BitRows(int size, Set set) {
    Bytes bits;
    // Bits rounded up to whole 32-bit words: 20 pixels take 4 bytes, 48 take 8 and 256 take 32.
    const std::size_t rowBytes = static_cast<std::size_t>((size + 31) / 32 * 4);
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
            if (set(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        bits.insert(bits.end(), row.begin(), row.end());
    }
    return bits;
}

Bytes BitRows(const Map& map, bool (*set)(char)) {
    return BitRows(kSize, [&](int x, int y) {
        return set(map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    });
}

bool Transparent(char c) { return !Colour(c).has_value(); }
bool White(char c) { return c == 'o'; }

// The 40-byte bitmap header that precedes the pixels. imageSize counts the colour rows and the
// mask, without the header or a palette.
Bytes InfoHeader(unsigned bitCount, std::uint32_t imageSize, int size = kSize) {
    Bytes h;
    Put32(h, 40);
    Put32(h, static_cast<std::uint32_t>(size));
    Put32(h, static_cast<std::uint32_t>(size * 2));  // the colour image and the mask
    Put16(h, 1);
    Put16(h, bitCount);
    Put32(h, 0);
    Put32(h, imageSize);
    for (int i = 0; i < 4; ++i) Put32(h, 0);
    return h;
}

// One picture with the values for its directory entry. Two fields have a double meaning: an icon
// holds planes and bits a pixel there, a cursor its hot spot.
struct Image {
    int size;
    std::uint8_t colours;
    std::uint16_t planesOrHotX, bitsOrHotY;
    Bytes bytes;
};

Bytes File(unsigned type, const std::vector<Image>& images) {
    Bytes out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, static_cast<unsigned>(images.size()));
    // The data begins after the 6-byte header and a 16-byte entry for each image: with six images
    // the first offset is 6 + 96 = 102.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Image& image : images) {
        // A side is stored in one byte, which cannot hold 256; the format writes that as 0.
        out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));
        out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));
        out.push_back(image.colours);
        out.push_back(0);
        Put16(out, image.planesOrHotX);
        Put16(out, image.bitsOrHotY);
        Put32(out, static_cast<std::uint32_t>(image.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    // Same order as the entries, or their offsets would point at the wrong image.
    for (const Image& image : images) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    return out;
}

// The sizes Windows asks for at 100 to 200 % and for its large views.
constexpr int kIconSizes[] = {16, 20, 24, 32, 48, 256};

struct Rgba {
    std::uint8_t b, g, r, a;
};

// Pixel (x, y) of the map drawn at `size`: the colours of the map's pixels under it, each
// weighted by the area it covers there, opaque in the part they cover.
Rgba Resampled(const Map& map, int size, int x, int y) {
    double r = 0, g = 0, b = 0, covered = 0;
    // Map pixels along one side of a drawn pixel: 2 at size 16, 1.6 at 20, 0.125 at 256.
    const double scale = static_cast<double>(kSize) / size;
    for (int my = 0; my < kSize; ++my) {
        const double top = std::max(y * scale, static_cast<double>(my));
        const double bottom = std::min((y + 1) * scale, my + 1.0);
        if (bottom <= top) continue;
        for (int mx = 0; mx < kSize; ++mx) {
            const double left = std::max(x * scale, static_cast<double>(mx));
            const double right = std::min((x + 1) * scale, mx + 1.0);
            if (right <= left) continue;
            const auto c = Colour(map[static_cast<std::size_t>(my)][static_cast<std::size_t>(mx)]);
            // A transparent pixel adds neither colour nor area, so an edge gets fainter but not
            // darker.
            if (!c) continue;
            const double area = (right - left) * (bottom - top);
            r += c->r * area;
            g += c->g * area;
            b += c->b * area;
            covered += area;
        }
    }
    // Returning here also keeps the divisions below from dividing by zero.
    if (covered == 0) return {0, 0, 0, 0};
    // Colours are divided by the covered area, opacity by the whole one: at size 16, one red map
    // pixel of four gives red 220 with opacity 255 * 1 / 4 = 63.75, rounded to 64.
    const auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(v)); };
    return {channel(b / covered), channel(g / covered), channel(r / covered),
            channel(255 * covered / (scale * scale))};
}

// The pixels are computed once, top row first, since both the colour rows and the mask read them.
Image IconImage(const Map& map, int size) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels.push_back(Resampled(map, size, x, y));
    }
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * size + x)]; };
    Bytes colour;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const Rgba p = at(x, y);
            colour.insert(colour.end(), {p.b, p.g, p.r, p.a});
        }
    }
    // The mask hides only pixels with alpha 0; a partly covered one stays in and is left to its
    // alpha.
    const Bytes mask = BitRows(size, [&](int x, int y) { return at(x, y).a == 0; });
    Bytes bytes = InfoHeader(32, static_cast<std::uint32_t>(colour.size() + mask.size()), size);
    bytes.insert(bytes.end(), colour.begin(), colour.end());
    bytes.insert(bytes.end(), mask.begin(), mask.end());
    return {size, 0, 1, 32, std::move(bytes)};
}

Bytes Icon(const Map& map) {
    std::vector<Image> images;
    for (const int size : kIconSizes) images.push_back(IconImage(map, size));
    return File(1, images);
}

Bytes Cursor(const Map& map) {
    // A pixel is a colour bit and a mask bit: black is 0 and 0, white 1 and 0, transparent 0 and
    // 1, which leaves the screen as it is.
    const Bytes colour = BitRows(map, White);
    const Bytes mask = BitRows(map, Transparent);
    Bytes image = InfoHeader(1, static_cast<std::uint32_t>(colour.size() + mask.size()));
    const std::uint8_t palette[] = {0, 0, 0, 0, 255, 255, 255, 0};  // black, white
    image.insert(image.end(), std::begin(palette), std::end(palette));
    image.insert(image.end(), colour.begin(), colour.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return File(2, {{kSize, 2, 0, 0, image}});
}

// A file that cannot be opened reads as no lines and so fails the row count. A blank line after
// the last row fails it too, as 33 rows.
std::optional<Map> ReadMap(const std::string& path) {
    std::ifstream in(path);
    Map map;
    for (std::string line; std::getline(in, line);) map.push_back(line);
    if (map.size() != kSize) return std::nullopt;
    for (const std::string& line : map) {
        if (line.size() != kSize) return std::nullopt;
        for (char c : line) {
            if (c != '.' && !Colour(c)) return std::nullopt;
        }
    }
    return map;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong arguments exit with 2, so that they differ from an unusable map or output stream,
    // which gives 1.
    if (argc != 4 || (std::string(argv[1]) != "icon" && std::string(argv[1]) != "cursor")) {
        std::cerr << "usage: make-resources icon|cursor MAP.txt OUT\n";
        return 2;
    }
    const std::optional<Map> map = ReadMap(argv[2]);
    if (!map) {
        std::cerr << "make-resources: " << argv[2] << ": not a 32 x 32 map of .#ogrb\n";
        return 1;
    }
    const Bytes bytes = std::string(argv[1]) == "icon" ? Icon(*map) : Cursor(*map);
    // Binary, because text mode on Windows would write each byte 0x0A as two bytes and shift the
    // offsets.
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
