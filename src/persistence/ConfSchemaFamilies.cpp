/*
 * Builds, for each equipment family, the ordered list of configuration keys, each tying a section
 * and key name to a kind, a register, a default used when the key is missing, and a sixth register
 * that Add sets to the key's own register unless one is given. Each family function starts from
 * AddGeneralKeys, ends with AddSerialKeys, puts its own keys between them, and returns the vector
 * by value. The local helpers Add, AddTapKeys and AddOutputKeys append the entries of kind Value.
 * Only ParallelismConfSchema and IrrigationConfSchema push entries of other kinds (BusAddress,
 * UnitValue, SaveOnly) directly.
 */
#include "persistence/ConfSchema.h"

#include <tuple>
#include <utility>

namespace {

using K = TConfKind;

// Appends a Value entry. A negative `error` (the default -1) makes the sixth field the key's own
// register, so Add(keys, s, "X", 302, 150) stores 302 twice, while the grouped keys pass one
// register shared by the whole group.
void Add(std::vector<TConfKey>& keys, const char* section, const std::string& key, int reg, int fallback,
         int error = -1) {
    keys.push_back({section, key, K::Value, reg, fallback, error < 0 ? reg : error});
}

// Tap position input: the regulator and the position indicator share 701..706.
void AddTapKeys(std::vector<TConfKey>& keys, const char* section) {
    // Key and default pairs placed at consecutive registers: pair i lands at 701 + i, so PosMaxima
    // (i = 5) is register 706 with default 50.
    const std::pair<const char*, int> tap[] = {{"ResPorPosicao", 100}, {"NumPos", 33},   {"ModoIndicacao", 0},
                                               {"PosNeutra", 1},       {"PosMinima", 1}, {"PosMaxima", 50}};
    for (int i = 0; i < 6; ++i)
        Add(keys, section, tap[i].first, 701 + i, tap[i].second);
}

// The analog outputs of the thermal monitor and the regulator; only the regulator has a current scale.
void AddOutputKeys(std::vector<TConfKey>& keys, bool currentScale) {
    Add(keys, "ConfSaida", "EscalaSaida", 301, 4);
    Add(keys, "ConfSaida", "FundoEscala", 302, 150);
    // Only the regulator passes true, so the thermal monitor's outputs skip register 303; the
    // position indicator adds 303 on its own.
    if (currentScale)
        Add(keys, "ConfSaida", "FundoEscalaCorrente", 303, 100);
    // Channel associations k = 1..4 sit at 310..313, each defaulting to channel k - 1, and all of
    // them name 310 as their sixth field.
    for (int k = 1; k <= 4; ++k)
        Add(keys, "ConfSaida", "SaidaCanalAssociado" + std::to_string(k), 309 + k, k - 1, 310);
}

} // namespace

std::vector<TConfKey> ThermalConfSchema() {
    std::vector<TConfKey> keys;
    AddGeneralKeys(keys, false);
    Add(keys, "ConfEquip", "UnidadeIndicacao", 201, 0);
    Add(keys, "ConfEquip", "FreqOperacao", 211, 0);
    Add(keys, "ConfEquip", "TimerEventos", 214, 0);
    struct TRelayKey {
        const char* key;
        int base;
        int fallback;
    };
    // Relay n of a key is at base + n, so the nine blocks of ten fill 1..10, 21..30 and so on up
    // to 161..170.
    static const TRelayKey kRelayKeys[] = {
        {"SetPointRTD", 0, 100},
        {"HistereseRTD", 20, 1},
        {"Retardo", 40, 1},
        {"CanalAssociado", 60, 0},
        {"Forca", 80, 0},
        {"LogicaInversa", 100, 0},
        {"SetPointCorrente", 120, 0},
        {"HistereseCorrente", 140, 1},
        {"FuncaoAssociada", 160, 0},
    };
    // Keys are appended relay by relay, nine per relay. "Retardo7" gets register 47 and sixth
    // field 41, the first relay's register, which all ten share.
    for (int n = 1; n <= 10; ++n) {
        for (const TRelayKey& r : kRelayKeys)
            Add(keys, "ConfRele", r.key + std::to_string(n), r.base + n, r.fallback, r.base + 1);
    }
    Add(keys, "ConfRele", "ReleAlternado", 208, 0);
    Add(keys, "ConfRele", "ResfrDiarioInicio", 212, 0);
    Add(keys, "ConfRele", "ResfrDiarioDuracao", 213, 0);
    Add(keys, "ConfRele", "MaxDifTemp", 215, 200);
    // Six keys at 1004..1009, all sharing 1004; only the first defaults to 1.
    for (int r = 1; r <= 6; ++r)
        Add(keys, "ConfRele", "ModoRedudante" + std::to_string(r), 1003 + r, r == 1 ? 1 : 0, 1004);
    Add(keys, "ConfRele", "NumRtds", 1002, 6);
    // DeltaT1..3 land on 202..204 and CorrenteNominal1..3 on 205..207, and each trio shares its
    // first register.
    for (int k = 1; k <= 3; ++k) {
        Add(keys, "ConfCalc", "DeltaT" + std::to_string(k), 201 + k, 20, 202);
        Add(keys, "ConfCalc", "CorrenteNominal" + std::to_string(k), 204 + k, 50, 205);
    }
    Add(keys, "ConfCalc", "ConstTempo", 209, 30);
    Add(keys, "ConfCalc", "ConstM", 210, 8);
    // False: this family gets no current-scale key.
    AddOutputKeys(keys, false);
    AddSerialKeys(keys, 3);
    return keys;
}

std::vector<TConfKey> ParallelismConfSchema() {
    std::vector<TConfKey> keys;
    AddGeneralKeys(keys, false);
    const char* p = "ConfParalelismo";
    // The bus address is the only BusAddress entry, at register 1.
    keys.push_back({p, "EnderecoBus", K::BusAddress, 1, 0, 1});
    struct TUnitKey {
        const char* key;
        int base;
        int fallback;
    };
    // The UnitValue entries keep only their base register, which is also their sixth field.
    static const TUnitKey kUnitKeys[] = {
        {"TamanhoBus", 21, 0},      {"NumPosic", 41, 2},       {"ResistPorPosic", 61, 30},
        {"TempoErroParal", 81, 10}, {"TempoErroPos", 101, 10}, {"ConfRele7", 121, 0},
        {"ConfRele8", 141, 0},      {"ConfRele9", 161, 0},
    };
    for (const TUnitKey& u : kUnitKeys)
        keys.push_back({p, u.key, K::UnitValue, u.base, u.fallback, u.base});
    Add(keys, p, "ModoLeitura", 201, 0);
    // Here the output scale is a UnitValue at 301, unlike the Value entry that the other families
    // add for the same key.
    keys.push_back({"ConfSaida", "EscalaSaida", K::UnitValue, 301, 4, 301});
    AddSerialKeys(keys, 1);
    return keys;
}

std::vector<TConfKey> RegulatorConfSchema() {
    std::vector<TConfKey> keys;
    AddGeneralKeys(keys, false);
    // Eleven keys per set, matched by position with kSetDefaults, so the two arrays must keep the
    // same length and order.
    static const char* const kSetKeys[] = {"TensaoNominal",    "DesvioMaximo",    "TipoComando",
                                           "TipoTemporizacao", "TempoSubir",      "TempoDescer",
                                           "TempoRepeticao",   "HoraInicialHora", "HoraInicialMinuto",
                                           "HoraFinalHora",    "HoraFinalMinuto"};
    static const int kSetDefaults[] = {1150, 50, 0, 0, 20, 20, 10, 0, 0, 23, 59};
    static const std::string kSetSections[] = {"ConfConjunto0", "ConfConjunto1", "ConfConjunto2",
                                               "ConfConjunto3", "ConfConjunto4", "ConfConjunto5",
                                               "ConfConjunto6", "ConfConjunto7"};
    // Set s takes registers 20*s + 1 .. 20*s + 11, leaving nine unused in each block of 20. For
    // set 2, TempoSubir (j = 4) is register 45.
    for (int s = 0; s < 8; ++s) {
        for (int j = 0; j < 11; ++j)
            keys.push_back(
                {kSetSections[s], kSetKeys[j], K::Value, 20 * s + j + 1, kSetDefaults[j], 20 * s + j + 1});
    }
    const std::pair<const char*, int> ldc[] = {{"Tipo", 0}, {"UR", 0}, {"UX", 0}, {"Z", 0}, {"CompMax", 20}};
    for (int i = 0; i < 5; ++i)
        Add(keys, "ConfLDC", ldc[i].first, 201 + i, ldc[i].second);
    // A missing key's default is one the equipment screen accepts (overcurrent 10..99), so that the
    // screen's next commit does not complain about a value nobody typed.
    const std::tuple<const char*, int, int> regulator[] = {
        {"DefasagemMontagem", 401, 0},  {"CircuitoMedicao", 402, 0},      {"RelacaoTP", 403, 100},
        {"RelacaoTC", 404, 100},        {"CorrenteNominal", 405, 50},     {"AlarmeSubTensao", 501, 50},
        {"AlarmeSobreTensao", 502, 50}, {"AlarmeSobreCorrente", 503, 99},
    };
    for (const auto& [key, reg, fallback] : regulator)
        Add(keys, "ConfQEL880R", key, reg, fallback);
    // The tap keys take 701..706, and DesligaMedida and TempoPulso continue at 707 and 708.
    AddTapKeys(keys, "ConfQEL880R");
    Add(keys, "ConfQEL880R", "DesligaMedida", 707, 0);
    Add(keys, "ConfQEL880R", "TempoPulso", 708, 1);
    AddOutputKeys(keys, true);
    AddSerialKeys(keys, 3);
    return keys;
}

std::vector<TConfKey> PositionIndicatorConfSchema() {
    std::vector<TConfKey> keys;
    AddGeneralKeys(keys, false);
    AddTapKeys(keys, "ConfQEL880C");
    // In this section register 707 is ModoLeitura; in the regulator's section the same register is
    // DesligaMedida.
    Add(keys, "ConfQEL880C", "ModoLeitura", 707, 0);
    // Only the scale and the current scale, without the FundoEscala and channel-association keys
    // that AddOutputKeys would add.
    Add(keys, "ConfSaida", "EscalaSaida", 301, 4);
    Add(keys, "ConfSaida", "FundoEscalaCorrente", 303, 100);
    AddSerialKeys(keys, 3);
    return keys;
}

std::vector<TConfKey> IrrigationConfSchema() {
    std::vector<TConfKey> keys;
    AddGeneralKeys(keys, true);
    const char* s = "ConfQEL880IRR";
    // Five cycles, each spread over three blocks of ten: cycle c's start, duration and branches
    // sit at 1 + c, 11 + c and 21 + c, so cycle 4 uses 5, 15 and 25.
    for (int c = 0; c < 5; ++c) {
        Add(keys, s, "CicloIrrHorario" + std::to_string(c), 1 + c, 0);
        Add(keys, s, "CicloIrrDuracao" + std::to_string(c), 11 + c, 0);
        Add(keys, s, "CicloIrrRamais" + std::to_string(c), 21 + c, 0);
    }
    Add(keys, s, "ConsumoMax", 31, 0);
    Add(keys, s, "BloquearConsumo", 32, 0);
    for (int i = 0; i < 6; ++i)
        Add(keys, s, "CicloIrrAtrasoRamal" + std::to_string(i), 40 + i, 0);
    static const char* const kSettings[] = {"SensorPressao", "PressaoFundoEscala", "PressaoMax",
                                            "PressaoMin",    "TimerPressaoMax",    "TimerPressaoMin"};
    for (int i = 0; i < 6; ++i)
        Add(keys, s, kSettings[i], 101 + i, 0);
    // Setup keys at 201..211. ManualDuracao and ManualRamais fall on 210 and 211, the registers
    // the manual dialog writes for its duration and branch mask.
    static const char* const kSetup[] = {"ModoOperacao",  "HidromHabilita", "HidromFator", "PluvHabilita",
                                         "PluvFator",     "PluvMax",        "PluvPeriodo", "Pt100Habilita",
                                         "RamosHabilita", "ManualDuracao",  "ManualRamais"};
    for (int i = 0; i < 11; ++i)
        Add(keys, s, kSetup[i], 201 + i, 0);
    // Register 212, which the manual dialog writes its output mask to, is a SaveOnly entry.
    keys.push_back({s, "RelayScreenSoftwareCommand", K::SaveOnly, 212, 0, 212});
    Add(keys, s, "PresencaAguaInvert", 213, 0);
    Add(keys, s, "PressostatoInvert", 214, 0);
    Add(keys, s, "BuzzerHabilita", 215, 0);
    // PluvMaxRamal0..5 sit at 220..225.
    for (int i = 0; i < 6; ++i)
        Add(keys, s, "PluvMaxRamal" + std::to_string(i), 220 + i, 0);
    AddSerialKeys(keys, 3);
    return keys;
}
