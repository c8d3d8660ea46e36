#include "engine/util/a_cacheserver.h"

#include "engine/file/a_file.h"
#include "engine/file/a_filebuffer.h"
#include "engine/file/a_fileserver.h"
#include "engine/util/a_includelimit.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// jpeglib.h needs FILE declared first.
#include <jpeglib.h>
#include <png.h>

namespace {

// The texture loader takes nothing larger, and a bound here keeps a forged header from asking for
// gigabytes.
const uint32_t kMaxImageSide = 8192;
const char kFilesSwitch[] = "[FILES]";

// The composed RGBA pixels of one entry. Owned outside the decoders, whose errors jump back past
// their own frames.
struct Picture {
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { std::free(pixels); }

  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t* pixels = nullptr;
};

bool pictureBytes(uint32_t width, uint32_t height, size_t* bytes) {
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  *bytes = static_cast<size_t>(width) * height * 4;
  return true;
}

// ---- Colour: JPEG through libjpeg ----

// libjpeg's own error exit ends the process; ours jumps back to the decoder's entry.
struct JpegDecoder {
  JpegDecoder() = default;
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  ~JpegDecoder() { jpeg_destroy_decompress(&info); }

  // First member: libjpeg hands the error exit the error manager's address, which is then the
  // decoder's.
  jpeg_error_mgr errors{};
  std::jmp_buf jump;
  jpeg_decompress_struct info{};
};

[[noreturn]] void jpegJumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegDecoder*>(info->err)->jump, 1); }

// The decoder's messages would go to standard error; the entry's own log line says enough.
void jpegQuiet(j_common_ptr) {}

// Runs below the jump target: only trivially destructible locals here.
bool decodeColorSteps(JpegDecoder& decoder, const aFileBuffer& file, Picture& picture) {
  jpeg_decompress_struct& info = decoder.info;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.getData()),
               static_cast<unsigned long>(file.getSize()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  size_t bytes = 0;
  if (info.output_components != 3 || !pictureBytes(info.output_width, info.output_height, &bytes)) return false;
  picture.pixels = static_cast<uint8_t*>(std::malloc(bytes));
  if (!picture.pixels) return false;
  picture.width = info.output_width;
  picture.height = info.output_height;

  JSAMPARRAY row =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    uint8_t* out = picture.pixels + static_cast<size_t>(info.output_scanline) * picture.width * 4;
    if (jpeg_read_scanlines(&info, row, 1) != 1) return false;
    const JSAMPLE* in = row[0];
    for (uint32_t x = 0; x < picture.width; ++x, in += 3, out += 4) std::memcpy(out, in, 3);
  }
  jpeg_finish_decompress(&info);
  // A damaged stream is patched up with warnings (grey rows for missing data): not a picture to keep.
  return info.err->num_warnings == 0;
}

bool decodeColor(JpegDecoder& decoder, const aFileBuffer& file, Picture& picture) {
  decoder.info.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = jpegJumpBack;
  decoder.errors.output_message = jpegQuiet;
  if (setjmp(decoder.jump)) return false;
  return decodeColorSteps(decoder, file, picture);
}

// ---- Alpha: grey PNG through libpng ----

struct MaskReader {
  MaskReader() = default;
  MaskReader(const MaskReader&) = delete;
  MaskReader& operator=(const MaskReader&) = delete;
  ~MaskReader() {
    if (rows) {
      for (uint32_t y = 0; y < rowCount; ++y) png_free(png, rows[y]);
      png_free(png, rows);
    }
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }

  png_structp png = nullptr;
  png_infop info = nullptr;
  const char* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  png_bytep* rows = nullptr;
  uint32_t rowCount = 0;
};

void cachePngRead(png_structp png, png_bytep out, png_size_t length) {
  MaskReader* reader = static_cast<MaskReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->position) png_error(png, "read error");
  std::memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

// Runs below the jump target: only trivially destructible locals here.
bool readMaskSteps(MaskReader& reader, Picture& picture) {
  png_set_read_fn(reader.png, &reader, cachePngRead);
  png_read_info(reader.png, reader.info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int type = 0;
  png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  if (type != PNG_COLOR_TYPE_GRAY || depth != 8 || width != picture.width || height != picture.height) return false;
  png_size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
  if (rowBytes < width) return false;

  reader.rows = static_cast<png_bytep*>(png_malloc(reader.png, sizeof(png_bytep) * height));
  std::memset(reader.rows, 0, sizeof(png_bytep) * height);
  reader.rowCount = height;
  for (uint32_t y = 0; y < height; ++y) reader.rows[y] = static_cast<png_bytep>(png_malloc(reader.png, rowBytes));
  png_read_image(reader.png, reader.rows);
  png_read_end(reader.png, nullptr);

  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = picture.pixels + static_cast<size_t>(y) * width * 4 + 3;
    for (uint32_t x = 0; x < width; ++x, out += 4) *out = reader.rows[y][x];
  }
  return true;
}

bool readMask(MaskReader& reader, const aFileBuffer& file, Picture& picture) {
  if (file.getSize() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(file.getData()), 0, 8) != 0) return false;
  reader.data = file.getData();
  reader.size = static_cast<size_t>(file.getSize());
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!reader.png) return false;
  reader.info = png_create_info_struct(reader.png);
  if (!reader.info) return false;
  if (setjmp(png_jmpbuf(reader.png))) return false;
  return readMaskSteps(reader, picture);
}

// ---- Target: RGBA PNG, stored without compression ----

struct TargetWriter {
  TargetWriter() = default;
  TargetWriter(const TargetWriter&) = delete;
  TargetWriter& operator=(const TargetWriter&) = delete;
  ~TargetWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }

  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
};

// Runs below the jump target: only trivially destructible locals here.
void writeTargetSteps(TargetWriter& writer, const Picture& picture) {
  png_init_io(writer.png, writer.file);
  // Loads of the target then spend no time inflating.
  png_set_compression_level(writer.png, 0);
  png_set_IHDR(writer.png, writer.info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_8 bits{};
  bits.red = bits.green = bits.blue = bits.alpha = 8;
  png_set_sBIT(writer.png, writer.info, &bits);
  png_write_info(writer.png, writer.info);
  png_write_image(writer.png, writer.rows.data());
  png_write_end(writer.png, nullptr);
}

bool writeTarget(TargetWriter& writer, const Picture& picture) {
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!writer.png) return false;
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) return false;
  writer.rows.resize(picture.height);
  for (uint32_t y = 0; y < picture.height; ++y)
    writer.rows[y] = picture.pixels + static_cast<size_t>(y) * picture.width * 4;
  if (setjmp(png_jmpbuf(writer.png))) return false;
  writeTargetSteps(writer, picture);
  return true;
}

// Steps from the decoding on; any failure here costs the entry its target. created tells whether the
// target file was opened (and so may hold a part of a picture).
bool composeTarget(const aFileServer& files, const aFileBuffer& color, const std::string& alphaFile,
                   const std::string& targetFile, bool* created) {
  Picture picture;
  {
    JpegDecoder decoder;
    if (!decodeColor(decoder, color, picture)) return false;
  }
  {
    aFileBuffer alpha;
    if (!alpha.load(alphaFile)) return false;
    MaskReader reader;
    if (!readMask(reader, alpha, picture)) return false;
  }
  TargetWriter writer;
  writer.file = std::fopen(files.manglePath(targetFile).c_str(), "wb");
  if (!writer.file) return false;
  *created = true;
  if (!writeTarget(writer, picture)) return false;
  FILE* file = writer.file;
  writer.file = nullptr;
  return std::fclose(file) == 0;
}

// Words separated by blanks and tabs; nothing limits their length.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

// A target is written where its word points: only below the list's own folder, never through a
// parent step, from a root, an assign or a drive.
bool staysInListFolder(const std::string& word) {
  if (word.empty() || word[0] == '/' || word[0] == '\\' || word.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= word.size()) {
    size_t end = word.find_first_of("/\\", start);
    if (end == std::string::npos) end = word.size();
    if (word.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

aCacheServer* aCacheServer::lpSingleton = nullptr;

aCacheServer::CacheImage::CacheImage(std::string colorFile, std::string alphaFile, std::string targetFile)
    : m_colorFile(std::move(colorFile)), m_alphaFile(std::move(alphaFile)), m_targetFile(std::move(targetFile)) {}

int32_t aCacheServer::CacheImage::Cache() {
  if (file_exists(m_targetFile)) return kNothingToDo;
  const aFileServer* files = aFileServer::lpSingleton;
  if (!files) {
    writeLog("aCacheServer. No file server to write %s", m_targetFile.c_str());
    return kFailed;
  }
  std::string folder = file_getDirectory(m_targetFile);
  if (!files->isDirectory(folder) && !files->makeDir(folder)) return kFailed;
  aFileBuffer color;
  if (!color.load(m_colorFile)) return kFailed;

  bool created = false;
  if (composeTarget(*files, color, m_alphaFile, m_targetFile, &created)) {
    writeLog("Cached image: %s", m_targetFile.c_str());
    return kMade;
  }
  writeLog("Image cache error: %s", m_targetFile.c_str());
  // A partly written target must not pass for a finished one on the next run.
  if (created) files->deleteFile(m_targetFile);
  return kFailed;
}

aCacheServer::aCacheServer() {
  if (lpSingleton != nullptr) writeLogAssert("aCacheServer::aCacheServer", "Singleton==0", "a_cacheserver", 276);
  lpSingleton = this;
}

aCacheServer::~aCacheServer() {
  clear();
  if (lpSingleton == nullptr) writeLogAssert("aCacheServer::~aCacheServer", "Singleton", "a_cacheserver", 283);
  lpSingleton = nullptr;
}

void aCacheServer::loadList(const std::string& listFile) {
  aIncludeLimit lists("aCacheServer", "lists");
  loadNestedList(listFile, lists);
}

void aCacheServer::loadNestedList(const std::string& listFile, aIncludeLimit& lists) {
  aStringList lines(listFile);
  if (lines.isEnd()) return;
  if (lines.getLine() == kFilesSwitch) {
    for (lines.next(); !lines.isEnd(); lines.next()) {
      if (!lists.enter(lines.getLine())) continue;
      loadNestedList(lines.getLine(), lists);
      lists.leave();
    }
    return;
  }

  std::string folder = file_getDirectory(listFile);
  for (; !lines.isEnd(); lines.next()) {
    std::vector<std::string> words = splitWords(lines.getLine());
    if (words.size() < 3) {
      writeLog("aCacheServer. Line with fewer than three words skipped in %s: %s", listFile.c_str(),
               lines.getLine().c_str());
      continue;
    }
    if (!staysInListFolder(words[0])) {
      writeLog("aCacheServer. Target outside the list's folder skipped in %s: %s", listFile.c_str(),
               lines.getLine().c_str());
      continue;
    }
    // Target, colour, alpha on the line; colour, alpha, target in the object.
    m_objects.push_back(std::make_unique<CacheImage>(folder + words[1], folder + words[2], folder + words[0]));
  }
}

bool aCacheServer::cacheAll(ProgressCallback callback) {
  if (!callback) callback = m_progressCallback;
  int32_t remaining = static_cast<int32_t>(m_objects.size());
  writeLog("Objects caching started... %d objects", remaining);
  bool failed = false;
  for (const std::unique_ptr<CacheObject>& object : m_objects) {
    int32_t status = object->Cache();
    if (status == CacheObject::kFailed) failed = true;
    --remaining;
    if (!callback) continue;
    uint32_t report = static_cast<uint32_t>(remaining);
    if (status != CacheObject::kNothingToDo) report |= 0x80000000u;
    if (!callback(static_cast<int32_t>(report))) {
      failed = true;
      break;
    }
  }
  writeLog("Objects caching finished %s", failed ? "with errors" : "successfully");
  clear();
  return !failed;
}

void aCacheServer::clear() { m_objects.clear(); }
