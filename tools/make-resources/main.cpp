// make-resources: turns the 32 x 32 text pixel maps in res/ into the icon and cursor files.
//   make-resources icon MAP.txt OUT.ico
//   make-resources cursor MAP.txt OUT.cur      (monochrome, hot spot at 0,0)
// Map characters: '.' transparent, '#' black, 'o' white, 'g' grey, 'r' red, 'b' blue.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Width and height of the maps. A row of 1-bit pixels is 32 / 8 = 4 bytes, just the multiple of
// four that bitmap rows need; a size that is no multiple of 32 would need padding in BitRows.
constexpr int kSize = 32;
using Bytes = std::vector<std::uint8_t>;
using Map = std::vector<std::string>;

struct Rgb {
    std::uint8_t r, g, b;
};

// Gives nullopt for '.' and for unknown characters alike; ReadMap tells the two apart.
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

// Low byte first, as the file formats require. Bits above the lower 16 are lost, so v must fit in
// them.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 bit a pixel, rows bottom up, each row 4 bytes.
Bytes BitRows(const Map& map, bool (*set)(char)) {
    Bytes bits;
    for (int y = kSize - 1; y >= 0; --y) {
        std::array<std::uint8_t, kSize / 8> row{};
        for (int x = 0; x < kSize; ++x) {
            if (set(map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])) {
                // The leftmost pixel is the highest bit: x = 10 falls in byte 1 with 0x80 >> 2 =
                // 0x20.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        bits.insert(bits.end(), row.begin(), row.end());
    }
    return bits;
}

// A set bit in the mask leaves the screen showing through.
bool Transparent(char c) { return !Colour(c).has_value(); }
bool White(char c) { return c == 'o'; }

// The 40-byte bitmap header that starts the image in both formats.
Bytes InfoHeader(unsigned bitCount, std::uint32_t imageSize) {
    Bytes h;
    Put32(h, 40);
    Put32(h, kSize);
    Put32(h, kSize * 2);  // the colour image and the mask
    Put16(h, 1);
    Put16(h, bitCount);
    Put32(h, 0);
    Put32(h, imageSize);
    // Resolution and colour counts left at zero; for a 1-bit image this means the full palette of
    // two.
    for (int i = 0; i < 4; ++i) Put32(h, 0);
    return h;
}

// Puts the directory in front of a single image. The two 16-bit values are planes and bits a pixel
// for an icon (type 1) but the hot spot for a cursor (type 2).
Bytes File(unsigned type, std::uint16_t planesOrHotX, std::uint16_t bitsOrHotY,
           std::uint8_t colours, const Bytes& image) {
    Bytes out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(colours);
    out.push_back(0);
    Put16(out, planesOrHotX);
    Put16(out, bitsOrHotY);
    Put32(out, static_cast<std::uint32_t>(image.size()));
    // Where the image starts: 6 bytes of header and 16 for the one entry.
    Put32(out, 22);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes Icon(const Map& map) {
    Bytes pixels;
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            const auto c = Colour(map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            // Pixels are stored blue, green, red, alpha, in rows from the bottom up like the mask.
            // They come to 32 * 32 * 4 = 4096 bytes, the mask to 128.
            pixels.push_back(c ? c->b : 0);
            pixels.push_back(c ? c->g : 0);
            pixels.push_back(c ? c->r : 0);
            pixels.push_back(c ? 255 : 0);
        }
    }
    const Bytes mask = BitRows(map, Transparent);
    Bytes image = InfoHeader(32, static_cast<std::uint32_t>(pixels.size() + mask.size()));
    image.insert(image.end(), pixels.begin(), pixels.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return File(1, 1, 32, 0, image);
}

// Each pixel is a pair of bits: black is colour 0 and mask 0, white 1 and 0, transparent 0 and 1.
// Grey, red and blue are neither white nor transparent, so they come out black.
Bytes Cursor(const Map& map) {
    const Bytes colour = BitRows(map, White);
    const Bytes mask = BitRows(map, Transparent);
    Bytes image = InfoHeader(1, static_cast<std::uint32_t>(colour.size() + mask.size()));
    const std::uint8_t palette[] = {0, 0, 0, 0, 255, 255, 255, 0};  // black, white
    // The palette goes between header and pixels. The header's image size leaves it out, 256 bytes
    // here, while the size in the directory covers everything: 40 + 8 + 256 = 304.
    image.insert(image.end(), std::begin(palette), std::end(palette));
    image.insert(image.end(), colour.begin(), colour.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return File(2, 0, 0, 2, image);
}

// Accepts exactly 32 lines of 32 known characters, which lets BitRows and Icon index the map
// without checks. A file that cannot be opened yields no lines and is refused by the same count. A
// carriage return left at the end of a line makes it 33 long and is refused too.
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

// Ends with 2 for a wrong call and 1 for a bad map or a failed output.
int main(int argc, char** argv) {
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
    // Opened after the map has been accepted, so a bad map leaves an existing output file alone.
    // Binary mode keeps bytes of value 10 from being widened to two on Windows.
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
