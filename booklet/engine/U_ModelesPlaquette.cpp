// The booklet models' tables (see U_ModelesPlaquette.h).
#include "booklet/engine/U_ModelesPlaquette.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Any other stamp is only stored: Select, Sommaire and NbPages keep what they held, so replacing
// "#NA" by another stamp does not select the document again.
void AppliquerTamponSelection(TLigneSelectionModele& Ligne, const std::string& Tampon) {
  Ligne.TamCode = Tampon;
  if (Tampon == "#NA" || Tampon == "#NS") {
    Ligne.Select = false;
    Ligne.Sommaire = true;
    Ligne.NbPages = 0;
  }
}

// Opens no transaction itself; the callers here wrap it with their other writes. The asterisk is
// the Jet wildcard, so the filter keeps to lines that begin with "SELECTION=".
void SupprimerLignesModele(TKELDataBase& Base, int32_t Modele, bool SelectionSeule) {
  KELBdd::ExecuterSQL(Base, Format("DELETE * FROM INFOS_MODELE WHERE (MOD_CODE = %d)", Modele) +
                                (SelectionSeule ? " AND (IM_INFO LIKE \"SELECTION=*\")" : ""));
}

// Both deletions are confirmed together by Valider, so a failure between them cannot leave a model
// without its lines.
void SupprimerModele(TKELDataBase& Base, int32_t Modele) {
  TTransactionEcriture transaction(Base);
  SupprimerLignesModele(Base, Modele, false);
  KELBdd::ExecuterSQL(Base, Format("DELETE * FROM MODELE WHERE (MOD_CODE = %d)", Modele));
  transaction.Valider();
}

// The number is one above the highest in use: with models 1, 2 and 7 the copy becomes 8.
int32_t CopierModele(TKELDataBase& Base, int32_t Source, const std::string& Libelle) {
  TTransactionEcriture transaction(Base);
  int32_t code = 1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT MAX(MOD_CODE) AS DERNIER FROM MODELE");
    // MAX over an empty table still returns a row, holding null; the first model then keeps number
    // 1.
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  // The columns are copied inside the database; the number and label are replaced, and FALSE keeps
  // the copy from becoming a second default model.
  KELBdd::ExecuterSQL(Base, Format("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, "
                                   "MOD_NAF, PR_CODE, MOD_DER, MOD_DEFAUT) SELECT %d, %s, MOD_IMP, MOD_REG_FISC, "
                                   "MOD_GRP_TYPE, MOD_OGA, MOD_NAF, PR_CODE, MOD_DER, FALSE FROM MODELE WHERE MOD_CODE = %d",
                                   code, KELValSQLJet::Instance().Texte(Libelle), Source));
  // The source lines are read completely and the query is released before the inserts into the
  // same table begin.
  std::vector<std::string> lignes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Base, Format("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE", Source));
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("IM_INFO").AsString());
  }
  for (const std::string& l : lignes) AjouterLigneModele(Base, code, l);
  transaction.Valider();
  return code;
}

// TES_CODE settles the order of rows that share a TES_ORDRE.
std::vector<TLigneSelectionModele> LignesTableEtatsSel() {
  std::vector<TLigneSelectionModele> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_TEMP", "SELECT ETA_CODE, TES_LIB, TES_PAGE, TES_NB_PAGES, TES_ORDRE, TES_INFO_PAGE, TES_SELECT, TAM_CODE, "
                   "TES_CMT, TES_SOMMAIRE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE, TES_CODE");
    for (; !q->Eof(); q->Next()) {
      TLigneSelectionModele l;
      l.EtaCode = q->FieldByName("ETA_CODE").AsString();
      if (l.EtaCode.empty()) l.EtaCode = "#DIVERS";
      l.Libelle = q->FieldByName("TES_LIB").AsString();
      l.Page = q->FieldByName("TES_PAGE").AsInteger();
      l.NbPages = q->FieldByName("TES_NB_PAGES").AsInteger();
      l.Ordre = q->FieldByName("TES_ORDRE").AsInteger();
      l.InfoPage = q->FieldByName("TES_INFO_PAGE").AsString();
      l.Select = q->FieldByName("TES_SELECT").AsBoolean();
      l.TamCode = q->FieldByName("TAM_CODE").AsString();
      l.Commentaire = q->FieldByName("TES_CMT").AsString();
      l.Sommaire = q->FieldByName("TES_SOMMAIRE").AsBoolean();
      lignes.push_back(l);
    }
  }
  return lignes;
}

// The selection is read before the transaction opens, so a failed read changes nothing. Option
// lines survive, since only the selection lines are deleted; an empty selection table leaves the
// model with none.
void EcrireSelectionsModele(TKELDataBase& Base, int32_t Modele) {
  const std::vector<TLigneSelectionModele> lignes = LignesTableEtatsSel();
  TTransactionEcriture transaction(Base);
  SupprimerLignesModele(Base, Modele, true);
  for (const TLigneSelectionModele& l : lignes) AjouterLigneModele(Base, Modele, LigneSelectionModele(l));
  transaction.Valider();
}

}  // namespace kel
