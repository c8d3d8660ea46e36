// Version numbers of a file's version record. The low 32 bits of a version hold its third part in
// their high 16 bits and its fourth part in their low 16 bits.
#pragma once

#include <cstdint>

// The low 32 bits of the file version, 0 when the file has none. When found, the optional
// pointers receive the file version's low and high halves and the product version's low and high
// halves.
uint32_t GetFileVersionLS(const char* file, uint32_t* fileLS, uint32_t* fileMS, uint32_t* productLS,
                          uint32_t* productMS);

// The low 32 bits of the product version, 0 when the file has none. When found and text is given,
// the four parts go into it (at most *size bytes) as "%d.%d.%d.%d" in the order: low half's low 16
// bits, low half's high 16 bits, high half's low 16 bits, high half's high 16 bits.
uint32_t GetProductVersionLS(const char* file, char* text, const uint32_t* size);
