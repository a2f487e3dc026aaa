// Shared helpers of the maintenance rules (see OutilsMaintenance.h).
#include "assets/maintenance/OutilsMaintenance.h"

#include <exception>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

bool QuestionMessage(const std::string& Message) {
  return AfficherMessage(Message, mtWarning, mbYesNo, 0, mbYes) == mrYes;
}

void Information(const std::string& Message) { AfficherMessage(Message, mtInformation, mbOKSeul); }
void Avertissement(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }

void TJournalAnnulation::Annuler() noexcept {
  for (auto it = FEtapes.rbegin(); it != FEtapes.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception&) {
      // The other steps are still taken back; the operation's failure is what the user is told.
    }
  }
  FEtapes.clear();
}

bool EcrireOperation(const std::string& Operation, const std::function<void(TJournalAnnulation&)>& Ecrire) {
  TJournalAnnulation journal;
  std::string erreur;
  {
    TTransactionEcriture transaction(DataModuleBDDImmo().DatabaseD_IMMO());
    const bool transactionOuverte = transaction.Ouverte();
    try {
      Ecrire(journal);
      transaction.Valider();
      return true;
    } catch (const std::exception& e) {
      erreur = e.what();
    }
    transaction.Annuler();
    if (!transactionOuverte) journal.Annuler();
  }
  DataModuleBDDImmo().Rafraichir();
  AfficherMessage(Operation + " : l'écriture a échoué, rien n'a été enregistré.\r\n" + erreur, mtError, mbOKSeul);
  return false;
}

}  // namespace kel
