// The print of the recap of the VAT returns ("Récapitulation déclarations TVA", TFormRecapCerfaTVA): the returns of
// the VAT assistant's list side by side, one line per return month, in the bases table (bases per collected code,
// their total and the collected VAT, then the totals, the intra-community acquisitions' and regularisations' bases,
// base x rate and the difference to justify) and the deductible VAT table (VAT previously deducted, VAT per
// deductible code, total, credit carried from before, to pay, to carry forward). A4 landscape; the deductible table
// starts a new page after more than eight lines of bases. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/returns/RecapCerfaTVA.h"

namespace kel {

// The filter of the assistant's list of returns.
enum class TFiltreRecapTVA { NEtNPlus1, NSeulement, Tout, Revision };

class TFormRecapCerfaTVA : public TFicheBDDEdition {
  Q_OBJECT
public:
  static constexpr size_t Positions = 16;  // "Mois", then positions 0 to 14

  explicit TFormRecapCerfaTVA(QWidget* Parent = nullptr);
  ~TFormRecapCerfaTVA() override;

  // Loads the recap of the returns under the list's filter and lays its lines out for the report.
  void Preparer(const std::vector<TDeclarationRecapTVA>& Declarations, TFiltreRecapTVA Filtre);
  // The assistant's "Récapitulation des déclarations (I1)...": an empty list is refused ("Aucune déclaration à
  // éditer !"); otherwise the recap in the preview, modal.
  void Imprimer(const std::vector<TDeclarationRecapTVA>& Declarations, TFiltreRecapTVA Filtre);

  TQuickRep& Rapport() { return FRapport; }
  // The period label ("Exercice du ... au ..."), empty when hidden; the window of the declared VAT read.
  const std::string& LibellePeriode() const { return FLibellePeriode; }
  TDateTime DebutFenetre() const { return FDebut; }
  TDateTime FinFenetre() const { return FFin; }

private:
  struct TLigneRecap {
    bool Titre = false, Gras = false, SautApres = false;
    std::array<std::string, Positions> Cellules;
  };
  void Construire();
  void AjouterTable(char Table, const std::vector<TDeclarationRecapTVA>& Declarations);
  const TLigneRecap* Ligne() const;

  TQuickRep FRapport;
  TRecapCerfaTVA FRecap;
  std::vector<TLigneRecap> FLignes;
  long FIndex = -1;
  std::string FLibellePeriode;
  TDateTime FDebut = 0, FFin = 0;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

}  // namespace kel
