// The detail of a stock account (see DetailStocks.h).
#include "yearend/stocks/DetailStocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/stocks/Stocks.h"
#include "yearend/stocks/OutilsStocks.h"

namespace kel {

using namespace outils_stocks;

namespace {

// Builds, totals and saves the lines that justify the amount of a stock account, for the year or
// the next one as PeriodeStocks tells. ChargerCompteDetail gathers the units, purchase accounts
// and retrieval date; ChargerLignesDetail needs that result to merge the purchase entries found in
// the accounting with the lines stored in STOCK_DETAIL. EnregistrerDetail replaces the stored
// lines of that side and carries their total to STOCK_SAISIE. RecupererCompta only records the
// retrieval date there, so the account and its lines must be loaded again to show the entries.
int32_t AAAAMMJJ(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}
bool DossierAvecQuantites() { return GestionQuantitesActive(); }
// A line without quantity gets a price of 0 instead of a division by zero; otherwise two decimals,
// so 100 for 3 units gives 33.33.
double PrixUnitaire(double Mt, double Qte) { return Qte == 0 ? 0 : KELFormater::ArrondiDecimal(Mt / Qte, 2); }
// Quantities and prices also pass through Currency on their way into SQL text, so they keep no
// more decimals than that type holds.
std::string Nombre(double V) { return KELValSQL::Monnaie(Currency::DepuisDouble(V)); }

// The start of the period the stocks window works on.
TDateTime DebutPeriode() { return PeriodeStocks().NP1 ? DebutExerciceNPlus(1) : DebutExercice(); }

}  // namespace

// The units stay empty when the dossier does not manage quantities; the lines then get quantities
// of 0 and the search for entries is not filtered by unit.
TCompteDetailStock ChargerCompteDetail(const std::string& Compte) {
  TCompteDetailStock c;
  c.Compte = Compte;
  if (DossierAvecQuantites()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT UNITE_COMPTE.UN_CODE, UN_LIB, UC_NUM_QTE FROM UNITE_COMPTE INNER JOIN UNITE ON UNITE_COMPTE.UN_CODE = "
                       "UNITE.UN_CODE WHERE UNITE_COMPTE.CPT_CODE = " + Jet().Texte(Compte));
    for (q->First(); !q->Eof(); q->Next()) {
      // Number 1 fills the first unit; another number falls to the second.
      const bool premiere = q->FieldByName("UC_NUM_QTE").AsInteger() == 1;
      (premiere ? c.CodeUnite1 : c.CodeUnite2) = Texte(*q, "UN_CODE");
      (premiere ? c.LibUnite1 : c.LibUnite2) = Texte(*q, "UN_LIB");
    }
  }
  std::unique_ptr<TKELQuery> a =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT STK_CPT_AFF FROM COMPTE_STOCK WHERE CPT_CODE = " + Jet().Texte(Compte) + " ORDER BY STK_CPT_AFF");
  for (a->First(); !a->Eof(); a->Next())
    if (std::string s = Texte(*a, "STK_CPT_AFF"); !s.empty()) c.ComptesAchat.push_back(s);
  std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT " + PeriodeStocks().ColonneDateRecup() + " AS D FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Compte));
  // The time of day is dropped. Without a row or a date, DateRecup keeps its initial value, and
  // ChargerLignesDetail retrieves nothing when that is 0.
  if (!s->Eof() && !s->FieldByName("D").IsNull()) c.DateRecup = std::trunc(s->FieldByName("D").AsDateTime());
  return c;
}

// Overwrites MtStock only when both factors are non-zero, so an amount entered without quantity or
// price is kept. For example 3 units at 1.2345 give 3.7035.
void CalculerMontantStock(TLigneDetailStock& L) {
  if (L.Qte1Restante != 0 && L.Qte1PuStock != 0) L.MtStock = KELFormater::ArrondiDecimal(L.Qte1Restante * L.Qte1PuStock, 4);
}

// Reads the line afresh from the accounting. If the entry no longer exists the result keeps its
// default values, and ChargerLignesDetail recognises this by a LeCode of 0.
TLigneDetailStock LigneDepuisEcriture(const TCompteDetailStock& C, int32_t LeCode) {
  TLigneDetailStock l;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_CODE, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_QTE, LE_QTE2, "
                            "UN_CODE, UN_CODE2 FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                            "WHERE LE_CODE = %d",
                            LeCode));
  if (q->Eof()) return l;
  l.LeCode = LeCode;
  l.CptCode = Texte(*q, "CPT_CODE");
  TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger(), l.Date);
  l.Piece = Texte(*q, "LE_PIECE");
  l.Lib = Texte(*q, "LE_LIB");
  const double deb = Reel(*q, "LE_DEB_ORG");
  // Debits count as positive and credits as negative: a credit of 120 gives -120, and with 10
  // units a price of -12.
  l.Mt = deb != 0 ? deb : -Reel(*q, "LE_CRE_ORG");
  const std::string u1 = Texte(*q, "UN_CODE"), u2 = Texte(*q, "UN_CODE2");
  // The entry may carry the account's unit in either of its two unit columns, so the quantity is
  // taken from the column that matches; an entry in other units counts for 0.
  const auto quantite = [&](const std::string& Unite) {
    if (Unite.empty()) return 0.0;
    if (u1 == Unite) return Reel(*q, "LE_QTE");
    if (u2 == Unite) return Reel(*q, "LE_QTE2");
    return 0.0;
  };
  l.Qte1 = quantite(C.CodeUnite1);
  l.Qte2 = quantite(C.CodeUnite2);
  l.Qte1Pu = PrixUnitaire(l.Mt, l.Qte1);
  l.Qte2Pu = PrixUnitaire(l.Mt, l.Qte2);
  return l;
}

std::vector<int32_t> LignesARecuperer(const TCompteDetailStock& C, TDateTime Debut) {
  std::vector<int32_t> r;
  // An empty list would produce "IN ()", which is not valid SQL.
  if (C.ComptesAchat.empty()) return r;
  std::string comptes;
  for (const std::string& a : C.ComptesAchat) comptes += (comptes.empty() ? "" : ", ") + Jet().Texte(a);
  std::string unites;
  // With both units set, an entry needs to match only one of them. The outer parentheses keep the
  // OR from escaping the date and account conditions.
  if (!C.CodeUnite1.empty()) unites = " AND ((UN_CODE = " + Jet().Texte(C.CodeUnite1) + ")" +
                                      (C.CodeUnite2.empty() ? ")" : " OR (UN_CODE2 = " + Jet().Texte(C.CodeUnite2) + "))");
  else if (!C.CodeUnite2.empty()) unites = " AND (UN_CODE2 = " + Jet().Texte(C.CodeUnite2) + ")";
  // Dates are compared as whole numbers because the entry stores year, month and day apart: 31
  // December 2024 becomes 20241231. Both bounds are included.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LE_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                            "((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) >= %d) AND ((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) <= %d) "
                            "AND (CPT_CODE IN (%s))%s ORDER BY LE_CODE",
                            AAAAMMJJ(Debut), AAAAMMJJ(DatePassageRevision()), comptes.c_str(), unites.c_str()));
  for (q->First(); !q->Eof(); q->Next()) r.push_back(q->FieldByName("LE_CODE").AsInteger());
  return r;
}

std::vector<TLigneDetailStock> ChargerLignesDetail(const TCompteDetailStock& C) {
  std::vector<TLigneDetailStock> lignes;
  // The entries are searched again at each load from the saved date, so purchases posted since
  // then appear too.
  if (!C.ComptesAchat.empty() && C.DateRecup != 0)
    for (const int32_t le : LignesARecuperer(C, C.DateRecup)) lignes.push_back(LigneDepuisEcriture(C, le));
  const bool np1 = PeriodeStocks().NP1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT * FROM STOCK_DETAIL WHERE (SD_CPT_STOCK = %s) AND (SD_NP1 = %s)", Jet().Texte(C.Compte).c_str(),
                              np1 ? "TRUE" : "FALSE"));
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t le = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
    // Fills only what belongs to the stock side and ticks the line: being stored is what marks a
    // line as selected, since EnregistrerDetail inserts no other.
    const auto stock = [&](TLigneDetailStock& L) {
      L.Qte1Restante = Reel(*q, "SD_QTE1_RESTANTE");
      L.Qte2Restante = Reel(*q, "SD_QTE2_RESTANTE");
      L.Qte1PuStock = Reel(*q, "SD_QTE1_PU_STOCK");
      L.Qte2PuStock = Reel(*q, "SD_QTE2_PU_STOCK");
      L.MtStock = Reel(*q, "SD_MT_STOCK");
      L.NP1 = !q->FieldByName("SD_NP1").IsNull() && q->FieldByName("SD_NP1").AsBoolean();
      L.Selection = true;
    };
    if (le > 0) {
      auto trouvee = std::find_if(lignes.begin(), lignes.end(), [le](const TLigneDetailStock& L) { return L.LeCode == le; });
      // The entry was already retrieved above, so its stored values go onto that line; adding
      // another would count the purchase twice.
      if (trouvee != lignes.end()) {
        stock(*trouvee);
        continue;
      }
      TLigneDetailStock l = LigneDepuisEcriture(C, le);
      // Its entry line is gone: the line goes with it at the next save.
      if (l.LeCode == 0) continue;
      stock(l);
      lignes.push_back(l);
      continue;
    }
    // No entry behind this line: its date, label, amount and quantities exist only in
    // STOCK_DETAIL. Unit prices are not stored and are worked out again.
    TLigneDetailStock l;
    l.CptCode = Texte(*q, "CPT_CODE");
    if (!q->FieldByName("SD_DATE").IsNull()) l.Date = std::trunc(q->FieldByName("SD_DATE").AsDateTime());
    l.Piece = Texte(*q, "SD_PIECE");
    l.Lib = Texte(*q, "SD_LIB");
    l.Mt = Reel(*q, "SD_MT");
    l.Qte1 = Reel(*q, "SD_QTE1");
    l.Qte2 = Reel(*q, "SD_QTE2");
    l.Qte1Pu = PrixUnitaire(l.Mt, l.Qte1);
    l.Qte2Pu = PrixUnitaire(l.Mt, l.Qte2);
    stock(l);
    lignes.push_back(l);
  }
  // By date, lines of one day in the order read.
  std::vector<size_t> ordre(lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // std::sort does not keep equal elements in order, so the index breaks ties between lines of the
  // same date. Lines with date 0 come first.
  std::sort(ordre.begin(), ordre.end(), [&lignes](size_t A, size_t B) { return std::tie(lignes[A].Date, A) < std::tie(lignes[B].Date, B); });
  std::vector<TLigneDetailStock> triees;
  triees.reserve(lignes.size());
  for (const size_t i : ordre) triees.push_back(lignes[i]);
  return triees;
}

// Only selected lines count. Initial adds the entry amounts dated before the period starts, Final
// the stock amounts whatever the date; an undated line therefore enters Final alone.
TTotauxDetailStock CalculerTotauxDetail(const std::vector<TLigneDetailStock>& Lignes) {
  TTotauxDetailStock t;
  const TDateTime debut = DebutPeriode();
  for (const TLigneDetailStock& l : Lignes) {
    if (!l.Selection) continue;
    if (l.Date != 0 && l.Date < debut) t.Initial += Currency::DepuisDouble(l.Mt);
    t.Final += Currency::DepuisDouble(l.MtStock);
  }
  return t;
}

void EnregistrerDetail(const std::string& Compte, const std::vector<TLigneDetailStock>& Lignes) {
  // The side comes from the stocks window, not from the NP1 of each line, so the deletion, the
  // inserts and the update all concern the same side.
  const TPeriodeStocks p = PeriodeStocks();
  const std::string np1 = p.NP1 ? "TRUE" : "FALSE";
  // An account without any line, whose amount of the side was typed in the stocks window (not detailed), keeps
  // that amount: passing over it in the detail window must not clear it.
  if (Lignes.empty()) {
    std::unique_ptr<TKELQuery> q = LireRevision("SELECT " + p.ColonneDetail() + " AS DETAILLE FROM STOCK_SAISIE WHERE CPT_CODE = " +
                                                Jet().Texte(Compte));
    // A side that was detailed goes on with an empty list: its stored lines are deleted, its flag
    // becomes FALSE and its amount 0.
    if (q->Eof() || q->FieldByName("DETAILLE").IsNull() || !q->FieldByName("DETAILLE").AsBoolean()) return;
  }
  bool selection = false;
  for (const TLigneDetailStock& l : Lignes) selection = selection || l.Selection;
  const TTotauxDetailStock t = CalculerTotauxDetail(Lignes);
  // The deletion and the inserts in one block: a failed insert leaves the lines stored before.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM STOCK_DETAIL WHERE (SD_CPT_STOCK = " + Jet().Texte(Compte) + ") AND (SD_NP1 = " + np1 + ")");
  for (const TLigneDetailStock& l : Lignes) {
    // A skipped line has no stock amount or is not selected, so leaving it out does not make the
    // stored lines differ from t.Final.
    if (!l.Selection || (l.MtStock == 0 && l.Qte1 == 0 && l.Qte1Restante == 0 && l.Mt == 0)) continue;
    KELBdd::ExecuterSQL(
        "DB_D_REVISION",
        Format("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, CPT_CODE, SD_DATE, SD_PIECE, SD_LIB, SD_MT, SD_QTE1, SD_QTE2, SD_QTE1_RESTANTE, "
               "SD_QTE2_RESTANTE, SD_QTE1_PU_STOCK, SD_QTE2_PU_STOCK, SD_MT_STOCK, SD_NP1) VALUES (%s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
               "%s, %s, %s, %s)",
               Jet().Texte(Compte).c_str(), l.LeCode, Jet().Texte(l.CptCode).c_str(), l.Date == 0 ? "NULL" : Jet().LaDate(l.Date).c_str(),
               Jet().Texte(l.Piece).c_str(), Jet().Texte(l.Lib).c_str(), Nombre(l.Mt).c_str(), Nombre(l.Qte1).c_str(), Nombre(l.Qte2).c_str(),
               Nombre(l.Qte1Restante).c_str(), Nombre(l.Qte2Restante).c_str(), Nombre(l.Qte1PuStock).c_str(), Nombre(l.Qte2PuStock).c_str(),
               Nombre(l.MtStock).c_str(), np1.c_str()));
  }
  // Still inside the block, so that the flag and the amount change together with the lines they
  // sum up.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE STOCK_SAISIE SET %s = %s, %s = %s WHERE CPT_CODE = %s", p.ColonneDetail().c_str(),
                                              selection ? "TRUE" : "FALSE", p.ColonneEnCours().c_str(), KELValSQL::Monnaie(t.Final).c_str(),
                                              Jet().Texte(Compte).c_str()));
  bloc.Terminer();
}

// Returns the message to show, or an empty string once the date is saved. The missing account and
// the missing date are tested first because the later tests would also catch them, with a less
// precise message.
std::string RecupererCompta(const TCompteDetailStock& C, TDateTime Debut) {
  if (C.ComptesAchat.empty()) return "Récupération impossible : aucun compte d'achat lié à ce compte de stock !";
  if (Debut == 0) return "Vous devez saisir une date de début de récupération !";
  if (Debut < DebutExercice()) return "La date de récupération doit être supérieure à la date de début d'exercice !";
  if (LignesARecuperer(C, Debut).empty()) return "Il n'y a aucune écriture a récupérer pour la période";
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE STOCK_SAISIE SET %s = %s WHERE CPT_CODE = %s", PeriodeStocks().ColonneDateRecup().c_str(),
                                              Jet().LaDate(Debut).c_str(), Jet().Texte(C.Compte).c_str()));
  return {};
}

// Gives -1 both when the account has no row in STOCK_SAISIE and when no document is linked.
int32_t DocumentCompteStock(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT SS_DAA_ID FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Compte));
  return q->Eof() || q->FieldByName("SS_DAA_ID").IsNull() ? -1 : q->FieldByName("SS_DAA_ID").AsInteger();
}

// Only updates: an account without a row in STOCK_SAISIE keeps no link, and DocumentCompteStock
// goes on returning -1 for it.
void LierDocumentCompteStock(const std::string& Compte, int32_t DaaId) {
  Revision(Format("UPDATE STOCK_SAISIE SET SS_DAA_ID = %d WHERE CPT_CODE = %s", DaaId, Jet().Texte(Compte).c_str()));
}

}  // namespace kel
