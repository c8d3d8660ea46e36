#include "engine/locale/a_localeserver.h"

#include "engine/file/a_file.h"
#include "engine/file/a_filebuffer.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"

#include <cstring>

namespace {

// Bytes 0x80 to 0xFF of Windows-1251.
const wchar_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool startsWithMark(const char* data, size_t size) { return size >= 3 && std::memcmp(data, kByteOrderMark, 3) == 0; }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Every backslash followed by a lowercase n becomes a line feed. One pass finds the same pairs as
// searching from the start after each replacement: a line feed never starts or ends a pair.
void replaceLineEscapes(std::string& value) {
  size_t out = 0;
  for (size_t in = 0; in < value.size(); ++in) {
    if (value[in] == '\\' && in + 1 < value.size() && value[in + 1] == 'n') {
      value[out++] = '\n';
      ++in;
    } else {
      value[out++] = value[in];
    }
  }
  value.resize(out);
}

}  // namespace

aLocaleServer* aLocaleServer::lpSingleton = nullptr;

aLocaleServer::aLocaleServer() {
  if (lpSingleton != nullptr) writeLogAssert("aLocaleServer::aLocaleServer", "Singleton==0", "a_localeserver", 121);
  lpSingleton = this;
}

aLocaleServer::~aLocaleServer() {
  if (lpSingleton == nullptr) writeLogAssert("aLocaleServer::~aLocaleServer", "Singleton", "a_localeserver", 127);
  lpSingleton = nullptr;
}

void aLocaleServer::loadFile(const std::string& file, const std::string& prefix) {
  m_files.push_back(LoadedFile{file, prefix});
  parseFile(m_files.back());
}

void aLocaleServer::reload() {
  m_texts.clear();
  for (const LoadedFile& entry : m_files) parseFile(entry);
}

std::wstring aLocaleServer::getString(const std::string& key) const {
  auto found = m_texts.find(key);
  if (found == m_texts.end()) {
    writeLog("aLocaleServer. String [%s] not found", key.c_str());
    return std::wstring();
  }
  return found->second;
}

const std::wstring* aLocaleServer::findString(const std::string& key) const {
  auto found = m_texts.find(key);
  return found == m_texts.end() ? nullptr : &found->second;
}

// Lines of the form: key "text", key = "text" or key file,"name". The key ends at the first blank,
// '=' or tab; the text runs from the first to the last double quote of the line.
void aLocaleServer::parseFile(const LoadedFile& entry) {
  aStringList lines(entry.file);
  int lineNumber = 0;
  for (lines.first(); !lines.isEnd(); lines.next()) {
    ++lineNumber;
    const std::string& line = lines.getLine();
    size_t pos = 0;
    if (lineNumber == 1 && startsWithMark(line.data(), line.size())) pos = 3;
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos || line[pos] == ';') continue;

    size_t keyEnd = line.find_first_of(" =\t", pos);
    size_t open = keyEnd == std::string::npos ? std::string::npos : line.find('"', keyEnd);
    size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) {
      writeLog("aLocaleServer. Error in file %s, line %i", entry.file.c_str(), lineNumber);
      continue;
    }
    std::string value = line.substr(open + 1, close - open - 1);

    size_t indirection = line.find("file,", keyEnd);
    if (indirection != std::string::npos && indirection + 5 <= open) {
      // The whole named file is the text. When it cannot be read (the reader has logged it) the key
      // keeps whatever it had, so a missing text shows as missing rather than as an empty one.
      aFileBuffer file(value);
      if (!file.getData() && !file_exists(value)) continue;
      const char* data = file.getData();
      size_t size = static_cast<size_t>(file.getSize());
      if (startsWithMark(data, size)) {
        data += 3;
        size -= 3;
      }
      const void* zero = size ? std::memchr(data, 0, size) : nullptr;
      value = size ? std::string(data, zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : size)
                   : std::string();
    }

    replaceLineEscapes(value);
    m_texts[entry.prefix + line.substr(pos, keyEnd - pos)] = toWideString(value);
  }
}

std::wstring toWideString(const std::string& text) {
  std::wstring result;
  result.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      result += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    // The lead's low six bits start the value; bit 5 of them marks a three-byte sequence. Keeping
    // the value to 16 bits drops the lead's length bits.
    unsigned value = lead & 0x3F;
    size_t length = (value & 0x20) ? 3 : 2;
    if (i + length > n) break;
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(next)) return result;
      value = ((value << 6) | (next & 0x3F)) & 0xFFFF;
    }
    result += static_cast<wchar_t>(value);
    i += length;
  }
  return result;
}

std::wstring cp1251ToWide(const std::string& text) {
  std::wstring result;
  result.reserve(text.size());
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    result += byte < 0x80 ? static_cast<wchar_t>(byte) : kCp1251High[byte - 0x80];
  }
  return result;
}

std::string wideToCp1251(const std::wstring& text) {
  std::string result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    if (c >= 0 && c < 0x80) {
      result += static_cast<char>(c);
      continue;
    }
    char byte = '?';
    for (int index = 0; index < 128; ++index) {
      if (kCp1251High[index] == c) {
        byte = static_cast<char>(0x80 + index);
        break;
      }
    }
    result += byte;
  }
  return result;
}
