/*
 * Builds and refreshes the parallelism family's general screen: raise and lower buttons, a
 * readings grid with position, mode and five error rows, and relay lamps. Position, expected
 * position, mode and relay functions are read at a base register offset by Unit(), which comes
 * from the connection's facts. FillReadings blanks everything when there is no link. Otherwise it
 * fills every row and lamp from the session's registers. A position command first rereads the bus
 * address, then the unit's mode, the manual relay and four error words. It sends only when every
 * check passes.
 */
#include "ui/general/FrameConfGeral_QEL880P.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/DeviceIdentity.h"
#include "model/Family.h"
#include "model/SharedRegisters.h"
#include "persistence/EventLog.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UserPrompts.h"
#include "ui/common/Widgets.h"
#include "ui/general/FrameConfGeral_QEL880PTexts.h"
#include "ui/general/GeneralScreenTexts.h"
#include "ui/general/RelayLamps.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace FrameConfGeral_QEL880PTexts;
using Widgets::SetCell;

constexpr int kBusAddress = SharedRegisters::kBusAddress;
constexpr int kPosition = 501;
constexpr int kExpectedPosition = 521;
constexpr int kMode = 541;
constexpr int kErrorWords = 1960; // communication, configuration, position, synchronism, internal
constexpr int kManualRelay = 603;
constexpr int kRaise = 1000;
constexpr int kLower = 1003;
// This is the pause before the single retry in AfterConfLoaded.
constexpr int kReloadRetryMs = 200;

// Where the texts of each error word's bits start, and how many bits it has.
constexpr std::pair<TId, int> kErrorBits[] = {{ErrorNoAnswer, 2},
                                              {ErrorSeveralModes, 7},
                                              {ErrorMeasurement, 2},
                                              {ErrorPositionSelf, 2},
                                              {ErrorOscillator, 1}};

} // namespace

TFrameConfGeral_QEL880P::TFrameConfGeral_QEL880P(const TScreenContext& context, QWidget* parent)
    : TGeneralScreen(context, Family::kParallelism, parent) {
    setObjectName("FrameConfGeral_QEL880P");
    BuildReadings();
    ApplyLanguage(0);
}

void TFrameConfGeral_QEL880P::BuildReadings() {
    auto* commands = new QHBoxLayout;
    bbPosicaoUp_ = Widgets::Button("bbPosicaoUp", Background());
    bbPosicaoDown_ = Widgets::Button("bbPosicaoDown", Background());
    // The language group takes the stretch, which pushes the two buttons to the right.
    commands->addWidget(LanguageGroup(), 1);
    commands->addWidget(bbPosicaoUp_);
    commands->addWidget(bbPosicaoDown_);
    Body()->addLayout(commands, 0, 0);
    // Rows 1 to 8 hold the readings, and column 0 holds their captions.
    sgMedidas_ = Widgets::Grid("sgMedidas", 9, 2, {120, 500}, Background());
    // Every active error stays readable on more lines; the window never widens for them.
    Widgets::WrapLastColumn(sgMedidas_);
    Body()->addWidget(sgMedidas_, 1, 0, Qt::AlignTop);
    relays_ = new TRelayLamps(Background());
    Body()->addWidget(relays_, 2, 0);
    connect(bbPosicaoUp_, &QPushButton::clicked, this, [this] { bbPosicaoClick(kRaise); });
    connect(bbPosicaoDown_, &QPushButton::clicked, this, [this] { bbPosicaoClick(kLower); });
}

QString TFrameConfGeral_QEL880P::OwnText(int id) const {
    return FrameConfGeral_QEL880PTexts::Text(static_cast<TId>(id), Language());
}

int TFrameConfGeral_QEL880P::v(int reg) const {
    return Session().FetchRegister(reg);
}

// This is the index that offsets the per-unit registers. bbPosicaoClick rereads kBusAddress
// instead of trusting it.
int TFrameConfGeral_QEL880P::Unit() const {
    return Connection().Facts().unit;
}

void TFrameConfGeral_QEL880P::AfterConfLoaded() {
    // The file may have moved the unit to another place in its group.
    if (!Session().ReadRegisters(kBusAddress, 1)) {
        // When the first read fails, this calls EventLog::PauseHandlingEvents for kReloadRetryMs
        // and then tries once more. A second failure is not reported.
        EventLog::PauseHandlingEvents(kReloadRetryMs);
        Session().ReadRegisters(kBusAddress, 1);
    }
}

QString TFrameConfGeral_QEL880P::ModeName(int mode) const {
    const TId names[] = {ModeMaster, ModeCommanded, ModeIndividual, ModeOff};
    // Modes 0 to 3 have names. Any other value, such as -1 or 4, shows ModeUnknown.
    return OwnText(mode >= 0 && mode < 4 ? names[mode] : ModeUnknown);
}

QString TFrameConfGeral_QEL880P::ErrorText(int word) const {
    // word must be 0 to 4 to index kErrorBits.
    const auto [first, bits] = kErrorBits[word];
    const int value = v(kErrorWords + word);
    QStringList texts;
    // Bits above the word's count are ignored. With value 0b101, word 1 yields ErrorSeveralModes
    // and ErrorSeveralModes + 2, joined by "; ".
    for (int bit = 0; bit < bits; ++bit) {
        if (value & (1 << bit))
            texts << OwnText(first + bit);
    }
    return texts.isEmpty() ? OwnText(NoError) : texts.join("; ");
}

void TFrameConfGeral_QEL880P::FillFunctions() {
    const TId names[] = {FunctionConfiguration, FunctionCommunication, FunctionMeasurement,
                         FunctionSynchronism, FunctionNormal};
    for (int relay : {7, 8, 9}) {
        // Relays 7, 8 and 9 have their function in 121, 141 and 161 + u; two values per function.
        const int function = v(121 + 20 * (relay - 7) + Unit());
        // Values pair up onto one name each: 0 and 1 map to FunctionConfiguration, and 8 and 9 map
        // to FunctionNormal. Relay 8 with Unit() 2 reads register 143. Values outside 0 to 9 leave
        // the caption unchanged.
        if (function >= 0 && function <= 9)
            relays_->Caption(relay)->setText(OwnText(names[function / 2]));
    }
}

void TFrameConfGeral_QEL880P::RetranslateReadings() {
    const TId rows[] = {RowCurrentPosition,    RowExpectedPosition,   RowMode,
                        RowCommunicationError, RowConfigurationError, RowPositionError,
                        RowSynchronismError,   RowInternalError};
    for (int r = 0; r < 8; ++r)
        SetCell(sgMedidas_, r + 1, 0, OwnText(rows[r]));
    bbPosicaoUp_->setText(OwnText(PositionUp));
    bbPosicaoDown_->setText(OwnText(PositionDown));
    // Relays 7 to 9 are missing here because FillFunctions captions them from the device.
    const std::pair<int, TId> captions[] = {{1, RelayRise},    {2, RelayLower},     {3, RelayManual},
                                            {4, RelayMaster},  {5, RelayCommanded}, {6, RelayIndividual},
                                            {10, RelayFailure}};
    for (const auto& [relay, id] : captions)
        relays_->Caption(relay)->setText(OwnText(id));
    // The mode, error and function texts come from reads, so they are refilled to follow the new
    // language. Without a link they are blank.
    if (Session().IsConnected())
        FillControls();
}

void TFrameConfGeral_QEL880P::FillReadings(bool connected) {
    relays_->SetCaptionsVisible(connected);
    if (!connected) {
        for (int r = 1; r < 9; ++r)
            SetCell(sgMedidas_, r, 1, {});
        relays_->Clear();
        Widgets::FitRows(sgMedidas_);
        return;
    }
    // For unit 3, the position, expected position and mode come from 504, 524 and 544.
    SetCell(sgMedidas_, 1, 1, QString::number(v(kPosition + Unit())));
    SetCell(sgMedidas_, 2, 1, QString::number(v(kExpectedPosition + Unit())));
    SetCell(sgMedidas_, 3, 1, ModeName(v(kMode + Unit())));
    // Rows 4 to 8 show error words 0 to 4.
    for (int word = 0; word < 5; ++word)
        SetCell(sgMedidas_, 4 + word, 1, ErrorText(word));
    for (int n = 1; n <= TRelayLamps::kRelays; ++n)
        relays_->Show(n, v(600 + n) != 0);
    FillFunctions();
    Widgets::FitRows(sgMedidas_);
}

void TFrameConfGeral_QEL880P::bbPosicaoClick(int command) {
    if (!Session().IsConnected())
        return;
    // Checked on what the device holds now, at the place it holds now (a move or a file may have
    // changed it since the last poll); a refused command sends nothing.
    if (!Session().ReadRegisters(kBusAddress, 1)) {
        Prompts().Error(this, Text(GeneralScreenTexts::ErrorSending));
        return;
    }
    // The freshly read address is used here, not the cached Unit(). It must fall within the
    // family's unit count before it offsets a register.
    const int unit = v(kBusAddress);
    if (unit < 0 || unit >= TFamilyProfile::kUnits) {
        Prompts().Error(this, Text(GeneralScreenTexts::BadUnitIndex).arg(unit));
        return;
    }
    TReadBatch batch(Session());
    // One batch reads the unit's mode, the manual relay and the first four error words. If the
    // flush fails, nothing is sent.
    batch.Add(kMode + unit).Add(kManualRelay).Add(kErrorWords, 4);
    if (!batch.Flush()) {
        Prompts().Error(this, Text(GeneralScreenTexts::ErrorSending));
        return;
    }
    const int mode = v(kMode + unit);
    // Only mode 0 or mode 2 accepts a move.
    if (mode != 0 && mode != 2) {
        Prompts().Error(this, OwnText(NotMasterOrIndividual));
        return;
    }
    // A zero in the manual relay register refuses the command with AutomaticMode.
    if (v(kManualRelay) == 0) {
        Prompts().Error(this, OwnText(AutomaticMode));
        return;
    }
    // The internal error word does not block a command.
    for (int word = 0; word < 4; ++word) {
        if (v(kErrorWords + word) != 0) {
            Prompts().Error(this, OwnText(ErrorActive));
            return;
        }
    }
    SendCommandAndSay(command);
}
