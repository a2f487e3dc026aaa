/*
 * Groups the general accounts of the open dossier under a fixed list of account roots and stores
 * the sums in a temporary table. The reference plan selects the root list, the form code and the
 * finer roots that are counted a second time. ChargementBalanceTMP reads the balance once, adds an
 * account to the first root that matches and, where SecondeRacineBalanceOG names one, to that
 * finer root as well, then writes the roots in list order. The table has to be loaded before it is
 * queried, and a new load replaces the previous rows.
 */
#include "edi/tdfc/BalanceOG.h"

#include <algorithm>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

using namespace tdfc;

namespace {

using TRacines = std::vector<std::pair<std::string, std::string>>;

// Order matters, because the search stops at the first root that starts the account code. "16"
// stands before "1688", so account 168800 matches "16" and reaches "1688" only through
// SecondeRacineBalanceOG. A finer root added after a broader one needs an entry there too, or it
// gets no row.
const TRacines& RacinesOG01() {
  static const TRacines r = {
      {"101", "Capital"},
      {"108", "Compte de l'exploitant"},
      {"13", "Subvention d'investissement"},
      {"16", "Emprunts"},
      {"1688", "Intérêts courus"},
      {"275", "Dépôt et cautionnement"},
      {"33", "En cours de production de biens"},
      {"34", "En cours de production de services"},
      {"35", "Stock de produits finis"},
      {"404", "Fournisseurs d'immob."},
      {"405", "Fourn immo effets à payer"},
      {"4084", "Fourn immo fact non parv"},
      {"42", "Personnel et cptes rattachés"},
      {"43", "S.S Autres organismes sociaux"},
      {"44", "Etats et autres coll pub"},
      {"455", "Comptes courants associés"},
      {"481", "Charges à répartir"},
      {"51", "Banques et CCP"},
      {"5181", "Intérêts courus à payer"},
      {"5188", "Intérêts courus à recevoir"},
      {"5198", "Int courus s/ conc bq cour"},
      {"53", "Caisse"},
      {"602", "Achats autres appro"},
      {"6031", "Var stocks mat prem"},
      {"6032", "Var stocks autres appro"},
      {"604", "Achats études prest services"},
      {"605", "Achats mat équip travaux"},
      {"606", "Achats non stockés mat four"},
      {"611", "Sous traitance générale"},
      {"6132", "Locations immobilières"},
      {"6135", "Locations mobilières"},
      {"614", "Charges loc & co-propriété"},
      {"621", "Personnel extérieur à l'entrep"},
      {"623", "Publicité publ & rel publ"},
      {"63512", "Taxes foncières"},
      {"63514", "TVTS"},
      {"644", "Rémun travail exploitant"},
      {"646", "Cot soc pers exploitant"},
      {"6611", "Intérêts emprunts et dettes"},
      {"6861", "Dotations aux amortis sur charges financières"},
      {"6865", "Dotations aux provisions financières"},
      {"6871", "Dotations exceptionnelles aux amortis"},
      {"6872", "Dotations aux provisions réglementées"},
      {"6875", "Dotations exceptionnelles aux provisions"},
      {"7082", "Commission courtage"},
      {"75", "Autres produits de gestion courante"},
      {"781", "Reprises amort prov (exploit)"},
      {"787", "Reprise sur amort. et prov. except."},
      {"791", "Transferts charges exploit"},
      {"796", "Transferts charges financières"},
      {"797", "Transferts charges exceptionnelles"}};
  return r;
}

// "24" hides "241" and "242", "27" hides "275", "34" hides "341" and "519" hides "5198" in the
// same way. Several roots share a label, so rows are told apart by root alone.
const TRacines& RacinesOG52() {
  static const TRacines r = {
      {"108", "Compte de l'exploitant"},
      {"13", "Subventions d'investissement"},
      {"16", "Emprunts réalisés ou remboursés dans l'exercice"},
      {"1688", "Intérêts courus"},
      {"20", "Acquisition d'immo. incorporelles"},
      {"21", "Acquisition d'immo. corporelles"},
      {"23", "Acquisition d'immo. corporelles"},
      {"24", "Acquisition d'immo. corporelles"},
      {"241", "Animaux reproducteurs immobilisés"},
      {"242", "Animaux reproducteurs immobilisés"},
      {"27", "Acquisition d'immo. financière"},
      {"275", "Dépôt et cautionnement"},
      {"30", "Stocks approv. et marchandises"},
      {"31", "Animaux et végétaux en terre (cycle l)"},
      {"32", "Animaux et végétaux en terre (cyc. court)"},
      {"33", "Animaux et végétaux en terre (cycle l)"},
      {"34", "Animaux et végétaux en terre (cyc. court)"},
      {"341", "Avances aux cultures"},
      {"35", "En-cours product. biens et services (cy.l)"},
      {"36", "En-cours product. biens et services (cy.c)"},
      {"37", "Produits intermédiaires et finis"},
      {"404", "Fournisseurs d'immobilisations"},
      {"455", "Comptes courants associés"},
      {"481", "Charges à répartir"},
      {"512", "Découverts bancaires"},
      {"5186", "Intérêts courus à payer"},
      {"519", "Concours bancaires courants"},
      {"5198", "Intérêts courus / conc. bq cour."},
      {"605", "Achats de travaux et services inc. aux pdts"},
      {"611", "Sous-traitance générale"},
      {"612", "Redevances de crédit-bail"},
      {"6341", "Taxes spécif. P.Végétales"},
      {"6342", "Taxes spécif. animaux"},
      {"6343", "Taxes spécif. produits transformés"},
      {"6344", "Taxes spécif. animaux"},
      {"63517", "TVTS"},
      {"646", "Cotisations sociales de l'exploitant"},
      {"675", "Valeur nette des immo. cédées"},
      {"6872", "Dotations aux provisions réglementées"},
      {"7137", "Variation des stocks végétaux"},
      {"726", "Autocons. vég. avec sub. animale ou vég."},
      {"787", "Reprise sur amort. et prov. exceptionnels"},
      {"791", "Transferts de charges"}};
  return r;
}

// The sums of one root.
struct TDC {
  // MD and MC are the movements without the opening position; SfeD and SfeC are the full debit and
  // credit, from which the closing balance is netted.
  Currency MD, MC, SfeD, SfeC;
  // The gross sums are tested, not the net balance: a root with 500 on both sides closes at zero
  // but is still kept for its movements.
  bool Nuls() const { return MD == Currency() && MC == Currency() && SfeD == Currency() && SfeC == Currency(); }
};

}  // namespace

const std::vector<std::pair<std::string, std::string>>& RacinesBalanceOG(const std::string& PlanReference) {
  return PlanReference == "AGR" ? RacinesOG52() : RacinesOG01();
}

std::string CodeBalanceOG(const std::string& PlanReference) { return PlanReference == "AGR" ? "OG52" : "OG01"; }

// Racine must be the root already matched for Compte. For "AGR" and root "24", account 241500 also
// goes to "241", while 245000 gets an empty string.
std::string SecondeRacineBalanceOG(const std::string& PlanReference, const std::string& Racine,
                                   const std::string& Compte) {
  static const std::vector<std::string> Agricoles = {"1688", "241", "242", "275", "341", "5198"};
  static const std::vector<std::string> Commerciales = {"1688", "5181", "5188", "5198"};
  const std::vector<std::string>* secondes = nullptr;
  // These are the broader roots that hide a finer one in their table. "5186" needs no entry for
  // "AGR", since that table has no "51" to catch it first.
  if (PlanReference == "AGR" && Parmi(Racine, {"16", "24", "34", "519", "27"})) secondes = &Agricoles;
  else if (PlanReference == "BIC" && Parmi(Racine, {"16", "51"})) secondes = &Commerciales;
  // The whole list is scanned whatever the root, which works because Compte starts with Racine, so
  // only finer roots of that root can match. No entry is the beginning of another, so their order
  // is free.
  if (secondes)
    for (const std::string& s : *secondes)
      if (Commence(Compte, s)) return s;
  return std::string();
}

void ChargementBalanceTMP() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  KELBdd::DetruireTableTemp(Temp(), "TMP_BAL_OG");
  KELBdd::ExecuterSQL(Temp(), "CREATE TABLE TMP_BAL_OG (CPT_RACINE TEXT(13), CPT_INT TEXT(32), CPT_MVT_DEB DOUBLE, "
                              "CPT_MVT_CRE DOUBLE, CPT_SOLDE_DEB DOUBLE, CPT_SOLDE_CRE DOUBLE)");
  // The primary key allows one row per root, so a root listed twice in a table would make the
  // second insert fail.
  KELBdd::ExecuterSQL(Temp(), "CREATE INDEX PrimaryKey ON TMP_BAL_OG (CPT_RACINE) WITH PRIMARY");
  commun.RafraichirDBTemp();

  const std::string plan = PlanReferenceDossier();
  const TRacines& racines = RacinesBalanceOG(plan);
  std::map<std::string, TDC> sommes;
  // The table is borrowed from the data module: the loop moves its cursor and leaves it after the
  // last row.
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCE();
  balance.Refresh();
  for (balance.First(); !balance.Eof(); balance.Next()) {
    if (balance.FieldByName("CPT_CATEG").AsString() != "G") continue;
    const std::string code = balance.FieldByName("CPT_CODE").AsString();
    const auto racine = std::find_if(racines.begin(), racines.end(), [&](const auto& r) { return Commence(code, r.first); });
    if (racine == racines.end()) continue;
    const Currency debit = balance.FieldByName("BAL_DEB_N").AsCurrency();
    const Currency credit = balance.FieldByName("BAL_CRE_N").AsCurrency();
    Currency ouvertureDebit, ouvertureCredit;
    // Accounts of classes 6 and 7 carry nothing over from the year before, so their whole debit
    // and credit count as movements.
    if (!Commence(code, "6") && !Commence(code, "7")) {
      const Currency debitAvant = balance.FieldByName("BAL_DEB_NM1").AsCurrency();
      const Currency creditAvant = balance.FieldByName("BAL_CRE_NM1").AsCurrency();
      // The opening position is netted to one side. With 1000 debit and 400 credit the year
      // before, it is 600 debit; 1500 debit and 200 credit this year then give movements of 900
      // and 200.
      if (creditAvant < debitAvant) ouvertureDebit = debitAvant - creditAvant;
      else ouvertureCredit = creditAvant - debitAvant;
    }
    // An account with a second root is added in full to both, so the rows of the table do not add
    // up to the balance.
    for (const std::string& r : {racine->first, SecondeRacineBalanceOG(plan, racine->first, code)}) {
      if (r.empty()) continue;
      TDC& s = sommes[r];
      s.MD += debit - ouvertureDebit;
      s.MC += credit - ouvertureCredit;
      s.SfeD += debit;
      s.SfeC += credit;
    }
  }
  for (const auto& [racine, libelle] : racines) {
    const auto s = sommes.find(racine);
    if (s == sommes.end() || s->second.Nuls()) continue;
    const TDC& t = s->second;
    // The balance is netted over the whole root, so its debtor and creditor accounts offset each
    // other: 300 debit and 500 credit give 0 and 200.
    const Currency soldeDebit = t.SfeD >= t.SfeC ? t.SfeD - t.SfeC : Currency();
    const Currency soldeCredit = t.SfeD >= t.SfeC ? Currency() : t.SfeC - t.SfeD;
    // The label is shortened to fit the 32 positions of CPT_INT, which several labels exceed.
    KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO TMP_BAL_OG (CPT_RACINE, CPT_INT, CPT_MVT_DEB, CPT_MVT_CRE, "
                                       "CPT_SOLDE_DEB, CPT_SOLDE_CRE) VALUES (%s, %s, %s, %s, %s, %s)",
                                       Litteraux().Texte(racine), Litteraux().Texte(utf8::Debut(libelle, 32)),
                                       KELValSQL::Monnaie(t.MD), KELValSQL::Monnaie(t.MC),
                                       KELValSQL::Monnaie(soldeDebit), KELValSQL::Monnaie(soldeCredit)));
  }
  commun.RafraichirDBTemp();
}

}  // namespace kel
