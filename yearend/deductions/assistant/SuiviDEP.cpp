// The DEP follow-up (see SuiviDEP.h).
#include "yearend/deductions/assistant/SuiviDEP.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

namespace kel {

namespace {

// Both tables read and written here, DEP and DEP_INFO, are in this base.
constexpr const char* BaseDEP = "DB_D_REVISION";

// A NULL counts as 0. SQL gives NULL for a SUM over no rows, so an empty DEP yields totals of 0;
// the same helper also reads plain columns.
Currency Somme(TKELQuery& q, const char* Champ) { return q.FieldByName(Champ).IsNull() ? Currency() : q.FieldByName(Champ).AsCurrency(); }

}  // namespace

// What was used before the exercise is not summed directly: it is the amount constituted less the
// opening balances. With 10000 constituted, an opening balance of 6000 and 1500 used in the
// exercise, Utilise is 10000 - 6000 + 1500 = 5500, and NonRapporte is the stored end balance,
// 4500.
TTotauxDEP CalculerTotauxDEP() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDEP, "SELECT SUM(DEP_MT) AS MT, SUM(DEP_SOLDE_DEB_EXE) AS DEB, SUM(DEP_MT_UTIL) AS UTIL, "
               "SUM(DEP_SOLDE_FIN_EXE) AS FIN FROM DEP");
  TTotauxDEP t;
  if (q->Eof()) return t;
  t.Constitue = Somme(*q, "MT");
  t.Utilise = t.Constitue - Somme(*q, "DEB") + Somme(*q, "UTIL");
  t.NonRapporte = Somme(*q, "FIN");
  t.UtiliseExercice = Somme(*q, "UTIL");
  return t;
}

// Works from its arguments alone, so the tab and the print get the same text from the same
// figures. With 10000 not yet reported, savings of 3000 give 6000 <= 10000 and an add-back of
// 4000. Savings of exactly 5000 still take the second branch: Due is true with an add-back of 0.
TReintegrationDEP TexteReintegrationDEP(const TTotauxDEP& T, int32_t N, bool ReportNP1, Currency E, Currency MontantNm1,
                                        Currency Solde10) {
  TReintegrationDEP r;
  r.Texte = Format("Montant utilisé à reintégrer sur %s : %s €", ReportNP1 ? "N+1" : "N", MontantTexteDPIDPA(T.UtiliseExercice));
  // E > NR / 2, compared without halving.
  if (Currency::DepuisBrut(E.Brut() * 2) > T.NonRapporte) {
    // In this branch Epargne stays 0, Detail empty and Due false. The text does not go through
    // Format, hence its single percent sign where the other branch doubles it.
    r.Texte += "\r\nLe montant de l'épargne est supérieur à 50% du montant non encore rapporté, pas de reintégration";
  } else {
    r.Epargne = T.NonRapporte - Currency::DepuisBrut(E.Brut() * 2);
    r.Texte += Format("\r\nLe montant de l'épargne est inférieur à 50%% du montant non encore rapporté, reintégration de %s €",
                      MontantTexteDPIDPA(r.Epargne));
    r.Detail = Format("Réintégration de la déduction - Détail du calcul pour %d\r\n\r\nMontant non encore rapporté (%s)\r\n- "
                      "Epargne professionnelle fin d'exercice x 2 (%s)",
                      N, MontantTexteDPIDPA(T.NonRapporte), MontantTexteDPIDPA(E));
    r.Due = true;
  }
  if (MontantNm1 > Currency()) r.Texte += Format("\r\nMontant N-1 à réintégrer : %s €", MontantTexteDPIDPA(MontantNm1));
  // DEP rows start in 2019, so 2029 is the first closing year with a DEP ten years older.
  if (N >= 2029 && Solde10 > Currency())
    r.Texte += Format("\r\nLe solde de la DEP de %d est à réintégrer pour un montant de %s €", N - 10, MontantTexteDPIDPA(Solde10));
  return r;
}

std::vector<TLigneDEP> TSuiviDEP::Lignes() const { return LignesEditionDEP(true); }

// The N-1 and ten-year amounts, the choice and the savings are read before AfficherTotaux, which
// puts them all in the message. When Fin is 2019 no row is created and those two amounts are left
// as they stand.
void TSuiviDEP::Initialiser(int32_t Fin, int32_t Debut) {
  AnneeFin = Fin;
  AnneeDebut = Debut;
  Actif = Fin != 2019;
  if (Actif) {
    std::vector<int32_t> presentes;
    for (const TLigneDEP& l : Lignes()) presentes.push_back(l.Annee);
    // Closing in 2024 covers 2019 to 2023, and closing in 2030 covers 2019 to 2025. The years
    // already present are skipped, so reopening the tab adds no duplicate and keeps the amounts
    // entered.
    for (int32_t a = 2019; a < std::min(Fin, 2026); ++a)
      if (std::find(presentes.begin(), presentes.end(), a) == presentes.end())
        KELBdd::ExecuterSQL(BaseDEP, Format("INSERT INTO DEP (DEP_ANNEE_CONST, DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, "
                                            "DEP_MT_UTIL_NM1, DEP_SOLDE_FIN_EXE) VALUES (%d, 0, 0, 0, 0, 0)",
                                            a));
    MontantDEPNm1 = Currency();
    MontantDEPReint10Ans = Currency();
    for (const TLigneDEP& l : Lignes()) {
      MontantDEPNm1 += l.UtiliseNm1;
      if (Fin > 2028 && l.Annee == Fin - 10) MontantDEPReint10Ans = l.SoldeFin;
    }
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDEP, "SELECT DI_REPORT_NP1, DI_MT_EPARGNE FROM DEP_INFO");
  // No row in DEP_INFO, or a NULL choice, means a reintegration in N.
  ReportNP1 = !q->Eof() && !q->FieldByName("DI_REPORT_NP1").IsNull() && q->FieldByName("DI_REPORT_NP1").AsBoolean();
  EpargneFin = q->Eof() ? Currency() : Somme(*q, "DI_MT_EPARGNE");
  AfficherTotaux(true);
}

// With false, the sums of DEP are kept and just the message is composed again. That is enough when
// the choice or the savings change, as neither touches a DEP row.
void TSuiviDEP::AfficherTotaux(bool RelireTotaux) {
  if (RelireTotaux) {
    Totaux = CalculerTotauxDEP();
    MontantDEPUtilEnCours = Totaux.UtiliseExercice;
  }
  Reintegration = TexteReintegrationDEP(Totaux, AnneeFin, ReportNP1, EpargneFin, MontantDEPNm1, MontantDEPReint10Ans);
  MontantDEPEpargneAReint = Reintegration.Epargne;
}

std::string TSuiviDEP::MessageCloturee(int32_t Annee) const {
  return Format("La DEP %s ne peut plus être utilisée sur l'année %d", std::to_string(Annee), AnneeDebut);
}

// Checks the stored row, not what is being typed. A year without a row passes. For the amount
// used, the DEP amount is tested before the opening balance, so the first missing figure is the
// one named.
std::string TSuiviDEP::ControlerEdition(int32_t Annee, bool UtiliseColonne) const {
  if (Cloturee(Annee)) return MessageCloturee(Annee);
  for (const TLigneDEP& l : Lignes()) {
    if (l.Annee != Annee) continue;
    if (UtiliseColonne) {
      if (l.Montant == Currency()) return "Veuillez renseigner un montant de DEP avant la saisie du montant utilisé";
      if (l.SoldeDebut == Currency()) return "Veuillez renseigner un montant de solde début avant la saisie du montant utilisé";
    } else if (l.Montant == Currency()) {
      return "Veuillez renseigner un montant de DEP avant la saisie du solde de début d'exercice";
    }
  }
  return std::string();
}

// The two comparisons keep used <= opening balance <= amount, so the end balance stored is not
// negative: 10000, 6000 and 1500 store 4500, while 7000 used against 6000 is refused. The UPDATE
// needs an existing row, which Initialiser provides, and leaves DEP_MT_UTIL_NM1 alone.
std::string TSuiviDEP::EnregistrerLigne(int32_t Annee, Currency Montant, Currency SoldeDebut, Currency Utilise) {
  if (Cloturee(Annee)) return MessageCloturee(Annee);
  if (SoldeDebut > Montant) return "Le solde de début d'exercice ne peut pas être supérieur au montant de la déduction";
  if (Utilise > SoldeDebut) return "Le montant utilisé ne peut être supérieur au solde de début d'exercice";
  const Currency fin = SoldeDebut - Utilise;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDEP,
      Format("UPDATE DEP SET DEP_MT = :MT, DEP_SOLDE_DEB_EXE = :DEB, DEP_MT_UTIL = :UTIL, DEP_SOLDE_FIN_EXE = :FIN "
             "WHERE DEP_ANNEE_CONST = %d",
             Annee),
      false);
  q->ParamByName("MT").SetAsFloat(Montant.EnDouble());
  q->ParamByName("DEB").SetAsFloat(SoldeDebut.EnDouble());
  q->ParamByName("UTIL").SetAsFloat(Utilise.EnDouble());
  q->ParamByName("FIN").SetAsFloat(fin.EnDouble());
  q->ExecSQL();
  // AfficherTotaux does not read the ten-year balance again, so it is brought up to date here
  // first. Closing in 2030, a change to the 2020 row changes the message at once.
  if (AnneeFin >= 2029 && AnneeFin == Annee + 10) MontantDEPReint10Ans = fin;
  AfficherTotaux(true);
  return std::string();
}

// Colonne goes into the SQL text itself and must be a column name fixed in the code; the value is
// a parameter. The UPDATE has no WHERE because the table holds a single row, inserted by the first
// write.
void TSuiviDEP::EcrireInfo(const char* Colonne, double Valeur) {
  std::unique_ptr<TKELQuery> existe = KELBdd::CreerRequete(BaseDEP, "SELECT DI_MT_DEP FROM DEP_INFO");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDEP, existe->Eof() ? Format("INSERT INTO DEP_INFO (%s) VALUES (:V)", Colonne) : Format("UPDATE DEP_INFO SET %s = :V", Colonne),
      false);
  // The choice is a boolean column, so its 0 or 1 is bound as a boolean; the savings are bound as
  // a number.
  if (std::string(Colonne) == "DI_REPORT_NP1")
    q->ParamByName("V").SetAsBoolean(Valeur != 0);
  else
    q->ParamByName("V").SetAsFloat(Valeur);
  q->ExecSQL();
}

// The base is written before the member, so a write that throws leaves the choice in memory as it
// was.
void TSuiviDEP::ModifierReportNP1(bool NP1) {
  EcrireInfo("DI_REPORT_NP1", NP1 ? 1 : 0);
  ReportNP1 = NP1;
  AfficherTotaux(false);
}

void TSuiviDEP::ModifierEpargne(Currency Montant) {
  EcrireInfo("DI_MT_EPARGNE", Montant.EnDouble());
  EpargneFin = Montant;
  AfficherTotaux(false);
}

std::vector<TLigneDEP> LignesEditionDEP(bool FichierAnnuel) {
  std::vector<TLigneDEP> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDEP, std::string("SELECT DEP_ANNEE_CONST, DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_MT_UTIL_NM1, DEP_SOLDE_FIN_EXE "
                           "FROM DEP ORDER BY DEP_ANNEE_CONST") +
                   (FichierAnnuel ? "" : " DESC"));
  // The values follow the member order of TLigneDEP, where the N-1 amount comes before the end
  // balance. A change of order there must be made here too.
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({q->FieldByName("DEP_ANNEE_CONST").AsInteger(), Somme(*q, "DEP_MT"), Somme(*q, "DEP_SOLDE_DEB_EXE"),
                 Somme(*q, "DEP_MT_UTIL"), Somme(*q, "DEP_MT_UTIL_NM1"), Somme(*q, "DEP_SOLDE_FIN_EXE")});
  return r;
}

namespace {
std::string MontantEditionDEP(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
}  // namespace

// Reads the base again rather than a TSuiviDEP, so it can run without the tab having been
// initialised. A revision date of 0 gives way to the closing date in the title.
TEditionTableau EditionSuiviDEP(bool FichierAnnuel) {
  TEditionTableau e;
  e.Titre = "DEP - Suivi et réintégration au " + KELFormater::Date(DateRevision() != 0 ? DateRevision() : FinExercice());
  // No framed header: the firm, the date and the time are in the footer.
  e.EnTetes.push_back(Format(" %s - %s", NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()), NomDossier()));
  e.Colonnes = {{"Constitution", 25, false},
                {"Montant de la DEP", 35, true},
                {"Solde début d'exercice", 35, true},
                {"Montant utilisé", 35, true},
                {"Solde de fin d'exercice", 35, true}};
  const std::vector<TLigneDEP> lignes = LignesEditionDEP(FichierAnnuel);
  if (lignes.empty()) return e;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  const int32_t n = a;
  Currency totalDEP, totalUtilise, nm1, solde10;
  for (const TLigneDEP& l : lignes) {
    e.Lignes.push_back({std::to_string(l.Annee), MontantEditionDEP(l.Montant), MontantEditionDEP(l.SoldeDebut),
                        MontantEditionDEP(l.Utilise), MontantEditionDEP(l.SoldeFin)});
    totalDEP += l.Montant;
    totalUtilise += l.Utilise;
    nm1 += l.UtiliseNm1;
    if (n >= 2029 && l.Annee == n - 10) solde10 = l.SoldeFin;
  }
  e.Notes.push_back("Montant total des DEP : " + MontantTexteDPIDPA(totalDEP));
  e.Notes.push_back("Montant total utilisé : " + MontantTexteDPIDPA(totalUtilise));
  e.Notes.push_back("Montant non encore rapporté : " + MontantTexteDPIDPA(totalDEP - totalUtilise));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDEP, "SELECT DI_REPORT_NP1, DI_MT_EPARGNE FROM DEP_INFO");
  const bool np1 = !q->Eof() && !q->FieldByName("DI_REPORT_NP1").IsNull() && q->FieldByName("DI_REPORT_NP1").AsBoolean();
  const Currency epargne = q->Eof() ? Currency() : Somme(*q, "DI_MT_EPARGNE");
  const TReintegrationDEP r = TexteReintegrationDEP(CalculerTotauxDEP(), n, np1, epargne, nm1, solde10);
  // Cuts the message at each "\r\n" into one note per line. For "A\r\nB" the first pass adds "A"
  // and moves debut to 3; the next finds no separator, adds "B" and stops.
  size_t debut = 0;
  for (size_t p = r.Texte.find("\r\n"); ; p = r.Texte.find("\r\n", debut)) {
    e.Notes.push_back(r.Texte.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
    if (p == std::string::npos) break;
    debut = p + 2;
  }
  e.Notes.push_back("Montant de l'épargne professionnelle à la fin de l'exercice : " + MontantTexteDPIDPA(epargne));
  // The foot: the firm, the date and, after "- ", the time of the print, then the page.
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

}  // namespace kel
