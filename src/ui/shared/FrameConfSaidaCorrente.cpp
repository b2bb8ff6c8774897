/*
 * Edits the current-output settings of several device families from one screen: a range choice, a
 * full scale, a current full scale in amperes and, per output, the channel it follows. Variant()
 * maps the session's family to one of four layouts. That layout decides what QueueReads asks for,
 * what ShowVariant shows and what Commit writes. Fill copies register values into the controls,
 * skipping any the user is editing. It marks range and channel values that match no choice as
 * foreign, so Commit writes them only after the user picks one. Commit gathers its writes and
 * invalid-input messages in a TCommitBatch and then refills the controls.
 */
#include "ui/shared/FrameConfSaidaCorrente.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/Family.h"
#include "model/NumberRules.h"
#include "model/RegulatorOutputs.h"
#include "model/SharedRegisters.h"
#include "model/ThermalFitted.h"
#include "ui/common/CommitBatch.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Widgets.h"
#include "ui/shared/FrameConfSaidaCorrenteTexts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>

namespace {

using namespace FrameConfSaidaCorrenteTexts;

constexpr int kRange = 301;
constexpr int kFullScale = 302;
constexpr int kCurrentFullScale = 303; // tenths of an ampere
constexpr int kChannel = 310;          // output k's channel at 310 + k
// When this register holds kFixedRangeBoard, a notice replaces the range choice.
constexpr int kBoardType = 2660;
constexpr int kFixedRangeBoard = 2; // outputs 0-1 mA only
constexpr int kRanges = 5;          // 0-1, 0-5, 0-10, 0-20 and 4-20 mA
constexpr int kBusAddresses = 16;   // parallelism: one range per unit of the bus
// Keeps the selection where its position still exists; a longer or shorter list is rebuilt.
void SetListItems(QComboBox* list, const QStringList& items) {
    // With the same count, the texts are renamed in place and the selection stays, as after a
    // language change.
    if (list->count() == items.size()) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            list->setItemText(i, items[i]);
        return;
    }
    const int index = list->currentIndex();
    list->clear();
    list->addItems(items);
    // An old index past the new end, such as 3 in a list of two, leaves nothing selected.
    list->setCurrentIndex(index < static_cast<int>(items.size()) ? index : -1);
}

std::optional<int> ParseFullScale(const std::string& text) {
    // Whole numbers from 0 to 255 pass, so "256" gives nullopt.
    const auto value = NumberRules::ParseInteger(text);
    return value && NumberRules::InRange(*value, 0, 255) ? value : std::nullopt;
}

// Amperes to tenths, the range checked on the typed value rather than on its rounding.
std::optional<int> ParseCurrentFullScale(const std::string& text) {
    // The text is scaled by 10^6 so that 1.0 to 10.0 A can be checked exactly. "10.04" gives
    // 10,040,000 and is refused, though in tenths it would come to 100.
    const auto micro = NumberRules::ParseScaled(text, 6);
    if (!micro || !NumberRules::InRange(*micro, 1'000'000, 10'000'000))
        return std::nullopt;
    return NumberRules::ParseScaled(text, 1);
}

} // namespace

// commitFilter_ watches background_, and BuildLayout registers each edit box with it.
TFrameConfSaidaCorrente::TFrameConfSaidaCorrente(const TScreenContext& context, QWidget* parent)
    : TScreen(context, parent), background_(Widgets::Background(this)),
      commitFilter_(new TCommitFilter(
          background_, [this] { CommitControls(); }, this)) {
    setObjectName("FrameConfSaidaCorrente");
    BuildLayout();
    ApplyLanguage(0);
}

void TFrameConfSaidaCorrente::BuildLayout() {
    auto* grid = new QGridLayout(background_);
    rgEscala_ = new TRadioGroup("rgEscala", 1, background_);
    // Any click clears rangeForeign_, so a range the user chooses is written even when the device
    // held an unknown one.
    connect(rgEscala_, &TRadioGroup::itemClicked, this, [this] {
        rangeForeign_ = false;
        CommitControls();
    });
    pnEscala0_1ma_ = Widgets::Panel("pnEscala0_1ma", background_);
    pnEscala0_1ma_->setMargin(6); // the text clear of the sunken edge
    // The notice stays hidden until ShowVariant finds the fixed-range board.
    pnEscala0_1ma_->hide();
    grid->addWidget(rgEscala_, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pnEscala0_1ma_, 1, 0, 1, 2, Qt::AlignLeft);

    // label and box are taken by reference, so the lambda sets the member pointers themselves.
    auto edit = [this, grid](QLabel*& label, QLineEdit*& box, const char* labelName, const char* boxName,
                             int row) {
        label = new QLabel(background_);
        label->setObjectName(labelName);
        box = new QLineEdit(background_);
        box->setObjectName(boxName);
        box->setMaximumWidth(90);
        commitFilter_->Watch(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, Qt::AlignLeft);
    };
    edit(lblFundoEscala_, edFundoEscala_, "lblFundoEscala", "edFundoEscala", 2);
    edit(lblFundoEscalaCorrente_, edFundoEscalaCorrente_, "lblFundoEscalaCorrente", "edFundoEscalaCorrente",
         3);

    // Every output gets a label and list from row 4 down, even when the variant shows fewer.
    for (int k = 0; k < kOutputs; ++k) {
        auto* label = new QLabel(background_);
        label->setObjectName(QStringLiteral("lblSaidaAssociada%1").arg(k));
        auto* list = new QComboBox(background_);
        list->setObjectName(QStringLiteral("cbSaidaAssociada%1").arg(k));
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // activated fires only on a user's choice, not on FillChannels' setCurrentIndex. Only a
        // real pick clears the foreign flag.
        connect(list, &QComboBox::activated, this, [this, k] {
            channelForeign_[static_cast<std::size_t>(k)] = false;
            CommitControls();
        });
        grid->addWidget(label, 4 + k, 0);
        grid->addWidget(list, 4 + k, 1, Qt::AlignLeft);
        lblSaidaAssociada_[static_cast<std::size_t>(k)] = label;
        cbSaidaAssociada_[static_cast<std::size_t>(k)] = list;
    }
    // Column 2 and the row after the last list take the spare space, which keeps the controls
    // packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4 + kOutputs, 1);
}

TFrameConfSaidaCorrente::TVariant TFrameConfSaidaCorrente::Variant() const {
    switch (Session().Family()) {
    case Family::kParallelism:
        return TVariant::Parallelism;
    case Family::kRegulator:
        return TVariant::Regulator;
    case Family::kPositionIndicator:
        return TVariant::PositionIndicator;
    default:
        // Every family other than the three named ones is treated as thermal.
        return TVariant::Thermal;
    }
}

// This is the number of outputs that get a channel list.
int TFrameConfSaidaCorrente::Lists() const {
    switch (Variant()) {
    case TVariant::Thermal:
        return kOutputs;
    case TVariant::Regulator:
        return 3;
    default:
        return 0;
    }
}

int TFrameConfSaidaCorrente::ShownOutputs() const {
    switch (Variant()) {
    case TVariant::Thermal:
        // The output count can be zero, but output 1 is still shown.
        return std::max(ThermalFitted::Outputs(Session().Image()), 1); // output 1 always
    case TVariant::Regulator:
        // This can be zero, which ShowVariant treats as a regulator with no outputs.
        return RegulatorOutputs::Fitted(Session().Image());
    default:
        return 0;
    }
}

std::optional<int> TFrameConfSaidaCorrente::RangeRegister() const {
    if (Variant() != TVariant::Parallelism)
        return kRange;
    // The address comes from the cached register, so for parallelism, address 4 gives register
    // 305.
    const int address = Session().FetchRegister(SharedRegisters::kBusAddress);
    // An address outside 0 to 15 leaves no range register, so FillRange and Commit skip the range.
    if (!NumberRules::InRange(address, 0, kBusAddresses - 1))
        return std::nullopt;
    return kRange + address;
}

void TFrameConfSaidaCorrente::Retranslate() {
    auto t = [l = Language()](TId id) { return Text(id, l); };
    rgEscala_->setTitle(t(Scale));
    // The range labels stay the same in every language.
    rgEscala_->SetItems({"0-1 mA", "0-5 mA", "0-10 mA", "0-20 mA", "4-20 mA"});
    pnEscala0_1ma_->setText(t(ScaleFixed));
    // The regulator's full scale is a voltage, while the other variants share FullScale.
    lblFundoEscala_->setText(t(Variant() == TVariant::Regulator ? VoltageFullScale : FullScale));
    lblFundoEscalaCorrente_->setText(t(CurrentFullScale));
    for (int k = 0; k < kOutputs; ++k)
        lblSaidaAssociada_[static_cast<std::size_t>(k)]->setText(t(ChannelOfOutput).arg(k + 1));
    // Channel names are translated too, so the lists and codes_ are rebuilt here.
    BuildChannelLists();
}

void TFrameConfSaidaCorrente::BuildChannelLists() {
    auto t = [l = Language()](TId id) { return Text(id, l); };
    QStringList names;
    // names and codes_ run in parallel, so list index i stands for codes_[i].
    codes_.clear();
    if (Variant() == TVariant::Regulator) {
        names = {t(VoltageChannel), t(CurrentChannel), t(TapChannel)};
        codes_ = {0, 1, 2};
    } else if (Variant() == TVariant::Thermal) {
        const int windings = ThermalFitted::Windings(Session().Image());
        const int rtds = ThermalFitted::Rtds(Session().Image());
        names << t(Oil);
        codes_.push_back(0);
        for (int winding = 1; winding <= windings; ++winding) {
            names << t(WindingPrefix) + QString::number(winding);
            codes_.push_back(winding);
        }
        // RTD 1 measures the oil.
        for (int rtd = 2; rtd <= rtds; ++rtd) {
            names << QStringLiteral("RTD %1").arg(rtd);
            codes_.push_back(rtd + 2);
        }
    }
    for (int k = 0; k < kOutputs; ++k)
        SetListItems(cbSaidaAssociada_[static_cast<std::size_t>(k)], k < Lists() ? names : QStringList());
}

void TFrameConfSaidaCorrente::QueueReads(TReadBatch& batch) {
    switch (Variant()) {
    case TVariant::Thermal:
        // Thermal reads four channels and four board-type registers, and the regulator three of
        // each. The regulator's two full-scale registers also cover kCurrentFullScale.
        batch.Add(kRange).Add(kFullScale).Add(kChannel, 4).Add(kBoardType, 4);
        break;
    case TVariant::Regulator:
        batch.Add(kRange).Add(kFullScale, 2).Add(kChannel, 3).Add(kBoardType, 3);
        break;
    case TVariant::PositionIndicator:
        batch.Add(kRange).Add(kCurrentFullScale).Add(kBoardType);
        break;
    case TVariant::Parallelism:
        // The range to read depends on where the unit sits on the bus, which may have changed.
        TReadBatch(Session()).Add(SharedRegisters::kBusAddress).Flush();
        batch.Add(kBoardType);
        if (const auto reg = RangeRegister())
            batch.Add(*reg);
        break;
    }
}

void TFrameConfSaidaCorrente::Fill() {
    if (!Session().IsConnected())
        return;
    FillRange();
    auto v = [this](int reg) { return Session().FetchRegister(reg); };
    const TVariant variant = Variant();
    auto t = [l = Language()](TId id) { return Text(id, l); };
    // A box that has focus keeps what the user is typing.
    if ((variant == TVariant::Thermal || variant == TVariant::Regulator) && !edFundoEscala_->hasFocus()) {
        edFundoEscala_->setText(QString::number(v(kFullScale)));
        // The device value is tested with the rule Commit uses, and MarkRange gets the result with
        // the failure message.
        MarkRange(edFundoEscala_, ParseFullScale(edFundoEscala_->text().toStdString()).has_value(),
                  t(InvalidFullScale));
    }
    if ((variant == TVariant::Regulator || variant == TVariant::PositionIndicator) &&
        !edFundoEscalaCorrente_->hasFocus()) {
        // The value is held in tenths, so 55 shows as 5.5.
        edFundoEscalaCorrente_->setText(
            QString::fromStdString(NumberRules::FormatScaled(v(kCurrentFullScale), 1)));
        MarkRange(edFundoEscalaCorrente_,
                  ParseCurrentFullScale(edFundoEscalaCorrente_->text().toStdString()).has_value(),
                  t(InvalidCurrentFullScale));
    }
    FillChannels();
    ShowVariant();
}

void TFrameConfSaidaCorrente::FillRange() {
    const auto reg = RangeRegister();
    const int value = reg ? Session().FetchRegister(*reg) : -1;
    // A value outside 0 to 4, such as 7, marks the range foreign. With no register the flag stays
    // false, SetValue gets -1, and Commit skips the range anyway.
    rangeForeign_ = reg && !NumberRules::InRange(value, 0, kRanges - 1);
    if (rangeForeign_)
        rgEscala_->SetItemIndex(0); // shown as 0-1 mA, but never written back unchosen
    else
        rgEscala_->SetValue(value);
}

void TFrameConfSaidaCorrente::FillChannels() {
    for (int k = 0; k < Lists(); ++k) {
        QComboBox* list = cbSaidaAssociada_[static_cast<std::size_t>(k)];
        if (list->view()->isVisible())
            continue; // the user is choosing
        // The stored value is looked up in codes_ to find its index. With codes 0, 1, 2, 4, a
        // stored 4 selects index 3. A value such as 3 leaves the list unchanged and marks it
        // foreign.
        const auto code = std::find(codes_.begin(), codes_.end(), Session().FetchRegister(kChannel + k));
        const bool found = code != codes_.end();
        channelForeign_[static_cast<std::size_t>(k)] = !found;
        if (found)
            list->setCurrentIndex(static_cast<int>(code - codes_.begin()));
    }
}

void TFrameConfSaidaCorrente::ShowVariant() {
    const TVariant variant = Variant();
    const int shown = ShownOutputs();
    const bool fixedBoard = Session().FetchRegister(kBoardType) == kFixedRangeBoard;
    // A regulator with no outputs fitted hides both the range choice and the current full scale.
    const bool noOutputs = variant == TVariant::Regulator && shown <= 0;
    pnEscala0_1ma_->setVisible(fixedBoard);
    rgEscala_->setVisible(!fixedBoard && !noOutputs);
    const bool fullScale = variant == TVariant::Thermal || variant == TVariant::Regulator;
    lblFundoEscala_->setVisible(fullScale);
    edFundoEscala_->setVisible(fullScale);
    const bool current =
        variant == TVariant::PositionIndicator || (variant == TVariant::Regulator && !noOutputs);
    lblFundoEscalaCorrente_->setVisible(current);
    edFundoEscalaCorrente_->setVisible(current);
    // Labels and lists beyond the shown count are hidden.
    for (int k = 0; k < kOutputs; ++k) {
        lblSaidaAssociada_[static_cast<std::size_t>(k)]->setVisible(k < shown);
        cbSaidaAssociada_[static_cast<std::size_t>(k)]->setVisible(k < shown);
    }
}

void TFrameConfSaidaCorrente::Commit() {
    auto t = [l = Language()](TId id) { return Text(id, l); };
    TCommitBatch batch(Session(), Prompts(), this, t(ErrorSending));
    // The range is written only when there is a register and a visible choice, and the device's
    // value was not foreign.
    if (const auto reg = RangeRegister(); reg && !rgEscala_->isHidden() && !rangeForeign_) {
        if (const auto index = rgEscala_->ChosenIndex())
            batch.Write(*reg, *index);
    }
    // Only visible, edited boxes are parsed. Bad text goes to batch.Invalid instead of being
    // written.
    if (!edFundoEscala_->isHidden() && Edited(edFundoEscala_)) {
        if (const auto value = ParseFullScale(edFundoEscala_->text().toStdString()))
            batch.Write(kFullScale, *value);
        else
            batch.Invalid(t(InvalidFullScale));
    }
    // Hidden, the box holds only what the device had: nothing the user could put right.
    if (!edFundoEscalaCorrente_->isHidden() && Edited(edFundoEscalaCorrente_)) {
        if (const auto tenths = ParseCurrentFullScale(edFundoEscalaCorrente_->text().toStdString()))
            batch.Write(kCurrentFullScale, *tenths);
        else
            batch.Invalid(t(InvalidCurrentFullScale));
    }
    for (int k = 0; k < Lists(); ++k) {
        const int index = cbSaidaAssociada_[static_cast<std::size_t>(k)]->currentIndex();
        // Index -1 writes nothing, as does an index past codes_. A list whose device value was
        // foreign writes nothing until the user picks.
        if (index >= 0 && index < static_cast<int>(codes_.size()) &&
            !channelForeign_[static_cast<std::size_t>(k)])
            batch.Write(kChannel + k, codes_[static_cast<std::size_t>(index)]);
    }
    batch.Finish();
    FillControls();
}
