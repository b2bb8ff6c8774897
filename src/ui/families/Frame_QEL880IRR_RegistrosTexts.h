/*
 * Declares the identifiers of the record card's texts and a lookup that returns one of them in the
 * chosen language from the table defined alongside.
 */
#pragma once

#include "ui/common/Language.h"

#include <array>

namespace Frame_QEL880IRR_RegistrosTexts {

enum TId {
    RecordCount,
    SaveInFile,
    EraseRecords,
    SaveTitle,
    Filter,
    Reading,
    AskErase,
    ErrorSending,
    CommandSent,
    FileSaved,
    ErrorSaving,
    StoppedEarly,
    SavedIncomplete,
    AskEraseIncomplete,
    // Count sizes the table, so it has to stay last.
    Count
};

extern const std::array<Language::TText<TId>, Count> kTexts;

inline QString Text(TId id, int language) {
    return Language::Pick(kTexts, id, language);
}

} // namespace Frame_QEL880IRR_RegistrosTexts
