// "Bordereau de remise" (TFormBordereauRemise): the print of a deposit slip for the bank, A4 portrait. The
// page header carries the title by the slip's type, the dossier, the journal and its bank account, the slip's
// piece and date and the bank references (IBAN in fours, the RIB key computed); one row per slip line; the
// slip's footer its total in words of unit ("Montant du bordereau *** ... en *** n Chèque(s)"); the pages
// before it end on the running sum ("Sous Total page -"). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "entries/forms/BordereauRemise.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormBordereauRemise : public TFicheBDDEdition {
public:
  explicit TFormBordereauRemise(QWidget* Parent = nullptr);
  ~TFormBordereauRemise() override;

  // Reads the slip and lays the report out for it (see LireEditionBordereauRemise for what it raises and
  // warns); the RIB key of its bank in CleRIB_Banque, empty without a bank row.
  void Preparer(int32_t BorCode);
  TQuickRep& Rapport() { return FRapport; }
  const TEditionBordereauRemise& Donnees() const { return FDonnees; }
  int32_t FBorCode = 0;
  std::string CleRIB_Banque;

private:
  TQuickRep FRapport;
  TEditionBordereauRemise FDonnees;
  size_t FIndex = 0;
  const TLigneBordereauRemise* FLigne = nullptr;
  Currency FSousTotal;
  int32_t FCpt = 0;
  bool FPiedBordereau = false;
  TQRLabel *FTitre = nullptr, *FDossier = nullptr, *FJournal = nullptr, *FCompte = nullptr, *FPiece = nullptr, *FDate = nullptr,
           *FDomiciliation = nullptr, *FEtab = nullptr, *FGuichet = nullptr, *FCpte = nullptr, *FCle = nullptr, *FTitreIBAN = nullptr,
           *FIBAN = nullptr, *FTitreSwift = nullptr, *FSwift = nullptr, *FTotal = nullptr, *FMontant = nullptr, *FSousTotalPage = nullptr,
           *FCabinet = nullptr;
  TQRLabel *FColCode = nullptr, *FColTireur = nullptr, *FColPayeur = nullptr, *FColPiece = nullptr;
};

// "Bordereau remise de chèque" of the entry forms: the temporary slip of the entry, previewed modally (see
// TGenerationRemiseCheque for its refusals; the slip and its lines are gone afterwards).
void GenerationRemiseCheque(int32_t CodeEcriture);

}  // namespace kel
