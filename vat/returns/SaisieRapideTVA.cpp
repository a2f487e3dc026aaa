// Quick entry of a periodic VAT return (see SaisieRapideTVA.h).
#include "vat/returns/SaisieRapideTVA.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "vat/common/GenererAcompteCP.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

Currency ArrondiEuros(double Montant) { return Currency::DepuisEntier(KELFormater::Arrondi(Montant)); }

// The first two characters of a designation are its box reference. An empty designation gives an
// empty reference rather than an exception, since substr at position 0 is valid on an empty
// string.
std::string LigneDesignation(const std::string& Designation) { return Designation.substr(0, 2); }

// Adapts the list functions that fill an output string to a returned value, so their lists can be
// held as const locals.
std::string ListeDuType(void (*Fonction)(std::string&, TTypeTVA), TTypeTVA Type) {
  std::string l;
  Fonction(l, Type);
  return l;
}

// One line of the new return, in the order it was first met.
struct TLigneNouvelle {
  std::string Ref, Texte;
  Currency HT, TVA;
};

// Rows of the return gathered in memory before they are inserted. Ligne finds or makes a row by
// reference, while Texte and Montant append without looking for one, so a reference can appear
// twice and Ligne then returns the first. A linear search over a vector keeps the order of
// insertion.
class TLignesNouvelles {
public:
  // The returned reference points into the vector and is valid only until the next row is added,
  // because push_back may move the storage. Fill the row before calling Ligne, Texte or Montant
  // again.
  TLigneNouvelle& Ligne(const std::string& Ref) {
    for (TLigneNouvelle& l : FLignes)
      if (l.Ref == Ref) return l;
    FLignes.push_back({Ref, std::string(), Currency(), Currency()});
    return FLignes.back();
  }
  void Texte(const std::string& Ref, const std::string& Texte) { FLignes.push_back({Ref, Texte, Currency(), Currency()}); }
  void Montant(const std::string& Ref, Currency TVA) {
    // A zero amount makes no row, so callers can pass their boxes without testing them first.
    if (TVA != Currency()) FLignes.push_back({Ref, std::string(), Currency(), TVA});
  }
  const std::vector<TLigneNouvelle>& Toutes() const { return FLignes; }

private:
  std::vector<TLigneNouvelle> FLignes;
};

void ExecuterSaisieRapide(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }

}  // namespace

Currency ArrondiSaisieRapideTVA(Currency Montant) { return Currency::DepuisEntier(KELFormater::Arrondi(Montant)); }

// Decides the CT_ASSUJETTI value (1 for a member, 0 otherwise) used to write and to look up
// returns, and whether Enregistrer leaves out some CA3 boxes. All three conditions must hold; an
// empty DOS_TYPE_AU differs from "N" and so passes that test.
bool EstMembreAssujettiUnique() {
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  return TypeTVADossier() == TTypeTVA::ttvaCA3 && d.DOS_TYPE_AU != "N" && Trim(d.DOS_REG) == "NI";
}

std::vector<std::string> DesignationsSaisieRapideTVA(int32_t Onglet) {
  std::vector<std::string> l;
  ChargerLignesCerfa(Onglet == 0 ? 1 : 2, l);
  return l;
}

// Completion by exact, case-sensitive prefix. Empty text gives the first entry, and among several
// matches the earliest in the list wins. An empty result means nothing matched, or that the list
// itself is empty when no text was given.
std::string CompleterDesignationTVA(const std::string& Texte, const std::vector<std::string>& Liste) {
  if (Texte.empty()) return Liste.empty() ? std::string() : Liste.front();
  for (const std::string& l : Liste)
    if (l.compare(0, Texte.size(), Texte) == 0) return l;
  return std::string();
}

// Returns an error message, or an empty string when the period is valid. Annee and Mois are
// written only on success, so a refused text leaves the caller's values as they were;
// AvantExercice is reset in both cases.
std::string ControlerPeriodeSaisieRapideTVA(const std::string& Texte, int32_t& Annee, int32_t& Mois, bool& AvantExercice) {
  AvantExercice = false;
  TDateTime jour = 0;
  int32_t m = 0, a = 0;
  // Accepts exactly MM/YYYY: the first non-digit must be at index 2 and nothing but digits may
  // follow the slash. "03/2024" gives 3 and 2024, "3/2024" fails on its length. This test comes
  // before std::stoi, which would throw on text without digits.
  const bool chiffres = Texte.size() == 7 && Texte[2] == '/' &&
                        Texte.find_first_not_of("0123456789", 0) == 2 && Texte.find_first_not_of("0123456789", 3) == std::string::npos;
  if (chiffres) {
    m = std::stoi(Texte.substr(0, 2));
    a = std::stoi(Texte.substr(3, 4));
  }
  // "13/2024" has the right shape and is refused here, by the date encoding.
  if (!chiffres || !TryEncodeDate(a, m, 1, jour)) return "La date indiquée est incorrecte !";
  Annee = a;
  Mois = m;
  // The month counts as before the exercise only when its last day is. With an exercise starting
  // on 15 June 2024, 05/2024 sets the flag and 06/2024 does not, since 30 June falls inside.
  AvantExercice = DebutExercice() > EncodeDate(a, m, KELDateHeure::NbJoursMois(m, a));
  return std::string();
}

// An empty string means the period is free. Both CT_ASSUJETTI values 0 and 1 are searched, so a
// return stored under the other status also blocks the period. Enregistrer does not make this
// check itself.
std::string DeclarationExistanteSaisieRapideTVA(int32_t Annee, int32_t Mois) {
  const bool existe = KELBdd::ExisteClause(
      "DB_D_COMPTA", "CERFA_TVA",
      Format("WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND CT_GROUPE = FALSE AND CT_ASSUJETTI IN (0, 1)",
             Annee, Mois));
  return existe ? "Le Cerfa existe déjà, il faut le supprimer pour le générer à nouveau !" : std::string();
}

std::vector<std::string> CodesSansLigneSaisieRapideTVA(TDateTime Date) {
  // The codes are copied out first so that the query is released before LireColonnesCerfa is
  // called for them.
  std::vector<std::pair<std::string, Currency>> codes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
    for (q->First(); !q->Eof(); q->Next())
      codes.emplace_back(q->Fields()[0]->AsString(), q->Fields()[1]->IsNull() ? Currency() : q->Fields()[1]->AsCurrency());
  }
  std::vector<std::string> erreurs;
  std::set<std::string> vus;
  for (const auto& [code, taux] : codes) {
    // A code has one row per validity date, hence possibly several rates. Zero or null rates are
    // passed over without marking the code as seen, so a later non-zero rate of the same code is
    // still checked. vus holds the codes already reported, which keeps the messages to one per
    // code.
    if (code == "NON_AFFECTE" || taux == Currency() || vus.count(code) != 0) continue;
    std::string collectee, deductible;
    LireColonnesCerfa(code, Date, collectee, deductible);
    if (!Trim(collectee).empty()) continue;
    vus.insert(code);
    erreurs.push_back(Format("Le code TVA \"%s\" ne référence aucune ligne du Cerfa pour l'affectation au formulaire.", code));
  }
  return erreurs;
}

// The first day of the return's month, which stands in for the rate date wherever a line has
// DateTaux 0.
TDateTime TSaisieRapideTVA::DateTVA() const { return EncodeDate(Annee, Mois, 1); }

Currency TSaisieRapideTVA::TauxA(const TLigneSaisieRapideTVA& L) const {
  Currency t;
  LireTauxTVA(L.CodeTVA, t, L.DateTaux == 0 ? DateTVA() : L.DateTaux);
  return t;
}

// Totals one tab by group. On tab 0 the typed amounts are bases and the VAT is derived; on the
// other tab they are VAT and the base is derived. The box amounts from Cases enter the VAT total
// alone, not the group rows or the base total. Either output pointer may be null.
std::vector<TTotalSaisieRapideTVA> TSaisieRapideTVA::Totaux(int32_t Onglet, Currency* TotalHT, Currency* TotalTVA) const {
  // Grouped as the entry grid's rows: code, rate shown and rate date.
  std::map<std::tuple<std::string, int64_t, double>, std::pair<Currency, const TLigneSaisieRapideTVA*>> groupes;
  // The map sorts its keys, so this list keeps the order in which the groups were first met. The
  // pointers stored beside the sums aim into Lignes, which this const method does not change.
  std::vector<std::tuple<std::string, int64_t, double>> ordre;
  for (const TLigneSaisieRapideTVA& l : Lignes) {
    if (l.Onglet != Onglet) continue;
    const auto cle = std::make_tuple(l.CodeTVA, l.Taux.Brut(), l.DateTaux);
    auto [it, nouveau] = groupes.try_emplace(cle, Currency(), &l);
    if (nouveau) ordre.push_back(cle);
    it->second.first += l.Saisie;
  }
  std::vector<TTotalSaisieRapideTVA> totaux;
  Currency ht, tva;
  for (const auto& cle : ordre) {
    const auto& [somme, ligne] = groupes[cle];
    TTotalSaisieRapideTVA t;
    t.CodeTVA = ligne->CodeTVA;
    // The rate is read again for the line's date, so the computation does not depend on the rate
    // shown, which serves only as part of the group key.
    t.Taux = TauxA(*ligne);
    const double taux = t.Taux.EnDouble();
    if (Onglet == 0) {
      t.HT = ArrondiSaisieRapideTVA(somme);
      // VAT comes from the unrounded sum, not from t.HT. Entries of 100.40 and 100.30 at 20 % sum
      // to 200.70: the base shows 201 and the VAT is 40.14, rounded to 40.
      t.TVA = ArrondiEuros(taux / 100 * somme.EnDouble());
    } else {
      t.TVA = ArrondiSaisieRapideTVA(somme);
      // The base is worked back from the VAT, so 40 at 20 % gives 200. A zero rate gives a zero
      // base, which avoids the division by zero.
      t.HT = taux == 0 ? Currency() : ArrondiEuros(somme.EnDouble() / (taux / 100));
    }
    ht += t.HT;
    tva += t.TVA;
    totaux.push_back(t);
  }
  // The boxes that add to the VAT of the tab.
  const bool ca3 = Type == TTypeTVA::ttvaCA3;
  // Ligne15Ou17 is one field for two boxes: Enregistrer writes it to "15" on a CA3 and to "17"
  // otherwise.
  if (Onglet == 0) tva += ca3 ? Cases.Ligne15Ou17 : Cases.Ligne15Ou17 + Cases.CA12_18;
  else tva += ca3 ? Cases.ReportCredit : Cases.ReportCredit + Cases.CA12_25;
  if (TotalHT != nullptr) *TotalHT = ArrondiSaisieRapideTVA(ht);
  if (TotalTVA != nullptr) *TotalTVA = ArrondiSaisieRapideTVA(tva);
  return totaux;
}

// VAT of the tab 0 lines whose designation starts with Ligne, used for the CA3 boxes "17" and
// "24". The running total is rounded after each line, so the result can differ from rounding once:
// two lines of 12 at 20 % give 2.4, kept as 2, then 4.4, kept as 4, whereas 4.8 would give 5.
Currency TSaisieRapideTVA::TVAParLigne(const std::string& Ligne) const {
  Currency montant;
  for (const TLigneSaisieRapideTVA& l : Lignes)
    if (l.Onglet == 0 && LigneDesignation(l.Designation) == Ligne)
      montant = ArrondiEuros(montant.EnDouble() + l.Saisie.EnDouble() * TauxA(l).EnDouble() / 100);
  return montant;
}

// Writes the return in dependency order: the CERFA_TVA row, its LIGNE_CERFA_TVA rows, then the
// SAISIE_HT detail that points to those rows by LCT_CODE. Returns the CT_CODE of the new return.
// Refusals are thrown as EGestion before bloc.Valider is reached, including those found while the
// detail is being written.
int32_t TSaisieRapideTVA::Enregistrer() {
  const bool ca3 = Type == TTypeTVA::ttvaCA3;
  const bool membre = ca3 && EstMembreAssujettiUnique();
  const int32_t assujetti = membre ? 1 : 0;
  const std::string regime = Trim(DataModuleBDDCommun().EnregDossier().DOS_REG);
  // One transaction for the whole return: what a failed validation wrote goes with it.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  // CT_CP records that a paid-leave instalment was generated. ProposerMontantsCP reads it back
  // from the previous month's return, in July and August, to decide whether a regularisation is
  // due.
  ExecuterSaisieRapide(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_DOS_REG, CT_ASSUJETTI, CT_CP) "
                              "VALUES (%d, %d, FALSE, FALSE, %s, %d, %s)",
                              Annee, Mois, TexteSQLTVA(regime), assujetti, BooleenSQLTVA(!Neant && AcompteCPGenere)));
  // The key of the inserted row is read back as the highest code for the period and status; 0
  // means no row was found.
  int32_t ct = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT MAX(CT_CODE) FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = "
                              "FALSE AND CT_GROUPE = FALSE AND CT_ASSUJETTI = %d",
                              Annee, Mois, assujetti));
    if (!q->Eof() && !q->Fields()[0]->IsNull()) ct = q->Fields()[0]->AsInteger();
  }
  if (ct == 0) throw EGestion(Format("La déclaration de TVA %.2d/%d n'a pas été trouvée !", Mois, Annee));

  TLignesNouvelles lignes;
  if (!Neant) {
    // The typed amounts by line.
    std::string nonImposables;
    LignesCerfaOperationsNonImposables(nonImposables);
    std::vector<std::pair<std::string, int32_t>> ordre;
    // Amounts are summed by designation and tab before being rounded once: 10.30 and 10.40 give
    // 20.70, stored as 21, where rounding each entry would give 20.
    std::map<std::pair<std::string, int32_t>, Currency> sommes;
    for (const TLigneSaisieRapideTVA& l : Lignes) {
      const auto cle = std::make_pair(l.Designation, l.Onglet);
      if (sommes.find(cle) == sommes.end()) ordre.push_back(cle);
      sommes[cle] += l.Saisie;
    }
    for (const auto& cle : ordre) {
      const std::string ref = LigneDesignation(cle.first);
      // The row is made even when it takes no amount below, as for a taxable CA12 operation: the
      // detail rows need its LCT_CODE, and their validation throws when the reference has no row.
      TLigneNouvelle& n = lignes.Ligne(ref);
      // Tab 1 holds VAT. On tab 0 a CA3 keeps the base on the typed line, while a CA12 keeps it
      // there only for the non-taxable operations; its other bases arrive further down through the
      // collected-VAT line of their code.
      if (cle.second == 1) n.TVA = ArrondiSaisieRapideTVA(sommes[cle]);
      else if (ca3 || ReferenceDansListe(ref, nonImposables)) n.HT = ArrondiSaisieRapideTVA(sommes[cle]);
    }
    if (ca3 && GroupeTVA()) lignes.Ligne("GRP_MEMBRE").TVA = Currency::DepuisEntier(1);
  }
  // The header texts of the return's pages, the tax office and the nil mark.
  std::vector<std::string> entete;
  ChargerEnteteDeclarationTVA(Annee, Mois, entete, true, false, false);
  for (const std::string& e : entete) {
    // Entries have the form name=value and are split at the first equals sign, so a value may
    // contain others. An entry without one becomes a row with an empty text.
    const size_t egal = e.find('=');
    lignes.Texte(e.substr(0, egal), egal == std::string::npos ? std::string() : e.substr(egal + 1));
  }
  std::string adresse[4];
  LireAdresseCDI(adresse[0], adresse[1], adresse[2], adresse[3]);
  for (int i = 0; i < 4; ++i)
    if (!adresse[i].empty()) lignes.Texte(Format("DECL_ADR%d", i + 1), adresse[i]);
  if (Neant) lignes.Texte("NEANT", "X");
  if (!Neant) {
    const TCasesSaisieRapideTVA& c = Cases;
    if (ca3) {
      lignes.Montant("15", c.Ligne15Ou17);
      lignes.Montant("17", TVAParLigne("B2"));
      lignes.Montant("24", TVAParLigne("A4"));
      lignes.Montant("18", c.Monaco);
      // A member's return omits these boxes even when Cases holds amounts for them.
      if (!membre) {
        lignes.Montant("22", c.ReportCredit);
        lignes.Montant("26", c.CA3_26);
        lignes.Montant("3519_DDRBST", c.CA3_26);
        lignes.Montant("29", c.CA3_29);
      }
      lignes.Montant("2C", c.CA3_2C);
      lignes.Montant("5B", c.CA3_5B);
      // The regularisation text takes precedence if both flags are set.
      if (RegulCPGeneree) {
        lignes.Texte("COMMENT1", "Période de congés payés - Régularisation");
      } else if (AcompteCPGenere) {
        // The sign of the difference picks the text: 800 in 5B with no credit announces an
        // instalment of 800 €, a credit of 500 with nothing in 5B announces the carried credit,
        // and equal amounts give the text without a figure.
        const Currency d = c.CA3_5B - c.ReportCredit;
        if (d > Currency())
          lignes.Texte("COMMENT1", Format("Période de congés payés - Versement d'un acompte de %d €",
                                          static_cast<int>(KELFormater::Arrondi(d))));
        else if (d < Currency())
          lignes.Texte("COMMENT1", Format("Période de congés payés - Report de crédit de la TVA %2.2d/%d", Mois - 1, Annee));
        else
          lignes.Texte("COMMENT1", "Période de congés payés - Versement d'un accompte");
      }
    } else {
      lignes.Montant("15", c.CA12_15);
      lignes.Montant("17", c.Ligne15Ou17);
      lignes.Montant("18", c.CA12_18);
      lignes.Montant("24", c.ReportCredit);
      lignes.Montant("25", c.CA12_25);
      if (!c.PourcentageCA12.empty()) lignes.Texte("POURC_DED", c.PourcentageCA12);
      lignes.Montant("50", c.CA12_50);
      lignes.Montant("52", c.CA12_52);
    }
    // The bases by the collected-VAT line of their code, and its VAT once per line and rate.
    std::vector<std::pair<std::string, int64_t>> ordre;
    std::map<std::pair<std::string, int64_t>, std::pair<Currency, Currency>> parLigne;  // base, rate
    // First of two groupings: amounts are summed by code and rate date here, then rounded and
    // added by collected-VAT line and rate. Two codes of 100.40 on the same line and rate give 100
    // + 100 = 200, not 201, and at 20 % a VAT of 40.
    std::map<std::pair<std::string, double>, Currency> parCode;
    std::vector<std::pair<std::string, double>> ordreCodes;
    for (const TLigneSaisieRapideTVA& l : Lignes) {
      if (l.Onglet != 0) continue;
      const auto cle = std::make_pair(l.CodeTVA, l.DateTaux);
      if (parCode.find(cle) == parCode.end()) ordreCodes.push_back(cle);
      parCode[cle] += l.Saisie;
    }
    for (const auto& cle : ordreCodes) {
      const TDateTime date = cle.second == 0 ? DateTVA() : cle.second;
      std::string collectee, deductible;
      LireColonnesCerfa(cle.first, date, collectee, deductible);
      collectee = Trim(collectee);
      // A code without a collected-VAT line adds neither base nor VAT here.
      // CodesSansLigneSaisieRapideTVA lists such codes when their rate is not zero.
      if (collectee.empty()) continue;
      Currency taux;
      LireTauxTVA(cle.first, taux, date);
      const auto k = std::make_pair(collectee, taux.Brut());
      if (parLigne.find(k) == parLigne.end()) ordre.push_back(k);
      parLigne[k].first += ArrondiSaisieRapideTVA(parCode[cle]);
      parLigne[k].second = taux;
    }
    Currency detailHT, detailTVA;
    for (const auto& k : ordre) {
      const auto& [base, taux] = parLigne[k];
      const Currency tva = ArrondiEuros(base.EnDouble() * taux.EnDouble() / 100);
      // Amounts are added, not assigned, because one line can receive several rates and may
      // already exist from the typed amounts.
      TLigneNouvelle& n = lignes.Ligne(k.first);
      n.HT += base;
      n.TVA += tva;
      // Line 14 sums its detail lines: each group counts once.
      if (EstLigneCerfa35A46(k.first)) {
        detailHT += base;
        detailTVA += tva;
      }
    }
    if (ca3 && detailHT != Currency() && detailTVA != Currency()) {
      TLigneNouvelle& n = lignes.Ligne("14");
      n.HT = detailHT;
      n.TVA = detailTVA;
    }
  }
  // These rows must be inserted before the detail, whose LCT_CODE values are read back from the
  // table just below.
  for (const TLigneNouvelle& l : lignes.Toutes())
    ExecuterSaisieRapide(Format("INSERT INTO LIGNE_CERFA_TVA (LCT_REF, LCT_HT, LCT_TVA, LCT_TEXTE, CT_CODE) VALUES (%s, %s, %s, %s, %d)",
                    TexteSQLTVA(l.Ref), ReelSQLTVA(l.HT), ReelSQLTVA(l.TVA), TexteSQLTVA(l.Texte), ct));

  // A nil return ends here, with its header row, texts and "NEANT" mark but no detail, whatever
  // Lignes contains.
  if (Neant) {
    bloc.Valider();
    return ct;
  }
  // The typed detail, each row on the line of its designation; a row the entry window would refuse ends the
  // validation as well.
  const std::vector<std::string> designations[2] = {DesignationsSaisieRapideTVA(0), DesignationsSaisieRapideTVA(1)};
  std::map<std::string, int32_t> codesLignes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT LCT_REF, LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", ct));
    // emplace keeps the first code read when a reference has several rows.
    for (q->First(); !q->Eof(); q->Next()) codesLignes.emplace(q->Fields()[0]->AsString(), q->Fields()[1]->AsInteger());
  }
  const std::string operations = ListeDuType(LignesCerfaOperations, Type);
  for (const TLigneSaisieRapideTVA& l : Lignes) {
    const std::vector<std::string>& liste = designations[l.Onglet == 0 ? 0 : 1];
    // The designation must equal a list entry of its own tab exactly; a prefix is not enough.
    if (l.Designation.empty() || std::find(liste.begin(), liste.end(), l.Designation) == liste.end())
      throw EGestion("La désignation n'est pas correcte !");
    if (!ExisteCodeTVA(l.CodeTVA)) throw EGestion("Le code TVA n'existe pas !");
    const std::string ref = LigneDesignation(l.Designation);
    const auto it = codesLignes.find(ref);
    if (it == codesLignes.end()) throw EGestion("Aucune ligne cerfa TVA trouvée !");
    const TDateTime date = l.DateTaux == 0 ? DateTVA() : l.DateTaux;
    std::string repartition;
    TInfosTVA infos;
    if (!ca3 && l.CodeTVA != "NON_AFFECTE" && LireInfosTVA("TVA_CODE", l.CodeTVA, date, infos) &&
        Trim(infos.CA12Col).empty() && Trim(infos.CompteCollecte) == "ONI") {
      repartition = ref;
    } else if (ReferenceDansListe(ref, operations) || EstLigneCerfa35A46(ref)) {
      std::string deductible;
      LireColonnesCerfa(l.CodeTVA, date, repartition, deductible);
    }
    // The date stored is the resolved one, so a line with DateTaux 0 is saved with the first day
    // of the month. The rate stored is the one shown on the line.
    ExecuterSaisieRapide(Format("INSERT INTO SAISIE_HT (SH_MT_CALC, SH_MT_SAISIE, TVA_CODE, SH_TAUX, SH_DATE_TAUX, LCT_CODE, "
                    "SH_REF_REPART) VALUES (0, %s, %s, %s, %s, %d, %s)",
                    ReelSQLTVA(ArrondiSaisieRapideTVA(l.Saisie)), TexteSQLTVA(l.CodeTVA), ReelSQLTVA(l.Taux),
                    DateSQLTVA(date), it->second, TexteSQLTVA(Trim(repartition))));
  }
  bloc.Valider();
  return ct;
}

// Rebuilds the entry lines from the detail of a stored return: tab, designation, code and rate
// date are carried over, while the typed amounts are not. With no stored return it leaves Lignes
// empty and returns before ProposerMontantsCP.
void TSaisieRapideTVA::ChargerModele() {
  Lignes.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT COUNT(*) FROM CERFA_TVA WHERE (CT_ACOMPTE = FALSE) AND (CT_GROUPE = FALSE) AND (CT_ASSUJETTI < 2)");
    if (q->Eof() || q->Fields()[0]->AsInteger() == 0) return;
  }
  int32_t ct = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CT_CODE FROM CERFA_TVA ORDER BY CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI");
    for (q->First(); !q->Eof(); q->Next()) ct = q->Fields()[0]->AsInteger();
  }
  const bool ca3 = Type == TTypeTVA::ttvaCA3;
  const std::string operations = ListeDuType(LignesCerfaOperations, Type);
  const std::string deductibles = ListeDuType(LignesCerfaTVADeductible, Type);
  const std::vector<std::string> designations[2] = {DesignationsSaisieRapideTVA(0), DesignationsSaisieRapideTVA(1)};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LIGNE_CERFA_TVA.LCT_CODE, LCT_REF, TVA_CODE, SH_DATE_TAUX FROM LIGNE_CERFA_TVA INNER JOIN "
                            "SAISIE_HT ON LIGNE_CERFA_TVA.LCT_CODE = SAISIE_HT.LCT_CODE WHERE (CT_CODE = %d) ORDER BY SH_CODE",
                            ct));
  for (q->First(); !q->Eof(); q->Next()) {
    std::string ref = q->FieldByName("LCT_REF").AsString();
    if (ca3) ref = ConvertirLigneCA3(ref);
    // The operations list is tried first, so a reference present in both lists goes to tab 0. A
    // reference in neither is dropped, as is one for which no current designation exists.
    const int32_t onglet = ReferenceDansListe(ref, operations) ? 0 : ReferenceDansListe(ref, deductibles) ? 1 : -1;
    if (onglet < 0) continue;
    std::string designation;
    for (const std::vector<std::string>& liste : designations)
      for (const std::string& d : liste)
        if (designation.empty() && d.substr(0, 2) == ref) designation = d;
    if (designation.empty()) continue;
    TLigneSaisieRapideTVA l;
    l.Onglet = onglet;
    l.Designation = designation;
    l.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    l.DateTaux = DateChampTVA(q->FieldByName("SH_DATE_TAUX"));
    // The rate is looked up again rather than copied, so a line without its own date takes the
    // rate in force for the month now being entered.
    LireTauxTVA(l.CodeTVA, l.Taux, l.DateTaux == 0 ? DateTVA() : l.DateTaux);
    Lignes.push_back(std::move(l));
  }
  ProposerMontantsCP();
}

// Fills at most one box from the previous month's figures, and sets the flags from which
// Enregistrer derives CT_CP and the COMMENT1 text. A regularisation is recognised only in July and
// August, when the previous month's return has CT_CP set; otherwise the instalment must have been
// requested through AcompteCP.
void TSaisieRapideTVA::ProposerMontantsCP() {
  const int32_t assujetti = Type == TTypeTVA::ttvaCA3 && EstMembreAssujettiUnique() ? 1 : 0;
  const int32_t precedent = Mois - 1;
  bool regularisation = false;
  if (Mois == 7 || Mois == 8) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CT_CP FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND "
                              "CT_GROUPE = FALSE AND CT_ASSUJETTI = %d",
                              Annee, precedent, assujetti));
    regularisation = !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsBoolean();
  }
  if (!regularisation && !AcompteCP) return;
  TGenererAcompteCP cp;
  cp.CalculerAcompteCp(precedent, Annee, assujetti);
  // A credit wins over an amount due. With 1000 due, a regularisation puts the full 1000 in 2C,
  // while an instalment puts 80 %, that is 800, in 5B. When neither is positive, Cases stays as it
  // was.
  if (cp.CreditARep27() > Currency()) Cases.ReportCredit = ArrondiSaisieRapideTVA(cp.CreditARep27());
  else if (cp.TotalAPayer32() > Currency() && regularisation) Cases.CA3_2C = ArrondiSaisieRapideTVA(cp.TotalAPayer32());
  else if (cp.TotalAPayer32() > Currency()) Cases.CA3_5B = ArrondiEuros(cp.TotalAPayer32().EnDouble() * 80 / 100);
  // Only a regularisation that found an amount counts as one; the instalment holds once asked for.
  if (regularisation) RegulCPGeneree = cp.CreditARep27() > Currency() || cp.TotalAPayer32() > Currency();
  else AcompteCPGenere = true;
}

}  // namespace kel
