/*
 * Checks the parallelism family's general screen against a simulated device, driven through
 * TLoggedInWindow. Each test starts a window from simulator arguments (model P plus register
 * presets given with "--set"), connects over a link and calls Timer1Timer directly to poll. It
 * then reads the value column of the sgMedidas grid and the relay labels and images. Buttons are
 * pressed by object name through Click. Every message the window shows is appended to
 * w.prompts.shown, and answers for file and other dialogs are queued beforehand in w.prompts.files
 * and w.prompts.dialogs. The tests cover refused connections, which registers the unit index
 * selects, error-word texts, position commands and their interlocks, configuration files and
 * translations.
 */
#include "FramedClient.h"
#include "LoggedInWindow.h"
#include "UiHelpers.h"

#include "link/EquipComm.h"
#include "model/Family.h"
#include "ui/general/GeneralScreen.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

using TLink = TLoggedInWindow::TLink;

// Builds the simulator command line: model P, then one "--set" pair per preset. For example,
// Args({"502=11"}) gives {"--model", "P", "--set", "502=11"}, and an empty list leaves only the
// model.
QStringList Args(const QStringList& presets = {}) {
    QStringList args{"--model", "P"};
    for (const QString& p : presets)
        args << "--set" << p;
    return args;
}

// Reads column 1, the value column of the measurement grid, for the given row.
QString Cell(TLoggedInWindow& w, int row) {
    return Find<QTableWidget>(w.General(), "sgMedidas")->item(row, 1)->text();
}

// Both bounds are inclusive, so Rows(w, 1, 8) returns eight texts.
QStringList Rows(TLoggedInWindow& w, int first, int last) {
    QStringList rows;
    for (int r = first; r <= last; ++r)
        rows << Cell(w, r);
    return rows;
}

// A connection the device refuses before the password: the password dialog is never shown.
bool RefusedConnect(TLoggedInWindow& w, TLink link) {
    const bool connected = w.Connect(link);
    // Any queued dialog answer that the refused attempt did not consume is dropped here, so it is
    // not left pending in prompts.
    w.prompts.dialogs.clear();
    return connected;
}

TEST(ParallelismScreen, ConnectsOverBothLinksAndShowsItsUnit) {
    // The same expectations run for TCP and serial, and SCOPED_TRACE labels each failure with its
    // link.
    for (TLink link : {TLink::Tcp, TLink::Serial}) {
        SCOPED_TRACE(link == TLink::Tcp ? "tcp" : "serial");
        // Unit 1 is commanded, with its relays 3 and 8 on and relay 7 signalling synchronism errors.
        TLoggedInWindow w(Args({"502=11", "522=12", "603=1", "608=1", "122=7"}), Family::kParallelism);
        // When the connection fails, every message shown so far is printed to explain why.
        ASSERT_TRUE(w.Connect(link)) << w.prompts.shown.join("\n").toStdString();
        // Calling the poll handler directly fills the grid synchronously instead of waiting for
        // the timer.
        w.General()->Timer1Timer();
        // Rows 1 and 2 show presets 502 and 522 as plain numbers. Rows 4 to 8 read "Sem Erro"
        // because no error word is preset.
        EXPECT_EQ(Rows(w, 1, 8), (QStringList{"11", "12", "Comandado", "Sem Erro", "Sem Erro", "Sem Erro",
                                              "Sem Erro", "Sem Erro"}));
        EXPECT_EQ(Find<QLabel>(w.General(), "lblRele7")->text(), "Erro de Sincronismo");
        EXPECT_TRUE(Find<QLabel>(w.General(), "lblRele10")->isVisible());
        EXPECT_FALSE(Find<QLabel>(w.General(), "imgRele3")->pixmap().isNull());
        EXPECT_EQ(w.General()->findChild<QWidget*>("pnRelogio"), nullptr); // no clock on this family

        // While connected, bbConectar disconnects. Afterwards the grid's value cells are emptied,
        // the relay labels are hidden and the relay images are cleared.
        Click(w.General(), "bbConectar"); // disconnects
        EXPECT_EQ(Rows(w, 1, 8), QStringList(8, QString()));
        EXPECT_FALSE(Find<QLabel>(w.General(), "lblRele1")->isVisible());
        EXPECT_TRUE(Find<QLabel>(w.General(), "imgRele3")->pixmap().isNull());
    }
}

TEST(ParallelismScreen, OtherModelsSwitchOrAreRefused) {
    // Each model the simulator reports is paired with the family the session ends on and the last
    // message shown.
    struct Case {
        const char* model;
        int family; // where the main window ends up
        const char* message;
    };
    const Case cases[] = {
        {"T", Family::kThermal,
         "error: Assinatura do equipamento é do QEL880T. O seletor no topo da janela será trocado para "
         "QEL880T."},
        {"R", Family::kRegulator,
         "error: Assinatura do equipamento é do QEL880R. O seletor no topo da janela será trocado para "
         "QEL880R."},
        {"C", Family::kParallelism, "error: Assinatura do equipamento inválida."},
        {"IRR", Family::kParallelism, "error: Assinatura do equipamento inválida."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The window starts on the parallelism family while the simulator announces a different
        // model.
        TLoggedInWindow w({"--model", c.model}, Family::kParallelism);
        EXPECT_FALSE(RefusedConnect(w, TLink::Serial));
        EXPECT_EQ(w.prompts.shown.back(), c.message);
        // T and R move the session to their own family. C and IRR stay on parallelism and only get
        // the invalid-signature message.
        EXPECT_EQ(w.Window().Session().Family(), c.family);
    }
}

TEST(ParallelismScreen, UnitIndexChoosesTheTableEntries) {
    // With 1951=3 the first three rows come from 504, 524 and 544. Without it, the earlier test
    // read 502 and 522, so each table's entry moves with the index. A mode value of 2 shows as
    // "Individual".
    TLoggedInWindow w(Args({"1951=3", "504=12", "524=13", "544=2", "164=9", "163=0"}), Family::kParallelism);
    ASSERT_TRUE(w.Connect(TLink::Tcp));
    w.General()->Timer1Timer();
    EXPECT_EQ(Rows(w, 1, 3), (QStringList{"12", "13", "Individual"}));
    EXPECT_EQ(Find<QLabel>(w.General(), "lblRele9")->text(), "Operação Normal");
}

TEST(ParallelismScreen, UnitIndexOutsideTheTablesIsRefusedSayingIt) {
    for (TLink link : {TLink::Tcp, TLink::Serial}) {
        // Sixteen is one past the 0 to 15 range named in the message. The connection must fail on
        // both links and leave the session disconnected.
        TLoggedInWindow w(Args({"1951=16"}), Family::kParallelism);
        EXPECT_FALSE(RefusedConnect(w, link));
        EXPECT_EQ(w.prompts.shown.back(), "error: O equipamento informa a posição 16 no registro 1951; a "
                                          "posição de uma unidade vai de 0 a 15.");
        EXPECT_FALSE(w.Window().Session().IsConnected());
    }
    // Over a serial link the language is asked first: a port where nothing answers says so.
    TLoggedInWindow silent({"--model", "P", "--fail-register", "1500"}, Family::kParallelism);
    EXPECT_FALSE(RefusedConnect(silent, TLink::Serial));
    EXPECT_EQ(silent.prompts.shown.back(),
              "error: Equipamento não está respondendo. É possível que a porta COM esteja incorreta.");
}

TEST(ParallelismScreen, ErrorWordsJoinTheTextsOfTheirBits) {
    // Each error word is a bit mask for rows 4 to 8. A value of 3 (bits 0 and 1) and a value of 5
    // (bits 0 and 2) each give two texts joined by "; ". A value of 4 sets only bit 2, which has
    // no text, so that row shows "Sem Erro".
    TLoggedInWindow w(Args({"1960=3", "1961=5", "1962=2", "1963=4", "1964=1"}), Family::kParallelism);
    ASSERT_TRUE(w.Connect(TLink::Tcp));
    w.General()->Timer1Timer();
    EXPECT_EQ(Rows(w, 4, 8),
              (QStringList{"Sem resposta de 1 ou mais comandados; Outro equip. com mesmo endereço",
                           "Mais de um modo selecionado; Não há mestre", "Resistor não conectado",
                           "Sem Erro", // bit 2 means nothing
                           "Falha do oscilador interno"}));
    // A language switch re-renders the values already read, with no new poll, so row 5 turns
    // English at once.
    w.Window().ApplyLanguage(1);
    EXPECT_EQ(Cell(w, 5), "2 or more modes selected; No master");
    Click(w.General(), "bbConectar");
    EXPECT_EQ(Rows(w, 4, 8), QStringList(5, QString()));
}

TEST(ParallelismScreen, EveryActiveErrorStaysReadableAndTheWindowNeverWidensForThem) {
    // Every error bit of every word.
    TLoggedInWindow w(Args({"1960=3", "1961=127", "1962=3", "1963=3", "1964=1"}), Family::kParallelism);
    auto* grid = Find<QTableWidget>(w.General(), "sgMedidas");
    // The width of the value column is taken before connecting, and no language may change it.
    const int valueWidth = grid->columnWidth(1);
    ASSERT_TRUE(w.Connect(TLink::Tcp));
    // Each language is applied before a fresh poll, so the long texts are laid out again in that
    // language.
    for (int language = 0; language < 3; ++language) {
        w.Window().ApplyLanguage(language);
        w.General()->Timer1Timer();
        EXPECT_TRUE(Cell(w, 5).count(';') == 6) << Cell(w, 5).toStdString();
        EXPECT_EQ(grid->columnWidth(1), valueWidth) << language;
        EXPECT_LE(w.Window().width(), 1400) << language; // the technician's screen
        for (int r = 4; r <= 8; ++r)
            EXPECT_TRUE(FitsItsCell(grid, r, 1)) << language << " row " << r;
        EXPECT_GT(grid->rowHeight(5), 24) << "the seven configuration errors take more than one line";
    }
}

TEST(ParallelismScreen, PositionCommandsAndTheirInterlocks) {
    struct Case {
        QStringList presets; // unit 1's mode, the manual relay and the error words
        const char* message; // shown by both buttons
        int up;              // unit 1's position after "up", then after "down"
        int down;
    };
    // Modes 1 and 3 are refused, and mode 0 without 603 is refused as automatic. An error in 1960
    // or 1963 blocks the command, while 1964=1 does not. Starting from 9, an accepted "up" gives
    // 10 and "down" returns it to 9.
    const Case cases[] = {
        {{"542=1", "603=1"}, "error: Não está no modo mestre ou individual.", 9, 9},
        {{"542=3", "603=1"}, "error: Não está no modo mestre ou individual.", 9, 9},
        {{"542=0"}, "error: O equipamento está no modo automático. O comando não será executado.", 9, 9},
        {{"542=2", "603=1", "1963=2"}, "error: Algum erro está ativo. O comando não será executado.", 9, 9},
        {{"542=0", "603=1", "1960=1"}, "error: Algum erro está ativo. O comando não será executado.", 9, 9},
        {{"542=0", "603=1", "1964=1"}, "information: Comando enviado", 10, 9},
        {{"542=2", "603=1"}, "information: Comando enviado", 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presets.join(' ').toStdString());
        TLoggedInWindow w(Args(c.presets), Family::kParallelism);
        ASSERT_TRUE(w.Connect(TLink::Tcp));
        // Each case checks both buttons on one window, so "down" starts from whatever "up" left.
        Click(w.General(), "bbPosicaoUp");
        EXPECT_EQ(w.prompts.shown.back(), c.message);
        EXPECT_EQ(w.Device(502), c.up);
        Click(w.General(), "bbPosicaoDown");
        EXPECT_EQ(w.prompts.shown.back(), c.message);
        EXPECT_EQ(w.Device(502), c.down);
    }
}

// The unit moved to another place in its group after the connection (by the settings screen, a
// file or another tool): commands, interlocks and readings follow the place the device holds now.
// Before, "Position Up" checked the old place and moved a unit in commanded mode.
TEST(ParallelismScreen, CommandsFollowTheUnitTheDeviceHoldsNow) {
    // Place 3 is master, place 5 commanded.
    TLoggedInWindow w(Args({"1951=3", "544=0", "546=1", "603=1", "504=9", "506=9"}), Family::kParallelism);
    ASSERT_TRUE(w.Connect(TLink::Tcp));
    // Stopping the timer keeps any poll from noticing the move. The click itself must read where
    // the unit is now.
    w.General()->Timer()->stop();
    // SetDevice changes the simulator's register directly, as another tool would.
    ASSERT_TRUE(w.SetDevice(1951, 5));
    Click(w.General(), "bbPosicaoUp");
    EXPECT_EQ(w.prompts.shown.back(), "error: Não está no modo mestre ou individual.");
    // Place 5 is commanded (546=1), so neither place 3's entry (504) nor place 5's entry (506) may
    // move.
    EXPECT_EQ(w.Device(504), 9);
    EXPECT_EQ(w.Device(506), 9);
    // The poll that sees the move reads the new place's entries before it shows them.
    w.General()->Timer1Timer();
    // The poll now reads place 5's mode entry, 546.
    EXPECT_EQ(Cell(w, 3), "Comandado");
    // Back at place 3, the master moves.
    ASSERT_TRUE(w.SetDevice(1951, 3));
    Click(w.General(), "bbPosicaoUp");
    EXPECT_EQ(w.prompts.shown.back(), "information: Comando enviado");
    // Place 3 is master (544=0), so its position entry 504 moves from 9 to 10.
    EXPECT_EQ(w.Device(504), 10);
}

TEST(ParallelismScreen, DeviceLanguageAndConfigurationFiles) {
    TLoggedInWindow w(Args({"504=12"}), Family::kParallelism);
    ASSERT_TRUE(w.Connect(TLink::Serial));
    // Choosing the second device language writes 1 to register 1500 over the serial link.
    Click(w.General(), "rgIdioma_1");
    EXPECT_EQ(w.Device(1500), 1);

    // QTemporaryDir deletes the saved file when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("unit.conf");
    // The queued path answers the save dialog, and the path is then stored in the parallelism
    // family's connection settings.
    w.prompts.files = {file};
    Click(w.General(), "bbSalvarConf");
    EXPECT_EQ(w.prompts.shown.back(), "information: Configuração salva com sucesso");
    EXPECT_EQ(w.Window().Settings().connection[Family::kParallelism].confFile, file.toStdString());

    // The file moves the unit to bus address 3; its settings follow it there and the screen too.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The saved file uses CRLF line endings and records the current bus address, 1.
    ASSERT_TRUE(text.contains("EnderecoBus=1\r\n"));
    // Both edits keep the CRLF endings, so each replace matches a whole line.
    text.replace("EnderecoBus=1\r\n", "EnderecoBus=3\r\n").replace("NumPosic=17\r\n", "NumPosic=21\r\n");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    w.prompts.files = {file};
    // LoadTheDifferences answers the dialog that the load raises.
    w.prompts.dialogs = {LoadTheDifferences};
    Click(w.General(), "bbCarregarConf");
    EXPECT_EQ(w.prompts.shown.back(), "information: Configuração carregada com sucesso");
    // NumPosic lands on the entry of the new address: address 3 gives register 44, while address
    // 1's register 42 keeps 17.
    EXPECT_EQ(w.Device(1951), 3);
    EXPECT_EQ(w.Device(44), 21);
    EXPECT_EQ(w.Device(42), 17); // unit 1's entry untouched
    // After the move, the poll reads 504 for row 1, which is the 12 preset at the start.
    w.General()->Timer1Timer();
    EXPECT_EQ(Cell(w, 1), "12");
}

TEST(ParallelismScreenLanguages, TextsInEveryLanguage) {
    TLoggedInWindow w(Args({"121=5"}), Family::kParallelism);
    ASSERT_TRUE(w.Connect(TLink::Tcp));
    // The last ten expected texts of each language belong to sgMedidas, and the other thirteen
    // names give one text each.
    const QStringList names = {"bbConectar", "bbSalvarConf", "bbPosicaoUp", "bbPosicaoDown", "rgIdioma",
                               "lblRele1",   "lblRele2",     "lblRele3",    "lblRele4",      "lblRele5",
                               "lblRele6",   "lblRele7",     "lblRele10",   "sgMedidas"};
    const QStringList expected[3] = {
        {"Desconectar",
         "Salvar Conf.",
         "Subir posição",
         "Baixar posição",
         "Idioma do Equipamento",
         "Comando para subir",
         "Comando para descer",
         "Manual",
         "Mestre",
         "Comandado",
         "Individual",
         "Erro de Configuração",
         "Falha",
         "",
         "Posição Atual",
         "Posição Esperada",
         "Modo",
         "Erro de Comunicação",
         "Erro de Configuração",
         "Erro de Posição",
         "Erro de Sincronismo",
         "Erro Interno",
         ""},
        {"Disconnect",
         "Save Conf.",
         "Position Up",
         "Position Down",
         "Device Language",
         "Rise command",
         "Lower command",
         "Manual",
         "Master",
         "Commanded",
         "Individual",
         "Configuration Error",
         "Failure",
         "",
         "Current Position",
         "Expected Position",
         "Mode",
         "Communication Error",
         "Configuration Error",
         "Position Error",
         "Synchronism Error",
         "Internal Error",
         ""},
        {"Desconectar",
         "Guardar Conf.",
         "Subir posición",
         "Bajar posición",
         "Idioma del Equipo",
         "Commando p/ escalar",
         "Commando p/ bajar",
         "Manual",
         "Maestro",
         "Comandado",
         "Individual",
         "Error de Configuración",
         "Falla",
         "",
         "Posicion Actual",
         "Posicion Esperada",
         "Modo",
         "Error de Comunicación",
         "Error de Configuración",
         "Error de Posición",
         "Error de Sincronismo",
         "Error Interno",
         ""},
    };
    // Portuguese comes last, so it is checked after switching back from another language, not only
    // as the starting state.
    for (int language : {1, 2, 0}) {
        w.Window().ApplyLanguage(language);
        EXPECT_EQ(w.Texts(names), expected[language]) << language;
    }
    // The poll happens in Portuguese. The switch that follows must re-translate both the mode cell
    // and the relay 7 label.
    w.General()->Timer1Timer();
    w.Window().ApplyLanguage(1);
    EXPECT_EQ(Cell(w, 3), "Commanded");
    EXPECT_EQ(Find<QLabel>(w.General(), "lblRele7")->text(), "Configuration Error"); // 121 is unit 0's
}

} // namespace
