/*
 * Checks the equipment-settings screen of a model "C" indicator against a simulated device.
 * TIndicator starts the window with "--model C" and any presets, connects over TCP and selects
 * screen 7. Each test asserts the connection, then finds boxes and the mode group by object name
 * on the screen shown at that moment. It commits typed text and compares device registers and the
 * recorded prompts with what it expects.
 */
#include "LoggedInWindow.h"
#include "UiHelpers.h"

#include "ui/common/RadioGroup.h"
#include "ui/common/Screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using TLink = TLoggedInWindow::TLink;
constexpr int kIndicator = 4;
constexpr int kEquipScreen = 7;

struct TIndicator {
    // The connection result is kept rather than asserted, so every test checks it with ASSERT_TRUE
    // before touching the screen.
    explicit TIndicator(const QStringList& sim = {}) : w(QStringList{"--model", "C"} + sim, kIndicator) {
        connected = w.Connect(TLink::Tcp);
        w.Window().SelectScreen(kEquipScreen);
    }
    QWidget* Screen() { return w.Window().ShownScreen(); }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(Screen(), name); }
    TRadioGroup* Mode() { return Find<TRadioGroup>(Screen(), "rgModoLeitura"); }
    TLoggedInWindow w;
    bool connected = false;
};

TEST(IndicatorSettings, ShowsTheTapChangerAndMeasurementMode) {
    // 701 = 125 shows as 12.5, the register in tenths, and 707 = 1 selects the mode group's item
    // 1; the position boxes show the device's 33, 1 and 33 with no presets for them.
    TIndicator s({"--set", "701=125", "--set", "707=1"});
    ASSERT_TRUE(s.connected);
    EXPECT_EQ(s.Box("edResPorPos")->text(), "12.5");
    EXPECT_EQ(s.Box("edNumPos")->text(), "33");
    EXPECT_EQ(s.Box("edPosMin")->text(), "1");
    EXPECT_EQ(s.Box("edPosMax")->text(), "33");
    EXPECT_EQ(s.Mode()->ItemIndex(), 1);
    // The neutral-position box exists on this screen but is not visible for this model.
    EXPECT_FALSE(s.Box("edPosNeutra")->isVisibleTo(s.Screen()));
}

TEST(IndicatorSettings, EachBoxKeepsItsLimits) {
    TIndicator s;
    ASSERT_TRUE(s.connected);
    struct Case {
        const char* box;
        const char* typed;
        int reg;
        int value; // -1: refused with the message
        const char* message;
    };
    const char* const resistance =
        "error: Valor de Resistência por Posição inválido. Deve ser um valor entre 3.0 e 20.0.";
    const char* const positions = "error: Número de posições inválido. Deve ser um inteiro entre 2 e 50.";
    const char* const minimum = "error: Posição Mínima inválida. Deve ser um inteiro entre 1 e 50.";
    const char* const maximum = "error: Posição Máxima inválida. Deve ser um inteiro entre 1 e 50.";
    // A comma works as the decimal point, and the resistance limits are bracketed by hundredths:
    // 20.04 and 2.96 are stored as 200 and 30, while 20,05 and 2.95 are refused. 12,25 is 122.5
    // tenths, stored as 122, the even neighbour, and 2.5 positions is refused because the count
    // must be an integer.
    const Case cases[] = {
        {"edResPorPos", "20.04", 701, 200, nullptr}, {"edResPorPos", "20,05", 701, -1, resistance},
        {"edResPorPos", "2.96", 701, 30, nullptr},   {"edResPorPos", "2.95", 701, -1, resistance},
        {"edResPorPos", "12,25", 701, 122, nullptr}, {"edNumPos", "2", 702, 2, nullptr},
        {"edNumPos", "50", 702, 50, nullptr},        {"edNumPos", "51", 702, -1, positions},
        {"edNumPos", "2.5", 702, -1, positions},     {"edPosMin", "0", 705, -1, minimum},
        {"edPosMin", "50", 705, 50, nullptr},        {"edPosMax", "51", 706, -1, maximum},
        {"edPosMax", "1", 706, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const auto before = s.w.Device(static_cast<std::uint16_t>(c.reg));
        // Cleared per case so that each case sees only the messages of its own commit; a refusal
        // must leave the register at the value read before typing.
        s.w.prompts.shown.clear();
        s.w.TypeAndCommit(c.box, c.typed);
        if (c.value < 0) {
            EXPECT_EQ(s.w.prompts.shown, QStringList({c.message}));
            EXPECT_EQ(s.w.Device(static_cast<std::uint16_t>(c.reg)), before);
        } else {
            EXPECT_EQ(s.w.prompts.shown, QStringList());
            EXPECT_EQ(s.w.Device(static_cast<std::uint16_t>(c.reg)), c.value);
        }
    }
}

TEST(IndicatorSettings, EveryBoxCommitsWhenLeftAndTheRefillOverwritesEveryBox) {
    TIndicator s;
    ASSERT_TRUE(s.connected);
    // Focus moves, and so leaving a box commits it, only inside the active window.
    QApplication::setActiveWindow(&s.w.Window());
    s.Box("edNumPos")->setFocus();
    s.Box("edNumPos")->setText("20");
    s.Box("edPosMax")->setFocus(); // leaving a box commits it
    EXPECT_EQ(s.w.Device(702), 20);
    s.Box("edPosMax")->setText("abc");
    // Tab leaves the box holding "abc": the commit refuses it with the maximum-position message
    // and the refill puts back the device's 33, while edNumPos keeps the 20 committed above.
    QTest::keyClick(s.Box("edPosMax"), Qt::Key_Tab);
    EXPECT_EQ(s.w.prompts.shown,
              QStringList({"error: Posição Máxima inválida. Deve ser um inteiro entre 1 e 50."}));
    EXPECT_EQ(s.Box("edPosMax")->text(), "33");
    EXPECT_EQ(s.Box("edNumPos")->text(), "20");
}

TEST(IndicatorSettings, AModeTheGroupCannotShowIsNotWrittenBack) {
    // 707 = 2 has no item in the mode group, so ItemIndex is -1; committing another box writes 701
    // (11 ohm as 110) but leaves 707 at 2.
    TIndicator s({"--set", "707=2"});
    ASSERT_TRUE(s.connected);
    EXPECT_EQ(s.Mode()->ItemIndex(), -1);
    s.w.TypeAndCommit("edResPorPos", "11");
    EXPECT_EQ(s.w.Device(701), 110);
    EXPECT_EQ(s.w.Device(707), 2);
}

TEST(IndicatorSettings, Languages) {
    TIndicator s;
    ASSERT_TRUE(s.connected);
    const QStringList names{"rgModoLeitura", "rgModoLeitura_0", "rgModoLeitura_1", "gbComutador",
                            "lblResPorPos",  "lblNumPos",       "lblPosMin",       "lblPosMax"};
    const QStringList expected[] = {
        {"Modo de Leitura", "Resistência", "Corrente", "Comutador", "Resistência por Posição (ohm)",
         "Num. Posições", "Pos. Min.", "Pos. Max."},
        {"Measurement Mode", "Resistance", "Current", "Tap Changer", "Resistance per Position (ohm)",
         "Num. Pos.", "Min. Pos.", "Max. Pos."},
        {"Modo de Lectura", "Resistencia", "Corriente", "Cambiador", "Resistencia por Posición (ohm)",
         "Núm. Posiciones", "Pos. Mín.", "Pos. Máx."},
    };
    // Languages 0, 1 and 2 give the Portuguese, English and Spanish tables; Texts reads the named
    // widgets in the order of names.
    for (int language = 0; language < 3; ++language) {
        s.w.Window().ApplyLanguage(language);
        EXPECT_EQ(s.w.Texts(names), expected[language]) << language;
    }
}

} // namespace
