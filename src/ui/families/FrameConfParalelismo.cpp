/*
 * Edits this unit's parallelism settings. They are held in register tables 20 entries apart, where
 * the unit's entry is base + A and A is the bus address register's value, 0 to 15. The address
 * box, five setting boxes and three relay-function groups show entries of those tables, while the
 * position-measurement group shows one register outside them. A commit writes edited boxes and
 * chosen items to the tables at the current address, and a changed bus address last. After
 * kSettleMs, AfterCommit reads the address again and, if it moved, rereads the tables before
 * refilling.
 */
#include "ui/families/FrameConfParalelismo.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/FieldRule.h"
#include "model/NumberRules.h"
#include "model/SharedRegisters.h"
#include "persistence/EventLog.h"
#include "ui/common/CommitBatch.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UserPrompts.h"
#include "ui/common/Widgets.h"
#include "ui/families/FrameConfParalelismoTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

using namespace FrameConfParalelismoTexts;

constexpr int kBusAddress = SharedRegisters::kBusAddress;
constexpr int kUnits = 16;
constexpr int kAddressEntry = 1;     // the table entry shown in the address box, at 1 + A
constexpr int kRelayFunctions = 121; // relays 7, 8, 9 at 121, 141, 161 + A
constexpr int kMeasurement = 201;
constexpr int kRetryMs = 200;
constexpr int kSettleMs = 300;

// The same-shaped settings of the unit: the table entry at base + A.
struct TField {
    const char* box;
    const char* label;
    TId caption;
    int base;
    TFieldRule rule;
    TId error;
};
// The resistance's one-decimal bounds, 30000 .. 200000, take 3.0 to 20.0, and bus size takes whole
// numbers 1 to 16. With A = 3, bus size sits at 24 and the configuration error time at 104.
const std::array<TField, 5> kFieldTable{{
    {"edTamanhoBus", "lblTamanhoBus", BusSize, 21, {0, 1, 16}, ErrorBusSize},
    {"edNumPosicoes", "lblNumPosicoes", Positions, 41, {0, 2, 50}, ErrorPositions},
    {"edResistPosicao", "lblResistPosicao", Resistance, 61, {1, 30000, 200000}, ErrorResistance},
    {"edTempoErroParal", "lblTempoErroParal", ParallelismErrorTime, 81, {0, 10, 100}, ErrorParallelismTime},
    {"edTempoErroConf",
     "lblTempoErroConf",
     ConfigurationErrorTime,
     101,
     {0, 10, 100},
     ErrorConfigurationTime},
}};

QLabel* Label(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TFrameConfParalelismo::TFrameConfParalelismo(const TScreenContext& context, QWidget* parent)
    : TScreen(context, parent), background_(Widgets::Background(this)),
      commitFilter_(new TCommitFilter(
          background_, [this] { CommitControls(); }, this)),
      pausedCommit_([this] { CommitOnce(); }, [this] { AfterCommit(); }, kSettleMs) {
    setObjectName("FrameConfParalelismo");
    auto* layout = new QHBoxLayout(background_);
    auto* edits = new QGridLayout;
    lblEndereco_ = Label("lblEndereco", background_);
    edEndereco_ = new QLineEdit(background_);
    edEndereco_->setObjectName("edEndereco");
    edits->addWidget(lblEndereco_, 0, 0);
    edits->addWidget(edEndereco_, 0, 1);
    commitFilter_->Watch(edEndereco_);
    for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
        labels_[i] = Label(kFieldTable[i].label, background_);
        boxes_[i] = new QLineEdit(background_);
        boxes_[i]->setObjectName(kFieldTable[i].box);
        edits->addWidget(labels_[i], static_cast<int>(i) + 1, 0);
        edits->addWidget(boxes_[i], static_cast<int>(i) + 1, 1);
        commitFilter_->Watch(boxes_[i]);
    }
    // This runs after all boxes exist, so the address box is narrowed too.
    for (QLineEdit* box : background_->findChildren<QLineEdit*>())
        box->setMaximumWidth(80);
    rgLeituraPosicao_ = new TRadioGroup("rgLeituraPosicao", 1, background_);
    // Row kFields + 1 lies just below the last setting box; the stretched row under it keeps the
    // rows at the top.
    edits->addWidget(rgLeituraPosicao_, kFields + 1, 0, 1, 2);
    edits->setRowStretch(kFields + 2, 1);
    layout->addLayout(edits);
    auto* relays = new QVBoxLayout;
    for (std::size_t k = 0; k < rgConfRele_.size(); ++k) {
        // With k = 0, 1, 2 the groups are named, and later titled, after relays 7, 8 and 9.
        rgConfRele_[k] = new TRadioGroup(QStringLiteral("rgConfRele%1").arg(7 + k), 2, background_);
        relays->addWidget(rgConfRele_[k]);
    }
    relays->addStretch();
    layout->addLayout(relays);
    layout->addStretch();
    // Each click commits at once.
    for (TRadioGroup* group : {rgConfRele_[0], rgConfRele_[1], rgConfRele_[2], rgLeituraPosicao_})
        connect(group, &TRadioGroup::itemClicked, this, [this] { CommitControls(); });
    ApplyLanguage(0);
}

// Any value outside 0 .. 15, such as 16, gives nullopt, which the tables treat as no unit.
std::optional<int> TFrameConfParalelismo::BusAddress() const {
    const int address = Session().FetchRegister(kBusAddress);
    return NumberRules::InRange(address, 0, kUnits - 1) ? std::optional<int>(address) : std::nullopt;
}

void TFrameConfParalelismo::ShowScreen(int language) {
    ApplyLanguage(language);
    ReadAndFill(kRetryMs);
}

void TFrameConfParalelismo::Retranslate() {
    auto t = [this](TId id) { return FrameConfParalelismoTexts::Text(id, Language()); };
    lblEndereco_->setText(t(Address));
    for (std::size_t i = 0; i < kFieldTable.size(); ++i)
        labels_[i]->setText(t(kFieldTable[i].caption));
    QStringList functions;
    // The ten items follow Function0 .. Function9, so item i is function i for each relay.
    for (int f = Function0; f <= Function9; ++f)
        functions << t(static_cast<TId>(f));
    for (std::size_t k = 0; k < rgConfRele_.size(); ++k) {
        rgConfRele_[k]->setTitle(t(RelayConfiguration).arg(7 + k));
        rgConfRele_[k]->SetItems(functions);
    }
    rgLeituraPosicao_->setTitle(t(PositionMeasurement));
    rgLeituraPosicao_->SetItems({t(MeasurementRtd), t(MeasurementBcd), t(MeasurementCurrent)});
}

void TFrameConfParalelismo::QueueReads(TReadBatch& batch) {
    // A unit at an address the tables do not have: nothing of theirs is read.
    if (const auto address = BusAddress()) {
        // The bases 1, 21, ..., 161 cover the address entry, the five settings and the three relay
        // functions; with A = 3 they are 4, 24, ..., 164.
        for (int base = kAddressEntry; base <= 161; base += 20)
            batch.Add(base + *address);
    }
    batch.Add(kMeasurement);
}

void TFrameConfParalelismo::Fill() {
    if (!Session().IsConnected())
        return;
    auto v = [this](int reg) { return Session().FetchRegister(reg); };
    const auto address = BusAddress();
    // Every box is overwritten, also the one being typed in.
    filledAddress_ = address ? QString::number(v(kAddressEntry + *address)) : QString();
    edEndereco_->setText(filledAddress_);
    for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
        const TField& f = kFieldTable[i];
        if (address)
            ShowField(boxes_[i], f.rule, v(f.base + *address),
                      FrameConfParalelismoTexts::Text(f.error, Language()));
        else
            boxes_[i]->clear();
    }
    // A value a group has no item for selects none (and is not written back).
    const auto show = [](TRadioGroup* group, int value) {
        group->SetValue(value < group->Count() ? value : -1);
    };
    for (std::size_t k = 0; k < rgConfRele_.size(); ++k)
        show(rgConfRele_[k], address ? v(kRelayFunctions + 20 * static_cast<int>(k) + *address) : -1);
    // The measurement register is outside the tables, so it shows even when the address is
    // unknown.
    show(rgLeituraPosicao_, v(kMeasurement));
}

void TFrameConfParalelismo::CommitUnit(TCommitBatch& batch, int address) {
    // Only edited boxes are written, each to its base + address; a refused entry is reported and
    // the rest still go.
    for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
        const TField& f = kFieldTable[i];
        if (!Edited(boxes_[i]))
            continue;
        if (const auto value = f.rule.Parse(boxes_[i]->text().toStdString()))
            batch.Write(f.base + address, *value);
        else
            batch.Invalid(FrameConfParalelismoTexts::Text(f.error, Language()));
    }
}

std::optional<int> TFrameConfParalelismo::TypedAddress(TCommitBatch& batch) {
    // Text unchanged since the fill counts as not retyped, so nothing is written and no error is
    // shown, even when the text is empty.
    if (edEndereco_->text() == filledAddress_)
        return std::nullopt;
    const auto typed = NumberRules::ParseInteger(edEndereco_->text().toStdString());
    // Text that is not a whole number, or that lies outside 0 .. 15, is refused.
    if (!typed || !NumberRules::InRange(*typed, 0, kUnits - 1)) {
        batch.Invalid(FrameConfParalelismoTexts::Text(ErrorAddress, Language()));
        return std::nullopt;
    }
    return typed;
}

void TFrameConfParalelismo::Commit() {
    pausedCommit_.Run();
}

void TFrameConfParalelismo::CommitOnce() {
    TCommitBatch batch(Session(), Prompts(), this, FrameConfParalelismoTexts::Text(ErrorSending, Language()));
    // Everything but the address goes to the entries of the address held before the commit.
    const auto address = BusAddress();
    if (address)
        CommitUnit(batch, *address);
    if (const auto index = rgLeituraPosicao_->ChosenIndex())
        batch.Write(kMeasurement, *index);
    for (std::size_t k = 0; k < rgConfRele_.size(); ++k) {
        const auto index = rgConfRele_[k]->ChosenIndex();
        if (address && index)
            batch.Write(kRelayFunctions + 20 * static_cast<int>(k) + *address, *index);
    }
    // The address is queued after every table write. An unknown current address counts as
    // different, so any valid typed one is written, and moved_ carries the change to AfterCommit.
    if (const auto typed = TypedAddress(batch); typed && typed != address) {
        batch.Write(kBusAddress, *typed);
        moved_ = true;
    }
    batch.Finish();
}

void TFrameConfParalelismo::AfterCommit() {
    // The flag is taken and cleared in one step, so one move triggers only one reread.
    const bool moved = std::exchange(moved_, false);
    // The bus address register is read again, so BusAddress afterwards reflects a write that went
    // through.
    if (!Session().ReadRegisters(kBusAddress, 1)) {
        Prompts().Error(this, FrameConfParalelismoTexts::Text(ErrorSending, Language()));
        return; // the controls stay as they are
    }
    if (moved) {
        // After a move the tables are read at the new address, which QueueReads takes from that
        // fresh read.
        TReadBatch reads(Session());
        QueueReads(reads);
        reads.Flush();
    }
    FillControls();
}
