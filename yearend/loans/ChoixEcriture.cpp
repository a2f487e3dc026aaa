/*
 * Lets the user decide, month by month, what happens to the entries of a schedule, then runs the
 * generation. ChargerPeriode rebuilds a table in DB_TEMP and starts a handler; AjouterDate puts
 * one row per month into it, and the ChoisirAction methods mark the rows. Valider warns about
 * reconciled entries and passes on to GenererEcriture, which checks and saves the journal before
 * it starts the handlers. The choices live in the temporary table, not in the object, so Periodes
 * reads them again at each call. The remaining methods show or delete the year-end entry and the
 * extra-accounting values.
 */
#include "yearend/loans/ChoixEcriture.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

constexpr const char* AliasTemp = "DB_TEMP";
constexpr const char* AliasCompta = "DB_D_COMPTA";

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// A statement on the choice table: straight to the temporary database's engine (the table is not in its
// structure file).
void Temp(const std::string& Requete) {
  TKELDataBase* temp = TKELDataBase::ChercherDataBase(AliasTemp);
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(*temp, Requete);
}
// A statement that creates the table or an index, through a dataset so that the table's structure is read back.
void CreerTemp(const std::string& Requete) { KELBdd::ExecuterSQL(AliasTemp, Requete); }

void Information(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }

// A null date becomes 0, the value that AjouterDate and TPeriodeChoix use for "not reconciled".
TDateTime Date(const TField& F) { return F.IsNull() ? 0.0 : F.AsDateTime(); }

}  // namespace

TChoixEcriture::TChoixEcriture(std::string TableTmpChoixEcriture, std::string TableParamJournal)
    : FTableTmpChoixEcriture(std::move(TableTmpChoixEcriture)), FTableParamJournal(std::move(TableParamJournal)) {}

// Keeps the first four characters in upper case, so "banque" is stored as "BANQ". The unsigned
// char parameter matters for accented letters: toupper is undefined for negative values.
void TChoixEcriture::SetJnlCodeEch(const std::string& Valeur) {
  std::string j = Valeur.substr(0, 4);
  std::transform(j.begin(), j.end(), j.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  FJnlCodeEch = j;
}

// The kind of entry is recognised from the exact name of the choice table; renaming a table
// without changing this list would make AjouterDate skip its search for a reconciliation.
std::string TChoixEcriture::PrefixeReference() const {
  if (FTableTmpChoixEcriture == "TMP_EMPRUNT_CHOIX_ECR") return "ORI_REMP";
  if (FTableTmpChoixEcriture == "TMP_CB_CHOIX_ECR") return "ORI_RCRB";
  if (FTableTmpChoixEcriture == "TMP_LOC_FI_CHOIX_ECR") return "ORI_RLOF";
  return std::string();
}

// ---- Choice table --------------------------------------------------------------------------------------------

bool TChoixEcriture::ChargerPeriode() {
  // With no handler to fill the table, the method leaves before dropping it, so rows of an earlier
  // load stay in place.
  if (!AttenteChargement.SurTraitement) return false;
  const std::string& t = FTableTmpChoixEcriture;
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(AliasTemp, t);
  CreerTemp(Format("CREATE TABLE %s (CODE COUNTER, MOIS INTEGER, ANNEE INTEGER, ACTION_CHOISIE INTEGER, ECR_CODE INTEGER, "
              "RUPTURE_EXERCICE BIT, LE_RAPP DATE) ",
              t));
  CreerTemp(Format("CREATE INDEX PrimaryKey ON %s (CODE) WITH PRIMARY", t));
  // This index is not unique: the rule of one row per month is kept by AjouterDate, not by the
  // database.
  CreerTemp(Format("CREATE INDEX AnneeMoisKey ON %s (ANNEE, MOIS)", t));
  DataModuleBDDCommun().RafraichirDBTemp();
  AttenteChargement.SetPosition(0);
  AttenteChargement.SetValeurMax(0);
  AttenteChargement.SetTexte("Chargement en cours");
  AttenteChargement.Executer();
  // The answer comes from the table itself: true once at least one month has been inserted,
  // whatever the handler did otherwise.
  return !Periodes().empty();
}

// Adds the month of the date unless it is already there. For 14/03 and then 31/03 of the same year
// only the first call inserts a row, so the entry number and the year-break flag of the second are
// ignored.
void TChoixEcriture::AjouterDate(int32_t NumEcr, bool RuptureExercice, TDateTime Date_) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date_, a, m, j);
  if (KELBdd::CompterNbEnregRequete(AliasTemp, Format("SELECT CODE FROM %s WHERE ANNEE = %d AND MOIS = %d",
                                                       FTableTmpChoixEcriture, a, m)) > 0)
    return;
  AttenteChargement.SetTexte(Format("Chargement en cour %.2d/%d", m, a));
  TDateTime rapprochement = 0;
  const std::string prefixe = PrefixeReference();
  // A table of another kind has no reference of its own: no entry of it is reconciled.
  if (NumEcr > 0 && !prefixe.empty()) {
    // The date is held by the lines of the entry, hence the join; the reference must start with
    // the prefix of this kind of table. One reconciled line is enough, and only the first row
    // returned is read.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasCompta, Format("SELECT LE_RAPP FROM LIGNE_ECRITURE  INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE  WHERE LIGNE_ECRITURE.ECR_CODE = %d AND ECR_REF LIKE \"%s*\" AND "
                            "LE_RAPP <> 0",
                            NumEcr, prefixe));
    if (!q->Eof()) rapprochement = Date(*q->Fields()[0]);
  }
  // A new month starts with action 0. A missing reconciliation is stored as NULL, which the test
  // LE_RAPP <> 0 in Valider leaves out.
  Temp(Format("INSERT INTO %s (MOIS, ANNEE, ACTION_CHOISIE, ECR_CODE, RUPTURE_EXERCICE, LE_RAPP) VALUES (%d, %d, 0, %d, "
              "%s, %s)",
              FTableTmpChoixEcriture, m, a, NumEcr, Jet().Booleen(RuptureExercice),
              rapprochement == 0 ? std::string("NULL") : Jet().LaDate(rapprochement)));
}

// The end date moves twelve months on when the following year is included: a revision date of
// 31/12/2023 gives 31/12/2024.
TDateTime TChoixEcriture::DateFinPeriode() const {
  return CocheInclureNP1 ? DatePlusNMois(12, DateRevision()) : DateRevision();
}

// Returns the months in date order. A table that does not exist yet gives an empty list, so
// CompterActions and SignalerRienAGenerer can be called before any load.
std::vector<TPeriodeChoix> TChoixEcriture::Periodes() const {
  std::vector<TPeriodeChoix> r;
  if (!KELBdd::ExisteTable(AliasTemp, FTableTmpChoixEcriture)) return r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTemp, Format("SELECT CODE, MOIS, ANNEE, ACTION_CHOISIE, ECR_CODE, RUPTURE_EXERCICE, LE_RAPP FROM %s ORDER BY "
                        "ANNEE, MOIS",
                        FTableTmpChoixEcriture));
  for (; !q->Eof(); q->Next()) {
    TPeriodeChoix p;
    // Fields are read by position, so the indexes must follow the column order of the SELECT
    // above.
    p.Code = emprunt::Entier(*q->Fields()[0]);
    p.Mois = emprunt::Entier(*q->Fields()[1]);
    p.Annee = emprunt::Entier(*q->Fields()[2]);
    const int32_t action = emprunt::Entier(*q->Fields()[3]);
    // A null or unknown action code is read as tacRien rather than cast blindly to the enum.
    p.Action = action == tacCreer ? tacCreer : action == tacSupprimer ? tacSupprimer : tacRien;
    p.EcrCode = emprunt::Entier(*q->Fields()[4]);
    p.RuptureExercice = q->Fields()[5]->AsBoolean();
    p.LeRapp = Date(*q->Fields()[6]);
    r.push_back(p);
  }
  return r;
}

void TChoixEcriture::ChoisirAction(int32_t Annee, int32_t Mois, TActionChoisie Action) {
  const std::string cle = Format(" WHERE ANNEE = %d AND MOIS = %d", Annee, Mois);
  // An UPDATE that matches no row would pass unnoticed, so the month is looked up first and its
  // absence raises an error.
  if (KELBdd::CompterNbEnregRequete(AliasTemp, "SELECT CODE FROM " + FTableTmpChoixEcriture + cle) == 0)
    throw EGestion("Impossible de trouver le mois et l'année !");
  Temp(Format("UPDATE %s SET ACTION_CHOISIE = %d", FTableTmpChoixEcriture, static_cast<int>(Action)) + cle);
}

// With tacSupprimer, the second UPDATE must come after the first: of three rows whose ECR_CODE is
// 0, 12 and NULL, only the one with 12 stays marked for deletion.
void TChoixEcriture::ChoisirActionPourTous(TActionChoisie Action) {
  Temp(Format("UPDATE %s SET ACTION_CHOISIE = %d", FTableTmpChoixEcriture, static_cast<int>(Action)));
  // Nothing to delete where no entry was posted.
  if (Action == tacSupprimer)
    Temp(Format("UPDATE %s SET ACTION_CHOISIE = 0 WHERE ECR_CODE < 1 OR ECR_CODE IS NULL", FTableTmpChoixEcriture));
}

int32_t TChoixEcriture::CompterActions() const {
  int32_t n = 0;
  for (const TPeriodeChoix& p : Periodes())
    if (p.Action != tacRien) ++n;
  return n;
}

// ---- Journal -----------------------------------------------------------------------------------------------------

bool TChoixEcriture::ControlerJournal(bool AvecMessage) {
  // When the check is switched off any journal code passes, even an empty one.
  if (!FControlerJournal) return true;
  const std::string journal = Trim(FJnlCodeEch);
  std::string erreur;
  if (journal.empty())
    erreur = "Avant de continuer vous devez renseigner un journal pour les écritures d'échéances !\rVeuillez en saisir "
             "un dans la liste suivante.";
  else if (!KELBdd::ExisteValeur(AliasCompta, "JOURNAL", "JNL_CODE", journal))
    erreur = "Le journal spécifié pour les écritures d'échéances n'existe pas !\rVeuillez en saisir un dans la liste "
             "suivante.";
  if (erreur.empty()) return true;
  // Without messages the method is a plain test; otherwise the user is warned and may pick another
  // journal. No ChoisirJournal callback, or an empty choice, counts as a refusal.
  if (!AvecMessage) return false;
  KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
  const std::string choisi = ChoisirJournal ? ChoisirJournal() : std::string();
  if (choisi.empty()) return false;
  SetJnlCodeEch(choisi);
  return true;
}

// The parameter table is used as a single record: the first save inserts it, later ones update it
// without a WHERE clause. Nothing is written while the check is off or the code is blank.
void TChoixEcriture::EnregistrerJournal() {
  const std::string journal = Trim(FJnlCodeEch);
  if (!FControlerJournal || journal.empty()) return;
  const std::string valeur = Jet().Texte(journal);
  if (KELBdd::CompterNbEnregTable(emprunt::BaseRevision, FTableParamJournal) == 0)
    KELBdd::ExecuterSQL(emprunt::BaseRevision, "INSERT INTO " + FTableParamJournal + " (JNL_CODE) VALUES (" + valeur + ")");
  else
    KELBdd::ExecuterSQL(emprunt::BaseRevision, "UPDATE " + FTableParamJournal + " SET JNL_CODE = " + valeur);
}

// ---- Showing, OK and generation --------------------------------------------------------------------------------

bool TChoixEcriture::PreparerAffichage() {
  // ChargerPeriode stands first in the condition so that the table is rebuilt in every case; the
  // other way round, a year-end generation would skip the load.
  if (!ChargerPeriode() && !FGenererFinAnnee) {
    Information("Il n'y a aucune donnée à traiter pour cette sélection !");
    return false;
  }
  return true;
}

// Lists the months that have an action chosen and a reconciled entry, and asks for confirmation
// only if there are some. Refusing also returns true but generates nothing, so the result alone
// does not tell whether entries were produced.
bool TChoixEcriture::Valider() {
  std::string lignes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasTemp, Format("SELECT MOIS, ANNEE, ACTION_CHOISIE, LE_RAPP FROM %s  WHERE ACTION_CHOISIE IN (1, 2)  AND "
                             "LE_RAPP <> 0",
                             FTableTmpChoixEcriture));
       !q->Eof(); q->Next())
    lignes += Format("L'écriture datée du %s/%s est rapprochée en date du %s.\r\n", q->Fields()[0]->AsString(),
                     q->Fields()[1]->AsString(), DateToStr(Date(*q->Fields()[3])));
  if (!lignes.empty() &&
      KelMessageDlg::Afficher("Les écritures suivantes sont déjà rapprochées. Continuer vous fera perdre ce "
                              "rapprochement.\r\n" + lignes + "\r\nEtes-vous sûrs de vouloir continuer ?",
                              mtConfirmation, Boutons({mbOK, mbNo})) != mrOk)
    return true;
  // In preparation mode the short circuit leaves GenererEcriture out and the choices simply stay
  // in the table.
  return FPreparationGeneration || GenererEcriture();
}

// Runs up to three steps in a fixed order: due dates, year-end entry, extra-accounting values. The
// journal is checked only if the first step has work to do, but a refusal there also cancels the
// other two.
bool TChoixEcriture::GenererEcriture() {
  const auto lancer = [](TAttente& Attente, int ValeurMax, bool AvecMax) {
    Attente.SetPosition(0);
    Attente.SetTexte("Traitement en cours");
    // The last two steps pass false, which leaves the maximum of their progress display as it was.
    if (AvecMax) Attente.SetValeurMax(ValeurMax);
    Attente.Executer();
  };
  if (AttenteEcheance.SurTraitement && CompterActions() > 0) {
    if (!ControlerJournal(true)) return false;
    // ControlerJournal may just have replaced the code, so it is saved after the check and before
    // the handler runs.
    EnregistrerJournal();
    lancer(AttenteEcheance, static_cast<int>(Periodes().size()), true);
  }
  if (AttenteFinAnnee.SurTraitement && CocheEcritureFinAnnee) lancer(AttenteFinAnnee, 0, false);
  if (AttenteExtraComptable.SurTraitement && CocheExtraComptable) lancer(AttenteExtraComptable, 0, false);
  return true;
}

// Generates everything without asking the user. With the journal check off, "#DAZ" is accepted
// without being looked up in JOURNAL and EnregistrerJournal does not write it to the parameter
// table. Only the check is switched back on at the end; the journal code, the boxes and the
// removed handler stay as set here.
void TChoixEcriture::GenererPourRapprochement() {
  FControlerJournal = false;
  SetJnlCodeEch("#DAZ");
  FNumEcrFinAnnee = 0;
  CocheEcritureFinAnnee = true;
  CocheExtraComptable = false;
  AttenteExtraComptable.SurTraitement = nullptr;
  // Set before the load because DateFinPeriode depends on it.
  CocheInclureNP1 = true;
  ChargerPeriode();
  ChoisirActionPourTous(tacCreer);
  GenererEcriture();
  FControlerJournal = true;
}

// The message appears only when three things hold together: no row in the generated entries table,
// no month marked for deletion, and no preparation mode. Deletions are counted separately, so a
// selection made only of them is not reported as empty.
void TChoixEcriture::SignalerRienAGenerer() const {
  const std::string table = "TMP_AS_ECRITURE_GENERE" + FNumeroTableTmp;
  int32_t enAttente = 0;
  if (KELBdd::ExisteTable(AliasTemp, table)) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasTemp, Format("SELECT count(TMP_CODE) as NbEnreg FROM TMP_AS_ECRITURE_GENERE%s", FNumeroTableTmp));
    enAttente = q->Eof() ? 0 : emprunt::Entier(q->FieldByName("NbEnreg"));
  }
  const std::vector<TPeriodeChoix> periodes = Periodes();
  const bool suppression = std::any_of(periodes.begin(), periodes.end(),
                                       [](const TPeriodeChoix& p) { return p.Action == tacSupprimer; });
  if (enAttente == 0 && !suppression && !FPreparationGeneration)
    Information("Il n'y a aucune donnée à générer pour cette sélection !");
}

// The check is silent here, so closing never opens a dialog; a blank or unknown journal is just
// not saved.
void TChoixEcriture::Fermer() {
  if (ControlerJournal(false)) EnregistrerJournal();
}

// ---- Year-end entry and extra-accounting values ----------------------------------------------------------------

bool TChoixEcriture::EcritureFinAnneeExiste() const {
  // The number is tested first, which spares a query when no year-end entry is recorded.
  return FNumEcrFinAnnee > 0 && KELBdd::ExisteValeur(AliasCompta, "ECRITURE", "ECR_CODE", FNumEcrFinAnnee);
}

bool TChoixEcriture::ExtraComptablesExistent() const {
  return std::any_of(FListeExtraComptable.begin(), FListeExtraComptable.end(), [](const std::string& Code) {
    return KELBdd::ExisteValeur(AliasCompta, "EXTRA_COMPTABLE", "EC_CODE", Code);
  });
}

// Builds one line per code found in the base, such as "Intérêts: EMP1 = " followed by the amount.
// The label part is dropped when empty, a null value leaves nothing after the equals sign, and
// codes without a row are skipped.
std::string TChoixEcriture::TexteExtraComptables() const {
  std::string texte = "EXTRA-COMPTABLES\r\n\r\n";
  for (const std::string& code : FListeExtraComptable) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasCompta, "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = " + Jet().Texte(code));
    if (q->Eof()) continue;
    const std::string libelle = q->FieldByName("EC_LIB").AsString();
    std::string ligne = libelle.empty() ? std::string() : Format("%s: ", libelle);
    ligne += Format("%s = ", q->FieldByName("EC_CODE").AsString());
    if (!q->FieldByName("EC_V0").IsNull())
      ligne += KELFormater::Nombre(q->FieldByName("EC_V0").AsCurrency(), ktcMonnetaire);
    texte += ligne + "\r\n";
  }
  return Trim(texte);
}

// Returns true only when the user confirmed and the deletion succeeded; a refusal by the user is
// silent.
bool TChoixEcriture::SupprimerEcritureFinAnnee() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture ?", mtConfirmation, mbYesNo) != mrYes)
    return false;
  TErreurEcriture resultat = SupprimerEcriture(FNumEcrFinAnnee, false, true, {}, true, false, true, false);
  if (resultat == eeOk) return true;
  // A refused deletion (blocked journal or entry, before the definitive edition...) says why.
  AfficherErreurEcriture(resultat);
  return false;
}

bool TChoixEcriture::SupprimerExtraComptables() {
  if (FListeExtraComptable.empty()) return false;
  std::string codes;
  // The separator is added before each code but the first, so two codes read "A1, B2" in the
  // question.
  for (const std::string& c : FListeExtraComptable) codes += (codes.empty() ? "" : ", ") + c;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer les extra-comptables suivants : \r\n" + codes + " ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  // The block is opened only after the confirmation, so the early returns leave nothing to finish.
  // Terminer comes after the last DELETE and before the tables are refreshed.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const std::string& c : FListeExtraComptable)
    KELBdd::ExecuterSQL(AliasCompta, Format("DELETE FROM EXTRA_COMPTABLE WHERE (EC_CODE = %s)", Jet().Texte(c)));
  bloc.Terminer();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  return true;
}

}  // namespace kel
