// The values of the 2777 return (see CalculDividende2777.h).
#include "yearend/partners/CalculDividende2777.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/partners/CalculDividende.h"
#include "yearend/partners/CalculDividendeSSI.h"

namespace kel {

namespace {

const KELValSQL& Val2777() { return KELValSQLJet::Instance(); }

// The search is held at position 0, so only a true prefix matches. An empty Debut matches
// everything, which CodesRCM("") relies on to list the whole table.
bool Commence(const std::string& S, const std::string& Debut) { return S.rfind(Debut, 0) == 0; }

// To the whole euro, ties to the even euro.
Currency EuroPair(Currency C) {
  // The work is done on the scaled integer, so a tie is exact. The division truncates toward zero
  // and the remainder keeps the sign of the amount, hence the absolute value before doubling.
  const int64_t b = C.Brut();
  int64_t q = b / Currency::Echelle;
  const int64_t r = b % Currency::Echelle;
  const int64_t r2 = (r < 0 ? -r : r) * 2;
  // 2.50 gives 2 because 2 is even, 3.50 gives 4, and -3.50 gives -4 since the step follows the
  // sign.
  if (r2 > Currency::Echelle || (r2 == Currency::Echelle && q % 2 != 0)) q += b < 0 ? -1 : 1;
  return Currency::DepuisEntier(q);
}

// CERFA_VRE is the base name of the layout file: "2777C" with N = 6 gives 2777C_P1 to 2777C_P6. A
// Millesime of -1 is passed on as it is and resolved by FichierPageCERFA.
std::vector<TInformationCERFA> Pages(const char* Prefixe, const char* Titre, int N, int32_t Millesime) {
  std::vector<TInformationCERFA> r;
  for (int i = 1; i <= N; ++i) {
    TInformationCERFA p;
    p.CERFA_VRE = Format("%s_P%d", Prefixe, i);
    p.CERFA_NOM = Format("%s page %d", Titre, i);
    p.CERFA_MILLESIME = Millesime;
    r.push_back(p);
  }
  return r;
}

struct TDivision {
  TDateTime Paiement = 0;
  Currency Montant, NbPart, PrvtSociaux, AssietteIS, NonComprisIS, IsDu, ComprisIS;
};

TDivision LireDistribution(int32_t DivCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM DIVIDENDE WHERE DIV_CODE = %d", DivCode));
  // An unknown distribution stops here, before the callers write anything. A missing payment date
  // is not an error at this point: it reads as 0, which GenererEntete2777 answers with a message
  // and PagesCERFA2777 with an exception.
  if (q->Eof()) throw EGestion("Distribution non trouvée !");
  const auto mt = [&q](const char* C) {
    return q->FieldByName(C).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(C).AsFloat());
  };
  TDivision d;
  d.Paiement = q->FieldByName("DIV_PAIEMENT").IsNull() ? 0 : q->FieldByName("DIV_PAIEMENT").AsDateTime();
  d.Montant = mt("DIV_MONTANT");
  d.NbPart = mt("DIV_NBPART");
  d.PrvtSociaux = mt("DIV_PRVT_SOCIAUX");
  d.AssietteIS = mt("DIV_ASSIETTE_IS");
  d.NonComprisIS = mt("DIV_NONCOMPRIS_IS");
  d.IsDu = mt("DIV_IS_DU");
  d.ComprisIS = mt("DIV_COMPRIS_IS");
  return d;
}

// The box of a beneficiary withheld at source; empty for a rate no box takes.
std::vector<const char*> BoitesRetenue(bool Morale, int32_t Retenu, Currency Taux) {
  // Rates are compared exactly, as Currency values, so 12.5 matches only 12.5. At 25 a legal
  // person gets two boxes, and the caller adds the full amount to both. For a natural person
  // Retenu 1 settles the box before any rate is looked at. Every box named here must also be in
  // the list Calculer2777 writes, or its total is lost.
  const auto t = [&Taux](double V) { return Taux == Currency::DepuisDouble(V); };
  if (Morale) {
    if (t(75)) return {"_BASE_REV8"};
    if (t(25)) return {"_BASE_REV1", "_BASE_REV13"};
    if (t(15)) return {"_BASE_REV9"};
    if (t(5)) return {"_BASE_INTREV1"};
    if (t(10)) return {"_BASE_INTREV2"};
    if (t(12)) return {"_BASE_INTREV3"};
    if (t(12.5)) return {"_BASE_INTREV4"};
    if (t(20)) return {"_BASE_INTREV6"};
    return {};
  }
  if (Retenu == 1) return {"_BASE_REV2"};
  if (t(75)) return {"_BASE_REV12"};
  if (t(5)) return {"_BASE_INTREV15"};
  if (t(10)) return {"_BASE_INTREV16"};
  if (t(12)) return {"_BASE_INTREV17"};
  if (t(12.5)) return {"_BASE_INTREV18"};
  if (t(15)) return {"_BASE_INTREV19"};
  if (t(20)) return {"_BASE_INTREV20"};
  return {};
}

}  // namespace

std::vector<TInformationCERFA> PagesCERFA2777(TDateTime Paiement, bool Abrege) {
  // The time of day is dropped so that a payment during the last day of a period still belongs to
  // it. The bounds run from latest to earliest and the first one passed wins: a full return paid
  // in October 2018 gets six 2777C pages, one paid in March 2018 four 2777 pages. Payments up to
  // the end of 2015, or without a date, throw.
  const double p = std::floor(Paiement);
  if (p > EncodeDate(2018, 12, 31)) return Abrege ? Pages("2777A", "2777", 3, -1) : Pages("2777C", "2777", 6, -1);
  if (p > EncodeDate(2018, 8, 31)) return Abrege ? Pages("2777A", "2777", 3, 2018) : Pages("2777C", "2777", 6, 2018);
  if (p > EncodeDate(2017, 12, 31)) return Abrege ? Pages("2777D", "2777D", 3, 2018) : Pages("2777", "2777", 4, 2018);
  if (p > EncodeDate(2015, 12, 31)) return Abrege ? Pages("2777D", "2777D", 2, 2017) : Pages("2777", "2777", 4, 2017);
  int a = 0, m = 0, j = 0;
  if (Paiement != 0) DecodeDate(Paiement, a, m, j);
  throw EGestion(Format("Millésime %d non géré !", a));
}

// The payment date is the whole key: distributions paid on the same day share one set of values,
// and generating one rewrites what the other reads.
std::string PrefixeRCM(TDateTime Paiement) { return DateToStr(Paiement); }

void EcrireValeurRCM(const std::string& Code, const std::string& Texte, Currency Valeur) {
  const std::string code = Val2777().Texte(Code);
  // Looking the code up first keeps one row per code. The update replaces value and text together,
  // so writing an amount with an empty text clears the text stored before. No transaction is
  // opened here; the callers in this file hold one.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT RCM_CODE FROM RCM_CERFA WHERE RCM_CODE = " + code) > 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE RCM_CERFA SET RCM_VALEUR = %s, RCM_TEXTE = %s WHERE RCM_CODE = %s",
                                              KELValSQL::Monnaie(Valeur), Val2777().Texte(Texte), code));
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO RCM_CERFA (RCM_CODE, RCM_VALEUR, RCM_TEXTE) VALUES (%s, %s, %s)", code,
                                              KELValSQL::Monnaie(Valeur), Val2777().Texte(Texte)));
}

namespace {

// The codes are copied out and the query is closed before a caller starts deleting. A null code
// reads as empty and is returned only for an empty prefix.
std::vector<std::string> CodesRCM(const std::string& Prefixe) {
  std::vector<std::string> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT RCM_CODE FROM RCM_CERFA"); !q->Eof();
       q->Next()) {
    const std::string c = q->FieldByName("RCM_CODE").IsNull() ? std::string() : q->FieldByName("RCM_CODE").AsString();
    if (Commence(c, Prefixe)) r.push_back(c);
  }
  return r;
}

}  // namespace

std::string FichierPageCERFA(const TInformationCERFA& Page) {
  std::string etats = ParametrageCommun().RepEtat;
  // Either kind of separator is accepted at the end of the directory, and one is added only when
  // both are absent. The year is a subdirectory: 2018 and 2777C_P1 lead to "2018/2777C_P1.vre".
  if (!etats.empty() && etats.back() != '/' && etats.back() != '\\') etats += '/';
  const int32_t annee = Page.CERFA_MILLESIME == -1 ? MillesimeEtats(Page.CERFA_VRE) : Page.CERFA_MILLESIME;
  return KELFichier::TrouverSansCasse(etats + std::to_string(annee) + "/" + Page.CERFA_VRE + ".vre");
}

std::vector<std::string> BoitesPageCERFA(const std::vector<std::string>& Champs, const std::string& Prefixe) {
  std::vector<std::string> r;
  std::set<std::string> vus;
  for (const std::string& champ : Champs) {
    // What follows the first semicolon is the code, and a "#" right after it stands for the
    // prefix: "X;#_BASE_REV2" gives the prefix followed by "_BASE_REV2". A field without a
    // semicolon is itself the code.
    const size_t pv = champ.find(';');
    std::string code = pv == std::string::npos ? champ : champ.substr(pv + 1);
    if (pv != std::string::npos && champ.compare(pv, 2, ";#") == 0) code = Prefixe + champ.substr(pv + 2);
    code = Trim(code);
    // Trimming comes before this test, so a bare "#" followed by blanks reduces to the prefix and
    // is dropped. Duplicates are removed within the page only; Calculer2777 deals with those
    // between pages.
    if (code.empty() || code == Prefixe || !vus.insert(code).second) continue;
    r.push_back(code);
  }
  return r;
}

int32_t NombreValeursRCM(TDateTime Paiement) { return static_cast<int32_t>(CodesRCM(PrefixeRCM(Paiement) + "_").size()); }

std::string GenererEntete2777(int32_t DivCode, bool Ecraser, TDateTime Aujourdhui) {
  const TDivision d = LireDistribution(DivCode);
  // The date gives both the key of the values and the month and year boxes, so without it the
  // method returns before opening the transaction.
  if (d.Paiement == 0) return "La date de paiement doit être renseignée !";
  const std::string p = PrefixeRCM(d.Paiement);
  int a = 0, m = 0, j = 0;
  DecodeDate(d.Paiement, a, m, j);
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
  // Overwriting removes every value of the payment date, computed boxes included. Without it the
  // other values stay, but the header boxes below are rewritten all the same.
  if (Ecraser)
    for (const std::string& c : CodesRCM(p + "_"))
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM RCM_CERFA WHERE RCM_CODE = " + Val2777().Texte(c));
  EcrireValeurRCM(p + "_MOIS", Format("%02d", m), Currency());
  EcrireValeurRCM(p + "_ANNEE", Format("%d", a), Currency());
  if (m == 12) EcrireValeurRCM(p + "_MOIS_ACPTE_IMP", "", Currency::DepuisEntier(12));
  if (m == 1) EcrireValeurRCM(p + "_MOIS_ACPTE_IMP2", "", Currency::DepuisEntier(1));
  EcrireValeurRCM(p + "_TX_PVT_SOC", "", d.PrvtSociaux);
  // The share count is only seeded: an existing SNBACTIONS row for month 0 keeps its value, even
  // when Ecraser is set.
  if (KELBdd::CompterNbEnregRequete(
          "DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE (EC_CODE = \"SNBACTIONS\") AND (EC_MOIS = 0)") == 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_REPRISE, EC_V0) VALUES (\"SNBACTIONS\", 0, "
                               "TRUE, %s)",
                               KELValSQL::Monnaie(d.NbPart)));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE DIVIDENDE SET DIV_2777 = %s WHERE DIV_CODE = %d",
                                            Val2777().LaDate(std::floor(Aujourdhui)), DivCode));
  transaction.Valider();
  return {};
}

// The work goes in three stages: create the missing boxes of the pages, total the lines in memory,
// then replace the computed values in one transaction. The pages are returned for the caller to
// use. An unsupported payment date or a missing layout throws before the first write.
std::vector<TInformationCERFA> Calculer2777(int32_t DivCode, bool Abrege) {
  const TDivision d = LireDistribution(DivCode);
  std::vector<TInformationCERFA> pages = PagesCERFA2777(d.Paiement, Abrege);
  const std::string p = PrefixeRCM(d.Paiement);
  const double paiement = std::floor(d.Paiement);

  // The boxes of the pages, every layout read before anything is written.
  std::vector<std::string> boitesPages;
  for (const TInformationCERFA& page : pages) {
    const std::string fichier = FichierPageCERFA(page);
    if (!KELFichier::Existe(fichier)) throw EGestion(Format("Mise en page \"%s\" introuvable !", fichier));
    TStringList champs;
    ListerRubriquesEtat(fichier, champs, false);
    for (const std::string& b : BoitesPageCERFA(champs, p)) boitesPages.push_back(b);
  }
  {
    // The set starts with every stored code and grows with each insertion, so existing rows keep
    // their values and a box found on several pages is created once. This block is validated on
    // its own: the empty boxes remain even if the computation below fails.
    const std::vector<std::string> existants = CodesRCM("");
    std::set<std::string> connus(existants.begin(), existants.end());
    TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
    for (const std::string& b : boitesPages)
      if (connus.insert(b).second)
        KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO RCM_CERFA (RCM_CODE) VALUES (" + Val2777().Texte(b) + ")");
    bloc.Valider();
  }

  const TBeneficiairesDividende beneficiaires = ObtenirBeneficiairesDividende();
  const TCalculDividende calcul;
  std::map<std::string, Currency> boites;
  Currency revenus, interets, t, e;
  std::set<std::pair<Currency, bool>> etrangers;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           Format("SELECT LD_CODE, ASS_CODE, USU_CODE FROM LIGNE_DIVIDENDE WHERE DIV_CODE = %d ORDER BY LD_CODE", DivCode));
       !q->Eof(); q->Next()) {
    const auto ent = [&q](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
    const TLigneDividendeCalcul* l = calcul.Ligne(ent("LD_CODE"));
    const auto b = beneficiaires.find({ent("ASS_CODE"), ent("USU_CODE")});
    // A line is dropped when both its parts are forced to zero; with one forced, the other still
    // counts. A line the snapshot does not hold, or whose beneficiary is unknown, is passed over
    // silently.
    if (l == nullptr || b == beneficiaires.end() || (l->MtZero && l->IccZero)) continue;
    const TBeneficiaireDividende& ben = b->second;
    const Currency dv = PartDividende(*l), ic = PartICC(*l);
    // A withheld beneficiary feeds the withholding boxes only, dividend and interest together:
    // 1,000.00 and 50.00 add 1,050.00 to each box of the rate. A legal person that is not withheld
    // adds to no total here.
    if (ben.Retenu != 0) {
      for (const char* boite : BoitesRetenue(ben.Morale, ben.Retenu, ben.RetTx)) boites[boite] += dv + ic;
    } else if (!ben.Morale) {
      if (ben.RetenuAutre == 0) {
        TMontantsLigneDiv m;
        CalculerMontants(*l, m);
        // CalculerMontants leaves MtSIE at 0 when the line has no SSI amount, so the base is then
        // taken as dividend plus interest. With 300.00 of SSI on 1,000.00 it is the 700.00 left
        // over.
        const Currency s = l->MtRsi == Currency() && l->MtRsiSaisi == Currency() ? dv + ic : m.MtSIE;
        t += s;
        // The exempt share is counted inside t and again in e, so that t - e gives the reduced
        // bases: with t = 1,000 and e = 200, the CSG box gets 800 and _BASE_PVT_SOLID 1,000.
        if (ben.ExoCsgCrds) e += s;
      }
      if (ben.Pfu) revenus += dv;
      if (ben.PfuIcc) interets += ic;
    }
    // The set keeps one entry per rate and person type, however many lines share it. It is sorted
    // by rate, which makes the slot numbers given below independent of the order of the lines.
    if (ben.RetTxAutre > Currency()) etrangers.insert({ben.RetTxAutre, ben.Morale});
  }

  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
  std::vector<std::string> aSupprimer;
  // Computed boxes are removed before being rewritten, so none survives from an earlier run with
  // other rates. The header values _MOIS, _ANNEE and _TX_PVT_SOC match none of these tests and
  // stay.
  for (const std::string& c : CodesRCM(p + "_")) {
    const std::string s = c.substr(p.size());
    bool sup = Commence(s, "_BASE_REV") || s == "_BASE_INTERETS" || s == "_BASE_INTERET_IR" || Commence(s, "_BPVIS") ||
               Commence(s, "_BPV") || Commence(s, "_IS") || Commence(s, "_BPVANT") || Commence(s, "_TC");
    if (paiement > EncodeDate(2018, 12, 31))
      sup = sup || s == "_BASE_CSG2026" || s == "_BASE_CSG2019" || s == "_BASE_PVT_SOLID" || s == "_BASE_CRDS_C" ||
            s == "_2777_COMPLET";
    else if (paiement > EncodeDate(2018, 8, 31))
      sup = sup || s == "_BASE_CSG2018" || s == "_BASE_PS_NON_IR2013" || s == "_BASE_CAPS_NON_IR" || s == "_BASE_PVT_SOL" ||
            s == "_BASE_CRDS_C" || s == "_2777_COMPLET";
    if (sup) aSupprimer.push_back(c);
  }
  for (const std::string& c : aSupprimer)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM RCM_CERFA WHERE RCM_CODE = " + Val2777().Texte(c));

  // Rounding to the euro applies to the totals and not line by line: two amounts of 100.40 give
  // 201, where rounding each would give 200.
  const auto ecrire = [&p](const std::string& Boite, Currency V) { EcrireValeurRCM(p + Boite, "", EuroPair(V)); };
  ecrire("_BASE_REVENUS", revenus);
  ecrire("_BASE_INTERETS", interets);
  ecrire("_BASE_INTERET_IR", t);
  // Indexing the map creates a zero for a box no line fed, so each box listed is written and an
  // old amount cannot remain.
  for (const char* b : {"_BASE_REV2", "_BASE_REV12", "_BASE_REV8", "_BASE_REV1", "_BASE_REV9", "_BASE_REV13", "_BASE_INTREV15",
                        "_BASE_INTREV16", "_BASE_INTREV17", "_BASE_INTREV18", "_BASE_INTREV19", "_BASE_INTREV20", "_BASE_INTREV1",
                        "_BASE_INTREV2", "_BASE_INTREV3", "_BASE_INTREV4", "_BASE_INTREV6"})
    ecrire(b, boites[b]);
  for (const char* b : {"_BASE_REV3", "_BASE_REV4", "_BASE_REV5", "_BASE_REV6", "_BASE_REV14", "_BASE_REV15", "_BASE_REV16",
                        "_BASE_REV17", "_BASE_INTREV5"})
    ecrire(b, Currency());
  // The CSG box changes name with the payment year. From September to December 2018 all five boxes
  // take the full base, without deducting e; for earlier payments none of these is written.
  if (paiement > EncodeDate(2025, 12, 31)) {
    ecrire("_BASE_CSG2026", t - e);
    ecrire("_BASE_PVT_SOLID", t);
    ecrire("_BASE_CRDS_C", t - e);
  } else if (paiement > EncodeDate(2018, 12, 31)) {
    ecrire("_BASE_CSG2019", t - e);
    ecrire("_BASE_PVT_SOLID", t);
    ecrire("_BASE_CRDS_C", t - e);
  } else if (paiement > EncodeDate(2018, 8, 31)) {
    for (const char* b : {"_BASE_CSG2018", "_BASE_PS_NON_IR2013", "_BASE_CAPS_NON_IR", "_BASE_PVT_SOL", "_BASE_CRDS_C"})
      ecrire(b, t);
  }
  if (!Abrege) ecrire("_2777_COMPLET", Currency());

  // The foreign-company withholding: 30 % and 12.8 % have their own boxes, any other rate the next slot of its
  // person type.
  const Currency quatre[] = {d.AssietteIS, d.NonComprisIS, d.IsDu, d.ComprisIS};
  // The roots are paired by index with the four amounts of quatre, so both arrays must keep the
  // same order.
  const char* const racines[] = {"_BPVIS_", "_BPV_", "_IS_", "_BPVANT_"};
  bool tl = false, tl2 = false;
  int slot[2] = {0, 0};
  for (const auto& [taux, morale] : etrangers) {
    std::string suffixe;
    // These two rates share their boxes between natural and legal persons, and the rate itself is
    // not written. The comparison is exact, as in BoitesRetenue.
    if (taux == Currency::DepuisEntier(30)) {
      suffixe = "TL";
      tl = true;
    } else if (taux == Currency::DepuisDouble(12.8)) {
      suffixe = "TL2";
      tl2 = true;
    } else {
      // Numbering is separate for each person type. Natural persons at 10 and 15 and a legal
      // person at 10 get TCP01, TCP02 and TC01, and the slot's own box holds the rate.
      suffixe = Format("%s%02d", morale ? "TC" : "TCP", ++slot[morale ? 1 : 0]);
      EcrireValeurRCM(p + "_" + suffixe, "", taux);
    }
    // The four amounts are those of the whole distribution, repeated unrounded for each rate and
    // not split by the beneficiaries' shares.
    for (int i = 0; i < 4; ++i) EcrireValeurRCM(p + racines[i] + suffixe, "", quatre[i]);
  }
  // The deletion above removed these boxes as well, so the unused ones are written back at 0 and
  // exist for every return.
  for (const auto& [present, suffixe] : {std::pair{tl, "TL"}, {tl2, "TL2"}})
    if (!present)
      for (const char* r : racines) EcrireValeurRCM(p + r + suffixe, "", Currency());
  for (int morale = 0; morale < 2; ++morale)
    for (int n = slot[morale] + 1; n <= 15; ++n) {
      const std::string suffixe = Format("%s%02d", morale ? "TC" : "TCP", n);
      EcrireValeurRCM(p + "_" + suffixe, "", Currency());
      for (const char* r : racines) EcrireValeurRCM(p + r + suffixe, "", Currency());
    }
  // Deletions and new values are validated together, so the previous figures are replaced as one
  // set.
  transaction.Valider();
  return pages;
}

}  // namespace kel
