// The advertising library's fixtures: our own implementation library in variants, the built
// library itself and a host program, plus helpers that lay them out in a host folder and run it.
#pragma once

#include <string>
#include <vector>

namespace qp2dtest {

// "v1", "v2", "v9", "noversion", "nooptional", "noexa", "nomove", "noinitclose", "misbehave",
// "unloadable".
inline std::string zeqCommonFixture(const std::string& variant) {
  return std::string(QP2D_BINARY_DIR) + "/adsdk_fixtures/" + variant + "/libZeqCommon.so";
}
inline std::string zeqGameSdkLibrary() { return std::string(QP2D_BINARY_DIR) + "/adsdk/libZeqGameSDK.so"; }
inline std::string zeqHostProgram() { return std::string(QP2D_BINARY_DIR) + "/adsdk/zeq_host"; }

// A fresh host folder (ending with "/") holding the host program, the library and, unless variant
// is empty, that variant as libZeqCommon.so. Copies, not links: the host finds its folder from its
// own path.
std::string makeHostFolder(const std::string& variant);

struct HostResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// A run of the host in its folder. Its implementation library records every call in
// "<folder>trace.txt".
class HostProcess {
 public:
  // A fileSizeLimit above 0 caps the size of every file the host writes (a full disk, in effect).
  // env: "NAME=value" entries added to the host's environment.
  HostProcess(const std::string& folder, const std::vector<std::string>& args, long fileSizeLimit = 0,
              const std::vector<std::string>& env = {});
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // Waits until the host printed a line holding text; false when it ended first.
  bool waitForOutput(const std::string& text, double seconds = 30.0);
  // Sends a line to a host that is holding.
  void release();
  HostResult finish();

 private:
  int m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  int m_err = -1;
  std::string m_outText;
  std::string m_errText;
  void drain(bool block);
};

HostResult runHost(const std::string& folder, const std::vector<std::string>& args, long fileSizeLimit = 0,
                   const std::vector<std::string>& env = {});

// The lines the implementation library recorded for a host run in folder.
std::vector<std::string> hostTrace(const std::string& folder);

}  // namespace qp2dtest
