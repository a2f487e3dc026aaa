// The generation of the entries of the subscriptions and spreadings (see AboRepartGeneration.h).
#include "yearend/spreadings/AboRepartGeneration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Utf8.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

namespace {

// Turns the due dates of subscriptions and spreadings into accounting entries, and builds the
// year-end entry that clears the 4886 and 4887 accounts. ChargerLignesAGenerer selects the due
// dates and copies them into the temporary table TMP_ECR_ABO_REPART, which holds the ticks and is
// read again by the later steps; it therefore has to run before ticking or generating.
// CommandeGenerer checks the ticked rows, has the entries prepared, previewed and transferred,
// then links them back to their due dates. The entry reference ties these steps together: it finds
// the entry to replace and, after the transfer, the one to link. The year-end entry takes a
// separate path, from the account balances through PreparerEcritureSituation to the same
// generator.
void Avertir(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }
void Informer(const std::string& Message) { AfficherMessage(Message, mtInformation, mbOKSeul); }
// Any answer other than Yes counts as a refusal.
bool Demander(const std::string& Question) {
  return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo, 0) == mrYes;
}


// The generator of the entries of the due dates, as the window sets it up.
void PreparerGenerateur(TGenererEcritureAssistant& Gen) {
  // This subtitle is provisional: GenererEcriture sets the one for the kind of due date just
  // before the preview.
  Gen.SousTitre = "Abonnements / répartitions";
  Gen.MultiEcriture = true;
  Gen.SetGererAnalytique(true);
  Gen.SetGererPieceAuto(true);
  Gen.SetCodeORI(coAbonnementRepartition);
}

// A callback given by the caller takes the place of the generator's own preview. In both cases the
// transfer is still to be done by the calling method.
void Previsualiser(TGenererEcritureAssistant& Gen, const std::function<void(TGenererEcritureAssistant&)>& Apercu) {
  if (Apercu) Apercu(Gen);
  else Gen.Previsualiser();
}

// Existe tells an entry that is gone from one whose dates are simply empty; the two lead to
// different ticks and links.
struct TEntreeEcriture {
  TDateTime DateSai = 0, DateVal = 0;
  std::string ColSai, ColVal;
  bool Existe = false;
};
// A code of zero or less means "not linked" and is answered without a query. The result then has
// Existe at false, exactly as for a code that no longer matches an entry.
TEntreeEcriture LireEntree(int32_t EcrCode) {
  TEntreeEcriture e;
  if (EcrCode <= 0) return e;
  std::unique_ptr<TKELQuery> q = Requete(
      Compta, "SELECT ECR_DATE_SAI, ECR_COL_SAI, ECR_DATE_VAL, ECR_COL_VAL FROM ECRITURE WHERE ECR_CODE = :CODE");
  q->ParamByName("CODE").SetAsInteger(EcrCode);
  q->Open();
  if (q->Eof()) return e;
  e.Existe = true;
  e.DateSai = DateChamp(q->FieldByName("ECR_DATE_SAI"));
  e.ColSai = q->FieldByName("ECR_COL_SAI").AsString();
  e.DateVal = DateChamp(q->FieldByName("ECR_DATE_VAL"));
  e.ColVal = q->FieldByName("ECR_COL_VAL").AsString();
  return e;
}

// An account missing from COMPTE is reported as not forbidden, since only a row that is found can
// carry the flag.
bool CompteInterdit(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT CPT_INTERDIT_SAISIE FROM COMPTE WHERE CPT_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(Compte);
  q->Open();
  return !q->Eof() && q->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean();
}

// Rebuilds the working table from nothing, so ticks and links shown before are lost. The temporary
// base is refreshed before the drop and again after the indexes are created.
void CreerTableTravail() {
  TKELDataBase& temp = BaseTemp();
  DataModuleBDDCommun().RafraichirDBTemp();
  // The former table has to go first, because CREATE TABLE fails on a name that already exists.
  KELBdd::DetruireTableTemp(temp, TAboRepartGeneration::TableTravail);
  // The label holds the entry label with the period suffix: wider than the record's label.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_ECR_ABO_REPART (TMP_CODE COUNTER, AR_GEN BIT, AR_LIB TEXT(60), ARD_DATE DATETIME, "
                            "ARD_MONTANT DOUBLE, DATE_GEN DATETIME, COL_GEN TEXT(10), AR_JNL TEXT(4), DATE_VAL DATETIME, "
                            "ECR_CODE INTEGER, AR_CODE TEXT(16), ARD_CODE INTEGER, COL_VAL TEXT(10))");
  // A due date can appear once in the table: a second row with the same ARD_CODE and date would be
  // refused by this key.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_ECR_ABO_REPART (ARD_CODE, ARD_DATE) WITH PRIMARY");
  // Each column gets an ascending and a descending index, for example DATE_ECH and DATE_ECH_DESC
  // on ARD_DATE.
  for (const auto& [index, colonne] : std::vector<std::pair<std::string, std::string>>{
           {"CODE", "ARD_CODE"}, {"DATE_ECH", "ARD_DATE"}, {"MONTANT", "ARD_MONTANT"}, {"DATE_GEN", "DATE_GEN"},
           {"LIBELLE", "AR_LIB"}, {"COLLAB", "COL_GEN"}}) {
    KELBdd::ExecuterSQL(temp, "CREATE INDEX " + index + " ON TMP_ECR_ABO_REPART (" + colonne + ")");
    KELBdd::ExecuterSQL(temp, "CREATE INDEX " + index + "_DESC ON TMP_ECR_ABO_REPART (" + colonne + " DESC)");
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}


// Brings the working row into line with a link written on the due date itself, so that rows read
// afterwards show the new state without a reload.
void EcrireLienTravail(int32_t ArdCode, int32_t EcrCode, const std::string& ColGen, TDateTime DateGen) {
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_ECR_ABO_REPART SET ECR_CODE = %d, COL_GEN = %s, DATE_GEN = %s WHERE ARD_CODE = %d",
                                         EcrCode, Lit().Texte(ColGen), LitDate(DateGen), ArdCode));
}


Currency Arrondi(Currency Montant) { return KELFormater::ArrondiMonnetaire(Montant); }

}  // namespace

// The reference depends on the revision date alone, so generating again for the same date finds
// the earlier entry. The 31st of December 2024 gives ORI_RABO_20241231: the year keeps its four
// digits, as the width is a minimum, while month and day are padded to two.
std::string TAboRepartGeneration::ReferenceSituation(TDateTime DateRevision) {
  int a, m, j;
  DecodeDate(DateRevision, a, m, j);
  return Format("ORI_RABO_%2.2d%2.2d%2.2d", a, m, j);
}

// ---- Selection and working table -------------------------------------------------------------------------------

void TAboRepartGeneration::Selectionner(const std::string& Code) {
  // The selection is replaced, not added to. A given code filters on that one record whatever its
  // type; an empty code filters on the type chosen by FAppel.
  FSelection.clear();
  std::string sql =
      "SELECT ABO_REPART_DET.ECR_CODE, ABO_REPART_DET.ARD_DATE, ABO_REPART_DET.ARD_MONTANT, ABO_REPART.AR_LIB, "
      "ABO_REPART.AR_CODE, ABO_REPART_DET.ARD_CODE, ABO_REPART.AR_JNL, ABO_REPART.AR_LIB_ECR, ABO_REPART.AR_PER_LIB, "
      "ABO_REPART.AR_PERIODICITE FROM ABO_REPART INNER JOIN ABO_REPART_DET ON ABO_REPART.AR_CODE = ABO_REPART_DET.AR_CODE "
      "WHERE ABO_REPART_DET.ARD_DATE >= :DEB AND ABO_REPART_DET.ARD_DATE <= :FIN";
  if (!Code.empty()) sql += " AND ABO_REPART.AR_CODE = :CODE";
  else sql += " AND ABO_REPART.AR_TYPE = :TYPE";
  // In year-end mode the due dates without an entry are left out. A NULL link is excluded too,
  // because comparing NULL with 0 is not true in SQL.
  if (Code.empty() && FSituation) sql += " AND ABO_REPART_DET.ECR_CODE <> 0";
  sql += " ORDER BY ABO_REPART.AR_CODE, ABO_REPART_DET.ARD_DATE, ABO_REPART_DET.ARD_CODE";
  std::unique_ptr<TKELQuery> q = Requete(Revision, sql);
  // Both bounds are cut to the day before use. Adding 0.99999 of a day to the last one reaches
  // about 23:59:59, so a due date stored with a time on that day is still taken.
  q->ParamByName("DEB").SetAsDateTime(std::floor(FDateDeb));
  // The whole last day.
  q->ParamByName("FIN").SetAsDateTime(std::floor(FDateFin) + 0.99999);
  // The parameter that is bound must be the one the condition above put into the text; the other
  // does not exist in the query.
  if (!Code.empty()) q->ParamByName("CODE").SetAsString(Code);
  else q->ParamByName("TYPE").SetAsInteger(FAppel ? tarAbonnement : tarRepartition);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    TLigneSelection l;
    // A NULL link is brought to 0, so the rest of the code has a single value for "no entry".
    l.EcrCode = q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
    l.Date = DateChamp(q->FieldByName("ARD_DATE"));
    l.Montant = q->FieldByName("ARD_MONTANT").AsCurrency();
    l.Lib = q->FieldByName("AR_LIB").AsString();
    l.ArCode = q->FieldByName("AR_CODE").AsString();
    l.ArdCode = q->FieldByName("ARD_CODE").AsInteger();
    l.Jnl = q->FieldByName("AR_JNL").AsString();
    l.LibEcr = q->FieldByName("AR_LIB_ECR").AsString();
    l.PerLib = q->FieldByName("AR_PER_LIB").AsBoolean();
    l.Periodicite = q->FieldByName("AR_PERIODICITE").AsInteger();
    FSelection.push_back(l);
  }
}

// Fills the selection for the current dates and type and tells whether it holds anything. The
// working table is left as it is.
bool TAboRepartGeneration::GenererEcr() {
  Selectionner("");
  return !FSelection.empty();
}

// Sets the period, selects the due dates and refills the working table; the result is the number
// of due dates loaded. The code is kept because CommandeGenerer reloads with it and Titre depends
// on it.
int32_t TAboRepartGeneration::ChargerLignesAGenerer(const std::string& Code) {
  CodeAbonnementRepartition = Code;
  if (FSituation) {
    FAppel = false;
    // With an exercise ending on 31/12/2024, a revision on 30/06/2025 covers 01/01/2025 to
    // 30/06/2025, while a revision on 30/11/2024 starts from the first day of the exercise.
    FDateDeb = RevisionApresFinExercice() ? std::floor(FinExercice()) + 1 : std::floor(DebutExercice());
    FDateFin = std::floor(DateRevision());
    RefAbo = ReferenceSituation(DateRevision());
  }
  // A single record is shown over a wider span, from the start of the exercise to the date given
  // by FinExerciceNPlus(1). This replaces the year-end dates set just above, so the order of the
  // two blocks matters.
  if (!Code.empty()) {
    FDateDeb = std::floor(DebutExercice());
    FDateFin = std::floor(FinExerciceNPlus(1));
    Selectionner(Code);
  } else {
    Selectionner("");
  }
  CreerTableTravail();
  const TDateTime debN = std::floor(DebutExercice());
  // Without a revision date, the end of the exercise is the last day ticked by default.
  const TDateTime limite = DateRevision() > 0 ? std::floor(DateRevision()) : std::floor(FinExercice());
  for (const TLigneSelection& l : FSelection) {
    TLigneAGenererAbo t;
    t.Lib = GestionLibelle(l.Date, l.Lib, l.LibEcr, l.Periodicite, l.PerLib);
    t.Date = l.Date;
    t.Montant = l.Montant;
    t.EcrCode = l.EcrCode;
    t.ArCode = l.ArCode;
    t.ArdCode = l.ArdCode;
    t.Jnl = l.Jnl;
    if (l.EcrCode < 1) {
      // A due date without entry is ticked when its amount is not zero. For a single record it
      // must also fall between the start of the exercise and the limit: with a limit of
      // 31/12/2024, the one of 31/01/2025 is listed but left unticked.
      t.Gen = l.Montant != Currency() && (Code.empty() || (l.Date >= debN && l.Date <= limite));
    } else {
      const TEntreeEcriture e = LireEntree(l.EcrCode);
      t.DateGen = e.DateSai;
      t.ColGen = e.ColSai;
      t.DateVal = e.DateVal;
      t.ColVal = e.ColVal;
      // A linked due date whose entry has disappeared is ticked again, whatever its date, so that
      // it can be regenerated. If the entry still exists the row stays unticked and replacing it
      // takes a deliberate tick.
      t.Gen = !e.Existe && l.Montant != Currency();
    }
    // The label is cut to 60 characters, the width of AR_LIB in the working table, since the
    // period suffix can lengthen it.
    KELBdd::ExecuterSQL(
        BaseTemp(),
        Format("INSERT INTO TMP_ECR_ABO_REPART (AR_GEN, AR_LIB, ARD_DATE, ARD_MONTANT, DATE_GEN, COL_GEN, AR_JNL, DATE_VAL, "
               "ECR_CODE, AR_CODE, ARD_CODE, COL_VAL) VALUES (%s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %d, %s)",
               Lit().Booleen(t.Gen), Lit().Texte(utf8::Debut(t.Lib, 60)), LitDate(t.Date), KELValSQL::Monnaie(t.Montant),
               LitDate(t.DateGen), Lit().Texte(t.ColGen), Lit().Texte(t.Jnl), LitDate(t.DateVal), t.EcrCode,
               Lit().Texte(t.ArCode), t.ArdCode, Lit().Texte(t.ColVal)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  return static_cast<int32_t>(FSelection.size());
}

// Reads the table afresh at each call, so ticks and links changed by SQL are seen at once. A table
// not yet created gives an empty list, not an error.
std::vector<TLigneAGenererAbo> TAboRepartGeneration::LignesTravail() {
  std::vector<TLigneAGenererAbo> r;
  if (!KELBdd::ExisteTable("DB_TEMP", TableTravail)) return r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTemp(), "SELECT * FROM TMP_ECR_ABO_REPART ORDER BY ARD_DATE, ARD_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigneAGenererAbo t;
    t.TmpCode = q->FieldByName("TMP_CODE").AsInteger();
    t.Gen = q->FieldByName("AR_GEN").AsBoolean();
    t.Lib = q->FieldByName("AR_LIB").AsString();
    t.Date = DateChamp(q->FieldByName("ARD_DATE"));
    t.Montant = q->FieldByName("ARD_MONTANT").AsCurrency();
    t.DateGen = DateChamp(q->FieldByName("DATE_GEN"));
    t.ColGen = q->FieldByName("COL_GEN").AsString();
    t.Jnl = q->FieldByName("AR_JNL").AsString();
    t.DateVal = DateChamp(q->FieldByName("DATE_VAL"));
    t.EcrCode = q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
    t.ArCode = q->FieldByName("AR_CODE").AsString();
    t.ArdCode = q->FieldByName("ARD_CODE").AsInteger();
    t.ColVal = q->FieldByName("COL_VAL").AsString();
    r.push_back(t);
  }
  return r;
}

// A validated row keeps its tick as it is. Both NULL and a date before 1900 count as "not
// validated": a zero TDateTime is 30/12/1899, just under the bound.
void TAboRepartGeneration::Cocher(int32_t ArdCode, bool Coche) {
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_ECR_ABO_REPART SET AR_GEN = %s WHERE ARD_CODE = %d AND (DATE_VAL IS NULL "
                                         "OR DATE_VAL < %s)",
                                         Lit().Booleen(Coche), ArdCode, Lit().LaDate(EncodeDate(1900, 1, 1))));
}

// The two directions differ on purpose of the condition: ticking passes over validated rows, while
// unticking applies to the whole table, validated rows included.
void TAboRepartGeneration::CocherTous(bool Coche) {
  if (Coche)
    KELBdd::ExecuterSQL(BaseTemp(), "UPDATE TMP_ECR_ABO_REPART SET AR_GEN = " + Lit().Booleen(true) +
                                        " WHERE DATE_VAL IS NULL OR DATE_VAL < " + Lit().LaDate(EncodeDate(1900, 1, 1)));
  else
    KELBdd::ExecuterSQL(BaseTemp(), "UPDATE TMP_ECR_ABO_REPART SET AR_GEN = " + Lit().Booleen(false));
}

// The year-end mode is tested first, whatever FAppel holds, and its title shows the period. In the
// other modes the period is shown when no single code is loaded.
std::string TAboRepartGeneration::Titre() const {
  const std::string periode = " du " + DateToStr(FDateDeb) + " au " + DateToStr(FDateFin);
  if (FSituation) return "Ecritures d'inventaire" + periode;
  if (FAppel) return CodeAbonnementRepartition.empty() ? "Ecritures d'abonnement" + periode : "Ecritures d'abonnement";
  return CodeAbonnementRepartition.empty() ? "Ecritures de répartition charges/produits" + periode : "Ecritures de répartition";
}

TAboRepartGeneration::TEtatCommandes TAboRepartGeneration::EtatCommandes() {
  TEtatCommandes e;
  const std::vector<TLigneAGenererAbo> lignes = LignesTravail();
  // Starts from "all generated" for a table with rows, and one row without a generation date is
  // enough to refute it. An empty table therefore does not count as all generated.
  e.ToutesGenerees = !lignes.empty();
  for (const TLigneAGenererAbo& t : lignes) {
    if (SansDate(t.DateGen)) {
      e.ToutesGenerees = false;
      e.UneAGenerer = true;
    }
    if (SansDate(t.DateVal)) e.UneNonValidee = true;
  }
  return e;
}

std::vector<TLigneAGenererAbo> TAboRepartGeneration::LignesAffichees(bool AfficherGenerees) const {
  std::vector<TLigneAGenererAbo> r;
  for (const TLigneAGenererAbo& t : LignesTravail()) {
    const bool generee = !SansDate(t.DateGen);
    // In year-end mode the generated rows are shown and the display option is ignored. Otherwise
    // the rows still to generate are shown, and the option adds the generated ones.
    if (FSituation ? generee : AfficherGenerees || !generee) r.push_back(t);
  }
  return r;
}

// Looks at all spreadings, without regard to the period or the working table. A positive link is
// enough; the entry itself is not looked up.
bool TAboRepartGeneration::RepartitionGeneree() {
  std::unique_ptr<TKELQuery> q = Requete(
      Revision, "SELECT ABO_REPART_DET.ARD_CODE FROM ABO_REPART_DET INNER JOIN ABO_REPART ON ABO_REPART_DET.AR_CODE = "
                "ABO_REPART.AR_CODE WHERE ABO_REPART.AR_TYPE = :TYPE AND ABO_REPART_DET.ECR_CODE > 0");
  q->ParamByName("TYPE").SetAsInteger(tarRepartition);
  q->Open();
  return !q->Eof();
}

// ---- Entries of the due dates ---------------------------------------------------------------------------------------

std::vector<std::string> TAboRepartGeneration::ComptesInterditsCoches() {
  // The set merges accounts used by several masks, so each is checked once and the list comes out
  // in order. Both sides of the mask are examined, blank ones aside.
  std::set<std::string> comptes;
  for (const TLigneAGenererAbo& t : LignesTravail()) {
    if (!t.Gen) continue;
    for (const TLigneMasqueAbo& m : TAboRepart::LireMasque(t.ArdCode)) {
      if (!Trim(m.CptDeb).empty()) comptes.insert(Trim(m.CptDeb));
      if (!Trim(m.CptCre).empty()) comptes.insert(Trim(m.CptCre));
    }
  }
  std::vector<std::string> interdits;
  for (const std::string& c : comptes)
    if (CompteInterdit(c)) interdits.push_back(c);
  return interdits;
}

// Checks come before the question, and the question before any generation. The result says that
// the generation was run, not that entries were stored: giving up in the preview also returns
// true.
bool TAboRepartGeneration::CommandeGenerer(const std::function<void(TGenererEcritureAssistant&)>& Apercu) {
  // Run before each return, so the table is rebuilt and the user's ticks give way to the default
  // ones. Links to missing entries are cleared first, because the reload decides what to tick from
  // those links.
  const auto remettre = [this] {
    RemettreAZeroLiens();
    ChargerLignesAGenerer(CodeAbonnementRepartition);
  };
  const std::vector<TLigneAGenererAbo> lignes = LignesTravail();
  bool coche = false, dejaGeneree = false, validee = false;
  for (const TLigneAGenererAbo& t : lignes) {
    if (!t.Gen) continue;
    coche = true;
    // Generated: its entry is named (a generation without collaborator leaves COL_GEN empty).
    if (!t.ColGen.empty() || t.EcrCode > 0) dejaGeneree = true;
    // A validated row that is ticked only changes the wording of the question here;
    // GenererEcriture passes over it.
    if (t.DateVal > 0) validee = true;
  }
  if (!coche) {
    Avertir("Veuillez cocher au moins une ligne d'écriture !");
    remettre();
    return false;
  }
  const std::vector<std::string> interdits = ComptesInterditsCoches();
  if (!interdits.empty()) {
    std::string liste;
    for (const std::string& c : interdits) liste += (liste.empty() ? "" : ",") + c;
    Avertir("Génération impossible, les comptes " + liste + " sont interdits à la saisie !");
    remettre();
    return false;
  }
  if (dejaGeneree &&
      !Demander(validee ? "Vous avez sélectionné des échéances déjà comptabilisées. Cette opération va les supprimer !\r\nLes "
                          "écritures sélectionnées et validées ne seront pas traitées !\r\nEtes-vous sûr de vouloir continuer ? "
                        : "Vous avez sélectionné des échéances déjà comptabilisées. Cette opération va les supprimer, êtes-vous "
                          "sûr de vouloir continuer ? ")) {
    remettre();
    return false;
  }
  GenererEcriture(Apercu);
  remettre();
  return true;
}

// Prepares the ticked due dates in one generator, previews them together and transfers them in one
// go. Old entries are deleted and links written after a successful transfer, so giving up leaves
// both untouched here.
void TAboRepartGeneration::GenererEcriture(const std::function<void(TGenererEcritureAssistant&)>& Apercu) {
  TGenererEcritureAssistant gen;
  PreparerGenerateur(gen);
  std::vector<TLigneAGenererAbo> lignes = LignesTravail();
  // Due dates are prepared record by record, not in the date order in which the working table is
  // read.
  std::sort(lignes.begin(), lignes.end(), [](const TLigneAGenererAbo& a, const TLigneAGenererAbo& b) {
    return std::tie(a.ArCode, a.ArdCode) < std::tie(b.ArCode, b.ArdCode);
  });
  std::vector<std::pair<std::string, int32_t>> generees;
  std::vector<std::pair<int32_t, std::string>> anciennes;
  for (const TLigneAGenererAbo& t : lignes) {
    // Validated rows are skipped even if they are ticked, as announced by the question in
    // CommandeGenerer.
    if (!t.Gen || t.DateVal > 0) continue;
    // A refusal concerns one due date: the user is told why and the loop goes on. Its reference is
    // not added to the list, because the exception leaves before emplace_back runs, so it will not
    // be linked later.
    try {
      generees.emplace_back(GenererEcritureEcheance(t.ArdCode, gen, anciennes), t.ArdCode);
    } catch (const EGestion& e) {
      Avertir(Format("L'échéance du %s de \"%s\" n'est pas générée : %s", DateToStr(t.Date), t.ArCode, e.what()));
    }
  }
  if (generees.empty()) return;
  gen.SousTitre = FAppel ? "Abonnement" : "Répartition";
  Previsualiser(gen, Apercu);
  if (!gen.Transfert()) return;
  // The previous entries the generator left go now that their replacements are stored (one whose new entry was
  // refused stays), before the lines take the entries of their references.
  for (const auto& [ancienne, reference] : anciennes) {
    // Looks for another entry with the same reference, which proves that the replacement was
    // stored. If there is none, the old entry is kept.
    std::unique_ptr<TKELQuery> q =
        Requete(Compta, "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = :REF AND ECR_CODE <> :CODE");
    q->ParamByName("REF").SetAsString(reference);
    q->ParamByName("CODE").SetAsInteger(ancienne);
    q->Open();
    if (q->Eof()) continue;
    // The query is released first, so that no cursor remains open on ECRITURE while the old entry
    // is being deleted.
    q.reset();
    if (!SupprimerEcritureGeneree(ancienne))
      Avertir(Format("L'ancienne écriture %s n'a pas pu être supprimée !", reference));
  }
  LierEcritures(generees);
}

// Prepares the entry of one due date in the generator and returns its reference; nothing is stored
// yet. The refusals raised here by EGestion all come before InitEcriture, so a due date refused
// for one of them leaves no started entry behind.
std::string TAboRepartGeneration::GenererEcritureEcheance(int32_t ArdCode, TGenererEcritureAssistant& Gen,
                                                           std::vector<std::pair<int32_t, std::string>>& Anciennes) {
  TEcheanceAbo ech;
  TFicheAboRepart fiche;
  if (!TAboRepart::LireEcheance(ArdCode, ech) || !TAboRepart::LireFiche(ech.ArCode, fiche))
    throw EGestion(Format("L'échéance %d n'existe pas !", ArdCode));
  const std::vector<TLigneMasqueAbo> masque = TAboRepart::LireMasque(ArdCode);
  if (masque.empty()) throw EGestion("Le paramétrage de l'écriture de l'échéance n'est pas renseigné !");
  {
    // The journal is checked in the accounting base because the record, kept in the revision base,
    // holds only its code.
    std::unique_ptr<TKELQuery> j = Requete(Compta, "SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = :CODE");
    j->ParamByName("CODE").SetAsString(fiche.Jnl);
    j->Open();
    if (j->Eof()) throw EGestion(Format("Le journal \"%s\" n'existe pas !", fiche.Jnl));
  }
  const std::string reference = ReferenceEcheance(fiche.Code, ech.Date);
  // An entry of that reference the deletion would leave (validated, blocked...) is neither reversed nor doubled: the
  // due date is left out. Otherwise it is replaced only when the new one is transferred, so that a preview given up
  // keeps it: by the generator, or, for an entry of the exercise the generator does not replace from a revision of
  // the next one, by the caller after the transfer (handed over only once the new entry is fully prepared).
  int32_t differee = 0;
  if (const int32_t ancienne = ChercherEcritureParReference(reference, false); ancienne > 0) {
    if (EcritureValidee(ancienne, false))
      throw EGestion(Format("L'écriture %s est validée, elle n'est pas remplacée !", reference));
    if (EcritureBloquee(ancienne, false))
      throw EGestion(Format("L'écriture %s n'a pas pu être supprimée, elle n'est pas remplacée !", reference));
    // Take an exercise ending on 31/12/2024 and a revision on 31/03/2025. The old entry of a due
    // date of 31/01/2025 goes to the generator's list, while that of 30/11/2024 is set aside for
    // the caller. With a revision inside the exercise, the generator gets them all.
    if (DateRevision() <= FinExercice() || ech.Date > FinExercice()) {
      const std::string code = std::to_string(ancienne);
      // The list is kept sorted and without repeats. The codes are text, so the order is that of
      // text: "10" comes before "9".
      if (std::find(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end(), code) == Gen.ListeNumEcr.end()) {
        Gen.ListeNumEcr.push_back(code);
        std::sort(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end());
      }
    } else {
      differee = ancienne;
    }
  }
  // Called at both exits, after the last line has been added. An exception on the way therefore
  // leaves Anciennes unchanged, and the caller cannot delete an entry whose replacement was not
  // completed.
  const auto preparee = [&]() {
    if (differee > 0) Anciennes.emplace_back(differee, reference);
    return reference;
  };
  int a, m, j;
  DecodeDate(ech.Date, a, m, j);
  Gen.InitEcriture(a, m, MonnaieDossier(), fiche.Jnl, false, reference);
  // The third-party line carries this plain label, falling back on the record's own when no entry
  // label is set. The other lines carry the one built by GestionLibelle for the date of the due
  // date.
  const std::string libEcr = fiche.LibEcr.empty() ? fiche.Lib : fiche.LibEcr;
  const std::string lib = GestionLibelle(ech.Date, fiche.Lib, fiche.LibEcr, fiche.Periodicite, fiche.PerLib);
  // All lines share the day of the due date, captured in j; the year and month were given to
  // InitEcriture.
  const auto ligne = [&](const std::string& Libelle, Currency Debit, Currency Credit, const std::string& Compte,
                         const std::string& CodeTva, TDateTime DateTva) {
    Gen.AjouterLigne(j, "", Libelle, Debit, Credit, Compte, CodeTva, DateTva, "", "", -1);
  };
  // In a spreading, each mask line gives a debit and a credit of the same rounded amount, so the
  // pairs balance one by one and no third-party line is needed.
  if (fiche.Type == tarRepartition) {
    for (const TLigneMasqueAbo& l : masque) {
      const Currency mt = Arrondi(l.Montant);
      ligne(lib, mt, Currency(), l.CptDeb, "", 0);
      ligne(lib, Currency(), mt, l.CptCre, "", 0);
    }
    return preparee();
  }
  // Amounts are worked out for the whole mask before any line is written, because the third-party
  // line comes first and needs the total.
  struct TCalcul {
    Currency Ht, Tva;
    std::string CompteTva;
    TDateTime DateTva = 0;
    bool Charge = false;
  };
  std::vector<TCalcul> calculs;
  Currency t;
  for (const TLigneMasqueAbo& l : masque) {
    TCalcul c;
    c.Ht = l.Montant;
    // An account starting with 6 is treated as a charge, anything else as income. This decides the
    // side of the line and the sign with which it enters the total.
    c.Charge = Trim(l.CptDeb).starts_with("6");
    const std::string code = Trim(l.CodeTva);
    if (!code.empty()) {
      Currency taux;
      LireTauxTVA(code, taux, ech.Date);
      // The rate is a percentage: 200.00 at 20 gives 40.00. The result stays unrounded here and is
      // rounded where it is used.
      c.Tva = Currency::DepuisDouble(c.Ht.EnDouble() * taux.EnDouble() / 100.0);
      c.CompteTva = ObtenirCompteTVA(code, c.Charge ? 2 : 1, taux);
      c.DateTva = DateValiditeTVA(code, taux, ech.Date);
    }
    // The two parts are rounded separately, as they are for the lines below. Rounding to the cent,
    // 10.024 at 20 % gives 10.02 + 2.00 = 12.02, whereas rounding the sum 12.0288 would give
    // 12.03, one cent away from the lines.
    const Currency ttc = Arrondi(c.Ht) + Arrondi(c.Tva);
    if (c.Charge) t += ttc;
    else t -= ttc;
    calculs.push_back(c);
  }
  // Charges add to the total and income reduces it. A charge of 120.00 alone credits the third
  // party with 120.00, while 50.00 of charge against 80.00 of income debits it with 30.00. A total
  // of zero writes no third-party line.
  if (t != Currency()) {
    if (t > Currency()) ligne(libEcr, Currency(), t, fiche.Tiers, "", 0);
    else ligne(libEcr, -t, Currency(), fiche.Tiers, "", 0);
  }
  // calculs was filled in the order of the mask, so the same index reads both. In a subscription
  // the account is taken from CptDeb for income as well; the side alone changes.
  for (size_t i = 0; i < masque.size(); ++i) {
    const TLigneMasqueAbo& l = masque[i];
    const TCalcul& c = calculs[i];
    const std::string code = Trim(l.CodeTva);
    const Currency ht = Arrondi(c.Ht);
    if (c.Charge) ligne(lib, ht, Currency(), l.CptDeb, code, code.empty() ? 0 : c.DateTva);
    else ligne(lib, Currency(), ht, l.CptDeb, code, code.empty() ? 0 : c.DateTva);
    if (!c.CompteTva.empty() && code != "ONI") {
      const Currency tva = Arrondi(c.Tva);
      if (c.Charge) ligne(lib, tva, Currency(), c.CompteTva, "", 0);
      else ligne(lib, Currency(), tva, c.CompteTva, "", 0);
    }
  }
  return preparee();
}

// Runs after the transfer and finds the entries by reference, since their codes are not known when
// they are prepared. A reference without entry is passed over and its due date keeps the link it
// had.
void TAboRepartGeneration::LierEcritures(const std::vector<std::pair<std::string, int32_t>>& Generees) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(Revision), true);
  for (const auto& [reference, ard] : Generees) {
    const int32_t ecr = ChercherEcritureParReference(reference, false);
    if (ecr <= 0) continue;
    const TEntreeEcriture e = LireEntree(ecr);
    EcrireLienEcheance(ard, ecr);
    // The working table may not exist when links are written, whereas the due date itself is
    // updated in any case.
    if (KELBdd::ExisteTable("DB_TEMP", TableTravail)) EcrireLienTravail(ard, ecr, e.ColSai, e.DateSai);
  }
  bloc.Terminer();
}

// Works from the rows of the working table, so due dates outside the loaded selection are not
// examined. It must run before the table is rebuilt.
void TAboRepartGeneration::RemettreAZeroLiens() {
  if (!KELBdd::ExisteTable("DB_TEMP", TableTravail)) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(Revision), true);
  for (const TLigneAGenererAbo& t : LignesTravail()) {
    // Rows without a link, and those whose entry still exists, need no change. For the others the
    // link returns to 0, while the working row keeps its generation date and collaborator.
    if (t.EcrCode == 0 || LireEntree(t.EcrCode).Existe) continue;
    EcrireLienEcheance(t.ArdCode, 0);
    EcrireLienTravail(t.ArdCode, 0, t.ColGen, t.DateGen);
  }
  bloc.Terminer();
}

// ---- Year-end entry ------------------------------------------------------------------------------------------------------

TAboRepartGeneration::TComptesSituation TAboRepartGeneration::ComptesSituation() {
  // Takes the first parameter row whose CPC_UTIL_NPC flag agrees with the chart of accounts of the
  // file. If no row agrees, the accounts remain as the structure initialises them.
  TComptesSituation c;
  std::unique_ptr<TKELQuery> q = Requete("DB_C_REVISION", "SELECT CPC_CCA, CPC_CAP, CPC_PAR, CPC_PCA, CPC_UTIL_NPC FROM "
                                                          "CHARGE_PARAM_COMPTE");
  q->Open();
  const bool npc = DossierSousNPC();
  for (; !q->Eof(); q->Next()) {
    if (q->FieldByName("CPC_UTIL_NPC").AsBoolean() != npc) continue;
    c.CCA = CompleterZerosCompte(Trim(q->FieldByName("CPC_CCA").AsString()));
    c.CAP = CompleterZerosCompte(Trim(q->FieldByName("CPC_CAP").AsString()));
    c.PAR = CompleterZerosCompte(Trim(q->FieldByName("CPC_PAR").AsString()));
    c.PCA = CompleterZerosCompte(Trim(q->FieldByName("CPC_PCA").AsString()));
    break;
  }
  return c;
}

// Adds up the lines of the period by account and returns the balances that are not zero. If a
// forbidden account is met, its code goes into Interdit and the list is empty, so the caller has
// to test Interdit before reading an empty list as "nothing to clear".
std::vector<TSoldeAbo> TAboRepartGeneration::SoldesSituation(std::string& Interdit) {
  Interdit.clear();
  const TDateTime deb = RevisionApresFinExercice() ? std::floor(FinExercice()) + 1 : std::floor(DebutExercice());
  const TDateTime fin = std::floor(DateRevision());
  const std::string propre = ReferenceSituation(DateRevision());
  std::unique_ptr<TKELQuery> q = Requete(
      Compta, "SELECT LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.LE_JOUR, "
              "ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, ECRITURE.ECR_REF FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON "
              "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE "
              "WHERE LIGNE_ECRITURE.CPT_CODE >= :DEB AND LIGNE_ECRITURE.CPT_CODE < :FIN AND JOURNAL.JNL_NATURE <> 0");
  // The comparison is on text: the bounds take the codes beginning with 4886 or 4887, whatever
  // their length, and stop before 4888.
  q->ParamByName("DEB").SetAsString("4886");
  q->ParamByName("FIN").SetAsString("4888");
  q->Open();
  std::map<std::string, Currency> soldes;
  std::vector<std::string> ordre;
  for (; !q->Eof(); q->Next()) {
    const std::string ref = q->FieldByName("ECR_REF").AsString();
    // The year-end entry being replaced leaves its own lines out: they cleared these balances.
    if (ref == "CRAN_EXT" || ref.starts_with("SIMU_") || ref == propre) continue;
    TDateTime d = 0;
    // The date is rebuilt from the year and month of the entry and the day of the line. A
    // combination that makes no valid date is skipped, as is a date outside the period.
    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                       q->FieldByName("LE_JOUR").AsInteger(), d) ||
        d < deb || d > fin)
      continue;
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    // The map sorts by account, so the order of reading is kept apart; the forbidden account
    // reported is the first one met in the ledger lines.
    if (soldes.find(compte) == soldes.end()) ordre.push_back(compte);
    soldes[compte] += q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
  }
  // The check comes before zero balances are dropped, so a forbidden account blocks the entry even
  // when its movements cancel out.
  for (const std::string& c : ordre)
    if (CompteInterdit(c)) {
      Interdit = c;
      return {};
    }
  std::vector<TSoldeAbo> r;
  for (const auto& [compte, solde] : soldes) {
    if (solde == Currency()) continue;
    TSoldeAbo s;
    s.Compte = compte;
    // The balance goes to one side as a positive amount: 500.00 of debit and 200.00 of credit give
    // SoldeDebit 300.00.
    if (solde > Currency()) s.SoldeDebit = solde;
    else s.SoldeCredit = -solde;
    r.push_back(s);
  }
  // Descending order puts the 4887 accounts before the 4886 ones and keeps accounts of the same
  // prefix together, which the grouping in PreparerEcritureSituation relies on.
  std::sort(r.begin(), r.end(), [](const TSoldeAbo& a, const TSoldeAbo& b) {
    return std::tie(a.Compte, a.SoldeDebit, a.SoldeCredit) > std::tie(b.Compte, b.SoldeDebit, b.SoldeCredit);
  });
  return r;
}

// Writes the opposite of each balance, then one closing line per run of the same side and prefix.
// False means that nothing was prepared; a forbidden account is announced, an absence of balances
// is not.
bool TAboRepartGeneration::PreparerEcritureSituation(TGenererEcritureAssistant& Gen) {
  const TComptesSituation comptes = ComptesSituation();
  std::string interdit;
  const std::vector<TSoldeAbo> soldes = SoldesSituation(interdit);
  if (!interdit.empty()) {
    Avertir("Génération impossible, le compte " + interdit + " est interdit à la saisie");
    return false;
  }
  if (soldes.empty()) return false;
  const TDateTime rev = DateRevision();
  RefAbo = ReferenceSituation(rev);
  int a, m, j;
  DecodeDate(rev, a, m, j);
  Gen.SetCodeORI(coAbonnementRepartition);
  Gen.InitEcriture(a, m, MonnaieDossier(), JournalRevision(), true, RefAbo);
  // Hands the generator the result of the search for an entry already stored under this reference.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(RefAbo, true);
  const std::string lib = "Répart.périod.";
  const auto ligne = [&](Currency Debit, Currency Credit, const std::string& Compte) {
    Gen.AjouterLigne(j, "", lib, Debit, Credit, Compte, "", 0, "", "", -1);
  };
  // Carries the total of a group to its counterpart account. Debit balances of 300.00 and 200.00
  // on two 4886 accounts are credited one by one, then 500.00 is debited to CCA. The first
  // character of the group is the side, hence substr(1) to read the prefix.
  const auto fermer = [&](const std::string& Groupe, Currency r) {
    const bool cote4886 = Groupe.substr(1) == "4886";
    if (r > Currency()) ligne(r, Currency(), cote4886 ? comptes.CCA : comptes.PAR);
    else if (r < Currency()) ligne(Currency(), -r, cote4886 ? comptes.CAP : comptes.PCA);
  };
  Currency r;
  std::string precedent;
  for (const TSoldeAbo& s : soldes) {
    // The key joins the side and the first four digits, such as D4886 or C4887. A change of side
    // within one prefix also closes the group, so debit and credit balances are not netted in one
    // closing line.
    const std::string groupe = std::string(s.SoldeDebit > Currency() ? "D" : "C") + s.Compte.substr(0, 4);
    if (!precedent.empty() && groupe != precedent) {
      fermer(precedent, r);
      r = Currency();
    }
    precedent = groupe;
    // The line goes on the side opposite to the balance, which brings the account back to zero.
    if (s.SoldeDebit > Currency()) ligne(Currency(), s.SoldeDebit, s.Compte);
    else ligne(s.SoldeCredit, Currency(), s.Compte);
    r += s.SoldeDebit - s.SoldeCredit;
  }
  // The loop closes a group when the next one begins, so the last group has to be closed here.
  if (!precedent.empty()) fermer(precedent, r);
  return true;
}

// Returns true when the transfer succeeded. Nothing to clear, a forbidden account and a transfer
// that did not take place all give false.
bool TAboRepartGeneration::CommandeEcritureSituation(const std::function<void(TGenererEcritureAssistant&)>& Apercu) {
  TGenererEcritureAssistant gen;
  gen.SetGererPieceAuto(true);
  if (!PreparerEcritureSituation(gen)) return false;
  gen.SousTitre = "Répartition";
  Previsualiser(gen, Apercu);
  return gen.Transfert();
}

// RefAbo holds the reference of the last loading or preparation and takes precedence; the revision
// date serves when it is still empty.
int32_t TAboRepartGeneration::EcritureSituation() const {
  const std::string ref = RefAbo.empty() ? ReferenceSituation(DateRevision()) : RefAbo;
  return ChercherEcritureParReference(ref, true);
}

// The existence check comes first, so the user is not asked to confirm a deletion with no entry
// behind it. The closing message appears once the deletion has reported success.
bool TAboRepartGeneration::SupprimerEcritureSituation() {
  if (EcritureSituation() <= 0) {
    Informer("Il n'y a aucune écriture à supprimer !");
    return false;
  }
  if (!Demander("Etes-vous sûr de vouloir supprimer cette écriture ?")) return false;
  if (!SupprimerGenerationAssistant(coAbonnementRepartition)) return false;
  Informer("L'écriture a été supprimée !");
  return true;
}

}  // namespace kel
