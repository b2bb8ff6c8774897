/*
 * Holds the wording of every text the irrigation controller's record card shows, in Portuguese,
 * English and Spanish. There is one entry per identifier of the header's TId. The table is checked
 * at compile time against that order, so Text can look a wording up by identifier and language.
 */
#include "ui/families/Frame_QEL880IRR_RegistrosTexts.h"

namespace Frame_QEL880IRR_RegistrosTexts {

// The %1 and %2 in the last three texts take the records read and the records in all. Every
// language's wording keeps both markers, so the counts appear whichever language is shown.
constexpr std::array<Language::TText<TId>, Count> kTexts{{
    {RecordCount,
     {"Num. aprox. de registros no cartão:", "Aprox. num. of registers in card:",
      "Núm. aprox. de registros en la tarjeta:"}},
    {SaveInFile, {"Salvar em Arquivo", "Save in File", "Guardar en Archivo"}},
    {EraseRecords, {"Apagar Registros", "Erase Records", "Borrar Registros"}},
    {SaveTitle, {"Salver", "Save", "Guardar"}},
    {Filter, {"Arquivo de Texto (*.txt)|*.txt", "Text file (*.txt)|*.txt", "Archivo de Texto (*.txt)|*.txt"}},
    {Reading, {"Lendo registros...", "Reading records...", "Leyendo registros..."}},
    {AskErase, {"Confirma apagar registros?", "Confirm erase records?", "¿Confirma borrar registros?"}},
    {ErrorSending,
     {"Erro no envio do comando.", "Error sending the command.", "Error en el envío del comando."}},
    {CommandSent, {"Comando enviado", "Command sent", "Comando enviado"}},
    {FileSaved, {"Arquivo salvo.", "File saved.", "Archivo guardado"}},
    {ErrorSaving, {"Erro ao salvar o arquivo.", "Error saving the file.", "Error al guardar el archivo."}},
    {StoppedEarly,
     {"A leitura parou antes do fim: %1 de %2 registros lidos.",
      "The download stopped early: %1 of %2 records read.",
      "La lectura se detuvo antes del final: %1 de %2 registros leídos."}},
    {SavedIncomplete,
     {"Arquivo salvo, mas incompleto: %1 de %2 registros.", "File saved, but incomplete: %1 of %2 records.",
      "Archivo guardado, pero incompleto: %1 de %2 registros."}},
    {AskEraseIncomplete,
     {"Os registros não foram todos lidos (%1 de %2). Apagar os registros do cartão mesmo assim?",
      "Not all records were read (%1 of %2). Erase the card's records anyway?",
      "No se leyeron todos los registros (%1 de %2). ¿Borrar los registros de la tarjeta de todos modos?"}},
}};
// The build stops unless Language::InOrder accepts the table, so a new entry belongs at the same
// place it takes in TId.
static_assert(Language::InOrder(kTexts));

} // namespace Frame_QEL880IRR_RegistrosTexts
