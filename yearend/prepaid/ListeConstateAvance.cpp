#include "yearend/prepaid/ListeConstateAvance.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/prepaid/SaisieConstateAvance.h"

namespace kel {

std::string ConditionModeConstateAvance(TTypeConstateAvance Mode) {
  return AjouterFiltreRevNP1(Format("(CCA_MODE = %d)", static_cast<int>(Mode)), "CCA_REV_NP1", false);
}

void VerifierChargementConstateAvance(TTypeConstateAvance Mode) {
  int32_t nombre = 0;
  {
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT COUNT(CCA_CODE) AS NB FROM CHARGE_CONSTATE_AVANCE WHERE %s", ConditionModeConstateAvance(Mode)));
    nombre = n->FieldByName("NB").AsInteger();
  }
  if (nombre == 0) return;
  // In its wait window: one step per item tied to a line, out of every item of the list.
  TAttente attente("AttenteChargement");
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement en cours...");
  attente.SetValeurMax(nombre);
  attente.SurTraitement = [Mode](TAttente* A) {
    std::vector<std::pair<int32_t, int32_t>> lies;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT CCA_CODE, LE_CODE FROM CHARGE_CONSTATE_AVANCE WHERE %s AND (LE_CODE > 0) ORDER BY CCA_CODE DESC",
                                  ConditionModeConstateAvance(Mode)));
      for (; !q->Eof(); q->Next()) lies.emplace_back(q->FieldByName("CCA_CODE").AsInteger(), q->FieldByName("LE_CODE").AsInteger());
    }
    const char classe = RacineCompteConstateAvance(Mode);
    for (const auto& [code, le] : lies) {
      if (A != nullptr) A->SetPosition(A->Position() + 1);
      std::unique_ptr<TKELQuery> l =
          KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", le));
      if (l->Eof()) {
        KELBdd::ExecuterSQL("DB_D_REVISION",
                            Format("UPDATE CHARGE_CONSTATE_AVANCE SET CCA_MT_SAISIE = 0, CCA_COCHER = FALSE WHERE CCA_CODE = %d", code));
        continue;
      }
      const std::string compte = Trim(l->FieldByName("CPT_CODE").AsString());
      if (compte.empty() || compte[0] != classe)
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE = %d", code));
    }
  };
  attente.Executer();
}

Currency TotalConstateAvance(TTypeConstateAvance Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR FROM CHARGE_CONSTATE_AVANCE WHERE %s",
                              ConditionModeConstateAvance(Mode)));
  Currency total;
  for (; !q->Eof(); q->Next()) {
    const TProrata p{q->FieldByName("CCA_DIVIDENDE").AsCurrency(), q->FieldByName("CCA_DIVISEUR").AsCurrency()};
    total += CalculerMontantConstateAvance(p, q->FieldByName("CCA_POURCENTAGE").AsCurrency(), q->FieldByName("CCA_MT_SAISIE").AsCurrency());
  }
  return KELFormater::ArrondiMonnetaire(total);
}

std::string QuestionSuppressionConstateAvance(TTypeConstateAvance Mode) {
  const char* quoi = Mode == tcaChargeConstateAvance   ? "cette charge constatée d'avance"
                     : Mode == tcaProduitConstateAvance ? "ce produit constaté d'avance"
                     : Mode == tcaChargeAPayer          ? "cette charge à payer"
                                                        : "ce produit à recevoir";
  return std::string("Etes-vous sûr de vouloir supprimer ") + quoi +
         " ?\r\n Attention cela supprimera également le comparatif avec N-1 !";
}

std::vector<std::string> FiltreCyclesConstateAvance(TTypeConstateAvance Mode) {
  std::vector<std::string> r{"Tous"};
  const TModeConstateAvance* m = ModeConstateAvance(Mode);
  if (m == nullptr) return r;
  TEnregORI ori;
  ObtenirORI(m->CodeORI, ori);
  for (char c : ori.Cycles) r.emplace_back(1, c);
  return r;
}

std::string CycleAffichageConstateAvance(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CYC_CODE FROM BALANCE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  return q->Eof() ? std::string() : Trim(q->FieldByName("CYC_CODE").AsString());
}

bool CyclePasseFiltre(const std::string& Cycle, const std::string& Choisi) { return Choisi == "Tous" || Cycle == Choisi; }

}  // namespace kel
