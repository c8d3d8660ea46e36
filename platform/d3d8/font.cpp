// D3DX fonts on SDL2_ttf with the installed free faces. A line of text is rendered once into a
// white texture and drawn tinted; the last few lines are kept, since callers draw the same
// captions every frame.
#include "platform/d3d8/internal.h"

#include <SDL.h>      // Required for: SDL_Texture, SDL_CreateTextureFromSurface
#include <SDL_ttf.h>  // Required for: TTF_OpenFont, TTF_RenderUTF8_Blended

#include <iconv.h>   // Required for: iconv (Windows-1251 text)
#include <unistd.h>  // Required for: access

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <string>

namespace qpd3d {
namespace {
// Lines cached per font; once the cache holds this many, rendering a new line drops the one used
// longest ago.
const size_t kCachedLines = 64;
// Cell height used when the LOGFONT asks for height 0.
const LONG kDefaultCellHeight = 16;

// Bytes 0x80-0xFF of Windows-1251 as UTF-8, made once by iconv.
const std::string& cp1251High(unsigned char byte) {
  // Built once, on first use; C++ makes this static initialisation thread-safe.
  static const std::vector<std::string> table = [] {
    // Every entry starts as "?", which stays when iconv lacks CP1251 or cannot convert that byte.
    std::vector<std::string> out(128, "?");
    iconv_t convert = iconv_open("UTF-8", "CP1251");
    if (convert == reinterpret_cast<iconv_t>(-1)) return out;
    for (int i = 0; i < 128; ++i) {
      char in[1] = {static_cast<char>(0x80 + i)};
      char buffer[8] = {};
      char* inAt = in;
      char* outAt = buffer;
      size_t inLeft = 1, outLeft = sizeof buffer;
      if (iconv(convert, &inAt, &inLeft, &outAt, &outLeft) != static_cast<size_t>(-1)) {
        // The converted length is the part of the 8-byte buffer that iconv used.
        out[i].assign(buffer, sizeof buffer - outLeft);
      }
      // Resets the converter's state, so one byte's failure does not carry into the next.
      iconv(convert, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(convert);
    return out;
  }();
  // Callers pass only bytes of 0x80 and above; a lower byte would index before the table.
  return table[byte - 0x80];
}

bool validUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and a
    // stray continuation byte or 0xF8 and above gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text fails, so a truncated caption is read as
    // Windows-1251.
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// The layer's 8-bit text is UTF-8; text that is not valid UTF-8 is read as Windows-1251, the code
// page of the engine's own captions.
std::string toUtf8(const char* text, size_t length) {
  std::string raw(text, length);
  // Text that is already valid UTF-8, ASCII and empty text included, is returned unchanged.
  if (validUtf8(raw)) return raw;
  std::string out;
  // Reserves room for each byte to grow to two; the string still grows if a mapping is longer.
  out.reserve(length * 2);
  for (unsigned char byte : raw) {
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      out += cp1251High(byte);
    }
  }
  return out;
}

// The face files for a face name: metric-compatible Liberation faces for the common Windows
// families, DejaVu for everything else (it covers Latin and Cyrillic).
std::vector<std::string> faceFiles(const char* faceName, bool bold, bool italic) {
  std::string name;
  // Lowercased so the family words below match in any case.
  for (const char* c = faceName; *c; ++c) name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  enum Family { kSans, kSerif, kMono } family = kSans;
  // A name containing sans stays sans even when it also says serif; mono words are checked first,
  // so "Courier" is mono.
  if (has("courier") || has("mono") || has("console")) {
    family = kMono;
  } else if (!has("sans") && (has("times") || has("serif") || has("roman") || has("georgia"))) {
    family = kSerif;
  }
  const char* liberation[3] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
  const char* dejavu[3] = {"DejaVuSans", "DejaVuSerif", "DejaVuSansMono"};
  // Liberation always has a style suffix, Regular included; DejaVu's plain file has none, and its
  // sans and mono faces slant as Oblique.
  std::string liberationStyle = bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "-Regular";
  std::string dejavuStyle = bold && italic ? (family == kSerif ? "-BoldItalic" : "-BoldOblique")
                            : bold         ? "-Bold"
                            : italic       ? (family == kSerif ? "-Italic" : "-Oblique")
                                           : "";
  std::vector<std::string> files;
  // Serif and mono faces, and sans names containing arial, helvetica or liberation, try Liberation
  // before DejaVu; any other sans name gets DejaVu first.
  bool liberationFirst = family != kSans || has("arial") || has("helvetica") || has("liberation");
  // The liberation2 directory is tried before liberation. A bold sans face with arial in its name
  // gives LiberationSans-Bold.ttf under liberation2, then under liberation, then
  // DejaVuSans-Bold.ttf.
  std::vector<std::string> liberationFiles = {
      "/usr/share/fonts/truetype/liberation2/" + std::string(liberation[family]) + liberationStyle + ".ttf",
      "/usr/share/fonts/truetype/liberation/" + std::string(liberation[family]) + liberationStyle + ".ttf"};
  std::vector<std::string> dejavuFiles = {"/usr/share/fonts/truetype/dejavu/" + std::string(dejavu[family]) +
                                          dejavuStyle + ".ttf"};
  const auto& first = liberationFirst ? liberationFiles : dejavuFiles;
  const auto& second = liberationFirst ? dejavuFiles : liberationFiles;
  files.insert(files.end(), first.begin(), first.end());
  files.insert(files.end(), second.begin(), second.end());
  return files;
}

class Font final : public ComObject<ID3DXFont>, public DeviceChild {
 public:
  static HRESULT create(Device* device, const LOGFONTA& logFont, Font** font) {
    *font = nullptr;
    // SDL_ttf is started with the first font; if it cannot start, no font is made.
    if (!TTF_WasInit() && TTF_Init() != 0) return D3DERR_NOTAVAILABLE;
    // One byte longer than lfFaceName, so the name is terminated even when it fills all
    // LF_FACESIZE characters.
    char faceName[LF_FACESIZE + 1] = {};
    std::copy(logFont.lfFaceName, logFont.lfFaceName + LF_FACESIZE, faceName);
    // Weights of 600 and up count as bold.
    bool bold = logFont.lfWeight >= 600;
    bool italic = logFont.lfItalic != 0;
    LONG height = logFont.lfHeight == 0 ? kDefaultCellHeight : logFont.lfHeight;
    // Either sign gives its magnitude as the first pixel size; a positive height is corrected to a
    // cell height below.
    int size = static_cast<int>(height < 0 ? -height : height);
    // Sizes above 1000 are refused before any face file is opened.
    if (size > 1000) return D3DERR_INVALIDCALL;

    TTF_Font* face = nullptr;
    int styleFromFile = TTF_STYLE_NORMAL;
    // The first pass opens a styled file such as -Bold. If none opens, the second pass takes the
    // regular file and has SDL_ttf apply the style itself.
    for (bool styled : {true, false}) {
      for (const std::string& file : faceFiles(faceName, styled && bold, styled && italic)) {
        // Missing or unreadable files are skipped without asking TTF_OpenFont.
        if (access(file.c_str(), R_OK) != 0) continue;
        face = TTF_OpenFont(file.c_str(), size);
        if (face) break;
      }
      if (face) {
        // Style bits are set only for a regular file, so a file that is already bold is not
        // emboldened again.
        if (!styled) styleFromFile = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        break;
      }
    }
    if (!face) return D3DERR_NOTAVAILABLE;
    // A positive height is the cell (ascent + descent), not the em size.
    if (height > 0 && TTF_FontHeight(face) > 0 && TTF_FontHeight(face) != size) {
      // Scales so the cell matches the request: size 16 with a font height of 19 becomes 16*16/19
      // = 13, and never less than 1.
      int scaled = std::max(1, size * size / TTF_FontHeight(face));
      TTF_SetFontSize(face, scaled);
    }
    int style = styleFromFile;
    if (logFont.lfUnderline) style |= TTF_STYLE_UNDERLINE;
    if (logFont.lfStrikeOut) style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(face, style);

    Font* created = new Font;
    created->m_device = device;
    created->m_face = face;
    // The reference keeps the device alive while the font exists; attaching makes the device call
    // dropRenderer before its renderer goes.
    device->AddRef();
    device->attach(created);
    *font = created;
    return D3D_OK;
  }

  HRESULT Begin() override { return D3D_OK; }
  HRESULT End() override { return D3D_OK; }

  INT DrawTextA(LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR color) override {
    // Null text or a null rectangle draws nothing and reports height 0.
    if (!text || !rect) return 0;
    // A negative count means the text runs to its terminator.
    size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    std::string utf8 = toUtf8(text, length);
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on newline: "A\nB\n" gives A, B and an empty last line, so its height is three line
    // heights.
    for (size_t at; (at = utf8.find('\n', start)) != std::string::npos; start = at + 1) {
      lines.push_back(utf8.substr(start, at - start));
    }
    lines.push_back(utf8.substr(start));
    int lineHeight = TTF_FontHeight(m_face);
    int height = lineHeight * static_cast<int>(lines.size());

    // DT_CALCRECT only measures: right and bottom move to fit the widest line and all the lines,
    // and nothing is drawn.
    if (format & DT_CALCRECT) {
      int widest = 0;
      for (std::string& line : lines) {
        // A carriage return before the newline is dropped, so CRLF text measures and draws like LF
        // text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int width = 0;
        if (!line.empty() && TTF_SizeUTF8(m_face, line.c_str(), &width, nullptr) == 0) widest = std::max(widest, width);
      }
      rect->right = rect->left + widest;
      rect->bottom = rect->top + height;
      return height;
    }

    SDL_Rect clip{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    bool clipped = !(format & DT_NOCLIP);
    // Unless DT_NOCLIP is given, an empty or inverted rectangle draws nothing but still reports
    // the text's height.
    if (clipped && (clip.w <= 0 || clip.h <= 0)) return height;
    SDL_Color tint = sdlColor(color);
    // Each line starts at rect->left, one font height below the previous one; empty lines only
    // move y down.
    int y = rect->top;
    for (std::string& line : lines) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) drawLine(line, static_cast<float>(rect->left), static_cast<float>(y), tint, clipped ? &clip : nullptr);
      y += lineHeight;
    }
    return height;
  }

  void dropRenderer() override {
    // Destroys the cached textures while the renderer still exists; the lines are rendered again
    // at the next draw that has a renderer.
    for (Line& line : m_lines) SDL_DestroyTexture(line.texture);
    m_lines.clear();
  }

 private:
  struct Line {
    std::string text;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  Font() = default;
  ~Font() override {
    dropRenderer();
    if (m_face) TTF_CloseFont(m_face);
    // Undoes create in reverse: the device stops notifying this font, then gives up the font's
    // reference.
    m_device->detach(this);
    m_device->Release();
  }

  void drawLine(const std::string& text, float x, float y, SDL_Color tint, const SDL_Rect* clip) {
    const Line* line = rendered(text);
    if (!line) return;
    SDL_Rect texels{0, 0, line->width, line->height};
    SDL_FRect destination{x, y, static_cast<float>(line->width), static_cast<float>(line->height)};
    // No Texture is passed as texels, so the line has only its SDL texture and SDL draws it.
    m_device->drawTexture(line->texture, nullptr, texels, destination, 0.0, SDL_FPoint{0, 0}, SDL_FLIP_NONE, tint, clip);
  }

  const Line* rendered(const std::string& text) {
    SDL_Renderer* renderer = m_device->renderer();
    // Without a renderer (window or device gone), nothing is rendered or cached.
    if (!renderer) return nullptr;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
      if (it->text == text) {
        // A hit moves the line to the front, so the back always holds the line used longest ago.
        m_lines.splice(m_lines.begin(), m_lines, it);
        return &m_lines.front();
      }
    }
    // Rendered in white so the tint given to drawTexture colours it; the cache key is the text
    // alone, whatever the colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(m_face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size is taken before the surface is freed.
    Line line{text, texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // A failed texture leaves the cache as it was and the line undrawn.
    if (!texture) return nullptr;
    // Eviction happens only once a new texture exists to take the slot.
    if (m_lines.size() >= kCachedLines) {
      SDL_DestroyTexture(m_lines.back().texture);
      m_lines.pop_back();
    }
    m_lines.push_front(line);
    // The pointer stays valid until this line is evicted, since list nodes do not move when
    // spliced or inserted.
    return &m_lines.front();
  }

  Device* m_device = nullptr;
  TTF_Font* m_face = nullptr;
  std::list<Line> m_lines;
};
}  // namespace
}  // namespace qpd3d

HRESULT D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* logFont, ID3DXFont** font) {
  if (!font) return D3DERR_INVALIDCALL;
  *font = nullptr;
  // The out pointer was cleared first, so every failure leaves it null; only this layer's devices
  // can own a font, so any other device, or null, is refused.
  qpd3d::Device* owner = dynamic_cast<qpd3d::Device*>(device);
  if (!owner || !logFont) return D3DERR_INVALIDCALL;
  qpd3d::Font* created = nullptr;
  HRESULT result = qpd3d::Font::create(owner, *logFont, &created);
  if (SUCCEEDED(result)) *font = created;
  return result;
}
