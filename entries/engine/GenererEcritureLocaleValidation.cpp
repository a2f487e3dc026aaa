// The synchronised generator's entry start and in-memory validation, the hand-over of validated entries to a
// temporary-code mapper and the server codes asked of it afterwards, the queues only the mapper writes, the
// supervised-accounts check and the revision-marks reset.
//
// A mapper registered under an entry code answers that code's lookups once it has ended; a failure of its run
// is raised (EGestion) by the next lookup, the next hand-over under the same code, or the next lookup of any
// code once the mapper has ended, so that a batch run never reports as done an entry its mapper lost. The
// revision-marks worker is the one thread this file starts besides the mappers: it is joined before the next
// one, before a hand-over and by the destructor, and its failure is raised by the next join on the main thread.
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// The generator's view of a temporary-code mapper.
class TSynchroMappeur : public ISynchroEcritureLocale {
public:
  // The adapter owns the mapper: removing it from the dictionary of running synchronisations
  // destroys the mapper too. Its methods pass straight through, so waiting and error raising
  // behave as the mapper defines them.
  explicit TSynchroMappeur(std::unique_ptr<TSynchroniserEcritureLocale> Mappeur) : FMappeur(std::move(Mappeur)) {}
  TTypeEtatSynchro Etat() const override { return FMappeur->ObtenirAvancementSynchro().Etat; }
  TAvancementSynchro Avancement() const override { return FMappeur->ObtenirAvancementSynchro(); }
  void AttendreFin() override { FMappeur->AttendreFin(); }
  int32_t ObtenirEcrCodeDistant(int32_t EcrCode) override { return FMappeur->ObtenirEcrCodeDistant(EcrCode); }
  int32_t ObtenirLeCodeDistant(int32_t LeCode) override { return FMappeur->ObtenirLeCodeDistant(LeCode); }
  void LeverErreur() override { FMappeur->LeverErreur(); }

private:
  std::unique_ptr<TSynchroniserEcritureLocale> FMappeur;
};

// Gives the last day of the month, so February 2024 yields 29 February 2024. The
// supervised-accounts check compares this date with the revision date.
TDateTime FinDuMois(int32_t Annee, uint8_t Mois) { return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)); }

}  // namespace

// ---- Start of an entry ----------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureLocale::InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                     const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                                     const std::string& EcrGed, TStatutEcriture EcrStatut,
                                                     int32_t EcrTypFacture, int32_t EcrEic) {
  // In single-entry mode the local tables are emptied for each new entry. In the other modes the
  // rows of earlier entries stay, which is why later code filters rows on ECR_CODE.
  if (ModeDeGeneration == TModeGenerationEcriture::tmgeMonoEcriture) {
    FTableEcritureLocal->EmptyTable();
    FTableLigneEcritureLocal->EmptyTable();
  }
  ReinitialiserCache(true);
  // The flags and the remembered block date belong to the previous entry and must be gone before
  // the first date check, which may fill the block date again.
  FBlocageJournal.Oublier();
  FEcrIVoltaExiste = false;
  FEcrIVoltaSupprime = false;
  FInitIVolta = false;
  FChargementPartiel = false;
  AvertNp1 = false;

  // Tests the first day of the month together with the journal. Only the two "too early" results
  // get a second chance; any other refusal stands.
  TErreurEcriture resultat = ControlerDate(1, EcrMois, static_cast<uint16_t>(EcrAnnee), JnlCode);
  if (resultat == eeInfDateDebEx || resultat == eeInfDateEdDef) {
    // The month may begin before the exercise or in the closed period and still end inside.
    const int dernier = EcrMois >= 1 && EcrMois <= 12 && EcrAnnee > 0 ? DaysInAMonth(EcrAnnee, EcrMois) : 31;
    // For an exercise opening on 15 March, 1 March is refused but 31 March passes, so an entry can
    // be started in March. The second check has no journal to look at, as it receives an empty
    // code.
    resultat = ControlerDate(static_cast<uint16_t>(dernier), EcrMois, static_cast<uint16_t>(EcrAnnee), "");
  }
  if (resultat != eeOk) SignalerErreurEcriture(resultat);
  if (resultat != eeOk) return resultat;

  // Must be set before the code is saved on the next line, so that the renumbering below starts
  // from the code really in use.
  if (GetExportIN()) FEcriture.ECR_CODE = -3;
  const int32_t codeControle = FEcriture.ECR_CODE;
  resultat = EcrireEnteteEcriture(EcrAnnee, EcrMois, EcrMon, JnlCode, EcrExt, EcrRef, EcrGed, false, EcrStatut,
                                  !GetExportIN(), EcrEic, EcrTypFacture);
  // The block date read for the period serves the entry's lines.
  FBlocageJournal.Renumeroter(codeControle, FEcriture.ECR_CODE);
  return resultat;
}

TErreurEcriture TGenererEcritureLocale::_InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                      const std::string& JnlCode, int32_t EcrTypFacture,
                                                      int32_t EcrEic) {
  return InitEcriture(EcrAnnee, EcrMois, EcrMon, JnlCode, false, "", "", TStatutEcriture(0), EcrTypFacture, EcrEic);
}

// ---- Validation -------------------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureLocale::Valider(bool MajAutoCollaborateur) {
  // Runs before anything is changed: a refused entry returns its code with its rows and the queues
  // untouched by this method.
  const TErreurEcriture controle = ControlerEcriture();
  if (controle != eeOk) return controle;
  // This path ends here, so the AvantValider hook is not called, no conversion gap is computed and
  // DerNumEcrValideLocal keeps its value.
  if (GetExportIN()) {
    // The entry goes to the interchange file only: nothing of it waits for a mapper.
    EcrireEcritureIN();
    return eeOk;
  }
  if (MajAutoCollaborateur && PositionnerEnteteLocale(FEcriture.ECR_CODE)) {
    TMemTable& entete = *FTableEcritureLocal;
    const std::string collaborateur = CodeCollaborateur();
    // The time of day is cut off so that the comparison is between dates; with it, two validations
    // on the same day would always look different.
    const TDateTime aujourdhui = std::floor(Now());
    // The row is edited only when one of the two marks differs, which spares a useless write.
    if (entete.FieldByName("ECR_COL_SAI").AsString() != collaborateur ||
        entete.FieldByName("ECR_DATE_SAI").AsDateTime() != aujourdhui) {
      entete.Edit();
      entete.FieldByName("ECR_COL_SAI").SetAsString(collaborateur);
      entete.FieldByName("ECR_DATE_SAI").SetAsDateTime(aujourdhui);
      entete.Post();
    }
  }
  // Numbering comes before the gap line, since that line takes the last held order plus one.
  RenumeroterLignes();
  AjouterLigneEcartConversion();
  // Comes before the queues are filled because it can throw: an entry it refuses adds no analytic,
  // due-date or BAP records to them.
  AvantValider();
  for (const TLigneEcriture& ligne : ListeLigneEcr) {
    // The three lists are optional, and a null pointer means the line has none. Their records are
    // appended behind those of earlier entries, as the queues serve all the entries awaiting the
    // hand-over.
    if (ligne.ListeAnalytique)
      for (int32_t i = 0; i < ligne.ListeAnalytique->GetCount(); ++i)
        ListeAnalytiqueASynchro.push_back(ligne.ListeAnalytique->LAnalytique(i));
    if (ligne.ListeEcheances)
      for (int32_t i = 0; i < ligne.ListeEcheances->GetCount(); ++i)
        ListeEcheancesASynchro.push_back(ligne.ListeEcheances->LEcheances(i));
    if (ligne.BAPs)
      for (int32_t i = 0; i < ligne.BAPs->GetCount(); ++i)
        ListeBAPsLignesEcrituresASynchro.push_back(ligne.BAPs->LBAPs(i));
  }
  return eeOk;
}

void TGenererEcritureLocale::AvantValider() {
  // The callback runs before the count, so lines it adds or removes are taken into account.
  if (FSurAvantValiderECRITURE) FSurAvantValiderECRITURE(this);
  if (GetNbLignes() < 2) throw EGestion("L'écriture doit être composée d'au moins deux lignes !");
  // Reached only when the checks above pass, so it names the last entry that got through.
  DerNumEcrValideLocal = FEcriture.ECR_CODE;
}

void TGenererEcritureLocale::AjouterLigneEcartConversion() {
  // Cleared first, so that an entry without a gap does not show the gap line of the previous one.
  FLigneEcartConv = TLigneEcartConv();
  if (FEcriture.ECR_MON == MonnaieDossier()) return;
  // Placed ahead of the scan because the scan selects rows by FEcriture.ECR_CODE, which must match
  // the rows by then.
  ResoudreEcrCodeDistant();
  // The pivot balance of this entry's rows: in multi-entry mode the table holds the entries validated before.
  TMemTable& lignes = *FTableLigneEcritureLocal;
  Currency solde;
  for (lignes.First(); !lignes.Eof(); lignes.Next())
    if (lignes.FieldByName("ECR_CODE").AsInteger() == FEcriture.ECR_CODE)
      solde += lignes.FieldByName("LE_DEB_PIV").AsCurrency() - lignes.FieldByName("LE_CRE_PIV").AsCurrency();
  // A balanced entry needs no gap line, and the currency type is compared exactly with zero,
  // without tolerance.
  if (solde == Currency()) return;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& parametrage = *compta.TablePARAMETRAGE();
  // The sign picks the account. With pivot debits of 100.01 and credits of 100.00 the balance is
  // 0.01, so PAR_CPT_EURO_CRE is used and the gap line carries a credit of 0.01.
  const std::string compte = CompleterZerosCompte(
      Trim(parametrage.FieldByName(solde > Currency() ? "PAR_CPT_EURO_CRE" : "PAR_CPT_EURO_DEB").AsString()));
  TKELTable& comptes = *compta.TableCOMPTE();
  // The creation locks the chart itself; an account refused there is as missing.
  if (!compte.empty() && !comptes.FindKey({Variant(compte)})) CreerCompte(compte, "Ecart de conversion");
  // The second search does two jobs: it confirms that the account exists after a possible
  // creation, and it places the table on the record whose label is read next.
  if (compte.empty() || !comptes.FindKey({Variant(compte)})) throw EGestion("Compte non renseigné !");
  const std::string libelle = comptes.FieldByName("CPT_LIB").AsString();

  // Exactly one side is filled, with a positive amount opposite to the balance; the other stays at
  // zero.
  const Currency debit = solde < Currency() ? -solde : Currency();
  const Currency credit = solde > Currency() ? solde : Currency();
  // The gap line follows the last line of the entry (its day, the next order).
  uint8_t jour = 1;
  int32_t ordre = 0;
  if (!ListeLigneEcr.empty()) {
    jour = ListeLigneEcr.back().LE_JOUR;
    ordre = ListeLigneEcr.back().LE_ORDRE + 1;
  }
  // Counting down before use gives the new row a code of its own: from -7 the line gets -8, and
  // the next one to be created starts from there.
  --LeCodeMinimum;
  lignes.Append();
  try {
    lignes.FieldByName("LE_CODE").SetAsInteger(LeCodeMinimum);
    lignes.FieldByName("LE_JOUR").SetAsInteger(jour);
    lignes.FieldByName("LE_LIB").SetAsString(libelle);
    lignes.FieldByName("CPT_CODE").SetAsString(compte);
    lignes.FieldByName("LE_ORDRE").SetAsInteger(ordre);
    lignes.FieldByName("LE_DEB_PIV").SetAsCurrency(debit);
    lignes.FieldByName("LE_CRE_PIV").SetAsCurrency(credit);
    lignes.FieldByName("LE_CONV").SetAsBoolean(true);
    lignes.FieldByName("LE_TAUX").SetAsFloat(1.0);
    lignes.FieldByName("LE_DATE_TVA").Clear();
    lignes.FieldByName("LE_REGL").SetAsString("R");
    lignes.FieldByName("ECR_CODE").SetAsInteger(FEcriture.ECR_CODE);
    lignes.Post();
  } catch (...) {
    // Drops the unfinished row, which would otherwise leave the table in insert mode for the next
    // user.
    lignes.Cancel();
    throw;
  }
  // The balance movement is added after the row is posted, so a failed insertion moves no balance.
  AjouterMouvementBalance(compte, false, false, true, FIgnorerRazVisasRevNp1, DateLigne(jour), credit, debit);

  // The gap line is not added to ListeLigneEcr; this record is how its values remain readable once
  // the table has moved on.
  FLigneEcartConv.LE_CODE = LeCodeMinimum;
  FLigneEcartConv.LE_ORDRE = ordre;
  FLigneEcartConv.LE_JOUR = jour;
  FLigneEcartConv.CPT_CODE = compte;
  FLigneEcartConv.LE_LIB = libelle;
  FLigneEcartConv.LE_DEB_PIV = debit;
  FLigneEcartConv.LE_CRE_PIV = credit;
}

// ---- Hand-over and server codes --------------------------------------------------------------------------------

void TGenererEcritureLocale::LibererSynchronisation(int32_t EcrCode) {
  auto trouve = DictionnaireSynchroEnCours.find(EcrCode);
  if (trouve == DictionnaireSynchroEnCours.end()) return;
  // Taken out of the dictionary before its error can be raised. If LeverErreur throws, the failed
  // mapper is no longer registered and is destroyed on the way out, so the entry code is free for
  // another hand-over.
  std::unique_ptr<ISynchroEcritureLocale> synchro = std::move(trouve->second);
  DictionnaireSynchroEnCours.erase(trouve);
  if (!synchro) return;
  if (synchro->Etat() == TTypeEtatSynchro::ttesEnCours) synchro->AttendreFin();
  // Its failure is the caller's before it goes (its destructor would only write it to the report).
  synchro->LeverErreur();
}

void TGenererEcritureLocale::Synchroniser(bool Asynchrone, int32_t EcrCode, bool CtrlMemoire) {
  if (!FTableEcritureLocal->Active() && !FTableLigneEcritureLocal->Active()) return;
  // The revision-marks pass reads the balance the mapper writes: it ends first.
  AttendreMajVisasRevCompte();
  // The earlier mapper of this code must be finished first: registering the new one replaces the
  // dictionary entry, and the old mapper's failure would no longer reach the caller.
  LibererSynchronisation(EcrCode);
  TSynchroniserEcritureLocale::TRemise remise;
  // The hand-over carries the addresses of the generator's own tables and queues, so filling it
  // copies no rows. A new queue meant for the mapper has to be added here as well as in TRemise.
  remise.Ecriture = FTableEcritureLocal.get();
  remise.LigneEcriture = FTableLigneEcritureLocal.get();
  remise.SectionDerev = FTableSectionDerev.get();
  remise.DictionnaireCompteIVolte = &DictionnaireCompteIVolte;
  remise.Echeances = &ListeEcheancesASynchro;
  remise.BAPsLignesEcritures = &ListeBAPsLignesEcrituresASynchro;
  remise.Analytique = &ListeAnalytiqueASynchro;
  remise.RepartTVA = &ListeRepartTVAASynchro;
  remise.Balance = &ListeBalanceASynchro;
  remise.ChargePeriodique = &ListeChargePeriodiqueAMaj;
  remise.VMP = &ListeVMPAMaj;
  remise.Facture = &ListeFactureAMaj;
  remise.Lettrage = &ListeLettrageASynchro;
  remise.EcritureIVolte = &ListeEcritureIVolteASynchro;
  remise.LigneEcritureIVolte = &ListeLigneEcritureIVolteASynchro;
  remise.StatutPA = &ListeStatutPAASynchro;
  LancerSynchronisation(EcrCode, std::make_unique<TSynchroniserEcritureLocale>(Asynchrone, EcrCode,
                                                                              DossierWebConnecte(false), remise,
                                                                              CtrlMemoire));
}

void TGenererEcritureLocale::LancerSynchronisation(int32_t EcrCode,
                                                   std::unique_ptr<TSynchroniserEcritureLocale> Mappeur) {
  // The reference is taken before ownership moves into the dictionary. It stays valid because the
  // mapper itself does not move, only the pointer to it.
  TSynchroniserEcritureLocale& lance = *Mappeur;
  DictionnaireSynchroEnCours[EcrCode] = std::make_unique<TSynchroMappeur>(std::move(Mappeur));
  // Started after registration, so a lookup made as soon as it runs finds it and can wait for its
  // end.
  lance.Executer();
}

// Returns a mapper that has been waited for and has raised any failure, or null when the code has
// none. The dictionary keeps ownership: the pointer must not be kept beyond the next hand-over
// under that code.
ISynchroEcritureLocale* TGenererEcritureLocale::SynchroTerminee(int32_t EcrCode) {
  auto trouve = DictionnaireSynchroEnCours.find(EcrCode);
  if (trouve == DictionnaireSynchroEnCours.end() || !trouve->second) {
    // No mapper of its own: the failure of another one that has ended still reaches the caller.
    for (auto& [code, synchro] : DictionnaireSynchroEnCours)
      if (synchro && synchro->Etat() == TTypeEtatSynchro::ttesTermine) synchro->LeverErreur();
    return nullptr;
  }
  ISynchroEcritureLocale& synchro = *trouve->second;
  // This blocks the calling thread until the run is over, since the server codes are asked for
  // only after that.
  if (synchro.Etat() == TTypeEtatSynchro::ttesEnCours) synchro.AttendreFin();
  synchro.LeverErreur();
  return &synchro;
}

int32_t TGenererEcritureLocale::ObtenirEcrCodeDistant(int32_t EcrCode) {
  ISynchroEcritureLocale* synchro = SynchroTerminee(EcrCode);
  // Without a mapper the code is returned as it came: asking for 1200 gives 1200.
  return synchro ? synchro->ObtenirEcrCodeDistant(EcrCode) : EcrCode;
}

int32_t TGenererEcritureLocale::ObtenirLeCodeDistant(int32_t EcrCode, int32_t LeCode) {
  ISynchroEcritureLocale* synchro = SynchroTerminee(EcrCode);
  // The mapper is found by the entry code and then asked about the line, so a wrong EcrCode gives
  // back the local line code unchanged when no mapper is registered under it.
  return synchro ? synchro->ObtenirLeCodeDistant(LeCode) : LeCode;
}

// ---- Queues only the mapper writes ------------------------------------------------------------------------------

void TGenererEcritureLocale::AjouterRepartTVA(int32_t NumLgn, TTypeTVAEncaissDecaiss TypeTVA,
                                              const std::string& Operation, const std::string& CodeTVA,
                                              Currency Montant, TDateTime DateTaux, const std::string& OperationIC) {
  // NumLgn is a position in the held lines, but the record keeps the line's LE_CODE, so it still
  // points to the right line if positions change later.
  TRepartitionTVA repartition;
  repartition.LE_CODE = LLignes(NumLgn).LE_CODE;
  repartition.OPERATION = Operation;
  repartition.TVA_CODE = CodeTVA;
  repartition.MT = Montant;
  repartition.DATE_TAUX = DateTaux;
  repartition.OPERATION_IC = OperationIC;
  repartition.TypeRepartition = TypeTVA;
  ListeRepartTVAASynchro.push_back(repartition);
}

// TesterEncaissementBloquant relies on this answer to refuse a change of account while a split is
// waiting.
bool TGenererEcritureLocale::ObtenirLigneListeRepartTVAASynchro(int32_t LeCode) const {
  for (const TRepartitionTVA& repartition : ListeRepartTVAASynchro)
    if (repartition.LE_CODE == LeCode) return true;
  return false;
}

void TGenererEcritureLocale::SupprimerLigneListeRepartTVAASynchro(int32_t LeCode) {
  // Goes backwards because erasing shifts the elements behind. With line codes 5, 7, 5 and 5 to
  // remove, index 2 goes first, then 7 is kept at index 1 and index 0 goes; no element is skipped.
  for (int32_t i = static_cast<int32_t>(ListeRepartTVAASynchro.size()) - 1; i >= 0; --i)
    if (ListeRepartTVAASynchro[static_cast<size_t>(i)].LE_CODE == LeCode)
      ListeRepartTVAASynchro.erase(ListeRepartTVAASynchro.begin() + i);
}

std::string TGenererEcritureLocale::AjouterLettrage(const std::string& Compte,
                                                    const TDictionnaireLeCodeDateLet& ListeLeCode,
                                                    const std::string& CodeLettrage, bool LettragePartiel) {
  TLigneLettrage lettrage;
  lettrage.ECR_CODE = FEcriture.ECR_CODE;
  lettrage.CPT_CODE = Compte;
  // The record gets its own copy of the dictionary, so the caller may change or drop his
  // afterwards.
  lettrage.ListeLeCode = std::make_shared<TDictionnaireLeCodeDateLet>(ListeLeCode);
  lettrage.LET_CODE = CodeLettrage;
  lettrage.LET_PARTIEL = LettragePartiel;
  // Held lines are marked at once only when a lettering code is given, and only those on this
  // account whose code is in the list. With an empty code the request is queued and the lines stay
  // as they are.
  if (!CodeLettrage.empty())
    for (TLigneEcriture& ligne : ListeLigneEcr)
      if (ligne.CPT_CODE == Compte && ListeLeCode.count(ligne.LE_CODE) != 0) {
        ligne.LE_LET = CodeLettrage;
        ligne.LE_LET_PARTIEL = LettragePartiel;
      }
  ListeLettrageASynchro.push_back(lettrage);
  // The result is empty in every case, so callers learn no lettering code from it.
  return "";
}

void TGenererEcritureLocale::AjouterStatutPA(const TLigneStatutPA& LignePa) { ListeStatutPAASynchro.push_back(LignePa); }

// ---- Supervised accounts ----------------------------------------------------------------------------------------

bool TGenererEcritureLocale::ControlerComptesSupervises(int32_t /*EcrCode*/, bool Afficher) {
  // Checks the held entry and ignores the code passed in. It looks at balances only when the
  // collaborator lacks the RSUP right, supervised entry is off and the month ends on or before the
  // revision date; otherwise the answer is false.
  TListeErreurs erreurs;
  bool resultat = false;
  const TDateTime finMois = FinDuMois(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS);
  if (!AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours()) && !SaisieSuperviseeActive() &&
      finMois <= DateRevision()) {
    const bool exerciceN = finMois <= FinExercice();
    TKELTable& balance = *DataModuleBDDCompta().TableBALANCEBrute();
    KELBdd::BloquerTables({&balance});
    try {
      for (const TLigneEcriture& ligne : ListeLigneEcr) {
        // An account without a balance record carries no supervision mark and is passed over.
        if (!balance.FindKey({Variant(ligne.CPT_CODE)})) continue;
        const bool supN = !Trim(balance.FieldByName("COL_CODE_SUP").AsString()).empty();
        const bool supNp1 = !Trim(balance.FieldByName("COL_CODE_SUP_NP1").AsString()).empty();
        // For a month within the current exercise a mark on either year counts, since such an
        // entry also touches what follows. For a later month only the next year's mark does: an
        // account marked for N alone does not stop an N+1 entry.
        if (exerciceN ? (supN || supNp1) : supNp1) {
          erreurs.Ajouter(Format("Le compte %s est supervisé.", ligne.CPT_CODE));
          // The loop goes on after the first hit, so the user gets the full list of accounts at
          // once.
          resultat = true;
        }
      }
    } catch (...) {
      KELBdd::DebloquerTables({&balance});
      throw;
    }
    KELBdd::DebloquerTables({&balance});
  }
  // Shown after the balance is unlocked, so the table is not held while the user reads the list.
  if (resultat && Afficher) AfficherListeErreurs("Erreurs de comptes supervisés", erreurs);
  return resultat;
}

// ---- Revision marks -----------------------------------------------------------------------------------------

void TGenererEcritureLocale::MajVisasRevCompte() {
  // Assigning a new thread to one that is still joinable ends the program, so the previous pass is
  // joined first. This also raises its failure before new work starts.
  AttendreMajVisasRevCompte();
  // The lines and the period are copied because the generator may load another entry while the
  // worker runs. The table pointer is likewise obtained here, on the calling thread.
  std::vector<TLigneEcriture> lignes = ListeLigneEcr;
  const int32_t annee = FEcriture.ECR_ANNEE;
  const uint8_t mois = FEcriture.ECR_MOIS;
  TKELTable* balance = DataModuleBDDCompta().TableBALANCEBrute();
  // Made here, used by the worker only, kept for the next pass (which joins this one first).
  if (!FMajBalanceVisasRev) FMajBalanceVisasRev = std::make_unique<TMajBalance>();
  FThreadVisasRev = std::thread([this, Lignes = std::move(lignes), annee, mois, balance] {
    try {
      KELBdd::BloquerTables({balance});
      try {
        TGenererEcriture::RazVisasRevision(*FMajBalanceVisasRev, Lignes, annee, mois);
      } catch (...) {
        // The inner handler exists for the lock alone; the error then goes to the outer ones.
        KELBdd::DebloquerTables({balance});
        throw;
      }
      KELBdd::DebloquerTables({balance});
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would end the program, so it is kept as text. No
      // lock protects this field: it is read after the join, which orders the two accesses.
      FErreurVisasRev = MessageException(e);
    } catch (...) {
      FErreurVisasRev = "erreur inconnue";
    }
  });
}

void TGenererEcritureLocale::AttendreMajVisasRevCompte() {
  if (FThreadVisasRev.joinable()) FThreadVisasRev.join();
  if (!FErreurVisasRev) return;
  const std::string message = *FErreurVisasRev;
  // Emptied before throwing, so a failure is reported once and does not block the next pass.
  FErreurVisasRev.reset();
  throw EGestion("Erreur de mise à jour des visas de révision : " + message);
}

}  // namespace kel
