/*
 * Runs a sequence of splash pictures read from an options file, one entry per splash section in
 * file order. Next(true) loads every picture and starts the first, and Next(false) turns the
 * sequence off, which m_index == -1 marks. Each Update runs the current entry's fade-in, show and
 * fade-out phases in that order and then begins the next entry. Draw centres the current picture
 * with the phase's alpha.
 */
#include "game/screens/splash_manager.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/input/a_inputserver.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/services/lookup_helpers.h"
#include "platform/dinput8.h"

namespace {

const uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

SplashManager::SplashManager(const std::string& path) {
  aOptionsFile file(path);
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
    // Sections with other names are ignored.
    if (file.getSectionName() != names::kSplashSection) continue;
    Entry entry;
    entry.file = file.getString(names::kSplashFileKey);
    entry.fadeInColor = strToHex(file.getString(names::kSplashFadeInColorKey));
    entry.fadeOutColor = strToHex(file.getString(names::kSplashFadeOutColorKey));
    entry.fadeInTime = strToFloat(file.getString(names::kSplashFadeInTimeKey));
    entry.fadeOutTime = strToFloat(file.getString(names::kSplashFadeOutTimeKey));
    entry.skip = file.getInt(names::kSplashSkipKey);
    entry.showTime = strToFloat(file.getString(names::kSplashShowTimeKey));
    m_entries.push_back(entry);
  }
}

SplashManager::~SplashManager() = default;

void SplashManager::SetClearColor(uint32_t color) {
  if (aGraphServer* server = appGraphServer()) server->setClearColor(color);
}

void SplashManager::Begin(int32_t index) {
  m_index = index;
  m_current = m_entries[static_cast<size_t>(index)];
  m_fadeInLeft = m_current.fadeInTime;
  m_fadeOutLeft = m_current.fadeOutTime;
  m_showLeft = m_current.showTime;
  // The picture is moved out of its place in m_pictures, so each picture is shown only once per
  // Next(true).
  m_picture = std::move(m_pictures[static_cast<size_t>(index)]);
  m_alpha = 0.0f;
}

void SplashManager::Next(bool on) {
  if (!on) {
    m_index = -1;
    // Returns the clear colour to black when the sequence ends.
    SetClearColor(kOpaqueBlack);
    m_picture.reset();
    m_pictures.clear();
    return;
  }
  // Without entries nothing is loaded and no sequence starts.
  if (m_entries.empty()) return;
  m_pictures.clear();
  for (const Entry& entry : m_entries) {
    m_pictures.push_back(std::make_unique<aImage>());
    // All pictures are loaded before the first one shows.
    m_pictures.back()->load(entry.file, kImageFormat0565, kImageFormat8888);
  }
  Begin(0);
  SetClearColor(m_current.fadeInColor);
}

bool SplashManager::IsSkipPressed(int key1, int key2) {
  aInputServer* input = appInputServer();
  return input &&
         (input->getKeyState(key1) == aInputServer::kPressed || input->getKeyState(key2) == aInputServer::kPressed);
}

bool SplashManager::Update(float dt) {
  if (m_index == -1) return false;

  if (m_fadeInLeft > 0.0f) {
    m_fadeInLeft -= dt;
    if (m_fadeInLeft >= 0.0f) {
      // With a fade-in time of 2 and 0.5 seconds gone, 1.5 is left and alpha is 0.25. Once the
      // time left drops below 0, this update falls through to the show phase.
      m_alpha = 1.0f - m_fadeInLeft / m_current.fadeInTime;
      SetClearColor(m_current.fadeInColor);
      return true;
    }
  }

  if (m_showLeft > 0.0f) {
    m_showLeft -= dt;
    m_alpha = 1.0f;
    SetClearColor(m_current.fadeInColor);
    aInputServer* input = appInputServer();
    const bool clicked = input && input->getButtonState(0) == aInputServer::kPressed;
    // A skip requires a skip mode other than kNoSkip, plus a press of mouse button 0, space or
    // escape.
    if (m_current.skip != kNoSkip && (clicked || IsSkipPressed(DIK_SPACE, DIK_ESCAPE))) {
      // Zeroing the show and fade-in times leaves only this picture's fade-out.
      m_showLeft = 0.0f;
      m_fadeInLeft = 0.0f;
      // The sequence ends after this picture's fade-out.
      if (m_current.skip == kSkipRest) m_index = static_cast<int32_t>(m_entries.size()) - 1;
    }
    return m_index != -1;
  }

  if (m_fadeOutLeft > 0.0f) {
    m_fadeOutLeft -= dt;
    if (m_fadeOutLeft >= 0.0f) {
      // Alpha falls from 1 to 0 over the fade-out time.
      m_alpha = m_fadeOutLeft / m_current.fadeOutTime;
      SetClearColor(m_current.fadeOutColor);
      return true;
    }
  }

  // After the last entry the sequence turns itself off and Update returns false.
  if (m_index + 1 >= static_cast<int32_t>(m_entries.size())) {
    Next(false);
    return false;
  }
  Begin(m_index + 1);
  return true;
}

void SplashManager::Draw() {
  aGraphServer* server = appGraphServer();
  if (m_index == -1 || !server) return;
  server->beginFrame();
  if (m_picture) {
    // Alpha is clamped to 0..255, so 0.5 becomes 127.
    const uint32_t alpha = m_alpha <= 0.0f ? 0u : m_alpha >= 1.0f ? 255u : static_cast<uint32_t>(m_alpha * 255.0f);
    // A 600-pixel-wide picture on an 800-pixel screen is drawn at x = 100.
    const int x = (server->getScreenWidth() - m_picture->getWidth()) / 2;
    const int y = (server->getScreenHeight() - m_picture->getHeight()) / 2;
    // The alpha goes in the top byte, with white colour bits, so only the opacity changes.
    m_picture->drawAt(static_cast<float>(x), static_cast<float>(y), alpha << 24 | 0x00FFFFFFu);
  }
  server->endFrame();
}
