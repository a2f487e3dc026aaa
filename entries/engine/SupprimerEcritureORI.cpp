// Deletion of the entries of one year-end assistant, entry by entry, under a wait window.
#include "entries/engine/SupprimerEcritureORI.h"

#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The first account of the entry's lines that is not in COMPTE; empty when they all are.
std::string CompteHorsPlan(int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT DISTINCT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY CPT_CODE", EcrCode));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    if (!KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", "WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(compte)))
      return compte;
  }
  return "";
}

}  // namespace

TSupprimerEcritureORI::TSupprimerEcritureORI() : FAttenteSupprimer(std::make_unique<TAttente>("AttenteSupprimer")) {
  FAttenteSupprimer->SurTraitement = [this](TAttente* Sender) { AttenteSupprimerSurTraitement(Sender); };
}

TSupprimerEcritureORI::~TSupprimerEcritureORI() = default;

bool TSupprimerEcritureORI::SupprimerEcriture(const std::string& FctCode) {
  SuppressionOK = false;
  if (Trim(FctCode).empty()) throw EGestion("Code fonction DAZ non renseigné !");
  FReference = "ORI_" + FctCode;
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), annee, mois, jour);
  // The entry's month compared as the number yyyymm: the engines' dialects do not all take DATESERIAL of
  // columns.
  FFiltreAnnee = Format(" AND ((ECR_ANNEE * 100 + ECR_MOIS) %s %d)", RevisionApresFinExercice() ? ">" : "<=",
                        annee * 100 + mois);
  FAttenteSupprimer->SetPosition(0);
  FAttenteSupprimer->SetTexte("Suppression en cours");
  FAttenteSupprimer->Executer();
  return SuppressionOK;
}

void TSupprimerEcritureORI::AttenteSupprimerSurTraitement(TAttente*) {
  if (Trim(FReference).empty()) return;
  std::vector<int32_t> codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT ECR_CODE FROM ECRITURE WHERE (ECRITURE.ECR_REF LIKE %s) %s ORDER BY ECR_CODE",
                              KELValSQLJet::Instance().Texte(FReference + "*").c_str(), FFiltreAnnee.c_str()));
    for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  }
  FAttenteSupprimer->SetValeurMax(static_cast<int>(codes.size()));
  bool ok = true;
  for (int32_t code : codes) {
    FAttenteSupprimer->SetPosition(FAttenteSupprimer->Position() + 1);
    FAttenteSupprimer->SetTexte(Format("Suppression de l'écriture %d", code));
    // Once a deletion was refused, the remaining entries are only counted.
    if (!ok) continue;
    // Taking a line's movement off the balance needs its account: an entry on an account that left the chart
    // stays whole, and the user is told how to delete it.
    if (const std::string compte = CompteHorsPlan(code); !compte.empty()) {
      ok = false;
      KelMessageDlg::Afficher(Format("L'écriture %d ne peut pas être supprimée : le compte %s de ses lignes n'existe plus "
                                     "dans le plan comptable. Recréez ce compte puis relancez la suppression.",
                                     code, compte.c_str()),
                              mtWarning, mbOKSeul);
      continue;
    }
    TErreurEcriture resultat = kel::SupprimerEcriture(code, false, true, nullptr, true, false, true, false);
    // An entry gone meanwhile, or a header without lines (deleted by the call), leaves nothing to delete.
    if (resultat == eeOk || resultat == eeEcritureInexistante) continue;
    ok = false;
    // The other refusals were told by the checks that made them (a blocked journal or entry, a supervised
    // account, a validated entry the user chose not to reverse).
    if (resultat == eeFichier || resultat == eeInfDateEdDef) AfficherErreurEcriture(resultat);
  }
  SuppressionOK = ok;
}

}  // namespace kel
