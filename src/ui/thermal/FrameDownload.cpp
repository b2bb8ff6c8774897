/*
 * Shows the thermal monitor's recorded maxima and its event count, polls them every second, and
 * handles three actions on them: resetting the maxima, erasing the event log and downloading the
 * log into a text file. QueueReads names the register blocks to read, Fill lays the fetched image
 * into the grid and the count panel, and Commit writes the timer box back to the device. The
 * download and erase handlers run inside the event loop. While they run, busy_ keeps out a second
 * action, and progress_ lets a language change redraw the download notice.
 */
#include "ui/thermal/FrameDownload.h"

#include "link/EquipComm.h"
#include "link/ReadBatch.h"
#include "model/DeviceTimestamp.h"
#include "model/NumberRules.h"
#include "persistence/EventLog.h"
#include "persistence/ProgramMainConf.h"
#include "ui/common/CommitBatch.h"
#include "ui/common/CommitFilter.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UserPrompts.h"
#include "ui/common/Widgets.h"
#include "ui/shell/FormNotificacao.h"
#include "ui/thermal/FrameDownloadTexts.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace FrameDownloadTexts;
using Widgets::SetCell;

// These are register addresses, except kEraseEvents, which is the command code sent to erase the
// log.
constexpr int kEventTimer = 214;
constexpr int kMaxWindings = 701;
constexpr int kMaxRtds = 704;
// This block is 27 words, three for each of the nine rows; row r's timestamp starts at 1710 +
// 3·(r−1).
constexpr int kMaxTimestamps = 1710;
constexpr int kEventCount = 1800;
constexpr int kEraseEvents = 100;

} // namespace

TFrameDownload::TFrameDownload(const TScreenContext& context, QWidget* parent)
    : TScreen(context, parent), background_(Widgets::Background(this)),
      commitFilter_(new TCommitFilter(
          background_, [this] { CommitControls(); }, this)),
      notification_(new TFormNotificacao(this)) {
    setObjectName("FrameDownload");
    auto* layout = new QHBoxLayout(background_);
    sgMaximos_ = Widgets::Grid("sgMaximos", 10, 4, {60, 80, 100, 120}, background_);
    layout->addWidget(sgMaximos_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    bbZerarMaximos_ = Widgets::Button("bbZerarMaximos", background_);
    pnNumEventos_ = Widgets::Panel("pnNumEventos", background_);
    bbBaixarEventos_ = Widgets::Button("bbBaixarEventos", background_);
    bbApagarEventos_ = Widgets::Button("bbApagarEventos", background_);
    lblTimerEventos_ = new QLabel(background_);
    lblTimerEventos_->setObjectName("lblTimerEventos");
    edTimerEventos_ = new QLineEdit(background_);
    edTimerEventos_->setObjectName("edTimerEventos");
    edTimerEventos_->setMaximumWidth(80);
    // The commit filter watches the timer box and calls CommitControls for it, so an edited value
    // gets written.
    commitFilter_->Watch(edTimerEventos_);
    for (QWidget* w : std::initializer_list<QWidget*>{bbZerarMaximos_, pnNumEventos_, bbBaixarEventos_,
                                                      bbApagarEventos_, lblTimerEventos_, edTimerEventos_})
        column->addWidget(w);
    column->addStretch();
    layout->addLayout(column);
    layout->addStretch();

    connect(bbZerarMaximos_, &QPushButton::clicked, this, &TFrameDownload::bbZerarMaximosClick);
    connect(bbBaixarEventos_, &QPushButton::clicked, this, &TFrameDownload::bbBaixarEventosClick);
    connect(bbApagarEventos_, &QPushButton::clicked, this, &TFrameDownload::bbApagarEventosClick);
    // Polls every second; each Tick refreshes the controls from the image.
    EnablePolling(1000);
    Timer()->setObjectName("timerUpdate");
    ApplyLanguage(0);
}

QString TFrameDownload::Text(int id) const {
    return FrameDownloadTexts::Text(static_cast<TId>(id), Language());
}

void TFrameDownload::Retranslate() {
    SetCell(sgMaximos_, 0, 1, Text(MaxTemperature));
    SetCell(sgMaximos_, 0, 2, Text(Timestamp));
    SetCell(sgMaximos_, 0, 3, Text(Time));
    for (int k = 1; k <= 3; ++k)
        SetCell(sgMaximos_, k, 0, Text(WindingRow).arg(k));
    for (int n = 1; n <= 6; ++n)
        SetCell(sgMaximos_, 3 + n, 0, QStringLiteral("RTD %1").arg(n));
    bbZerarMaximos_->setText(Text(ResetMax));
    bbBaixarEventos_->setText(Text(DownloadEvents));
    bbApagarEventos_->setText(Text(EraseEvents));
    lblTimerEventos_->setText(Text(EventTimer));
    // Room for the largest count the device can hold.
    const QString widest = Text(RecordedEvents) + "65535";
    // A fixed minimum width keeps the panel from resizing as the count grows. It is the text's
    // advance, plus both frame edges, plus a 12 px margin.
    pnNumEventos_->setMinimumWidth(pnNumEventos_->fontMetrics().horizontalAdvance(widest) +
                                   2 * pnNumEventos_->frameWidth() + 12);
    // Redraws the notice of a running download in the new language; does nothing when no download
    // is running.
    ShowProgress();
    FillControls();
}

void TFrameDownload::QueueReads(TReadBatch& batch) {
    // The winding maxima (701..703) and the RTD maxima (704..709) form one run of nine words,
    // which Fill reads as kMaxWindings + row − 1.
    batch.Add(kMaxWindings, 3).Add(kMaxRtds, 6).Add(kMaxTimestamps, 27).Add(kEventCount).Add(kEventTimer);
}

void TFrameDownload::Fill() {
    auto v = [this](int reg) { return Session().FetchRegister(reg); };
    // All nine rows, whatever the device has fitted: windings 1..3, then RTDs 1..6.
    for (int row = 1; row <= 9; ++row) {
        // Row 4 (RTD 1) starts at 1710 + 9 = 1719 and uses words 1719..1721; row 9 ends at 1736,
        // the last word the batch reads.
        const int stamp = kMaxTimestamps + 3 * (row - 1);
        const std::int64_t ms = DeviceTimestamp::FromWords(v(stamp), v(stamp + 1), v(stamp + 2));
        SetCell(sgMaximos_, row, 1,
                QString::asprintf("%.0f ºC", static_cast<double>(v(kMaxWindings + row - 1))));
        // The raw millisecond value goes in one column and its formatted form in the next.
        SetCell(sgMaximos_, row, 2, QString::number(ms));
        SetCell(sgMaximos_, row, 3, QString::fromStdString(DeviceTimestamp::Format(ms)));
    }
    Widgets::FitColumns(sgMaximos_);
    pnNumEventos_->setText(Text(RecordedEvents) + QString::number(v(kEventCount)));
    // The timer box is skipped while it has focus, so the poll never overwrites what the user is
    // typing.
    if (!edTimerEventos_->hasFocus())
        edTimerEventos_->setText(QString::number(v(kEventTimer)));
}

void TFrameDownload::Commit() {
    TCommitBatch batch(Session(), Prompts(), this, Text(ErrorSending));
    // Only an integer in 0..60 is accepted, where 0 turns the timer off; anything else gives the
    // batch the error message instead of a write.
    const auto minutes = NumberRules::ParseInteger(edTimerEventos_->text().toStdString());
    if (minutes && NumberRules::InRange(*minutes, 0, 60))
        batch.Write(kEventTimer, *minutes);
    else
        batch.Invalid(Text(ErrorTimer));
    batch.Finish();
    FillControls();
}

void TFrameDownload::bbZerarMaximosClick() {
    if (!Session().IsConnected() || busy_ || !Prompts().Question(this, Text(AskReset)))
        return;
    // One zero buffer serves all three blocks: its first 3 words clear the winding maxima, its
    // first 6 the RTD maxima, and all 27 the timestamps.
    const std::vector<int> zeros(27, 0);
    Session().WriteRegisters(kMaxWindings, std::span(zeros).first(3), true, true);
    Session().WriteRegisters(kMaxRtds, std::span(zeros).first(6), true, true);
    Session().WriteRegisters(kMaxTimestamps, zeros, true, true);
    Session().FlushWrites(); // not reported: the refresh shows what the device holds
    FillControls();
}

void TFrameDownload::bbApagarEventosClick() {
    if (!Session().IsConnected() || busy_ || !Prompts().Question(this, Text(AskErase)))
        return;
    // busy_ stays true until whichever return below is taken, the error path included.
    const QScopedValueRollback busy(busy_, true);
    if (!Session().SendCommand(kEraseEvents)) {
        Prompts().Error(this, Text(ErrorErasing));
        return;
    }
    Prompts().Information(this, Text(Erased));
    EventLog::PauseHandlingEvents(1000);
    // Read at once on every link, so that the count shown is the device's.
    Session().ReadRegisters(kEventCount, 1);
    FillControls();
}

QString TFrameDownload::ChooseFile() {
    return ChooseRememberedFile(Context(), this, Context().settings.lastEventLogPath,
                                {Text(SaveTitle), Text(Filter), "txt", {}});
}

void TFrameDownload::ShowProgress() {
    // Outside a download there is nothing to show, so the call from Retranslate does nothing then.
    if (!progress_)
        return;
    const QString text =
        Text(Downloading) + QStringLiteral("(%1 / %2)").arg(progress_->first).arg(progress_->second);
    if (notification_->isVisible())
        notification_->SetText(text);
    else
        // Over the maxima, so that the event timer box stays in sight.
        notification_->ShowAt(sgMaximos_->mapToGlobal(QPoint(20, 60)),
                              std::max(300, sgMaximos_->width() - 40), text);
}

void TFrameDownload::bbBaixarEventosClick() {
    if (!Session().IsConnected() || busy_)
        return;
    // busy_ is set before the file dialog opens, so a click while the dialog is up is ignored as
    // well.
    const QScopedValueRollback busy(busy_, true);
    const QString file = ChooseFile();
    if (file.isEmpty())
        return;
    // The download calls this for each step; the counts are stored so that a language change can
    // redraw them.
    auto progress = [this](int done, int total) {
        progress_ = {done, total};
        ShowProgress();
    };
    const EventLog::TDownload download =
        EventLog::Download(Session(), progress, EventLog::PauseHandlingEvents);
    // What was gathered is kept, also after a failure.
    const bool saved = EventLog::Save(file.toStdString(), download.lines);
    notification_->hide();
    // Cleared so that later ShowProgress calls, such as the one from Retranslate, draw nothing.
    progress_.reset();
    if (download.ok && saved) {
        Prompts().Information(this, Text(Downloaded));
    } else if (download.ok) {
        Prompts().Error(this, Text(ErrorSaving));
    } else {
        const auto lines = static_cast<int>(download.lines.size());
        // With a known total the message reads, for example, "12 of 40"; with a total of 0 only
        // the kept count is given.
        const QString kept =
            download.total > 0 ? Text(KeptOf).arg(lines).arg(download.total) : Text(Kept).arg(lines);
        // If the save failed as well, the save error replaces the kept count.
        Prompts().Error(this, Text(ErrorDownloading) + "\n" + (saved ? kept : Text(ErrorSaving)));
    }
    FillControls();
}
