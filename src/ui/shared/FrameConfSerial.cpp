/*
 * Shows and edits the protocol settings of one serial port at a time. The port is picked in a
 * selector when the device family has three ports, and is port 1 otherwise. Seven radio groups and
 * six edit boxes each map to a register of port 1, and port index i adds i to it, so every read
 * and write goes through port_. QueueReads asks for each block across all ports, Fill copies the
 * chosen port's values into the controls, and Commit writes chosen items and edited boxes through
 * one batch and then refills. Radio clicks and the commit filter on the boxes call CommitControls,
 * and nothing is written while the serial-port flag is set.
 */
#include "ui/shared/FrameConfSerial.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/Family.h"
#include "model/NumberRules.h"
#include "ui/common/CommitBatch.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Widgets.h"
#include "ui/shared/FrameConfSerialTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <string>

namespace {

using namespace FrameConfSerialTexts;

// Highest DNP3 address that ParseHexAddress accepts, 65519 in decimal.
constexpr int kMaxDnpAddress = 0xFFEF;

// Port 1's register of each radio group; port i adds i. In the order a commit writes them.
constexpr std::array<int, 7> kGroupRegisters{1300, 1400, 1410, 1310, 1320, 1340, 1380};
// Port 1's register of each edit box.
constexpr std::array<int, 6> kEditRegisters{1420, 1430, 1330, 1360, 1370, 1350};
// The first register of every block the screen reads.
constexpr std::array<int, 13> kBlocks{1300, 1310, 1320, 1330, 1340, 1350, 1360,
                                      1370, 1380, 1400, 1410, 1420, 1430};

// Hexadecimal digits only, no prefix; too many digits never wrap round to a small value.
std::optional<int> ParseHexAddress(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // The value is built digit by digit and refused as soon as it passes the limit, so no long
    // input can overflow int. "FFF0" is refused at its fourth digit (65520), while "001a" gives 26
    // because leading zeros add nothing.
    int value = 0;
    for (QChar c : digits) {
        // Case is folded, so "1A" and "1a" both give 26. Any other character refuses the whole
        // text, including a sign, an inner space or a "0x" prefix.
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        if (value > kMaxDnpAddress)
            return std::nullopt;
    }
    return value;
}

// Milliseconds to tenths. The range is checked on the typed value itself, not on its rounding: 0.05
// would round to 0 tenths, which stands for "no delay".
std::optional<int> ParseTxDelay(const std::string& text) {
    // The text is parsed first at six decimals to test the range exactly. "12.5" is 12,500,000,
    // inside 100,000..200,000,000, and the second parse at one decimal returns 125 tenths. "0"
    // passes as the no-delay value, while "0.05" (50,000) is refused instead of being stored as 0.
    const auto micro = NumberRules::ParseScaled(text, 6);
    if (!micro || (*micro != 0 && !NumberRules::InRange(*micro, 100'000, 200'000'000)))
        return std::nullopt;
    return NumberRules::ParseScaled(text, 1);
}

// Each box's message, which states its range, and the bounds of the plain integers.
constexpr std::array<TId, 6> kEditMessages{InvalidModbusAddress, InvalidTxDelay, InvalidDnpAddress,
                                           InvalidBackoff,       InvalidBackoff, InvalidInterOctetGap};
// Bounds of the plain integer boxes, indexed by TEditId. The transmit-delay and DNP3-address
// entries are zero because Check parses those two boxes itself before it reaches this table.
constexpr std::array<std::pair<int, int>, 6> kEditBounds{
    {{1, 247}, {0, 0}, {0, 0}, {1, 100}, {1, 100}, {2, 100}}};

} // namespace

// Each box has its own rule: the transmit delay becomes tenths and the DNP3 address is read as
// hex. Every other box is a decimal integer within its bounds, so a Modbus address of 248 is
// refused and 247 accepted.
std::optional<int> TFrameConfSerial::Check(TEditId id, const QString& text) {
    if (id == TxDelayEdit)
        return ParseTxDelay(text.toStdString());
    if (id == DnpAddressEdit)
        return ParseHexAddress(text);
    const auto value = NumberRules::ParseInteger(text.toStdString());
    const auto [low, high] = kEditBounds[static_cast<std::size_t>(id)];
    return value && NumberRules::InRange(*value, low, high) ? value : std::nullopt;
}

// Background holds every control. The commit filter watches the boxes that Edit adds later and
// calls CommitControls when it triggers.
TFrameConfSerial::TFrameConfSerial(const TScreenContext& context, QWidget* parent)
    : TScreen(context, parent), background_(Widgets::Background(this)),
      commitFilter_(new TCommitFilter(
          background_, [this] { CommitControls(); }, this)) {
    setObjectName("FrameConfSerial");
    // The port-1 register tables must have one entry per enum value, because Fill and Commit index
    // them at the same positions as groups_ and edits_.
    static_assert(EditCount == kEditRegisters.size() && GroupCount == kGroupRegisters.size());
    // BuildLayout fills groups_ and labels_, which Retranslate dereferences without null checks,
    // so building runs before the first language is applied.
    BuildLayout();
    ApplyLanguage(0);
}

void TFrameConfSerial::BuildLayout() {
    auto* layout = new QVBoxLayout(background_);
    auto* top = new QHBoxLayout;
    lblIndice_ = new QLabel(background_);
    lblIndice_->setObjectName("lblIndice");
    cbIndice_ = new QComboBox(background_);
    cbIndice_->setObjectName("cbIndice");
    // Choosing a port changes port_ and reloads every control from that port's registers.
    // Switching port writes nothing.
    connect(cbIndice_, &QComboBox::activated, this, [this](int index) {
        SelectPort(index);
        FillControls();
    });
    top->addWidget(lblIndice_);
    top->addWidget(cbIndice_);
    top->addStretch();
    layout->addLayout(top);

    // Fill shows this warning only while connected with the serial-port flag set. That is the same
    // case in which Commit refuses to write.
    lblNaoPodeModificar_ = new QLabel(background_);
    lblNaoPodeModificar_->setObjectName("lblNaoPodeModificar");
    lblNaoPodeModificar_->setStyleSheet("color: red; font-weight: bold;");
    lblNaoPodeModificar_->setWordWrap(true);
    lblNaoPodeModificar_->hide();
    layout->addWidget(lblNaoPodeModificar_);

    auto* gbConfig = new QGroupBox(background_);
    gbConfig->setObjectName("gbConfig");
    auto* config = new QGridLayout(gbConfig);
    config->addWidget(Group(ModeGroup, "rgModo", 2, gbConfig), 0, 0, Qt::AlignLeft);
    config->addWidget(BuildModbus(), 1, 0, Qt::AlignTop);
    config->addWidget(BuildDnp3(), 1, 1, Qt::AlignTop);
    layout->addWidget(gbConfig, 0, Qt::AlignLeft);
    layout->addStretch();
}

QWidget* TFrameConfSerial::BuildModbus() {
    gbModBus_ = new QGroupBox("ModBus", background_);
    gbModBus_->setObjectName("gbModBus");
    auto* grid = new QGridLayout(gbModBus_);
    grid->addWidget(Group(ModbusBaudGroup, "rgModBusBaudRate", 1, gbModBus_), 0, 0, 1, 2);
    grid->addWidget(Group(ModbusFormatGroup, "rgModBusFormat", 1, gbModBus_), 1, 0, 1, 2);
    grid->addWidget(Label(ModbusAddressEdit, "lblModBusEndereco", gbModBus_), 2, 0);
    grid->addWidget(Edit(ModbusAddressEdit, "edModBusEndereco", gbModBus_), 2, 1);
    grid->addWidget(Label(TxDelayEdit, "lblModBusTXDelay", gbModBus_), 3, 0);
    grid->addWidget(Edit(TxDelayEdit, "edModBusTXDelay", gbModBus_), 3, 1);
    grid->setRowStretch(4, 1);
    return gbModBus_;
}

QWidget* TFrameConfSerial::BuildDnp3() {
    gbDNP3_ = new QGroupBox("DNP3", background_);
    gbDNP3_->setObjectName("gbDNP3");
    auto* grid = new QGridLayout(gbDNP3_);
    grid->addWidget(Group(DnpBaudGroup, "rgDNP3BaudRate", 1, gbDNP3_), 0, 0, 2, 1);
    grid->addWidget(Group(DnpFormatGroup, "rgDNP3Format", 1, gbDNP3_), 0, 1, 2, 1);
    grid->addWidget(Group(DnpAppConfGroup, "rgDNP3AppLayerConf", 1, gbDNP3_), 0, 2);
    grid->addWidget(Group(DnpInterframeGroup, "rgDNP3InterframeGap", 2, gbDNP3_), 1, 2);
    // Label and box side by side, one setting a row.
    auto* edits = new QGridLayout;
    const std::array<std::pair<TEditId, std::pair<const char*, const char*>>, 4> rows{{
        {DnpAddressEdit, {"lblDNP3Endereco", "edDNP3Endereco"}},
        {BackoffFixedEdit, {"lblDNP3BackoffFixed", "edDNP3BackoffFixed"}},
        {BackoffRandomEdit, {"lblDNP3BackoffRandom", "edDNP3BackoffRandom"}},
        {InterOctetEdit, {"lblDNP3InterOctetGap", "edDNP3InterOctetGap"}},
    }};
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& [id, names] = rows[static_cast<std::size_t>(row)];
        edits->addWidget(Label(id, names.first, gbDNP3_), row, 0);
        edits->addWidget(Edit(id, names.second, gbDNP3_), row, 1);
    }
    edits->setColumnStretch(2, 1);
    grid->addLayout(edits, 2, 0, 1, 3);
    return gbDNP3_;
}

// Registers the group under its id so Fill and Commit can pair it with kGroupRegisters. Each click
// commits at once.
TRadioGroup* TFrameConfSerial::Group(TGroupId id, const char* name, int columns, QWidget* parent) {
    auto* group = new TRadioGroup(name, columns, parent);
    connect(group, &TRadioGroup::itemClicked, this, &TScreen::CommitControls);
    groups_[id] = group;
    return group;
}

QLabel* TFrameConfSerial::Label(TEditId id, const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    labels_[id] = label;
    return label;
}

// Every box is handed to the commit filter, so edits reach Commit through it rather than through a
// signal connected here.
QLineEdit* TFrameConfSerial::Edit(TEditId id, const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    commitFilter_->Watch(box);
    edits_[id] = box;
    return box;
}

int TFrameConfSerial::Ports() const {
    // The parallelism family has one serial port and every other family has three. This count
    // sizes the reads and bounds SelectPort.
    return Session().Family() == Family::kParallelism ? 1 : 3;
}

void TFrameConfSerial::SelectPort(int index) {
    // An index outside 0..Ports()-1, such as -1, or 2 on a one-port device, falls back to port 0,
    // and the selector is moved to match.
    port_ = index >= 0 && index < Ports() ? index : 0;
    cbIndice_->setCurrentIndex(port_);
}

void TFrameConfSerial::ShowScreen(int language) {
    // On a one-port device the hidden selector could still hold an earlier port, so port 0 is
    // forced. An empty selection is reset the same way.
    if (Ports() == 1 || cbIndice_->currentIndex() < 0)
        SelectPort(0);
    TScreen::ShowScreen(language);
}

void TFrameConfSerial::Retranslate() {
    auto t = [l = Language()](TId id) { return Text(id, l); };
    lblIndice_->setText(t(PortIndex));
    lblNaoPodeModificar_->setText(t(CannotModify));
    groups_[ModeGroup]->setTitle(t(Mode));
    groups_[ModbusBaudGroup]->setTitle(t(BaudRate));
    groups_[DnpBaudGroup]->setTitle(t(BaudRate));
    groups_[ModbusFormatGroup]->setTitle(t(Format));
    groups_[DnpFormatGroup]->setTitle(t(Format));
    groups_[DnpAppConfGroup]->setTitle(t(AppLayerConfirm));
    groups_[DnpInterframeGroup]->setTitle(t(InterframeGap));
    labels_[ModbusAddressEdit]->setText(t(Address));
    labels_[TxDelayEdit]->setText(t(TxDelay));
    labels_[DnpAddressEdit]->setText(t(HexAddress));
    labels_[BackoffFixedEdit]->setText(t(BackoffFixed));
    labels_[BackoffRandomEdit]->setText(t(BackoffRandom));
    labels_[InterOctetEdit]->setText(t(InterOctetGap));

    // The selector's three items are added on the first call and only renamed later, which keeps
    // the current index across language changes.
    const QStringList ports{"1", "2", "3"};
    for (int i = 0; i < static_cast<int>(ports.size()); ++i) {
        if (i < cbIndice_->count())
            cbIndice_->setItemText(i, ports[i]);
        else
            cbIndice_->addItem(ports[i]);
    }
    const QStringList bauds{"9600", "19200", "38400", "57600", "115200"};
    const QStringList formats{"8N1", "8E1", "8O1", "8N2"};
    // Baud and format lists are the same in every language; only the two DNP3 choice lists are
    // translated.
    groups_[ModeGroup]->SetItems({"ModBus", "DNP3"});
    groups_[ModbusBaudGroup]->SetItems(bauds);
    groups_[DnpBaudGroup]->SetItems(bauds);
    groups_[ModbusFormatGroup]->SetItems(formats);
    groups_[DnpFormatGroup]->SetItems(formats);
    groups_[DnpAppConfGroup]->SetItems({t(OnlyEvents), t(Always)});
    groups_[DnpInterframeGroup]->SetItems({t(Never), t(Always)});
}

void TFrameConfSerial::QueueReads(TReadBatch& batch) {
    // Each block is read as Ports() consecutive registers, for example 1300, 1301 and 1302 on a
    // three-port device, so every port's values arrive in the same batch.
    for (int first : kBlocks)
        batch.Add(first, Ports());
}

void TFrameConfSerial::Fill() {
    const bool several = Ports() > 1;
    lblIndice_->setVisible(several);
    cbIndice_->setVisible(several);
    const bool connected = Session().IsConnected();
    // The selector and warning visibility is updated even when disconnected; the controls then
    // keep their old values.
    lblNaoPodeModificar_->setVisible(connected && Session().SerialPortFlag());
    if (!connected)
        return;
    // With port_ at 1, the mode comes from 1301 and the Modbus address from 1421.
    auto v = [this](int first) { return Session().FetchRegister(first + port_); };
    for (std::size_t g = 0; g < groups_.size(); ++g)
        groups_[g]->SetValue(v(kGroupRegisters[g]));
    for (std::size_t e = 0; e < edits_.size(); ++e) {
        // A box with the focus is left as the user is typing it.
        if (edits_[e]->hasFocus())
            continue;
        // The transmit delay is shown as tenths in decimal form, for example 125 as "12.5". The
        // DNP3 address is shown as at least four lowercase hex digits, for example 26 as "001a",
        // and the other boxes as plain integers.
        const int value = v(kEditRegisters[e]);
        if (e == TxDelayEdit)
            edits_[e]->setText(QString::fromStdString(NumberRules::FormatScaled(value, 1)));
        else if (e == DnpAddressEdit)
            edits_[e]->setText(QString::asprintf("%.4x", static_cast<unsigned>(value)));
        else
            edits_[e]->setText(QString::number(value));
        const auto id = static_cast<TEditId>(e);
        // The refilled text is checked with the same rule Commit uses, so a device value outside
        // the box's range is marked with its range message.
        MarkRange(edits_[e], Check(id, edits_[e]->text()).has_value(), Text(kEditMessages[e], Language()));
    }
}

void TFrameConfSerial::Commit() {
    // Over the device's own serial port a change could cut the link that carries it.
    if (Session().SerialPortFlag()) {
        // Reloading throws away what the user changed, so the controls go back to the device's
        // values.
        FillControls();
        return;
    }
    auto t = [l = Language()](TId id) { return Text(id, l); };
    TCommitBatch batch(Session(), Prompts(), this, t(ErrorSending));
    auto reg = [this](int first) { return first + port_; };
    // Every group with a chosen item is written, changed or not; a group with nothing chosen is
    // skipped.
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (const auto index = groups_[g]->ChosenIndex())
            batch.Write(reg(kGroupRegisters[g]), *index);

    for (std::size_t e = 0; e < edits_.size(); ++e) {
        // An unedited box is skipped even if its device value fails the check. An edited box that
        // fails adds its message instead of a write.
        if (!Edited(edits_[e]))
            continue;
        if (const auto value = Check(static_cast<TEditId>(e), edits_[e]->text()))
            batch.Write(reg(kEditRegisters[e]), *value);
        else
            batch.Invalid(t(kEditMessages[e]));
    }
    // Finish sends the collected writes, with ErrorSending as the failure text. The refill then
    // shows what the device holds.
    batch.Finish();
    FillControls();
}
