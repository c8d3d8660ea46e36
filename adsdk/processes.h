// Counting and ending processes by executable name; the shell ends the service's updater before it
// copies an update.
#pragma once

// Running processes whose executable name equals name byte for byte; -1 when the process list
// cannot be read.
int CountProcessesByName(const char* name);
// Ends the first running process of that name that belongs to the calling user; 1 when one was
// ended, else 0.
int KillProcessByName(const char* name);
