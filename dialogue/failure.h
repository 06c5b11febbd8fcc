// The one way a run ends early: an input or output failure of the record
// layer.  It carries the error number and the message text (unit and file
// already filled in) of the failure line "qeldor: severe (NN): TEXT", and an
// optional line that stands before it (the system's reason for an open
// failure).  Only `main` catches it.
#pragma once

#include <string>

namespace qeldor {

struct Failure {
  int number;
  std::string text;
  std::string preface;  // shown as "qeldor: PREFACE" before the failure line
};

}  // namespace qeldor
