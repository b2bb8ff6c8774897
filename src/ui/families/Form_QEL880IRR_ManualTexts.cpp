/*
 * The manual-cycle dialog's texts: each identifier is paired with its Portuguese, English and
 * Spanish wording, and the header's Text looks one up for a language. Where an entry holds %1, the
 * wording is a pattern with room for one value, such as a branch number, the outputs that are on
 * or a typed duration.
 */
#include "ui/families/Form_QEL880IRR_ManualTexts.h"

namespace Form_QEL880IRR_ManualTexts {

// There is one row per TId, in the enum's order from Caption to AskSendDuration, so a new
// identifier needs its row at the same place.
constexpr std::array<Language::TText<TId>, Count> kTexts{{
    {Caption, {"Ciclo Manual", "Manual Cycle", "Ciclo Manual"}},
    {ManualCycle, {"Ciclo Manual", "Manual Cycle", "Ciclo Manual"}},
    {Branch, {"Ramal %1", "Branch %1", "Rama %1"}},
    {Duration, {"Duração (min)", "Duration (min)", "Duración (min)"}},
    {StartCycle, {"Iniciar Ciclo", "Start Cycle", "Empezar Ciclo"}},
    {StopCycle, {"Parar Ciclo", "Stop Cycle", "Parar Ciclo"}},
    {ManualControl, {"Controle Manual", "Manual Control", "Control Manual"}},
    {Pump, {"Bomba", "Pump", "Bomba"}},
    {ErrorSending,
     {"Erro no envio do comando", "Error sending the command", "Error en el envío del comando"}},
    {CommunicationError,
     {"Erro de comunicação com o equipamento", "Communication error", "Error de comunicacion"}},
    {InvalidNumber, {"Valor numérico inválido: ", "Invalid numeric value: ", "Valor numérico inválido: "}},
    {CommandSent, {"Comando enviado", "Command sent", "Comando enviado"}},
    {NothingRunning, {"Nenhuma saída ligada.", "No output is on.", "Ninguna salida encendida."}},
    {CycleRunning, {"Ciclo em andamento: %1.", "Cycle running: %1.", "Ciclo en curso: %1."}},
    {HandRunning,
     {"Saídas ligadas à mão: %1.", "Outputs switched on by hand: %1.", "Salidas encendidas a mano: %1."}},
    {StateUnknown,
     {"Estado das saídas desconhecido: o equipamento não respondeu.",
      "State of the outputs unknown: the device did not answer.",
      "Estado de las salidas desconocido: el equipo no respondió."}},
    {AskStop,
     {"Ainda ligado: %1. Desligar antes de fechar?", "Still on: %1. Switch it off before closing?",
      "Todavía encendido: %1. ¿Apagar antes de cerrar?"}},
    {AskSendDuration,
     {"A duração digitada (%1) não foi enviada ao equipamento. Enviar antes de fechar?",
      "The typed duration (%1) was not sent to the device. Send it before closing?",
      "La duración escrita (%1) no se envió al equipo. ¿Enviarla antes de cerrar?"}},
}};
// This is evaluated while compiling, so a table that Language::InOrder rejects stops the build.
static_assert(Language::InOrder(kTexts));

} // namespace Form_QEL880IRR_ManualTexts
