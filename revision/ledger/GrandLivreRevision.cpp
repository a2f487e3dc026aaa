// The revision ledger's model (see the header).
#include "revision/ledger/GrandLivreRevision.h"
#include "revision/ledger/MarquesRevision.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const char* const AliasDossier = "DB_D_COMPTA";

using TParametres = std::vector<std::pair<std::string, Variant>>;

// A statement on the dossier's database, its parameters given their values, opened.
std::unique_ptr<TKELQuery> Ouvrir(const std::string& Requete, const TParametres& Parametres) {
  // Each name in the list is looked up in the statement, so a caller that adds a parameter must
  // also have put its ":name" in the text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, Requete, false);
  for (const auto& [nom, valeur] : Parametres) q->ParamByName(nom).SetValue(valeur);
  q->Open();
  return q;
}

std::string Joindre(const std::vector<std::string>& Lignes) {
  // The line break after each piece also separates the SQL clauses, so the pieces need no trailing
  // space of their own.
  std::string t;
  for (const std::string& l : Lignes) t += l + "\n";
  return t;
}

int32_t Annee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

std::optional<TDateTime> DateValide(int32_t A, int32_t M, int32_t J) {
  TDateTime d = 0;
  // Day, month and year are stored in separate columns and may not form a date: 31/02 gives no
  // value here instead of an exception, and the line is then loaded without a date.
  if (!TryEncodeDate(A, M, J, d)) return std::nullopt;
  return d;
}

std::optional<TDateTime> DateChamp(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  return F.AsDateTime();
}

std::string Texte(const TMemTable& Q, const char* Champ) {
  // A column that is absent from the table reads like a null one. LireBalance relies on this to
  // take rows from sources that do not carry the same columns; the readers below follow the same
  // rule with zero, false or no date.
  const TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
Currency Montant(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}
int32_t Entier(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
double Reel(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}
bool Booleen(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
std::optional<TDateTime> Date(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr ? std::nullopt : DateChamp(*f);
}

// The month, year and last day of the revision date moved back i years (the month keeps its last day).
std::pair<int32_t, int32_t> MoisRevisionRecule(int32_t i) {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  // The day is dropped on purpose, as callers rebuild the end of the month with FinDuMois. A
  // revision date of 28/02/2025 moved back one year gives 02/2024, whose end is 29/02/2024.
  return {m, a - i};
}

TDateTime FinDuMois(int32_t Mois, int32_t An) { return EncodeDate(An, Mois, DaysInAMonth(An, Mois)); }

double PrixUnitaire(bool Offert, Currency Solde, double Qte) {
  // A zero quantity gives a zero price, which avoids the division. The balance is taken without
  // its sign, so a credit of 120 for 4 units gives 30, while a negative quantity still gives a
  // negative price.
  if (!Offert || Qte == 0) return 0;
  return std::fabs(Solde.EnDouble()) / Qte;
}

// The journals of the dossier: code → (type, nature).
std::map<std::string, std::pair<std::string, int32_t>> Journaux() {
  std::map<std::string, std::pair<std::string, int32_t>> j;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, "SELECT JNL_CODE, JNL_TYPE, JNL_NATURE FROM JOURNAL");
  // A null nature must become -1 and not the 0 that Entier returns, because ExecuterNM1 treats
  // nature 0 as an opening journal and drops most of its lines.
  for (q->First(); !q->Eof(); q->Next())
    j[Texte(*q, "JNL_CODE")] = {Texte(*q, "JNL_TYPE"), q->FieldByName("JNL_NATURE").IsNull() ? -1 : Entier(*q, "JNL_NATURE")};
  return j;
}

// The condition of one origin on the current entries, or on the history, in parentheses (empty where the history
// has none).
std::string ConditionOrigine(TOrigineEcr Origine, bool Historique) {
  if (!Historique) {
    // This origin has its test written here, while the other ones come from ClauseOrigineEcr. A
    // leading "AND " is cut from that clause because ConditionOrigines joins the conditions with
    // OR.
    if (Origine == toeAPI) return "(ECR_STATUT = 10)";
    const std::string c = ClauseOrigineEcr(Origine);
    return c.rfind("AND ", 0) == 0 ? c.substr(4) : c;
  }
  switch (Origine) {
    case toeSaisie: return "((HE_STATUT = 0) AND ((HE_REF IS NULL) OR (HE_REF <> \"@JAFO\")))";
    case toePaniere: return "(HE_STATUT = 6)";
    case toeIPraxova: return "(HE_STATUT = 5)";
    case toeReleve: return "(HE_STATUT = 3)";
    case toeJAFO: return "((HE_REF = \"@JAFO\") OR (HE_STATUT = 2))";
    case toeQuib: return "(HE_STATUT = 4)";
    case toeImport: return "(HE_STATUT = 1)";
    case toeToutes:
    case toeRobot:
    case toeAPI: break;
  }
  return std::string();
}

// " AND (…)" of the chosen origins, empty for every origin or none.
std::string ConditionOrigines(TListeOrigineEcr Choix, bool Historique) {
  // The "all origins" bit wins over any other bit set with it, and an empty choice filters nothing
  // either.
  if (Choix == 0 || (Choix & OrigineDans(toeToutes)) != 0) return std::string();
  std::string c;
  for (int o = toeSaisie; o <= toeAPI; ++o) {
    if ((Choix & OrigineDans(TOrigineEcr(o))) == 0) continue;
    const std::string t = ConditionOrigine(TOrigineEcr(o), Historique);
    if (t.empty()) continue;
    if (!c.empty()) c += " OR ";
    c += t;
  }
  // The outer parentheses keep the ORs together behind the AND. Two history origins give " AND
  // ((HE_STATUT = 6) OR (HE_STATUT = 5))"; without them the second test would escape the account
  // and date conditions.
  return c.empty() ? c : " AND (" + c + ")";
}

// The date is spread over the entry (year, month) and its line (day), so both statements rebuild
// it to compare it with a bound: this one for the current entries, the next for the history.
const char* const DateLigneN = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
const char* const DateLigneNM1 = "DateSerial(HE_ANNEE, HE_MOIS, HLE_JOUR)";

}  // namespace

// The titles are more than display text: OrderByTrieNm1 reads the sort direction from their last
// character. The defaults carry no arrow, so a first sort is ascending.
TGrandLivreRevision::TGrandLivreRevision() { FTitresNM1 = TitresDefautNM1(); }

// ---- Choices --------------------------------------------------------------------------------------------------

void TGrandLivreRevision::ChargerChoixExercice(bool Preselection) {
  // -1 means that the list has no such entry. With three earlier exercises the list is N/N+1, N+1,
  // N-1, N-2, N-3, then "Tous les ex. ant." at 5 and "Comparatif N/N-x" at 6; with a single one
  // the comparative is at 3 and the all-earlier index stays -1.
  FIndexTsExAnt = FIndexTsEx = -1;
  FChoixExercice = {"N/N+1", "N+1"};
  FChoixAnneeComparaison = {"Tous les ex. ant."};
  int32_t k = 0;
  // The first missing exercise ends the list, so k counts the earlier exercises without a gap and
  // "N-i" sits at index i + 1 here, but at index i in the comparison list.
  for (int32_t i = 1; i <= 9 && DebutExerciceNMoins(i) != 0; ++i, ++k) {
    FChoixExercice.push_back(Format("N-%d", i));
    FChoixAnneeComparaison.push_back(Format("N-%d", i));
  }
  if (k >= 2) {
    FIndexTsExAnt = static_cast<int32_t>(FChoixExercice.size());
    FChoixExercice.push_back("Tous les ex. ant.");
  }
  if (k >= 1) {
    FIndexTsEx = static_cast<int32_t>(FChoixExercice.size());
    FChoixExercice.push_back("Comparatif N/N-x");
  }
  // The comparison year survives a reload as long as the new list still has it; otherwise it falls
  // back to "Tous les ex. ant.".
  if (IndexAnneeComparaison < 0 || IndexAnneeComparaison >= static_cast<int32_t>(FChoixAnneeComparaison.size()))
    IndexAnneeComparaison = 0;
  // Searching from N-9 upwards, the first exercise found is the oldest. ExecuterNM1 compares
  // opening entries with this date, and it stays the start of N when there is no earlier exercise.
  FDateDebExAncien = DebutExercice();
  for (int32_t i = 9; i >= 1; --i)
    if (DebutExerciceNMoins(i) != 0) {
      FDateDebExAncien = DebutExerciceNMoins(i);
      break;
    }
  IndexExercice = 0;
  if (Preselection) {
    // The database is asked about simulated entries once; a value given through SetEcrSimuExist
    // before that is kept and saves the query.
    if (!FAffectEcrSimuExist) SetEcrSimuExist(ExisteEcrituresSimulation());
    // The N/N+1 view leaves out the SIMU_REP and SIMU_EXT lines and the N+1 view shows them, hence
    // this choice when the revision date lies after N and such entries exist.
    if (RevisionApresFinExercice() && FEcrSimuExist) IndexExercice = 1;
  }
  // This comes last because the period is derived from IndexExercice, the positions of the special
  // entries and the size of the comparison list, all set above.
  InitialiserPeriode();
}

void TGrandLivreRevision::SetEcrSimuExist(bool Valeur) {
  FEcrSimuExist = Valeur;
  FAffectEcrSimuExist = true;
}

void TGrandLivreRevision::SetDateBalance(TDateBalance Valeur) {
  DateBalance = Valeur;
  // Rebuilding the choices also resets the exercise and the period, so dates typed earlier are
  // lost. The lines already loaded stay until ChargerEcritures runs again.
  ChargerChoixExercice(true);
  ArreterDateRev = Valeur == tdbRevision;
}

void TGrandLivreRevision::InitialiserPeriode() {
  const int32_t i = IndexExercice;
  // The comparison list holds one entry for all years plus one per earlier exercise, so k is the
  // number of earlier exercises.
  const int32_t k = static_cast<int32_t>(FChoixAnneeComparaison.size()) - 1;
  if (i == 0) {
    DateDebut = DebutExercice(), DateFin = FinExerciceNPlus(1);
  } else if (i == 1) {
    DateDebut = DebutExerciceNPlus(1), DateFin = FinExerciceNPlus(1);
  } else if (i == FIndexTsExAnt) {
    // Whole calendar years are used because ChargerEcrituresAnterieures may filter this view on
    // day and month alone: from 1 January to 31 December every day of every year passes, even when
    // the exercises do not follow the calendar year.
    DateDebut = EncodeDate(Annee(DebutExerciceNMoins(k)), 1, 1);
    DateFin = EncodeDate(Annee(FinExerciceNMoins(1)), 12, 31);
  } else if (i == FIndexTsEx) {
    // One earlier exercise makes a list of four entries and two make six, so a size under five
    // means that N-1 is the oldest. Otherwise k is the oldest.
    DateDebut = EncodeDate(Annee(DebutExerciceNMoins(FChoixExercice.size() < 5 ? 1 : k)), 1, 1);
    DateFin = EncodeDate(Annee(FinExerciceNPlus(1)), 12, 31);
  } else if (i >= 2 && i - 1 <= k) {
    // Index 2 is N-1, hence the shift by one. An index matching no branch leaves the period as it
    // was.
    DateDebut = DebutExerciceNMoins(i - 1), DateFin = FinExerciceNMoins(i - 1);
  }
}

int32_t TGrandLivreRevision::RetournerIndexComboBoxChoixExSansAnneeAnt() const {
  // N/N+1, N+1 and the comparative share the answer 1. The all-earlier choice answers 2, the same
  // value as N-1, and a single earlier year keeps its own index.
  if (IndexExercice == 0 || IndexExercice == 1 || IndexExercice == FIndexTsEx) return 1;
  if (IndexExercice == FIndexTsExAnt) return 2;
  return IndexExercice;
}

int32_t TGrandLivreRevision::IndexExNoteApresChangement(int32_t NbChoixNote, int32_t IndexActuel) const {
  // The range test comes first: a choice that fits in the note list keeps its index. Past its end,
  // for example a comparative at 6 with five note choices, the result becomes 1 or 0 according to
  // the revision date, and a choice with no counterpart leaves the current index alone.
  if (IndexExercice >= 0 && IndexExercice < NbChoixNote) return IndexExercice;
  if (EstComparatif()) return RevisionApresFinExercice() ? 1 : 0;
  if (FIndexTsExAnt >= 0 && IndexExercice == FIndexTsExAnt) return 2;
  return IndexActuel;
}

void TGrandLivreRevision::ChargerChoixLettrage() {
  FChoixLettrage = {"Avec", "Sans"};
  const int32_t i = IndexExercice;
  // The third item names the exercise that follows the one shown: index 2 (N-1) gives "En N",
  // index 4 (N-3) gives "En N-2". Its position is the same whatever the wording, since the
  // statements compare IndexLettrage with fixed values.
  if (i < 2 || i == FIndexTsEx || i == FIndexTsExAnt) FChoixLettrage.push_back("En N+1");
  else if (i == 2) FChoixLettrage.push_back("En N");
  else FChoixLettrage.push_back(Format("En N-%d", i - 2));
  // The partial choice is added last so that its absence does not shift the others.
  if (LettragePartielAutorise()) FChoixLettrage.push_back("Partiel");
  const int32_t n = static_cast<int32_t>(FChoixLettrage.size());
  // An index beyond the shortened list falls back to its last item. The statements read
  // IndexLettrage, so this must run before the entries are loaded.
  if (IndexLettrage >= n) IndexLettrage = n - 1;
  if (IndexLettrage < 0) IndexLettrage = tlgAvec;
}

bool TGrandLivreRevision::EstTousExAnt() const {
  // Two choices lead to the same view of the history: the all-earlier entry itself, and the
  // comparative whose comparison year is left on "Tous les ex. ant.".
  return (FIndexTsExAnt >= 0 && IndexExercice == FIndexTsExAnt) || (EstComparatif() && IndexAnneeComparaison == 0);
}

std::pair<int32_t, int32_t> TGrandLivreRevision::MoisRevisionExercice(int32_t i) {
  // Month 0 tells callers that there is no such exercise, and they must test it before building a
  // date from the pair.
  if (i < 1 || i > 9 || FinExerciceNMoins(i) == 0) return {0, 0};
  auto [m, a] = MoisRevisionRecule(i);
  // A revision date beyond the end of N is one exercise further away. With N ending 31/12/2023 and
  // a revision date of 31/03/2024, N-1 gives 2024 - 1 - 1, so 03/2022, which lies within N-1; a
  // revision date of 30/06/2023 gives 06/2022.
  if (RevisionApresFinExercice()) --a;
  return {m, a};
}

std::string TGrandLivreRevision::LibelleArreterDateRev() const {
  const int32_t i = IndexExercice;
  const bool unAnterieur = i >= 2 && i != FIndexTsExAnt && i != FIndexTsEx;
  if (DateBalance == tdbRevision && (unAnterieur || (FIndexTsExAnt >= 0 && i == FIndexTsExAnt))) {
    // The all-earlier view shows the month of N-1 because that is the single upper bound its
    // statement applies. A single year uses its own, so "N-2" at index 3 asks for 2.
    const auto [m, a] = MoisRevisionExercice(i == FIndexTsExAnt ? 1 : i - 1);
    if (m != 0) return Format("Arrêter au %.2d/%d", m, a);
  }
  return "Arrêter à la date de révision";
}

std::string TGrandLivreRevision::SuffixeNP1() { return RevisionApresFinExercice() ? "_NP1" : ""; }

// ---- Account --------------------------------------------------------------------------------------------------

void TGrandLivreRevision::LireBalance(const TMemTable& B, bool RequeteHote) {
  TLigneBalanceGL& l = FBalance;
  // The whole row is reset first, so that no figure of the previous account remains where the
  // source lacks a column.
  l = TLigneBalanceGL();
  l.CPT_CODE = Texte(B, "CPT_CODE");
  l.CPT_CATEG = Texte(B, "CPT_CATEG");
  l.CYC_CODE = Texte(B, "CYC_CODE");
  l.BAL_REV = Texte(B, "BAL_REV");
  l.BAL_REV_NP1 = Texte(B, "BAL_REV_NP1");
  l.COL_CODE_REV = Texte(B, "COL_CODE_REV");
  l.COL_CODE_SUP = Texte(B, "COL_CODE_SUP");
  l.COL_CODE_REV_NP1 = Texte(B, "COL_CODE_REV_NP1");
  l.COL_CODE_SUP_NP1 = Texte(B, "COL_CODE_SUP_NP1");
  // The two sources name the same amounts differently: BAL_DEBIT_N in the host's query, BAL_DEB_N
  // in the BALANCE table. Only the prefix changes, so the suffixes below serve both.
  const char* d = RequeteHote ? "BAL_DEBIT_" : "BAL_DEB_";
  const char* c = RequeteHote ? "BAL_CREDIT_" : "BAL_CRE_";
  auto m = [&](const char* Prefixe, const char* Suffixe) { return Montant(B, (std::string(Prefixe) + Suffixe).c_str()); };
  l.BAL_DEB_N = m(d, "N"), l.BAL_CRE_N = m(c, "N");
  l.BAL_DEB_NP1 = m(d, "NP1"), l.BAL_CRE_NP1 = m(c, "NP1");
  l.BAL_DEB_N_REV = m(d, "N_REV"), l.BAL_CRE_N_REV = m(c, "N_REV");
  l.BAL_DEB_NP1_REV = m(d, "NP1_REV"), l.BAL_CRE_NP1_REV = m(c, "NP1_REV");
}

void TGrandLivreRevision::CalculerChampsBalance(TLigneBalanceGL& l) const {
  // Balances are debit minus credit, so a credit balance is negative throughout the model.
  // AfficherTableauSoldes and CalculerResultat depend on that sign.
  l.BAL_SOLDE_N = l.BAL_DEB_N - l.BAL_CRE_N;
  l.BAL_SOLDE_NP1 = l.BAL_DEB_NP1 - l.BAL_CRE_NP1;
  l.BAL_SOLDE_N_REV = l.BAL_DEB_N_REV - l.BAL_CRE_N_REV;
  l.BAL_SOLDE_NP1_REV = l.BAL_DEB_NP1_REV - l.BAL_CRE_NP1_REV;
  const TAnteriorite& a = DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(l.CPT_CODE);
  const bool rev = VueRevision();
  // Slot 0 is N-1 and slot 3 is N-4. The revision or full figures are chosen here, so the NM
  // arrays must be recalculated when the view changes, while the N and N+1 amounts keep both
  // versions side by side.
  for (size_t i = 0; i < 4; ++i) {
    l.BAL_DEB_NM[i] = rev ? a[i].BAL_DEB_REV : a[i].BAL_DEB;
    l.BAL_CRE_NM[i] = rev ? a[i].BAL_CRE_REV : a[i].BAL_CRE;
    l.BAL_SOLDE_NM[i] = rev ? a[i].BAL_SOLDE_REV : a[i].BAL_SOLDE;
  }
  std::unique_ptr<TKELQuery> q =
      Ouvrir("SELECT CPT_LIB, CPT_LETTRABLE, CPT_QTE, CPT_TYPE_TVA, CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = :CPT_CODE",
             {{"CPT_CODE", Variant(l.CPT_CODE)}});
  // An account missing from the chart does not stop the calculation: its label is then the bare
  // code and the options stay empty. ApresLectureBalance reports it at the end.
  const bool present = !q->Eof();
  l.CPT_LIB = present ? Texte(*q, "CPT_LIB") : std::string();
  l.CPT_CODE_LIB = present ? l.CPT_CODE + " - " + l.CPT_LIB : l.CPT_CODE;
  l.CPT_LETTRABLE = present ? Texte(*q, "CPT_LETTRABLE") : std::string();
  l.CPT_QTE = present ? Texte(*q, "CPT_QTE") : std::string();
  l.CPT_TYPE_TVA = present ? Texte(*q, "CPT_TYPE_TVA") : std::string();
  l.CPT_INTRA_COMM = present && Booleen(*q, "CPT_INTRA_COMM");
}

void TGrandLivreRevision::ChargerCompte(const std::string& Compte, bool AvecEcritures) {
  std::unique_ptr<TKELQuery> q = Ouvrir("SELECT * FROM BALANCE WHERE CPT_CODE = :CPT_CODE", {{"CPT_CODE", Variant(Compte)}});
  // The failure comes before LireBalance: CptCode is emptied, while the balance and lines of the
  // previous account are still in place.
  if (q->Eof()) {
    CptCode.clear();
    throw EGestion(Format("Aucun mouvement pour le compte \"%s\" !", Compte));
  }
  LireBalance(*q, false);
  ApresLectureBalance(AvecEcritures);
}

void TGrandLivreRevision::ChargerCompteDepuis(const TMemTable& Balance, bool RequeteHote, bool AvecEcritures) {
  // The row comes from a table the caller already has, which spares the BALANCE query and its "no
  // movement" error.
  LireBalance(Balance, RequeteHote);
  ApresLectureBalance(AvecEcritures);
}

void TGrandLivreRevision::ApresLectureBalance(bool AvecEcritures) {
  CalculerChampsBalance(FBalance);
  // The entry statements bind CptCode, so it must be set before ChargerEcritures is called below.
  CptCode = FBalance.CPT_CODE;
  FTronqueN = FTronqueNmx10000 = FTronqueNmx50000 = false;
  // Each account starts again with its line caps on, even if they had been lifted for the previous
  // one.
  LimiterNbLigneN = LimiterNbLigneNmx = true;
  ChargerChoixLettrage();
  AfficherTableauSoldes();
  CalculerResultat();
  if (AvecEcritures) ChargerEcritures();
  std::unique_ptr<TKELQuery> c =
      Ouvrir("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :CPT_CODE", {{"CPT_CODE", Variant(CptCode)}});
  // The chart is checked last, so the balance, the table and any lines asked for are already
  // loaded when this exception leaves.
  if (c->Eof()) throw EGestion(Format("Compte \"%s\" non trouvé !", CptCode));
}

void TGrandLivreRevision::AfficherTableauSoldes() {
  TTableauSoldes& t = FTableauSoldes;
  t = TTableauSoldes();
  const char* const titres[] = {"Période", "Débit", "Crédit", "Solde", "Variation", "Variation en %"};
  for (size_t c = 0; c < 6; ++c) t[0][c].Texte = titres[c];
  const TLigneBalanceGL& b = FBalance;
  const bool vue = VueRevision();
  // These two arrays follow the rows of the table (1 is N+1, 2 is N, 3 to 6 are N-1 to N-4) and
  // carry what the variation pass at the end needs.
  std::array<Currency, 7> solde{};
  std::array<bool, 7> sansDonnees{};
  auto remplir = [&](size_t r, Currency Deb, Currency Cre, Currency Solde) {
    t[r][1].Montant = Deb, t[r][2].Montant = Cre, t[r][3].Montant = Solde;
    solde[r] = Solde;
  };
  remplir(1, vue ? b.BAL_DEB_NP1_REV : b.BAL_DEB_NP1, vue ? b.BAL_CRE_NP1_REV : b.BAL_CRE_NP1,
          vue ? b.BAL_SOLDE_NP1_REV : b.BAL_SOLDE_NP1);
  remplir(2, vue ? b.BAL_DEB_N_REV : b.BAL_DEB_N, vue ? b.BAL_CRE_N_REV : b.BAL_CRE_N, vue ? b.BAL_SOLDE_N_REV : b.BAL_SOLDE_N);
  if (vue) {
    const auto [m, a] = MoisRevisionRecule(0);
    t[1][0].Texte = Format(">%.2d/%d", m, a);
    t[2][0].Texte = Format("%.2d/%d", m, a);
  } else {
    t[1][0].Texte = "N+1";
    t[2][0].Texte = "N";
  }
  for (size_t r = 3; r <= 6; ++r) {
    const int32_t i = static_cast<int32_t>(r) - 2;
    if (vue) {
      // The month of the earlier-balance cache's revision figures.
      const TMoisAnneeJour rev = DataModuleBDDCompta().LNMoinsRev(i);
      // Month 0 means there are no revision figures for that year. The row keeps blank amounts and
      // is marked, so that its zeros are not taken for a real balance in the variations.
      if (rev.Mois == 0) {
        t[r][0].Texte = "--/----";
        sansDonnees[r] = true;
        continue;
      }
      t[r][0].Texte = Format("%.2d/%d", rev.Mois, rev.Annee);
    } else {
      t[r][0].Texte = Format("N-%d", i);
    }
    remplir(r, b.BAL_DEB_NM[i - 1], b.BAL_CRE_NM[i - 1], b.BAL_SOLDE_NM[i - 1]);
  }
  const bool classe7 = !b.CPT_CODE.empty() && b.CPT_CODE[0] == '7';
  // Each row is compared with the older one just below. Row 6 has none, so its variation stays
  // blank, and a row without data blanks both its own variation and that of the row above.
  for (size_t r = 1; r <= 5; ++r) {
    if (sansDonnees[r] || sansDonnees[r + 1]) continue;
    const Currency haut = solde[r], bas = solde[r + 1];
    // Class 7 accounts normally have a credit, hence negative, balance, so the difference is
    // reversed to show growth as positive. Going from -100 to -150 gives -100 - (-150) = 50, and
    // the percentage is -50 / -100 = 50 % with no reversal.
    t[r][4].Montant = classe7 ? bas - haut : haut - bas;
    // With a zero older balance the percentage is set to zero, which avoids the division.
    t[r][5].Montant = bas == Currency() ? Currency() : Currency::DepuisDouble((haut - bas).EnDouble() / bas.EnDouble() * 100);
  }
}

void TGrandLivreRevision::CalculerResultat() {
  const Currency r = ResultatExercice(VueRevision());
  // The result follows the debit-minus-credit sign, so a profit is negative: -1200 shows as
  // "Bénéfice" 1200. A result of exactly zero also counts as a profit.
  FResultat.Benefice = r <= Currency();
  FResultat.Libelle = FResultat.Benefice ? "Bénéfice" : "Perte";
  FResultat.Montant = r < Currency() ? -r : r;
}

// ---- Period ------------------------------------------------------------------------------------------------------

void TGrandLivreRevision::ValiderDateDebut(const std::string& T) {
  TDateTime d = 0;
  // The text is parsed into a local date first, so an invalid entry throws and leaves the current
  // period unchanged. ValiderDateFin works the same way.
  if (!TryStrToDate(Trim(T), d)) throw EGestion("Date invalide !");
  DateDebut = d;
}

void TGrandLivreRevision::ValiderDateFin(const std::string& T) {
  TDateTime d = 0;
  if (!TryStrToDate(Trim(T), d)) throw EGestion("Date invalide !");
  DateFin = d;
}

// ---- Entry lines ---------------------------------------------------------------------------------------------------

void TGrandLivreRevision::ChargerEcritures() {
  // N/N+1 and N+1 read the current entries alone; an index below the comparative, which is the
  // last of the list, reads the history alone; the comparative reads both. The set that is not
  // shown is emptied so that it does not keep the lines of an earlier choice.
  if (IndexExercice == 0 || IndexExercice == 1) {
    ChargerEcrituresN();
    FLignesNM1.clear();
  } else if (FIndexTsEx < 0 || IndexExercice < FIndexTsEx) {
    FLignesN.clear();
    ChargerEcrituresAnterieures(-1);
  } else {
    ChargerEcrituresN();
    ChargerEcrituresAnterieures(-1);
  }
}

std::string TGrandLivreRevision::ClesTriN(int32_t Colonne) {
  // The trailing keys carry no direction mark, so they stay ascending when the leading key is
  // reversed. Ending on LE_CODE gives lines with equal values a fixed order, on which the running
  // balance depends.
  static const std::string suite = ", ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_NATURE, JOURNAL.JNL_CODE, LE_CODE";
  static const std::string suiteSansAnnee = ", ECR_MOIS, LE_JOUR, JNL_NATURE, JOURNAL.JNL_CODE, LE_CODE";
  switch (Colonne) {
    case 0:
      return "ECR_ANNEE %0:s, ECR_MOIS %0:s, LE_JOUR %0:s, JNL_NATURE, JOURNAL.JNL_CODE, LIGNE_ECRITURE.ECR_CODE, LE_CODE";
    case 1: return "JNL_NATURE %0:s, JOURNAL.JNL_CODE %0:s, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_CODE";
    case 2: return "LE_PIECE %0:s" + suite;
    case 3: return "LE_FACTURE %0:s" + suite;
    case 4: return "LE_LIB %0:s" + suite;
    case 6: return "LE_DEB_PIV %0:s" + suite;
    case 7: return "LE_LET %0:s" + suite;
    case 8: return "LE_CRE_PIV %0:s" + suite;
    case 11: return "TVA_CODE %0:s" + suite;
    case 12: return "LE_REGL %0:s" + suite;
    case 13: return "ECR_MON %0:s" + suite;
    case 14: return "LE_TAUX %0:s" + suite;
    case 15: return "LE_QTE %0:s" + suite;
    case 16: return "LIGNE_ECRITURE.UN_CODE %0:s" + suite;
    case 17: return "LE_QTE2 %0:s" + suite;
    case 18: return "LIGNE_ECRITURE.UN_CODE2 %0:s" + suite;
    case 20: return "IIf(LE_CRE_PIV=0, LE_DEB_PIV, LE_CRE_PIV) %0:s" + suite;
    case 21: return "IIf(LE_CRE_ORG=0, LE_DEB_ORG, LE_CRE_ORG) %0:s" + suite;
    case 22: return "LE_CHAMP_LIBRE1 %0:s" + suiteSansAnnee;
    case 24: return "LE_RAPP %0:s" + suite;
    case 25: return "LE_CHAMP_LIBRE2 %0:s" + suiteSansAnnee;
    case 26: return "ECR_IVOLTA %0:s" + suite;
    // An empty string stands for a column without a sort key.
    default: return std::string();
  }
}

void TGrandLivreRevision::ChargerEcrituresN() {
  // A parameter is added next to the clause that names it, and the two must stay together: the
  // date clauses below are optional and so are their values.
  TParametres p{{"CPT_CODE", Variant(CptCode)}};
  std::vector<std::string> l(7);
  l[0] = LimiterNbLigneN ? Format("SELECT TOP %d ", NbLignesLimiteGL) : "SELECT ";
  l[1] = "LIGNE_ECRITURE.ECR_CODE AS ECR_CODE, LE_CODE, LE_JOUR, LE_PIECE, LE_FACTURE, LE_LET, CPT_CODE, LE_LIB, LE_LETP1, LE_REGL, "
         "TVA_CODE, ECR_IVOLTA, ECR_STATUT, LE_DEB_PIV, LE_CRE_PIV, (LE_DEB_PIV - LE_CRE_PIV) AS LE_SOLDE, ECR_MOIS, ";
  l[2] = "ECR_ANNEE, ECR_MON, ECR_REF, LE_DEB_ORG, LE_CRE_ORG, LE_LET_PARTIEL, IIf(LE_CRE_PIV=0, LE_DEB_PIV, LE_CRE_PIV) AS "
         "MONTANT_PIV, IIf(LE_CRE_ORG=0, LE_DEB_ORG, LE_CRE_ORG) AS MONTANT_ORG, JOURNAL.JNL_CODE AS JNL_CODE, LE_QTE, "
         "LIGNE_ECRITURE.UN_CODE AS UN_CODE, JNL_TYPE, JNL_NATURE, ";
  l[3] = "ECR_GED, LE_GED, ECR_COL_BLOQUE, LE_RAPP, LE_TAUX, ECR_URL, LE_URL, ECR_NOTE, LE_NOTE, ECR_DATE_SAI, ECR_COL_SAI, "
         "ECR_DATE_VAL, ECR_COL_VAL, UN_DEC, ECR_VERIF, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2, LE_QTE2, LIGNE_ECRITURE.UN_CODE2 AS UN_CODE2 ";
  l[4] = "FROM (JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON "
         "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) LEFT JOIN UNITE ON LIGNE_ECRITURE.UN_CODE = UNITE.UN_CODE ";

  std::string w = "WHERE (CPT_CODE = :CPT_CODE)";
  // An unlettered line may hold either null or an empty string, so both are tested. The
  // next-exercise and partial choices widen this condition with further lines; "Avec" adds no
  // condition.
  if (IndexLettrage == tlgSans) w += " AND ((LE_LET IS NULL) OR (LE_LET = \"\"))";
  else if (IndexLettrage == tlgExerciceSuivant)
    w += " AND ((LE_LET IS NULL) OR (LE_LET = \"\") OR (LE_LETP1 = TRUE) OR (LE_LET_PARTIEL = TRUE))";
  else if (IndexLettrage == tlgPartiel) w += " AND ((LE_LET IS NULL) OR (LE_LET = \"\") OR (LE_LET_PARTIEL = TRUE))";
  if (IndexEcrVerif == tvgVerifiees) w += " AND (ECR_VERIF = \"O\")";
  else if (IndexEcrVerif == tvgNonVerifiees) w += " AND ((ECR_VERIF IS NULL) OR (ECR_VERIF <> \"O\"))";
  bool apresFinN = false, avantRevision = false;
  // In the N+1 view, a start date typed before the end of N is replaced by "after the end of N".
  // With N ending 31/12/2023, a start of 01/12/2023 still shows nothing before 01/01/2024, while
  // 01/02/2024 goes through the ordinary lower bound below.
  if (IndexExercice == 1 && FinExercice() > DateDebut) {
    w += Format(" AND (%s > :FIN_N)", DateLigneN);
    p.emplace_back("FIN_N", Variant(VarDate{FinExercice()}));
    apresFinN = true;
  }
  // The revision date takes the place of the end date when it is the earlier of the two, and the
  // flag then keeps DATE_FIN out of the statement.
  if (ArreterDateRev && DateRevision() < DateFin) {
    w += Format(" AND (%s <= :DATE_REV)", DateLigneN);
    p.emplace_back("DATE_REV", Variant(VarDate{DateRevision()}));
    avantRevision = true;
  }
  // Simulated entries are left out of these two views. The null test is needed because in SQL a
  // null reference compared with <> is not true, and ordinary entries without a reference would
  // disappear.
  if (IndexExercice == 0 || EstComparatif())
    w += " AND ((ECR_REF IS NULL) OR ((ECR_REF <> \"SIMU_REP\") AND (ECR_REF <> \"SIMU_EXT\")))";
  // For the comparative, DateDebut and DateFin also span the earlier years, so they do not bound
  // the current entries.
  const bool periode = IndexExercice != FIndexTsExAnt && IndexExercice != FIndexTsEx;
  if (!apresFinN && periode) {
    w += Format(" AND (%s >= :DATE_DEB)", DateLigneN);
    p.emplace_back("DATE_DEB", Variant(VarDate{DateDebut}));
  }
  if (!avantRevision && periode) {
    w += Format(" AND (%s <= :DATE_FIN)", DateLigneN);
    p.emplace_back("DATE_FIN", Variant(VarDate{DateFin}));
  }
  w += ConditionOrigines(ChoixOrigineEcr, false);
  l[5] = w + " ";
  // A sort column that these lines cannot use falls back to the date, and TriEnCours is changed to
  // match so that it agrees with the real order.
  if (!ColonneTriableN(TriEnCours)) TriEnCours = 0;
  l[6] = "ORDER BY " + StringReplace(ClesTriN(TriEnCours), "%0:s", TriDecroissantN ? " DESC" : "", rfReplaceAll);
  FRequeteN = l;

  std::unique_ptr<TKELQuery> q = Ouvrir(Joindre(l), p);
  if (SurDebutChargement) SurDebutChargement(TexteChargement(false), q->RecordCount());
  // The old lines are cleared once the new statement has opened; if it throws, they are still
  // there.
  FLignesN.clear();
  FListeEcrVerif.clear();
  Currency cumul;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneGLN e;
    e.ECR_CODE = Entier(*q, "ECR_CODE"), e.LE_CODE = Entier(*q, "LE_CODE"), e.LE_JOUR = Entier(*q, "LE_JOUR");
    e.ECR_MOIS = Entier(*q, "ECR_MOIS"), e.ECR_ANNEE = Entier(*q, "ECR_ANNEE"), e.ECR_STATUT = Entier(*q, "ECR_STATUT");
    e.LE_PIECE = Texte(*q, "LE_PIECE"), e.LE_FACTURE = Texte(*q, "LE_FACTURE"), e.LE_LET = Texte(*q, "LE_LET");
    e.CPT_CODE = Texte(*q, "CPT_CODE"), e.LE_LIB = Texte(*q, "LE_LIB"), e.LE_REGL = Texte(*q, "LE_REGL");
    e.TVA_CODE = Texte(*q, "TVA_CODE"), e.ECR_MON = Texte(*q, "ECR_MON"), e.ECR_REF = Texte(*q, "ECR_REF");
    e.LE_LETP1 = Booleen(*q, "LE_LETP1"), e.LE_LET_PARTIEL = Booleen(*q, "LE_LET_PARTIEL");
    e.ECR_IVOLTA = Date(*q, "ECR_IVOLTA"), e.LE_RAPP = Date(*q, "LE_RAPP");
    e.ECR_DATE_SAI = Date(*q, "ECR_DATE_SAI"), e.ECR_DATE_VAL = Date(*q, "ECR_DATE_VAL");
    e.LE_DEB_PIV = Montant(*q, "LE_DEB_PIV"), e.LE_CRE_PIV = Montant(*q, "LE_CRE_PIV");
    e.LE_SOLDE = e.LE_DEB_PIV - e.LE_CRE_PIV;
    e.LE_DEB_ORG = Montant(*q, "LE_DEB_ORG"), e.LE_CRE_ORG = Montant(*q, "LE_CRE_ORG");
    e.MONTANT_PIV = e.LE_CRE_PIV == Currency() ? e.LE_DEB_PIV : e.LE_CRE_PIV;
    e.MONTANT_ORG = e.LE_CRE_ORG == Currency() ? e.LE_DEB_ORG : e.LE_CRE_ORG;
    e.JNL_CODE = Texte(*q, "JNL_CODE"), e.UN_CODE = Texte(*q, "UN_CODE"), e.JNL_TYPE = Texte(*q, "JNL_TYPE");
    e.ECR_GED = Texte(*q, "ECR_GED"), e.LE_GED = Texte(*q, "LE_GED"), e.ECR_COL_BLOQUE = Texte(*q, "ECR_COL_BLOQUE");
    e.ECR_URL = Texte(*q, "ECR_URL"), e.LE_URL = Texte(*q, "LE_URL"), e.ECR_NOTE = Texte(*q, "ECR_NOTE");
    e.LE_NOTE = Texte(*q, "LE_NOTE"), e.ECR_COL_SAI = Texte(*q, "ECR_COL_SAI"), e.ECR_COL_VAL = Texte(*q, "ECR_COL_VAL");
    e.ECR_VERIF = Texte(*q, "ECR_VERIF"), e.LE_CHAMP_LIBRE1 = Texte(*q, "LE_CHAMP_LIBRE1");
    e.LE_CHAMP_LIBRE2 = Texte(*q, "LE_CHAMP_LIBRE2"), e.UN_CODE2 = Texte(*q, "UN_CODE2");
    e.JNL_NATURE = Entier(*q, "JNL_NATURE"), e.UN_DEC = Entier(*q, "UN_DEC");
    e.LE_QTE = Reel(*q, "LE_QTE"), e.LE_QTE2 = Reel(*q, "LE_QTE2"), e.LE_TAUX = Reel(*q, "LE_TAUX");
    e.LE_DATE = DateValide(e.ECR_ANNEE, e.ECR_MOIS, e.LE_JOUR);
    cumul = cumul + e.LE_SOLDE;
    // The running balance follows the order of the statement, so the same line has another value
    // under another sort. Balances of 100 then -40 give 100 and 60.
    e.LE_SOLDE_CUM = cumul;
    // The star marks lettering with the next exercise: "AB" becomes "AB*". The result is cut at
    // six characters, star included.
    e.LE_LET_AFF = (e.LE_LET + (e.LE_LETP1 ? "*" : "")).substr(0, 6);
    e.PrixUnit = PrixUnitaire(QuantitesOffertes, e.LE_SOLDE, e.LE_QTE);
    if (e.ECR_VERIF == "O") FListeEcrVerif.push_back(e.ECR_CODE);
    FLignesN.push_back(std::move(e));
    if (SurLigneChargee) SurLigneChargee();
  }
  // An entry with several lines on the account is added once per line. std::unique removes only
  // neighbouring duplicates, so the list has to be sorted first.
  std::sort(FListeEcrVerif.begin(), FListeEcrVerif.end());
  FListeEcrVerif.erase(std::unique(FListeEcrVerif.begin(), FListeEcrVerif.end()), FListeEcrVerif.end());
  // A number of lines equal to the cap is taken as the sign that the cap cut the list.
  FTronqueN = LimiterNbLigneN && static_cast<int32_t>(FLignesN.size()) == NbLignesLimiteGL;
  FLeCodeDateRevision = 0;
  const TDateTime r = DateRevision();
  for (const TLigneGLN& e : FLignesN) {
    if (!e.LE_DATE) continue;
    // This finds the first line on the far side of the revision date in the order shown. For 30/06
    // and dates 28/06, 30/06, 02/07 it is the line of 02/07; in descending order it is that of
    // 30/06. Lines without a date are passed over, and 0 means that no line was found.
    if (TriDecroissantN ? *e.LE_DATE <= r : *e.LE_DATE > r) {
      FLeCodeDateRevision = e.LE_CODE;
      break;
    }
  }
}

void TGrandLivreRevision::ChargerEcrituresAnterieures(int32_t Tri) {
  FListeRuptureNmx.clear();
  FListeRuptureHLE.clear();
  FListeRuptureHLEDecroissant.clear();
  FCoupuresNM1.clear();
  FTronqueNmx10000 = FTronqueNmx50000 = false;
  // These choices have no history: the statement is emptied with the lines, which makes a later
  // TrierEcrituresAnterieures return false.
  if (IndexExercice == 0 || IndexExercice == 1) {
    FLignesNM1.clear();
    FRequeteNM1.clear();
    return;
  }
  const bool tous = EstTousExAnt();
  const bool revision = DateBalance == tdbRevision;
  TParametres p{{"CPT_CODE", Variant(CptCode)}};
  std::string dates;
  if (!tous) {
    int32_t i = 0;
    TDateTime deb = DateDebut, fin = DateFin;
    // The comparative takes the full exercise chosen for comparison, whereas a single year keeps
    // DateDebut and DateFin, which the user may have typed.
    if (EstComparatif()) {
      i = IndexAnneeComparaison;
      deb = DebutExerciceNMoins(i), fin = FinExerciceNMoins(i);
    } else {
      i = IndexExercice - 1;
    }
    const auto [m, a] = MoisRevisionExercice(i);
    std::optional<TDateTime> coupure;
    if (m != 0) {
      // The cutoff is the end of the revision month moved into that exercise: 06/2023 gives
      // 30/06/2022 for N-1. It is stored even when the lines are not stopped there, as the break
      // between before and after is placed on it.
      coupure = FinDuMois(m, a);
      FCoupuresNM1.push_back(*coupure);
    }
    // The cutoff can shorten the period but not lengthen it: an end date typed earlier stays as it
    // is.
    if (revision && ArreterDateRev && coupure && *coupure < fin) fin = *coupure;
    dates = Format("AND (%s >= :DATE_DEB) AND (%s <= :DATE_FIN)", DateLigneNM1, DateLigneNM1);
    p.emplace_back("DATE_DEB", Variant(VarDate{deb}));
    p.emplace_back("DATE_FIN", Variant(VarDate{fin}));
  } else {
    const auto [m1, a1] = MoisRevisionExercice(1);
    // Breaks make sense only between lines in date order, so no cutoff is prepared for a load
    // sorted on another column.
    if (Tri == -1 || Tri == 0) {
      // The cutoffs go from the most recent to the oldest, and ExecuterNM1 depends on this order
      // because it takes the oldest from the back. The first missing exercise ends the list.
      for (int32_t i = 1; i <= 9; ++i) {
        if (revision) {
          const auto [m, a] = MoisRevisionExercice(i);
          if (m == 0) break;
          FCoupuresNM1.push_back(FinDuMois(m, a));
        } else {
          if (FinExerciceNMoins(i) == 0) break;
          FCoupuresNM1.push_back(FinExerciceNMoins(i));
        }
      }
    }
    // Stopped at the revision date, the all-earlier view has this one upper bound and no lower
    // one, so the years before N-1 come in full.
    if (ArreterDateRev && revision && IndexExercice == FIndexTsExAnt && m1 != 0) {
      dates = Format("AND (%s <= :DATE_REV)", DateLigneNM1);
      p.emplace_back("DATE_REV", Variant(VarDate{FinDuMois(m1, a1)}));
    } else {
      // Otherwise the period is applied to every year by its day and month, the years of the two
      // dates being ignored. From 10/03 to 15/06, a line of 05/04 passes in any year; one of 05/03
      // is refused, since the day is tested in the first and last months alone.
      int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
      DecodeDate(DateDebut, ad, md, jd);
      DecodeDate(DateFin, af, mf, jf);
      dates = "AND ((HE_MOIS >= :MOIS_DEB) AND (HE_MOIS <= :MOIS_FIN) AND ((HE_MOIS <> :MOIS_DEB) OR (HLE_JOUR >= :JOUR_DEB)) "
              "AND ((HE_MOIS <> :MOIS_FIN) OR (HLE_JOUR <= :JOUR_FIN)))";
      p.emplace_back("MOIS_DEB", Variant(int64_t{md}));
      p.emplace_back("MOIS_FIN", Variant(int64_t{mf}));
      p.emplace_back("JOUR_DEB", Variant(int64_t{jd}));
      p.emplace_back("JOUR_FIN", Variant(int64_t{jf}));
    }
  }
  for (TDateTime c : FCoupuresNM1) FListeRuptureNmx.push_back(DateToStr(c));

  std::string cap;
  // Lifting the ordinary cap still leaves a larger one for the all-earlier view; a single year
  // then has no TOP at all.
  if (LimiterNbLigneNmx) cap = Format("TOP %d", NbLignesLimiteGL);
  else if (tous) cap = Format("TOP %d", NbLignesLimiteTousExAnt);
  std::vector<std::string> l;
  l.push_back(Format(
      "SELECT %s HE_ANNEE, HE_MOIS, HE_REF, HLE_JOUR, HISTO_ECRITURE.JNL_CODE AS JNL_CODE, HLE_PIECE, HLE_FACTURE, HLE_LIB, HLE_DEB_PIV, "
      "HLE_LET, HLE_CRE_PIV, HE_MON, HLE_DEB_ORG, HLE_CRE_ORG, HLE_LETP1, HISTO_ECRITURE.HE_CODE AS HE_CODE, HLE_CODE, (HLE_DEB_PIV - "
      "HLE_CRE_PIV) AS HLE_SOLDE, HE_GED AS ECR_GED, HLE_GED AS LE_GED , HLE_RAPP, HLE_QTE, HISTO_LIGNE_ECRITURE.UN_CODE AS UN_CODE, "
      "HLE_TAUX, TVA_CODE, HE_URL AS ECR_URL, HLE_URL AS LE_URL, HE_NOTE, HLE_NOTE, HLE_REGL, HE_STATUT, HE_DATE_SAI, "
      "HE_COL_SAI, HE_DATE_VAL, HE_COL_VAL, CPT_CODE, UN_DEC, HLE_LET_PARTIEL, IIf(HLE_CRE_PIV=0, HLE_DEB_PIV, HLE_CRE_PIV) "
      "AS HMONTANT_PIV, IIf(HLE_CRE_ORG=0, HLE_DEB_ORG, HLE_CRE_ORG) AS HMONTANT_ORG, HLE_QTE2, "
      "HISTO_LIGNE_ECRITURE.UN_CODE2 AS UN_CODE2, HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2 FROM (HISTO_ECRITURE INNER JOIN "
      "HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) LEFT JOIN UNITE ON "
      "HISTO_LIGNE_ECRITURE.UN_CODE = UNITE.UN_CODE",
      cap));
  std::string c = "WHERE (CPT_CODE = :CPT_CODE) ";
  if (IndexLettrage == tlgSans) c += "AND ((HLE_LET IS NULL) OR (HLE_LET = \"\")) ";
  else if (IndexLettrage == tlgExerciceSuivant) c += "AND ((HLE_LET IS NULL) OR (HLE_LET = \"\") OR (HLE_LETP1 = TRUE)) ";
  else if (IndexLettrage == tlgPartiel) c += "AND ((HLE_LET IS NULL) OR (HLE_LET = \"\") OR (HLE_LET_PARTIEL = TRUE)) ";
  l.push_back(c);
  const std::string origines = ConditionOrigines(ChoixOrigineEcr, true);
  if (!origines.empty()) l.push_back(origines.substr(1));
  l.push_back(dates);
  // The position is recorded because the origins piece is optional: ORDER BY is at 3 without it
  // and at 4 with it. Any piece added after this point would make a re-sort overwrite the wrong
  // one.
  FIndexLigneOrderByNmx = static_cast<int32_t>(l.size());
  l.push_back(Tri == -1 ? "ORDER BY DateSerial(HE_ANNEE, HE_MOIS, HLE_JOUR), HLE_LIB, HLE_CODE" : OrderByTrieNm1(Tri));
  FRequeteNM1 = l;
  // The values are kept with the text so that a re-sort can run the same statement again without
  // rebuilding its conditions.
  FParamsNM1 = p;
  // The first pass of a fresh load reads the lines in ascending date order and finds the breaks.
  ExecuterNM1(Tri == -1 || Tri == 0);
  if (Tri == -1) {
    // Without its arrow the date title makes the sort below ascending. That call runs the
    // statement a second time, with the usual sort keys, and puts the arrow back.
    FTitresNM1[0] = "Date";
    TrierEcrituresAnterieures(0);
  }
}

// Runs the earlier statement as it stands, fills the lines with their computed fields (the opening-entry filter
// of the all-earlier view applied) and, with CalculerRuptures, the break lists.
void TGrandLivreRevision::ExecuterNM1(bool CalculerRuptures) {
  std::unique_ptr<TKELQuery> q = Ouvrir(Joindre(FRequeteNM1), FParamsNM1);
  const bool tous = EstTousExAnt();
  const int32_t n = q->RecordCount();
  // The count is that of the rows read, taken before opening entries are dropped below, so it can
  // be compared with the cap. LimiterNbLigneNmx decides which of the two flags may be raised.
  FTronqueNmx50000 = tous && !LimiterNbLigneNmx && n == NbLignesLimiteTousExAnt;
  FTronqueNmx10000 = LimiterNbLigneNmx && n == NbLignesLimiteGL;
  if (SurDebutChargement) SurDebutChargement(TexteChargement(tous), n);
  const auto journaux = Journaux();
  const bool ruptures = CalculerRuptures && (DateBalance == tdbRevision || tous);
  // This is a copy because cutoffs are removed as the lines pass them, while FCoupuresNM1 keeps
  // the full list.
  std::vector<TDateTime> restantes = FCoupuresNM1;
  std::string premierRun = "0", premierRunPrecedent = "0";
  std::optional<TDateTime> datePrecedente;
  bool premiere = true;
  FLignesNM1.clear();
  FSoldeCumuleNM1 = Currency();
  for (q->First(); !q->Eof(); q->Next()) {
    if (SurLigneChargee) SurLigneChargee();
    TLigneGLNM1 e;
    e.HE_ANNEE = Entier(*q, "HE_ANNEE"), e.HE_MOIS = Entier(*q, "HE_MOIS"), e.HLE_JOUR = Entier(*q, "HLE_JOUR");
    e.HE_CODE = Entier(*q, "HE_CODE"), e.HLE_CODE = Entier(*q, "HLE_CODE"), e.HE_STATUT = Entier(*q, "HE_STATUT");
    e.UN_DEC = Entier(*q, "UN_DEC");
    e.HE_REF = Texte(*q, "HE_REF"), e.JNL_CODE = Texte(*q, "JNL_CODE"), e.HLE_PIECE = Texte(*q, "HLE_PIECE");
    e.HLE_FACTURE = Texte(*q, "HLE_FACTURE"), e.HLE_LIB = Texte(*q, "HLE_LIB"), e.HLE_LET = Texte(*q, "HLE_LET");
    e.HE_MON = Texte(*q, "HE_MON"), e.ECR_GED = Texte(*q, "ECR_GED"), e.LE_GED = Texte(*q, "LE_GED");
    e.UN_CODE = Texte(*q, "UN_CODE"), e.TVA_CODE = Texte(*q, "TVA_CODE"), e.ECR_URL = Texte(*q, "ECR_URL");
    e.LE_URL = Texte(*q, "LE_URL"), e.HE_NOTE = Texte(*q, "HE_NOTE"), e.HLE_NOTE = Texte(*q, "HLE_NOTE");
    e.HLE_REGL = Texte(*q, "HLE_REGL"), e.HE_COL_SAI = Texte(*q, "HE_COL_SAI"), e.HE_COL_VAL = Texte(*q, "HE_COL_VAL");
    e.CPT_CODE = Texte(*q, "CPT_CODE"), e.UN_CODE2 = Texte(*q, "UN_CODE2");
    e.HLE_CHAMP_LIBRE1 = Texte(*q, "HLE_CHAMP_LIBRE1"), e.HLE_CHAMP_LIBRE2 = Texte(*q, "HLE_CHAMP_LIBRE2");
    e.HLE_LETP1 = Booleen(*q, "HLE_LETP1"), e.HLE_LET_PARTIEL = Booleen(*q, "HLE_LET_PARTIEL");
    e.HLE_RAPP = Date(*q, "HLE_RAPP"), e.HE_DATE_SAI = Date(*q, "HE_DATE_SAI"), e.HE_DATE_VAL = Date(*q, "HE_DATE_VAL");
    e.HLE_DEB_PIV = Montant(*q, "HLE_DEB_PIV"), e.HLE_CRE_PIV = Montant(*q, "HLE_CRE_PIV");
    e.HLE_SOLDE = e.HLE_DEB_PIV - e.HLE_CRE_PIV;
    e.HLE_DEB_ORG = Montant(*q, "HLE_DEB_ORG"), e.HLE_CRE_ORG = Montant(*q, "HLE_CRE_ORG");
    e.HMONTANT_PIV = e.HLE_CRE_PIV == Currency() ? e.HLE_DEB_PIV : e.HLE_CRE_PIV;
    e.HMONTANT_ORG = e.HLE_CRE_ORG == Currency() ? e.HLE_DEB_ORG : e.HLE_CRE_ORG;
    e.HLE_QTE = Reel(*q, "HLE_QTE"), e.HLE_QTE2 = Reel(*q, "HLE_QTE2"), e.HLE_TAUX = Reel(*q, "HLE_TAUX");
    e.HLE_DATE = DateValide(e.HE_ANNEE, e.HE_MOIS, e.HLE_JOUR);
    // The history statement does not join the journals, so type and nature come from the map. A
    // journal that no longer exists gives an empty type and nature -1, and its lines are kept.
    const auto j = journaux.find(e.JNL_CODE);
    e.JNL_TYPE = j == journaux.end() ? std::string() : j->second.first;
    const int32_t nature = j == journaux.end() ? -1 : j->second.second;
    // Opening entries show only on the first day of the oldest exercise.
    if (tous && nature == 0 && !(e.HLE_DATE && *e.HLE_DATE == FDateDebExAncien)) continue;
    e.NUM_EXERCICE = e.HLE_DATE ? IndiceExerciceDate(*e.HLE_DATE) : -1;
    e.HLE_LET_AFF = (e.HLE_LET + (e.HLE_LETP1 ? "*" : "")).substr(0, 6);
    e.PrixUnit = PrixUnitaire(QuantitesOffertes, e.HLE_SOLDE, e.HLE_QTE);
    if (ruptures && e.HLE_DATE) {
      // A new date starts a new run: premierRun is the first line of the current day and
      // premierRunPrecedent that of the day before it in the list. Both are needed because a break
      // is known only once the next day begins.
      if (premiere || !datePrecedente || *datePrecedente != *e.HLE_DATE) {
        premierRunPrecedent = premierRun;
        premierRun = std::to_string(e.HLE_CODE);
      }
      if (!restantes.empty() && *e.HLE_DATE > restantes.back()) {
        if (!premiere) {
          FListeRuptureHLE.push_back(std::to_string(e.HLE_CODE));
          FListeRuptureHLEDecroissant.push_back(premierRunPrecedent);
        }
        while (!restantes.empty() && *e.HLE_DATE > restantes.back()) restantes.pop_back();
      }
      datePrecedente = e.HLE_DATE;
    }
    premiere = false;
    // Opening entries skipped above do not reach this total; the balances they carry forward come
    // from movements that the all-earlier view already adds up.
    FSoldeCumuleNM1 = FSoldeCumuleNM1 + e.HLE_SOLDE;
    e.HLE_SOLDE_CUM = FSoldeCumuleNM1;
    FLignesNM1.push_back(std::move(e));
  }
}

std::string TGrandLivreRevision::TexteChargement(bool Anterieurs) const {
  const std::string choix = IndexExercice >= 0 && IndexExercice < static_cast<int32_t>(FChoixExercice.size())
                                ? FChoixExercice[IndexExercice]
                                : std::string();
  return "Chargement des écritures " + (Anterieurs ? std::string("antérieurs") : choix) + "...";
}

bool TGrandLivreRevision::ColonneTriableNM1(int32_t Colonne) {
  // These four columns have no key in OrderByTrieNm1. The running balance (10) and unit price (19)
  // are calculated after reading, so the database has nothing to sort them on.
  return Colonne >= 0 && Colonne < 25 && Colonne != 5 && Colonne != 9 && Colonne != 10 && Colonne != 19;
}

const std::array<std::string, 25>& TGrandLivreRevision::TitresDefautNM1() {
  // The position in this array is the column number used by the sort keys, so inserting a title
  // means renumbering ColonneTriableNM1, OrderByTrieNm1 and the fixed positions 6, 7 and 8.
  static const std::array<std::string, 25> t = {
      "Date",       "Jnl",        "Pièce", "Facture",       "Libellé",      "Nte.",     "Débit",        "Lettrage",
      "Crédit",     "G.",         "Solde cumulé", "Code TVA", "Rgl.",       "D.",       "Tx",           "Quantité 1",
      "U. 1",       "Quantité 2", "U. 2",  "Prix Unitaire", "Montant",      "Montant org.", "Saisie libre 1",
      "Saisie libre 2", "Rappro. le"};
  return t;
}

std::string TGrandLivreRevision::OrderByTrieNm1(int32_t Colonne) {
  const std::string& titre = Colonne >= 0 && Colonne < 25 ? FTitresNM1[Colonne] : std::string();
  // The title still shows the previous sort at this point: ending in ">" it was ascending, so this
  // one is descending. It must therefore be read before TrierEcrituresAnterieures writes the new
  // arrow.
  const bool desc = !titre.empty() && titre.back() == '>';
  FTrieCroissant = !desc;
  const char* const sens = desc ? "DESC" : "ASC";
  const char* cle = nullptr;
  switch (Colonne) {
    case 0: return Format("ORDER BY DateSerial(HE_ANNEE, HE_MOIS, HLE_JOUR) %s, HLE_LIB, HISTO_ECRITURE.HE_CODE, HLE_CODE", sens);
    case 1: cle = "HISTO_ECRITURE.JNL_CODE"; break;
    case 2: cle = "HLE_PIECE"; break;
    case 3: cle = "HLE_FACTURE"; break;
    case 4: cle = "HLE_LIB"; break;
    case 6: cle = "HLE_DEB_PIV"; break;
    case 7: cle = "HLE_LET"; break;
    case 8: cle = "HLE_CRE_PIV"; break;
    case 11: cle = "TVA_CODE"; break;
    case 12: cle = "HLE_REGL"; break;
    case 13: cle = "HE_MON"; break;
    case 14: cle = "HLE_TAUX"; break;
    case 15: cle = "HLE_QTE"; break;
    case 16: cle = "HISTO_LIGNE_ECRITURE.UN_CODE"; break;
    case 17: cle = "HLE_QTE2"; break;
    case 18: cle = "HISTO_LIGNE_ECRITURE.UN_CODE2"; break;
    case 20: cle = "IIf(HLE_CRE_PIV=0, HLE_DEB_PIV, HLE_CRE_PIV)"; break;
    case 21: cle = "IIf(HLE_CRE_ORG=0, HLE_DEB_ORG, HLE_CRE_ORG)"; break;
    case 22: cle = "HLE_CHAMP_LIBRE1"; break;
    case 23: cle = "HLE_CHAMP_LIBRE2"; break;
    case 24: cle = "HLE_RAPP"; break;
    default: return Format("ORDER BY DateSerial(HE_ANNEE, HE_MOIS, HLE_JOUR) %s, HLE_CODE", sens);
  }
  return Format("ORDER BY %s %s, HLE_CODE", cle, sens);
}

bool TGrandLivreRevision::TrierEcrituresAnterieures(int32_t Colonne) {
  if (!ColonneTriableNM1(Colonne)) return false;
  FTriEnCoursNM1 = Colonne;
  // Without a loaded statement there is nothing to sort again. The column has been noted in
  // FTriEnCoursNM1 all the same.
  if (FIndexLigneOrderByNmx < 0 || FIndexLigneOrderByNmx >= static_cast<int32_t>(FRequeteNM1.size())) return false;
  // The old title is saved before the reset below, since it decides the new arrow.
  const std::string ancien = FTitresNM1[Colonne];
  FRequeteNM1[FIndexLigneOrderByNmx] = OrderByTrieNm1(Colonne);
  // The break lists belong to the load, not to the re-sort.
  const auto hle = FListeRuptureHLE, hleDec = FListeRuptureHLEDecroissant;
  ExecuterNM1(false);
  FListeRuptureHLE = hle, FListeRuptureHLEDecroissant = hleDec;
  // Resetting every title removes the arrow of the column sorted before, so returning to that
  // column starts again in ascending order.
  FTitresNM1 = TitresDefautNM1();
  const std::string monnaie = LibelleMonnaie(MonnaieDossier());
  FTitresNM1[6] = Format("Débit %s", monnaie);
  FTitresNM1[8] = Format("Crédit %s", monnaie);
  const std::string base = Colonne == 7 ? std::string("Let.") : FTitresNM1[Colonne];
  // The arrow follows the direction just applied: "Date" becomes "Date >", then "Date <", then
  // "Date >" again.
  FTitresNM1[Colonne] = base + (!ancien.empty() && ancien.back() == '>' ? " <" : " >");
  FColonneGrasNM1 = Colonne;
  return true;
}

void TGrandLivreRevision::VerifierEcrituresLignes(const std::vector<int32_t>& Codes, bool Verifier) {
  VerifierEcritures(Codes, Verifier, FListeEcrVerif);
}

bool TGrandLivreRevision::LettrageJusquaLignePossible(const std::vector<TLigneGLN>& Lignes, size_t Ligne, Currency Seuil) {
  Currency somme;
  bool ajoutee = false;
  // The sum covers the lines from the top to the chosen one included, so the answer depends on the
  // order shown. An index past the end stops at the last line.
  for (size_t i = 0; i <= Ligne && i < Lignes.size(); ++i) {
    const TLigneGLN& l = Lignes[i];
    // Lines already lettered and simulated ones take no part in the sum.
    if (!l.LE_LET.empty() || l.ECR_REF == "SIMU_REP" || l.ECR_REF == "SIMU_EXT") continue;
    somme += l.LE_DEB_PIV - l.LE_CRE_PIV;
    ajoutee = true;
  }
  if (somme < Currency()) somme = -somme;
  // The absolute balance may equal the threshold. A debit of 120 with credits of 50 and 70 gives 0
  // and passes; with no eligible line the sum is also 0, but the answer is false.
  return ajoutee && !(Seuil < somme);
}

}  // namespace kel
