// The stored records, due-date lines and entry templates of the subscriptions and spreadings (see AboRepart.h).
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

namespace {


// Copies the current row, so the caller must have checked that there is one. The query has to
// return the whole record, as SELECT * does in LireFiche and LireFiches. A NULL DAA_ID becomes -1.
TFicheAboRepart LireLigneFiche(TKELQuery& q) {
  TFicheAboRepart f;
  f.Code = q.FieldByName("AR_CODE").AsString();
  f.Lib = q.FieldByName("AR_LIB").AsString();
  f.Tiers = q.FieldByName("AR_TIERS").AsString();
  f.Type = q.FieldByName("AR_TYPE").AsInteger();
  f.Montant = q.FieldByName("AR_MONTANT").AsCurrency();
  f.Deb = DateChamp(q.FieldByName("AR_DEB"));
  f.Fin = DateChamp(q.FieldByName("AR_FIN"));
  f.Periodicite = q.FieldByName("AR_PERIODICITE").AsInteger();
  f.Jnl = q.FieldByName("AR_JNL").AsString();
  f.Jour = q.FieldByName("AR_JOUR").AsString();
  f.LibEcr = q.FieldByName("AR_LIB_ECR").AsString();
  f.PerLib = q.FieldByName("AR_PER_LIB").AsBoolean();
  f.DaaId = q.FieldByName("DAA_ID").IsNull() ? -1 : q.FieldByName("DAA_ID").AsInteger();
  f.Commentaire = q.FieldByName("AR_COMMENTAIRE").AsString();
  return f;
}

// Expects the columns of ColonnesEcheance. A NULL ECR_CODE is read as 0, so the rest of the code
// has one value to test for a due date without an entry.
TEcheanceAbo LireLigneEcheance(TKELQuery& q) {
  TEcheanceAbo e;
  e.ArdCode = q.FieldByName("ARD_CODE").AsInteger();
  e.ArCode = q.FieldByName("AR_CODE").AsString();
  e.Date = DateChamp(q.FieldByName("ARD_DATE"));
  e.Montant = q.FieldByName("ARD_MONTANT").AsCurrency();
  e.EcrCode = q.FieldByName("ECR_CODE").IsNull() ? 0 : q.FieldByName("ECR_CODE").AsInteger();
  return e;
}

// Shared by LireEcheances and LireEcheance. A field added to LireLigneEcheance must be added here
// too, or its read finds no such column.
constexpr const char* ColonnesEcheance = "ARD_CODE, AR_CODE, ARD_DATE, ARD_MONTANT, ECR_CODE";

// Codes of 0 or less mean no entry and are answered without a query.
bool EcritureExiste(int32_t EcrCode) {
  if (EcrCode <= 0) return false;
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = :CODE");
  q->ParamByName("CODE").SetAsInteger(EcrCode);
  q->Open();
  return !q->Eof();
}


// The templates go first, because they are found through the due-date lines: once those are
// deleted, the subquery returns nothing and the templates would stay behind. It opens no write
// block itself; SupprimerFiche and AttenteCreationDetailSurTraitement call it inside theirs.
void SupprimerLignesFiche(const std::string& Code) {
  std::unique_ptr<TKELQuery> m = Requete(
      Revision, "DELETE FROM ABO_REPART_MASQUE WHERE ARD_CODE IN (SELECT ARD_CODE FROM ABO_REPART_DET WHERE AR_CODE = :CODE)");
  m->ParamByName("CODE").SetAsString(Code);
  m->ExecSQL();
  std::unique_ptr<TKELQuery> d = Requete(Revision, "DELETE FROM ABO_REPART_DET WHERE AR_CODE = :CODE");
  d->ParamByName("CODE").SetAsString(Code);
  d->ExecSQL();
}

// The number comes from ArmCode and the one held in the line is ignored. This lets
// AppliquerMasqueSuivantes count on from a single ProchainArmCode instead of querying before every
// insert.
void InsererLigneMasque(int32_t ArmCode, const TLigneMasqueAbo& l) {
  std::unique_ptr<TKELQuery> q = Requete(Revision,
                                         "INSERT INTO ABO_REPART_MASQUE (ARM_CODE, ARD_CODE, ARM_CPT_DEB, ARM_CPT_CRE, "
                                         "ARM_CODE_TVA, ARM_MONTANT) VALUES (:ARM, :ARD, :DEB, :CRE, :TVA, :MT)");
  q->ParamByName("ARM").SetAsInteger(ArmCode);
  q->ParamByName("ARD").SetAsInteger(l.ArdCode);
  q->ParamByName("DEB").SetAsString(l.CptDeb);
  q->ParamByName("CRE").SetAsString(l.CptCre);
  q->ParamByName("TVA").SetAsString(l.CodeTva);
  q->ParamByName("MT").SetAsCurrency(l.Montant);
  q->ExecSQL();
}

int32_t ProchainArmCode() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT MAX(ARM_CODE) AS DERNIER FROM ABO_REPART_MASQUE");
  // MAX over an empty table still returns a row, holding NULL, hence the second test. The first
  // template gets 1; after a highest number of 41 the next is 42.
  return q->Eof() || q->FieldByName("DERNIER").IsNull() ? 1 : q->FieldByName("DERNIER").AsInteger() + 1;
}

}  // namespace

// True means that no entry remains, so one already gone counts as a success. A validated entry is
// refused before the deletion is tried, and the final lookup tells whether the deletion really
// took place. The link on the due-date line is not touched: the callers reset it with
// EcrireLienEcheance after a true.
bool abo_repart::SupprimerEcritureGeneree(int32_t EcrCode) {
  if (!EcritureExiste(EcrCode)) return true;
  if (EcritureValidee(EcrCode, false)) return false;
  SupprimerEcriture(EcrCode, false, false, {}, true, false, true, false);
  return !EcritureExiste(EcrCode);
}

// ---- Records -----------------------------------------------------------------------------------------------------

bool TAboRepart::LireFiche(const std::string& Code, TFicheAboRepart& Fiche) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, "SELECT * FROM ABO_REPART WHERE AR_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  // Fiche is left as the caller passed it when the code is unknown.
  if (q->Eof()) return false;
  Fiche = LireLigneFiche(*q);
  return true;
}

std::vector<TFicheAboRepart> TAboRepart::LireFiches(int32_t Type) {
  // A negative Type reads both types. The clause and its parameter depend on the same test and
  // must change together.
  std::unique_ptr<TKELQuery> q =
      Requete(Revision, std::string("SELECT * FROM ABO_REPART") + (Type >= 0 ? " WHERE AR_TYPE = :TYPE" : "") + " ORDER BY AR_CODE");
  if (Type >= 0) q->ParamByName("TYPE").SetAsInteger(Type);
  q->Open();
  std::vector<TFicheAboRepart> r;
  for (; !q->Eof(); q->Next()) r.push_back(LireLigneFiche(*q));
  return r;
}

// Updates the record when its code exists and inserts it otherwise. Only the code is checked here;
// the other rules are in ControlerFiche, which the caller has to run beforehand. The due-date
// lines are not recalculated, even when the dates, amount or periodicity change: that is the work
// of AttenteCreationDetailSurTraitement.
void TAboRepart::EcrireFiche(const TFicheAboRepart& Fiche) {
  if (Trim(Fiche.Code).empty()) throw EGestion("Le code doit être renseigné !");
  TFicheAboRepart existante;
  const bool existe = LireFiche(Fiche.Code, existante);
  std::unique_ptr<TKELQuery> q = Requete(
      Revision, existe ? "UPDATE ABO_REPART SET AR_LIB = :LIB, AR_TIERS = :TIERS, AR_TYPE = :TYPE, AR_MONTANT = :MT, "
                         "AR_DEB = :DEB, AR_FIN = :FIN, AR_PERIODICITE = :PER, AR_JNL = :JNL, AR_JOUR = :JOUR, "
                         "AR_LIB_ECR = :LIBECR, AR_PER_LIB = :PERLIB, DAA_ID = :DAA, AR_COMMENTAIRE = :COM WHERE AR_CODE = :CODE"
                       : "INSERT INTO ABO_REPART (AR_CODE, AR_LIB, AR_TIERS, AR_TYPE, AR_MONTANT, AR_DEB, AR_FIN, "
                         "AR_PERIODICITE, AR_JNL, AR_JOUR, AR_LIB_ECR, AR_PER_LIB, DAA_ID, AR_COMMENTAIRE) VALUES (:CODE, "
                         ":LIB, :TIERS, :TYPE, :MT, :DEB, :FIN, :PER, :JNL, :JOUR, :LIBECR, :PERLIB, :DAA, :COM)");
  // The UPDATE and the INSERT use the same parameter names, so one list of assignments serves
  // both. A new column needs its parameter in both texts.
  q->ParamByName("CODE").SetAsString(Fiche.Code);
  q->ParamByName("LIB").SetAsString(Fiche.Lib);
  q->ParamByName("TIERS").SetAsString(Fiche.Tiers);
  q->ParamByName("TYPE").SetAsInteger(Fiche.Type);
  q->ParamByName("MT").SetAsCurrency(Fiche.Montant);
  // The dates are stored without their time part, in line with the checks, which compare whole
  // days.
  ParamDate(*q, "DEB", std::floor(Fiche.Deb));
  ParamDate(*q, "FIN", std::floor(Fiche.Fin));
  q->ParamByName("PER").SetAsInteger(Fiche.Periodicite);
  q->ParamByName("JNL").SetAsString(Fiche.Jnl);
  q->ParamByName("JOUR").SetAsString(Fiche.Jour);
  // A blank entry label is stored as a copy of the record's label. Once read back it is no longer
  // blank, so changing Lib alone later leaves the entry label as it was.
  q->ParamByName("LIBECR").SetAsString(Trim(Fiche.LibEcr).empty() ? Fiche.Lib : Fiche.LibEcr);
  q->ParamByName("PERLIB").SetAsBoolean(Fiche.PerLib);
  q->ParamByName("DAA").SetAsInteger(Fiche.DaaId);
  q->ParamByName("COM").SetAsString(Fiche.Commentaire);
  q->ExecSQL();
}

// Removes the templates, the lines and the record in one write block on Revision. The entries in
// Compta are not deleted, and the links to them disappear with the lines, so
// SupprimerEcrituresFiche has to run before when the entries must go too.
void TAboRepart::SupprimerFiche(const std::string& Code) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(Revision), true);
  SupprimerLignesFiche(Code);
  std::unique_ptr<TKELQuery> q = Requete(Revision, "DELETE FROM ABO_REPART WHERE AR_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(Code);
  q->ExecSQL();
  bloc.Terminer();
}

// Returns the links as stored, in due-date order, without checking that the entries still exist.
std::vector<int32_t> TAboRepart::EcrituresLiees(const std::string& Code) {
  std::vector<int32_t> r;
  for (const TEcheanceAbo& e : LireEcheances(Code))
    if (e.EcrCode != 0) r.push_back(e.EcrCode);
  return r;
}

// Tells whether at least one linked entry has a validation date. Links to entries that no longer
// exist are passed over.
bool TAboRepart::EcritureLieeValidee(const std::string& Code) {
  for (const int32_t ecr : EcrituresLiees(Code)) {
    std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT ECR_DATE_VAL FROM ECRITURE WHERE ECR_CODE = :CODE");
    q->ParamByName("CODE").SetAsInteger(ecr);
    q->Open();
    if (!q->Eof() && DateChamp(q->FieldByName("ECR_DATE_VAL")) > 0) return true;
  }
  return false;
}

// ---- Due-date lines ----------------------------------------------------------------------------------------------

std::vector<TEcheanceAbo> TAboRepart::LireEcheances(const std::string& Code) {
  // ARD_CODE settles the order of lines that share a date. AppliquerMasqueSuivantes and
  // PremiereEcheanceSansMasque depend on this order to know which line comes first or follows.
  std::unique_ptr<TKELQuery> q = Requete(
      Revision, std::string("SELECT ") + ColonnesEcheance + " FROM ABO_REPART_DET WHERE AR_CODE = :CODE ORDER BY ARD_DATE, ARD_CODE");
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  std::vector<TEcheanceAbo> r;
  for (; !q->Eof(); q->Next()) r.push_back(LireLigneEcheance(*q));
  return r;
}

bool TAboRepart::LireEcheance(int32_t ArdCode, TEcheanceAbo& Echeance) {
  std::unique_ptr<TKELQuery> q =
      Requete(Revision, std::string("SELECT ") + ColonnesEcheance + " FROM ABO_REPART_DET WHERE ARD_CODE = :CODE");
  q->ParamByName("CODE").SetAsInteger(ArdCode);
  q->Open();
  if (q->Eof()) return false;
  Echeance = LireLigneEcheance(*q);
  return true;
}

// Changes the amount only. The template lines of the due date keep theirs, so their total may
// differ from it until they are edited or rebuilt.
void TAboRepart::EcrireMontantEcheance(int32_t ArdCode, Currency Montant) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, "UPDATE ABO_REPART_DET SET ARD_MONTANT = :MT WHERE ARD_CODE = :CODE");
  q->ParamByName("MT").SetAsCurrency(Montant);
  q->ParamByName("CODE").SetAsInteger(ArdCode);
  q->ExecSQL();
}

// Replaces the whole schedule of a record and returns the number of new lines. The steps are:
// refuse if an entry is validated, delete the entries, calculate the new lines, then swap old for
// new in one write block. The templates are deleted with the old lines and are not rebuilt here.
int32_t TAboRepart::AttenteCreationDetailSurTraitement(const std::string& Code,
                                                       const std::function<void(const std::string&)>& Progression) {
  TFicheAboRepart fiche;
  if (!LireFiche(Code, fiche)) throw EGestion(Format("L'abonnement ou la répartition \"%s\" n'existe pas !", Code));
  // The entries first: a validated one stops everything before anything is deleted; one the deletion refuses keeps
  // its line, linked, and the schedule as it was.
  for (const TEcheanceAbo& e : LireEcheances(Code))
    if (e.EcrCode > 0 && EcritureExiste(e.EcrCode) && EcritureValidee(e.EcrCode, false))
      throw EGestion(MessageEtatEcritures(1));
  for (const TEcheanceAbo& e : LireEcheances(Code)) {
    if (e.EcrCode == 0) continue;
    if (!SupprimerEcritureGeneree(e.EcrCode))
      throw EGestion(Format("L'écriture de l'échéance du %s n'a pas pu être supprimée, l'échéancier n'est pas recréé !",
                            DateToStr(e.Date)));
    // Reset right after each deletion, so that if a later entry is refused and the exception
    // leaves the loop, no earlier line points to a deleted entry.
    EcrireLienEcheance(e.ArdCode, 0);
  }
  // Calculated before the write block opens and before the old lines are deleted: an exception
  // from the calculation or from Progression leaves the existing lines and templates in place.
  const std::vector<TEcheanceAbo> lignes = CalculerEcheances(fiche, Progression);
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(Revision), true);
  SupprimerLignesFiche(Code);
  for (const TEcheanceAbo& e : lignes) {
    // ARD_CODE is not supplied, so the database numbers the new lines. Codes the caller read
    // before this call no longer designate the schedule and must be read again.
    std::unique_ptr<TKELQuery> q = Requete(
        Revision, "INSERT INTO ABO_REPART_DET (AR_CODE, ARD_DATE, ARD_MONTANT, ECR_CODE) VALUES (:CODE, :DATE, :MT, 0)");
    q->ParamByName("CODE").SetAsString(Code);
    q->ParamByName("DATE").SetAsDateTime(e.Date);
    q->ParamByName("MT").SetAsCurrency(e.Montant);
    q->ExecSQL();
  }
  bloc.Terminer();
  return static_cast<int32_t>(lignes.size());
}

// Clears the links whose entry is missing from Compta and returns how many were cleared; links to
// existing entries are not touched.
int32_t TAboRepart::RemettreAZeroLiensEcritures() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Revision, "SELECT ARD_CODE, ECR_CODE FROM ABO_REPART_DET WHERE ECR_CODE <> 0");
  // The links are collected before anything is updated, so the query is not still walking
  // ABO_REPART_DET, filtered on ECR_CODE, while that column is being changed.
  std::vector<std::pair<int32_t, int32_t>> liens;
  for (; !q->Eof(); q->Next())
    liens.emplace_back(q->FieldByName("ARD_CODE").AsInteger(), q->FieldByName("ECR_CODE").AsInteger());
  int32_t n = 0;
  for (const auto& [ard, ecr] : liens)
    if (!EcritureExiste(ecr)) {
      EcrireLienEcheance(ard, 0);
      ++n;
    }
  return n;
}

// Works on the templates of all the records at once. The four conditions must hold together: a
// line with an amount but no account, or an account but no amount, is kept.
void TAboRepart::SupprimerMasquesVides() {
  std::unique_ptr<TKELQuery> q = Requete(
      Revision, "DELETE FROM ABO_REPART_MASQUE WHERE (ARM_CPT_DEB IS NULL OR ARM_CPT_DEB = :VIDE) AND (ARM_CPT_CRE IS NULL "
                "OR ARM_CPT_CRE = :VIDE) AND (ARM_CODE_TVA IS NULL OR ARM_CODE_TVA = :VIDE) AND (ARM_MONTANT IS NULL OR "
                "ARM_MONTANT = 0)");
  q->ParamByName("VIDE").SetAsString("");
  q->ExecSQL();
}

// ---- Entry states ---------------------------------------------------------------------------------------------------

TDateTime TAboRepart::DerniereEcheanceGeneree(const std::string& Code) {
  // Starts from 0, which is also the answer when nothing has been generated. A link whose entry is
  // gone does not count.
  TDateTime d = 0;
  for (const TEcheanceAbo& e : LireEcheances(Code))
    if (e.EcrCode > 0 && EcritureExiste(e.EcrCode)) d = std::max(d, e.Date);
  return d;
}

// Returns one state per due date, in the order of LireEcheances, and an empty list for an unknown
// record. The label follows the PerLib argument and not the stored fiche.PerLib, so a caller can
// ask for either setting without saving it.
std::vector<TAboRepart::TEtatLigne> TAboRepart::EtatsLignes(const std::string& Code, bool PerLib) {
  std::vector<TEtatLigne> r;
  TFicheAboRepart fiche;
  if (!LireFiche(Code, fiche)) return r;
  const TDateTime derniere = DerniereEcheanceGeneree(Code);
  for (const TEcheanceAbo& e : LireEcheances(Code)) {
    TEtatLigne l;
    l.ArdCode = e.ArdCode;
    bool avecLigne = false;
    if (e.EcrCode > 0) {
      std::unique_ptr<TKELQuery> q = Requete(
          Compta, "SELECT ECRITURE.ECR_DATE_SAI, ECRITURE.ECR_COL_SAI, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_ORDRE FROM "
                  "ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                  "ECRITURE.ECR_CODE = :CODE ORDER BY LIGNE_ECRITURE.LE_ORDRE");
      q->ParamByName("CODE").SetAsInteger(e.EcrCode);
      q->Open();
      // The inner join returns nothing for an entry that is missing or has no lines, and the due
      // date is then treated as not generated. Otherwise the first row, the lowest LE_ORDRE,
      // supplies the label.
      if (!q->Eof()) {
        avecLigne = true;
        l.AvecEcriture = true;
        l.Lib = q->FieldByName("LE_LIB").AsString();
        l.DateGen = DateChamp(q->FieldByName("ECR_DATE_SAI"));
        l.CollabGen = q->FieldByName("ECR_COL_SAI").AsString();
        l.SaisieImpossible = true;
        l.LigneValidee = EcritureValidee(e.EcrCode, false);
      }
    }
    if (!avecLigne) {
      l.Lib = GestionLibelle(e.Date, fiche.Lib, fiche.LibEcr, fiche.Periodicite, PerLib);
      // A due date without an entry is closed once a later one has been generated. With the last
      // entry on 31 March, an empty February line is closed and April stays open; the comparison
      // is strict, so another line dated 31 March stays open too.
      l.SaisieImpossible = derniere > e.Date;
    }
    r.push_back(l);
  }
  return r;
}

// Returns 0 when nothing prevents a change, otherwise the number that MessageEtatEcritures turns
// into text. The search stops at the first obstacle in due-date order: if the first entry is
// blocked (2) and the second validated (1), the result is 2.
int32_t TAboRepart::EtatEcrituresAbo(const std::string& Code, bool& EcrituresSaisies) {
  EcrituresSaisies = false;
  // Done in a loop of its own because the next one can return early. A link is enough to set the
  // flag, even if its entry no longer exists.
  for (const TEcheanceAbo& e : LireEcheances(Code))
    if (e.EcrCode > 0) EcrituresSaisies = true;
  for (const TEcheanceAbo& e : LireEcheances(Code)) {
    if (e.EcrCode <= 0) continue;
    std::unique_ptr<TKELQuery> q = Requete(
        Compta, "SELECT ECRITURE.ECR_DATE_VAL, ECRITURE.ECR_COL_BLOQUE, ECRITURE.JNL_CODE, ECRITURE.ECR_ANNEE, "
                "ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_ORDRE FROM ECRITURE INNER JOIN LIGNE_ECRITURE "
                "ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = :CODE ORDER BY LIGNE_ECRITURE.LE_ORDRE");
    q->ParamByName("CODE").SetAsInteger(e.EcrCode);
    q->Open();
    if (q->Eof()) continue;
    if (DateChamp(q->FieldByName("ECR_DATE_VAL")) > 0) return 1;
    if (!Trim(q->FieldByName("ECR_COL_BLOQUE").AsString()).empty()) return 2;
    // The journal is tested at the date of the entry, made of its year and month and the day of
    // its first line. If these form no valid date, such as 31 April, the due date stands in.
    TDateTime date = 0;
    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                       q->FieldByName("LE_JOUR").AsInteger(), date))
      date = e.Date;
    if (JournalBloqueALaDate(q->FieldByName("JNL_CODE").AsString(), ojSuppression, false, date)) return 3;
    if (EcritureCompteSupervise(e.EcrCode, false)) return 4;
  }
  return 0;
}

// The numbers are those returned by EtatEcrituresAbo, and a new state needs its text here.
// AttenteCreationDetailSurTraitement also uses text 1 for its exception.
std::string TAboRepart::MessageEtatEcritures(int32_t Etat) {
  switch (Etat) {
    case 1: return "Modification impossible, des écritures ont été validées sur cette période.";
    case 2: return "Modification impossible, des écritures ont été bloquées sur cette période.";
    case 3: return "Modification impossible, le journal des écritures est bloqué sur cette période.";
    case 4: return "Modification impossible, les comptes de cette écritures sont bloqués.";
    default: return "";
  }
}

// Carries on after a refusal, unlike AttenteCreationDetailSurTraitement, which throws. The entries
// that could be deleted are gone and unlinked, the refused ones keep their link, and false tells
// the caller that at least one remains.
bool TAboRepart::SupprimerEcrituresFiche(const std::string& Code) {
  bool toutes = true;
  for (const TEcheanceAbo& e : LireEcheances(Code)) {
    if (e.EcrCode == 0) continue;
    if (!SupprimerEcritureGeneree(e.EcrCode)) {
      toutes = false;
      continue;
    }
    EcrireLienEcheance(e.ArdCode, 0);
  }
  return toutes;
}

// ---- Entry templates -------------------------------------------------------------------------------------------------

std::vector<TLigneMasqueAbo> TAboRepart::LireMasque(int32_t ArdCode) {
  // The order matters beyond display: the last line read here is the one that takes the remainder
  // in AppliquerMasqueSuivantes.
  std::unique_ptr<TKELQuery> q = Requete(
      Revision, "SELECT ARM_CODE, ARD_CODE, ARM_CPT_DEB, ARM_CPT_CRE, ARM_CODE_TVA, ARM_MONTANT FROM ABO_REPART_MASQUE WHERE "
                "ARD_CODE = :CODE ORDER BY ARM_CODE");
  q->ParamByName("CODE").SetAsInteger(ArdCode);
  q->Open();
  std::vector<TLigneMasqueAbo> r;
  for (; !q->Eof(); q->Next()) {
    TLigneMasqueAbo l;
    l.ArmCode = q->FieldByName("ARM_CODE").AsInteger();
    l.ArdCode = q->FieldByName("ARD_CODE").AsInteger();
    l.CptDeb = q->FieldByName("ARM_CPT_DEB").AsString();
    l.CptCre = q->FieldByName("ARM_CPT_CRE").AsString();
    l.CodeTva = q->FieldByName("ARM_CODE_TVA").AsString();
    l.Montant = q->FieldByName("ARM_MONTANT").AsCurrency();
    r.push_back(l);
  }
  return r;
}

// The ArmCode in Ligne is ignored. The caller needs the returned number to change or delete the
// line afterwards.
int32_t TAboRepart::AjouterLigneMasque(const TLigneMasqueAbo& Ligne) {
  const int32_t code = ProchainArmCode();
  InsererLigneMasque(code, Ligne);
  return code;
}

// The line is found by its ArmCode, and its due date is not written, so a line cannot be moved to
// another due date this way. An unknown number changes nothing.
void TAboRepart::ModifierLigneMasque(const TLigneMasqueAbo& Ligne) {
  std::unique_ptr<TKELQuery> q = Requete(Revision,
                                         "UPDATE ABO_REPART_MASQUE SET ARM_CPT_DEB = :DEB, ARM_CPT_CRE = :CRE, ARM_CODE_TVA = "
                                         ":TVA, ARM_MONTANT = :MT WHERE ARM_CODE = :ARM");
  q->ParamByName("DEB").SetAsString(Ligne.CptDeb);
  q->ParamByName("CRE").SetAsString(Ligne.CptCre);
  q->ParamByName("TVA").SetAsString(Ligne.CodeTva);
  q->ParamByName("MT").SetAsCurrency(Ligne.Montant);
  q->ParamByName("ARM").SetAsInteger(Ligne.ArmCode);
  q->ExecSQL();
}

void TAboRepart::SupprimerLigneMasque(int32_t ArmCode) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, "DELETE FROM ABO_REPART_MASQUE WHERE ARM_CODE = :ARM");
  q->ParamByName("ARM").SetAsInteger(ArmCode);
  q->ExecSQL();
}

// A due date without a template gives 0.
Currency TAboRepart::CalculerTotal(int32_t ArdCode) {
  Currency t;
  for (const TLigneMasqueAbo& l : LireMasque(ArdCode)) t += l.Montant;
  return t;
}

// Looks at the earliest due date only; later ones without a template are not reported. 0 means
// either that the first has its template or that there are no due dates.
int32_t TAboRepart::PremiereEcheanceSansMasque(const std::string& Code) {
  const std::vector<TEcheanceAbo> lignes = LireEcheances(Code);
  if (lignes.empty()) return 0;
  return LireMasque(lignes.front().ArdCode).empty() ? lignes.front().ArdCode : 0;
}

// Copies the template of one due date to those after it, replacing the templates they had. An
// unknown due date or record makes it return without doing anything. An empty source template also
// clears the following ones.
void TAboRepart::AppliquerMasqueSuivantes(int32_t ArdCode) {
  TEcheanceAbo source;
  if (!LireEcheance(ArdCode, source)) return;
  TFicheAboRepart fiche;
  if (!LireFiche(source.ArCode, fiche)) return;
  const std::vector<TLigneMasqueAbo> masque = LireMasque(ArdCode);
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(Revision), true);
  // For a subscription this stays the source amount, which the following due dates take over. For
  // a spreading it is replaced in the loop by the amount of the line being handled.
  Currency base = source.Montant;
  // Read once and then incremented for each inserted line. The rising numbers keep the copied
  // lines in the order of the source, since LireMasque sorts by ARM_CODE.
  int32_t arm = ProchainArmCode();
  bool apres = false;
  for (const TEcheanceAbo& e : LireEcheances(source.ArCode)) {
    // Skips the lines up to and including the source, so the source's own template is never
    // deleted or rewritten.
    if (!apres) {
      apres = e.ArdCode == ArdCode;
      continue;
    }
    // A spreading keeps the amount calculated for each due date, since these may differ. A
    // subscription line is brought to the source amount, and written only when it differs.
    if (fiche.Type == tarRepartition) {
      base = e.Montant;
    } else if (e.Montant != base) {
      EcrireMontantEcheance(e.ArdCode, base);
    }
    std::unique_ptr<TKELQuery> d = Requete(Revision, "DELETE FROM ABO_REPART_MASQUE WHERE ARD_CODE = :CODE");
    d->ParamByName("CODE").SetAsInteger(e.ArdCode);
    d->ExecSQL();
    Currency donne;
    for (size_t i = 0; i < masque.size(); ++i) {
      TLigneMasqueAbo l = masque[i];
      l.ArdCode = e.ArdCode;
      // The last line takes what the others leave, so the template adds up exactly to the amount
      // of the due date. With lines of 60 and 40 copied to a due date of 101.50, the first stays
      // at 60 and the last becomes 41.50. A single line takes the whole amount.
      if (i + 1 == masque.size())
        l.Montant = base - donne;
      else
        donne += l.Montant;
      InsererLigneMasque(arm++, l);
    }
  }
  // Reached only after the last due date, so the new amounts and templates are completed as one
  // block.
  bloc.Terminer();
}

}  // namespace kel
