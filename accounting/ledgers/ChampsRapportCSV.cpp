// The CSV row of a print's report elements (see ChampsRapportCSV.h).
#include "accounting/ledgers/ChampsRapportCSV.h"

#include "accounting/U_QRExportCSV.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QRLabelMonnaie.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Turns the report elements of a print's columns into the text fields of one CSV row and hands
// that row to the collector. The kind of each element is found by dynamic_cast and decides which
// text is taken; the class names below serve the error raised for an unsupported kind.
std::string NomClasse(const TQRPrintable& Element) {
  if (dynamic_cast<const TQRExpr*>(&Element)) return "TQRExpr";
  if (dynamic_cast<const TQRMemo*>(&Element)) return "TQRMemo";
  if (dynamic_cast<const TQRSysData*>(&Element)) return "TQRSysData";
  if (dynamic_cast<const TQRShape*>(&Element)) return "TQRShape";
  if (dynamic_cast<const TQRImage*>(&Element)) return "TQRImage";
  return "TQRPrintable";
}

}  // namespace

std::vector<std::string> ChampsRapportCSV(const TQRExportCSV& Export, const std::vector<const TQRPrintable*>& Infos,
                                          bool AfficherMontantsNuls) {
  // A collector with no column count set takes a row of any length; with 4 columns planned, 3
  // elements throw.
  if (Export.NbColonnes() > 0 && static_cast<int32_t>(Infos.size()) != Export.NbColonnes())
    throw Exception(Format("Le tableau transmis doit être de la longueur prévue (%d)", Export.NbColonnes()));
  std::vector<std::string> champs;
  champs.reserve(Infos.size());
  for (const TQRPrintable* element : Infos) {
    if (element == nullptr) {
      champs.emplace_back();
    } else if (const auto* texte = dynamic_cast<const TQRDBText*>(element)) {
      // No data set, a closed one, an unknown field or a null value gives an empty field, so the
      // following columns keep their place.
      TField* champ = texte->DataSet && texte->DataSet->Active() ? texte->DataSet->FindField(texte->DataField) : nullptr;
      champs.push_back(champ == nullptr || champ->IsNull() ? std::string() : champ->AsString());
    } else if (const auto* montant = dynamic_cast<const TQRLabelMonnaie*>(element)) {
      // With the option on, non-zero amounts are also exported from the value and not from the
      // caption.
      champs.push_back(AfficherMontantsNuls ? CurrToStr(montant->Montant()) : montant->Caption());
    } else if (const auto* label = dynamic_cast<const TQRLabel*>(element)) {
      champs.push_back(label->Caption);
    } else {
      throw Exception(Format("Classe %s non gérée pour le moment.", NomClasse(*element)));
    }
  }
  return champs;
}

void AjouterLigneRapportCSV(TQRExportCSV& Export, const std::vector<const TQRPrintable*>& Infos, int32_t Position,
                            bool AfficherMontantsNuls) {
  // The row is complete before AjouterLigne is called, so an exception while building it leaves
  // the collector untouched.
  Export.AjouterLigne(ChampsRapportCSV(Export, Infos, AfficherMontantsNuls), Position);
}

}  // namespace kel
