/*
 * Names the manual-cycle dialog's texts and fetches one in a given language from the table defined
 * in the matching source file.
 */
#pragma once

#include "ui/common/Language.h"

#include <array>

namespace Form_QEL880IRR_ManualTexts {

enum TId {
    Caption,
    ManualCycle,
    Branch,
    Duration,
    StartCycle,
    StopCycle,
    ManualControl,
    Pump,
    ErrorSending,
    CommunicationError,
    InvalidNumber,
    CommandSent,
    NothingRunning,
    CycleRunning,
    HandRunning,
    StateUnknown,
    AskStop,
    AskSendDuration,
    // Count is not a text but the number of them, and it sizes kTexts.
    Count
};

extern const std::array<Language::TText<TId>, Count> kTexts;

inline QString Text(TId id, int language) {
    return Language::Pick(kTexts, id, language);
}

} // namespace Form_QEL880IRR_ManualTexts
