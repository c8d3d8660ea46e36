/*
 * Base behaviour shared by every bonus round. The constructor loads the round's picture list into
 * the shared bonus image group and looks up the bonus panel; the destructor unloads the same list,
 * so the pictures last exactly as long as the round object. Start puts the level's text into the
 * panel and shows it, and Stop hides it again. Load and Save keep nothing, and Update and Draw do
 * nothing at this level.
 */
#include "game/bonus/bonus_round.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "gui/a_guiwidget.h"

BonusRound::BonusRound(const std::string& name, aOptionsFile& /*level*/)
    : SaveLoadEntity(names::kBonusSavePrefix + name), m_app(GameContext::Get()), m_name(name) {
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    images->loadImageList(ImageListPath(), ImageGroup());
  }
  // A missing panel is only logged; every later use of m_panel checks it for null.
  m_panel = guiutil::findOrLog(guiutil::root(), names::kBonusPanel, "BonusRound::BonusRound");
}

BonusRound::~BonusRound() {
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    images->unloadImageList(ImageListPath(), ImageGroup());
  }
}

bool BonusRound::Load(SaveLoadSystem& /*system*/, SaveReader& /*record*/) { return true; }

void BonusRound::Save(SaveLoadSystem& /*system*/, SaveWriter& /*out*/) {}

void BonusRound::Update(float /*seconds*/) {}

void BonusRound::Draw() {}

bool BonusRound::IsFinished() const { return m_finished; }

void BonusRound::Start() {
  LoadResources();
  if (m_panel) m_panel->SetVisible(true);
}

void BonusRound::Stop() {
  if (m_panel) m_panel->SetVisible(false);
}

bool BonusRound::IsWindowOpen() const { return false; }

void BonusRound::LoadResources() {
  if (!m_panel || !aLocaleServer::lpSingleton) return;
  // The text comes from the locale server under a key that makeLevelFileName builds from the
  // panel's name. With no panel or no locale server, the panel keeps whatever text it already had.
  m_panel->SetText(aLocaleServer::lpSingleton->getString(makeLevelFileName(names::kBonusPanel)));
}

void BonusRound::Play(aSound* sound) {
  if (sound) sound->play();
}

const char* BonusRound::ImageGroup() { return names::kBonusImageGroup; }

std::string BonusRound::ImageListPath() const {
  return names::kBonusFolder + m_name + names::kBonusImageListSuffix;
}
