// The engine's application frame with its user-data and saved-games folders in a test's own folder,
// for code that keeps files there (profiles, saves) without a whole start-up.
#pragma once

#include "engine/kernel/a_application.h"

#include <string>

namespace qp2dtest {

class FolderApp : public aApplication {
 public:
  explicit FolderApp(const std::string& folder) {
    m_userDataFolder = folder;
    m_savedGamesFolder = folder;
  }
};

}  // namespace qp2dtest
