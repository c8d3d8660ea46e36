// Internals of the Flash layer: the GDI objects behind DC and bitmap handles, and how the control
// finds the pixels of the DIB selected into a DC.
#pragma once

#include "platform/flash.h"
#include "platform/flash/swf.h"

#include <cstdint>
#include <string>
#include <vector>

// Every bitmap handle points at one of these (the stock objects of gdi.h are never dereferenced).
struct QpGdiObject {
  virtual ~QpGdiObject() = default;
};

namespace qpflash {

// The pixels of the DIB section selected into a memory DC; false when there is none.
bool dibOfDC(HDC dc, Target* target);

// Makes the calling thread's error information (SetErrorInfo) with the text as its description.
void leaveErrorInfo(const std::string& text);

}  // namespace qpflash
