// What the system's part of the form library (posix/ or win32/) provides to
// the portable part in Forms.cpp.
#pragma once

#include <string>

// The default error box: shows message under title.
void SystemErrorBox(const std::string& title, const std::string& message);
