/*
 * Carries the behaviour the screens share: reading their registers in one TReadBatch, filling the
 * controls under the filling_ guard, gating commits, running guarded polling ticks and placing
 * dialogs. ReadAndFill drives the path. It re-enables what the last failed read disabled, queues
 * and flushes the subclass's reads, and calls Fill through FillControls. When the read failed, it
 * also blanks and disables the inputs and says why. The unread_ flag ties that path to
 * CommitControls, which sends nothing while the flag is set, and two dynamic properties on each
 * edit box tell a user's change from one the fill made.
 */
#include "ui/common/Screen.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/FieldRule.h"
#include "ui/common/InputNames.h"
#include "ui/common/Language.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UserPrompts.h"

#include "persistence/EventLog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QTimer>

namespace {

// Said when a screen's registers could not be read: the link busy with another operation, or no reply.
constexpr const char* kBusyText[] = {
    "A conexão está ocupada com outra operação; as configurações desta tela não foram lidas e ficam em "
    "branco. Abra a tela novamente quando a operação terminar.",
    "The link is busy with another operation; this screen's settings were not read and are left blank. "
    "Open the screen again when the operation has ended.",
    "La conexión está ocupada con otra operación; la configuración de esta pantalla no se leyó y queda en "
    "blanco. Abra la pantalla de nuevo cuando la operación termine."};
constexpr const char* kUnreadText[] = {
    "O equipamento não respondeu à leitura das configurações desta tela; elas ficam em branco. Abra a "
    "tela novamente para tentar outra vez.",
    "The device did not answer the reading of this screen's settings; they are left blank. Open the "
    "screen again to try once more.",
    "El equipo no respondió a la lectura de la configuración de esta pantalla; queda en blanco. Abra la "
    "pantalla de nuevo para intentarlo otra vez."};

// Properties an edit box carries: followed by the screen, changed by the user since the last fill.
constexpr const char* kWatched = "qelWatched";
constexpr const char* kEdited = "qelEdited";
const QColor kOutOfRange(0xFF, 0xD8, 0xA0);

} // namespace

TScreen::TScreen(const TScreenContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

void TScreen::ShowScreen(int language) {
    ApplyLanguage(language);
    ReadAndFill();
}

void TScreen::ReadAndFill(int retryMs) {
    // Widgets that the previous failed read disabled come back first, so a successful read leaves
    // nothing off.
    RestoreInputs();
    unread_ = false;
    TLinkFailure failure = TLinkFailure::None;
    // While disconnected nothing is read and unread_ stays false, so Fill shows whatever the image
    // holds.
    if (Session().IsConnected()) {
        TReadBatch batch(Session());
        QueueReads(batch);
        bool read = batch.Flush();
        // A busy link is not retried. Any other failure is retried once, with the batch queued
        // afresh, after a pause that keeps events flowing.
        if (!read && retryMs > 0 && batch.Failure() != TLinkFailure::Busy) {
            EventLog::PauseHandlingEvents(retryMs);
            QueueReads(batch);
            read = batch.Flush();
        }
        unread_ = !read;
        failure = batch.Failure();
    }
    FillControls();
    if (unread_) {
        // The language index picks one of the three texts in each table.
        const auto l = static_cast<std::size_t>(Language());
        Prompts().Error(this,
                        QString::fromUtf8(failure == TLinkFailure::Busy ? kBusyText[l] : kUnreadText[l]));
    }
}

void TScreen::BlankInputs() {
    // Values of the image that the device did not just send are shown as nothing at all.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Each kind of input is emptied in its own way. Checkable buttons keep their state and are
        // only disabled, and every other widget is skipped by the continue.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(-1);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->clear();
        else if (auto* group = qobject_cast<TRadioGroup*>(w))
            group->SetItemIndex(-1);
        else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            // Row 0 and column 0 hold the headings.
            for (int r = 1; r < grid->rowCount(); ++r)
                for (int c = 1; c < grid->columnCount(); ++c)
                    if (QTableWidgetItem* item = grid->item(r, c))
                        item->setText(QString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); !button || !button->isCheckable())
            continue;
        // Only widgets that are enabled now are recorded, so RestoreInputs never enables one that
        // was off for another reason; the QPointer lets a widget deleted in the meantime be
        // skipped.
        if (w->isEnabled()) {
            w->setEnabled(false);
            blanked_.emplace_back(w);
        }
    }
}

void TScreen::RestoreInputs() {
    for (const QPointer<QWidget>& w : blanked_)
        if (w)
            w->setEnabled(true);
    blanked_.clear();
}

void TScreen::ApplyLanguage(int language) {
    language_ = Language::Index(language);
    Retranslate();
    InputNames::Apply(this);
}

void TScreen::WatchEdits() {
    // The kWatched property keeps a second call from connecting a box twice.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->property(kWatched).toBool())
            continue;
        box->setProperty(kWatched, true);
        // A change made during a fill clears kEdited and any other change sets it, so the flag
        // tells whether the user typed since the last fill.
        connect(box, &QLineEdit::textChanged, this, [this, box] { box->setProperty(kEdited, !filling_); });
    }
}

bool TScreen::Edited(const QLineEdit* box) const {
    // A box not followed yet is checked as before.
    return !box->property(kWatched).toBool() || box->property(kEdited).toBool();
}

void TScreen::MarkRange(QLineEdit* box, bool accepted, const QString& message) {
    // A default QPalette brings back the normal colours once the value is accepted; a refused
    // value gets the out-of-range base colour and the message as its tooltip.
    QPalette palette;
    if (!accepted)
        palette.setColor(QPalette::Base, kOutOfRange);
    box->setPalette(palette);
    box->setToolTip(accepted ? QString() : message);
}

void TScreen::ShowField(QLineEdit* box, const TFieldRule& rule, int value, const QString& message) {
    const std::string text = rule.Format(value);
    box->setText(QString::fromStdString(text));
    // The check is whether the rule parses back its own formatting of the value.
    MarkRange(box, rule.Parse(text).has_value(), message);
}

void TScreen::FillControls() {
    WatchEdits();
    // The previous guard value is restored rather than false, so a fill nested inside another
    // keeps the outer guard on.
    const bool was = filling_;
    filling_ = true;
    Fill();
    // Blanking comes after Fill so that it erases whatever Fill put in from registers the device
    // did not send.
    if (unread_)
        BlankInputs();
    filling_ = was;
}

void TScreen::CommitControls() {
    if (filling_ || unread_)
        return;
    if (!Session().IsConnected()) {
        CommitWhileDisconnected();
        return;
    }
    Commit();
}

void TScreen::EnablePolling(int ms) {
    // The timer is created once, and later calls change only its interval; it is not started here.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setObjectName("Timer1");
        connect(timer_, &QTimer::timeout, this, &TScreen::RunTick);
    }
    timer_->setInterval(ms);
}

void TScreen::RunTick() {
    if (ticking_)
        return;
    ticking_ = true;
    Tick();
    // The flag is cleared only after Tick returns, so any tick requested meanwhile was dropped.
    ticking_ = false;
}

QPoint TScreen::Corner(int dx, int dy) const {
    return mapToGlobal(QPoint(dx, dy));
}

int TScreen::ExecAt(QDialog& dialog, int dx, int dy) {
    // The move comes before InputNames::Apply and the modal run, so the dialog opens at that
    // offset.
    dialog.move(Corner(dx, dy));
    InputNames::Apply(&dialog);
    return Prompts().Exec(dialog);
}
