// fontmake: renders the glyphs of a TrueType font into a glyph sheet (a PNG of white glyphs on
// transparent) and writes the bitmap font file that places them.
//
//   fontmake [options] <font.ttf> <pixel size> <font file>
//
//   --chars <text>         characters to take, UTF-8 (added to the ranges)
//   --range <from>-<to>    a range of character codes in hexadecimal, e.g. 410-44F; may repeat
//   --spacing <pixels>     CharSpacing (default 1)
//   --underline <pixels>   UnderlineDY: makes '_' the underline mark
//   --underline-color <AARRGGBB>  UnderlineColor (only with --underline)
//   --formats <16> <32>    Format16 and Format32 (default 4444 8888)
//   --sheet-width <pixels> width of the glyph sheet (default 256)
//   --bold, --italic       the font's own style applied by the renderer
//   --line <pixel size>    cells as high as the face's line at that size, each glyph on that size's
//                          baseline: a smaller face that takes the place of the larger one line for line
//
// Without --chars and --range the printable ASCII characters (20-7E) are taken. The font name may
// be a file name of the installed DejaVu or Liberation faces ("DejaVuSans.ttf"). The sheet is
// written beside the font file, named after it with ".png". Every glyph cell is the font's full
// height (with --line that size's), its top on the line's top, and as wide as the glyph's ink; the
// lead offset is the left bearing and the trail offset the rest of the advance, so the pen moves by
// the font's advance.
#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <unistd.h>  // Required for: access

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/liberation2/",
                                    "/usr/share/fonts/truetype/liberation/"};
const int kPadding = 1;
const int kMaxSheetSide = 8192;

struct Options {
  std::string font;
  int size = 0;
  std::string output;
  std::set<uint32_t> codes;
  std::string spacing = "1";
  std::string underline;
  std::string underlineColor;
  std::string format16 = "4444";
  std::string format32 = "8888";
  int sheetWidth = 256;
  int style = TTF_STYLE_NORMAL;
  // 0: the face's own line.
  int lineSize = 0;
};

struct Glyph {
  uint32_t code = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int lead = 0;
  int trail = 0;
  // ARGB rows of width x height.
  std::vector<uint32_t> pixels;
};

void usage() {
  std::fprintf(stderr,
               "usage: fontmake [--chars TEXT] [--range FROM-TO]... [--spacing N] [--underline DY "
               "[--underline-color AARRGGBB]] [--formats F16 F32] [--sheet-width W] [--bold] [--italic] "
               "[--line SIZE] <font.ttf> <pixel size> <font file>\n");
}

// Code points of UTF-8 text; malformed bytes are passed over.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    i += valid ? length : 1;
    if (valid) out.push_back(code);
  }
  return out;
}

bool parseRange(const std::string& text, std::set<uint32_t>* codes) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  char* end = nullptr;
  unsigned long from = std::strtoul(text.c_str(), &end, 16);
  if (end != text.c_str() + dash) return false;
  unsigned long to = std::strtoul(text.c_str() + dash + 1, &end, 16);
  if (*end != '\0' || dash + 1 == text.size() || from > to || to > 0x10FFFF) return false;
  for (unsigned long code = from; code <= to; ++code) codes->insert(static_cast<uint32_t>(code));
  return true;
}

bool isNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

bool parseOptions(int argc, char** argv, Options* options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--chars") {
      if (!value(&text)) return false;
      for (uint32_t code : decodeUtf8(text)) options->codes.insert(code);
    } else if (arg == "--range") {
      if (!value(&text) || !parseRange(text, &options->codes)) return false;
    } else if (arg == "--spacing") {
      if (!value(&options->spacing) || !isNumber(options->spacing)) return false;
    } else if (arg == "--underline") {
      if (!value(&options->underline) || !isNumber(options->underline)) return false;
    } else if (arg == "--underline-color") {
      if (!value(&options->underlineColor)) return false;
    } else if (arg == "--formats") {
      if (!value(&options->format16) || !value(&options->format32)) return false;
    } else if (arg == "--sheet-width") {
      if (!value(&text)) return false;
      options->sheetWidth = std::atoi(text.c_str());
      if (options->sheetWidth < 8 || options->sheetWidth > kMaxSheetSide) return false;
    } else if (arg == "--line") {
      if (!value(&text)) return false;
      options->lineSize = std::atoi(text.c_str());
      if (options->lineSize < 1 || options->lineSize > 1000) return false;
    } else if (arg == "--bold") {
      options->style |= TTF_STYLE_BOLD;
    } else if (arg == "--italic") {
      options->style |= TTF_STYLE_ITALIC;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3) return false;
  options->font = positional[0];
  options->size = std::atoi(positional[1].c_str());
  options->output = positional[2];
  if (options->size < 1 || options->size > 1000) return false;
  if (!options->underlineColor.empty() && options->underline.empty()) return false;
  if (options->codes.empty()) {
    for (uint32_t code = 0x20; code <= 0x7E; ++code) options->codes.insert(code);
  }
  return true;
}

std::string findFont(const std::string& name) {
  if (name.find('/') != std::string::npos || access(name.c_str(), R_OK) == 0) return name;
  for (const char* folder : kFontFolders) {
    std::string path = std::string(folder) + name;
    if (access(path.c_str(), R_OK) == 0) return path;
  }
  return name;
}

// The glyph's ink cropped from its rendering, with the pen movements around it, in a cell of the
// given height whose row top holds the rendering's first row.
bool renderGlyph(TTF_Font* font, uint32_t code, int height, int top, Glyph* glyph) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;
  auto at = [argb](int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x];
  };
  int rows = std::min(argb->h, height - top);
  int left = argb->w, right = -1;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (at(x, y) >> 24) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  glyph->code = code;
  if (right < 0) {
    // No ink (a space): a clear cell as wide as the advance.
    glyph->width = std::max(advance, 0);
    glyph->lead = 0;
    glyph->trail = 0;
    glyph->pixels.assign(static_cast<size_t>(glyph->width) * height, 0x00FFFFFFu);
  } else {
    // The renderer puts the pen at the surface's left edge, or further right by a negative bearing.
    int origin = std::max(0, -minX);
    glyph->width = right - left + 1;
    glyph->lead = left - origin;
    glyph->trail = advance - glyph->lead - glyph->width;
    glyph->pixels.assign(static_cast<size_t>(glyph->width) * height, 0x00FFFFFFu);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < glyph->width; ++x) {
        glyph->pixels[static_cast<size_t>(y + top) * glyph->width + x] = (at(left + x, y) & 0xFF000000u) | 0x00FFFFFFu;
      }
    }
  }
  SDL_FreeSurface(argb);
  return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t p = argb[static_cast<size_t>(y) * width + x];
        row[x * 4] = static_cast<uint8_t>(p >> 16);
        row[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 4 + 2] = static_cast<uint8_t>(p);
        row[x * 4 + 3] = static_cast<uint8_t>(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

int run(const Options& options) {
  std::string fontPath = findFont(options.font);
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), options.size);
  if (!font) {
    std::fprintf(stderr, "fontmake: cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
    return 1;
  }
  TTF_SetFontStyle(font, options.style);
  int height = TTF_FontHeight(font);
  // Rows above the face's own ascent, so that its baseline lies where the line's face has it.
  int top = 0;
  if (options.lineSize > 0) {
    TTF_Font* line = TTF_OpenFont(fontPath.c_str(), options.lineSize);
    if (!line) {
      std::fprintf(stderr, "fontmake: cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
      TTF_CloseFont(font);
      return 1;
    }
    TTF_SetFontStyle(line, options.style);
    top = TTF_FontAscent(line) - TTF_FontAscent(font);
    const int lineHeight = TTF_FontHeight(line);
    TTF_CloseFont(line);
    if (top < 0 || top + height > lineHeight) {
      std::fprintf(stderr, "fontmake: the line at %d pixels does not hold the face at %d\n", options.lineSize,
                   options.size);
      TTF_CloseFont(font);
      return 1;
    }
    height = lineHeight;
  }

  std::vector<Glyph> glyphs;
  for (uint32_t code : options.codes) {
    // The font table holds 16-bit codes.
    if (code > 0xFFFF) {
      std::fprintf(stderr, "fontmake: U+%X is beyond the font table, left out\n", code);
      continue;
    }
    if (!TTF_GlyphIsProvided32(font, code)) {
      std::fprintf(stderr, "fontmake: %s has no glyph for U+%04X, left out\n", fontPath.c_str(), code);
      continue;
    }
    Glyph glyph;
    if (renderGlyph(font, code, height, top, &glyph)) glyphs.push_back(std::move(glyph));
  }
  TTF_CloseFont(font);

  // Cells in rows, a pixel apart.
  int x = kPadding, y = kPadding;
  for (Glyph& glyph : glyphs) {
    if (glyph.width + 2 * kPadding > options.sheetWidth) {
      std::fprintf(stderr, "fontmake: U+%04X is wider than the sheet\n", glyph.code);
      return 1;
    }
    if (x + glyph.width + kPadding > options.sheetWidth) {
      x = kPadding;
      y += height + kPadding;
    }
    glyph.x = x;
    glyph.y = y;
    x += glyph.width + kPadding;
  }
  int sheetHeight = y + height + kPadding;
  if (sheetHeight > kMaxSheetSide) {
    std::fprintf(stderr, "fontmake: the glyphs do not fit a sheet %d pixels wide\n", options.sheetWidth);
    return 1;
  }
  std::vector<uint32_t> sheet(static_cast<size_t>(options.sheetWidth) * sheetHeight, 0x00FFFFFFu);
  for (const Glyph& glyph : glyphs) {
    for (int row = 0; row < height; ++row) {
      std::copy_n(glyph.pixels.begin() + static_cast<ptrdiff_t>(row) * glyph.width, glyph.width,
                  sheet.begin() + static_cast<ptrdiff_t>(glyph.y + row) * options.sheetWidth + glyph.x);
    }
  }
  std::string sheetPath = withoutExtension(options.output) + ".png";
  if (!writePng(sheetPath, options.sheetWidth, sheetHeight, sheet)) {
    std::fprintf(stderr, "fontmake: cannot write %s\n", sheetPath.c_str());
    return 1;
  }

  FILE* out = std::fopen(options.output.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "fontmake: cannot write %s\n", options.output.c_str());
    return 1;
  }
  std::fprintf(out, "; %s at %d pixels", baseName(fontPath).c_str(), options.size);
  if (options.lineSize > 0) std::fprintf(out, " on the line of %d", options.lineSize);
  std::fprintf(out, "\n[General]\nTexture = %s\nFormat16 = %s\nFormat32 = %s\nCharSpacing = %s\n",
               baseName(sheetPath).c_str(), options.format16.c_str(), options.format32.c_str(), options.spacing.c_str());
  if (!options.underline.empty()) {
    std::fprintf(out, "UnderlineDY = %s\n", options.underline.c_str());
    if (!options.underlineColor.empty()) std::fprintf(out, "UnderlineColor = %s\n", options.underlineColor.c_str());
  }
  std::fprintf(out, "\n[Charlist]\n");
  for (const Glyph& glyph : glyphs) {
    std::fprintf(out, "%X = %d %d %d %d %d %d\n", glyph.code, glyph.x, glyph.y, glyph.width, height, glyph.lead,
                 glyph.trail);
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "fontmake: cannot write %s\n", options.output.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, &options)) {
    usage();
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "fontmake: %s\n", TTF_GetError());
    return 1;
  }
  int result = run(options);
  TTF_Quit();
  return result;
}
