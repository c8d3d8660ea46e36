// A reagent bottle of the nail-polish examination: a button whose Number pairs it with the dish of
// the same number.
#pragma once

#include "gui/a_guiimagebutton.h"
#include "gui/a_guiproperty.h"

#include <cstdint>
#include <string>

class Reagent : public GUI::ImageButton {
 public:
  explicit Reagent(const std::string& name);
  ~Reagent() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;

  int32_t GetNumber() const { return m_number; }

 private:
  int32_t m_number = 0;
  GUI::Property m_numberProperty;
};
