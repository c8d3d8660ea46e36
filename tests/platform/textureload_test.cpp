/*
 * Builds PNG, JPEG, BMP and TGA files in memory, loads them through
 * D3DXCreateTextureFromFileInMemoryEx, and checks the texels stored, the format chosen, the image
 * info reported, and the refusal of oversized, damaged and mutated files. The fixture's load
 * wrapper records every texture it gets back, so TearDown releases them all before the device
 * fixture's own teardown. texel locks a single texel of level 0 and reads it back as stored.
 * argbOf turns a Picture pixel into the ARGB value the loader should produce, and encodeBmp,
 * encodeTga and withClaimedSize build the files the cases feed in.
 */
#include "platform/d3dx8.h"
#include "tests/platform/device_fixture.h"
#include "tests/support/image_fixture.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

using qp2dtest::Picture;

namespace {
class TextureLoad : public qp2dtest::DeviceFixture {
 protected:
  // Each texture the wrapper recorded is released here, before the base fixture's teardown runs.
  void TearDown() override {
    for (IDirect3DTexture8* made : loaded) made->Release();
    DeviceFixture::TearDown();
  }

  // Passes the default width and height so the file's own size is used, plus one mip level, no
  // usage, the managed pool, no filtering and no colour key; info may be null.
  HRESULT load(const std::vector<uint8_t>& file, D3DFORMAT format, IDirect3DTexture8** texture,
               D3DXIMAGE_INFO* info = nullptr) {
    *texture = nullptr;
    HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
        device, file.data(), static_cast<UINT>(file.size()), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, format, D3DPOOL_MANAGED,
        D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, info, nullptr, texture);
    // A texture is recorded whatever the result, so one handed back together with an error is
    // still released; clearing *texture first keeps an untouched pointer from being recorded.
    if (*texture) loaded.push_back(*texture);
    return result;
  }

  // Texel (x, y) of level 0 as stored: 32 or 16 bits.
  static uint32_t texel(IDirect3DTexture8* texture, int x, int y) {
    // The level's format decides the copy size: 4 bytes for the two 8888 formats, 2 for the 16-bit
    // formats these tests use.
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    // Locking a one-texel rectangle makes pBits point straight at (x, y), so the pitch is not
    // needed.
    RECT one{x, y, x + 1, y + 1};
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, &one, D3DLOCK_READONLY), D3D_OK);
    uint32_t value = 0;
    // In the 2-byte case the upper half of the zeroed value stays zero on a little-endian host,
    // which is what the expected 16-bit values rely on.
    std::memcpy(&value, locked.pBits, desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8 ? 4 : 2);
    texture->UnlockRect(0);
    return value;
  }

  std::vector<IDirect3DTexture8*> loaded;
};

// The ARGB value of pixel (x, y) of an 8-bit picture of 1 to 4 channels.
uint32_t argbOf(const Picture& picture, uint32_t x, uint32_t y) {
  // Samples are packed row by row with channels interleaved: pixel (2, 1) of a 5-wide RGBA picture
  // starts at (1 * 5 + 2) * 4 = 28.
  const uint8_t* s = &picture.samples[(static_cast<size_t>(y) * picture.width + x) * picture.channels];
  switch (picture.channels) {
    // Multiplying by 0x010101 copies the grey into red, green and blue (0x40 becomes 0x404040),
    // with opaque alpha.
    case 1: return 0xFF000000u | s[0] * 0x010101u;
    // In grey-plus-alpha pictures the second sample is the alpha.
    case 2: return static_cast<uint32_t>(s[1]) << 24 | s[0] * 0x010101u;
    case 3: return 0xFF000000u | s[0] << 16 | s[1] << 8 | s[2];
    // Four channels are stored as R, G, B, A.
    default: return static_cast<uint32_t>(s[3]) << 24 | s[0] << 16 | s[1] << 8 | s[2];
  }
}

// A JPEG file of a picture and the pixels it decodes to, which JPEG changes a little.
struct Jpeg {
  std::vector<uint8_t> file;
  // The decoded pixels, not the source picture, are the expectation, because JPEG is lossy; if
  // decoding fails the EXPECT fails and this stays empty.
  Picture decoded;
};
Jpeg jpegOf(const Picture& picture) {
  Jpeg jpeg{qp2dtest::encodeJpeg(picture), {}};
  EXPECT_TRUE(qp2dtest::decodeJpeg(jpeg.file, &jpeg.decoded));
  return jpeg;
}

// 24-bit bottom-up BMP of an RGB picture.
std::vector<uint8_t> encodeBmp(const Picture& picture) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while
  // a width of 4 needs 12 and takes 12.
  uint32_t row = (picture.width * 3 + 3) & ~3u;
  // 54 is the 14-byte file header plus the 40-byte info header, with no palette.
  uint32_t size = 54 + row * picture.height;
  std::vector<uint8_t> file(size, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&file[at], &v, 2); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, size);
  // Header fields are copied in host byte order, matching BMP's little-endian layout on a
  // little-endian host; offset 10 holds the start of the pixel data and offset 14 the info header
  // size.
  put32(10, 54);
  put32(14, 40);
  put32(18, picture.width);
  // A positive height marks the rows as stored bottom-up.
  put32(22, picture.height);
  put16(26, 1);
  put16(28, 24);
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      uint32_t argb = argbOf(picture, x, y);
      // Picture row y goes to file row height - 1 - y because of the bottom-up order.
      uint8_t* out = &file[54 + (picture.height - 1 - y) * row + x * 3];
      // BMP stores each pixel as blue, green, red.
      out[0] = static_cast<uint8_t>(argb);
      out[1] = static_cast<uint8_t>(argb >> 8);
      out[2] = static_cast<uint8_t>(argb >> 16);
    }
  }
  return file;
}

// Uncompressed 32-bit top-down TGA of an RGBA picture.
std::vector<uint8_t> encodeTga(const Picture& picture) {
  std::vector<uint8_t> file(18, 0);
  // Image type 2 is uncompressed true colour; there is no ID field and no colour map, so pixels
  // follow the 18-byte header directly.
  file[2] = 2;
  // Width and height are 16-bit little-endian, so sides above 65535 cannot be written.
  file[12] = static_cast<uint8_t>(picture.width);
  file[13] = static_cast<uint8_t>(picture.width >> 8);
  file[14] = static_cast<uint8_t>(picture.height);
  file[15] = static_cast<uint8_t>(picture.height >> 8);
  file[16] = 32;
  file[17] = 0x28;  // 8 alpha bits, top-left origin
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      uint32_t argb = argbOf(picture, x, y);
      // Shifts 0, 8, 16 and 24 emit B, G, R, A, the byte order TGA uses for 32-bit pixels.
      for (int shift : {0, 8, 16, 24}) file.push_back(static_cast<uint8_t>(argb >> shift));
    }
  }
  return file;
}

// Writes value most significant byte first, as PNG stores its numbers.
void putBig32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A PNG whose IHDR claims another size, with a valid checksum.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // After the 8-byte signature come the IHDR length and type, so the width sits at offset 16 and
  // the height at 20.
  putBig32(png, 16, width);
  putBig32(png, 20, height);
  // The CRC covers the 4-byte type and the 13 data bytes from offset 12 (17 bytes) and is stored
  // right after them at 29.
  putBig32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}
}  // namespace

TEST_F(TextureLoad, PngTexelsInEveryFormatDropLowBits) {
  Picture picture = qp2dtest::patternPicture(5, 3, 4);
  // Sample 3 is the first pixel's alpha; 0x7F sits just under the 128 threshold at which A1R5G5B5
  // sets its alpha bit.
  picture.samples[3] = 0x7F;  // alpha of the first pixel below half
  std::vector<uint8_t> file = qp2dtest::encodePng(picture);
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4}) {
    IDirect3DTexture8* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(load(file, format, &texture, &info), D3D_OK) << format;
    EXPECT_EQ(info.Width, 5u);
    EXPECT_EQ(info.Height, 3u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    // For an RGBA PNG the source format is reported as A8R8G8B8 whatever format the texture is
    // created in.
    EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, format);
    EXPECT_EQ(desc.Width, 5u);
    for (uint32_t y = 0; y < 3; ++y) {
      for (uint32_t x = 0; x < 5; ++x) {
        uint32_t argb = argbOf(picture, x, y);
        uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        uint32_t expected = argb;
        switch (format) {
          case D3DFMT_X8R8G8B8: expected = argb | 0xFF000000u; break;
          // Low bits are dropped, not rounded: r 0xFF, g 0x80, b 0x10 gives 31 << 11 | 32 << 5 | 2
          // = 0xFC02.
          case D3DFMT_R5G6B5: expected = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; break;
          // The one alpha bit is set only from 128 up, so the first pixel's 0x7F gives 0 there.
          case D3DFMT_A1R5G5B5: expected = (a >= 128 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; break;
          case D3DFMT_A4R4G4B4: expected = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4; break;
          default: break;
        }
        EXPECT_EQ(texel(texture, static_cast<int>(x), static_cast<int>(y)), expected) << format << " " << x << "," << y;
      }
    }
  }
}

TEST_F(TextureLoad, EachKindOfFileGivesItsPixelsAndOwnFormat) {
  // The last argument is the seed, so each picture's values differ from the others'.
  Picture grey = qp2dtest::patternPicture(4, 4, 1, 1);
  Picture greyAlpha = qp2dtest::patternPicture(4, 4, 2, 2);
  Picture rgb = qp2dtest::patternPicture(4, 4, 3, 3);
  Picture rgba = qp2dtest::patternPicture(4, 4, 4, 4);
  // 16 bits per sample: each 8-bit sample doubled (big-endian), so stripping gives it back.
  Picture deep = rgba;
  deep.samples.clear();
  // Every sample's low byte is 0x55, and the case below expects rgba itself, so only the high byte
  // may reach the texel.
  for (uint8_t sample : rgba.samples) deep.samples.insert(deep.samples.end(), {sample, 0x55});
  const Jpeg jpeg = jpegOf(rgb);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const Picture* expected;
    D3DFORMAT own;
    D3DXIMAGE_FILEFORMAT kind;
  } cases[] = {
      {"grey png", qp2dtest::encodePng(grey), &grey, D3DFMT_X8R8G8B8, D3DXIFF_PNG},
      {"grey+alpha png", qp2dtest::encodePng(greyAlpha), &greyAlpha, D3DFMT_A8R8G8B8, D3DXIFF_PNG},
      {"rgb png", qp2dtest::encodePng(rgb), &rgb, D3DFMT_X8R8G8B8, D3DXIFF_PNG},
      {"16-bit png", qp2dtest::encodePng(deep, 16), &rgba, D3DFMT_A8R8G8B8, D3DXIFF_PNG},
      {"jpeg", jpeg.file, &jpeg.decoded, D3DFMT_X8R8G8B8, D3DXIFF_JPG},
      {"bmp", encodeBmp(rgb), &rgb, D3DFMT_X8R8G8B8, D3DXIFF_BMP},
      {"tga", encodeTga(rgba), &rgba, D3DFMT_A8R8G8B8, D3DXIFF_TGA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IDirect3DTexture8* texture = nullptr;
    D3DXIMAGE_INFO info{};
    // D3DFMT_UNKNOWN lets the loader pick a format: X8R8G8B8 for files without alpha and A8R8G8B8
    // for those with it.
    ASSERT_EQ(load(c.file, D3DFMT_UNKNOWN, &texture, &info), D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, c.kind);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, c.own);
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 4; ++x) {
        // argbOf gives opaque alpha to pictures without alpha, so in X8R8G8B8 textures the unused
        // top byte must read 0xFF.
        EXPECT_EQ(texel(texture, static_cast<int>(x), static_cast<int>(y)), argbOf(*c.expected, x, y)) << x << "," << y;
      }
    }
  }
}

// A loaded picture drawn over red at full alpha covers it only where it is opaque, whatever its
// file and the format it was loaded into; a texel written translucent later lets the red through.
TEST_F(TextureLoad, ADrawnPictureCoversWhatIsUnderItOnlyWhereOpaque) {
  Picture rgb = qp2dtest::patternPicture(4, 4, 3, 5);
  Picture opaqueRgba = qp2dtest::patternPicture(4, 4, 4, 6);
  // Every fourth sample from index 3 is an alpha, and forcing them all to 0xFF makes the picture
  // fully opaque.
  for (size_t i = 3; i < opaqueRgba.samples.size(); i += 4) opaqueRgba.samples[i] = 0xFF;
  Picture halfLast = opaqueRgba;
  halfLast.samples.back() = 0x80;  // the last texel, (3, 3)
  const Jpeg jpeg = jpegOf(rgb);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const Picture* expected;
    D3DFORMAT format;
  } cases[] = {
      {"jpeg as 8888", jpeg.file, &jpeg.decoded, D3DFMT_A8R8G8B8},
      {"rgb png as 8888", qp2dtest::encodePng(rgb), &rgb, D3DFMT_A8R8G8B8},
      {"opaque rgba png", qp2dtest::encodePng(opaqueRgba), &opaqueRgba, D3DFMT_A8R8G8B8},
      {"rgba png, last texel half", qp2dtest::encodePng(halfLast), &halfLast, D3DFMT_A8R8G8B8},
      {"rgba png as 4444, last texel half", qp2dtest::encodePng(halfLast), &halfLast, D3DFMT_A4R4G4B4},
  };
  const uint32_t red = 0xFFFF0000;
  // Clears to red, draws the texture at the origin with a white modulate colour, and returns the
  // presented frame for at() to read.
  auto drawn = [&](IDirect3DTexture8* texture) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, red, 1.0f, 0);
    D3DXVECTOR2 origin{0.0f, 0.0f};
    sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
    return present();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(load(c.file, c.format, &texture), D3D_OK);
    // A4R4G4B4 keeps 4 bits per channel, so truncation alone can cost up to 15; 2 covers rounding
    // in the blend.
    const int tolerance = c.format == D3DFMT_A4R4G4B4 ? 17 : 2;
    std::vector<uint32_t> frame = drawn(texture);
    EXPECT_TRUE(qp2dtest::nearColor(at(frame, 0, 0), argbOf(*c.expected, 0, 0), tolerance));
    const uint32_t last = argbOf(*c.expected, 3, 3);
    const uint32_t alpha = last >> 24;
    uint32_t blended = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
      const uint32_t under = red >> shift & 0xFF, over = last >> shift & 0xFF;
      // Blends the last texel over red with rounding: over 64 at alpha 128 gives (64 * 128 + 255 *
      // 127 + 127) / 255 = 159. For opaque cases alpha 255 leaves the texel's own value.
      blended |= (over * alpha + under * (255 - alpha) + 127) / 255 << shift;
    }
    EXPECT_TRUE(qp2dtest::nearColor(at(frame, 3, 3), blended, tolerance));

    // Only 8888 textures are written below, since the write stores 4 bytes.
    if (c.format != D3DFMT_A8R8G8B8) continue;
    D3DLOCKED_RECT locked{};
    RECT first{0, 0, 1, 1};
    ASSERT_EQ(texture->LockRect(0, &locked, &first, 0), D3D_OK);
    // Alpha 0 with blue makes the texel fully transparent, so with blending the red clear must
    // show through unchanged.
    const uint32_t clearBlue = 0x000000FF;
    std::memcpy(locked.pBits, &clearBlue, 4);
    texture->UnlockRect(0);
    EXPECT_EQ(at(drawn(texture), 0, 0), red);
  }
}

TEST_F(TextureLoad, OversizedDamagedAndHostileFilesAreRefused) {
  Picture small = qp2dtest::patternPicture(16, 16, 3);
  std::vector<uint8_t> png = qp2dtest::encodePng(small);
  std::vector<uint8_t> jpeg = qp2dtest::encodeJpeg(small);
  std::vector<uint8_t> bmp = encodeBmp(small);
  std::vector<uint8_t> hugeBmp = bmp;
  uint32_t side = 9000;
  // Offsets 18 and 22 are the BMP width and height; 9000 is above the 8192 limit while the data
  // still holds only 16 x 16.
  std::memcpy(&hugeBmp[18], &side, 4);
  std::memcpy(&hugeBmp[22], &side, 4);
  // An ancillary chunk claiming almost 2 GB right after the header.
  std::vector<uint8_t> hostile(png.begin(), png.begin() + 33);
  // The first 33 bytes are the signature and the IHDR chunk; the inserted length 0x7FFFFFF0 is
  // followed by a tEXt type and only two of the claimed bytes.
  hostile.insert(hostile.end(), {0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't', 'a', 'b'});
  // 0x5A bytes carry no PNG, JPEG or BMP signature, and they must not pass as a TGA either.
  std::vector<uint8_t> garbage(300, 0x5A);

  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"png wider than 8192", qp2dtest::encodePng(qp2dtest::patternPicture(8193, 1, 1))},
      {"jpeg higher than 8192", qp2dtest::encodeJpeg(qp2dtest::patternPicture(1, 8193, 1))},
      {"bmp header of 9000", hugeBmp},
      {"png claiming 8192 x 8192 in a few bytes", withClaimedSize(png, 8192, 8192)},
      {"png cut in its data", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"png without its end", std::vector<uint8_t>(png.begin(), png.end() - 12)},
      {"jpeg cut in its data", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
      {"bmp cut in its data", std::vector<uint8_t>(bmp.begin(), bmp.begin() + bmp.size() / 2)},
      {"png with a hostile chunk length", hostile},
      {"neither picture nor tga", garbage},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IDirect3DTexture8* texture = nullptr;
    // Every case must give exactly D3DXERR_INVALIDDATA and leave the texture null.
    EXPECT_EQ(load(c.file, D3DFMT_A8R8G8B8, &texture), D3DXERR_INVALIDDATA);
    EXPECT_EQ(texture, nullptr);
  }
  // The largest side is still taken.
  IDirect3DTexture8* texture = nullptr;
  // A side of exactly 8192 is allowed; the limit applies only above it.
  EXPECT_EQ(load(qp2dtest::encodePng(qp2dtest::patternPicture(8192, 1, 1)), D3DFMT_R5G6B5, &texture), D3D_OK);
}

TEST_F(TextureLoad, ProgressiveJpegsAreTakenUpToAThousandScans) {
  Picture picture = qp2dtest::patternPicture(16, 16, 3);
  // The script has 1 DC scan plus 3 channels x 63 coefficients x (1 + refinements) scans: 1 + 189
  // = 190 here, and 1 + 189 * 6 = 1135 with 5.
  std::vector<uint8_t> fewScans = qp2dtest::encodeProgressiveJpeg(picture, 0);   // 190 scans
  std::vector<uint8_t> manyScans = qp2dtest::encodeProgressiveJpeg(picture, 5);  // 1135 scans
  Picture decoded;
  ASSERT_TRUE(qp2dtest::decodeJpeg(manyScans, &decoded));  // a valid file, only a long one
  IDirect3DTexture8* texture = nullptr;
  EXPECT_EQ(load(fewScans, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  // load nulls the pointer first, so the null check below is about this refused load, not the
  // earlier one.
  EXPECT_EQ(load(manyScans, D3DFMT_A8R8G8B8, &texture), D3DXERR_INVALIDDATA);
  EXPECT_EQ(texture, nullptr);
}

TEST_F(TextureLoad, EmptyTexturesAndParametersTheLoaderDoesNotTake) {
  IDirect3DTexture8* texture = nullptr;
  // With D3DFMT_UNKNOWN an empty texture gets A8R8G8B8 and zeroed texels, as (2, 1) shows.
  ASSERT_EQ(D3DXCreateTexture(device, 3, 2, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(texel(texture, 2, 1), 0u);
  texture->Release();

  std::vector<uint8_t> png = qp2dtest::encodePng(qp2dtest::patternPicture(4, 4, 4));
  // Asking for 8 x 8 from a 4 x 4 file with no filter is refused as an invalid call.
  HRESULT scaled = D3DXCreateTextureFromFileInMemoryEx(device, png.data(), static_cast<UINT>(png.size()), 8, 8, 1, 0,
                                                       D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                       D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture);
  EXPECT_EQ(scaled, D3DERR_INVALIDCALL);
  // 99 is not a format the loader accepts, so the call is refused before any decoding result is
  // returned.
  EXPECT_EQ(load(png, static_cast<D3DFORMAT>(99), &texture), D3DERR_INVALIDCALL);
}

TEST_F(TextureLoad, MutatedFilesLoadOrAreRefusedWithoutFault) {
  Picture picture = qp2dtest::patternPicture(24, 16, 4);
  Picture rgb = qp2dtest::patternPicture(24, 16, 3);
  const std::vector<uint8_t> originals[] = {qp2dtest::encodePng(picture), qp2dtest::encodeJpeg(rgb), encodeBmp(rgb),
                                            encodeTga(picture)};
  // A fixed seed makes every run use the same mutations; the failure message prints the seed and
  // round to repeat them.
  const unsigned seed = 20261212;
  std::mt19937 random(seed);
  for (const std::vector<uint8_t>& original : originals) {
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> file = original;
      // Each round overwrites 1 to 8 random bytes, and every third round also cuts the file to
      // between 1 byte and its full length.
      int changes = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < changes; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
      if (round % 3 == 0) file.resize(random() % file.size() + 1);
      IDirect3DTexture8* texture = nullptr;
      HRESULT result = load(file, D3DFMT_A4R4G4B4, &texture);
      ASSERT_TRUE(result == D3D_OK || result == D3DXERR_INVALIDDATA) << "seed " << seed << " round " << round;
      // A texture must come back exactly when the load succeeds.
      ASSERT_EQ(texture != nullptr, result == D3D_OK);
    }
  }
}
