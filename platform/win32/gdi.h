// GDI: the logical-font record the Direct3D fonts take, stock objects and the text-format flags.
#pragma once

#include "platform/win32/types.h"

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define RUSSIAN_CHARSET 204

typedef struct tagLOGFONTA {
  LONG lfHeight;  // < 0: character height in pixels; > 0: cell height (ascent + descent)
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;

#define BLACK_BRUSH 4
HGDIOBJ GetStockObject(int object);

// DrawText formats: text is laid out from the top-left corner, one line per "\n".
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
