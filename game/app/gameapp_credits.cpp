// The credits screen: made once with the resources (after the "credits" image list), updated and
// drawn while the credits are shown, deleted before the GUI server and the image manager whose font
// and pictures it draws with.
#include "game/app/gameapp.h"

#include "game/core/names.h"
#include "game/screens/credits_effect.h"

void GameApp::CreateCredits() {
  m_credits = std::make_unique<CreditsEffect>(m_localeServer.get(), m_imageManager.get(), names::kCreditsGroup,
                                              names::kCreditsFile);
}

void GameApp::DeleteCredits() { m_credits.reset(); }

void GameApp::UpdateCredits(float dt) {
  if (m_credits) m_credits->Update(dt);
}

void GameApp::DrawCredits() {
  if (m_credits) m_credits->Draw();
}
