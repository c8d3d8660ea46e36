// Makes bonus rounds by the class named in the level file. Each round registers itself under its
// key from a static initialiser of its own file; keys compare without regard to case.
#pragma once

#include "engine/util/a_stringlessnocase.h"

#include <map>
#include <string>

class aOptionsFile;
class BonusRound;

class BonusRoundFactory {
 public:
  typedef BonusRound* (*Creator)(aOptionsFile& level);

  // Made on first use, gone at exit.
  static BonusRoundFactory& GetInstance();

  // False, and the first stays, when the name is there already in any case.
  bool RegisterClass(const std::string& name, Creator creator);
  // A new round of the class, reading its keys from the level file's current section; null after a
  // log line for a class no round registered.
  BonusRound* NewBonusRound(const std::string& name, aOptionsFile& level);

  template <typename Round>
  static BonusRound* Create(aOptionsFile& level) {
    return new Round(level);
  }

 private:
  BonusRoundFactory() = default;

  std::map<std::string, Creator, stringLessNoCase> m_creators;
};
