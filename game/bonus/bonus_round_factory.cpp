/*
 * Keeps the name-to-creator registry in a function-local static, so each round file's static
 * initialiser can register whatever order the initialisers run in.
 */
#include "game/bonus/bonus_round_factory.h"

#include "engine/util/a_log.h"

BonusRoundFactory& BonusRoundFactory::GetInstance() {
  static BonusRoundFactory instance;
  return instance;
}

bool BonusRoundFactory::RegisterClass(const std::string& name, Creator creator) {
  if (!creator) return false;
  // emplace leaves an existing entry untouched and reports false.
  return m_creators.emplace(name, creator).second;
}

BonusRound* BonusRoundFactory::NewBonusRound(const std::string& name, aOptionsFile& level) {
  auto found = m_creators.find(name);
  if (found == m_creators.end()) {
    writeLog("BonusRoundFactory::NewBonusRound - bonus round class '%s' not registered", name.c_str());
    return nullptr;
  }
  return found->second(level);
}
