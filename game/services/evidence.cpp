/*
 * Registers the evidence widget type with the widget factory and, once the base button has read
 * its properties, cuts the item's picture into its two looks. The picture comes from the evidence
 * image group under the normal image name. It is halved across its width, or across its height
 * under the vertical layout: a 200 by 80 picture gives a normal look of {0, 0, 100, 80} and a
 * hover look of {100, 0, 100, 80}, or {0, 0, 200, 40} and {0, 40, 200, 40} when stacked. The
 * larger picture is then copied and the caption fetched from the locale.
 */
#include "game/services/evidence.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/locale/a_localeserver.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "gui/a_guiwidgetfactory.h"
#include "platform/crt.h"

namespace {
GUI::WidgetRegistration<Evidence> s_registration(names::kEvidenceType);
}  // namespace

Evidence::~Evidence() = default;

const char* Evidence::GetType() const { return names::kEvidenceClass; }

bool Evidence::IsA(const std::string& type) const { return type == names::kEvidenceClass || GUI::ImageButton::IsA(type); }

void Evidence::EndFillProperties() {
  GUI::ImageButton::EndFillProperties();
  GameContext* game = GameContext::Get();
  aImageManager* images = game ? game->GetImageManager() : nullptr;
  const std::string& imageName = GetNormalImageName();
  const aImage* item = images && !imageName.empty() ? images->getImage(imageName, names::kEvidenceImageGroup) : nullptr;
  // Without a game, an image manager, a name or a found picture, the button shrinks to 1 by 1 and
  // neither the larger picture nor the caption is looked up.
  if (!item) {
    SetSize(1, 1);
    return;
  }
  const uint16_t width = item->getWidth();
  const uint16_t height = item->getHeight();
  const bool stacked = stricmp(GetLayoutWord().c_str(), names::kEvidenceVerticalLayout) == 0;
  const aRect normal{0, 0, stacked ? width : static_cast<uint16_t>(width / 2),
                     stacked ? static_cast<uint16_t>(height / 2) : height};
  const aRect hover{stacked ? int16_t{0} : static_cast<int16_t>(normal.width),
                    stacked ? static_cast<int16_t>(normal.height) : int16_t{0}, normal.width, normal.height};
  SetSize(normal.width, normal.height);
  SetNormalImage(item, &normal);
  SetHoverImage(item, &hover);

  // images is not null here, since item came from it. The found picture is copied, so the button
  // owns its detail image.
  if (const aImage* detail = images->getImage(imageName + names::kEvidenceLargeSuffix, names::kEvidenceImageGroup)) {
    m_detail = std::make_unique<aImage>(*detail);
  }
  // The caption key is the prefix, the widget's name and the suffix joined.
  const std::wstring* caption =
      aLocaleServer::lpSingleton
          ? aLocaleServer::lpSingleton->findString(names::kEvidenceTextPrefix + GetName() + names::kEvidenceTextSuffix)
          : nullptr;
  m_caption = caption ? *caption : std::wstring();
}
