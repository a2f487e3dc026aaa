// The redistribution of an origin section's analytic rows (see the header).
#include "accounting/analytic/RedistributionAnalytique.h"

#include <cmath>
#include <memory>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Moves the analytic amounts booked on one origin section to the sections of a new distribution.
// Typed criteria are checked, turned into one SQL statement per calendar month and read into
// memory; the split is then computed from those rows, and the save takes the origin list and the
// new list together. The steps share no state: each takes the result of the one before as an
// argument, so the split and the save must be given the same origin list.
// VerifierCriteresRedistribution has to pass first, because the later steps use the dates and
// account bounds without reporting bad ones. The split reaches the store only through its callback
// for the remainder sections.
const char* const MessageCleDejaUtilisee =
    "Une ou plusieurs sections utilisées dans la clé de répartition sélectionnée sont déjà renseignées. "
    "Impossible d'utiliser cette clé.";

namespace {

constexpr const char* Alias = "DB_D_COMPTA";
// Also the value SectionResteARepartir searches for: with another code here, the section already
// created would no longer be found and a second one would be inserted beside it.
constexpr const char* CodeReste = "#RAR";

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// Scales by a power of ten, rounds halves away from zero and scales back. The result is still a
// binary double, so it suits percentages; amounts go through Part instead.
double Arrondi(double Valeur, int Decimales) {
  const double e = std::pow(10.0, Decimales);
  return std::round(Valeur * e) / e;
}

// Amount times a percentage of two decimals / 100, rounded to the money: worked in whole units of the
// fixed point so that 0.05 at 50 % is 0.025 exactly, and rounds to 0.03.
Currency Part(Currency Montant, double Pourcentage) {
  // Hundredths of a percent as an integer: 33.33 becomes 3333, llround absorbing the binary error
  // of the product. Digits past the second decimal are lost here. The 128-bit type keeps the next
  // multiplication from overflowing on large amounts.
  const auto centiemes = static_cast<__int128>(std::llround(Pourcentage * 100));
  // Multiplied before divided, so no digit is lost early; the division then drops what lies below
  // one raw unit, toward zero whatever the sign.
  const auto brut = static_cast<__int128>(Montant.Brut()) * centiemes / 10000;
  return KELFormater::ArrondiMonnetaire(Currency::DepuisBrut(static_cast<int64_t>(brut)));
}

// Blank text is refused before any conversion. Date is meant to be read when this returns true.
bool DateValide(const std::string& Texte, TDateTime& Date) {
  return !Trim(Texte).empty() && TryStrToDate(Trim(Texte), Date);
}

// Drops the time of day, so that two moments of the same day compare as equal in the period
// checks.
int64_t Jour(TDateTime D) { return static_cast<int64_t>(std::floor(D)); }

// Both bounds are included and compared as text, not as numbers: from "6" to "7" takes in "601"
// but not "701", which sorts after "7". An upper bound therefore has to be a full code or be
// padded with high digits.
std::string Intervalle(const std::string& Debut, const std::string& Fin) {
  return "((COMPTE.CPT_CODE >= " + Sql().Texte(Debut) + ") AND (COMPTE.CPT_CODE <= " + Sql().Texte(Fin) + "))";
}

bool Existe(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  return !q->Eof();
}

}  // namespace

// Negative when the percentages exceed 100: 60 and 50 give -10. An empty distribution gives 100.
double ResteARepartir(const std::vector<TPartRedistribution>& Repartition) {
  double somme = 0;
  for (const TPartRedistribution& p : Repartition) somme += p.Pourcentage;
  // The sum is rounded before the subtraction because adding decimals in binary can end at
  // 99.99999999999999; rounded, it is 100 and the remainder compares equal to 0, which callers
  // test for exactly.
  const double reste = Arrondi(100 - Arrondi(somme, 4), 4);
  return reste == 0 ? 0 : reste;  // never -0
}

// A key without lines gives an empty list, which AppliquerCleRedistribution accepts as nothing to
// add.
std::vector<TPartCle> LignesCleRedistribution(const std::string& Cle) {
  std::vector<TPartCle> lignes;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Alias, "SELECT LR_N1, LR_N2, LR_N3, LR_REPARTITION FROM LIGNE_REPARTITION WHERE CR_CODE = " +
                                      Sql().Texte(Cle) + " ORDER BY LR_ORDRE");
  for (q->First(); !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("LR_N1").AsString(), q->FieldByName("LR_N2").AsString(),
                      q->FieldByName("LR_N3").AsString(), q->FieldByName("LR_REPARTITION").AsCurrency()});
  return lignes;
}

bool AppliquerCleRedistribution(const std::vector<TPartCle>& Cle, std::vector<TPartRedistribution>& Repartition) {
  // The whole key is compared with the distribution before the first row is appended; testing and
  // appending in one loop could leave half a key behind on a refusal.
  for (const TPartCle& l : Cle)
    for (const TPartRedistribution& p : Repartition)
      if (p.N1 == l.N1 && p.N2 == l.N2 && p.N3 == l.N3) return false;
  // Read once, before the rows are appended. With 60 % already given out and a key of 50/50, the
  // remainder is 40 and each line gets 20; read again inside the loop, the second line would get
  // 10.
  const double reste = ResteARepartir(Repartition);
  for (const TPartCle& l : Cle)
    Repartition.push_back({l.N1, l.N2, l.N3, Arrondi(l.Pourcentage.EnDouble() * reste / 100, 2)});
  return true;
}

// Checks run from the cheapest on and stop at the first failure, so the store is queried only once
// a group is checked and the bounds of the checked groups are filled in.
std::string VerifierCriteresRedistribution(const TCriteresRedistribution& c) {
  if (!c.Charges.Coche && !c.Produits.Coche && !c.Bilan.Coche) return "Aucun compte renseigné !";
  // Pairs a group with its warning, in the order the warnings are given. The pointers refer to the
  // criteria passed in, which outlive the loop.
  const std::pair<const TGroupeComptesRedistribution*, const char*> groupes[] = {
      {&c.Charges, "Les comptes de charges ne sont pas correctement renseignés !"},
      {&c.Produits, "Les comptes de produits ne sont pas correctement renseignés !"},
      {&c.Bilan, "Les comptes de bilan ne sont pas correctement renseignés !"}};
  for (const auto& [g, message] : groupes)
    if (g->Coche && (Trim(g->Debut).empty() || Trim(g->Fin).empty())) return message;
  const std::string section = "(ANA_N1 = " + Sql().Texte(c.Niv1) + ") AND (ANA_N2 = " + Sql().Texte(c.Niv2) +
                              ") AND (ANA_N3 = " + Sql().Texte(c.Niv3) + ")";
  // A non-hierarchical dossier's origin is a triple some analytic row carries.
  const bool existe =
      AnalytiqueHierarchique()
          ? Existe("SELECT SEC_CODE FROM SECTION_ANA WHERE (SEC_N1 = " + Sql().Texte(c.Niv1) + ") AND (SEC_N2 = " +
                   Sql().Texte(c.Niv2) + ") AND (SEC_N3 = " + Sql().Texte(c.Niv3) + ")")
          : Existe("SELECT ANA_CODE FROM ANALYTIQUE WHERE " + section);
  if (!existe) return "La section d'origine est incorrecte !";
  if (c.FiltreDate) {
    TDateTime debut = 0, fin = 0;
    if (!DateValide(c.DateDebut, debut) || !DateValide(c.DateFin, fin))
      return "Les dates d'écriture ne sont pas correctement renseignées !";
    // Compared by whole days: a period starting on the very first day of the exercise is accepted.
    if (Jour(debut) < Jour(DebutExercice()))
      return "La date de début doit être supérieur ou égale à celle de début de l'exercice en cours";
    if (Jour(fin) > Jour(FinExerciceNPlus(1)))
      return "La date de fin doit être inférieur ou égale à celle de fin de l'exercice N + 1";
    // Equal dates pass and make a period of one day.
    if (Jour(debut) > Jour(fin)) return "La date de début doit être inférieur ou égale à la date de fin";
  } else {
    for (const TPartRedistribution& p : c.Repartition)
      if (!(p.Pourcentage > 0 && p.Pourcentage <= 100))
        return "Un ou plusieurs pourcentages ne sont pas correctement renseigné !";
  }
  return {};
}

// From 15/11 to 10/01 this gives 15/11-30/11, 01/12-31/12 and 01/01-10/01. An end before the start
// gives an empty list, and so no statement at all.
std::vector<std::pair<TDateTime, TDateTime>> MoisRedistribution(const TCriteresRedistribution& c) {
  TDateTime debut = DebutExercice(), fin = FinExerciceNPlus(1);
  if (c.FiltreDate) {
    // The typed dates replace the exercise bounds. The return values are not looked at, as
    // VerifierCriteresRedistribution is expected to have accepted both texts.
    DateValide(c.DateDebut, debut);
    DateValide(c.DateFin, fin);
  }
  std::vector<std::pair<TDateTime, TDateTime>> mois;
  int a = 0, m = 0, j = 0;
  DecodeDate(debut, a, m, j);
  TDateTime premier = std::floor(debut);
  while (Jour(premier) <= Jour(fin)) {
    // December is followed by month 1 of the next year.
    const int suivantA = m == 12 ? a + 1 : a, suivantM = m == 12 ? 1 : m + 1;
    TDateTime suivant = 0;
    TryEncodeDate(suivantA, suivantM, 1, suivant);
    // The month ends on the day before the next month's first, so its length and leap years need
    // no table; the smaller of the two dates cuts the last month at the period's end.
    mois.emplace_back(premier, std::min(std::floor(fin), suivant - 1));
    premier = suivant;
    a = suivantA;
    m = suivantM;
  }
  return mois;
}

// At least one group must be checked: with none, the result would be an empty pair of parentheses,
// which is no SQL condition.
std::string ConditionComptesRedistribution(const TCriteresRedistribution& c) {
  std::vector<std::string> conditions;
  if (c.Charges.Coche) conditions.push_back(Intervalle(c.Charges.Debut, c.Charges.Fin));
  if (c.Produits.Coche) conditions.push_back(Intervalle(c.Produits.Debut, c.Produits.Fin));
  if (c.Bilan.Coche) {
    const std::string& d = c.Bilan.Debut;
    const std::string& f = c.Bilan.Fin;
    // Looks at the first character of the upper bound alone, to tell whether the range ends beyond
    // classes 6 and 7.
    const bool finHorsGestion = !f.empty() && (f[0] == '8' || f[0] == 'C' || f[0] == 'F');
    // Bounds "101" to "890" become "101" to "5999999999999" or "8" to "890". The run of nines is
    // the text bound that closes class 5. A range ending in class 5 or starting at 8 keeps its
    // single interval below.
    if (finHorsGestion && !d.empty() && d[0] < '8')
      conditions.push_back("(" + Intervalle(d, "5999999999999") + " OR " + Intervalle("8", f) + ")");
    else
      conditions.push_back(Intervalle(d, f));
  }
  std::string condition;
  for (const std::string& s : conditions) condition += (condition.empty() ? "" : " OR ") + s;
  // Without the outer parentheses, the AND conditions that RequeteMoisRedistribution appends would
  // bind to the last interval alone, and the others would match whatever the date or section.
  return "(" + condition + ")";
}

// Debut and Fin must lie in the same month, as MoisRedistribution gives them. The day is stored
// apart from the month, so a range from 15/01 to 10/02 would ask for a day both above 15 and below
// 10 and find nothing.
std::string RequeteMoisRedistribution(const TCriteresRedistribution& c, TDateTime Debut, TDateTime Fin) {
  int a = 0, m = 0, j1 = 0, j2 = 0;
  // Fin is decoded first and only its day is kept: decoding Debut next overwrites the year and
  // month, which are the same for both.
  DecodeDate(Fin, a, m, j2);
  DecodeDate(Debut, a, m, j1);
  // One calendar month: the line's date is its entry's year and month and its own day.
  return "SELECT ANA_CODE, ANA_DEB_ORG, ANA_DEB_PIV, ANA_CRE_ORG, ANA_CRE_PIV, ANA_N1, ANA_N2, ANA_N3, "
         "COMPTE.CPT_CODE, CPT_LIB, ANALYTIQUE.LE_CODE, LE_PIECE, LE_LIB, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_DEB_PIV, "
         "LE_CRE_PIV FROM ((ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) "
         "INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE) INNER JOIN COMPTE ON "
         "LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
         ConditionComptesRedistribution(c) + Format(" AND (ECR_ANNEE = %d) AND (ECR_MOIS = %d) AND (LE_JOUR >= %d) "
                                                    "AND (LE_JOUR <= %d)",
                                                    a, m, j1, j2) +
         " AND (ANA_N1 = " + Sql().Texte(c.Niv1) + ") AND (ANA_N2 = " + Sql().Texte(c.Niv2) +
         ") AND (ANA_N3 = " + Sql().Texte(c.Niv3) + ") ORDER BY COMPTE.CPT_CODE, LE_JOUR, ANALYTIQUE.LE_CODE";
}

// Rows are sorted within a month's statement only, so an account with entries in several months
// comes back once per month. Code that needs one run per account has to sort again, as the print
// does.
std::vector<TLigneAnaOrigine> LireLignesOrigine(const TCriteresRedistribution& c) {
  std::vector<TLigneAnaOrigine> lignes;
  for (const auto& [debut, fin] : MoisRedistribution(c)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, RequeteMoisRedistribution(c, debut, fin));
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneAnaOrigine l;
      l.AnaCode = q->FieldByName("ANA_CODE").AsInteger();
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.N1 = q->FieldByName("ANA_N1").AsString();
      l.N2 = q->FieldByName("ANA_N2").AsString();
      l.N3 = q->FieldByName("ANA_N3").AsString();
      l.DebOrg = q->FieldByName("ANA_DEB_ORG").AsCurrency();
      l.DebPiv = q->FieldByName("ANA_DEB_PIV").AsCurrency();
      l.CreOrg = q->FieldByName("ANA_CRE_ORG").AsCurrency();
      l.CrePiv = q->FieldByName("ANA_CRE_PIV").AsCurrency();
      l.CptCode = q->FieldByName("CPT_CODE").AsString();
      l.CptLib = q->FieldByName("CPT_LIB").AsString();
      TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                    q->FieldByName("LE_JOUR").AsInteger(), l.LaDate);
      l.LePiece = q->FieldByName("LE_PIECE").AsString();
      l.LeLib = q->FieldByName("LE_LIB").AsString();
      // The entry line's own amounts, next to the analytic share read above. The split does not
      // use them; the recap and the print show them.
      l.LeDebPiv = q->FieldByName("LE_DEB_PIV").AsCurrency();
      l.LeCrePiv = q->FieldByName("LE_CRE_PIV").AsCurrency();
      lignes.push_back(std::move(l));
    }
  }
  return lignes;
}

TSectionReste SectionResteARepartir() {
  const int32_t niveaux = NombreNiveauxAna();
  // With two levels kept, this is "#RAR", "#RAR" and an empty third code.
  TSectionReste s{CodeReste, niveaux >= 2 ? CodeReste : "", niveaux >= 3 ? CodeReste : ""};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, "SELECT SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA WHERE SEC_N1 = " + Sql().Texte(CodeReste));
  // A section already stored wins over the codes prepared above: its second and third codes are
  // returned as they stand, so that the remainder rows match an existing section.
  if (!q->Eof())
    return {q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
            q->FieldByName("SEC_N3").AsString()};
  KELBdd::ExecuterSQL(Alias, "INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (" + Sql().Texte(s.N1) +
                                 ", " + Sql().Texte(s.N2) + ", " + Sql().Texte(s.N3) + ", " +
                                 Sql().Texte("Reste à répartir") + ")");
  // The shared table is refreshed only when it exists and is open, so that what is bound to it
  // shows the new section.
  if (TKELTable* t = DataModuleBDDCompta().TableSECTION_ANA(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
  return s;
}

std::vector<TLigneAnaNouvelle> CalculerRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                                      const std::vector<TPartRedistribution>& Repartition,
                                                      const std::function<TSectionReste()>& Reste) {
  // Which levels the distribution fills in at least once. The remainder row carries a code on
  // those levels alone: targets with a first and second code give "#RAR", "#RAR" and an empty
  // third.
  bool niveauUtilise[3] = {false, false, false};
  for (const TPartRedistribution& p : Repartition) {
    niveauUtilise[0] = niveauUtilise[0] || !p.N1.empty();
    niveauUtilise[1] = niveauUtilise[1] || !p.N2.empty();
    niveauUtilise[2] = niveauUtilise[2] || !p.N3.empty();
  }
  std::vector<TLigneAnaNouvelle> nouvelles;
  bool resteConnu = false;
  TSectionReste reste;
  for (const TLigneAnaOrigine& o : Origine) {
    // In the order debit ORG, debit PIV, credit ORG, credit PIV. They add up the rounded shares,
    // not the exact ones, so that they can be compared with the origin row.
    Currency totaux[4];
    for (const TPartRedistribution& p : Repartition) {
      TLigneAnaNouvelle n{o.LeCode, p.N1, p.N2, p.N3, Part(o.DebOrg, p.Pourcentage), Part(o.DebPiv, p.Pourcentage),
                          Part(o.CreOrg, p.Pourcentage), Part(o.CrePiv, p.Pourcentage), o.CptCode, o.CptLib,
                          o.LaDate, false};
      totaux[0] += n.DebOrg;
      totaux[1] += n.DebPiv;
      totaux[2] += n.CreOrg;
      totaux[3] += n.CrePiv;
      nouvelles.push_back(std::move(n));
    }
    // All four columns must match, since each is rounded by itself. Shares of 33.33, 33.33 and
    // 33.34 % of 10.00 come to 3.33 three times, or 9.99, and a remainder row is needed although
    // the percentages make 100.
    if (totaux[0] == o.DebOrg && totaux[1] == o.DebPiv && totaux[2] == o.CreOrg && totaux[3] == o.CrePiv) continue;
    // Asked on the first mismatch rather than up front: Reste may create a section, and a
    // redistribution that falls out exact should not.
    if (!resteConnu) {
      reste = Reste();
      resteConnu = true;
    }
    // The difference can be negative: 0.05 in two halves gives 0.03 twice, hence a remainder of
    // -0.01. With this row, the new rows of an entry line add up to the origin row in every
    // column.
    nouvelles.push_back({o.LeCode, niveauUtilise[0] ? reste.N1 : "", niveauUtilise[1] ? reste.N2 : "",
                         niveauUtilise[2] ? reste.N3 : "", o.DebOrg - totaux[0], o.DebPiv - totaux[1],
                         o.CreOrg - totaux[2], o.CrePiv - totaux[3], o.CptCode, o.CptLib, o.LaDate, true});
  }
  return nouvelles;
}

void EnregistrerRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                               const std::vector<TLigneAnaNouvelle>& Nouvelles, const std::function<void()>& Avancer) {
  // Covers the deletions and the insertions together. An exception anywhere below leaves the
  // function before Valider is reached.
  TTransactionEcriture transaction(DataModuleBDDCompta().DatabaseD_COMPTA());
  std::vector<std::string> sections;
  for (const TLigneAnaOrigine& o : Origine) {
    // The control character keeps the three codes apart: joined without it, "A" + "BC" and "AB" +
    // "C" would count as the same section.
    const std::string cle = o.N1 + '\x1f' + o.N2 + '\x1f' + o.N3;
    // The marks are cleared once per section, not once per row.
    if (std::find(sections.begin(), sections.end(), cle) == sections.end()) {
      sections.push_back(cle);
      SupprimerSectionsAnaRevision(o.N1, o.N2, o.N3);
    }
    // Deleted by row code, so rows of the same section on other accounts or outside the period
    // stay.
    KELBdd::ExecuterSQL(Alias, Format("DELETE FROM ANALYTIQUE WHERE ANA_CODE = %d", o.AnaCode));
    // Together with the call in the loop below, this makes Origine.size() + Nouvelles.size()
    // calls, a total a progress display can know beforehand.
    if (Avancer) Avancer();
  }
  for (const TLigneAnaNouvelle& n : Nouvelles) {
    KELBdd::ExecuterSQL(Alias, "INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_DEB_PIV, "
                               "ANA_CRE_ORG, ANA_CRE_PIV) VALUES (" +
                                   Format("%d", n.LeCode) + ", " + Sql().Texte(n.N1) + ", " + Sql().Texte(n.N2) +
                                   ", " + Sql().Texte(n.N3) + ", " + KELValSQL::Monnaie(n.DebOrg) + ", " +
                                   KELValSQL::Monnaie(n.DebPiv) + ", " + KELValSQL::Monnaie(n.CreOrg) + ", " +
                                   KELValSQL::Monnaie(n.CrePiv) + ")");
    if (Avancer) Avancer();
  }
  // Must remain the last step: until here nothing is confirmed.
  transaction.Valider();
}

}  // namespace kel
