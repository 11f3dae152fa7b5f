#pragma once
#include <string>

class MsgTipWindow { public: static void ShowTip(const std::string& text); };
