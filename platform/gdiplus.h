// GDI+ stand-in: graphics paths of cubic Bezier chains and cardinal splines through integer points,
// flattened into polylines. The engine's trajectories build one path per trajectory, flatten it
// within a tolerance and read the points back. Pure maths: no drawing, no device, no thread.
//
// A path holds figures; every Add call starts a new figure. Flattening turns each figure into a
// polyline whose first and last points are exactly the figure's first and last curve points (a
// closed figure ends back at its first point) and which passes through every anchor; every point
// of the curve lies within the flatness of the polyline and every point of the polyline within
// the flatness of the curve. A figure whose points all coincide still gives two points.
#pragma once

#include "platform/win32/types.h"

namespace Gdiplus {

typedef float REAL;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  NotImplemented = 6,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};
typedef Status GpStatus;

// Recorded only: the stand-in fills no area.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
typedef FillMode GpFillMode;

struct Point {
  INT X;
  INT Y;
};
typedef Point GpPoint;

struct PointF {
  REAL X;
  REAL Y;
};
typedef PointF GpPointF;

struct GpPath;
// No transform can be made: flattening takes a null matrix only.
struct GpMatrix;

enum DebugEventLevel { DebugEventLevelFatal = 0, DebugEventLevelWarning = 1 };
typedef void(WINAPI* DebugEventProc)(DebugEventLevel level, CHAR* message);

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
// There is no background thread to hook: the output record is never written and may be null.
struct GdiplusStartupOutput;

// ---- Library ----
// Version 1 only (UnsupportedGdiplusVersion otherwise); InvalidParameter for a null token or input.
// Start-ups nest: the library stays up until every token was shut down. The debug callback is
// never called.
Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Unknown or already shut-down tokens are ignored.
void WINAPI GdiplusShutdown(ULONG_PTR token);

// ---- Paths ----
// Every call answers InvalidParameter for a null path or points, or a count out of range, and
// GdiplusNotInitialized while the library is down (deleting a path always works).
GpStatus WINAPI GdipCreatePath(GpFillMode fillMode, GpPath** path);
GpStatus WINAPI GdipDeletePath(GpPath* path);
// Removes every figure; the fill mode stays.
GpStatus WINAPI GdipResetPath(GpPath* path);
// A chain of cubic Bezier segments: anchor, handle, handle, anchor ...; count must be 3k+1 with k
// at least 1, else the path is left unchanged.
GpStatus WINAPI GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count);
// A cardinal spline with tension 0.5 through every point (at least 2). The open curve leaves its
// first and last points towards their neighbours; the closed curve returns to its first point.
GpStatus WINAPI GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count);
GpStatus WINAPI GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count);
// Replaces every curve by a polyline (see above). The matrix must be null and the flatness above 0.
// OutOfMemory, with the path unchanged, when the polyline would exceed a million points.
GpStatus WINAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
// The number of points of every figure: the control points before flattening, the polyline after.
GpStatus WINAPI GdipGetPointCount(GpPath* path, INT* count);
// count must equal the point count.
GpStatus WINAPI GdipGetPathPoints(GpPath* path, GpPointF* points, INT count);

}  // namespace Gdiplus
