// The form's message loop where there is no window system: a queue of its
// own, delivered by ShowModal and ProcessMessages.
#include <deque>
#include <iostream>
#include <stdexcept>

#include "platform/Forms.h"
#include "platform/FormsPlatform.h"

TColor ColorToRGB(TColor color) {
  if ((color >> 24) == 0xFF) {
    switch (color & 0xFF) {
      case 0x0F: return BtnFaceRGB;  // button face
      case 0x05: return clWhite;     // window background
      case 0x08: return clBlack;     // window text
      default: return clBlack;
    }
  }
  return color & 0xFFFFFF;
}

void SystemErrorBox(const std::string& title, const std::string& message) {
  if (title.empty())
    std::cerr << message << std::endl;
  else
    std::cerr << title << ": " << message << std::endl;
}

// ---------------------------------------------------------------------------
// The form and its message loop.

struct TForm::TPlatformPart {
  std::deque<TMessage> Queue;
};

TForm::TForm() : Platform(std::make_unique<TPlatformPart>()) {}

TForm::~TForm() {
  // Controls are members of derived forms and are gone by now; anything
  // still listed belongs elsewhere and must not call back into this form.
  ControlList.clear();
}

void TForm::PostMessage(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
  Platform->Queue.push_back({msg, wParam, lParam});
}

std::size_t TForm::PendingMessages() const { return Platform->Queue.size(); }

void* TForm::WindowHandle() const { return nullptr; }

void TForm::ControlChanged(TControl&) { Dirty = true; }

void TForm::ControlRemoved(TControl&) {}

void TForm::ProcessMessages() {
  std::deque<TMessage>& queue = Platform->Queue;
  for (std::size_t n = queue.size(); n > 0 && !queue.empty(); --n) {
    const TMessage msg = queue.front();
    queue.pop_front();
    Deliver(msg);
  }
  if (Dirty) Repaint();
}

void TForm::Repaint() {
  Dirty = false;
  if (IsShowing && View != nullptr) View->Redraw(*this);
}

void TForm::Close() {
  OnClose();
  if (ModalResult == mrNone) ModalResult = mrCancel;
  Closing = true;
}

int TForm::ShowModal() {
  if (IsShowing) throw std::logic_error("ShowModal: the form is already showing");
  ModalResult = mrNone;
  Closing = false;
  IsShowing = true;
  if (View != nullptr) View->Shown(*this);
  std::deque<TMessage>& queue = Platform->Queue;
  try {
    OnShow();
  } catch (...) {
    ShowCurrentException();
  }
  if (Dirty) Repaint();
  while (!Closing) {
    if (queue.empty()) {
      // Nothing is left that could ever close the form: close it now.
      ModalResult = mrAbort;
      try {
        Close();
      } catch (...) {
        ShowCurrentException();
      }
      break;
    }
    const TMessage msg = queue.front();
    queue.pop_front();
    Deliver(msg);
    if (Dirty) Repaint();
  }
  Closing = false;
  Dirty = false;
  if (View != nullptr) View->Hidden(*this);
  IsShowing = false;
  return ModalResult;
}

