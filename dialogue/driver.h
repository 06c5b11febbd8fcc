// QELDOR: the whole console dialogue of one run, from greeting to stop line.
// It greets, opens the report file, asks for the length unit and then loops
// over designs, each design over phase-deviation sweeps (a design table per
// sweep) and each sweep over frequency-response tables, until the user
// answers 0 to the unit prompt or gives a design frequency of 0 or less.  The
// reference build then shows the stop line.  Every failure of the record
// layer passes through as Failure.
#pragma once

#include "dialogue/io.h"

namespace qeldor {

void QELDOR(Io& io);

}  // namespace qeldor
