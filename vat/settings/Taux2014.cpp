// The change to the 2014 VAT rates (see Taux2014.h).
#include "vat/settings/Taux2014.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"
#include "vat/settings/ParamTVA.h"

namespace kel {

namespace {

// Moves the open VAT rows to their 2014 rates in three passes: the rows concerned are read and
// their successors built in memory, each successor is checked, then each old row is closed and its
// successor inserted. The passes share one list, and no rate change is written before the last
// check has passed. The journals follow at the end, even when no code was concerned.
constexpr const char* AliasTaux2014 = "DB_D_COMPTA";

// The search resumes after the inserted text, so a call never replaces its own output. Ancien must
// not be empty: it would be found at each position and the loop would not end.
void RemplacerTout(std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  for (size_t p = Texte.find(Ancien); p != std::string::npos; p = Texte.find(Ancien, p + Nouveau.size()))
    Texte.replace(p, Ancien.size(), Nouveau);
}

struct TChangement {
  int32_t Id = 0;
  TLigneTVA Nouvelle;
};

}  // namespace

std::string LibelleTaux2014(std::string Libelle) {
  RemplacerTout(Libelle, "7", "10");
  RemplacerTout(Libelle, "8", "10C");
  // The longer spellings go before "19.6": the other way round, "19.60" would give "200".
  RemplacerTout(Libelle, "1960", "20");
  RemplacerTout(Libelle, "19.60", "20");
  RemplacerTout(Libelle, "19.6", "20");
  return Libelle;
}

bool PasserTaux2014() {
  const std::string regime = Trim(RegimeDossier());
  const bool rsa = regime == "AST" || regime == "ADT";
  const Currency t196 = Currency::DepuisDouble(19.6), t7 = Currency::DepuisEntier(7), t8 = Currency::DepuisEntier(8);
  const TDateTime fin2013 = EncodeDate(2013, 12, 31);
  std::vector<TChangement> changements;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTaux2014, "SELECT TVA_ID, TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CA3_DED, TVA_CA12_DED, TVA_CA3_COL, TVA_CA12_COL, "
               "TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_COL_OGBIC03 FROM TVA WHERE (TVA_DATE_VALIDITE IS NULL OR "
               "TVA_DATE_VALIDITE = DATESERIAL(1899, 12, 30)) AND "
               "TVA_CODE <> \"NON_AFFECTE\" ORDER BY TVA_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      // A null rate reads as 0 and is passed over by the next test.
      const Currency taux = q->Fields()[3]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[3]->AsFloat());
      if (taux != t196 && taux != t7 && taux != t8) continue;
      TChangement c;
      c.Id = q->Fields()[0]->AsInteger();
      TLigneTVA& n = c.Nouvelle;
      n.Code = q->Fields()[1]->AsString();
      n.Libelle = LibelleTaux2014(q->Fields()[2]->AsString());
      n.CA3Ded = q->Fields()[4]->AsString();
      n.CA12Ded = q->Fields()[5]->AsString();
      n.CompteDeductible = q->Fields()[8]->AsString();
      n.CompteCollecte = q->Fields()[9]->AsString();
      n.ColonneOG = q->Fields()[10]->AsString();
      // Without a collected account the old collected lines are not carried over. With one, a 19.6
      // row outside RSA gets 20, "08" and "5A".
      const bool collectee = !Trim(n.CompteCollecte).empty();
      if (taux == t196) {
        n.Taux = Currency::DepuisEntier(20);
        if (collectee) n.CA3Col = "08", n.CA12Col = rsa ? "04" : "5A";
      } else {
        n.Taux = Currency::DepuisEntier(10);
        if (collectee) n.CA3Col = "9B", n.CA12Col = rsa ? "5A" : "6C";
      }
      changements.push_back(std::move(c));
    }
  }
  // Every new row passes the table's checks first, so that a refusal leaves every code as it was.
  for (TChangement& c : changements) {
    if (CodeTVADateExiste(c.Nouvelle.Code, "", 0, 0, fin2013)) {
      KelMessageDlg::Afficher(Format("Modification impossible : le code \"%s\" existe déjà à cette date !", c.Nouvelle.Code),
                              mtWarning, mbOKSeul);
      return false;
    }
    TLigneTVA essai = c.Nouvelle;
    // The old open row still stands while checking: the new one is tested as it will be once the old one ends.
    essai.Fin = 0;
    // Presented as an edit that keeps its code and open date, so it raises no renaming question
    // and no clash with the row still open.
    if (!ControlerLigneTVA(essai, false, essai.Code, 0).Accepte) return false;
    // The check may tidy the row, as " 08 " cut to "08", so the checked copy is what gets
    // inserted.
    c.Nouvelle = essai;
  }
  for (const TChangement& c : changements) {
    KELBdd::ExecuterSQL(AliasTaux2014, "UPDATE TVA SET TVA_DATE_VALIDITE = DATESERIAL(2013, 12, 31) WHERE TVA_ID = " +
                                   std::to_string(c.Id));
    InsererLigneTVA(c.Nouvelle);
  }
  // In RSA the "04" line now takes the 20 % rows, so the 5.5 rows leave it.
  if (rsa)
    KELBdd::ExecuterSQL(AliasTaux2014, Format("UPDATE TVA SET TVA_CA12_COL = \"5C\" WHERE (TVA_TAUX = %s) AND (TVA_CA12_COL = \"04\")",
                                      KELValSQL::Monnaie(Currency::DepuisDouble(5.5))));
  KELBdd::ExecuterSQL(AliasTaux2014, "UPDATE JOURNAL SET JNL_TVA = 20 WHERE (JNL_TVA = 19.6)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableTVA()});
  return true;
}

}  // namespace kel
