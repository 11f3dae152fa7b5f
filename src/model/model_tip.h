#pragma once
// The one-line refusal tip the upgrade operations show ("Not much cash", "Achieve max level").
#include <string>

// Shows the tip in MsgTipWindow. With no engine running (tools, some tests) only the log line
// "Tip: <text>" is written, which the window path writes as well.
void ShowModelTip(const std::string& text);
