// Assign paths: "name:rest" where the name (two characters or more) maps to a folder. The file
// server owns the table and turns assign paths into real paths; every routine that opens, creates or
// deletes a file passes its name through manglePath first. One instance, embedded in the
// application object.
#pragma once

#include <map>
#include <string>

// The running program's folder, ending with a separator; computed on the first call.
const std::string& getAppDirectory();

class aFileServer {
 public:
  static aFileServer* lpSingleton;

  // Defines "home", "temp" and the fourteen shell folders.
  aFileServer();
  ~aFileServer();
  aFileServer(const aFileServer&) = delete;
  aFileServer& operator=(const aFileServer&) = delete;

  // The real path of an assign path (one level deep); anything else comes back unchanged.
  std::string manglePath(const std::string& path) const;
  // Defines or replaces an assign; the value is resolved now. "home" cannot be redefined.
  void setAssign(const std::string& name, const std::string& value);
  bool isDirectory(const std::string& path) const;
  // Creates every missing folder of the path; false when one cannot be made because its parent is
  // missing.
  bool makeDir(const std::string& path) const;
  bool deleteFile(const std::string& path) const;

  // The stored folder of an assign, or null.
  const std::string* getAssign(const std::string& name) const;

 private:
  std::map<std::string, std::string> m_assigns;
};
