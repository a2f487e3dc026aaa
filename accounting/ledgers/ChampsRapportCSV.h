// The row a print hands its desktop CSV collector, built from the report elements of its columns as they show:
// a field's text, an amount label's caption (or, when zero amounts are asked, the amount itself in its shortest
// exact form, so a blank zero exports "0"), a plain label's caption, or an empty field for a column without
// element. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

class TQRExportCSV;
class TQRPrintable;

// The fields of the row; Exception "Le tableau transmis doit être de la longueur prévue (%d)" when the elements
// are not the collector's number of columns, "Classe %s non gérée pour le moment." for an element of another kind.
std::vector<std::string> ChampsRapportCSV(const TQRExportCSV& Export, const std::vector<const TQRPrintable*>& Infos,
                                          bool AfficherMontantsNuls);
// That row appended to the collector (Position below 0) or inserted at Position; nothing added on an exception.
void AjouterLigneRapportCSV(TQRExportCSV& Export, const std::vector<const TQRPrintable*>& Infos, int32_t Position,
                            bool AfficherMontantsNuls);

}  // namespace kel
