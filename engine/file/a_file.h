// Whole-file reading and writing for every engine part. Names go through the file server (when one
// exists) and are then read as a plain file or, failing that, as a member of a ".zip" or ".pak"
// package found along the path (zziplib); member names match without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The whole file in a block allocated with malloc, which the caller frees; no terminating zero is
// added. Null (size 0) when the file cannot be read, is empty or does not fit a 32-bit size.
char* file_readFullAndMalloc(const std::string& path, int32_t* size = nullptr);
// True when the name opens as a plain file or a package member. No log line.
bool file_exists(const std::string& path);
// Replaces the plain file's content with the bytes; packages are never written and folders are not
// created. True only when every byte was written and the file closed cleanly. No log line.
bool file_writeFull(const std::string& path, const void* data, size_t length);
// The first "<stem>NNN<extension>", NNN counting from 000 (three digits at least), for which
// file_exists is false.
std::string file_firstFreeName(const std::string& stem, const std::string& extension);
// The resolved name up to and including its last '/' or '\'; empty without a separator.
std::string file_getDirectory(const std::string& path);
// The resolved name's extension from its last '.', dot included; empty when there is no dot or a
// separator follows the last one.
std::string file_getExtension(const std::string& path);
