#pragma once
// The forms of the application held off while a window of the platform's own is modal to it,
// such as a task dialog, which the window model does not know as one of its forms.
#include <vector>

#include "component/component.h"

class TCustomForm;
class TWinControl;

// Built, it remembers the active form and the control that has the focus, then disables every
// showing, enabled form. Destroyed, it enables those forms again, reactivates the form that was
// active and gives the focus back to its control. Forms and controls freed meanwhile are left
// out.
class TTaskWindowsDisabled : public TComponent {
 public:
  TTaskWindowsDisabled();
  ~TTaskWindowsDisabled() override;
  TTaskWindowsDisabled(const TTaskWindowsDisabled&) = delete;
  TTaskWindowsDisabled& operator=(const TTaskWindowsDisabled&) = delete;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Watch(TComponent* AComponent);

  TCustomForm* FActiveForm = nullptr;
  TWinControl* FFocused = nullptr;
  std::vector<TCustomForm*> FDisabled;
};
