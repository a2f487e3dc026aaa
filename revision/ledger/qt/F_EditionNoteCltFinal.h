// "Edition des notes client" (TFormEditionNoteCltFinal): the client notes of N of the accounts chosen, one group
// per account (code, label, then the note over several lines), by category then account, A4 portrait, over
// revision/ledger/NotesClientFinal.h. Qt 6 Widgets, main thread.
#pragma once

#include <string>
#include <vector>

#include "reports/U_ParametresEdition.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/ledger/NotesClientFinal.h"

namespace kel {

class TFormEditionNoteCltFinal : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionNoteCltFinal(QWidget* Parent = nullptr);
  ~TFormEditionNoteCltFinal() override;

  // A condition on COMPTE.CPT_CODE; empty for every account.
  std::string FiltreCompte;
  // The notes read, then printed (ipImpres) or previewed (ipPrevue); without any, the information "Note client :
  // il n'y a aucune donnée à éditer !" and false.
  bool LancerEdition(TImpresPrevue ImpresPrevue);
  // The notes read alone; true when there are some (what LancerEdition prints).
  bool Selectionner();
  TQuickRep& Rapport() { return QuickRepNoteCltFinal; }

  TQuickRep QuickRepNoteCltFinal;

private:
  const TLigneNoteClient* Ligne() const;
  void Construire();
  std::vector<TLigneNoteClient> FLignes;
  long FIndex = -1;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

}  // namespace kel
