// The engine log: one time-stamped line per call in the text file the application opens in the
// user-data folder ("[hh:mm:ss:mmm] text"). Calls do nothing while no log file is open.
#pragma once

#include <cstdio>

// One line from a printf-style format. The format is always a literal of the code: names, paths and
// texts from files go in as "%s" arguments, or through writeLogThunk.
void writeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line holding text unchanged, never read as a format.
void writeLogThunk(const char* text);
// The crash handler's line: text unchanged, written straight to the log file with no lock, no
// stream and no memory of its own, since the fault may have left any of those taken. A line of
// another thread may interleave with it.
void writeLogInCrash(const char* text);
// "(%s, line %u)" with the part of the path after its last separator. The text lives in a
// per-thread buffer until the next call on that thread.
const char* formatSourceLocation(const char* path, unsigned line);
// The engine's assertion line: the operation, the failed condition and the location. The program
// goes on.
void writeLogAssert(const char* operation, const char* condition, const char* file, unsigned line);

// The log file, opened and closed by the application frame only. The log owns the file once set.
void logSetFile(FILE* file);
FILE* logGetFile();
void logClose();
// Restarts the stamp clock (the stamps count from program start otherwise). For tests.
void logResetTimer();
