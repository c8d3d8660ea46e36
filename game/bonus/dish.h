// A dish of the nail-polish examination: its Number pairs it with a reagent. Given its reagent it
// fills with colour over its fill time; until then its level is negative and nothing is drawn.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"
#include "gui/a_guiproperty.h"
#include "gui/a_guiwidget.h"

#include <cstdint>
#include <memory>
#include <string>

class Dish : public GUI::Widget {
 public:
  // Any negative level: empty, not started.
  static constexpr float kEmpty = -1.0f;

  explicit Dish(const std::string& name);
  ~Dish() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  // The fill's picture over the whole dish, as opaque as the dish is full.
  void Render() override;
  // The widget's own update, then the level rises by seconds over the fill time up to 1.
  void OnUpdate(float seconds) override;

  int32_t GetNumber() const { return m_number; }
  float GetFillTime() const { return m_fillTime; }
  // Negative: empty; 0 starts the filling; 1 is full.
  float GetLevel() const { return m_level; }
  void SetLevel(float level) { m_level = level; }

 private:
  int32_t m_number = 0;
  float m_fillTime = 0.0f;
  float m_level = kEmpty;
  std::unique_ptr<aImage> m_fill;
  aRect m_fillRect;
  GUI::Property m_numberProperty;
  GUI::Property m_fillTimeProperty;
  GUI::Property m_fillImageProperty;
  GUI::Property m_fillRectProperty;
};
