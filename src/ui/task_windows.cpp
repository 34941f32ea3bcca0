/*
 * Disables the visible, enabled forms when built and enables them again when destroyed. Each
 * remembered form and control is watched through free notification, so one freed in between is
 * dropped from the list and never touched again.
 */
#include "ui/task_windows.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/screen.h"

TTaskWindowsDisabled::TTaskWindowsDisabled() : TComponent(nullptr) {
  FActiveForm = Screen().ActiveForm();
  Watch(FActiveForm);
  if (FActiveForm) FFocused = FActiveForm->ActiveControl();
  Watch(FFocused);
  for (int I = 0; I < Screen().FormCount(); ++I) {
    TCustomForm* F = Screen().Forms(I);
    if (!F->Visible() || !F->Enabled()) continue;
    Watch(F);
    FDisabled.push_back(F);
  }
  for (TCustomForm* F : FDisabled) F->SetEnabled(false);
}

TTaskWindowsDisabled::~TTaskWindowsDisabled() {
  for (TCustomForm* F : FDisabled) F->SetEnabled(true);
  // Forms are enabled before any focus is given back; a hidden or freed active form gets no focus.
  if (!FActiveForm || !FActiveForm->Visible()) return;
  // A control that can no longer take the focus leaves the form as it is now.
  const bool Refocus =
      FFocused && FFocused->ParentForm() == FActiveForm && FFocused->IsShowingEnabled();
  FActiveForm->FocusControl(Refocus ? FFocused : FActiveForm);
}

void TTaskWindowsDisabled::Watch(TComponent* AComponent) {
  if (AComponent) AComponent->FreeNotification(this);
}

void TTaskWindowsDisabled::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  // Dropping a freed component keeps the destructor from enabling or focusing a pointer to it.
  std::erase(FDisabled, AComponent);
  if (AComponent == FActiveForm) FActiveForm = nullptr;
  if (AComponent == FFocused) FFocused = nullptr;
}
