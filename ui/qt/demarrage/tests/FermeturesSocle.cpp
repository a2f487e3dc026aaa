// The foundation, the data layer, the dossier and its commons, and the entries' engine, checks and assistants.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "entries/validation/qt/F_ValidationEcritures.h"

namespace kel::fermetures {
namespace {

// A sale of March left to validate, its amounts to the last decimal and its label at full width, a line without
// label.
void VenteAValider() {
  ParametresRevision();
  for (const char* c : {"41100000", "70600000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES ('%s', 'Compte %s', FALSE, 'O')", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE = 907");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (907, 'OD', 2024, 3, 'V1')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(9070, 907, 1, '41100000', 14, 'Vente de marchandises au libellé long', 1500.4567, 0), "
         "(9071, 907, 2, '70600000', 14, NULL, 0, 1500.4567)");
}


TGroupeFenetres GroupeR1() {
  TGroupeFenetres g{"R1", "issue 223", {"foundation", "data", "dossier", "entries/engine", "entries/validation", "entries/assistants"}};
  g.Lignes = {
      // Cancelled, the validation locks nothing and keeps the month asked.
      {"TFormValidationEcritures", "Annuler", VenteAValider,
       [] { TFormValidationEcritures().AfficherFeuille(EncodeDate(2024, 3, 31), TProvenance::pMenu); }},
  };
  g.Ecartees = {
  };
  // Still to add, by issue 223.
  g.AAjouter = {
      "TFormAccesEntreprise", "TFormAsRapprochementBalance", "TFormAsRapprochementEcriture",
      "TFormAsRapprochementGrandLivre", "TFormControlRecupWeb", "TFormEditionAsEcritureGenere",
      "TFormEditionAsRapprochement", "TFormEditionAsRapprochementBalance", "TFormEditionAsRapprochementGrandLivre",
      "TFormEditionControlRecupWeb", "TFormEditionCtlCpte", "TFormNoteEcr", "TFormProgressionRecupEcrWeb",
      "TFormRecupEcrWeb",
  };
  return g;
}

const bool EnregistreR1 = EnregistrerGroupe(GroupeR1);

}  // namespace
}  // namespace kel::fermetures
