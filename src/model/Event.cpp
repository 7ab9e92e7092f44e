#include "model/Event.h"

TEvent* FindEvent(const TEvents* events, int kind) {
  if (events == nullptr) return nullptr;
  TEvent* first = nullptr;
  for (TEvent* e : *events) {
    if (e->Kind != kind) continue;
    if (e->Preferred) return e;
    if (first == nullptr) first = e;
  }
  return first;
}
