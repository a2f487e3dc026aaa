// The synchronised generator's model and lifecycle (local tables, temporary codes, properties, mappers), its
// checks, the cancel of an entry wherever it lives, the lettering removal and the interchange export.
#include "entries/engine/GenererEcritureLocale.h"

#include <utility>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Only fkData fields are taken over, so calculated and lookup columns of Source never reach the
// local table. Clearing the definitions first lets Cible end up with exactly this set. The
// constructor calls it before AddIndex and Open, since the indexes name columns that must already
// be defined.
void TGenererEcritureLocale::CopierStructureLocale(TMemTable& Source, TMemTable& Cible) {
  Cible.FieldDefs().Clear();
  for (const auto& champ : Source.Fields())
    if (champ->FieldKind() == fkData) Cible.FieldDefs().Add(champ->FieldName(), champ->DataType(), champ->Size());
}

// ---- Child lists -------------------------------------------------------------------------------------------

void TListeEcheancesLocale::Ajouter(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier,
                                    int32_t EchBqeTiers, char EchRegl, bool /*ModeRapide*/, int32_t EchCode) {
  // The item is built completely before push_back touches the list, so an exception from
  // NouvelleEcheance leaves FItems as it was.
  FItems.push_back(NouvelleEcheance(EchDate, EchMontant, EchValEcr, EchBqeDossier, EchBqeTiers, EchRegl, EchCode));
}

void TListeAnalytiqueLocale::Ajouter(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                                     Currency AnaDebOrg, Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv,
                                     bool /*ModeRapide*/, Currency AnaQte, Currency AnaQte2) {
  FItems.push_back(
      NouvelleAnalytique(AnaN1, AnaN2, AnaN3, AnaDebOrg, AnaCreOrg, AnaDebPiv, AnaCrePiv, AnaQte, AnaQte2));
}

// ---- Markers -----------------------------------------------------------------------------------------------

std::string MarqueurEcrCode(int32_t Code) { return ";°£;" + std::to_string(Code) + ";°£;"; }
// The delimiter differs from that of MarqueurEcrCode because entries and lines draw on the same
// range of negative numbers: line -5 gives ";µ%;-5;µ%;" and entry -5 gives ";°£;-5;°£;", so
// replacing one kind of marker in a statement cannot touch the other.
std::string MarqueurLeCode(int32_t Code) { return ";µ%;" + std::to_string(Code) + ";µ%;"; }

// ---- Creation and destruction -----------------------------------------------------------------------------

TGenererEcritureLocale::TGenererEcritureLocale(TModeGenerationEcriture Mode, bool IndexEcrDecroissant)
    : FTableEcritureLocal(std::make_unique<TMemTable>()),
      FTableLigneEcritureLocal(std::make_unique<TMemTable>()),
      ModeDeGeneration(Mode) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable* ecriture = compta.TableECRITURE();
  TKELTable* lignes = compta.TableLIGNE_ECRITURE();
  // The dossier tables must not change their columns while their structure is copied.
  KELBdd::BloquerTables({ecriture, lignes});
  // From here on every way out has to release both dossier tables: the catch block does it before
  // rethrowing, the normal path after the last Open. A return added inside the try would leave
  // them blocked.
  try {
    CopierStructureLocale(*ecriture, *FTableEcritureLocal);
    FTableEcritureLocal->AddIndex("PrimaryKey", "ECR_CODE",
                                  ixPrimary | ixUnique | (IndexEcrDecroissant ? ixDescending : 0u));
    FTableEcritureLocal->SetIndexName("PrimaryKey");
    FTableEcritureLocal->Open();
    CopierStructureLocale(*lignes, *FTableLigneEcritureLocal);
    FTableLigneEcritureLocal->AddIndex("PrimaryKey", "LE_CODE", ixPrimary | ixUnique);
    // Reading order of the lines. The descending codes follow creation order, because temporary
    // codes count downwards: entry -4 comes before entry -5, and of two lines with the same day
    // and LE_ORDRE, line -6 comes before line -7.
    FTableLigneEcritureLocal->AddIndex("INDEX_TRI", "ECR_CODE:D;LE_JOUR;LE_ORDRE;LE_CODE:D", 0);
    FTableLigneEcritureLocal->SetIndexName("PrimaryKey");
    // A stored row stays the current one wherever its key puts it: its code is read there.
    FTableEcritureLocal->SetAutoReposition(true);
    FTableLigneEcritureLocal->SetAutoReposition(true);
    FTableLigneEcritureLocal->Open();
  } catch (...) {
    KELBdd::DebloquerTables({ecriture, lignes});
    throw;
  }
  KELBdd::DebloquerTables({ecriture, lignes});
}

// Teardown order matters. The revision-marks worker is joined first, since destroying a
// std::thread that is still joinable ends the program. Each step that may raise has its own try,
// because an exception leaving a destructor would also end the program; the failure is logged and
// the next step still runs.
TGenererEcritureLocale::~TGenererEcritureLocale() {
  try {
    AttendreMajVisasRevCompte();
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
  FThreadBalanceCpt.reset();
  try {
    ReinitialiserCache(true);
  } catch (const std::exception& e) {
    KELLog::Signaler("Erreur à la fin de la génération synchronisée : " + MessageException(e));
  }
  ListeLigneEcr.clear();
  // A mapper still writing owns rows this generator handed it: it ends before it goes.
  for (auto& [code, synchro] : DictionnaireSynchroEnCours) {
    // The try sits inside the loop so that a failure of one mapper does not keep the others from
    // being waited for.
    try {
      if (synchro && synchro->Etat() == TTypeEtatSynchro::ttesEnCours) synchro->AttendreFin();
    } catch (const std::exception& e) {
      KELLog::Signaler(Format("Erreur de la synchronisation de l'écriture %d : %s", code, MessageException(e)));
    }
    // Placed after the catch, so the mapper is freed whether its wait succeeded or raised.
    synchro.reset();
  }
  DictionnaireSynchroEnCours.clear();
}

// Takes ownership; the object held before is destroyed by the assignment, so pointers obtained
// earlier from GetThreadBalanceCpt become invalid.
void TGenererEcritureLocale::SetThreadBalanceCpt(std::unique_ptr<TThreadBalanceCpt> Valeur) {
  FThreadBalanceCpt = std::move(Valeur);
}

// Drops the held entry, then, in mono-entry mode and when asked, what waits for the mapper. The
// rows of the two local entry tables are not removed here. Lines are freed from last to first so
// that no erase shifts an index still to be visited.
void TGenererEcritureLocale::ReinitialiserCache(bool ViderObjetsASynchro) {
  for (int32_t i = static_cast<int32_t>(ListeLigneEcr.size()) - 1; i >= 0; --i) LibererLigne(i);
  FEcriture = TEcriture();
  FLigneEcartConv = TLigneEcartConv();
  // In multi-entry mode what waits is the next synchronisation's: only that takes it.
  if (!ViderObjetsASynchro || ModeDeGeneration != TModeGenerationEcriture::tmgeMonoEcriture) return;
  // The section table may not exist, hence the test; the lists below need none.
  if (FTableSectionDerev) FTableSectionDerev->EmptyTable();
  DictionnaireCompteIVolte.clear();
  ListeEcheancesASynchro.clear();
  ListeBAPsLignesEcrituresASynchro.clear();
  ListeAnalytiqueASynchro.clear();
  ListeRepartTVAASynchro.clear();
  ListeBalanceASynchro.clear();
  ListeChargePeriodiqueAMaj.clear();
  ListeVMPAMaj.clear();
  ListeFactureAMaj.clear();
  ListeLettrageASynchro.clear();
  ListeStatutPAASynchro.clear();
  ListeEcritureIVolteASynchro.clear();
  ListeLigneEcritureIVolteASynchro.clear();
}

// The lines after Index move down by one, so indexes a caller kept for them no longer fit. Code
// that frees several lines must work from the highest index to the lowest.
void TGenererEcritureLocale::LibererLigne(int32_t Index) {
  TLignesEcriture::Ligne(ListeLigneEcr, Index);
  ListeLigneEcr.erase(ListeLigneEcr.begin() + Index);
}

// ---- Properties ---------------------------------------------------------------------------------------------

TLigneEcriture TGenererEcritureLocale::LLignes(int32_t Index) const {
  return TLignesEcriture::Ligne(ListeLigneEcr, Index);
}

// A zero ECR_ANNEE means that no entry is held. The result -1 separates that case from an entry
// without lines, which gives 0; loops that start at GetNbLignes() - 1 and run down to 0 do nothing
// in either case.
int32_t TGenererEcritureLocale::GetNbLignes() const {
  if (FEcriture.ECR_ANNEE == 0) return -1;
  return static_cast<int32_t>(ListeLigneEcr.size());
}

// Positive when debits prevail: lines of 120.00 debit and 100.00 credit give 20.00. The sums use
// the ..._ORG amounts, not the pivot ones, and both are zero when no entry is held.
Currency TGenererEcritureLocale::GetSolde() const { return GetSommeDebit() - GetSommeCredit(); }

Currency TGenererEcritureLocale::GetSommeDebit() const {
  Currency somme;
  if (FEcriture.ECR_ANNEE == 0) return somme;
  for (const TLigneEcriture& ligne : ListeLigneEcr) somme += ligne.LE_DEB_ORG;
  return somme;
}

Currency TGenererEcritureLocale::GetSommeCredit() const {
  Currency somme;
  if (FEcriture.ECR_ANNEE == 0) return somme;
  for (const TLigneEcriture& ligne : ListeLigneEcr) somme += ligne.LE_CRE_ORG;
  return somme;
}

bool TGenererEcritureLocale::IndiceLigneExiste(int32_t IndiceLigne) const {
  return IndiceLigne >= 0 && IndiceLigne < static_cast<int32_t>(ListeLigneEcr.size());
}

int32_t TGenererEcritureLocale::GetDerNumEcrValidee() { return ObtenirEcrCodeDistant(DerNumEcrValideLocal); }

// Besides answering, the first call stores the web code in the held header. Later calls return the
// kept answer without asking the web copy again, even if the connection state has changed since
// then.
bool TGenererEcritureLocale::GetEcrIVoltaExiste() {
  if (FInitIVolta) return FEcrIVoltaExiste;
  FEcrIVoltaExiste = false;
  FEcrIVoltaSupprime = false;
  if (TGenererEcriture::WebCopieConnectee()) {
    FEcriture.ECR_CODE_MYSQL = TGenererEcriture::CodeEcritureWeb(FEcriture.ECR_CODE);
    FEcrIVoltaExiste = FEcriture.ECR_CODE_MYSQL != 0;
    // A waiting deletion is only looked for when the entry has no web code, so this lookup never
    // sets both flags to true.
    if (!FEcrIVoltaExiste) FEcrIVoltaSupprime = EcritureSynchroEnAttente(FEcriture.ECR_CODE);
  }
  // Set last: if one of the web queries raises, the next call starts the lookup again instead of
  // returning a half-made answer.
  FInitIVolta = true;
  return FEcrIVoltaExiste;
}

bool TGenererEcritureLocale::GetEcrIVoltaSupprime() {
  // The existence lookup fills both flags, so it is run here for its side effect.
  if (!FInitIVolta) GetEcrIVoltaExiste();
  return FEcrIVoltaSupprime;
}

// ---- Mappers ------------------------------------------------------------------------------------------------

void TGenererEcritureLocale::EnregistrerSynchro(int32_t EcrCode, std::unique_ptr<ISynchroEcritureLocale> Synchro) {
  auto existant = DictionnaireSynchroEnCours.find(EcrCode);
  if (existant != DictionnaireSynchroEnCours.end()) {
    // The one it replaces may still write: it ends first.
    if (existant->second && existant->second->Etat() == TTypeEtatSynchro::ttesEnCours) existant->second->AttendreFin();
    // The assignment frees the former mapper. If the wait above raises, this is not reached and
    // the former mapper stays registered.
    existant->second = std::move(Synchro);
  } else {
    DictionnaireSynchroEnCours.emplace(EcrCode, std::move(Synchro));
  }
}

// Does not wait for the mapper. A code without a mapper, or with an empty slot, gives a
// default-constructed progress.
TAvancementSynchro TGenererEcritureLocale::ObtenirAvancementSynchro(int32_t EcrCode) const {
  auto trouve = DictionnaireSynchroEnCours.find(EcrCode);
  if (trouve == DictionnaireSynchroEnCours.end() || !trouve->second) return TAvancementSynchro();
  return trouve->second->Avancement();
}

// Example: entry -4 was handed over and the server gave it 1520. The held header goes from -4 to
// 1520 first, then the local row. The new code is assigned only after ObtenirEcrCodeDistant has
// returned, so a failure raised there leaves the temporary code in place.
void TGenererEcritureLocale::ResoudreEcrCodeDistant() {
  const int32_t code = FEcriture.ECR_CODE;
  if (DictionnaireSynchroEnCours.count(code) == 0) return;
  const bool trouve = PositionnerEnteteLocale(code);
  const int32_t distant = ObtenirEcrCodeDistant(code);
  FEcriture.ECR_CODE = distant;
  // The mapper has ended: the row may be looked up again, it is no longer the mapper's.
  if (trouve && PositionnerEnteteLocale(code)) {
    // The row had to be found through the local variable code: FEcriture already carries the
    // server code, while the row is still keyed by the temporary one.
    TMemTable& entete = *FTableEcritureLocal;
    entete.Edit();
    entete.FieldByName("ECR_CODE").SetAsInteger(distant);
    entete.Post();
  }
}

// On success the found row becomes the table's current row, and the Edit or Delete that follows
// acts on it. The result must therefore be tested before either call. A closed table counts as not
// found.
bool TGenererEcritureLocale::PositionnerEnteteLocale(int32_t EcrCode) {
  return FTableEcritureLocal->Active() && FTableEcritureLocal->FindKey({Variant(EcrCode)});
}

bool TGenererEcritureLocale::PositionnerLigneLocale(int32_t LeCode) {
  return FTableLigneEcritureLocal->Active() && FTableLigneEcritureLocal->FindKey({Variant(LeCode)});
}

// ---- The error method ---------------------------------------------------------------------------------------

void TGenererEcritureLocale::SignalerErreurEcriture(TErreurEcriture& ErreurEcriture) {
  if (FMethodeErreurEcriture)
    FMethodeErreurEcriture(ErreurEcriture);
  else
    MethodeErreurEcritureDefaut(ErreurEcriture);
}

void TGenererEcritureLocale::MethodeErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) {
  AfficherErreurEcriture(ErreurEcriture);
}

// ---- Checks -------------------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureLocale::ControlerEcriture() {
  if (!FControles) return eeOk;
  TErreurEcriture resultat = TGenererEcriture::ReglesEcriture(ListeLigneEcr, GetNbLignes(), FEcriture.JNL_CODE);
  // The code is passed by reference, so the value returned below is the one the error method left,
  // which may differ from what the rules found.
  if (resultat != eeOk) SignalerErreurEcriture(resultat);
  return resultat;
}

TErreurEcriture TGenererEcritureLocale::ControlerDate(uint16_t J, uint16_t M, uint16_t A, const std::string& JnlCode) {
  if (!FControles) return eeOk;
  const TErreurEcriture resultat = ControlerDateEcriture(J, M, A, true, JnlCode, FBlocageJournal, FEcriture.ECR_CODE);
  // The warning flag is only raised here, never lowered, and eeSupN is still returned to the
  // caller.
  if (resultat == eeSupN) AvertNp1 = true;
  return resultat;
}

// ---- Cancel -------------------------------------------------------------------------------------------------

void TGenererEcritureLocale::Annuler() {
  // Removes lines from the last to the first. Without a held entry GetNbLignes is -1 and the loop
  // is skipped. In interchange-export mode the dossier, the local header and the web copy are left
  // alone.
  for (int32_t i = GetNbLignes() - 1; i >= 0; --i) SupprimerEnregLigne(i);
  if (!GetExportIN()) {
    const int32_t code = FEcriture.ECR_CODE;
    // The mapper of the entry ends before any row goes: it never works on a row the cancel removed.
    const int32_t distant = ObtenirEcrCodeDistant(code);
    if (PositionnerEnteteLocale(code)) FTableEcritureLocal->Delete();
    // The header row may already carry the server code. When both codes are equal the first Delete
    // has removed the row and this lookup finds nothing.
    if (PositionnerEnteteLocale(distant)) FTableEcritureLocal->Delete();
    // A temporary code matches no row of the dossier.
    KELRelationsCompta::SuppressionEnCascade("DB_D_COMPTA", "ECRITURE", TStringList{std::to_string(distant)});
    // Blanks the reference of entries that hold this one's reference preceded by ">": cancelling
    // an entry with ECR_REF "A12" empties ECR_REF wherever it is ">A12". An empty reference is
    // excluded, as it would match every entry holding a bare ">".
    if (GetNbLignes() == 0 && !FEcriture.ECR_REF.empty())
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ECRITURE SET ECR_REF = \"\" WHERE ECR_REF = " +
                                             KELValSQLJet::Instance().Texte(">" + FEcriture.ECR_REF));
    // The web row is matched on ECR_CODE_MDB, the dossier's code, hence the server code and not
    // the temporary one.
    if (TGenererEcriture::WebCopieConnectee())
      TGenererEcriture::ExecuterSurCopieWeb(Format("DELETE FROM ECRITURE WHERE (ECR_CODE_MDB = %d)", distant));
  }
  DerNumEcrValideLocal = -2;
}

// ---- Lettering removal ----------------------------------------------------------------------------------------

void TGenererEcritureLocale::SupprimerLettrage(const std::string& CptCode, const std::string& LeLet) {
  // CptCode and LeLet must not refer to strings inside a held line: the loop clears LE_LET while
  // it still compares the remaining lines with LeLet.
  for (TLigneEcriture& ligne : ListeLigneEcr) {
    if (ligne.CPT_CODE != CptCode || ligne.LE_LET != LeLet) continue;
    ligne.LE_LET.clear();
    ligne.LE_LETP1 = false;
    ligne.LE_LET_PARTIEL = false;
    // A held line without a local row is changed in memory only.
    if (PositionnerLigneLocale(ligne.LE_CODE)) {
      TMemTable& t = *FTableLigneEcritureLocal;
      t.Edit();
      t.FieldByName("LE_LET").SetAsString("");
      t.FieldByName("LE_LETP1").SetAsBoolean(false);
      t.FieldByName("LE_LET_PARTIEL").SetAsBoolean(false);
      t.Post();
    }
  }
  // Only the pending letterings of that group go: another group of the account is still to be written.
  for (int32_t i = static_cast<int32_t>(ListeLettrageASynchro.size()) - 1; i >= 0; --i) {
    const TLigneLettrage& attente = ListeLettrageASynchro[static_cast<size_t>(i)];
    if (attente.CPT_CODE == CptCode && attente.LET_CODE == LeLet)
      ListeLettrageASynchro.erase(ListeLettrageASynchro.begin() + i);
  }
  // The dossier's own group is undone last, once the held lines, their local rows and the waiting
  // letterings no longer carry the code.
  if (!GetExportIN()) TLettrage(CptCode).DelettrerGroupe(LeLet, true);
}

void TGenererEcritureLocale::SupprimerTousLesLettrages() {
  for (size_t i = 0; i < ListeLigneEcr.size(); ++i) {
    // The copy is needed: SupprimerLettrage receives these strings by reference and clears LE_LET
    // in the list. With a reference to the list element, the code searched for would become empty
    // after the first match and the rest of the group would be missed.
    const TLigneEcriture ligne = ListeLigneEcr[i];
    if (ligne.LE_LET.empty()) continue;
    // A partial lettering is undone for this single line, through its line code, and not for its
    // whole group.
    if (ligne.LE_LET_PARTIEL) {
      if (!GetExportIN()) TLettrage(ligne.CPT_CODE).DelettrerLignePartiel(ligne.LE_CODE);
    } else {
      // The first line of a group clears the code of the others: the group is unlettered once.
      SupprimerLettrage(ligne.CPT_CODE, ligne.LE_LET);
    }
  }
}

// ---- Interchange export -------------------------------------------------------------------------------------

void TGenererEcritureLocale::EcrireEcritureIN() {
  // The held lines are passed by modifiable reference and can change: when no label is found for
  // an account code such as "512;Banque", the writer uses "Banque" as the label and cuts the held
  // CPT_CODE to "512".
  TGenererEcriture::EcrireFichierIN(FFichierIN, FEcriture, ListeLigneEcr);
}

}  // namespace kel
