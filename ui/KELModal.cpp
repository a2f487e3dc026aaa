/*
 * Decides who answers a modal form: the oldest queued answer, else the registered runner, else a
 * batch runner that cancels. The runner and the queue sit in one state shared by the whole
 * program, without a lock, and each run is logged before the choice is made.
 */
#include "ui/KELModal.h"

#include <deque>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

struct EtatModal {
  std::shared_ptr<IExecuteurModal> executeur;
  std::deque<int> reponses;
};

EtatModal& EtatModales() {
  static EtatModal etat;
  return etat;
}

}  // namespace

int TExecuteurModalBatch::Executer(IFormeModale& forme) {
  KELLog::Signaler("Fenêtre \"" + forme.NomForme() + "\" non affichée (exécution sans opérateur) : Annuler");
  return mrCancel;
}

int KELModal::Executer(IFormeModale& forme) {
  EtatModal& e = EtatModales();
  KELLog::Ecrire("KELModal.Executer", forme.NomForme());
  // One answer serves one run, first in first out, and the form is neither shown nor told. Answers
  // left over would be given to later forms, even with a runner registered.
  if (!e.reponses.empty()) {
    const int reponse = e.reponses.front();
    e.reponses.pop_front();
    return reponse;
  }
  if (e.executeur) return e.executeur->Executer(forme);
  TExecuteurModalBatch batch;
  return batch.Executer(forme);
}

void KELModal::DefinirExecuteur(std::shared_ptr<IExecuteurModal> executeur) {
  EtatModales().executeur = std::move(executeur);
}
bool KELModal::OperateurPresent() {
  const std::shared_ptr<IExecuteurModal>& executeur = EtatModales().executeur;
  return executeur != nullptr && executeur->AvecOperateur();
}
void KELModal::AjouterReponse(int resultat) { EtatModales().reponses.push_back(resultat); }
void KELModal::ViderReponses() { EtatModales().reponses.clear(); }

}  // namespace kel
