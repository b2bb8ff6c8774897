/*
 * Runs a dialog for the irrigation device's manual cycle and manual outputs. It works on registers
 * 210 (duration), 211 (the cycle's branch mask) and 212 (the output mask: bit 0 the pump, then one
 * bit per valve), with 1100 onward reporting which outputs are on. Refresh reads both groups,
 * FillControls copies the image into the controls under the refreshing_ guard, and ShowState turns
 * 1100..1105 into a status line. A user's click on a check box, or the commit filter on the
 * duration box, calls CommitControls, which writes all three registers, flushes, waits and
 * refreshes. A timer refreshes every 3.5 s, and closing goes through MayClose, which may offer to
 * send an unsent duration and to stop whatever is running.
 */
#include "ui/families/Form_QEL880IRR_Manual.h"

#include "link/EquipComm.h"
#include "model/NumberRules.h"
#include "persistence/EventLog.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/Language.h"
#include "ui/common/UserPrompts.h"
#include "ui/common/Widgets.h"
#include "ui/families/Form_QEL880IRR_ManualTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace Form_QEL880IRR_ManualTexts;

constexpr int kDuration = 210;
constexpr int kBranches = 211;
constexpr int kOutputs = 212;
constexpr int kPumpOutput = 1100; // then the five valves
constexpr int kStartCycle = 1110;
constexpr int kStopCycle = 1111;
constexpr int kTimerMs = 3500;
constexpr int kReadBackMs = 300;

// Packs the checked boxes into bits from firstBit up: boxes 0 and 2 checked with firstBit 1 set
// bits 1 and 3, giving 10.
template <std::size_t N> int Mask(const std::array<QCheckBox*, N>& boxes, int firstBit) {
    int mask = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i]->isChecked())
            mask |= 1 << (firstBit + static_cast<int>(i));
    return mask;
}

// The inverse of Mask: box i shows bit firstBit + i of value.
template <std::size_t N> void SetBits(const std::array<QCheckBox*, N>& boxes, int value, int firstBit) {
    for (std::size_t i = 0; i < N; ++i)
        boxes[i]->setChecked((value >> (firstBit + static_cast<int>(i)) & 1) != 0);
}

} // namespace

TForm_QEL880IRR_Manual::TForm_QEL880IRR_Manual(TEquipComm& session, int language, TUserPrompts& prompts,
                                               QWidget* parent)
    : QDialog(parent), session_(session), prompts_(prompts), pnBack_(Widgets::DialogBackground(this)),
      commitFilter_(new TCommitFilter(
          pnBack_, [this] { CommitControls(); }, this)),
      timerUpdate_(new QTimer(this)) {
    setObjectName("Form_QEL880IRR_Manual");
    auto* layout = new QVBoxLayout(pnBack_);
    layout->addWidget(BuildCycle(pnBack_));
    layout->addWidget(BuildControl(pnBack_));
    lblEstado_ = new QLabel(pnBack_);
    lblEstado_->setObjectName("lblEstado");
    lblEstado_->setWordWrap(true);
    layout->addWidget(lblEstado_);

    timerUpdate_->setObjectName("TimerUpdate");
    timerUpdate_->setInterval(kTimerMs);
    connect(timerUpdate_, &QTimer::timeout, this, &TForm_QEL880IRR_Manual::TimerUpdateTimer);

    // The language index is set before Refresh because ShowState already uses the texts;
    // ApplyLanguage then sets every caption.
    language_ = Language::Index(language);
    Refresh();
    ApplyLanguage(language);
    // Polling starts only once the controls hold the first reading.
    timerUpdate_->start();
}

TForm_QEL880IRR_Manual::~TForm_QEL880IRR_Manual() {
    // The box loses its focus as the dialog's children go: that is no commit.
    edDuracao_->removeEventFilter(commitFilter_);
}

QGroupBox* TForm_QEL880IRR_Manual::BuildCycle(QWidget* parent) {
    gbCicloManual_ = new QGroupBox(parent);
    gbCicloManual_->setObjectName("gbCicloManual");
    auto* grid = new QGridLayout(gbCicloManual_);
    for (std::size_t i = 0; i < cbCicloValvula_.size(); ++i) {
        cbCicloValvula_[i] = Box(QStringLiteral("cbCicloValvula%1").arg(i + 1), gbCicloManual_);
        grid->addWidget(cbCicloValvula_[i], 0, static_cast<int>(i));
    }
    lblDuracao_ = new QLabel(gbCicloManual_);
    lblDuracao_->setObjectName("lblDuracao");
    edDuracao_ = new QLineEdit(gbCicloManual_);
    edDuracao_->setObjectName("edDuracao");
    edDuracao_->setMaximumWidth(80);
    // The filter watching the duration box calls CommitControls, the callback given to it in the
    // constructor.
    commitFilter_->Watch(edDuracao_);
    lblDuracao_->setBuddy(edDuracao_);
    grid->addWidget(lblDuracao_, 1, 0, 1, 2);
    grid->addWidget(edDuracao_, 1, 2);
    auto* buttons = new QHBoxLayout;
    bbCicloManual_ = new QPushButton(gbCicloManual_);
    bbCicloManual_->setObjectName("bbCicloManual");
    bbCicloManualCancelar_ = new QPushButton(gbCicloManual_);
    bbCicloManualCancelar_->setObjectName("bbCicloManualCancelar");
    // Enter in the duration box commits it; it must not press a button of the dialog as well.
    for (QPushButton* b : {bbCicloManual_, bbCicloManualCancelar_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, static_cast<int>(cbCicloValvula_.size()));
    // Start and stop are commands, not register writes, and each one tells the user whether it was
    // sent.
    connect(bbCicloManual_, &QPushButton::clicked, this, [this] { SendCommandAndSay(kStartCycle); });
    connect(bbCicloManualCancelar_, &QPushButton::clicked, this, [this] { SendCommandAndSay(kStopCycle); });
    return gbCicloManual_;
}

QGroupBox* TForm_QEL880IRR_Manual::BuildControl(QWidget* parent) {
    gbControleManual_ = new QGroupBox(parent);
    gbControleManual_->setObjectName("gbControleManual");
    auto* row = new QHBoxLayout(gbControleManual_);
    cbManualBomba_ = Box("cbManualBomba", gbControleManual_);
    row->addWidget(cbManualBomba_);
    for (std::size_t i = 0; i < cbValvula_.size(); ++i) {
        cbValvula_[i] = Box(QStringLiteral("cbValvula%1").arg(i + 1), gbControleManual_);
        row->addWidget(cbValvula_[i]);
    }
    return gbControleManual_;
}

QCheckBox* TForm_QEL880IRR_Manual::Box(const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // Only a user's click commits; filling sets the state without one.
    connect(box, &QCheckBox::clicked, this, &TForm_QEL880IRR_Manual::CommitControls);
    return box;
}

QString TForm_QEL880IRR_Manual::Text(int id) const {
    return Form_QEL880IRR_ManualTexts::Text(static_cast<TId>(id), language_);
}

void TForm_QEL880IRR_Manual::ApplyLanguage(int language) {
    language_ = Language::Index(language);
    setWindowTitle(Text(Caption));
    gbCicloManual_->setTitle(Text(ManualCycle));
    gbControleManual_->setTitle(Text(ManualControl));
    for (std::size_t i = 0; i < cbCicloValvula_.size(); ++i) {
        // Both rows use the same Branch text, numbered from 1. The loop takes its count from
        // cbCicloValvula_, so both arrays must be the same size.
        cbCicloValvula_[i]->setText(Text(Branch).arg(i + 1));
        cbValvula_[i]->setText(Text(Branch).arg(i + 1));
    }
    lblDuracao_->setText(Text(Duration));
    bbCicloManual_->setText(Text(StartCycle));
    bbCicloManualCancelar_->setText(Text(StopCycle));
    cbManualBomba_->setText(Text(Pump));
    ShowState();
}

void TForm_QEL880IRR_Manual::FillControls() {
    const bool was = refreshing_;
    refreshing_ = true;
    // While the box has the focus it keeps what the user is typing instead of the device's value.
    if (!edDuracao_->hasFocus())
        edDuracao_->setText(QString::number(session_.FetchRegister(kDuration)));
    SetBits(cbCicloValvula_, session_.FetchRegister(kBranches), 0);
    const int outputs = session_.FetchRegister(kOutputs);
    cbManualBomba_->setChecked((outputs & 1) != 0);
    // The valves start at bit 1 because bit 0 of the output mask is the pump.
    SetBits(cbValvula_, outputs, 1);
    // Restoring the previous value keeps the guard on when this runs inside an outer fill.
    refreshing_ = was;
}

void TForm_QEL880IRR_Manual::CommitControls() {
    if (refreshing_)
        return;
    // Every commit writes all three registers, whichever control changed.
    if (!session_.WriteRegister(kBranches, Mask(cbCicloValvula_, 0), true))
        prompts_.Error(this, CommunicationMessage());
    const QString typed = edDuracao_->text();
    const auto minutes = NumberRules::ParseInteger(typed.toStdString());
    // A duration that does not parse or fails the 0..1440 check is reported with the typed text
    // and is not written; the other writes still go ahead.
    if (!minutes || !NumberRules::InRange(*minutes, 0, 1440))
        prompts_.Error(this, Text(InvalidNumber) + typed);
    else if (!session_.WriteRegister(kDuration, *minutes, true))
        prompts_.Error(this, Text(ErrorSending));
    const int outputs = (cbManualBomba_->isChecked() ? 1 : 0) | Mask(cbValvula_, 1);
    if (!session_.WriteRegister(kOutputs, outputs, true))
        prompts_.Error(this, Text(ErrorSending));
    // Failures of the single writes are reported above; the flush failure is reported separately,
    // with CommunicationMessage.
    if (!session_.FlushWrites())
        prompts_.Error(this, CommunicationMessage());
    // The device takes a moment to act on the outputs; what it then holds is shown.
    EventLog::PauseHandlingEvents(kReadBackMs);
    Refresh();
}

void TForm_QEL880IRR_Manual::TimerUpdateTimer() {
    // A timeout that arrives while a timer refresh has not yet returned, if the event loop turns
    // during it, is dropped.
    if (timerBusy_)
        return;
    timerBusy_ = true;
    Refresh();
    timerBusy_ = false;
}

void TForm_QEL880IRR_Manual::Refresh() {
    // The output states at 1100..1105 are read only after the settings read succeeds, and
    // stateRead_ needs both. FillControls and ShowState run either way, from whatever the image
    // holds.
    const bool settings = session_.ReadRegisters(kDuration, 3);
    stateRead_ = settings && session_.ReadRegisters(kPumpOutput, 6);
    FillControls();
    ShowState();
}

QString TForm_QEL880IRR_Manual::OutputsOn() const {
    QStringList on;
    for (int i = 0; i < 6; ++i)
        if (session_.FetchRegister(kPumpOutput + i) != 0)
            on << (i == 0 ? Text(Pump) : Text(Branch).arg(i));
    return on.join(", ");
}

void TForm_QEL880IRR_Manual::ShowState() {
    const QString on = OutputsOn();
    if (!stateRead_)
        lblEstado_->setText(Text(StateUnknown));
    else if (on.isEmpty())
        lblEstado_->setText(Text(NothingRunning));
    else
        lblEstado_->setText(Text(session_.FetchRegister(kOutputs) != 0 ? HandRunning : CycleRunning).arg(on));
}

void TForm_QEL880IRR_Manual::reject() {
    // Escape and the close button end up here, and the dialog stays open when MayClose refuses.
    if (MayClose())
        QDialog::reject();
}

bool TForm_QEL880IRR_Manual::MayClose() {
    using TAnswer = TUserPrompts::TAnswer;
    const QString typed = edDuracao_->text().trimmed();
    // The typed text is compared with the register's plain decimal form, so "030" counts as a
    // change from 30. While disconnected, no question is asked.
    if (session_.IsConnected() && typed != QString::number(session_.FetchRegister(kDuration))) {
        const TAnswer answer = prompts_.QuestionWithCancel(this, Text(AskSendDuration).arg(typed));
        if (answer == TAnswer::Cancel)
            return false;
        // Yes runs the whole commit, which writes the branch and output masks as well; No drops
        // the typed duration.
        if (answer == TAnswer::Yes)
            CommitControls();
    }
    if (!session_.IsConnected())
        return true;
    // A fresh read decides whether anything is still running. If it cannot be read, or nothing is
    // on, the dialog closes.
    Refresh();
    const QString on = OutputsOn();
    if (!stateRead_ || on.isEmpty())
        return true;
    const TAnswer answer = prompts_.QuestionWithCancel(this, Text(AskStop).arg(on));
    if (answer == TAnswer::Cancel)
        return false;
    // No closes with the outputs left running; Yes closes only if the stop succeeded.
    return answer == TAnswer::No || StopEverything();
}

bool TForm_QEL880IRR_Manual::StopEverything() {
    // The output mask is cleared only after the stop command is sent, and flushed only after that
    // write succeeds. The read-back runs even after a failure, so the status shows what the device
    // holds.
    const bool stopped = session_.SendCommand(kStopCycle) && session_.WriteRegister(kOutputs, 0, true) &&
                         session_.FlushWrites();
    if (!stopped)
        prompts_.Error(this, CommunicationMessage());
    EventLog::PauseHandlingEvents(kReadBackMs);
    Refresh();
    return stopped;
}

QString TForm_QEL880IRR_Manual::CommunicationMessage() const {
    // IsPending chooses between the two error texts.
    return Text(session_.IsPending() ? CommunicationError : ErrorSending);
}

void TForm_QEL880IRR_Manual::SendCommandAndSay(int code) {
    if (session_.SendCommand(code))
        prompts_.Information(this, Text(CommandSent));
    else
        prompts_.Error(this, CommunicationMessage());
}
