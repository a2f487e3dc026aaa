// Loading a stored entry into the direct generator, changing its header and lines, deleting lines and
// cancelling the whole entry. The direct generator stores every change at once, so each operation here keeps
// the dossier's rows, the account balances, the lettering and the web copy in step with the held entry:
// a change refused by the line store leaves the held line, its row and its lettering as they were.
//
// A load takes out the conversion-gap line of a foreign-currency entry (row and balance movement) because
// Valider writes a fresh one. Main thread only, like the generator.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/relations/TBlocEcriture.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELCodes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// These give references to the data module's own tables, not copies: moving the cursor here moves
// it for other code working on the same table. That is why the methods below find their row again
// before relying on it.
TKELTable& TableEcriture() { return *DataModuleBDDCompta().TableECRITURE(); }
TKELTable& TableLignes() { return *DataModuleBDDCompta().TableLIGNE_ECRITURE(); }

using outils_ecriture::PremierCaractere;

// On success the cursor stays on the row found, and the callers then read or delete that current
// row.
bool LocaliserLigne(int32_t LeCode) { return TableLignes().Locate("LE_CODE", {Variant(LeCode)}, 0); }

// The date of a day of a period, the day brought down to the month's length.
TDateTime DatePeriode(int32_t Annee, int32_t Mois, int32_t Jour) {
  // Day 31 in a 30-day month gives 30, and day 0 gives 1, so EncodeDate does not receive a day the
  // month lacks.
  const int32_t dernier = KELDateHeure::NbJoursMois(Mois, Annee);
  return EncodeDate(Annee, Mois, Jour > dernier ? dernier : (Jour < 1 ? 1 : Jour));
}

// The line held in the current LIGNE_ECRITURE row, without its lists.
TLigneEcriture LireLigneCourante() { return TGenererEcriture::LireLigneTable(TableLignes()); }

}  // namespace

// ---- Loading ------------------------------------------------------------------------------------------------

TLigneEcriture TGenererEcriture::LireLigneTable(const TMemTable& t) {
  // Reads the row the caller has placed the cursor on and does not move it. The LE_DEB_PIV and
  // LE_CRE_PIV amounts are not copied into the record, which is why the balance movements below
  // take them from the row itself.
  TLigneEcriture l;
  l.LE_CODE = t.FieldByName("LE_CODE").AsInteger();
  l.LE_JOUR = static_cast<uint8_t>(t.FieldByName("LE_JOUR").AsInteger());
  l.LE_PIECE = t.FieldByName("LE_PIECE").AsString();
  l.LE_FACTURE = t.FieldByName("LE_FACTURE").AsString();
  l.LE_LIB = t.FieldByName("LE_LIB").AsString();
  l.LE_LET = t.FieldByName("LE_LET").AsString();
  l.LE_LETP1 = t.FieldByName("LE_LETP1").AsBoolean();
  l.LE_LET_PARTIEL = t.FieldByName("LE_LET_PARTIEL").AsBoolean();
  l.LE_ANC = t.FieldByName("LE_ANC").AsDateTime();
  l.LE_RAPP = t.FieldByName("LE_RAPP").AsDateTime();
  l.LE_DEB_ORG = t.FieldByName("LE_DEB_ORG").AsCurrency();
  l.LE_CRE_ORG = t.FieldByName("LE_CRE_ORG").AsCurrency();
  l.LE_VAL_ECR = t.FieldByName("LE_VAL_ECR").AsInteger();
  l.LE_FOLIO = t.FieldByName("LE_FOLIO").AsInteger();
  l.LE_BQE_DOSSIER = t.FieldByName("LE_BQE_DOSSIER").AsInteger();
  l.LE_BQE_TIERS = t.FieldByName("LE_BQE_TIERS").AsInteger();
  l.LE_REGL = PremierCaractere(t.FieldByName("LE_REGL").AsString());
  l.LE_ORDRE = t.FieldByName("LE_ORDRE").AsInteger();
  l.CPT_CODE = t.FieldByName("CPT_CODE").AsString();
  l.TVA_CODE = t.FieldByName("TVA_CODE").AsString();
  l.LE_QTE = t.FieldByName("LE_QTE").AsCurrency();
  l.LE_CHAMP_LIBRE1 = t.FieldByName("LE_CHAMP_LIBRE1").AsString();
  l.LE_CHAMP_LIBRE2 = t.FieldByName("LE_CHAMP_LIBRE2").AsString();
  l.LE_CPT_TRF = t.FieldByName("LE_CPT_TRF").AsString();
  l.LE_GED = t.FieldByName("LE_GED").AsString();
  l.LE_TAUX = t.FieldByName("LE_TAUX").AsFloat();
  l.LE_DATE_TVA = t.FieldByName("LE_DATE_TVA").AsDateTime();
  l.LE_CONV = t.FieldByName("LE_CONV").AsBoolean();
  l.LE_NOTE = t.FieldByName("LE_NOTE").AsString();
  l.UN_CODE = t.FieldByName("UN_CODE").AsString();
  // An empty unit is held as one space, here and for UN_CODE2, so code testing a loaded line for
  // "no unit" has to expect a space.
  if (l.UN_CODE.empty()) l.UN_CODE = " ";
  l.LE_QTE2 = t.FieldByName("LE_QTE2").AsCurrency();
  l.UN_CODE2 = t.FieldByName("UN_CODE2").AsString();
  if (l.UN_CODE2.empty()) l.UN_CODE2 = " ";
  l.LE_DATE_LET = t.FieldByName("LE_DATE_LET").AsDateTime();
  return l;
}

void TGenererEcriture::ChargerEcriture(int32_t EcrCode, bool /*RechargementLocal*/) {
  // Lowered before the load: if the load throws before the web flags are set, the getters query
  // the web copy instead of answering with the flags of the previous entry.
  FInitIVolta = false;
  ChargerEcritureInterne(EcrCode, false);
}

void TGenererEcriture::ChargerEcriturePartiel(int32_t EcrCode, bool /*RechargementLocal*/) {
  // The web state known for the same entry stays valid: the partial load does not read it again.
  const bool memeEcriture = EcrCode == FEcriture.ECR_CODE;
  // Saved beforehand because the load replaces FEcriture as a whole, and a partial load does not
  // fill ECR_CODE_MYSQL. The comparison of the codes above has to come before the load for the
  // same reason.
  const int32_t codeWeb = FEcriture.ECR_CODE_MYSQL;
  if (!memeEcriture) FInitIVolta = false;
  ChargerEcritureInterne(EcrCode, true);
  if (memeEcriture) FEcriture.ECR_CODE_MYSQL = codeWeb;
}

void TGenererEcriture::ChargerEcritureInterne(int32_t EcrCode, bool Partiel) {
  FChargementPartiel = false;
  // Comes first because it closes what the previous entry left open and notes its code before the
  // held header is replaced.
  ReinitialiserCache(false);
  // A stored entry was accepted once: the N+1 question is not asked again for it.
  AvertNp1 = true;
  // The reset has just emptied FEcriture, so the code is put back before PositionnerEntete, which
  // takes no argument and has to learn from the held header which entry is wanted.
  FEcriture.ECR_CODE = EcrCode;
  PositionnerEntete();

  const TKELTable& e = TableEcriture();
  TEcriture ecr;
  ecr.ECR_CODE = EcrCode;
  ecr.ECR_ANNEE = static_cast<uint16_t>(e.FieldByName("ECR_ANNEE").AsInteger());
  ecr.ECR_MOIS = static_cast<uint8_t>(e.FieldByName("ECR_MOIS").AsInteger());
  ecr.ECR_MON = PremierCaractere(e.FieldByName("ECR_MON").AsString());
  ecr.ECR_EXT = e.FieldByName("ECR_EXT").AsBoolean();
  ecr.ECR_REF = e.FieldByName("ECR_REF").AsString();
  ecr.JNL_CODE = e.FieldByName("JNL_CODE").AsString();
  ecr.ECR_GED = e.FieldByName("ECR_GED").AsString();
  ecr.ECR_IVOLTA = e.FieldByName("ECR_IVOLTA").AsDateTime();
  ecr.ECR_STATUT = StatutEcritureDepuisEntier(e.FieldByName("ECR_STATUT").AsLargeInt());
  // Read so that a later change of the header (its link, its reversal flag) writes the invoice type back as it was.
  ecr.ECR_TYPE_FACT = e.FieldByName("ECR_TYPE_FACT").AsInteger();

  if (!Partiel) {
    FEcrIVoltaExiste = false;
    FEcrIVoltaSupprime = false;
    // Without a connected web copy both flags stay false, and the state still counts as known once
    // FInitIVolta is raised below.
    if (WebCopieConnectee()) {
      if (EcritureDansCopieWeb(EcrCode)) {
        ecr.ECR_CODE_MYSQL = CodeEcritureWeb(EcrCode);
        FEcrIVoltaExiste = true;
      } else {
        // An entry absent from the web copy is flagged as deleted there only when
        // EcritureSynchroEnAttente reports it; the two flags are therefore not raised together.
        FEcrIVoltaSupprime = EcritureSynchroEnAttente(EcrCode);
      }
    }
    FInitIVolta = true;
  }
  // Held before the lines are read, because the loop takes the year and month of the gap line from
  // FEcriture.
  FEcriture = ecr;
  FChargementPartiel = Partiel;

  // One cache object serves the whole loop, so the due-date and analytic caches are built at most
  // once for the entry and not once a line.
  TCachesChargement caches(EcrCode);
  bool ecartNote = false;
  TSvgEcartConv ecart;
  TKELTable& lignes = TableLignes();
  for (lignes.First(); !lignes.Eof(); lignes.Next()) {
    // The gap line is kept out of LE. Its account, amounts and day are noted now because its row
    // will be gone by the time the balance is corrected.
    if (FGestionEcartConv && lignes.FieldByName("LE_CONV").AsBoolean()) {
      ecartNote = true;
      ecart.CPT_CODE = lignes.FieldByName("CPT_CODE").AsString();
      ecart.LE_DEB_PIV = lignes.FieldByName("LE_DEB_PIV").AsCurrency();
      ecart.LE_CRE_PIV = lignes.FieldByName("LE_CRE_PIV").AsCurrency();
      ecart.LE_JOUR = static_cast<uint8_t>(lignes.FieldByName("LE_JOUR").AsInteger());
      ecart.ECR_ANNEE = FEcriture.ECR_ANNEE;
      ecart.ECR_MOIS = FEcriture.ECR_MOIS;
      continue;
    }
    if (FSurChargerEcriture) FSurChargerEcriture(lignes.FieldByName("LE_CODE").AsInteger());
    TLigneEcriture ligne = LireLigneCourante();
    if (!Partiel) ChargerListesLigne(ligne, caches);
    LE.push_back(std::move(ligne));
  }

  if (ecartNote) {
    PositionnerEntete();
    // The loop has no step of its own: a deletion brings the following row under the cursor, so
    // Next is called only for a row that stays. Calling it after a deletion too would skip a row.
    for (lignes.First(); !lignes.Eof();) {
      if (lignes.FieldByName("LE_CONV").AsBoolean())
        KELBdd::SupprimerEnreg(lignes);
      else
        lignes.Next();
    }
    // The amounts are negated on their own side, not moved to the other one: a gap of 0.03 in
    // debit is taken back as a debit of -0.03, so the account's debit and credit totals both
    // return to what they were without the line.
    MouvementBalanceDirect(ecart.CPT_CODE, -ecart.LE_DEB_PIV, -ecart.LE_CRE_PIV,
                           DatePeriode(ecart.ECR_ANNEE, ecart.ECR_MOIS, ecart.LE_JOUR), false, true);
  }
}

// Completes a partial load by giving the held lines their lists. Rows and lines are paired by
// position, the first row with LE[0] and so on, so the lines must still be in the order of the
// table. The loop stops at the shorter of the two.
void TGenererEcriture::CplmtChgmtEcr() {
  FChargementPartiel = false;
  PositionnerEntete();
  TCachesChargement caches(FEcriture.ECR_CODE);
  TKELTable& lignes = TableLignes();
  size_t k = 0;
  for (lignes.First(); !lignes.Eof() && k < LE.size(); lignes.Next(), ++k) {
    TLigneEcriture& ligne = LE[k];
    const int32_t leCode = lignes.FieldByName("LE_CODE").AsInteger();
    const int32_t codeHeld = ligne.LE_CODE;
    // The lists are looked up by LE_CODE, so the line borrows the code of its row while they load
    // and then gets back the code it held.
    ligne.LE_CODE = leCode;
    ChargerListesLigne(ligne, caches);
    ligne.LE_CODE = codeHeld;
  }
}

// The two settings are read once for the load, and the caches stay null until a line needs them.
TGenererEcriture::TCachesChargement::TCachesChargement(int32_t Code)
    : EcrCode(Code), EcheancesActives(GestionEcheancesActive()), AnalytiqueActive(GestionAnalytiqueActive()) {}

// Defined where the cache types are complete, since a unique_ptr needs the complete type to
// destroy what it owns.
TGenererEcriture::TCachesChargement::~TCachesChargement() = default;

// Both lists are dropped first, so a line can be loaded again without keeping old rows. Due dates
// are loaded only for a third-party account, analytic rows for whatever account the line has. With
// the matching setting off, the list stays null, so users of a line must allow for that.
void TGenererEcriture::ChargerListesLigne(TLigneEcriture& Ligne, TCachesChargement& Caches) {
  Ligne.ListeEcheances.reset();
  Ligne.ListeAnalytique.reset();
  if (Caches.EcheancesActives && EstCompteTiers(Ligne.CPT_CODE)) {
    // Built by the first line that needs it: an entry without a third-party account does not build
    // the due-date cache at all.
    if (!Caches.Echeances) Caches.Echeances = std::make_unique<TCacheEcheanceEcriture>(Caches.EcrCode);
    Ligne.ListeEcheances = CreerListeEcheances(Ligne.LE_CODE, ExportIN());
    Ligne.ListeEcheances->ChargerEcheances(Ligne.LE_CODE, Caches.Echeances.get());
  }
  if (Caches.AnalytiqueActive) {
    if (!Caches.Analytique) Caches.Analytique = std::make_unique<TCacheAnalytiqueEcriture>(Caches.EcrCode);
    Ligne.ListeAnalytique = kel::CreerListeAnalytique(Ligne.LE_CODE, ExportIN());
    Ligne.ListeAnalytique->ChargerAnalytique(Ligne.LE_CODE, Caches.Analytique.get());
  }
}

void TGenererEcriture::ReinitialiserCache(bool /*ViderObjetsASynchro*/) {
  // The running transaction and the balance semaphore are let go before the entry is forgotten.
  // FInitIVolta is not touched here: the load methods decide whether the web state survives.
  TerminerTransactionEcriture();
  LibererSemaphoreBalance();
  // The rows of the entry held until now leave the data module's tables when the next new header comes.
  if (FEcriture.ECR_CODE > 0) FEntreeTerminee = FEcriture.ECR_CODE;
  // Last first, each line's lists with it.
  while (!LE.empty()) LE.pop_back();
  // Must come after the code was noted in FEntreeTerminee, since this clears it. Lowering
  // FTypeJournal.Lu below marks the journal type as not read for the next entry.
  FEcriture = TEcriture();
  FLigneEcartConv = TLigneEcartConv();
  FTypeJournal.Lu = false;
}

// ---- Web state of the held entry --------------------------------------------------------------------------

bool TGenererEcriture::GetEcrIVoltaExiste() const {
  // While the state is unknown each call queries the web copy and keeps nothing, the method being
  // const; EtablirEtatCopieWeb is what fixes the answer.
  if (FInitIVolta) return FEcrIVoltaExiste;
  return EtatCopieWeb().first;
}

bool TGenererEcriture::GetEcrIVoltaSupprime() const {
  if (FInitIVolta) return FEcrIVoltaSupprime;
  return EtatCopieWeb().second;
}

std::pair<bool, bool> TGenererEcriture::EtatCopieWeb(int32_t* CodeWeb) const {
  // Read each time while unknown: the flags are only kept by the operations that may write them.
  if (!WebCopieConnectee()) return {false, false};
  // CodeWeb is written only once the web copy is known to be connected, so the caller has to
  // initialise its variable.
  const int32_t code = CodeEcritureWeb(FEcriture.ECR_CODE);
  if (CodeWeb != nullptr) *CodeWeb = code;
  // The pair reads as exists, then deleted. A code of 0 stands for no web row, as PremierCodeWeb
  // returns it.
  if (code != 0) return {true, false};
  return {false, EcritureSynchroEnAttente(FEcriture.ECR_CODE)};
}

// Turns the unknown state into kept flags before an operation writes. FInitIVolta is raised last,
// so a query that throws leaves the state unknown and the next call tries again.
void TGenererEcriture::EtablirEtatCopieWeb() {
  if (FInitIVolta) return;
  int32_t code = 0;
  std::tie(FEcrIVoltaExiste, FEcrIVoltaSupprime) = EtatCopieWeb(&code);
  if (FEcrIVoltaExiste) FEcriture.ECR_CODE_MYSQL = code;
  FInitIVolta = true;
}

// ---- Header change ----------------------------------------------------------------------------------------

TErreurEcriture TGenererEcriture::ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                                   bool EcrExt, const std::string& EcrRef, int32_t EcrTypeFacture) {
  // The currency, the document link and the status are passed back from the held header, so this
  // form leaves them as they are; the next one differs only in replacing the document link.
  return EcrireEntete(EcrAnnee, EcrMois, FEcriture.ECR_MON, JnlCode, EcrExt, EcrRef, FEcriture.ECR_GED,
                      FEcriture.ECR_STATUT, EcrTypeFacture, false, true);
}

TErreurEcriture TGenererEcriture::ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                                   bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                                                   int32_t EcrTypeFacture) {
  return EcrireEntete(EcrAnnee, EcrMois, FEcriture.ECR_MON, JnlCode, EcrExt, EcrRef, EcrGed, FEcriture.ECR_STATUT,
                      EcrTypeFacture, false, true);
}

// A negative Sens takes the movements of the lines out of the balance, any other value puts them
// in, both in the period FEcriture holds at that moment. Running it with -1 under one period and 1
// under another moves the amounts between them.
void TGenererEcriture::ReporterMouvementsLignes(int32_t Sens) {
  TKELTable& lignes = TableLignes();
  const int32_t dernierJour = KELDateHeure::NbJoursMois(FEcriture.ECR_MOIS, FEcriture.ECR_ANNEE);
  for (TLigneEcriture& ligne : LE) {
    if (!LocaliserLigne(ligne.LE_CODE)) {
      // A missing row stops the work only when balances are kept, because its amounts could not be
      // moved; otherwise the line is skipped.
      if (FMAJBalance) throw EGestion(Format("Ligne écriture %d non trouvée !", ligne.LE_CODE));
      continue;
    }
    int32_t jour = lignes.FieldByName("LE_JOUR").AsInteger();
    // An entry moved from March to April has its lines of the 31st brought to the 30th, in the row
    // as well as in the date used for the balance.
    if (jour > dernierJour) {
      KELBdd::EditerEnreg(lignes);
      lignes.FieldByName("LE_JOUR").SetAsInteger(dernierJour);
      KELBdd::ValiderOuAnnulerEnreg(lignes);
      jour = dernierJour;
    }
    // The held line follows its row, so that storing it again keeps a day its month has.
    ligne.LE_JOUR = static_cast<uint8_t>(jour);
    // The pivot amounts come from the row, since the held line carries only the original ones.
    Currency debit = lignes.FieldByName("LE_DEB_PIV").AsCurrency();
    Currency credit = lignes.FieldByName("LE_CRE_PIV").AsCurrency();
    if (Sens < 0) {
      debit = -debit;
      credit = -credit;
    }
    MouvementBalanceDirect(lignes.FieldByName("CPT_CODE").AsString(), debit, credit,
                           EncodeDate(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS, jour), IgnorerSynchroMySQL(),
                           FRazVisasRevCompte);
  }
}

// ---- Line changes -------------------------------------------------------------------------------------------

TGenererEcriture::TModificationLigne TGenererEcriture::PreparerModificationLigne(
    const TLigneEcriture& Ancienne, const TLigneEcriture& EnregLigne, int32_t Index, int32_t NbLignes,
    const std::string& JnlOrg, const TEcriture& Ecriture, bool& MsgPieceKELAfficher) {
  // Works on a copy and stores nothing: it returns the line to write and whether the old lettering
  // must be undone, which the caller does only once the write has been accepted.
  TLigneEcriture nouvelle = EnregLigne;
  // The row being changed is the held line's: a record with another code would store a second row.
  nouvelle.LE_CODE = Ancienne.LE_CODE;

  // The net amount is compared, not each side: going from 100 in debit to 120 in debit and 20 in
  // credit counts as unchanged.
  const bool montantsInchanges =
      nouvelle.LE_DEB_ORG - nouvelle.LE_CRE_ORG == Ancienne.LE_DEB_ORG - Ancienne.LE_CRE_ORG;
  // A change of the net amount clears the LE_RAPP date; a change of account alone keeps it.
  if (!montantsInchanges && Ancienne.LE_RAPP != 0) nouvelle.LE_RAPP = 0;

  bool delettrer = false;
  // Lettering survives only if both the net amount and the account stay the same. Editing a label
  // keeps it, while moving the same 100 to another account loses it.
  if (!Ancienne.LE_LET.empty() && !(montantsInchanges && nouvelle.CPT_CODE == Ancienne.CPT_CODE)) {
    delettrer = true;
    nouvelle.LE_LET.clear();
    nouvelle.LE_LETP1 = false;
    nouvelle.LE_LET_PARTIEL = false;
  }

  // Piece numbers formatted with the journal of the header before its last change follow the new journal.
  if (!JnlOrg.empty() && JnlOrg != Ecriture.JNL_CODE) {
    const std::string annee = Format("%2.2d", Ecriture.ECR_ANNEE % 100);
    // For March 2024 and a journal AC the text sought is "2403-AC  -": the journal code is padded
    // with spaces or cut to four characters. It is searched anywhere in the piece number, and
    // numbers without it are left alone.
    const std::string ancien = annee + Format("%2.2d-%-4.4s-", Ecriture.ECR_MOIS, JnlOrg.c_str());
    if (nouvelle.LE_PIECE.find(ancien) != std::string::npos) {
      // The flag belongs to the caller and lasts from one line to the next, so a run over many
      // lines shows the message once. It is lowered when the last line is rewritten, which lets a
      // later run show it again.
      if (!MsgPieceKELAfficher) {
        KelMessageDlg::Afficher("Des numéros de pièces formatés avec l'ancien code de journal vont être modifiés",
                                mtInformation, mbOKSeul);
        MsgPieceKELAfficher = true;
      }
      const std::string nouveau = annee + Format("%2.2d-%-4.4s-", Ecriture.ECR_MOIS, Ecriture.JNL_CODE.c_str());
      nouvelle.LE_PIECE = StringReplace(nouvelle.LE_PIECE, ancien, nouveau, rfReplaceAll);
      if (Index == NbLignes - 1) MsgPieceKELAfficher = false;
    }
  }

  // The check comes last so that it also covers the rewritten piece number.
  return {ControlerChaineEnregEcr(nouvelle), delettrer};
}

TErreurEcriture TGenererEcriture::ModifierEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) {
  if (!IndiceLigneExiste(Index)) throw ERangeError(Format("Index de liste hors limites (%d)", Index));
  // Taken by value because the held element is overwritten further down, and undoing the lettering
  // needs the old account, code and letter.
  const TLigneEcriture ancienne = LE[static_cast<size_t>(Index)];
  auto [nouvelle, delettrer] =
      PreparerModificationLigne(ancienne, EnregLigne, Index, GetNbLignes(), JnlOrg, FEcriture, MsgPieceKELAfficher);
  TErreurEcriture resultat = eeOk;
  // An export stores no row, so the result stays eeOk and only the held line changes.
  if (!ExportIN()) resultat = EnregistrerLigne(nouvelle);
  if (resultat != eeOk) return resultat;

  if (delettrer) {
    // A partial lettering is undone for this line alone; a full one is undone by account and
    // letter, since the other lines bearing that letter no longer balance without this one.
    if (ancienne.LE_LET_PARTIEL) {
      if (!ExportIN()) TLettrage(ancienne.CPT_CODE).DelettrerLignePartiel(ancienne.LE_CODE);
    } else {
      SupprimerLettrage(ancienne.CPT_CODE, ancienne.LE_LET);
    }
  }
  // Replaced after the lettering undo, which can clear codes in the held lines, so that the final
  // values are those of the prepared line. The analytic lines are then recalculated from them.
  TLigneEcriture& gardee = LE[static_cast<size_t>(Index)];
  gardee = nouvelle;
  CalculerAnalytiqueLigne(gardee);
  return resultat;
}

TErreurEcriture TGenererEcriture::ModifierLigne(int32_t Index, uint8_t LeJour, const std::string& LePiece,
                                                const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                                const std::string& CptCode, const std::string& TvaCode,
                                                Currency LeQte, const std::string& UnCode,
                                                const std::string& LeFacture, Currency LeQte2,
                                                const std::string& UnCode2) {
  // Fields not in the argument list, such as the lettering, banks and note, keep their held
  // values, and PreparerModificationLigne then decides whether the lettering can stay.
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) {
    RemplacerChampsLigne(l, LeJour, LePiece, LeLib, LeDebOrg, LeCreOrg, CptCode, TvaCode, LeQte, UnCode, LeFacture,
                         LeQte2, UnCode2);
  });
}

void TGenererEcriture::RemplacerChampsLigne(TLigneEcriture& Ligne, uint8_t LeJour, const std::string& LePiece,
                                            const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                            const std::string& CptCode, const std::string& TvaCode, Currency LeQte,
                                            const std::string& UnCode, const std::string& LeFacture, Currency LeQte2,
                                            const std::string& UnCode2) {
  Ligne.LE_JOUR = LeJour;
  Ligne.LE_PIECE = LePiece;
  Ligne.LE_FACTURE = LeFacture;
  Ligne.LE_LIB = LeLib;
  Ligne.LE_DEB_ORG = LeDebOrg;
  Ligne.LE_CRE_ORG = LeCreOrg;
  Ligne.CPT_CODE = CptCode;
  Ligne.TVA_CODE = TvaCode;
  Ligne.LE_QTE = LeQte;
  Ligne.UN_CODE = UnCode;
  Ligne.LE_QTE2 = LeQte2;
  Ligne.UN_CODE2 = UnCode2;
}

TErreurEcriture TGenererEcriture::ModifierChampLigne(int32_t Index,
                                                     const std::function<void(TLigneEcriture&)>& Modification) {
  // The common route of the setters below: the change is made on a copy and goes through
  // ModifierEnregLigne, so a refused change leaves the held line untouched. The callback runs
  // before this returns, so it may capture the caller's arguments by reference.
  TLigneEcriture l = LLignes(Index);
  Modification(l);
  return ModifierEnregLigne(Index, l);
}

// Like the other single-field setters down to ModifierReglementLigne, this touches neither an
// amount nor the account, so lettering and the LE_RAPP date survive.
TErreurEcriture TGenererEcriture::ModifierJourLigne(int32_t Index, uint8_t LeJour) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_JOUR = LeJour; });
}

// The number given is still subject to the journal rewrite: if it holds the prefix of the former
// journal, the new one is what gets stored.
TErreurEcriture TGenererEcriture::ModifierPieceLigne(int32_t Index, const std::string& LePiece) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_PIECE = LePiece; });
}

TErreurEcriture TGenererEcriture::ModifierFactureLigne(int32_t Index, const std::string& LeFacture) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_FACTURE = LeFacture; });
}

TErreurEcriture TGenererEcriture::ModifierLibelleLigne(int32_t Index, const std::string& LeLibelle) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_LIB = LeLibelle; });
}

TErreurEcriture TGenererEcriture::ModifierGedLigne(int32_t Index, const std::string& LeGed) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_GED = LeGed; });
}

TErreurEcriture TGenererEcriture::ModifierReglementLigne(int32_t Index, char LeRegl) {
  return ModifierChampLigne(Index, [&](TLigneEcriture& l) { l.LE_REGL = LeRegl; });
}

// ---- Line deletion and cancel ------------------------------------------------------------------------------

void TGenererEcriture::SupprimerEnUnBloc(const std::function<void()>& Etapes) {
  // Gives the balance semaphore back on a normal end and on an exception alike, but only if it was
  // taken here. When Annuler deletes its lines, the inner calls find it already held and leave it
  // to the outer one.
  struct TSemaphore {
    TGenererEcriture& G;
    bool Pris = false;
    ~TSemaphore() {
      if (Pris) G.LibererSemaphoreBalance();
    }
  } semaphore{*this};
  if (FMAJBalance && !MajBalance().SemaphoreTenu()) {
    MajBalance().TenirSemaphore();
    semaphore.Pris = true;
  }
  const std::vector<TLigneEcriture> avant = LE;
  try {
    TKELDataBase* baseWeb = outils_ecriture::CopieWebDossierConnectee();
    // The engine is null when no web copy is connected. Both this and the block below are local to
    // the try, so they are destroyed before the catch body restores the held lines.
    TTransactionEcriture web(baseWeb != nullptr ? baseWeb->Moteur() : nullptr);
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    Etapes();
    // The dossier's block ends before the web transaction is validated: if ending it throws, the
    // web changes are not validated either.
    bloc.Terminer();
    web.Valider();
  } catch (...) {
    // The rows are back as they were: so are the held lines (a lettering undone clears the held lines' codes).
    LE = avant;
    throw;
  }
}

void TGenererEcriture::SupprimerEnregLigne(int32_t NumLgn) {
  if (!IndiceLigneExiste(NumLgn)) throw ERangeError(Format("Index de liste hors limites (%d)", NumLgn));
  // A copy, because undoing the lettering can clear the held line's letter and partial mark while
  // they are still needed here.
  const TLigneEcriture ligne = LE[static_cast<size_t>(NumLgn)];
  OublierLigneHorsTable();
  if (!ExportIN()) SupprimerEnUnBloc([&] {
    EtablirEtatCopieWeb();
    PositionnerEntete();
    if (!LocaliserLigne(ligne.LE_CODE)) throw EGestion(Format("Ligne écriture %d non trouvée !", ligne.LE_CODE));
    TKELTable& lignes = TableLignes();
    // The account, pivot amounts and day are read from the row before anything is undone, as the
    // movement to reverse is the one the row stands for.
    const std::string compte = lignes.FieldByName("CPT_CODE").AsString();
    const Currency debit = lignes.FieldByName("LE_DEB_PIV").AsCurrency();
    const Currency credit = lignes.FieldByName("LE_CRE_PIV").AsCurrency();
    const TDateTime date = DateLigne(static_cast<uint8_t>(lignes.FieldByName("LE_JOUR").AsInteger()));
    const bool ignorerSynchro = IgnorerSynchroMySQL();
    MouvementBalanceDirect(compte, -debit, -credit, date, ignorerSynchro, FRazVisasRevCompte);

    if (!ligne.LE_LET.empty()) {
      if (ligne.LE_LET_PARTIEL)
        TLettrage(ligne.CPT_CODE).DelettrerLignePartiel(ligne.LE_CODE);
      else
        SupprimerLettrage(ligne.CPT_CODE, ligne.LE_LET);
    }
    SupprimerAnalytiqueLigne(ligne.LE_CODE);
    // The lettering undo may have refreshed the line table: find the row again before deleting it.
    PositionnerEntete();
    if (!LocaliserLigne(ligne.LE_CODE)) throw EGestion(Format("Ligne écriture %d non trouvée !", ligne.LE_CODE));
    KELBdd::SupprimerEnreg(lignes);
    // The web row is found through LE_CODE_MDB, which holds the dossier's line code. Its analytic
    // rows go first, as they do in the dossier.
    if (WebCopieConnectee() && !ignorerSynchro) {
      SupprimerAnalytiqueLigneWeb(ligne.LE_CODE);
      ExecuterSurCopieWeb(Format("DELETE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %d)", ligne.LE_CODE));
    }
  });
  // Reached only if the block succeeded, or directly for an export, so a failed deletion keeps the
  // line held.
  LE.erase(LE.begin() + NumLgn);
}

void TGenererEcriture::Annuler() {
  // The entry goes whole or not at all: its lines (balances, lettering, analytic rows, due dates) and its header.
  if (FEcriture.ECR_CODE > 0 && !ExportIN()) SupprimerEnUnBloc([&] {
    // Last line first, so that the indexes still to come stay valid. Each call opens its own block
    // inside this one, and if a later step fails the outer block restores all the lines already
    // erased from LE.
    for (int32_t i = GetNbLignes() - 1; i >= 0; --i) SupprimerEnregLigne(i);
    PositionnerEntete();
    TKELTable& e = TableEcriture();
    // The deletion acts on the current row, so the row must be proved to be this entry's header;
    // otherwise another entry would lose its own.
    if (e.IsEmpty() || e.FieldByName("ECR_CODE").AsInteger() != FEcriture.ECR_CODE)
      throw EGestion("Table écriture désynchronisée !");
    KELBdd::SupprimerEnreg(e);
    // Entries that point to this one hold its reference preceded by ">". Cancelling an entry with
    // reference A12 empties ECR_REF wherever it equals ">A12", so no link to a deleted entry
    // remains.
    if (!FEcriture.ECR_REF.empty())
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ECRITURE SET ECR_REF = \"\" WHERE ECR_REF = " +
                                             KELValSQLJet::Instance().Texte(">" + FEcriture.ECR_REF));
    if (WebCopieConnectee())
      ExecuterSurCopieWeb(Format("DELETE FROM ECRITURE WHERE (ECR_CODE_MDB = %d)", FEcriture.ECR_CODE));
  });
  // Also reached for an entry without a stored code and for an export, but not when the block
  // above throws.
  FDerNumEcrValidee = -2;
}

// ---- Balance movements of the changes ----------------------------------------------------------------------

void TGenererEcriture::MouvementBalanceDirect(const std::string& CptCode, Currency Debit, Currency Credit,
                                              TDateTime Date, bool IgnorerSynchro, bool RazVisas) {
  // Always at once, never through the balance worker: the change must be in the balance when it returns.
  // Without balance maintenance the change still takes the account's revision marks away.
  if (FMAJBalance)
    MajBalance().MAJBalance(CptCode, Debit, Credit, Date, IgnorerSynchro, IgnorerRazVisasRevNp1, true, RazVisas);
  else
    DataModuleBDDCompta().GererDerevision(CptCode, Debit, Credit, Date, IgnorerRazVisasRevNp1);
}

// ---- Web copy -------------------------------------------------------------------------------------------------

bool TGenererEcriture::WebCopieConnectee() {
  const TCopieWebListes& web = CopieWebListes();
  // Connecte is a callback that may be unset, so it is tested before it is called; unset counts as
  // not connected.
  return web.Connecte && web.Connecte();
}

void TGenererEcriture::ExecuterSurCopieWeb(const std::string& Requete) {
  const TCopieWebListes& web = CopieWebListes();
  // Without a callback the request is dropped silently, so callers for whom that matters test
  // WebCopieConnectee first.
  if (web.Executer) web.Executer(Requete);
}

int32_t TGenererEcriture::CodeEcritureWeb(int32_t EcrCode) {
  return PremierCodeWeb(Format("SELECT ECR_CODE FROM ECRITURE WHERE (ECR_CODE_MDB = %d)", EcrCode));
}

// Returns the first code read, or 0 both when there is no reader and when no row matches.
// EtatCopieWeb relies on 0 meaning absent.
int32_t TGenererEcriture::PremierCodeWeb(const std::string& Requete) {
  const TCopieWebListes& web = CopieWebListes();
  if (!web.LireCodes) return 0;
  const std::vector<int32_t> codes = web.LireCodes(Requete);
  return codes.empty() ? 0 : codes.front();
}

std::string TGenererEcriture::TexteWeb(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

// The result is ready to be placed in a request, quotes included: 5 March 2024 gives '2024-03-05',
// and a zero date gives a bare NULL. The caller must not add quotes of its own.
std::string TGenererEcriture::DateWeb(TDateTime Date) {
  if (Date == 0) return "NULL";
  std::string texte(1, '\'');
  texte += FormatDateTime("yyyy-mm-dd", Date);
  texte += '\'';
  return texte;
}

}  // namespace kel
