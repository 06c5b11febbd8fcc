// The text layouts of the dialogue: every prompt, heading, title and row that
// the program shows at the console or writes to the report file, and the
// notices of an answer that is asked again.  A layout without fields is a
// constant; a layout with fields is a function of its values, in field order,
// that renders each fixed w.d field with the fixed-point editing.  Every
// record begins with the blank that carriage control takes on the console,
// except the stop line, which is shown whole.
#pragma once

#include <string>

#include "dialogue/layout_records.h"
#include "numeric/precision.h"

namespace qeldor {

// Console prompts and the greeting.
extern const Layout GREETING;
extern const Layout PROMPT_FILE;
extern const Layout PROMPT_UNITS;
extern const Layout PROMPT_FREQ_BW;
extern const Layout PROMPT_LEVEL;
Layout PROMPT_LEVEL_CHOICE(real level1, real level2);
extern const Layout PROMPT_PLANE;
extern const Layout PROMPT_PHASE_SWEEP;
extern const Layout PROMPT_APERTURE;
extern const Layout PROMPT_FREQ_SWEEP;

// Report file only.
extern const Layout REPORT_BANNER;
extern const Layout REPORT_CODE_LINE;
Layout DESIGN_TITLE(real frequency, real beamwidth, real level);
// `label` is the 4-character unit label.
Layout RESPONSE_TITLE(real aperture, const std::string& label, real slant);

// Tables: headings to the console and the report, rows to both.
extern const Layout DESIGN_HEAD;
Layout DESIGN_ROW(real S, real aperture, real slant, real gain, real centre_e,
                  real centre_h);
// `levels` are the four working pattern levels: E plane at level index 1
// and 2, then H plane at level index 1 and 2.
Layout RESPONSE_HEAD(const real (&levels)[4]);
Layout RESPONSE_ROW(real frequency, real e_level1, real e_level2,
                    real centre_e, real h_level1, real h_level2,
                    real centre_h, real gain);

// Notices before an answer is asked again, and the end of a normal run.
extern const Layout NOTICE_UNITS;
extern const Layout NOTICE_LEVEL_CHOICE;
extern const Layout NOTICE_LEVEL;
extern const Layout NOTICE_ROWS;
extern const Layout STOP_LINE;

}  // namespace qeldor
