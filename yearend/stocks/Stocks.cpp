// The stocks assistant's amounts (see Stocks.h).
#include "yearend/stocks/Stocks.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/stocks/OutilsStocks.h"

namespace kel {

using namespace outils_stocks;

namespace {



struct TParamCompte {
  std::string Stock, Prov;
};
std::vector<TParamCompte> ComptesParametres() {
  std::vector<TParamCompte> r;
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE, STO_PROV FROM STOCK_PARAM ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) r.push_back({Texte(*q, "CPT_CODE"), Texte(*q, "STO_PROV")});
  return r;
}

bool LigneSaisieExiste(const std::string& Code) {
  return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CPT_CODE FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Code)) > 0;
}

// The balances of the row's amounts: N+1 on N+1, N and N-1.
struct TSoldes {
  Currency NP1, N, NM1;
};
TSoldes Soldes(const std::string& Code, int32_t Signe) {
  return {RecupBalance(Code, tBalNp1, Signe), RecupBalance(Code, tBalN, Signe), RecupBalance(Code, tBalNM1, Signe)};
}

void InsererLigneSaisie(const std::string& Code, int32_t Signe, bool NP1) {
  const TSoldes s = Soldes(Code, Signe);
  Revision(Format("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_NM1, MT_N, MT_NP1, SS_DETAIL_N, SS_DETAIL_NP1, SS_DAA_ID) VALUES (%s, %s, %s, %s, "
                  "FALSE, FALSE, -1)",
                  Jet().Texte(Code).c_str(), KELValSQL::Monnaie(s.NM1).c_str(), KELValSQL::Monnaie(s.N).c_str(),
                  KELValSQL::Monnaie(NP1 ? s.NP1 : Currency()).c_str()));
}

TKELDataBase& BaseRevision() { return DataModuleBDDGuideRev().DatabaseD_REVISION(); }

}  // namespace

std::string TPeriodeStocks::ClauseDate() const {
  return Format("(DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) %s DATESERIAL(%d, %d, 1))", NP1 ? ">" : "<=", AnneeF, MoisF);
}

TPeriodeStocks PeriodeStocks() {
  TPeriodeStocks p;
  DecodeDate(FinExercice(), p.AnneeF, p.MoisF, p.JourF);
  p.NP1 = DateRevision() > FinExercice();
  p.SuffixeEnCours = p.NP1 ? "P1" : "";
  p.SuffixePrecedent = p.NP1 ? "" : "M1";
  p.PeriodeExtraComptable = p.NP1 ? 10 : 0;
  return p;
}

Currency RecupBalance(const std::string& CptCode, TTypeRechBal Recherche, int32_t Signe) {
  TKELTable* balance = DataModuleBDDCompta().TableBALANCE();
  if (balance == nullptr || CptCode.empty()) return Currency();
  KELBdd::RafraichirTables({balance});
  if (!balance->Active()) balance->Open();
  if (!balance->Locate("CPT_CODE", {Variant(CptCode)}, {})) return Currency();
  const auto produit = [&](const char* Champ) {
    const TField& f = balance->FieldByName(Champ);
    const double v = f.IsNull() ? 0.0 : f.AsFloat();
    return Currency::DepuisDouble(Signe * v);
  };
  switch (Recherche) {
    case tBalN: return produit("BAL_DEB_N") - produit("BAL_CRE_N");
    case tBalNp1: return produit("BAL_DEB_NP1") - produit("BAL_CRE_NP1");
    case tBalNM1: return produit("BAL_SOLDE_NM1");
  }
  return Currency();
}

double PourcentageVariationStock(Currency EnCours, Currency Precedent) {
  if (Precedent == Currency()) return 0;
  return KELFormater::ArrondiDecimal((EnCours - Precedent).EnDouble() / Precedent.EnDouble() * 100.0, 4);
}

std::string LibelleCompteStock(const std::string& Compte) {
  const std::string lib = KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte, "CPT_LIB");
  return CompteExiste(Compte) ? lib : "Compte n° " + Compte;
}

void RecupererMontantsOrigine(bool Provisions) {
  const TPeriodeStocks p = PeriodeStocks();
  const int32_t signe = Provisions ? -1 : 1;
  std::set<std::string> vus;
  for (const TParamCompte& c : ComptesParametres()) {
    const std::string cle = Provisions ? c.Prov : c.Stock;
    if (cle.empty() || !vus.insert(cle).second) continue;
    if (!LigneSaisieExiste(cle)) {
      InsererLigneSaisie(cle, signe, p.NP1);
      continue;
    }
    std::unique_ptr<TKELQuery> q =
        LireRevision("SELECT SS_DETAIL_N, SS_DETAIL_NP1 FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(cle));
    const bool detailN = Booleen(*q, "SS_DETAIL_N"), detailNP1 = Booleen(*q, "SS_DETAIL_NP1");
    const TSoldes s = Soldes(cle, signe);
    std::string set = "MT_NM1 = " + KELValSQL::Monnaie(s.NM1);
    if (!detailN) set += ", MT_N = " + KELValSQL::Monnaie(s.N);
    if (p.NP1 && !detailNP1) set += ", MT_NP1 = " + KELValSQL::Monnaie(s.NP1);
    Revision("UPDATE STOCK_SAISIE SET " + set + " WHERE CPT_CODE = " + Jet().Texte(cle));
  }
}

void SynchroniserParametrage() {
  const bool np1 = PeriodeStocks().NP1;
  std::set<std::string> suivis;
  for (const TParamCompte& c : ComptesParametres()) {
    for (const auto& [code, signe] : {std::make_pair(c.Stock, 1), std::make_pair(c.Prov, -1)}) {
      if (code.empty()) continue;
      suivis.insert(code);
      if (!LigneSaisieExiste(code)) InsererLigneSaisie(code, signe, np1);
    }
  }
  std::vector<std::string> orphelins;
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE FROM STOCK_SAISIE");
  for (q->First(); !q->Eof(); q->Next())
    if (const std::string c = Texte(*q, "CPT_CODE"); suivis.count(c) == 0) orphelins.push_back(c);
  q.reset();
  if (orphelins.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseRevision(), true);
  for (const std::string& c : orphelins) {
    Revision("DELETE FROM STOCK_DETAIL WHERE SD_CPT_STOCK = " + Jet().Texte(c));
    Revision("DELETE FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(c));
  }
  bloc.Terminer();
}

void ReporterDetailVersNP1() {
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT * FROM STOCK_DETAIL WHERE SD_NP1 = FALSE");
  std::vector<std::string> inserts;
  const auto reel = [&q](const char* Champ) {
    return KELValSQL::Monnaie(q->FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(Champ).AsFloat()));
  };
  for (q->First(); !q->Eof(); q->Next()) {
    const TField& d = q->FieldByName("SD_DATE");
    inserts.push_back(Format("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, CPT_CODE, SD_DATE, SD_PIECE, SD_LIB, SD_MT, SD_QTE1, SD_QTE2, "
                             "SD_NP1) VALUES (%s, 0, %s, %s, %s, %s, %s, %s, %s, TRUE)",
                             Jet().Texte(Texte(*q, "SD_CPT_STOCK")).c_str(), Jet().Texte(Texte(*q, "CPT_CODE")).c_str(),
                             d.IsNull() ? "NULL" : Jet().LaDate(d.AsDateTime()).c_str(), Jet().Texte(Texte(*q, "SD_PIECE")).c_str(),
                             Jet().Texte(Texte(*q, "SD_LIB")).c_str(), reel("SD_MT_STOCK").c_str(), reel("SD_QTE1_RESTANTE").c_str(),
                             reel("SD_QTE2_RESTANTE").c_str()));
  }
  q.reset();
  if (inserts.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseRevision(), true);
  for (const std::string& i : inserts) Revision(i);
  bloc.Terminer();
}

void SynchroniserConfigStocks() {
  const TPeriodeStocks p = PeriodeStocks();
  const TDateTime rev = DatePassageRevision();
  const std::string date = Jet().LaDate(rev);
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT SC_REV_N, SC_REV_NP1 FROM STOCK_CONFIG");
  const bool existe = !q->Eof();
  const auto lue = [&q](const char* Champ) { return q->FieldByName(Champ).IsNull() ? TDateTime(0) : std::trunc(q->FieldByName(Champ).AsDateTime()); };
  const TDateTime revN = existe ? lue("SC_REV_N") : 0, revNP1 = existe ? lue("SC_REV_NP1") : 0;
  q.reset();
  if (p.NP1) {
    if (!existe) {
      Revision("INSERT INTO STOCK_CONFIG (SC_REV_NP1, SC_DETAIL_STOCK) VALUES (" + date + ", FALSE)");
      ReporterDetailVersNP1();
      return;
    }
    if (revNP1 == 0) ReporterDetailVersNP1();
    if (revNP1 != std::trunc(rev)) {
      Revision("UPDATE STOCK_CONFIG SET SC_REV_NP1 = " + date);
      Revision("UPDATE STOCK_SAISIE SET SS_DATE_RECUP_NP1 = NULL");
    }
    return;
  }
  if (!existe) {
    Revision("INSERT INTO STOCK_CONFIG (SC_REV_N, SC_DETAIL_STOCK) VALUES (" + date + ", FALSE)");
  } else if (revN != std::trunc(rev)) {
    Revision("UPDATE STOCK_CONFIG SET SC_REV_N = " + date);
    Revision("UPDATE STOCK_SAISIE SET SS_DATE_RECUP_N = NULL");
  }
}

void SupprimerLigneStock(const std::string& Compte) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseRevision(), true);
  Revision("DELETE FROM STOCK_DETAIL WHERE SD_CPT_STOCK = " + Jet().Texte(Compte));
  Revision("DELETE FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Compte));
  bloc.Terminer();
}

bool DetailStockNonDetaille(bool& RangeeExiste) {
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT SC_DETAIL_STOCK FROM STOCK_CONFIG");
  RangeeExiste = !q->Eof();
  return RangeeExiste && Booleen(*q, "SC_DETAIL_STOCK");
}

void EcrireDetailStockNonDetaille(bool Valeur) {
  Revision(std::string("UPDATE STOCK_CONFIG SET SC_DETAIL_STOCK = ") + (Valeur ? "TRUE" : "FALSE"));
}

}  // namespace kel
