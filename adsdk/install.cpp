/*
 * Copies files, checks and locks folders, and deletes folder trees by walking paths one folder at
 * a time with descriptors. Each public function splits its paths and opens the longest folder
 * prefix they share as an ordinary path. Below that it descends with openChain, following no link
 * and optionally applying the ownership rule of objection to each folder it passes. InstallFile
 * copies into a new temporary file beside the target and renames it into place, so the target name
 * holds either the old file or the whole new one. Results carry a status, a Win32-style error that
 * is also set as the last error, and a reason text.
 */
#include "adsdk/install.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zeq {
namespace {

// A descriptor closed with its holder.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  // Hands the descriptor over without closing it; the holder then owns nothing.
  int release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void reset(int fd) {
    if (m_fd >= 0) close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

// A path split at its separators; "." and ".." are kept so that they can be refused.
struct SplitPath {
  bool absolute = false;
  std::vector<std::string> names;
};

SplitPath split(const std::string& path) {
  SplitPath result;
  // "/a//b/" gives an absolute path with the names a and b; empty names from repeated slashes are
  // dropped.
  result.absolute = !path.empty() && path[0] == '/';
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) result.names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return result;
}

std::string joined(const SplitPath& path, size_t count) {
  // Rebuilds the first count names, each followed by "/"; count 1 of "/a/b" gives "/a/", and count
  // 0 of a relative path gives "".
  std::string text = path.absolute ? "/" : "";
  for (size_t i = 0; i < count && i < path.names.size(); ++i) text += path.names[i] + "/";
  return text;
}

size_t sharedCount(const SplitPath& a, size_t aCount, const SplitPath& b, size_t bCount) {
  if (a.absolute != b.absolute) return 0;
  size_t n = 0;
  while (n < aCount && n < bCount && a.names[n] == b.names[n]) ++n;
  return n;
}

int openFolder(const std::string& text) {
  // An empty prefix means the current folder; O_DIRECTORY makes opening anything other than a
  // folder fail.
  return open(text.empty() ? "." : text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

InstallResult failure(InstallResult::Status status, DWORD error, const std::string& why = std::string()) {
  InstallResult result;
  result.status = status;
  result.error = error;
  result.why = why;
  SetLastError(error);
  return result;
}

// ENOENT becomes kMissing, so callers can tell a missing path from other failures; any other errno
// is mapped by qpErrorFromErrno.
InstallResult fromErrno(int err) {
  if (err == ENOENT) return failure(InstallResult::kMissing, ERROR_FILE_NOT_FOUND);
  return failure(InstallResult::kFailed, qpErrorFromErrno(err));
}

InstallResult refused(const std::string& path, const char* what) {
  return failure(InstallResult::kRefused, ERROR_ACCESS_DENIED, path + " " + what);
}

// What the rule has against an entry of its own user's tree: null when nothing.
const char* objection(const struct stat& st, bool folder) {
  // The link test comes first because data taken without following a link shows a link, which
  // would otherwise be reported as the wrong kind of entry.
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (folder && !S_ISDIR(st.st_mode)) return "is not a folder";
  if (!folder && !S_ISREG(st.st_mode)) return "is not a regular file";
  if (st.st_uid != geteuid()) return "belongs to another user";
  // The owner must be the effective user, and mode 0775 fails the group-write test while 0755
  // passes.
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "is writable by group or others";
  return nullptr;
}

// Opens names[from..to) in turn below the open folder at (whose text is prefix), following no
// link; with trusted each folder must also pass the rule. -1 with *result telling why.
int openChain(int at, std::string prefix, const SplitPath& path, size_t from, size_t to, bool trusted,
              InstallResult* result) {
  // Duplicating keeps the caller's descriptor open, while each step down closes the folder above.
  Fd current(fcntl(at, F_DUPFD_CLOEXEC, 0));
  if (current.get() < 0) {
    *result = fromErrno(errno);
    return -1;
  }
  for (size_t i = from; i < to; ++i) {
    const std::string& name = path.names[i];
    std::string text = prefix + name;
    if (name == "." || name == "..") {
      *result = refused(text, "is not a plain folder name");
      return -1;
    }
    struct stat st {};
    if (fstatat(current.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      *result = fromErrno(errno);
      return -1;
    }
    const char* wrong = objection(st, true);
    // On the target side any folder passes, whoever owns it; a link or a non-folder is still
    // stopped, but as kFailed rather than kRefused.
    if (!trusted && S_ISDIR(st.st_mode)) wrong = nullptr;  // a folder on the target's side need only be one
    if (wrong) {
      *result = trusted ? refused(text, wrong) : failure(InstallResult::kFailed, ERROR_ACCESS_DENIED, text + " " + wrong);
      return -1;
    }
    // O_NOFOLLOW refuses a link put in place after the fstatat.
    int next = openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      *result = fromErrno(errno);
      return -1;
    }
    current.reset(next);
    // What was checked is what was opened: a folder swapped meanwhile is checked again.
    if (trusted && (fstat(next, &st) != 0 || (wrong = objection(st, true)) != nullptr)) {
      *result = refused(text, wrong ? wrong : "cannot be read");
      return -1;
    }
    // The prefix only builds the reason texts.
    prefix = text + "/";
  }
  // The caller now owns the deepest folder's descriptor; when from equals to, that is just a
  // duplicate of at.
  return current.release();
}

bool copyAll(int in, int out) {
  std::vector<char> block(1 << 16);
  for (;;) {
    ssize_t got = read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t put = 0; put < got;) {
      ssize_t n = write(out, block.data() + put, static_cast<size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as a failure, so a stuck output cannot loop forever.
      if (n <= 0) return false;
      put += n;
    }
  }
}

int renameInto(int folder, const std::string& from, const std::string& to, bool noReplace) {
  // RENAME_NOREPLACE makes the rename fail with EEXIST instead of overwriting; plain renameat
  // replaces the target in one step.
  if (!noReplace) return renameat(folder, from.c_str(), folder, to.c_str());
  return renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
}

// Deletes the entry name of the open folder parent: a folder with its contents (subfolders only
// when asked), anything else, links included, as itself.
int removeTree(int parent, const std::string& name, bool withSubfolders) {
  // Only a real folder is opened; anything else at name, a link included, is left alone and gives
  // 0.
  int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  // On success the listing takes over fd and closedir closes it later; on failure fd is closed
  // here.
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return 0;
  }
  std::vector<std::string> files, folders;
  while (dirent* entry = readdir(dir)) {
    std::string child = entry->d_name;
    if (child == "." || child == "..") continue;
    struct stat st {};
    // Entries that vanish between the listing and the stat are skipped.
    if (fstatat(fd, child.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    (S_ISDIR(st.st_mode) ? folders : files).push_back(child);
  }
  // Non-folders, links included, are unlinked as themselves, and each result is ignored.
  for (const std::string& file : files) unlinkat(fd, file.c_str(), 0);
  if (withSubfolders) {
    // Without withSubfolders the subfolders stay, so removing a folder that has any fails and
    // gives 0.
    for (const std::string& folder : folders) removeTree(fd, folder, true);
  }
  closedir(dir);
  return unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 ? 1 : 0;
}

// Shared by all threads; together with the pid it keeps temporary names apart.
std::atomic<unsigned> g_installs{0};
}  // namespace

InstallResult InstallFile(const std::string& source, const std::string& target, bool failIfExists) {
  SplitPath from = split(source), to = split(target);
  // A path such as "/" or "" has no names and is refused here.
  if (from.names.empty() || to.names.empty()) return failure(InstallResult::kFailed, ERROR_INVALID_PARAMETER);
  size_t fromFolder = from.names.size() - 1, toFolder = to.names.size() - 1;
  const std::string& name = from.names.back();
  const std::string& targetName = to.names.back();
  // "/home/u/in/a.txt" and "/home/u/out/a.txt" share "/home/u/", which is opened as a path; the
  // source walk then checks "in", and the target walk opens "out".
  size_t shared = sharedCount(from, fromFolder, to, toFolder);
  std::string base = joined(from, shared);
  Fd top(openFolder(base));
  if (top.get() < 0) return fromErrno(errno);

  // The source: every folder below the shared one, then the file, by the rule.
  InstallResult result;
  Fd sourceFolder(openChain(top.get(), base, from, shared, fromFolder, true, &result));
  if (sourceFolder.get() < 0) return result;
  if (name == "." || name == "..") return refused(source, "is not a plain file name");
  struct stat st {};
  if (fstatat(sourceFolder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fromErrno(errno);
  // Checked before opening: opening a device or a pipe may already do something.
  if (const char* wrong = objection(st, false)) return refused(source, wrong);
  // O_NONBLOCK keeps a pipe slipped in after the check from blocking the open, and the fstat that
  // follows checks the object actually opened.
  Fd in(openat(sourceFolder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (in.get() < 0) return fromErrno(errno);
  if (fstat(in.get(), &st) != 0) return fromErrno(errno);
  if (const char* wrong = objection(st, false)) return refused(source, wrong);

  // The target's folder, reached without following a link.
  Fd targetFolder(openChain(top.get(), base, to, shared, toFolder, false, &result));
  if (targetFolder.get() < 0) {
    // A missing target folder becomes kFailed with ERROR_PATH_NOT_FOUND, which keeps kMissing for
    // a missing source.
    if (result.status == InstallResult::kMissing) return failure(InstallResult::kFailed, ERROR_PATH_NOT_FOUND);
    return result;
  }
  bool existed = fstatat(targetFolder.get(), targetName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (existed && S_ISDIR(st.st_mode)) return failure(InstallResult::kBlocked, ERROR_ACCESS_DENIED);
  // This is only an early answer; a file appearing after it is caught by the no-replace rename.
  if (existed && failIfExists) return failure(InstallResult::kBlocked, ERROR_FILE_EXISTS);

  char temporary[96];
  // Target "a.txt" in process 42 with counter 7 gives ".a.txt.zeqnew-42-7"; the name is cut at 32
  // characters, so the result always fits the buffer.
  std::snprintf(temporary, sizeof temporary, ".%.32s.zeqnew-%d-%u", targetName.c_str(), static_cast<int>(getpid()),
                g_installs++);
  // O_EXCL and mode 0600 keep the file new and private until fchmod sets kInstalledFileMode.
  Fd out(openat(targetFolder.get(), temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.get() < 0) return fromErrno(errno);
  // The data is flushed before the rename, so the target name never points at a partly written
  // file.
  bool ok = copyAll(in.get(), out.get()) && fchmod(out.get(), kInstalledFileMode) == 0 && fsync(out.get()) == 0;
  // errno is saved at once; a failing close replaces it only when every earlier step succeeded.
  int err = errno;
  if (close(out.release()) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && renameInto(targetFolder.get(), temporary, targetName, failIfExists) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    // The temporary file is removed on every failure after it was made.
    unlinkat(targetFolder.get(), temporary, 0);
    if (err == EEXIST) return failure(InstallResult::kBlocked, ERROR_FILE_EXISTS);
    return failure(InstallResult::kFailed, qpErrorFromErrno(err));
  }
  fsync(targetFolder.get());  // the rename itself survives a crash
  result = InstallResult();
  result.status = InstallResult::kInstalled;
  // Tells whether something stood at the target name when it was checked.
  result.replaced = existed;
  SetLastError(ERROR_SUCCESS);
  return result;
}

bool MayInstallFrom(const std::string& folder, const std::string& target, std::string* why) {
  SplitPath from = split(folder), to = split(target);
  // Only the folders below the prefix shared with target are checked by the rule; "/home/u/in"
  // with "/home/u/out" checks just "in".
  size_t shared = sharedCount(from, from.names.size(), to, to.names.size());
  std::string base = joined(from, shared);
  Fd top(openFolder(base));
  InstallResult result;
  if (top.get() < 0) {
    result = fromErrno(errno);
  } else {
    Fd opened(openChain(top.get(), base, from, shared, from.names.size(), true, &result));
    // The descriptor is closed again at once; only the outcome counts.
    if (opened.get() >= 0) return true;
  }
  if (why) *why = result.why.empty() ? folder + " cannot be opened" : result.why;
  return false;
}

bool SameContent(const std::string& first, const std::string& second) {
  // Unlike the other functions, this one opens both paths directly, following links.
  Fd a(open(first.c_str(), O_RDONLY | O_CLOEXEC)), b(open(second.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat sa {}, sb {};
  if (a.get() < 0 || b.get() < 0 || fstat(a.get(), &sa) != 0 || fstat(b.get(), &sb) != 0) return false;
  // Sizes are compared first; then the second file is read in a loop until each block of the first
  // is matched.
  if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
  std::vector<char> blockA(1 << 16), blockB(1 << 16);
  for (;;) {
    ssize_t gotA = read(a.get(), blockA.data(), blockA.size());
    if (gotA < 0) return false;
    if (gotA == 0) return true;
    ssize_t gotB = 0;
    while (gotB < gotA) {
      ssize_t n = read(b.get(), blockB.data() + gotB, static_cast<size_t>(gotA - gotB));
      if (n <= 0) return false;
      gotB += n;
    }
    if (std::memcmp(blockA.data(), blockB.data(), static_cast<size_t>(gotA)) != 0) return false;
  }
}

int RemoveFolderBelow(const std::string& base, const std::string& folder, bool withSubfolders) {
  SplitPath top = split(base), path = split(folder);
  size_t shared = sharedCount(top, top.names.size(), path, path.names.size());
  // The folder must lie strictly below base: with base "/data/", "/data/cache/tmp" passes, while
  // "/data" and "/other/x" give 0.
  if (shared != top.names.size() || path.names.size() <= shared) return 0;
  const std::string& name = path.names.back();
  if (name == "." || name == "..") return 0;
  Fd at(openFolder(joined(top, shared)));
  if (at.get() < 0) return 0;
  InstallResult result;
  // The folders above the one removed are walked without the ownership rule, but no link is
  // followed.
  Fd parent(openChain(at.get(), joined(top, shared), path, shared, path.names.size() - 1, false, &result));
  if (parent.get() < 0) return 0;
  return removeTree(parent.get(), name, withSubfolders);
}

FolderLock::Outcome FolderLock::Take(const std::string& base, const std::string& folder, std::string* why) {
  // Releasing first means the object never holds two locks, and a failed Take leaves it holding
  // none.
  Release();
  SplitPath top = split(base), path = split(folder);
  size_t shared = sharedCount(top, top.names.size(), path, path.names.size());
  Fd at(openFolder(joined(top, shared)));
  InstallResult result;
  Fd locked(at.get() < 0 ? -1 : openChain(at.get(), joined(top, shared), path, shared, path.names.size(), true, &result));
  if (locked.get() < 0) {
    // A base that cannot be opened, a missing folder, and failures other than refusals all count
    // as absent.
    if (at.get() < 0 || result.status == InstallResult::kMissing) return kAbsent;
    if (why) *why = result.why.empty() ? folder + " cannot be opened" : result.why;
    return result.status == InstallResult::kRefused ? kRefused : kAbsent;
  }
  // With LOCK_NB a lock held elsewhere gives kBusy at once instead of waiting; only an interrupted
  // call is retried.
  while (flock(locked.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return kBusy;
  }
  m_fd = locked.release();
  return kTaken;
}

void FolderLock::Release() {
  if (m_fd >= 0) close(m_fd);  // closing the only descriptor lets the lock go
  m_fd = -1;
}

}  // namespace zeq
