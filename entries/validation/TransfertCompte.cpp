/*
 * Moves the postings of one account to another, for a whole account or a single entry line, and
 * reassigns budget rows. TransfererCompte first runs its checks and questions without writing,
 * then moves archives, history, current lines, balances, notes, documents and references inside
 * one TEcrituresTransfert, which keeps them only when Terminer is reached. TransfererLigneCompte
 * follows the same pattern for one line and its analytic split. Executer writes to the dossier,
 * and ExecuterWeb repeats part of the statements on the web copy when one is connected. Tables are
 * refreshed after the writes are kept, so that open views read the final state.
 */
#include "entries/validation/TransfertCompte.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "accounting/Analytique.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

constexpr const char* BaseTransfert = "DB_D_COMPTA";

TServicesTransfert& ServicesTransfert() {
  // One set for the whole program, created empty at first use; TransfererLigneCompte falls back on
  // the built-in functions for each service left empty.
  static TServicesTransfert s;
  return s;
}

std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

bool ExisteLigne(const std::string& Requete) { return KELBdd::CompterNbEnregRequete(BaseTransfert, Requete) > 0; }

void Executer(const std::string& Requete) { KELBdd::ExecuterSQL(BaseTransfert, Requete); }

bool WebConnecte() { return DossierWebConnecte(true); }

// The line split along the account's automatic key; false when the account has none.
bool RepartirLigneCleAuto(int32_t LeCode, const std::string& Compte) {
  // The account's automatic key decides: without one nothing is written, and the caller uses the
  // false result to ask for the split by hand.
  const std::string cle = CleRepartitionAutoCompte(Compte);
  if (cle.empty()) return false;
  RepartirAnalytiqueParCle(LeCode, cle);
  return true;
}

void ExecuterWeb(const std::string& Requete) {
  // Does nothing without a web connection, so callers can pair it with Executer without testing
  // first.
  if (WebConnecte()) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
}

// The analytic entry window the program registers (none in the batch program), on the entry loaded into a direct
// generator and positioned on the moved line: the split typed there is stored with the line.
void SaisirAnalytiqueLigne(int32_t EcrCode, int32_t LeCode) {
  const TGenererEcriture::TFenetreSaisieAna& fenetre = TGenererEcriture::FenetreSaisieAna();
  if (!fenetre) return;
  // The generator reads the entry through the module's tables: they must show the line's new account.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE(), DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  TGenererEcriture generateur;
  generateur.ChargerEcriture(EcrCode, false);
  // A negative index means the line is not in the loaded entry; the window is then not opened.
  const int32_t index = generateur.IndiceLigneParCode(LeCode);
  if (index >= 0) fenetre(generateur, index, -1);
}

void AvertirTransfert(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul); }

std::string DateSerialTransfert(TDateTime D) {
  // Writing the date as three numbers avoids any dependence on a text date format: 5 March 2024
  // gives DATESERIAL(2024, 3, 5). The time of day is not carried.
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

std::string Liste(const std::vector<int32_t>& Codes, size_t Debut, size_t Fin) {
  // Joins the codes from Debut up to but not including Fin, so consecutive lists can share a bound
  // without repeating a code.
  std::string r;
  for (size_t i = Debut; i < Fin; ++i) r += (r.empty() ? "" : ", ") + std::to_string(Codes[i]);
  return r;
}

// Runs the statement for the codes, in lists of 500 ("%s" receives the list).
void ParListes(const std::vector<int32_t>& Codes, const std::string& Modele, const std::function<void(const std::string&)>& Faire) {
  // 1200 codes give three statements, of 500, 500 and 200 codes; an empty list runs none, which
  // also avoids an invalid "IN ()". Modele goes through Format, so it must hold exactly one "%s".
  // The lists are separate statements, and it is the caller's open block that makes them succeed
  // or fail together.
  for (size_t i = 0; i < Codes.size(); i += 500) Faire(Format(Modele.c_str(), Liste(Codes, i, std::min(Codes.size(), i + 500)).c_str()));
}

Currency Montant(TKELQuery& Q, const char* Champ) {
  // Null reads as zero, so sums and differences of amounts need no null test.
  const TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

bool Booleen(TKELQuery& Q, const char* Champ) {
  const TField& f = Q.FieldByName(Champ);
  // A null flag counts as false.
  return !f.IsNull() && f.AsBoolean();
}

// An SQL literal of a column's value, for the copies of rows.
std::string LitteralChamp(const TField& Champ) {
  // Null must stay null in the copy, whatever the type, so it is tested before the type is looked
  // at.
  if (Champ.IsNull()) return "NULL";
  switch (Champ.DataType()) {
    case ftBoolean: return Champ.AsBoolean() ? "TRUE" : "FALSE";
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return std::to_string(Champ.AsLargeInt());
    case ftFloat:
    case ftCurrency:
    case ftBCD: return KELValSQL::Double(Champ.AsFloat());
    case ftDate:
    // A zero date stands for "no date" and is written as NULL rather than as a real day.
    case ftDateTime: return Champ.AsDateTime() == 0 ? "NULL" : DateSerialTransfert(Champ.AsDateTime());
    default: return Lit(Champ.AsString());
  }
}

// Copies the rows of the table selected by Clause to the target account, with a new key (greatest + 1)
// when Cle is given (an integer key), else without the automatic key.
void CopierLignesCompte(const std::string& Table, const std::string& Clause, const std::string& Cible,
                        const std::string& Cle, const std::string& CleAuto) {
  // Source and target rows live in the same table, so the source is read completely and the
  // inserts are only collected; running them inside the loop could change the rows being read.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTransfert, "SELECT * FROM " + Table + " WHERE " + Clause);
  int32_t prochain = 0;
  if (!Cle.empty()) {
    std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(BaseTransfert, "SELECT MAX(" + Cle + ") AS M FROM " + Table);
    // An empty table gives a null maximum and starts at 1; with a greatest key of 41, two copied
    // rows get 42 and 43.
    prochain = m->FieldByName("M").IsNull() ? 1 : m->FieldByName("M").AsInteger() + 1;
  }
  TStringList requetes;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string colonnes, valeurs;
    for (int i = 0; i < q->FieldCount(); ++i) {
      const TField& f = *q->Fields()[i];
      const std::string nom = f.FieldName();
      // The automatic key is left out of the column list, so the database gives the copy its own
      // value.
      if (nom == CleAuto) continue;
      colonnes += (colonnes.empty() ? "" : ", ") + nom;
      // The account column receives the target and the key column the next number; the other
      // columns keep the source value.
      if (nom == "CPT_CODE") valeurs += (valeurs.empty() ? "" : ", ") + Lit(Cible);
      else if (nom == Cle) valeurs += (valeurs.empty() ? "" : ", ") + std::to_string(prochain++);
      else valeurs += (valeurs.empty() ? "" : ", ") + LitteralChamp(f);
    }
    requetes.push_back("INSERT INTO " + Table + " (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  // With no row to copy, no block is opened.
  if (requetes.empty()) return;
  // All the copies are kept or none; when a transfer is already open, this block nests inside it.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const std::string& r : requetes) Executer(r);
  bloc.Terminer();
}

// The amounts of the four parts of the current exercises: N up to the revision date, N after it, N+1 up to
// it, N+1 after it; each posted at a date of its own part, so that the balance rows end as a rebuild.
struct TPartsBalance {
  // Indexed by the part number that TCalendrierTransfert::Part returns, 0 to 3; both sides start
  // at zero.
  Currency Debit[4];
  Currency Credit[4];
};

// Splits N and N+1 at the revision date and gives each part a posting date. The revision can cut
// one of the two years at most, so at most three of the four parts are in use at a time. Part and
// DatePart must agree: the date DatePart gives for a part in use has to fall back into that part.
struct TCalendrierTransfert {
  TDateTime DebutN, FinN, FinNp1, Revision;
  bool RevisionDansN, RevisionDansNp1;
  TCalendrierTransfert() {
    DebutN = DebutExercice();
    FinN = FinExercice();
    FinNp1 = FinExerciceNPlus(1);
    Revision = DateRevision();
    // A revision on the last day of N cuts nothing, since no day of N comes after it; N then stays
    // one part.
    RevisionDansN = Revision >= DebutN && Revision < FinN;
    RevisionDansNp1 = Revision > FinN && Revision < FinNp1;
  }
  int Part(TDateTime D) const {
    // With N being 2024 and the revision on 30 June, 30 June falls in part 0 and 1 July in part 1.
    // Without a revision in N, its dates go to part 0.
    if (D <= FinN) return RevisionDansN && D > Revision ? 1 : 0;
    // Part 2 exists only when the revision falls inside N+1; otherwise the whole of N+1 is part 3.
    if (RevisionDansNp1) return D <= Revision ? 2 : 3;
    return 3;
  }
  TDateTime DatePart(int P) const {
    switch (P) {
      case 0: return DebutN;
      case 1: return Revision + 1;
      case 2: return FinN + 1;
      // Part 3 starts the day after the revision when it cuts N+1, or else on the first day of
      // N+1.
      default: return RevisionDansNp1 ? Revision + 1 : FinN + 1;
    }
  }
};

// Takes each part off the origin and adds the same amounts to the target at the same date, so the
// sum of the two accounts does not change: a debit of 300 posts -300 on one and 300 on the other.
// Must run inside the transfer's write block, through its own TMajBalance.
void Poster(TMajBalance& Balance, const std::string& Origine, const std::string& Cible, const TPartsBalance& Parts,
            const TCalendrierTransfert& Cal) {
  for (int p = 0; p < 4; ++p) {
    // Skipped only when debit and credit are both zero; equal debit and credit still have to move,
    // since the two columns are kept separately.
    if (Parts.Debit[p] == Currency() && Parts.Credit[p] == Currency()) continue;
    const TDateTime d = Cal.DatePart(p);
    Balance.MAJBalance(Origine, -Parts.Debit[p], -Parts.Credit[p], d, false, false, true, true);
    Balance.MAJBalance(Cible, Parts.Debit[p], Parts.Credit[p], d, false, false, true, true);
  }
}

// The free-field flags (1 and 2) of an account.
std::pair<bool, bool> ChampsLibres(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTransfert, "SELECT CPT_CH_LIBRE1, CPT_CH_LIBRE2 FROM COMPTE WHERE CPT_CODE = " + Lit(Compte));
  // An account that does not exist counts as having neither free field.
  if (q->IsEmpty()) return {false, false};
  return {Booleen(*q, "CPT_CH_LIBRE1"), Booleen(*q, "CPT_CH_LIBRE2")};
}

bool ChampsLibresGeres() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTransfert, "SELECT PS_CHAMP_LIBRE1_GESTION FROM PARAMETRE_SAISIE");
  // A missing settings row, or a value other than "O", means that free fields are not managed; the
  // warning and the clearing are then both skipped.
  return !q->IsEmpty() && Trim(q->FieldByName("PS_CHAMP_LIBRE1_GESTION").AsString()) == "O";
}

// The clearing of the free fields the target does not manage ("" when none).
std::string EffacerChampsLibres(const std::string& Cible, const char* Prefixe) {
  // The text starts with a comma because it is appended to a SET list that already has an
  // assignment. For a target using only field 1 and the prefix "LE_", the result is ,
  // LE_CHAMP_LIBRE2 = "".
  if (!ChampsLibresGeres()) return "";
  const auto [l1, l2] = ChampsLibres(Cible);
  std::string r;
  if (!l1) r += Format(", %sCHAMP_LIBRE1 = \"\"", Prefixe);
  if (!l2) r += Format(", %sCHAMP_LIBRE2 = \"\"", Prefixe);
  return r;
}

// Brings the codes into memory, so that later statements can still find the rows once CPT_CODE has
// changed and the original condition no longer selects them.
std::vector<int32_t> Codes(const std::string& Requete, const char* Champ) {
  std::vector<int32_t> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTransfert, Requete);
  for (q->First(); !q->Eof(); q->Next()) r.push_back(q->FieldByName(Champ).AsInteger());
  return r;
}

// Merges the origin's monthly archive rows into the target's, then deletes them from the origin.
// The read and the final delete share the same clause, so only rows that were carried over are
// removed. Runs before the lines move, inside the caller's block.
void TransfererArchives(const std::string& O, const std::string& C, int32_t Portee, const TCalendrierTransfert& Cal) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Cal.DebutN, a, m, j);
  // Year and month form one sortable number: with N starting in January 2024 the bound is 202401,
  // so December 2023 (202312) is history and January 2024 is current.
  const int32_t debut = a * 100 + m;
  std::string clause = "CPT_CODE = " + Lit(O);
  // With both scopes asked for, neither test matches and the clause stays on the account alone,
  // taking all its months.
  if (Portee == ptHistorique) clause += Format(" AND (ARC_ANNEE * 100 + ARC_MOIS < %d)", debut);
  else if (Portee == ptCourant) clause += Format(" AND (ARC_ANNEE * 100 + ARC_MOIS >= %d)", debut);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTransfert, "SELECT ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE WHERE " + clause);
  TStringList requetes;
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t mois = q->FieldByName("ARC_MOIS").AsInteger();
    const int32_t annee = q->FieldByName("ARC_ANNEE").AsInteger();
    // Finds the target's row of the same month; its presence decides between adding to it and
    // inserting a new one.
    const std::string cle = Format("CPT_CODE = %s AND ARC_MOIS = %d AND ARC_ANNEE = %d", Lit(C).c_str(), mois, annee);
    std::unique_ptr<TKELQuery> cible = KELBdd::CreerRequete(
        BaseTransfert, "SELECT ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE WHERE " + cle);
    std::string valeurs[4];
    const char* champs[4] = {"ARC_DEB", "ARC_CRE", "ARC_DEB_CUM", "ARC_CRE_CUM"};
    // Adds the origin's four amounts to the target's, or to zero without a target row: 100 moved
    // onto an existing 40 stores 140.
    for (int i = 0; i < 4; ++i)
      valeurs[i] = KELValSQL::Monnaie(Montant(*q, champs[i]) + (cible->IsEmpty() ? Currency() : Montant(*cible, champs[i])));
    if (cible->IsEmpty())
      requetes.push_back(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, "
                                "ARC_CRE_CUM) VALUES (%s, %d, %d, %s, %s, %s, %s)",
                                Lit(C).c_str(), mois, annee, valeurs[0].c_str(), valeurs[1].c_str(), valeurs[2].c_str(),
                                valeurs[3].c_str()));
    else
      requetes.push_back(Format("UPDATE ARCHIVAGE SET ARC_DEB = %s, ARC_CRE = %s, ARC_DEB_CUM = %s, ARC_CRE_CUM = %s WHERE %s",
                                valeurs[0].c_str(), valeurs[1].c_str(), valeurs[2].c_str(), valeurs[3].c_str(), cle.c_str()));
  }
  // The merged rows are written as a group before the origin's are deleted, so the amounts are not
  // lost if one of them fails.
  if (!requetes.empty()) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (const std::string& r : requetes) Executer(r);
    bloc.Terminer();
  }
  Executer("DELETE FROM ARCHIVAGE WHERE " + clause);
}

void TransfererNotes(const std::string& O, const std::string& C, const std::string& ExercicesNC,
                     const std::string& ExercicesNCC, int32_t ModeNotes) {
  // A move keeps the notes' keys and changes their account; a copy leaves the originals in place
  // and needs new keys in NC_CODE and NCC_CODE. Any other mode leaves the notes untouched. The two
  // exercise conditions select the same years in two tables whose columns are named differently.
  if (ModeNotes == mnDeplacer) {
    Executer("UPDATE NOTES_COMPTE SET CPT_CODE = " + Lit(C) + " WHERE CPT_CODE = " + Lit(O) + " AND " + ExercicesNC);
    Executer("UPDATE NOTES_CAL_COMPTE SET CPT_CODE = " + Lit(C) + " WHERE CPT_CODE = " + Lit(O) + " AND " + ExercicesNCC);
  } else if (ModeNotes == mnCopier) {
    CopierLignesCompte("NOTES_COMPTE", "CPT_CODE = " + Lit(O) + " AND " + ExercicesNC, C, "NC_CODE", "");
    CopierLignesCompte("NOTES_CAL_COMPTE", "CPT_CODE = " + Lit(O) + " AND " + ExercicesNCC, C, "NCC_CODE", "");
  }
}

void TransfererDocuments(const std::string& O, const std::string& C, const std::string& Clause, int32_t ModeNotes) {
  // Clause is appended as it stands, so it must be empty or start with " AND". A copied document
  // gets its DCPT_CODE from the database.
  const std::string selection = "CPT_CODE = " + Lit(O) + Clause;
  if (ModeNotes == mnDeplacer) Executer("UPDATE DOCUMENT_COMPTE SET CPT_CODE = " + Lit(C) + " WHERE " + selection);
  else if (ModeNotes == mnCopier) CopierLignesCompte("DOCUMENT_COMPTE", selection, C, "", "DCPT_CODE");
}

// Completes the target's HT settings from the origin's without overwriting what the target already
// has; the origin keeps its own.
void TransfererComptesHT(const std::string& O, const std::string& C) {
  std::unique_ptr<TKELQuery> o = KELBdd::CreerRequete(
      BaseTransfert, "SELECT CPT_COMPTE_REF, CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = " + Lit(O));
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
      BaseTransfert, "SELECT CPT_COMPTE_REF, CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = " + Lit(C));
  if (!o->IsEmpty() && !c->IsEmpty()) {
    // The reference account is taken over only where the target's is blank and the origin's is
    // not.
    if (Trim(c->FieldByName("CPT_COMPTE_REF").AsString()).empty() && !Trim(o->FieldByName("CPT_COMPTE_REF").AsString()).empty())
      Executer("UPDATE COMPTE SET CPT_COMPTE_REF = " + Lit(o->FieldByName("CPT_COMPTE_REF").AsString()) +
               " WHERE CPT_CODE = " + Lit(C));
    // The flag can only be switched on: a target already automatic stays so even when the origin
    // is not.
    if (!Booleen(*c, "CPT_HT_AUTO") && Booleen(*o, "CPT_HT_AUTO"))
      Executer("UPDATE COMPTE SET CPT_HT_AUTO = TRUE WHERE CPT_CODE = " + Lit(C));
  }
  std::unique_ptr<TKELQuery> lo = KELBdd::CreerRequete(
      BaseTransfert, "SELECT ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + Lit(O) +
                         " ORDER BY ACH_ORDRE");
  std::unique_ptr<TKELQuery> lc = KELBdd::CreerRequete(
      BaseTransfert, "SELECT ACH_CPT_CODE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + Lit(C));
  // Holds the accounts already linked to the target and the greatest order in use, so that
  // additions neither repeat an account nor reuse an order.
  std::set<std::string> presents;
  int32_t ordreMax = 0;
  for (lc->First(); !lc->Eof(); lc->Next()) {
    presents.insert(lc->FieldByName("ACH_CPT_CODE").AsString());
    ordreMax = std::max(ordreMax, lc->FieldByName("ACH_ORDRE").AsInteger());
  }
  const bool vide = presents.empty();
  TStringList requetes;
  for (lo->First(); !lo->Eof(); lo->Next()) {
    const std::string compte = lo->FieldByName("ACH_CPT_CODE").AsString();
    // A target with no links takes the origin's list as it is, frequencies and orders included.
    if (vide)
      requetes.push_back(Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES "
                                "(%s, %s, %d, %d)",
                                Lit(C).c_str(), Lit(compte).c_str(), lo->FieldByName("ACH_FREQUENCE").AsInteger(),
                                lo->FieldByName("ACH_ORDRE").AsInteger()));
    else if (presents.insert(compte).second)
      requetes.push_back(Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES "
                                "(%s, %s, 0, %d)",
                                Lit(C).c_str(), Lit(compte).c_str(), ++ordreMax));
  }
  if (requetes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const std::string& r : requetes) Executer(r);
  bloc.Terminer();
}

// The writes of one transfer, kept or undone together: the dossier's in one write block (a savepoint of the
// caller's when one is open), the firm database's and the web copy's each in a level of its own, kept once
// the dossier's block is. Left without Terminer (a failing step), nothing of them stays. The balance
// semaphore is taken before them, never within: another program holding it would wait on their locks.
class TEcrituresTransfert {
public:
  // AvecCabinet opens a level on the firm database, needed only by the account transfer, which
  // updates KEL_BANQUE. The dossier's block is opened last, after the other levels, and closed
  // first.
  explicit TEcrituresTransfert(bool AvecCabinet) {
    Balance.TenirSemaphore();
    if (WebConnecte()) FWeb.emplace(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA());
    if (AvecCabinet) FCabinet.emplace(KELBdd::ObtenirBase("DB_C_COMPTA"));
    FDossier.emplace(TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true));
  }
  void Terminer() {
    // The dossier goes first because the other two follow it: if keeping it fails, the exception
    // leaves the firm and web levels without their Valider.
    FDossier->Terminer();
    if (FCabinet) FCabinet->Valider();
    if (FWeb) FWeb->Valider();
  }

  // Declared first, so it is destroyed last: on a failure the dossier block goes first, then the
  // firm level, the web level, and finally this object.
  TMajBalance Balance;

private:
  std::optional<TTransactionEcriture> FWeb;
  std::optional<TTransactionEcriture> FCabinet;
  std::optional<TBlocEcriture> FDossier;
};

}  // namespace

// Replaces the whole set at once; a service left empty in the new set goes back to the built-in
// behaviour.
void DefinirServicesTransfert(TServicesTransfert Services) { ServicesTransfert() = std::move(Services); }

// ---- Probes ------------------------------------------------------------------------------------------------

bool CompteAEcrituresBloquees(const std::string& Compte) {
  return ExisteLigne("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE "
                     "L.CPT_CODE = " + Lit(Compte) + " AND (E.ECR_COL_BLOQUE <> \"\")");
}
bool CompteAJournauxBloques(const std::string& Compte) {
  // One line in a journal that has a blocking date is enough, whatever the date of the entry.
  return ExisteLigne("SELECT L.LE_CODE FROM (LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE) "
                     "INNER JOIN JOURNAL J ON E.JNL_CODE = J.JNL_CODE WHERE L.CPT_CODE = " + Lit(Compte) +
                     " AND (J.JNL_DATE_BLOQ <> 0)");
}
bool CompteAEcrituresValidees(const std::string& Compte) {
  return ExisteLigne("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE "
                     "L.CPT_CODE = " + Lit(Compte) + " AND (E.ECR_DATE_VAL <> 0)");
}
bool CompteAEcrituresNonValidees(const std::string& Compte) {
  // Validation dates can be zero or null and both mean "not validated"; the null test is explicit
  // because in SQL a comparison with null does not select the row.
  return ExisteLigne("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE "
                     "L.CPT_CODE = " + Lit(Compte) + " AND ((E.ECR_DATE_VAL = 0) OR (E.ECR_DATE_VAL IS NULL))");
}
bool CompteAHistorique(const std::string& Compte) {
  return ExisteLigne("SELECT HLE_CODE FROM HISTO_LIGNE_ECRITURE WHERE CPT_CODE = " + Lit(Compte));
}
bool CompteAHistoriqueHache(const std::string& Compte) {
  // In the history it is the presence of a hash that marks an entry as validated.
  return ExisteLigne("SELECT L.HLE_CODE FROM HISTO_LIGNE_ECRITURE L INNER JOIN HISTO_ECRITURE E ON L.HE_CODE = "
                     "E.HE_CODE WHERE L.CPT_CODE = " + Lit(Compte) + " AND (E.HE_HACHAGE <> \"\")");
}

// ---- Account transfer --------------------------------------------------------------------------------------

bool TransfererCompte(const std::string& Origine, const std::string& Cible, int32_t Portee, int32_t ModeNotes) {
  // Portee is a set of flags, ptHistorique and ptCourant, tested bit by bit. False means refused
  // or declined with nothing written; an exception after the write block opens undoes the whole
  // transfer.
  const std::string& O = Origine;
  const std::string& C = Cible;
  if (CompteAJournauxBloques(O)) {
    AvertirTransfert("Transfert impossible : le compte " + O + " comporte des journaux bloqués !");
    return false;
  }
  if (CompteAEcrituresBloquees(O)) {
    AvertirTransfert("Transfert impossible : des écritures du compte d'origine sont bloquées !");
    return false;
  }
  // Only a transfer that includes history is stopped by hashed entries; a current-only one leaves
  // those rows where they are.
  if ((Portee & ptHistorique) != 0 && CompteAHistoriqueHache(O)) {
    AvertirTransfert("Transfert impossible : des écritures d'historique validées existent sur ce compte !");
    return false;
  }
  bool validesRestent = false;
  if (CompteAEcrituresValidees(O)) {
    // With nothing but validated entries there is nothing left to move, so the function ends
    // without asking.
    if (!CompteAEcrituresNonValidees(O) ||
        KelMessageDlg::Afficher("Attention : Des écritures du compte d'origine sont validées !\r\nSouhaitez-vous "
                                "transférer les écritures non validées ?",
                                mtConfirmation, mbYesNo) != mrYes)
      return false;
    // From here on, the origin keeps its validated lines: the amounts have to be summed line by
    // line, and notes of the current years are not moved away from it.
    validesRestent = true;
  }
  if (ChampsLibresGeres()) {
    const auto [o1, o2] = ChampsLibres(O);
    const auto [c1, c2] = ChampsLibres(C);
    // Asked only when a field in use on the origin is not in use on the target, since
    // EffacerChampsLibres will blank that field on the moved rows. A target using more fields than
    // the origin loses nothing.
    if (((o1 && !c1) || (o2 && !c2)) &&
        KelMessageDlg::Afficher("ATTENTION ! Vous souhaitez transférer un compte avec un champ libre sur un compte non "
                                "paramétré.\r\nCette opération va supprimer toute la saisie du champ libre sur ce "
                                "compte.\r\nVoulez vous continuer ?",
                                mtConfirmation, mbYesNo) != mrYes)
      return false;
  }
  if (CompteSupervise(O) || CompteSupervise(C)) {
    AvertirTransfert("Transfert impossible : Un des comptes est supervisé !");
    return false;
  }
  // An empty scope runs the checks and questions alone, and true then means that the transfer
  // would be accepted.
  if (Portee == 0) return true;

  const TCalendrierTransfert cal;
  // Read before any write, because these are the origin's amounts as they stood before the
  // transfer.
  std::unique_ptr<TKELQuery> balanceOrigine = KELBdd::CreerRequete(
      BaseTransfert, "SELECT BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE "
                     "WHERE CPT_CODE = " + Lit(O));
  // Thrown before the write block opens, so there is nothing to undo.
  if ((Portee & ptCourant) != 0 && balanceOrigine->IsEmpty())
    throw EGestion(Format("Le compte \"%s\" n'est pas mouvementé !", O.c_str()));

  // Balances, lines, archives, notes and links move together or not at all.
  TEcrituresTransfert transfert(true);
  // The target is about to receive rows, so it is made active even if it was not.
  Executer("UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = " + Lit(C));
  ExecuterWeb("UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = " + Lit(C));
  TransfererArchives(O, C, Portee, cal);

  const double aujourdhui = std::floor(Now());
  const std::string collaborateur = Lit(CodeCollaborateur());
  if ((Portee & ptHistorique) != 0) {
    // The headers must be listed before the lines change account; after that, no history line
    // would lead from the origin to them.
    const std::vector<int32_t> entetes =
        Codes("SELECT DISTINCT HE_CODE FROM HISTO_LIGNE_ECRITURE WHERE CPT_CODE = " + Lit(O), "HE_CODE");
    // Stamps each touched entry with today's date and the current user.
    ParListes(entetes,
              "UPDATE HISTO_ECRITURE SET HE_DATE_SAI = " + DateSerialTransfert(aujourdhui) + ", HE_COL_SAI = " +
                  collaborateur + " WHERE HE_CODE IN (%s)",
              Executer);
    Executer("UPDATE HISTO_LIGNE_ECRITURE SET CPT_CODE = " + Lit(C) + EffacerChampsLibres(C, "HLE_") +
             " WHERE CPT_CODE = " + Lit(O));
    ExecuterWeb("UPDATE HISTO_LIGNE_ECRITURE SET CPT_CODE = " + Lit(C) + " WHERE CPT_CODE = " + Lit(O));
    if (ModeNotes != mnLaisser)
      TransfererNotes(O, C, "(NC_EXE >= 1) AND (NC_EXE <= 9)", "(NCC_EXE >= 1) AND (NCC_EXE <= 9)", ModeNotes);
    // A history-only transfer posts nothing through Poster, so a target without a balance row gets
    // a posting of zero on the last day of N.
    if (Portee == ptHistorique && !ExisteLigne("SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE = " + Lit(C)))
      transfert.Balance.MAJBalance(C, Currency(), Currency(), cal.FinN, false, false, true, true);
  }

  if ((Portee & ptCourant) != 0) {
    // Validated entries are excluded here, and the later updates go by these codes, so validated
    // lines keep their account even when the user chose to go on.
    const std::vector<int32_t> lignes =
        Codes("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE "
              "L.CPT_CODE = " + Lit(O) + " AND ((E.ECR_DATE_VAL = 0) OR (E.ECR_DATE_VAL IS NULL))",
              "LE_CODE");
    // DISTINCT because an entry can have several lines on the account and its header needs only
    // one stamp.
    const std::vector<int32_t> ecritures =
        Codes("SELECT DISTINCT L.ECR_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE "
              "WHERE L.CPT_CODE = " + Lit(O) + " AND ((E.ECR_DATE_VAL = 0) OR (E.ECR_DATE_VAL IS NULL))",
              "ECR_CODE");
    // The amounts to move, before the lines move.
    TPartsBalance parts;
    // When no validated line stays behind, the whole balance moves and the origin's row already
    // holds the totals.
    if (!validesRestent) {
      const Currency dN = Montant(*balanceOrigine, "BAL_DEB_N"), cN = Montant(*balanceOrigine, "BAL_CRE_N");
      const Currency dNp1 = Montant(*balanceOrigine, "BAL_DEB_NP1"), cNp1 = Montant(*balanceOrigine, "BAL_CRE_NP1");
      const Currency dRev = Montant(*balanceOrigine, "BAL_DEB_N_REV"), cRev = Montant(*balanceOrigine, "BAL_CRE_N_REV");
      // With N at 1000 and 600 of it up to the revision, part 0 gets 600 and part 1 the remaining
      // 400; N+1 goes whole to part 3.
      if (cal.RevisionDansN) {
        parts.Debit[0] = dRev, parts.Credit[0] = cRev;
        parts.Debit[1] = dN - dRev, parts.Credit[1] = cN - cRev;
        parts.Debit[3] = dNp1, parts.Credit[3] = cNp1;
      } else if (cal.RevisionDansNp1) {
        // Here the revision amounts belong to N+1: with N+1 at 500 and 200 up to the revision,
        // part 2 gets 200 and part 3 gets 300.
        parts.Debit[0] = dN, parts.Credit[0] = cN;
        parts.Debit[2] = dRev, parts.Credit[2] = cRev;
        parts.Debit[3] = dNp1 - dRev, parts.Credit[3] = cNp1 - cRev;
      } else {
        // Without a cut, the revision amounts are not used: N is part 0 and N+1 is part 3.
        parts.Debit[0] = dN, parts.Credit[0] = cN;
        parts.Debit[3] = dNp1, parts.Credit[3] = cNp1;
      }
    } else {
      // When validated lines stay, the balance row holds too much, so only the amounts of the
      // lines being moved are added up, each in the part of its date.
      ParListes(lignes,
                "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN "
                "ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE L.LE_CODE IN (%s)",
                [&](const std::string& Requete) {
                  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTransfert, Requete);
                  for (q->First(); !q->Eof(); q->Next()) {
                    TDateTime d = 0;
                    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                       q->FieldByName("LE_JOUR").AsInteger(), d))
                      continue;
                    const int p = cal.Part(d);
                    parts.Debit[p] = parts.Debit[p] + Montant(*q, "LE_DEB_PIV");
                    parts.Credit[p] = parts.Credit[p] + Montant(*q, "LE_CRE_PIV");
                  }
                });
    }
    const std::string libres = EffacerChampsLibres(C, "LE_");
    // LE_CPT_TRF remembers the account a line came from. These updates must keep their order: this
    // one skips lines marked with the target, the next one clears those, and only then does the
    // account change. Clearing first would leave blank marks that this statement would fill again.
    ParListes(lignes,
              "UPDATE LIGNE_ECRITURE SET LE_CPT_TRF = " + Lit(O) + " WHERE (LE_CODE IN (%s)) AND ((LE_CPT_TRF IS NULL) OR "
              "(LE_CPT_TRF <> " + Lit(C) + "))",
              Executer);
    // A line moved from 411001 to 411002 is marked 411001; moving it back makes 411001 the target,
    // so the mark equals the target and is cleared: the line is home again.
    ParListes(lignes, "UPDATE LIGNE_ECRITURE SET LE_CPT_TRF = \"\" WHERE (LE_CODE IN (%s)) AND (LE_CPT_TRF = " + Lit(C) + ")",
              Executer);
    // The free fields are cleared in the same statement that changes the account, so no moved line
    // keeps a value its new account does not manage.
    ParListes(lignes, "UPDATE LIGNE_ECRITURE SET CPT_CODE = " + Lit(C) + libres + " WHERE LE_CODE IN (%s)", Executer);
    ParListes(ecritures,
              "UPDATE ECRITURE SET ECR_DATE_SAI = " + DateSerialTransfert(aujourdhui) + ", ECR_COL_SAI = " +
                  collaborateur + " WHERE ECR_CODE IN (%s)",
              Executer);
    if (WebConnecte()) {
      // The web copy stores the dossier's line codes in LE_CODE_MDB, so the same lists of codes
      // select its rows, in the same order of statements.
      ParListes(lignes,
                "UPDATE LIGNE_ECRITURE SET LE_CPT_TRF = " + Lit(O) + " WHERE (LE_CODE_MDB IN (%s)) AND ((LE_CPT_TRF IS "
                "NULL) OR (LE_CPT_TRF <> " + Lit(C) + "))",
                ExecuterWeb);
      ParListes(lignes,
                "UPDATE LIGNE_ECRITURE SET LE_CPT_TRF = \"\" WHERE (LE_CODE_MDB IN (%s)) AND (LE_CPT_TRF = " + Lit(C) + ")",
                ExecuterWeb);
      ParListes(lignes, "UPDATE LIGNE_ECRITURE SET CPT_CODE = " + Lit(C) + " WHERE LE_CODE_MDB IN (%s)", ExecuterWeb);
    }
    // Posts the amounts gathered above, in the same block as the lines, so that balances and lines
    // cannot end up disagreeing.
    Poster(transfert.Balance, O, C, parts, cal);
  }

  if (ModeNotes != mnLaisser) {
    // Notes of the current years are moved only when every current line leaves; while validated
    // lines stay, they remain with the origin. A copy takes nothing away and is made in both
    // cases.
    if ((Portee & ptCourant) != 0 && (ModeNotes == mnCopier || !validesRestent))
      TransfererNotes(O, C, "((NC_EXE = 0) OR (NC_EXE = 10))", "((NCC_EXE = 0) OR (NCC_EXE = 10))", ModeNotes);
    std::string clause;
    // Documents are divided at the first day of N, and undated ones go with the current years.
    // With both scopes the clause stays empty and the account's documents are all taken.
    if (Portee == ptHistorique) clause = " AND (DCPT_DATE < " + DateSerialTransfert(cal.DebutN) + ")";
    else if (Portee == ptCourant) clause = " AND ((DCPT_DATE >= " + DateSerialTransfert(cal.DebutN) + ") OR (DCPT_DATE IS NULL))";
    TransfererDocuments(O, C, clause, ModeNotes);
  }

  TransfererComptesHT(O, C);

  // Bank statements, the firm's bank records and the journals' JNL_CF0 account also name the
  // account by its code, so they are redirected along with the lines.
  Executer("UPDATE RELEVE_BQ SET JNL_CPT_CODE = " + Lit(C) + " WHERE JNL_CPT_CODE = " + Lit(O));
  ExecuterWeb("UPDATE RELEVE_BQ SET JNL_CPT_CODE = " + Lit(C) + " WHERE JNL_CPT_CODE = " + Lit(O));
  // This table is in the firm database, so the firm and dossier codes restrict the update to the
  // dossier that is open.
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE KEL_BANQUE SET KEL_CPT = " + Lit(C) + " WHERE KEL_CPT = " + Lit(O) +
                                         " AND CAB_CODE = " + Lit(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                                         Lit(CodeDossierEnCours()));
  Executer("UPDATE JOURNAL SET JNL_CF0 = " + Lit(C) + " WHERE JNL_CF0 = " + Lit(O));
  ExecuterWeb("UPDATE JOURNAL SET JNL_CF0 = " + Lit(C) + " WHERE JNL_CF0 = " + Lit(O));

  // The origin is made inactive only when it has no current line and no history left. Validated
  // lines that stayed, or a scope the transfer did not cover, keep it active. The test has to
  // follow the moves.
  if (!ExisteLigne("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = " + Lit(O)) && !CompteAHistorique(O)) {
    Executer("UPDATE COMPTE SET CPT_ACT = \"N\" WHERE CPT_CODE = " + Lit(O));
    ExecuterWeb("UPDATE COMPTE SET CPT_ACT = \"N\" WHERE CPT_CODE = " + Lit(O));
  }
  transfert.Terminer();

  // The earlier-year balances held in memory were read before the archives moved; they are dropped
  // so that they are read again.
  DataModuleBDDCompta().BalanceAnterieure().ToutSupprimer();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE(), compta.TableARCHIVAGE(), compta.TableJOURNAL(), compta.TableCOMPTE()});
  // Both accounts' balances changed: the home dashboard shows them again.
  compta.RafraichirTableauAccueil = true;
  return true;
}

// ---- Line transfer -----------------------------------------------------------------------------------------

bool TransfererLigneCompte(const std::string& Cible, int32_t LeCode) {
  // Reads the line with its entry's month, year and journal, because the checks and the posting
  // date need all three. False means an unknown line or a refusal, before anything is written.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTransfert,
      "SELECT ECRITURE.ECR_CODE, LE_CODE, ECR_MOIS, ECR_ANNEE, JNL_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, "
      "LE_CPT_TRF FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE " +
          Format("(LE_CODE = %d)", LeCode));
  if (q->IsEmpty()) return false;
  const int32_t ecr = q->FieldByName("ECR_CODE").AsInteger();
  if (EcritureBloquee(ecr, true) || EcritureValidee(ecr, true)) return false;
  const TDateTime date = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                    q->FieldByName("LE_JOUR").AsInteger());
  const TDateTime edDef = DateEditionDefinitive();
  // A date equal to the definitive edition's is refused too: with an edition at 31 March 2024, a
  // line of 31 March is stopped and one of 1 April passes. Zero means that no edition date is set.
  if (edDef > 0 && date <= edDef)
    throw EGestion("La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  if (JournalBloqueALaDate(q->FieldByName("JNL_CODE").AsString(), ojModification, true, date))
    return false;
  const std::string ancien = q->FieldByName("CPT_CODE").AsString();
  const std::string trf = q->FieldByName("LE_CPT_TRF").IsNull() ? "" : q->FieldByName("LE_CPT_TRF").AsString();
  // Read now, since the same amounts are taken off the old account and added to the new one.
  const Currency debit = Montant(*q, "LE_DEB_PIV"), credit = Montant(*q, "LE_CRE_PIV");

  // The balances, the line and its analytic rows move together or not at all; the analytic entry window
  // opens once they are stored.
  TEcrituresTransfert transfert(false);
  // Both postings use the line's own date, so they reach the same period on the two accounts and
  // cancel out overall.
  transfert.Balance.MAJBalance(ancien, -debit, -credit, date, false, false, true, true);
  transfert.Balance.MAJBalance(Cible, debit, credit, date, false, false, true, true);

  // The same mark as in the account transfer: a line going back to the account it came from loses
  // its mark, and any other move records the account it is leaving.
  const std::string marque = Cible == trf ? "\"\"" : Lit(ancien);
  const std::string set = "CPT_CODE = " + Lit(Cible) + ", LE_CPT_TRF = " + marque;
  Executer("UPDATE LIGNE_ECRITURE SET " + set + Format(" WHERE (LE_CODE = %d)", LeCode));
  ExecuterWeb("UPDATE LIGNE_ECRITURE SET " + set + Format(" WHERE (LE_CODE_MDB = %d)", LeCode));

  const auto& analytique = ServicesTransfert().CompteAnalytique;
  // A registered service answers in place of the built-in test, which lets the caller supply its
  // own rule.
  const bool estAnalytique = analytique ? analytique(Cible) : CompteAnalytique(Cible);
  bool saisirAnalytique = false;
  if (estAnalytique) {
    // A split the line already has is kept under the new account; the automatic key is tried only
    // when there is none.
    if (!ExisteLigne(Format("SELECT ANA_CODE FROM ANALYTIQUE WHERE LE_CODE = %d", LeCode))) {
      const auto& repartir = ServicesTransfert().RepartirLigneCleAuto;
      // The window is wanted only when the automatic split reports that it did nothing.
      saisirAnalytique = !(repartir ? repartir(LeCode, Cible) : RepartirLigneCleAuto(LeCode, Cible));
    }
  } else {
    // A target without analytics cannot keep the split, so its rows go, in the dossier and in the
    // web copy, where the line is first found through LE_CODE_MDB.
    Executer(Format("DELETE FROM ANALYTIQUE WHERE LE_CODE = %d", LeCode));
    ExecuterWeb(Format("DELETE FROM ANALYTIQUE WHERE LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d)",
                       LeCode));
  }
  transfert.Terminer();
  // Opened after Terminer, so no write block stays open while the user types; closing the window
  // without a split does not undo the transfer.
  if (saisirAnalytique) {
    if (ServicesTransfert().OuvrirSaisieAnalytique)
      ServicesTransfert().OuvrirSaisieAnalytique(ecr, LeCode);
    else
      SaisirAnalytiqueLigne(ecr, LeCode);
  }
  // Refreshed last, so that the table shows the new account and mark after the analytic step.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  return true;
}

void TransfererBudgetCompte(const std::string& Compte, const std::string& Cible, const std::string& Section) {
  // Three cases: no account and no section removes the account's budget rows; a different account
  // changes account and section together; the same account changes the section alone. Each is a
  // single statement, so no write block is opened.
  if (Cible.empty() && Section.empty())
    Executer("DELETE FROM BUDGET WHERE BU_CPT = " + Lit(Compte));
  else if (Cible != Compte)
    Executer("UPDATE BUDGET SET BU_CPT = " + Lit(Cible) + ", BS_CODE = " + Lit(Section) + " WHERE BU_CPT = " + Lit(Compte));
  else
    Executer("UPDATE BUDGET SET BS_CODE = " + Lit(Section) + " WHERE BU_CPT = " + Lit(Compte));
}

}  // namespace kel
