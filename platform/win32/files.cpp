// Files, attributes and folder listing on POSIX, and the run-time library's path helpers.
#include "platform/win32/files.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/testing.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>   // Required for: renameat2
#include <cstdlib>
#include <cstring>
#include <dirent.h>    // Required for: opendir, readdir
#include <fcntl.h>     // Required for: open, posix_fadvise
#include <mutex>
#include <string>
#include <sys/stat.h>  // Required for: lstat, fchmod, futimens
#include <unistd.h>
#include <vector>

namespace {
// Owns the descriptor, and deleting the handle closes it. canRead and canWrite record the access
// asked for in CreateFileA, and ReadFile and WriteFile check these flags, not the descriptor's
// mode. A folder handle leaves both false.
struct FileHandle : QpHandle {
  int fd = -1;
  bool canRead = false;
  bool canWrite = false;
  ~FileHandle() override {
    if (fd >= 0) close(fd);
  }
};

// Holds the whole listing copied by FindFirstFileA. next is the index of the entry that
// FindNextFileA returns next; it starts at 1 because entry 0 went out with the first call.
struct FindHandle : QpHandle {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

// Guards g_failCopyName, which the test setter writes and CopyFileA reads, possibly on different
// threads.
std::mutex g_seamLock;
std::string g_failCopyName;  // test seam: copies to a file of this name fail

// Only a regular file can be read-only, judged by the owner's write bit alone. A folder without
// S_IWUSR is still not read-only here.
bool isReadOnly(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0; }

// Splits at the last slash: "a/b" gives "a", "/b" gives "/", and "b" gives ".". A trailing slash
// is kept in the split, so "a/b/" gives "a/b".
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Everything after the last slash, so "a/b/" gives an empty name.
std::string baseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The last error for a failed call on path: a missing parent folder is ERROR_PATH_NOT_FOUND, as on
// Windows, where ENOENT alone cannot tell the two apart.
DWORD setPathError(const char* path) {
  // errno is saved first because the stat below can overwrite it.
  int err = errno;
  if (err == ENOENT && path) {
    struct stat st {};
    std::string parent = parentOf(path);
    // Example: "/missing/file" fails with ENOENT and stat("/missing") fails too, so the result is
    // ERROR_PATH_NOT_FOUND. For "/tmp/file" with /tmp present, the table gives
    // ERROR_FILE_NOT_FOUND.
    if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return ERROR_PATH_NOT_FOUND;
    }
  }
  DWORD error = qpErrorFromErrno(err);
  SetLastError(error);
  return error;
}

DWORD attributesOf(const struct stat& st, const std::string& name) {
  // A link gets only the reparse bit, never DIRECTORY, even when it points at a folder.
  if (S_ISLNK(st.st_mode)) return FILE_ATTRIBUTE_REPARSE_POINT;
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (isReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  // A leading dot means hidden, but "." (size 1) and ".." are not hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  // NORMAL is reported only when no other bit is set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Windows wildcards: "*" any run, "?" one character, letters without regard to case.
bool matchMask(const char* mask, const char* name) {
  // Greedy matching with backtracking. star remembers the last '*' seen, and resume remembers the
  // name position it was tried at. On a mismatch after a star, the star takes one more character.
  // Example: mask "a*c" and name "abxc". 'a' matches, the star first takes nothing, 'c' fails on
  // 'b' and then on 'x', and finally it matches the last 'c'.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*mask == '*') {
      star = mask++;
      resume = name;
    } else if (*mask == '?' || (*mask && foldCase(*mask) == foldCase(*name))) {
      ++mask;
      ++name;
    } else if (star) {
      mask = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

bool maskMatches(const std::string& mask, const std::string& name) {
  // "*.*" would need a literal '.' in matchMask, so this shortcut makes it match names without a
  // dot as well.
  if (mask == "*.*" || mask == "*") return true;
  return matchMask(mask.c_str(), name.c_str());
}

// Repeats reads until count bytes have arrived or the file ends, and restarts after EINTR. got
// holds the bytes read so far even when the call fails.
bool readAll(int fd, char* buffer, size_t count, size_t* got) {
  *got = 0;
  while (*got < count) {
    ssize_t n = read(fd, buffer + *got, count - *got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    *got += static_cast<size_t>(n);
  }
  return true;
}

// Repeats partial writes until all count bytes are out. put counts the bytes written before any
// error.
bool writeAll(int fd, const char* buffer, size_t count, size_t* put) {
  *put = 0;
  while (*put < count) {
    ssize_t n = write(fd, buffer + *put, count - *put);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    *put += static_cast<size_t>(n);
  }
  return true;
}

// Renames without replacing: EEXIST when the new name is taken.
int renameNoReplace(const char* from, const char* to) {
  // RENAME_NOREPLACE does the check and the rename as one atomic step, so no file can appear under
  // the new name in between.
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean the flag itself is not supported. Any other errno, EEXIST included, is
  // the real result.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link refuses an existing name too.
  if (link(from, to) != 0) return -1;
  // After the link both names refer to the file, so removing the old name completes the move.
  unlink(from);
  return 0;
}

// True only when a test has set a name and the target's last component equals it exactly. The
// folder part of the path is ignored.
bool copyFailsByTest(const std::string& target) {
  std::lock_guard<std::mutex> guard(g_seamLock);
  return !g_failCopyName.empty() && baseOf(target) == g_failCopyName;
}
}  // namespace

// ---- Attributes ----
DWORD GetFileAttributesA(LPCSTR path) {
  struct stat st {};
  // lstat reports a link itself, not its target.
  if (!path || lstat(path, &st) != 0) {
    if (!path) SetLastError(ERROR_INVALID_PARAMETER);
    else setPathError(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(st, baseOf(path));
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  struct stat st {};
  if (!path || lstat(path, &st) != 0) {
    if (!path) SetLastError(ERROR_INVALID_PARAMETER);
    else setPathError(path);
    return FALSE;
  }
  // chmod would change the link's target, so a link is left alone and success is reported.
  if (S_ISLNK(st.st_mode)) return TRUE;  // a link has no mode of its own
  // Keeps the permission bits plus setuid, setgid and sticky, and drops the file type.
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears all three write bits; clearing it restores only the owner's. Example:
  // 0664 becomes 0444, and 0444 becomes 0644.
  mode_t wanted = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
  // chmod is skipped when the bits already fit, so a file the caller does not own does not fail
  // needlessly.
  if (wanted != mode && chmod(path, wanted) != 0) {
    setPathError(path);
    return FALSE;
  }
  return TRUE;
}

// ---- Open files ----
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES attributes, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // The descriptor is closed on exec unless the attributes ask for inheritance.
  int flags = (attributes && attributes->bInheritHandle) ? 0 : O_CLOEXEC;
  bool truncates = false;
  // truncates is recorded so that the folder and read-only checks below also block CREATE_ALWAYS
  // and TRUNCATE_EXISTING without GENERIC_WRITE.
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; truncates = true; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; truncates = true; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  bool read = (access & GENERIC_READ) != 0;
  bool write = (access & GENERIC_WRITE) != 0;
  struct stat st {};
  // stat follows links, so a link to a folder is treated as a folder. existed drives the checks
  // below and the ERROR_ALREADY_EXISTS result at the end.
  bool existed = stat(name, &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    // A folder opens only with backup semantics and only when nothing is created or truncated.
    // CREATE_NEW reports FILE_EXISTS; every other refusal reports ACCESS_DENIED.
    if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || disposition == CREATE_NEW || truncates) {
      SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    int fd = open(name, O_RDONLY | O_DIRECTORY | (flags & O_CLOEXEC));
    if (fd < 0) {
      setPathError(name);
      return INVALID_HANDLE_VALUE;
    }
    // canRead and canWrite stay false, so ReadFile and WriteFile refuse a folder handle and
    // qpFileDescriptor returns -1.
    auto* handle = new FileHandle;
    handle->fd = fd;
    return handle;
  }
  // Refused before open so the file is not touched. O_EXCL still catches a file created after the
  // stat; see the EEXIST branch below.
  if (existed && disposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  // A read-only file cannot be opened for writing or truncated, matching the Windows rule.
  if (existed && isReadOnly(st) && (write || truncates)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Truncating needs a writable descriptor even when only GENERIC_READ was asked for. canWrite
  // still follows GENERIC_WRITE, so WriteFile refuses such a handle.
  if (write || truncates) {
    flags |= read ? O_RDWR : O_WRONLY;
  } else {
    flags |= O_RDONLY;
  }
  // With O_DSYNC each write returns only after its data reaches storage.
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  // The umask filters 0666 for new files.
  int fd = open(name, flags, 0666);
  if (fd < 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_FILE_EXISTS);
    } else {
      setPathError(name);
    }
    return INVALID_HANDLE_VALUE;
  }
  // These hints are only advice to the kernel.
  if (flagsAndAttributes & FILE_FLAG_RANDOM_ACCESS) posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  auto* handle = new FileHandle;
  handle->fd = fd;
  handle->canRead = read;
  handle->canWrite = write;
  // CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed but leave ERROR_ALREADY_EXISTS as
  // the last error. Every other success clears it.
  bool reopened = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(reopened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped) {
  // Zeroed first so the count is defined on every early return.
  if (read) *read = 0;
  auto* handle = qpHandleAs<FileHandle>(file);
  // Null when the handle is not a FileHandle.
  if (!handle) return FALSE;
  if (overlapped || (!buffer && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!handle->canRead) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  size_t got = 0;
  // readAll keeps reading, so a success returns fewer than count bytes only at end of file. At end
  // of file it returns TRUE with *read 0.
  bool ok = readAll(handle->fd, static_cast<char*>(buffer), count, &got);
  // Bytes read before an error are still reported.
  if (read) *read = static_cast<DWORD>(got);
  if (!ok) qpSetLastErrorFromErrno();
  return ok ? TRUE : FALSE;
}

int qpFileDescriptor(HANDLE file) {
  auto* handle = qpHandleAs<FileHandle>(file);
  // -1 unless the handle is a file opened for writing.
  return handle && handle->canWrite ? handle->fd : -1;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  auto* handle = qpHandleAs<FileHandle>(file);
  if (!handle) return FALSE;
  if (overlapped || (!buffer && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!handle->canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  size_t put = 0;
  // On success all count bytes were written, so *written equals count.
  bool ok = writeAll(handle->fd, static_cast<const char*>(buffer), count, &put);
  if (written) *written = static_cast<DWORD>(put);
  if (!ok) qpSetLastErrorFromErrno();
  return ok ? TRUE : FALSE;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
  auto* handle = qpHandleAs<FileHandle>(file);
  struct stat st {};
  if (!handle) return INVALID_FILE_SIZE;
  if (fstat(handle->fd, &st) != 0) {
    qpSetLastErrorFromErrno();
    return INVALID_FILE_SIZE;
  }
  uint64_t size = static_cast<uint64_t>(st.st_size);
  // Example: a 5 GiB file (0x140000000) gives high 1 and low 0x40000000. Without high, the upper
  // half of a size of 4 GiB or more is lost.
  if (high) *high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);  // a size whose low half is all ones is told apart by the last error
  return static_cast<DWORD>(size);
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  auto* handle = qpHandleAs<FileHandle>(file);
  if (!handle) return INVALID_SET_FILE_POINTER;
  // With distanceHigh the two halves form one signed 64-bit offset: high 0xFFFFFFFF and low
  // 0xFFFFFFF6 give -10. Without it, distance is sign-extended, which limits a move to about 2 GiB
  // either way.
  int64_t offset = distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                       static_cast<uint32_t>(distance))
                                : static_cast<int64_t>(distance);
  int whence = SEEK_SET;
  switch (moveMethod) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
  }
  off_t position = lseek(handle->fd, static_cast<off_t>(offset), whence);
  if (position < 0) {
    // lseek gives EINVAL for a position before the start, and that becomes ERROR_NEGATIVE_SEEK
    // instead of the table's INVALID_PARAMETER.
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : qpErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  // A position whose low half is 0xFFFFFFFF equals INVALID_SET_FILE_POINTER, and only this cleared
  // last error tells success apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

// ---- Whole files ----
BOOL CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
  if (!existing || !newName || !*newName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int source = open(existing, O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    setPathError(existing);
    return FALSE;
  }
  struct stat sourceStat {};
  // Only regular files are copied; folders and devices are refused with ACCESS_DENIED.
  if (fstat(source, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) {
    close(source);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat targetStat {};
  // lstat judges a link at the target by itself, and the rename below replaces the link, not the
  // file it points to.
  if (lstat(newName, &targetStat) == 0) {
    DWORD refusal = ERROR_SUCCESS;
    // With failIfExists any existing target is refused. Otherwise only a folder or a read-only
    // file blocks the replacement.
    if (failIfExists) refusal = ERROR_FILE_EXISTS;
    else if (S_ISDIR(targetStat.st_mode) || isReadOnly(targetStat)) refusal = ERROR_ACCESS_DENIED;
    if (refusal != ERROR_SUCCESS) {
      close(source);
      SetLastError(refusal);
      return FALSE;
    }
  }
  if (copyFailsByTest(newName)) {
    close(source);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }

  // The pid and the counter keep temporary names apart across processes and threads, and O_EXCL
  // below refuses any collision.
  static std::atomic<unsigned> counter{0};
  std::string target = newName;
  // The temporary file sits beside the target so the rename stays on one file system. Example: the
  // third copy to "/d/lib.so" in process 42 gives "/d/.lib.so.qpcopy-42-2".
  std::string temporary = parentOf(target) + "/." + baseOf(target).substr(0, 32) + ".qpcopy-" +
                          std::to_string(getpid()) + "-" + std::to_string(counter++);
  // Private (0600) while being written; the source's mode is applied afterwards.
  int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    close(source);
    setPathError(newName);
    return FALSE;
  }
  bool ok = true;
  // Copies in 64 KiB blocks. readAll fills a whole block except at end of file, and got 0 ends the
  // loop.
  std::vector<char> block(1 << 16);
  for (;;) {
    size_t got = 0, put = 0;
    if (!readAll(source, block.data(), block.size(), &got)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!writeAll(out, block.data(), got, &put)) {
      ok = false;
      break;
    }
  }
  // Saved before fchmod, futimens and close can overwrite errno.
  int savedErrno = errno;
  if (ok) {
    // A failure to copy the mode or the times does not fail the copy.
    fchmod(out, sourceStat.st_mode & 07777);
    timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    futimens(out, times);
  }
  // A failed close can report a delayed write error, but it counts only when nothing failed
  // earlier.
  if (close(out) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  close(source);
  if (ok) {
    // With failIfExists the rename refuses a target created after the lstat check. Otherwise
    // rename replaces the target atomically, so readers see either the whole old file or the whole
    // new one.
    int renamed = failIfExists ? renameNoReplace(temporary.c_str(), newName) : rename(temporary.c_str(), newName);
    if (renamed != 0) {
      ok = false;
      savedErrno = errno;
    }
  }
  if (!ok) {
    // On any failure the temporary file is removed and the target is left as it was.
    unlink(temporary.c_str());
    SetLastError(failIfExists && savedErrno == EEXIST ? ERROR_FILE_EXISTS : qpErrorFromErrno(savedErrno));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR name) {
  struct stat st {};
  if (!name || lstat(name, &st) != 0) {
    if (!name) SetLastError(ERROR_INVALID_PARAMETER);
    else setPathError(name);
    return FALSE;
  }
  // A folder is refused, and a read-only file must have its attribute cleared before it can be
  // deleted.
  if (S_ISDIR(st.st_mode) || isReadOnly(st)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(name) != 0) {
    setPathError(name);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileA(LPCSTR existing, LPCSTR newName) {
  struct stat st {};
  // lstat lets a dangling link still be moved.
  if (!existing || !newName || lstat(existing, &st) != 0) {
    if (!existing || !newName) SetLastError(ERROR_INVALID_PARAMETER);
    else setPathError(existing);
    return FALSE;
  }
  // Never replaces: an existing new name fails with ERROR_ALREADY_EXISTS.
  if (renameNoReplace(existing, newName) == 0) return TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // Across file systems rename fails with EXDEV. A regular file is then copied without replacing
  // and the original is removed; folders and links are not moved.
  if (errno == EXDEV && S_ISREG(st.st_mode)) {
    if (!CopyFileA(existing, newName, TRUE)) return FALSE;
    // If this unlink fails, the copy remains and the file exists under both names.
    if (unlink(existing) != 0) {
      setPathError(existing);
      return FALSE;
    }
    return TRUE;
  }
  // The error is judged against the new name, so a missing target folder gives PATH_NOT_FOUND.
  setPathError(newName);
  return FALSE;
}

// ---- Folders ----
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  // A null or empty path is treated as a missing path.
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(path, 0777) != 0) {
    // EEXIST covers any existing entry, a file included.
    if (errno == EEXIST) SetLastError(ERROR_ALREADY_EXISTS);
    else setPathError(path);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path || rmdir(path) != 0) {
    // rmdir on a file gives ENOTDIR, which becomes ERROR_DIRECTORY. A folder that is not empty
    // gives ERROR_DIR_NOT_EMPTY through the table.
    if (!path) SetLastError(ERROR_INVALID_PARAMETER);
    else if (errno == ENOTDIR) SetLastError(ERROR_DIRECTORY);
    else setPathError(path);
    return FALSE;
  }
  return TRUE;
}

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder = parentOf(pattern);
  std::string mask = baseOf(pattern);

  // O_DIRECTORY makes a file path fail like a missing folder. fdopendir takes the descriptor, and
  // closedir closes it.
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = folderFd >= 0 ? fdopendir(folderFd) : nullptr;
  if (!dir) {
    if (folderFd >= 0) close(folderFd);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<WIN32_FIND_DATAA> entries;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // Names of MAX_PATH bytes or more are skipped, so the name and its terminator always fit
    // cFileName.
    if (name.size() >= MAX_PATH || !maskMatches(mask, name)) continue;
    struct stat st {};
    // A link is listed as itself.
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    WIN32_FIND_DATAA found{};
    found.dwFileAttributes = attributesOf(st, name);
    // ctime is the status-change time, used here as the creation time.
    found.ftCreationTime = qpFileTime(st.st_ctim);
    found.ftLastAccessTime = qpFileTime(st.st_atim);
    found.ftLastWriteTime = qpFileTime(st.st_mtim);
    // Folders and other non-regular entries report size 0.
    uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size);
    std::memcpy(found.cFileName, name.c_str(), name.size() + 1);
    entries.push_back(found);
  }
  closedir(dir);
  if (entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // "." comes first and ".." second; the rest follow in strcmp byte order, so "B" sorts before
  // "a".
  auto rank = [](const WIN32_FIND_DATAA& e) {
    return std::strcmp(e.cFileName, ".") == 0 ? 0 : (std::strcmp(e.cFileName, "..") == 0 ? 1 : 2);
  };
  std::sort(entries.begin(), entries.end(), [&](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return std::strcmp(a.cFileName, b.cFileName) < 0;
  });
  auto* search = new FindHandle;
  search->entries = std::move(entries);
  *data = search->entries[0];
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return search;
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  auto* search = qpHandleAs<FindHandle>(handle);
  if (!search) return FALSE;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Once past the end, every later call fails with NO_MORE_FILES.
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  auto* search = qpHandleAs<FindHandle>(handle);
  if (!search) return FALSE;
  // Frees the snapshot; the handle must not be used afterwards.
  delete search;
  return TRUE;
}

// ---- Run-time library paths ----
char* _fullpath(char* absolutePath, const char* relativePath, size_t maxLength) {
  // A null or empty path means the current folder.
  std::string input = (relativePath && *relativePath) ? relativePath : ".";
  if (input[0] != '/') {
    char cwd[4096];
    // A working folder too long for the 4096-byte buffer makes getcwd fail, and null is returned.
    if (!getcwd(cwd, sizeof cwd)) return nullptr;
    input = std::string(cwd) + "/" + input;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // "<=" lets the piece after the last slash be handled. Empty and "." pieces are dropped, and
  // ".." removes one piece but never goes above the root. Example: "/a/./b//../c" gives "/a/c".
  while (start <= input.size()) {
    size_t end = input.find('/', start);
    if (end == std::string::npos) end = input.size();
    std::string part = input.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  if (result.empty()) result = "/";
  // A trailing slash is kept: "/a/b/" gives "/a/b/".
  if (input.back() == '/' && result != "/") result += '/';

  // A caller's buffer is limited by maxLength. With no buffer the limit is MAX_PATH, the size of
  // the malloc below.
  size_t limit = absolutePath ? maxLength : MAX_PATH;
  if (result.size() + 1 > limit) {
    errno = ERANGE;
    return nullptr;
  }
  char* out = absolutePath ? absolutePath : static_cast<char*>(std::malloc(MAX_PATH));
  if (!out) return nullptr;
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}

namespace {
// A buffer and its size go together. Null with 0 means the part is not wanted; a buffer with 0, or
// null with a size, is EINVAL.
bool badBuffer(const char* buffer, size_t size) { return (buffer == nullptr) != (size == 0); }

bool putPart(char* buffer, size_t size, const char* begin, size_t length) {
  // A part that is not wanted succeeds without writing anything.
  if (!buffer) return true;
  // A part that is too long fails instead of being cut.
  if (length + 1 > size) return false;
  std::memcpy(buffer, begin, length);
  buffer[length] = '\0';
  return true;
}
}  // namespace

errno_t _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize, char* name,
                     size_t nameSize, char* ext, size_t extSize) {
  auto clear = [&] {
    if (drive && driveSize) drive[0] = '\0';
    if (dir && dirSize) dir[0] = '\0';
    if (name && nameSize) name[0] = '\0';
    if (ext && extSize) ext[0] = '\0';
  };
  // On invalid arguments every part with a buffer is emptied, then EINVAL is returned.
  if (!path || badBuffer(drive, driveSize) || badBuffer(dir, dirSize) || badBuffer(name, nameSize) ||
      badBuffer(ext, extSize)) {
    clear();
    return EINVAL;
  }
  const char* p = path;
  size_t driveLength = 0;
  // A drive exists only as a letter and a colon at the start: "C:x" has drive "C:".
  if (((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':') driveLength = 2;
  const char* rest = p + driveLength;
  const char* lastSeparator = nullptr;
  for (const char* c = rest; *c; ++c) {
    if (*c == '/' || *c == '\\') lastSeparator = c;
  }
  // The last separator ends dir, which keeps that separator. The last dot in the file name starts
  // the extension, which keeps the dot. Example: "C:\d\a.b.txt" gives "C:", "\d\", "a.b" and
  // ".txt". ".cfg" gives an empty name and extension ".cfg".
  const char* file = lastSeparator ? lastSeparator + 1 : rest;
  const char* dot = std::strrchr(file, '.');
  const char* fileEnd = dot ? dot : file + std::strlen(file);
  bool ok = putPart(drive, driveSize, p, driveLength) &&
            putPart(dir, dirSize, rest, static_cast<size_t>(file - rest)) &&
            putPart(name, nameSize, file, static_cast<size_t>(fileEnd - file)) &&
            putPart(ext, extSize, fileEnd, std::strlen(fileEnd));
  // If any part fails to fit, all parts are emptied, including those already written, and ERANGE
  // is returned.
  if (!ok) {
    clear();
    return ERANGE;
  }
  return 0;
}

errno_t _makepath_s(char* path, size_t size, const char* drive, const char* dir, const char* name, const char* ext) {
  // EINVAL without writing anything.
  if (!path || size == 0) return EINVAL;
  std::string out;
  if (drive && *drive) {
    // Only the drive's first character is used and a colon is added, so "C" and "C:" both give
    // "C:".
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    // "/" is added when dir does not already end in a separator.
    if (out.back() != '/' && out.back() != '\\') out += '/';
  }
  if (name) out += name;
  if (ext && *ext) {
    // A dot is added if ext lacks one, so "txt" and ".txt" give the same path.
    if (ext[0] != '.') out += '.';
    out += ext;
  }
  if (out.size() + 1 > size) {
    path[0] = '\0';
    return ERANGE;
  }
  std::memcpy(path, out.c_str(), out.size() + 1);
  return 0;
}

int _access(const char* path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // Only the read and write bits pass on; mode 0 becomes an existence test (F_OK) and the execute
  // bit is dropped. On failure errno is left from access.
  return access(path, mode & (R_OK | W_OK)) == 0 ? 0 : -1;
}

int _mkdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // The umask filters 0777.
  return mkdir(path, 0777) == 0 ? 0 : -1;
}

// ---- Test seams ----
void qpTestFailFileCopiesTo(const std::string& name) {
  // An empty name turns the seam off; otherwise it is compared with the target's last path
  // component.
  std::lock_guard<std::mutex> guard(g_seamLock);
  g_failCopyName = name;
}
