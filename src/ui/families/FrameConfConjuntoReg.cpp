/*
 * Edits one of kSets register sets of the device: a combo chooses the set, and nine line edits and
 * two radio groups show its eleven parameters. Choosing a set reads those parameters and refills
 * the controls. A change in a watched box, or a click in either radio group, commits through
 * pausedCommit_. CommitOnce writes what changed, and after kRefillPauseMs FillControls shows the
 * device's values again. Fill and CommitOnce do nothing while the session is not connected.
 */
#include "ui/families/FrameConfConjuntoReg.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/FieldRule.h"
#include "ui/common/CommitBatch.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Widgets.h"
#include "ui/families/FrameConfConjuntoRegTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace FrameConfConjuntoRegTexts;

constexpr int kRefillPauseMs = 300; // the device settles before the boxes show it again
constexpr int kSetRegisters = 11;
constexpr int kCommand = 3; // parameters of a set, 1..11
constexpr int kTiming = 4;

constexpr TFieldRule Integer(int low, int high) {
    return {.decimals = 0, .low = low, .high = high};
}
// Bounds in ten-thousandths of the typed value.
constexpr TFieldRule Tenths(int low, int high) {
    return {.decimals = 1, .low = low, .high = high};
}

// Describes one line edit: its object name, which parameter of the set it shows, the accepted
// range, and the message used when the typed text is refused.
struct TEditField {
    const char* box;
    int parameter; // register 20 s + parameter
    TFieldRule rule;
    TId message;
};

// These are positions in kFields and edits_, and each minute entry directly follows its hour.
enum TEdit { Voltage, Deviation, Falling, Rising, Repetition, StartHour, StartMinute, EndHour, EndMinute };

// In the order a commit writes them; the command and timing types come after the first two.
constexpr std::size_t kBeforeTypes = 2;
// Rows are indexed by TEdit; falling time writes parameter 6 before rising time's 5. With one
// decimal, the voltage's 799'600 .. 1'400'400 admits 79.96 to 140.04, what rounds to 80.0 ..
// 140.0; the deviation's -400 .. 100'400 admits -0.04 to 10.04.
constexpr std::array<TEditField, TFrameConfConjuntoReg::kEdits> kFields{{
    {"edTensaoNominal", 1, Tenths(799'600, 1'400'400), InvalidRatedVoltage},
    {"edDesvioMax", 2, Tenths(-400, 100'400), InvalidMaxDeviation},
    {"edTempoDescer", 6, Integer(0, 180), InvalidFallingTime},
    {"edTempoSubir", 5, Integer(0, 180), InvalidRisingTime},
    {"edTempoRepeticao", 7, Integer(0, 30), InvalidRepetitionTime},
    {"edInicioHora", 8, Integer(0, 23), InvalidStartHour},
    {"edInicioMin", 9, Integer(0, 59), InvalidStartMinute},
    {"edFimHora", 10, Integer(0, 23), InvalidEndHour},
    {"edFimMin", 11, Integer(0, 59), InvalidEndMinute},
}};

struct TLabel {
    const char* name;
    TId caption;
};
enum TLabelId {
    VoltageLabel,
    DeviationLabel,
    FallingLabel,
    RisingLabel,
    RepetitionLabel,
    StartLabel,
    EndLabel
};
// Label names and captions, indexed by TLabelId; the start and end labels each head an
// hour-and-minute pair.
constexpr std::array<TLabel, TFrameConfConjuntoReg::kLabels> kLabelTexts{{
    {"lblTensaoNominal", RatedVoltage},
    {"lblDesvioMax", MaxDeviation},
    {"lblTempoDescer", FallingTime},
    {"lblTempoSubir", RisingTime},
    {"lblTempoRepeticao", RepetitionTime},
    {"lblInicio", StartTime},
    {"lblFim", EndTime},
}};

// A group with no item for the device's value shows none.
void ShowValue(TRadioGroup* group, int value) {
    // For example, when the device holds 2 and the group has two items, -1 is set and neither item
    // is checked.
    group->SetValue(value < group->Count() ? value : -1);
}

} // namespace

// The commit filter calls CommitControls for the boxes it watches; pausedCommit_ pairs CommitOnce
// with a refill kRefillPauseMs later.
TFrameConfConjuntoReg::TFrameConfConjuntoReg(const TScreenContext& context, QWidget* parent)
    : TScreen(context, parent), background_(Widgets::Background(this)),
      commitFilter_(new TCommitFilter(
          background_, [this] { CommitControls(); }, this)),
      pausedCommit_([this] { CommitOnce(); }, [this] { FillControls(); }, kRefillPauseMs) {
    setObjectName("FrameConfConjuntoReg");
    BuildLayout();
    ApplyLanguage(0);
}

void TFrameConfConjuntoReg::BuildLayout() {
    auto* layout = new QGridLayout(background_);
    gbConjunto_ = new QGroupBox(background_);
    gbConjunto_->setObjectName("gbConjunto");
    layout->addWidget(gbConjunto_, 0, 0, Qt::AlignTop);
    // Row 1 and column 1 take the spare space, which keeps the group at the top left.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    // Every box is watched, so a change in any of them takes the commit path.
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        auto* box = new QLineEdit(gbConjunto_);
        box->setObjectName(kFields[i].box);
        box->setMaximumWidth(70);
        commitFilter_->Watch(box);
        edits_[i] = box;
    }
    for (std::size_t i = 0; i < kLabelTexts.size(); ++i) {
        labels_[i] = new QLabel(gbConjunto_);
        labels_[i]->setObjectName(kLabelTexts[i].name);
    }
    cbConjunto_ = new QComboBox(gbConjunto_);
    cbConjunto_->setObjectName("cbConjunto");
    connect(cbConjunto_, &QComboBox::activated, this, &TFrameConfConjuntoReg::cbConjuntoSelect);
    rgComando_ = Group("rgComando");
    rgTemporizacao_ = Group("rgTemporizacao");

    auto* grid = new QGridLayout(gbConjunto_);
    grid->addWidget(cbConjunto_, 0, 0, Qt::AlignLeft);
    AddRow(grid, VoltageLabel, Voltage);
    AddRow(grid, DeviationLabel, Deviation);
    // Each row goes below the last through rowCount, so the two radio groups fall between the
    // deviation and the timing rows, as parameters 3 and 4 lie between 2 and 5.
    grid->addWidget(rgComando_, grid->rowCount(), 0, 1, 2);
    grid->addWidget(rgTemporizacao_, grid->rowCount(), 0, 1, 2);
    AddRow(grid, FallingLabel, Falling);
    AddRow(grid, RisingLabel, Rising);
    AddRow(grid, RepetitionLabel, Repetition);
    AddTimeRow(grid, StartLabel, StartHour);
    AddTimeRow(grid, EndLabel, EndHour);
}

void TFrameConfConjuntoReg::AddRow(QGridLayout* grid, int label, int edit) {
    const int row = grid->rowCount();
    grid->addWidget(labels_[static_cast<std::size_t>(label)], row, 0);
    grid->addWidget(edits_[static_cast<std::size_t>(edit)], row, 1, Qt::AlignLeft);
}

void TFrameConfConjuntoReg::AddTimeRow(QGridLayout* grid, int label, int hourEdit) {
    const int row = grid->rowCount();
    grid->addWidget(labels_[static_cast<std::size_t>(label)], row, 0);
    auto* time = new QHBoxLayout;
    auto* hour = edits_[static_cast<std::size_t>(hourEdit)];
    // The minute box is taken as the next entry after the hour, so kFields must keep the two
    // adjacent.
    auto* minute = edits_[static_cast<std::size_t>(hourEdit) + 1];
    hour->setMaximumWidth(40);
    minute->setMaximumWidth(40);
    time->addWidget(hour);
    time->addWidget(new QLabel(":", gbConjunto_));
    time->addWidget(minute);
    time->addStretch();
    grid->addLayout(time, row, 1);
}

TRadioGroup* TFrameConfConjuntoReg::Group(const char* name) {
    auto* group = new TRadioGroup(name, 2, gbConjunto_);
    // A click commits at once, with no box to leave first.
    connect(group, &TRadioGroup::itemClicked, this, &TScreen::CommitControls);
    return group;
}

void TFrameConfConjuntoReg::cbConjuntoSelect(int index) {
    // An index outside 0 .. kSets-1, such as -1, falls back to the first set.
    set_ = index >= 0 && index < kSets ? index : 0;
    cbConjunto_->setCurrentIndex(set_);
    // The new set's registers are read before filling; when disconnected, Fill returns at once and
    // the boxes keep the old set's values.
    if (Session().IsConnected()) {
        TReadBatch batch(Session());
        QueueReads(batch);
        batch.Flush();
    }
    FillControls();
}

void TFrameConfConjuntoReg::Retranslate() {
    auto t = [l = Language()](TId id) { return Text(id, l); };
    gbConjunto_->setTitle(t(SetGroup));
    for (std::size_t i = 0; i < kLabelTexts.size(); ++i)
        labels_[i]->setText(t(kLabelTexts[i].caption));
    rgComando_->setTitle(t(CommandType));
    rgComando_->SetItems({t(Pulse), t(Constant)});
    rgTemporizacao_->setTitle(t(TimingType));
    rgTemporizacao_->SetItems({t(Constant), t(Inverse)});
    // Existing items are renamed and missing ones added, so another language pass does not
    // duplicate them. The items read 1 .. kSets, while set_ counts from 0.
    for (int s = 0; s < kSets; ++s) {
        if (s < cbConjunto_->count())
            cbConjunto_->setItemText(s, QString::number(s + 1));
        else
            cbConjunto_->addItem(QString::number(s + 1));
    }
    // Reselects set_, since items may just have been added.
    cbConjunto_->setCurrentIndex(set_);
}

void TFrameConfConjuntoReg::QueueReads(TReadBatch& batch) {
    // These are the eleven registers of the chosen set, parameters 1 to 11.
    batch.Add(Register(1), kSetRegisters);
}

void TFrameConfConjuntoReg::Fill() {
    if (!Session().IsConnected())
        return;
    ShowValue(rgComando_, Session().FetchRegister(Register(kCommand)));
    ShowValue(rgTemporizacao_, Session().FetchRegister(Register(kTiming)));
    // Every box, the one with the focus too: a refused entry gives way to what the device holds.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        ShowField(edits_[i], kFields[i].rule, Session().FetchRegister(Register(kFields[i].parameter)),
                  Text(kFields[i].message, Language()));
}

void TFrameConfConjuntoReg::Commit() {
    pausedCommit_.Run();
}

void TFrameConfConjuntoReg::CommitOnce() {
    if (!Session().IsConnected())
        return;
    // Writes and refusals gather in the batch until Finish.
    TCommitBatch batch(Session(), Prompts(), this, Text(ErrorSending, Language()));
    CommitEdits(batch, 0, kBeforeTypes);
    // A group with nothing chosen, as after a device value it has no item for, writes nothing.
    if (const auto index = rgComando_->ChosenIndex())
        batch.Write(Register(kCommand), *index);
    if (const auto index = rgTemporizacao_->ChosenIndex())
        batch.Write(Register(kTiming), *index);
    // Writes go in parameter order 1, 2, 3, 4, then 6, 5 and 7 to 11 from the remaining rows.
    CommitEdits(batch, kBeforeTypes, kFields.size());
    batch.Finish();
}

void TFrameConfConjuntoReg::CommitEdits(TCommitBatch& batch, std::size_t first, std::size_t last) {
    // Covers the half-open range of kFields rows. A box not edited is skipped, and a refused one
    // is reported and not written, so the others still go out.
    for (std::size_t i = first; i < last; ++i) {
        if (!Edited(edits_[i]))
            continue;
        if (const auto value = kFields[i].rule.Parse(edits_[i]->text().toStdString()))
            batch.Write(Register(kFields[i].parameter), *value);
        else
            batch.Invalid(Text(kFields[i].message, Language()));
    }
}
