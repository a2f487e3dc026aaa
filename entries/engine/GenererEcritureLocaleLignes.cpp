// The synchronised generator's loading of a stored entry into its local tables and its storing of lines there:
// the checks of a line, its row under a temporary code, the account created on the fly, the analytic split
// in memory, the balance movements queued for the mapper, and the removal of a line wherever it lives.
//
// The dossier tables are locked around every read of them: the mapper's thread may refresh them meanwhile.
// Main thread only, like the generator.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// The header columns a load copies from the dossier, and the line columns.
const std::vector<const char*> ColonnesEnteteLocale = {
    "ECR_CODE",     "ECR_ANNEE",   "ECR_MOIS",     "ECR_MON",      "ECR_EXT",      "ECR_REF",      "JNL_CODE",
    "ECR_GED",      "ECR_IVOLTA",  "ECR_STATUT",   "ECR_NOTE",     "ECR_URL",      "ECR_NUM_FEC",  "ECR_COL_VAL",
    "ECR_DATE_VAL", "ECR_COL_SAI", "ECR_DATE_SAI", "ECR_COL_ORG",  "ECR_DATE_ORG", "ECR_TYPE_FACT", "ECR_EIC"};
// A name missing from either table is skipped silently by CopierColonnesLocales, so a misspelt
// column here loses its data without an error. ECR_CODE and LE_CODE must stay: the loads filter
// the local rows by the first, and lines are found again by the second.
const std::vector<const char*> ColonnesLigneLocale = {
    "ECR_CODE",   "LE_CODE",         "LE_JOUR",         "LE_PIECE",   "LE_FACTURE",     "LE_LIB",     "LE_LET",
    "LE_LETP1",   "LE_LET_PARTIEL",  "LE_ANC",          "LE_RAPP",    "LE_DEB_ORG",     "LE_CRE_ORG", "LE_VAL_ECR",
    "LE_FOLIO",   "LE_BQE_DOSSIER",  "LE_BQE_TIERS",    "LE_REGL",    "LE_ORDRE",       "CPT_CODE",   "TVA_CODE",
    "LE_QTE",     "LE_CHAMP_LIBRE1", "LE_CHAMP_LIBRE2", "LE_GED",     "LE_TAUX",        "LE_DATE_TVA", "LE_CONV",
    "LE_NOTE",    "LE_QTE2",         "LE_DEB_PIV",      "LE_CRE_PIV", "LE_URL",         "LE_CPT_TRF", "LE_INFOS_EIC",
    "UN_CODE",    "UN_CODE2"};

// Copies the named columns of the source's current row into the target's row being written; a column the
// target lacks is skipped. One-character columns keep their first character, empty unit codes become " ".
void CopierColonnesLocales(const TMemTable& Source, TMemTable& Cible, const std::vector<const char*>& Colonnes) {
  for (const char* nom : Colonnes) {
    TField* cible = Cible.FindField(nom);
    TField* source = Source.FindField(nom);
    if (cible == nullptr || source == nullptr) continue;
    const std::string colonne = nom;
    // These text cases come before the null test, so a null source goes through its text form here
    // instead of clearing the target. On an empty text substr(0, 1) gives an empty text and does
    // not throw.
    if (colonne == "ECR_MON" || colonne == "LE_REGL") {
      const std::string texte = source->AsString();
      cible->SetAsString(texte.substr(0, 1));
    } else if (colonne == "UN_CODE" || colonne == "UN_CODE2") {
      const std::string texte = source->AsString();
      cible->SetAsString(texte.empty() ? " " : texte);
    } else if (source->IsNull()) {
      cible->Clear();
    } else {
      cible->SetValue(source->Value());
    }
  }
}

// The order of the lines of a load: temporary codes (below -1) in their creation order, the larger first;
// any other pair the smaller first.
bool LigneLocaleAvant(const TLigneEcriture& A, const TLigneEcriture& B) {
  // Temporary codes are handed out downwards, so the larger one is the older. Codes 12, -3, 5, -2
  // sort as -2, -3, 5, 12: the temporary lines come first, then the stored ones in ascending
  // order.
  if (A.LE_CODE < -1 && B.LE_CODE < -1) return A.LE_CODE > B.LE_CODE;
  return A.LE_CODE < B.LE_CODE;
}

// Releases the dossier tables a load locked, however it ends.
struct TVerrouTablesLocales {
  // The lock is taken on the member, not on the parameter, which the move has emptied.
  explicit TVerrouTablesLocales(std::vector<TKELTable*> T) : Tables(std::move(T)) { KELBdd::BloquerTables(Tables); }
  ~TVerrouTablesLocales() { KELBdd::DebloquerTables(Tables); }
  // A copy would release the same tables a second time when destroyed, hence no copying.
  TVerrouTablesLocales(const TVerrouTablesLocales&) = delete;
  TVerrouTablesLocales& operator=(const TVerrouTablesLocales&) = delete;
  std::vector<TKELTable*> Tables;
};

}  // namespace

// Lives for one pass over the lines of one entry. The two settings are read once, and each cache
// is built by the first line that needs it, then shared by the following ones; an entry without
// any third-party account never builds the due-date cache.
struct TGenererEcritureLocale::TCachesChargementLocal {
  explicit TCachesChargementLocal(int32_t Code)
      : EcrCode(Code), EcheancesActives(GestionEcheancesActive()), AnalytiqueActive(GestionAnalytiqueActive()) {}
  int32_t EcrCode;
  bool EcheancesActives;
  bool AnalytiqueActive;
  std::unique_ptr<TCacheEcriture> Echeances;
  std::unique_ptr<TCacheEcriture> Analytique;
};

// ---- Loading ------------------------------------------------------------------------------------------------

void TGenererEcritureLocale::ChargerEcriture(int32_t EcrCode, bool RechargementLocal) {
  ChargerEcritureLocale(EcrCode, false, RechargementLocal);
}

// Leaves out the due dates, the analytic lists and the lookup of the web code. CplmtChgmtEcr adds
// the lists later.
void TGenererEcritureLocale::ChargerEcriturePartiel(int32_t EcrCode, bool RechargementLocal) {
  ChargerEcritureLocale(EcrCode, true, RechargementLocal);
}

// Fills the local tables from the dossier (or keeps them on a local reload), then builds FEcriture
// and ListeLigneEcr from those local rows. Conversion gap lines are kept out of the list, deleted
// from both places and taken off the balance.
void TGenererEcritureLocale::ChargerEcritureLocale(int32_t EcrCode, bool Partiel, bool RechargementLocal) {
  FChargementPartiel = Partiel;
  // Compared before FEcriture is reset and given the new code below; afterwards the test would be
  // true for any entry.
  const bool memeEcriture = EcrCode == FEcriture.ECR_CODE;
  if (!Partiel || !memeEcriture) FInitIVolta = false;
  // A partial load of the same entry keeps its web state, its web code with it.
  const int32_t codeWeb = FEcriture.ECR_CODE_MYSQL;
  // A local reload passes false: further down it reads the header and lines already present in the
  // local tables, and throws if the header is not there.
  ReinitialiserCache(!RechargementLocal);
  // With this flag already set, ControlerLigne lets an eeSupN date pass, so a loaded entry does
  // not raise the N+1 question again.
  AvertNp1 = true;
  FEcriture.ECR_CODE = EcrCode;
  if (FInitIVolta) FEcriture.ECR_CODE_MYSQL = codeWeb;
  ResoudreEcrCodeDistant();
  // Read back after the resolution: everything below must use the code FEcriture holds now, which
  // may no longer be the EcrCode parameter.
  const int32_t code = FEcriture.ECR_CODE;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& ecritures = *compta.TableECRITURE();
  TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
  TMemTable& entete = *FTableEcritureLocal;
  TMemTable& locales = *FTableLigneEcritureLocal;
  {
    // Held until header and lines are both copied, so that they come from the same state of the
    // tables. The block ends before the list is built, since that part reads the local rows alone.
    TVerrouTablesLocales verrou({&ecritures, &lignes});
    if (!RechargementLocal) {
      // The search is spared when the table already stands on the entry and is not being edited.
      // Otherwise a failed search is followed by one refresh and one retry, for an entry stored
      // since the last read, before the load gives up.
      const bool surEcriture = ecritures.Active() && !ecritures.IsEmpty() && ecritures.State() == dsBrowse &&
                               ecritures.FieldByName("ECR_CODE").AsInteger() == code;
      if (!surEcriture && !ecritures.FindKey({Variant(code)})) {
        KELBdd::RafraichirTables({&ecritures, &lignes});
        if (!ecritures.FindKey({Variant(code)}))
          throw EGestion(Format("L'écriture %d n'a pas été trouvée sur le serveur", code));
      }
      // In multi-entry mode the local tables also hold the entries waiting for their hand-over: only this
      // entry's rows are replaced.
      if (ModeDeGeneration == TModeGenerationEcriture::tmgeMonoEcriture) {
        entete.EmptyTable();
        locales.EmptyTable();
      } else {
        if (PositionnerEnteteLocale(code)) entete.Delete();
        // Delete leaves the cursor on the following row, so Next is called just for the rows that
        // are kept; calling it after a deletion would skip a row.
        for (locales.First(); !locales.Eof();) {
          if (locales.FieldByName("ECR_CODE").AsInteger() == code)
            locales.Delete();
          else
            locales.Next();
        }
      }
      entete.Append();
      CopierColonnesLocales(ecritures, entete, ColonnesEnteteLocale);
      entete.Post();
    } else if (!PositionnerEnteteLocale(code)) {
      throw EGestion(Format("Ecriture %d non trouvée !", code));
    }

    // The header is read into a copy. If a field fails, the error is shown and the load goes on:
    // the copy is still assigned to FEcriture, with the fields read so far and the previous values
    // for the others.
    TEcriture ecr = FEcriture;
    try {
      // The header row is looked up again because the fields below are read from the current row,
      // whichever branch above was taken.
      if (!PositionnerEnteteLocale(code)) throw EGestion(Format("Ecriture %d non trouvée !", code));
      const auto texte = [&](const char* Nom) { return entete.FieldByName(Nom).AsString(); };
      ecr.ECR_ANNEE = static_cast<uint16_t>(entete.FieldByName("ECR_ANNEE").AsInteger());
      ecr.ECR_MOIS = static_cast<uint8_t>(entete.FieldByName("ECR_MOIS").AsInteger());
      const std::string monnaie = texte("ECR_MON");
      ecr.ECR_MON = monnaie.empty() ? '\0' : monnaie[0];
      ecr.ECR_EXT = entete.FieldByName("ECR_EXT").AsBoolean();
      ecr.ECR_REF = texte("ECR_REF");
      ecr.JNL_CODE = texte("JNL_CODE");
      ecr.ECR_GED = texte("ECR_GED");
      ecr.ECR_IVOLTA = entete.FieldByName("ECR_IVOLTA").AsDateTime();
      ecr.ECR_STATUT = StatutEcritureDepuisEntier(entete.FieldByName("ECR_STATUT").AsLargeInt());
      ecr.ECR_EIC = entete.FieldByName("ECR_EIC").AsInteger();
      ecr.ECR_TYPE_FACT = entete.FieldByName("ECR_TYPE_FACT").AsInteger();
      // A web code of 0 means the entry is absent from the web copy; only then is a pending
      // synchronisation looked for. FInitIVolta records that the lookup was done, which lets a
      // later partial load of the same entry keep the result.
      if (!Partiel && TGenererEcriture::WebCopieConnectee()) {
        ecr.ECR_CODE_MYSQL = TGenererEcriture::CodeEcritureWeb(code);
        FEcrIVoltaExiste = ecr.ECR_CODE_MYSQL != 0;
        FEcrIVoltaSupprime = !FEcrIVoltaExiste && EcritureSynchroEnAttente(code);
        FInitIVolta = true;
      }
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher("STOP : " + MessageException(e), mtError, mbOKSeul);
    }
    FEcriture = ecr;

    if (!RechargementLocal) {
      for (lignes.First(); !lignes.Eof(); lignes.Next()) {
        // Rows of other entries are passed over here, so the copy does not depend on the table
        // being restricted to the current entry.
        if (lignes.FieldByName("ECR_CODE").AsInteger() != code) continue;
        locales.Append();
        CopierColonnesLocales(lignes, locales, ColonnesLigneLocale);
        locales.Post();
      }
    }
  }

  TCachesChargementLocal caches(code);
  TSvgEcartConv ecart;
  bool ecartNote = false;
  // Codes of the gap lines met in the loop. Their rows are deleted after it, because a deletion
  // during the loop would move the cursor that Next then advances.
  std::vector<int32_t> lignesEcart;
  for (locales.First(); !locales.Eof(); locales.Next()) {
    if (locales.FieldByName("ECR_CODE").AsInteger() != code) continue;
    // The amounts, account and day are noted before the row disappears: the reverse balance
    // movement at the end is built from them. With FGestionEcartConv off, such a line is loaded
    // like any other.
    if (FGestionEcartConv && locales.FieldByName("LE_CONV").AsBoolean()) {
      ecartNote = true;
      ecart.CPT_CODE = locales.FieldByName("CPT_CODE").AsString();
      ecart.LE_DEB_PIV = locales.FieldByName("LE_DEB_PIV").AsCurrency();
      ecart.LE_CRE_PIV = locales.FieldByName("LE_CRE_PIV").AsCurrency();
      ecart.LE_JOUR = static_cast<uint8_t>(locales.FieldByName("LE_JOUR").AsInteger());
      ecart.ECR_ANNEE = FEcriture.ECR_ANNEE;
      ecart.ECR_MOIS = FEcriture.ECR_MOIS;
      lignesEcart.push_back(locales.FieldByName("LE_CODE").AsInteger());
      continue;
    }
    // Called before the row is read, with the line's code. The local table must still stand on
    // this line when it returns, since LireLigneTable reads the current row.
    if (FSurChargerEcriture) FSurChargerEcriture(locales.FieldByName("LE_CODE").AsInteger());
    TLigneEcriture ligne = TGenererEcriture::LireLigneTable(locales);
    if (!Partiel) ChargerListesLigneLocale(ligne, caches);
    ListeLigneEcr.push_back(std::move(ligne));
  }
  // Validation writes a fresh gap line: the old one must not reach the server again with the entry.
  for (const int32_t leCode : lignesEcart)
    if (PositionnerLigneLocale(leCode)) locales.Delete();
  // Positions in ListeLigneEcr serve as line numbers elsewhere, for instance in
  // SupprimerEnregLigne, so the order is settled before the load returns.
  std::stable_sort(ListeLigneEcr.begin(), ListeLigneEcr.end(), LigneLocaleAvant);

  if (ecartNote) {
    {
      // The first lock has been released by now, so the tables are locked again and the entry
      // searched afresh rather than trusting the earlier position.
      TVerrouTablesLocales verrou({&ecritures, &lignes});
      if (ecritures.FindKey({Variant(code)})) {
        for (lignes.First(); !lignes.Eof();) {
          if (lignes.FieldByName("ECR_CODE").AsInteger() == code && lignes.FieldByName("LE_CONV").AsBoolean())
            KELBdd::SupprimerEnreg(lignes);
          else
            lignes.Next();
        }
      }
    }
    // The day is brought into the month before the date is encoded: in a month of 30 days, 31
    // becomes 30, and 0 becomes 1.
    const int jours = DaysInAMonth(ecart.ECR_ANNEE, ecart.ECR_MOIS);
    // The movement takes the credit before the debit, both negated: a gap line of 12.50 in debit
    // queues a credit of 0 and a debit of -12.50.
    AjouterMouvementBalance(ecart.CPT_CODE, IgnorerSynchroMySQL(), false, true, FIgnorerRazVisasRevNp1,
                            EncodeDate(ecart.ECR_ANNEE, ecart.ECR_MOIS,
                                       ecart.LE_JOUR > jours ? jours : (ecart.LE_JOUR < 1 ? 1 : ecart.LE_JOUR)),
                            Currency() - ecart.LE_CRE_PIV, Currency() - ecart.LE_DEB_PIV);
  }
}

// Both lists are dropped first, so a line whose account or settings do not call for a list ends
// with a null pointer and not with a stale list. The caches stay owned by Caches; the lists are
// given a plain pointer to them for the loading.
void TGenererEcritureLocale::ChargerListesLigneLocale(TLigneEcriture& Ligne, TCachesChargementLocal& Caches) {
  Ligne.ListeEcheances.reset();
  Ligne.ListeAnalytique.reset();
  if (Caches.EcheancesActives && EstCompteTiers(Ligne.CPT_CODE)) {
    if (!Caches.Echeances) Caches.Echeances = std::make_unique<TCacheEcheanceEcriture>(Caches.EcrCode);
    auto echeances = std::make_shared<TListeEcheancesLocale>(Ligne.LE_CODE, GetExportIN());
    echeances->ChargerEcheances(Ligne.LE_CODE, Caches.Echeances.get());
    Ligne.ListeEcheances = echeances;
  }
  if (Caches.AnalytiqueActive) {
    if (!Caches.Analytique) Caches.Analytique = std::make_unique<TCacheAnalytiqueEcriture>(Caches.EcrCode);
    auto analytique = std::make_shared<TListeAnalytiqueLocale>(Ligne.LE_CODE, GetExportIN());
    analytique->ChargerAnalytique(Ligne.LE_CODE, Caches.Analytique.get());
    Ligne.ListeAnalytique = analytique;
  }
}

// Completes a partial load line by line. Each line is copied, given its lists and put back through
// ModifierEnregLigneCache; the web code that a full load looks up is not fetched here.
void TGenererEcritureLocale::CplmtChgmtEcr() {
  FChargementPartiel = false;
  TCachesChargementLocal caches(FEcriture.ECR_CODE);
  for (size_t i = 0; i < ListeLigneEcr.size(); ++i) {
    TLigneEcriture ligne = ListeLigneEcr[i];
    ChargerListesLigneLocale(ligne, caches);
    ModifierEnregLigneCache(static_cast<int32_t>(i), ligne);
  }
}

// ---- Line storing -------------------------------------------------------------------------------------------

void TGenererEcritureLocale::VerifierLigne(const TLigneEcriture& Ligne) {
  // Throws on a refused date or amount, and returns the line's date for the test below.
  const TDateTime date = TGenererEcriture::VerifierDateMontantsLigne(FEcriture, Ligne, FSaisieMasque);
  // The straddling test concerns a new line joining others: the first line of an entry has nothing
  // to be compared with, and lines that already have a code are not tested.
  if (ListeLigneEcr.empty() || Ligne.LE_CODE != -1) return;
  const TDateTime premiere = DateLigne(ListeLigneEcr.front().LE_JOUR);
  const TDateTime fin = FinExercice();
  // The first line fixes the side of the year end, and the closing day itself belongs to N. With a
  // year end on the 15th, a first line on the 10th refuses a new one on the 20th, and a first line
  // on the 20th refuses a new one on the 15th.
  if ((fin >= premiere && fin < date) || (premiere > fin && date <= fin))
    throw EGestion("Impossible de créer une écriture à cheval sur N et N+1 !");
}

// Checks the account, then the date, then the journal, and stops at the first refusal, which is
// signalled as well as returned. With FControles off, nothing is checked here, but VerifierLigne
// still runs in the storing.
TErreurEcriture TGenererEcritureLocale::ControlerLigne(const TLigneEcriture& Ligne) {
  if (!FControles) return eeOk;
  TErreurEcriture resultat = TGenererEcriture::ControlerCompteLigne(Ligne.CPT_CODE);
  if (resultat == eeOk) {
    // The question about N+1 is asked once per entry.
    const bool dejaAverti = AvertNp1;
    resultat = ControlerDate(Ligne.LE_JOUR, FEcriture.ECR_MOIS, FEcriture.ECR_ANNEE, FEcriture.JNL_CODE);
    if (resultat == eeSupN && dejaAverti) resultat = eeOk;
  }
  if (resultat == eeOk) resultat = TGenererEcriture::ControlerNatureJournalLigne(Ligne, FEcriture.JNL_CODE);
  if (resultat != eeOk) SignalerErreurEcriture(resultat);
  return resultat;
}

// Creates the account if needed, checks the line, writes its row, then updates the web copy and
// queues the balance movement. A refusal comes back as an error code before the row is touched; a
// missing row or a failed write throws.
TErreurEcriture TGenererEcritureLocale::EnregistrerLigneLocale(TLigneEcriture& Ligne) {
  if (FCreerCompte) {
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    // A code found in either table counts as an existing account. Creation is tried when both
    // searches fail, and AutoriserCreationCompte is consulted only if neither flag already allows
    // it.
    if (!compta.TableCOMPTE()->FindKey({Variant(Ligne.CPT_CODE)}) &&
        !compta.TableCOLLECTIF()->FindKey({Variant(Ligne.CPT_CODE)})) {
      if (!(FGenCompteAuto || FAutoriserCreationCptSansFct || AutoriserCreationCompte(Ligne.CPT_CODE)))
        return eeCptInterdit;
      // A blank label falls back on the code: account 606100 is then created as "Compte 606100".
      const std::string libelle = Trim(Ligne.LE_LIB);
      if (!CreerCompte(Ligne.CPT_CODE, libelle.empty() ? Format("Compte %s", Ligne.CPT_CODE) : libelle))
        return eeCptInterdit;
    }
  }

  // Placed after the creation, so that the account check in ControlerLigne comes once the new
  // account has been added.
  VerifierLigne(Ligne);
  const TErreurEcriture controle = ControlerLigne(Ligne);
  if (controle != eeOk) return controle;

  TMemTable& t = *FTableLigneEcritureLocal;
  const bool nouvelle = Ligne.LE_CODE == -1;
  std::string ancienCompte;
  TDateTime ancienneDate = 0;
  bool ancienAvantRevision = false, ancienAvantFin = false;
  Currency ancienDebPiv, ancienCrePiv;
  const TDateTime revision = DateRevision();
  const TDateTime finExercice = FinExercice();
  int32_t code = Ligne.LE_CODE;
  // The old account, date and amounts must be read before the row is rewritten below: the movement
  // queued at the end is the difference between old and new.
  if (!nouvelle) {
    if (!PositionnerLigneLocale(code)) throw EGestion(Format("Ligne %d non trouvée", code));
    ancienCompte = t.FieldByName("CPT_CODE").AsString();
    ancienneDate = DateLigne(static_cast<uint8_t>(t.FieldByName("LE_JOUR").AsInteger()));
    ancienAvantRevision = ancienneDate <= revision;
    ancienAvantFin = ancienneDate <= finExercice;
    ancienDebPiv = t.FieldByName("LE_DEB_PIV").AsCurrency();
    ancienCrePiv = t.FieldByName("LE_CRE_PIV").AsCurrency();
  }

  const TDateTime date = DateLigne(Ligne.LE_JOUR);
  // The same pivot amounts fill the row and feed the movement, so the stored line and the balance
  // agree.
  const TLignesEcriture::TPivotLigne pivot = TLignesEcriture::PivotLigne(FEcriture, Ligne, date);
  const Currency debPiv = pivot.Debit;
  const Currency crePiv = pivot.Credit;

  if (nouvelle) {
    // Counts downwards and stays clear of -1, which marks a line not stored yet: from -1 the next
    // two lines get -2 and -3. LigneLocaleAvant relies on this descending order.
    --LeCodeMinimum;
    code = LeCodeMinimum;
    t.Append();
    t.FieldByName("LE_CODE").SetAsInteger(code);
  } else {
    t.Edit();
  }
  // A row left half-written would be posted by the next append: it is cancelled on any failure.
  try {
    TLignesEcriture::RemplirRangLigne(t, Ligne, FEcriture.ECR_CODE, pivot, true);
    if (FSurAvantValiderLIGNE_ECRITURE) FSurAvantValiderLIGNE_ECRITURE(this);
    t.Post();
  } catch (...) {
    if (t.State() != dsBrowse) t.Cancel();
    throw;
  }
  // The caller reads the stored line's code from the current row.
  PositionnerLigneLocale(code);
  KELLog::Ecrire("TGenererEcritureLocale.EnregistrerLigneLocale", "Resynchronisation de la ligne d'écriture");

  // The account is prepared before the line that refers to it is sent to the web copy.
  if (GetEcrIVoltaExiste()) {
    PreparerCompteWeb(Ligne.CPT_CODE);
    AjouterLigneWeb(Ligne, debPiv, crePiv);
  }

  const bool ignorerSynchro = IgnorerSynchroMySQL();
  const auto mouvement = [&](const std::string& Compte, TDateTime Date, Currency Credit, Currency Debit) {
    AjouterMouvementBalance(Compte, ignorerSynchro, false, true, FIgnorerRazVisasRevNp1, Date, Credit, Debit);
  };
  if (nouvelle) {
    // No row existed before, so the whole amounts are queued.
    mouvement(Ligne.CPT_CODE, date, crePiv, debPiv);
  } else if (ancienCompte != Ligne.CPT_CODE || ancienAvantRevision != (date <= revision) ||
             ancienAvantFin != (date <= finExercice)) {
    mouvement(ancienCompte, ancienneDate, Currency() - ancienCrePiv, Currency() - ancienDebPiv);
    mouvement(Ligne.CPT_CODE, date, crePiv, debPiv);
  } else if (debPiv != ancienDebPiv || crePiv != ancienCrePiv) {
    // Account and period unchanged: a debit going from 100 to 120 queues a debit of 20. If the
    // amounts are unchanged too, nothing is queued.
    mouvement(Ligne.CPT_CODE, date, crePiv - ancienCrePiv, debPiv - ancienDebPiv);
  }
  return eeOk;
}

// ---- Accounts -----------------------------------------------------------------------------------------------

bool TGenererEcritureLocale::AutoriserCreationCompte(const std::string& Compte) {
  return TGenererEcriture::DroitCreationCompte(Compte);
}

// Returns true once the account is accepted and its row posted; on false, no trace of the row is
// left.
bool TGenererEcritureLocale::CreerCompte(const std::string& Compte, const std::string& Libelle) {
  // These dossier settings are read at the first creation and kept for the following ones.
  if (!TypeTVACharge) {
    TypeTVADossier = ExisteClientTVAEncaissement() || SaisieEncaissementsClients();
    TypeTVACharge = true;
  }
  const char type = TypeCompte(Compte);
  // Decides between "E" and "D" for the new account. Type 'C' and the service accounts get "E" in
  // any case, type 'F' only if the dossier setting read above says so, and the others get "D".
  const bool encaissement = EstComptePrestations(Compte) || EstCompteAchatPrestations(Compte) || type == 'C' ||
                            (type == 'F' && TypeTVADossier);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  TVerrouTablesLocales verrou({&comptes});
  const bool accepte = TGenererEcriture::CreerCompteDossier(Compte, Libelle, encaissement ? "E" : "D",
                                                            FGenCompteAuto, FAutoriserCreationCptSansFct, false,
                                                            FListMsgGen);
  if (accepte) {
    if (comptes.State() != dsBrowse) KELBdd::ValiderOuAnnulerEnreg(comptes);
    return true;
  }
  // Nobody can confirm the account: it is refused, and the line with it.
  // The account is new: nothing depends on it yet, its row alone goes.
  if (comptes.State() != dsBrowse) comptes.Cancel();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  // The DELETE goes straight to the database, so the open table has to be read again to lose the
  // row.
  KELBdd::RafraichirTables({&comptes});
  return false;
}

// ---- Analytic split -----------------------------------------------------------------------------------------

int32_t TGenererEcritureLocale::IndiceLigneParCode(int32_t LeCode) const {
  // Returns the first match, or -1 when no line has the code; the caller then stops at its
  // IndiceLigneExiste test.
  for (size_t i = 0; i < ListeLigneEcr.size(); ++i)
    if (ListeLigneEcr[i].LE_CODE == LeCode) return static_cast<int32_t>(i);
  return -1;
}

void TGenererEcritureLocale::CalculerAnalytiqueLigne(TLigneEcriture& Ligne) {
  if (!FAnalytique || !CompteAnalytique(Ligne.CPT_CODE)) return;
  // A split already present is kept: the automatic one never replaces it.
  if ((Ligne.ListeAnalytique && Ligne.ListeAnalytique->GetCount() > 0) || FNePasCalculerAna) return;
  int32_t index = -1;
  // Ligne may be an element of the list or a separate copy. For an element, its address gives the
  // index: the third one yields 2. A copy still at -1 is taken for the last line added, and any
  // other copy is searched by its code.
  if (!ListeLigneEcr.empty() && &Ligne >= &ListeLigneEcr.front() && &Ligne <= &ListeLigneEcr.back())
    index = static_cast<int32_t>(&Ligne - &ListeLigneEcr.front());
  else
    index = Ligne.LE_CODE == -1 ? static_cast<int32_t>(ListeLigneEcr.size()) - 1 : IndiceLigneParCode(Ligne.LE_CODE);
  if (!IndiceLigneExiste(index)) return;
  const std::string compte = Ligne.CPT_CODE;
  // The account's own key comes first, then the default key if FSaisieAnaAuto is set, and the
  // input window as a last resort, if one is installed.
  const std::string cle = CleRepartitionAutoCompte(compte);
  if (!cle.empty()) {
    RepartirAnalytiqueParCle(index, cle);
  } else if (FSaisieAnaAuto) {
    TGenererEcriture::CreerCleAnalytiqueDefaut();
    if (FListMsgGen != nullptr)
      FListMsgGen->push_back(Format("Aucune clé de répartition automatique trouvé pour le compte '%s', utilisation "
                                    "de la clé par défaut '#ANA'",
                                    compte));
    RepartirAnalytiqueParCle(index, "#ANA");
  } else if (FAfficherSaisieAna && TGenererEcriture::FenetreSaisieAna()) {
    // The window leaves the split in the line's list; the entry's own validation and hand-over store it.
    TGenererEcriture::FenetreSaisieAna()(*this, index, Ligne.Origine_Ana_LE_CODE);
  }
}

void TGenererEcritureLocale::RepartirAnalytiqueParCle(int32_t Index, const std::string& Cle) {
  // Taken by value, because the shares are added to this same line while its amounts are still in
  // use.
  const TLigneEcriture ligne = LLignes(Index);
  // A line with no debit counts as a credit. If its credit is zero too, the loop below stops at
  // once and no share is added.
  const bool credit = ligne.LE_DEB_ORG == Currency();
  const Currency montant = credit ? ligne.LE_CRE_ORG : ligne.LE_DEB_ORG;
  struct TPartCle {
    double Pourcentage;
    std::string N1, N2, N3;
  };
  // The key's rows are all read before the first share is added, so the query is closed by then.
  std::vector<TPartCle> parts;
  {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT LR_REPARTITION, LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION WHERE CR_CODE = " +
                           KELValSQLJet::Instance().Texte(Cle) + " ORDER BY LR_ORDRE");
    for (requete->First(); !requete->Eof(); requete->Next())
      parts.push_back({requete->FieldByName("LR_REPARTITION").AsFloat(), requete->FieldByName("LR_N1").AsString(),
                       requete->FieldByName("LR_N2").AsString(), requete->FieldByName("LR_N3").AsString()});
  }
  const auto ajouter = [&](const TPartCle& Part, Currency Montant) {
    AjouterAnalytique(Index, Part.N1, Part.N2, Part.N3, "", credit ? Currency() : Montant,
                      credit ? Montant : Currency(), false, Currency(), Currency());
  };
  Currency reste = montant;
  // For 100.00 and three rows of 33.33 %, each share is 33.33 and 0.01 remains, which is added to
  // the last row's sections as a further share. The parts therefore add up to the line's amount
  // even if the percentages do not reach 100; a key without rows adds nothing.
  for (const TPartCle& part : parts) {
    if (reste == Currency()) break;
    const Currency partMontant = KELFormater::ArrondiMonnetaire(montant.EnDouble() * part.Pourcentage / 100.0);
    if (partMontant == Currency()) continue;
    reste -= partMontant;
    ajouter(part, partMontant);
  }
  // What the rounded shares leave goes to the sections of the key's last row.
  if (reste != Currency() && !parts.empty()) ajouter(parts.back(), reste);
}

// ---- Line removal -------------------------------------------------------------------------------------------

void TGenererEcritureLocale::SupprimerEnregLigne(int32_t NumLgn) {
  if (!IndiceLigneExiste(NumLgn)) throw ERangeError(Format("Index de liste hors limites (%d)", NumLgn));
  // A copy, so that the account, letter and day stay available throughout the removal.
  const TLigneEcriture ligne = ListeLigneEcr[static_cast<size_t>(NumLgn)];
  // In this mode nothing but the line in the list is released.
  if (!GetExportIN()) {
    int32_t code = ligne.LE_CODE;
    bool locale = PositionnerLigneLocale(code);
    if (!locale && code < -1) {
      // Handed to a mapper: the row is the dossier's now, under the code the mapper gave it.
      code = LeCodeServeur(code);
      // The entry's code is resolved as well: the dossier search further down uses
      // FEcriture.ECR_CODE. The local row is then tried once more under the line's new code.
      ResoudreEcrCodeDistant();
      locale = PositionnerLigneLocale(code);
    }
    const bool ignorerSynchro = IgnorerSynchroMySQL();
    if (locale) {
      TMemTable& t = *FTableLigneEcritureLocal;
      const Currency debit = t.FieldByName("LE_DEB_PIV").AsCurrency();
      const Currency credit = t.FieldByName("LE_CRE_PIV").AsCurrency();
      // A row under a temporary code has its movement still queued, not in the balance: the reverse movement
      // is queued beside it, so that the two cancel out whether the queue is synchronised or dropped.
      AjouterMouvementBalance(ligne.CPT_CODE, ignorerSynchro, code >= 0, true, FIgnorerRazVisasRevNp1,
                              DateLigne(ligne.LE_JOUR), Currency() - credit, Currency() - debit);
      t.Delete();
    }
    // Uses the resolved code, since a partial lettering is undone for this line alone. A full
    // lettering is removed by account and letter, which also frees the other lines bearing it.
    if (!Trim(ligne.LE_LET).empty()) {
      if (ligne.LE_LET_PARTIEL)
        TLettrage(ligne.CPT_CODE).DelettrerLignePartiel(code);
      else
        SupprimerLettrage(ligne.CPT_CODE, ligne.LE_LET);
    }
    SupprimerAnalytiqueLigne(code);
    // A code still negative here was never found in the dossier, so the local removal above was
    // all there was to do.
    if (code >= 0) {
      TDataModuleBDDCompta& compta = DataModuleBDDCompta();
      TKELTable& ecritures = *compta.TableECRITURE();
      TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
      {
        TVerrouTablesLocales verrou({&ecritures, &lignes});
        if (!ecritures.FindKey({Variant(FEcriture.ECR_CODE)}))
          throw EGestion(Format("écriture %d non trouvée !", FEcriture.ECR_CODE));
        // The refresh can move both cursors, so entry and line are searched again after it. The
        // cursor must end on this line, because the deletion below acts on the current row.
        if (!lignes.Locate("LE_CODE", {Variant(code)}, 0)) {
          // A line stored by the mapper after the tables were read.
          KELBdd::RafraichirTables({&ecritures, &lignes});
          if (!ecritures.FindKey({Variant(FEcriture.ECR_CODE)}) || !lignes.Locate("LE_CODE", {Variant(code)}, 0))
            throw EGestion(Format("Ligne écriture %d non trouvée !", code));
        }
        // Without its local row (the mapper took it) the line's movement is taken off from the dossier's row.
        if (!locale)
          AjouterMouvementBalance(ligne.CPT_CODE, ignorerSynchro, true, true, FIgnorerRazVisasRevNp1,
                                  DateLigne(ligne.LE_JOUR), Currency() - lignes.FieldByName("LE_CRE_PIV").AsCurrency(),
                                  Currency() - lignes.FieldByName("LE_DEB_PIV").AsCurrency());
        // Comes after the movement above, which reads its amounts from this very row.
        KELBdd::SupprimerEnreg(lignes);
      }
      // The web copy identifies the line by its dossier code, held in LE_CODE_MDB. The analytic
      // rows go before the line they belong to.
      if (TGenererEcriture::WebCopieConnectee() && !ignorerSynchro) {
        SupprimerAnalytiqueLigneWeb(code);
        TGenererEcriture::ExecuterSurCopieWeb(Format("DELETE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %d)", code));
      }
    }
  }
  // Done last: if a step above throws, the line is still in the list.
  LibererLigne(NumLgn);
}

// Finds the dossier code given to a temporary line code. An unchanged result means that no code is
// known, and SupprimerEnregLigne then leaves the dossier alone.
int32_t TGenererEcritureLocale::LeCodeServeur(int32_t LeCode) {
  const int32_t code = ObtenirLeCodeDistant(FEcriture.ECR_CODE, LeCode);
  if (code != LeCode) return code;
  // The held entry may already answer its server code: the mapper that took the line is found by the line.
  std::vector<int32_t> cles;
  // The keys are copied first, so that DictionnaireSynchroEnCours is not being iterated while
  // ObtenirLeCodeDistant runs. Entries without a synchroniser are left out.
  for (const auto& [cle, synchro] : DictionnaireSynchroEnCours)
    if (synchro) cles.push_back(cle);
  for (const int32_t cle : cles)
    if (const int32_t distant = ObtenirLeCodeDistant(cle, LeCode); distant != LeCode) return distant;
  return LeCode;
}

// ---- Queued balance movements -------------------------------------------------------------------------------

Currency TGenererEcritureLocale::ObtenirMontantBalanceASynchro(const std::string& CptCode) const {
  // Net amount still queued for the account, debits positive and credits negative: a debit of 120,
  // a correction of -20 in debit and a credit of 50 give 50. Without any queued movement the
  // result is zero.
  Currency total;
  for (const TInfoBalance& info : ListeBalanceASynchro) {
    if (info.CPT_CODE != CptCode) continue;
    if (info.ECR_DEBIT != Currency())
      total += info.ECR_DEBIT;
    else
      total -= info.ECR_CREDIT;
  }
  return total;
}

}  // namespace kel
