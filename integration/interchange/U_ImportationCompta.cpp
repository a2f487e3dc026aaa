// The accounting importer's state, the dispatch of the main loop, the observation records, the code
// conversions shared by every reader, and the part of the pass after the entries that is built: the pending
// inserts, the letterable accounts, the balance rebuild and the import report.
#include "integration/interchange/U_ImportationCompta.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "ui/BarresProgression.h"
#include "data/memtable/MemTable.h"

namespace kel {

namespace {
// Copied into EcrituresParSynchronisation when an importer is constructed, so a later change
// reaches the importers made afterwards and leaves the existing ones as they are.
std::atomic<int32_t> LotSynchronisationParDefaut{30000};
}  // namespace

// The window is made with the importer, not at the first refusal, because Signaler and
// FormIntErreurs() dereference it without a test.
TImportationComptaVelta::TImportationComptaVelta() : FormIntErreursComptaVelta(std::make_unique<TFormIntErreurs>()) {}

int32_t TImportationComptaVelta::EcrituresParSynchronisationParDefaut() { return LotSynchronisationParDefaut; }

void TImportationComptaVelta::DefinirEcrituresParSynchronisation(int32_t Ecritures) {
  // Zero and negative sizes both fall back to 30000, so a lot size read from here is at least 1.
  LotSynchronisationParDefaut = Ecritures > 0 ? Ecritures : 30000;
}

// Defined here rather than in the header: the header only declares classes held by unique_ptr
// members, such as TBlocEcriture and TTransactionEcriture, and their deletion needs the complete
// types.
TImportationComptaVelta::~TImportationComptaVelta() = default;

// The caller's list takes precedence when there is one. Otherwise the text waits in the importer's
// own window, which ApresImportation shows at the end of the run if its list is not empty.
void TImportationComptaVelta::Signaler(const std::string& Texte) {
  if (FErreurs != nullptr)
    FErreurs->Ajouter(Texte);
  else
    FormIntErreursComptaVelta->Liste().Ajouter(Texte);
}

// Creates the table at the first call and keeps it in the caller's unique_ptr; later calls give
// back the same object, opened again if it was closed. Nom and Index count at creation alone, so
// one pointer must be used with one table and one index. The reference is valid as long as that
// pointer holds the table.
TKELTable& TImportationComptaVelta::TableDossier(std::unique_ptr<TKELTable>& Table, const std::string& Nom,
                                                 const std::string& Index) {
  if (!Table)
    Table = KELBdd::CreerTable("DB_D_COMPTA", Nom, Index, true, mcPartiel);
  else if (!Table->Active())
    Table->Open();
  return *Table;
}

// ---- Dispatch ---------------------------------------------------------------------------------------------

void TImportationComptaVelta::RecupererLigne(std::string& Ligne) {
  // Every test below reads Ligne[0], so an empty line has to leave first.
  if (Ligne.empty()) return;
  // Observation text is spread over consecutive "O" records and stored when the first line of
  // another kind arrives: for "O", "O", "1" it is written on the "1", before that record is
  // dispatched.
  if (Ligne[0] != 'O' && !Observation.empty()) EnregistrerObservation();
  // Records 1, 2, H and 3 leave the lookups of the entries in place, so entries that follow one
  // another share them. Any other record may change accounts, journals or settings, and a kept
  // answer could then be out of date.
  if (Ligne[0] != '1' && Ligne[0] != '2' && Ligne[0] != 'H' && Ligne[0] != '3') OublierComptesEtJournauxConnus();
  switch (Ligne[0]) {
    case '1':
      // These members outlive a single record, so each "1" record puts them back to their starting
      // values for the entries that come after it.
      ErreurEcrJnlBoque = false;
      EcritureSupANp1 = false;
      NbLigIN = 0;
      break;
    case '2':
    case 'H':
      // Ligne is passed by reference because the entry reader goes on reading from the input by
      // itself, up to the end of the entry; one call here therefore consumes several lines of the
      // file.
      ImporterEcriture(Ligne, Ligne[0] == 'H');
      break;
    case '5':
      EffacerEcrituresReference(Ligne);
      break;
    case '6':
      // The dossier record may ask its question: the entries before it are committed first.
      ValiderGroupeEcritures();
      ImporterDossier(Ligne);
      break;
    case 'B':
      // Approval lines outside an entry (those of a refused entry come back one by one) are no bank.
      if (Ligne.compare(0, 3, "BAP") != 0) ImporterBanqueDossier(Ligne);
      break;
    case 'I':
      ImporterBanqueTiers(Ligne);
      break;
    case 'Q':
      ImporterUnite(Ligne);
      break;
    case 'R':
      ImporterRegroupement(Ligne);
      break;
    case 'T':
      ImporterTiers(Ligne);
      break;
    case 'O':
      LireObservation(Ligne);
      break;
    default:
      // "4", "7", "8", "9", "A", "N" and "V" were taken by the pass before; the rest has no reader here.
      break;
  }
}

// ---- Observations -------------------------------------------------------------------------------------------

void TImportationComptaVelta::LireObservation(const std::string& Ligne) {
  // The first record of an observation replaces the text and the following ones are joined to it
  // by CR LF: records holding "A" then "B" give "A\r\nB". PremiereLigneTypeO tells the two cases
  // apart and is set again by EnregistrerObservation once the text is stored.
  const std::string texte = Trim(LireChampPosition(Ligne, TPositionLigne{2, 250}, FConversionOEM, true));
  if (PremiereLigneTypeO)
    Observation = texte;
  else
    Observation += "\r\n" + texte;
  PremiereLigneTypeO = false;
}

// Writes the gathered text to DOS_OBS in the commons row of the open dossier. With no dossier
// open, or no row for it, the method returns with the text still held, and RecupererLigne tries
// again at the next line that is not an "O" record.
void TImportationComptaVelta::EnregistrerObservation() {
  if (!DossierOuvert()) return;
  auto dossier = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey", true, mcPartiel);
  if (!dossier->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())})) return;
  dossier->Edit();
  dossier->FieldByName("DOS_OBS").SetAsString(Observation);
  KELBdd::ValiderOuAnnulerEnreg(*dossier);
  // Emptied after the row has been dealt with, as a non-empty Observation is what makes
  // RecupererLigne call this method.
  Observation.clear();
  // The next "O" record starts another observation, not a continuation of the one stored.
  PremiereLigneTypeO = true;
}

// ---- Code conversions ---------------------------------------------------------------------------------------

std::string TImportationComptaVelta::CodeCompteOrigine(const std::string& Code) {
  // Serves as the key of TableauCompteRenommer, so the same account written with or without its
  // type letter gives one key: " g401" and "401" both become "401". One leading G is removed, not
  // a series of them.
  std::string c = UpperCase(Trim(Code));
  if (!c.empty() && c[0] == 'G') c.erase(0, 1);
  return c;
}

std::string TImportationComptaVelta::DecoderMontant(const std::string& Valeur) { return DecoderNombreIN(Valeur); }

// Rebuilds the code character by character: unaccented lower-case letters become capitals, then
// CaracteresCodeAutorise sets a refused character to 0 and it is left out. Code is replaced even
// when the result is false, and it may come out empty if every character was refused.
bool TImportationComptaVelta::NormaliserCodeImport(std::string& Code) {
  // This code is accepted exactly as it stands, before the filter can touch its dots.
  if (Code == "..") return true;
  std::string resultat;
  bool complet = true;
  for (size_t pos = 0; pos < Code.size();) {
    // Reads a whole UTF-8 character and moves pos past it, so an accented letter is judged once
    // and not byte by byte.
    char32_t c = utf8::Lire(Code, pos);
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    KELChaine::CaracteresCodeAutorise(c, false, false);
    if (c == 0)
      complet = false;
    else
      utf8::Ajouter(resultat, c);
  }
  Code = resultat;
  return complet;
}

namespace {

// True for an empty text as well. ConvertirCompte relies on this for a one-digit code: "5" has
// nothing after its first character and still counts as all digits.
bool QueDesChiffres(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The space is in the list, so one inside a code survives the cleaning in ConvertirCompte; the
// leading and trailing ones have already been trimmed.
bool CaractereCompteAutorise(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'.' ||
         c == U'_' || c == U' ';
}

}  // namespace

// Works in three steps: find the type letter, apply the rule of that type, then replace the
// characters a code may not hold. General accounts lose their G, while C, F and X accounts keep
// their letter. A code refused in the switch still goes through the cleaning and into
// TableauCompteRenommer, so a caller must test Erreur before it uses Code.
void TImportationComptaVelta::ConvertirCompte(const std::string& CodeFichier, std::string& Erreur, std::string& Code) {
  Erreur.clear();
  if (Trim(CodeFichier).empty()) {
    // A blank code leaves here, which makes the reads of Code[0] below valid and keeps an empty
    // key out of TableauCompteRenommer.
    Code.clear();
    Erreur = Format("Ligne %d : N° de compte non renseigné !", LigneSource(NumLgn));
    return;
  }
  Code = UpperCase(Trim(CodeFichier));

  // A code of digits alone starting with 1 to 8 is taken as a general account: "401000" becomes
  // "G401000", and the G is removed again further down. "40A" does not qualify, so it keeps its
  // first digit and ends in the default case as an unmanaged type.
  if (Code[0] >= '1' && Code[0] <= '8' && QueDesChiffres(std::string_view(Code).substr(1))) {
    Code = "G" + Code;
    ListeErr.push_back("Ligne " + std::to_string(LigneSource(NumLgn)) + " : Ajout automatique du type de compte " + Code);
  }

  switch (Code[0]) {
    case '0':
    case '9': {
      // The first character of CAB_CPT09 settles which of the digits 0 and 9 stands for C and
      // which for F, and whether the letter is added or takes the digit's place.
      const std::string parametre =
          TableContexte(TablesDossier().CABINET_PARAMETRE).FieldByName("CAB_CPT09").AsString();
      const bool zero = Code[0] == '0';
      switch (parametre.empty() ? '\0' : parametre[0]) {
        case '\0':
          // Without the firm's choice the owner of the code is unknown: the line is reported in error.
          Erreur = Format("Le compte \"%s\" ne peut être converti : le paramètre cabinet des comptes 0 et 9 "
                          "n'est pas renseigné !",
                          Code);
          break;
        case '1':
          // The letter is put in front of the whole code: "0123" becomes "C0123" and "9123"
          // becomes "F9123". Value 2 does the same with the letters exchanged.
          Code = (zero ? "C" : "F") + Code;
          break;
        case '2':
          Code = (zero ? "F" : "C") + Code;
          break;
        case 'C':
          // Here the letter replaces the digit, so the length does not change: "0123" becomes
          // "C123" and "9123" becomes "F123". Value F exchanges the letters.
          Code[0] = zero ? 'C' : 'F';
          break;
        case 'F':
          Code[0] = zero ? 'F' : 'C';
          break;
        default:
          break;
      }
      break;
    }
    case 'C':
    case 'F':
    case 'X':
      break;
    case 'G': {
      // These two become "40" and "41" with no check and no adjustment of length.
      // CreerCompteSiAbsent compares with exactly these texts to leave them alone, so a padded
      // form would slip past its test.
      if (Code == "G40" || Code == "G41") {
        Code.erase(0, 1);
      } else if (Code.find_first_not_of('0', 1) == std::string::npos) {
        // Reached when nothing but zeros follows the letter, as in "G" or "G000".
        Erreur = Format("Type de compte non géré (%s) !", Code);
      } else {
        Code.erase(0, 1);
        // A general account must start with two digits. "G4A10" has become "4A10", fails on its
        // second character and turns into "4714A10"; "G5" is too short and turns into "4715". Both
        // are kept, with a warning, instead of being refused.
        if (Code.size() < 2 || !QueDesChiffres(std::string_view(Code).substr(0, 2))) {
          const std::string ancien = Code;
          Code = "471" + Code;
          AjouterAvertissement(
              Format("Le compte général \"%s\" n'était pas conforme et a été renommé en \"%s\"", ancien, Code));
        }
        if (FLimiterCodeComptes) {
          const int32_t longueur = LongueurComptes();
          // Trailing zeros and spaces alone may be cut. With a length of 6, "40110000" is
          // shortened to "401100", but "40112345" keeps its 8 characters because dropping a 5
          // would name another account.
          while (static_cast<int32_t>(utf8::Longueur(Code)) > longueur && !Code.empty() &&
                 (Code.back() == '0' || Code.back() == ' '))
            Code.pop_back();
          // Zeros are completed for codes without a capital letter; one such as "4714A10" stays as
          // it is.
          if (std::none_of(Code.begin(), Code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            Code = CompleterZerosCompte(Code, longueur);
        }
      }
      break;
    }
    default:
      Erreur = Format("Type de compte non géré (%s) !", Code);
      break;
  }

  // A code of allowed ASCII characters only, as most are, is clean as it stands.
  const auto autorise = [](char c) { return CaractereCompteAutorise(static_cast<unsigned char>(c)); };
  // Each refused character is replaced by one underscore, not removed, so the code keeps its
  // number of characters: "401-1" becomes "401_1". The change is noted in ListeErr with the source
  // line.
  if (!std::all_of(Code.begin(), Code.end(), autorise)) {
    std::string propre;
    for (size_t pos = 0; pos < Code.size();) {
      const char32_t c = utf8::Lire(Code, pos);
      if (CaractereCompteAutorise(c))
        utf8::Ajouter(propre, c);
      else
        propre += '_';
    }
    if (propre != Code) {
      ListeErr.push_back(Format("Ligne %d: Le compte '%s' contenait des caractères illégaux, il a été renommé '%s'",
                                LigneSource(NumLgn), Code, propre));
      Code = propre;
    }
  }
  // Keeps the outcome under the file's own code, without its G: "G401000" and "401000" share one
  // entry, and the latest conversion overwrites an earlier one.
  TableauCompteRenommer[CodeCompteOrigine(CodeFichier)] = Code;
}

// ---- Accounts and journals met in the file --------------------------------------------------------------------

void TImportationComptaVelta::CreerCompteSiAbsent(const std::string& Code, const std::string& Libelle) {
  // The codes ConvertirCompte gives for "G40" and "G41" are collectives, so no ordinary account is
  // made for them.
  if (Code == "40" || Code == "41") return;
  // A collective account is not absent: adding it as an ordinary account would collide with its row.
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The collectives are searched only if COMPTE lacks the code. An account that exists goes on to
  // AjouterCompteSiAbsent, which adds nothing then but leaves the table on its row.
  if (!compta.TableCOMPTE()->FindKey({Variant(Code)}) && compta.TableCOLLECTIF()->FindKey({Variant(Code)})) return;
  // The flag is raised and not lowered here, so one account created is enough to keep it set
  // whatever the following calls do.
  if (AjouterCompteSiAbsent(Code, Libelle, "", false)) CompteCree = true;
}

// Notes the index in use before changing it, and does not touch the table when it is already on
// the right one.
TIndexProvisoire::TIndexProvisoire(TKELTable& Table, const std::string& Index) : FTable(Table), FIndex(Table.IndexName()) {
  if (FIndex != Index) FTable.SetIndexName(Index);
}

// A destructor is noexcept by default, so an exception leaving it would end the program, even
// while another failure is being passed up. That is why a refusal is swallowed here.
TIndexProvisoire::~TIndexProvisoire() {
  try {
    if (FTable.IndexName() != FIndex) FTable.SetIndexName(FIndex);
  } catch (...) {
    // Only a closed table refuses its index back; the next opening sets it again.
  }
}

void TImportationComptaVelta::CreerCompteEcritureSiAbsent(const std::string& Code, const std::string& Libelle) {
  if (ComptesConnus.count(Code) != 0) return;
  CreerCompteSiAbsent(Code, Libelle);
  // Returned without a failure: the code is an account or a collective of the dossier now.
  ComptesConnus.insert(Code);
}

// Nature matters only if the journal has to be created; for one already known or already in the
// dossier it is ignored. The code is remembered after the creation has succeeded, so a failure is
// not taken for a known journal.
void TImportationComptaVelta::CreerJournalEcritureSiAbsent(const std::string& Code, int32_t Nature) {
  if (JournauxConnus.count(Code) != 0) return;
  CreerJournalSiAbsent(Code, Nature);
  JournauxConnus.insert(Code);
}

// Both answers are kept, the refusal and the permission, so an account used on many lines is read
// from the database once until the lookups are forgotten.
bool TImportationComptaVelta::CompteEcritureInterditSaisie(const std::string& Code) {
  const auto connu = ComptesInterditsSaisie.find(Code);
  if (connu != ComptesInterditsSaisie.end()) return connu->second;
  const bool interdit = CompteInterditSaisie(Code);
  ComptesInterditsSaisie.emplace(Code, interdit);
  return interdit;
}

int32_t TImportationComptaVelta::NatureJournalEcriture(const std::string& Code) {
  const auto connue = NaturesJournaux.find(Code);
  if (connue != NaturesJournaux.end()) return connue->second;
  const int32_t nature = NatureJournal(Code);
  // A negative nature is not remembered: the journal may be created a moment later, and the next
  // question must then find it.
  if (nature >= 0) NaturesJournaux.emplace(Code, nature);
  return nature;
}

std::string TImportationComptaVelta::CodeTVACompteEcriture(const std::string& Code) {
  const auto connu = CodesTVAComptes.find(Code);
  if (connu != CodesTVAComptes.end()) return connu->second;
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  // Declared before the search so that each return below, as well as an exception, puts the
  // account table back on its former index.
  TIndexProvisoire index(compte, "PrimaryKey");
  if (!compte.FindKey({Variant(Code)})) return std::string();
  const std::string tva = compte.FieldByName("TVA_CODE").AsString();
  // An account that exists without a VAT code is remembered with an empty text. The return above,
  // for an absent account, remembers nothing.
  CodesTVAComptes.emplace(Code, tva);
  return tva;
}

// Drops all the lookups together, as they depend on the same tables and settings.
// ComptesALettrerNotes is left out on purpose of its role: it mirrors ListeCptALettrerO, and a
// code whose account has since been undone merely matches no row in the final UPDATE.
void TImportationComptaVelta::OublierComptesEtJournauxConnus() {
  ComptesConnus.clear();
  JournauxConnus.clear();
  ComptesInterditsSaisie.clear();
  NaturesJournaux.clear();
  CodesTVAComptes.clear();
  FLongueurComptes.reset();
}

int32_t TImportationComptaVelta::LongueurComptes() {
  // The optional separates "not read yet" from any length read, zero included.
  if (!FLongueurComptes) FLongueurComptes = LongueurCompteDossier();
  return *FLongueurComptes;
}

// Searches by primary key and adds the journal with type "B" if it is missing. The table's former
// index comes back on every way out.
void TImportationComptaVelta::CreerJournalSiAbsent(const std::string& Code, int32_t Nature) {
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  TIndexProvisoire index(journal, "PrimaryKey");
  if (journal.FindKey({Variant(Code)})) return;
  try {
    journal.Append();
    journal.FieldByName("JNL_CODE").SetAsString(Code);
    journal.FieldByName("JNL_NATURE").SetAsInteger(Nature);
    journal.FieldByName("JNL_TYPE").SetAsString("B");
    KELBdd::ValiderEnreg(journal);
  } catch (...) {
    // Gives up the row being added, so that the shared journal table is not left in the middle of
    // an insertion, then lets the failure go on to the caller.
    journal.Cancel();
    throw;
  }
}

void TImportationComptaVelta::NoterCompteALettrer(const std::string& Code) {
  // Every lettered line of the account comes here until the pass after the entries makes it letterable:
  // the account is noted once.
  if (ComptesALettrerNotes.count(Code) != 0) return;
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  // An absent account and one already marked "O" are not noted, so they are looked up again on
  // their next lettered line.
  if (compte.FindKey({Variant(Code)}) && compte.FieldByName("CPT_LETTRABLE").AsString() != "O") {
    ListeCptALettrerO.push_back(Code);
    ComptesALettrerNotes.insert(Code);
  }
}

// ---- Pass after the entries -------------------------------------------------------------------------------------

namespace {

// Runs the statements in their order inside one write block. A failing one leaves by its exception
// before Terminer, and the statements after it are not run. An empty list opens no block at all.
void ExecuterRequetes(const std::string& Alias, TKELDataBase& Base, const TStringList& Requetes) {
  if (Requetes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
  for (const std::string& r : Requetes) KELBdd::ExecuterSQL(Alias, r);
  bloc.Terminer();
}

}  // namespace

// Goes through DerPiece in the order of the journal codes and posts each journal by itself. A
// number is raised and not lowered: with "00012" stored, "00009" changes nothing and "00013" is
// written. A missing journal stops the loop, and those before it have already been posted.
void TImportationComptaVelta::MettreAJourDernieresPieces() {
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  TIndexProvisoire index(journal, "PrimaryKey");
  try {
    for (const auto& [code, piece] : DerPiece) {
      if (!journal.FindKey({Variant(code)})) throw EGestion(Format("Journal \"%s\" non trouvé !", code));
      // Compared by character codes, as the pieces are texts.
      if (piece.compare(journal.FieldByName("JNL_DER_PIECE").AsString()) > 0) {
        journal.Edit();
        journal.FieldByName("JNL_DER_PIECE").SetAsString(piece);
        KELBdd::ValiderEnreg(journal);
      }
    }
  } catch (...) {
    journal.Cancel();
    throw;
  }
}

// Call it only when GenerationSynchronisee() is true: the casts to TGenererEcritureLocale here and
// in SuivreGeneration are not checked at run time.
void TImportationComptaVelta::AttendreGeneration() {
  TDoubleBarreProgression fenetre;
  fenetre.SetTitre("Génération des données...");
  // The component keeps a failure of its work to itself: it is raised here, so that the run stops.
  std::exception_ptr erreur;
  // The handler refers to the local variable erreur, so it must not be called after this method
  // returns; the window is local too and goes away with it.
  fenetre.SurTraitement = [this, &erreur](TBarresProgression* Sender) {
    try {
      SuivreGeneration(*static_cast<TDoubleBarreProgression*>(Sender));
    } catch (...) {
      erreur = std::current_exception();
    }
  };
  fenetre.Executer();
  if (erreur) std::rethrow_exception(erreur);
  // A mapper that failed raises its failure at the next question about its codes.
  for (IGenererEcriture* g : {GE_NetNp1.get(), GE_Histo.get()})
    static_cast<TGenererEcritureLocale*>(g)->ObtenirEcrCodeDistant(0);
}

void TImportationComptaVelta::SuivreGeneration(TDoubleBarreProgression& Fenetre) {
  auto& courant = static_cast<TGenererEcritureLocale&>(*GE_NetNp1);
  auto& histo = static_cast<TGenererEcritureLocale&>(*GE_Histo);
  // Both generators are started before the loop begins, so their mappers are followed side by side
  // and not one after the other.
  courant.Synchroniser(true, 0, false);
  histo.Synchroniser(true, 0, false);
  // Upper bar: the current and next exercises; lower bar: the history.
  struct TSuivi {
    TGenererEcritureLocale& Generateur;
    int Barre;
    const char* Fin;
    bool Termine = false;
  };
  TSuivi suivis[] = {{courant, 0, "Génération des écritures terminées"},
                     {histo, 1, "Génération des écritures d'historiques terminées"}};
  const auto afficher = [&Fenetre](int Barre, const std::string& Libelle, int32_t Max, int32_t Position) {
    if (Barre == 0) {
      Fenetre.SetIntituleHaut(Libelle);
      Fenetre.SetMaxBarreHaut(Max);
      Fenetre.SetPositionBarreHaut(Position);
    } else {
      Fenetre.SetIntituleBas(Libelle);
      Fenetre.SetMaxBarreBas(Max);
      Fenetre.SetPositionBarreBas(Position);
    }
  };
  // The loop has no time limit; it ends when each generator has been seen in a state other than
  // ttesEnCours.
  while (!suivis[0].Termine || !suivis[1].Termine) {
    Fenetre.SetVisible(true);
    // The mappers' calls for this thread (their end among them) wait in a queue: served as they come during
    // the pause, or a mapper would wait for each of them and never be seen finished.
    TSynchroniserEcritureLocale::ServirAppelsPendant(500);
    for (TSuivi& suivi : suivis) {
      if (suivi.Termine) continue;
      const TAvancementSynchro avancement = suivi.Generateur.ObtenirAvancementSynchro(0);
      if (avancement.Etat == TTypeEtatSynchro::ttesEnCours) {
        afficher(suivi.Barre, avancement.Libelle, avancement.Max, avancement.Avancement);
      } else {
        // Any state but ttesEnCours counts as finished, a failure included. The bar is then shown
        // full, and AttendreGeneration raises the failure with its question to each mapper
        // afterwards.
        suivi.Termine = true;
        afficher(suivi.Barre, suivi.Fin, 100, 100);
      }
    }
  }
}

// The order matters: pending entries are committed and the mappers awaited first, then the waiting
// inserts are run, then the balance is rebuilt from what is stored, and the report comes near the
// end because the earlier steps feed its counters and lists.
void TImportationComptaVelta::ApresImportation() {
  ValiderGroupeEcritures();
  if (GenerationSynchronisee()) AttendreGeneration();
  RetablirTablesEcritures();
  Attente->SetTexte("Enregistrement des données");
  Attente->SetValeurMax(0);
  Attente->SetPosition(0);
  TImportation::ApresImportation();

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The banks belong to the commons, another database than the accounting one, so they are written
  // in a block of their own.
  ExecuterRequetes("DB_C_COMMUN", DataModuleBDDCommun().DatabaseC_COMMUN(), ListeInsertBanque);
  // The pointer is empty when no generator was made during the run, hence the test. The call has
  // to come before the reset below.
  if (GE_NetNp1) GE_NetNp1->MAJParametrageAnalytique();
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), false);
    // The generators are validated before they are released, and inside the same block as the
    // waiting groupings, units and sections.
    ValiderGenerateurs();
    GE_NetNp1.reset();
    GE_Histo.reset();
    for (const TStringList* liste : {&ListeInsertRegroupement, &ListeInsertUnite, &ListeInsertSecAna})
      for (const std::string& r : *liste) KELBdd::ExecuterSQL("DB_D_COMPTA", r);
    // Letterable accounts by groups of 200 codes, one statement a group.
    for (size_t debut = 0; debut < ListeCptALettrerO.size(); debut += 200) {
      std::string codes;
      // The inner bound takes care of the last, shorter group: 450 codes give statements of 200,
      // 200 and 50.
      for (size_t i = debut; i < std::min(debut + 200, ListeCptALettrerO.size()); ++i)
        codes += (codes.empty() ? "" : ", ") + KELValSQLJet::Instance().Texte(ListeCptALettrerO[i]);
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE IN (" + codes + ")");
    }
    bloc.Terminer();
  }
  // The UPDATE went straight to the database, past the open account table, which is refreshed so
  // that it shows the new marks. Sections added by SQL need the same just below.
  if (!ListeCptALettrerO.empty()) KELBdd::RafraichirTables({compta.TableCOMPTE()});
  if (!ListeInsertSecAna.empty()) KELBdd::RafraichirTables({compta.TableSECTION_ANA()});
  MettreAJourDernieresPieces();
  if (HistoriqueRepris) RecalculerArchivageHistorique();

  if (BalanceARafraichir) {
    TMajBalance().CreerBalance();
    // A dossier that opened with its balance and its entries in disagreement (an update cut short) has its balance
    // rebuilt from the entries here: said as the balance control says it.
    if (compta.DesequilibreBalanceOuverture)
      KelMessageDlg::Afficher("La balance a été recalculée à partir des écritures.", mtInformation, mbOKSeul);
    // The review marks are set after the rebuild and on a refreshed table, so that Locate works on
    // the rebuilt rows. An account without a balance row is passed over, and one already marked
    // "O" is not posted again.
    if (!CptCodeRev.empty()) {
      TKELTable& balance = *compta.TableBALANCEBrute();
      KELBdd::RafraichirTables({&balance});
      TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), false);
      for (const std::string& code : CptCodeRev)
        if (balance.Locate("CPT_CODE", {Variant(code)}, 0) && balance.FieldByName("BAL_REV").AsString() != "O") {
          balance.Edit();
          balance.FieldByName("BAL_REV").SetAsString("O");
          KELBdd::ValiderOuAnnulerEnreg(balance);
        }
      bloc.Terminer();
    }
  }

  DelettrerGroupesIncomplets();
  if (InfosAnalytique.RecupAna6 || InfosAnalytique.RecupAna7 || InfosAnalytique.RecupAna12345)
    ControlerSectionReequilibrage();

  if (FErreurs != nullptr) {
    TListeErreurs& e = *FErreurs;
    e.Ajouter("");
    e.Ajouter("Compte rendu d'importation");
    e.Ajouter("");
    // The archived balances stored count among the lines treated, so that a balance taken over is not told
    // as a file of which nothing was treated.
    const int32_t traitees = NbLignesImport + NbBalancesArchivees;
    // With no line imported but 12 archived balances stored, the report says 12 lines were
    // treated.
    if (traitees < 1)
      e.Ajouter("Aucune ligne n'a été traitée");
    else
      e.Ajouter(Format("%d lignes traitées dont : ", traitees));
    // Prints a blank line and the text when the count is above zero, which leaves out of the
    // report whatever the file did not contain. The text is built by the caller in either case.
    const auto compteur = [&e](int32_t n, const std::string& texte) {
      if (n <= 0) return;
      e.Ajouter("");
      e.Ajouter(texte);
    };
    compteur(NbLigneEcrExercice, Format("    - %d lignes d'écritures (N et N+1)", NbLigneEcrExercice));
    compteur(NbLigneHisto, Format("    - %d lignes d'historique (N-x)", NbLigneHisto));
    compteur(NbBalancesArchivees, Format("    - %d lignes de balances archivées", NbBalancesArchivees));
    compteur(NbLignesAnaN, Format("Ajout de %d lignes analytiques sur N et/ou N+1", NbLignesAnaN));
    compteur(NbLignesAnaNm, Format("Ajout de %d lignes analytiques sur les années antérieures", NbLignesAnaNm));
    compteur(NbLgnEquilibrage, Format("Ajout de %d lignes de rééquilibrage d'écriture.", NbLgnEquilibrage));
    for (const std::string& l : EcrituresReequilibrees) e.Ajouter(l);
    if (NbCpt40 > 0 || NbCpt41 > 0) {
      std::string erreur, code40, code41;
      // The target accounts are converted like any code of the file, so the report names them in
      // the form the dossier uses, adjusted to its account length when that option is on.
      ConvertirCompte("G401", erreur, code40);
      ConvertirCompte("G411", erreur, code41);
      compteur(NbCpt40, Format("%d lignes d'écriture sur le collectif 40 tranférées sur le compte %s", NbCpt40, code40));
      compteur(NbCpt41, Format("%d lignes d'écriture sur le collectif 41 tranférées sur le compte %s", NbCpt41, code41));
    }
    compteur(NbLignesTiers, Format("Ajout de %d tiers", NbLignesTiers));
    compteur(NbLignesTiersMaj, Format("Mise à jour de %d tiers", NbLignesTiersMaj));
    compteur(NbLignesBanqTiers, Format("Ajout de %d banques de tiers", NbLignesBanqTiers));
    compteur(NbLignesBanqTiersMaj, Format("Mise à jour de %d banques de tiers", NbLignesBanqTiersMaj));
    compteur(NbNoteCpt, Format("Ajout de %d note de compte", NbNoteCpt));
    compteur(NbNoteCalcul, Format("Ajout de %d note de calcul", NbNoteCalcul));
    compteur(NbCategNote, Format("Création de %d catégorie de note inexistante suite à l'import", NbCategNote));
    if (!ListeErr.empty()) {
      e.Ajouter("");
      e.Ajouter(ListeErr.size() == 1 ? std::string("Erreur constatée (ligne ignorée):")
                                     : Format("%d erreurs constatées (lignes ignorées):", static_cast<int>(ListeErr.size())));
      e.Ajouter("");
      for (const std::string& l : ListeErr) e.Ajouter(l);
    }
    if (!ListeAvert.empty()) {
      e.Ajouter("");
      e.Ajouter(ListeAvert.size() == 1 ? std::string("Avertissement :")
                                       : Format("%d avertissements :", static_cast<int>(ListeAvert.size())));
      e.Ajouter("");
      for (const std::string& l : ListeAvert) e.Ajouter(l);
    }
  } else if (!FormIntErreursComptaVelta->Liste().EstVide()) {
    // No caller's list: the importer's own window shows what it refused (without an operator it is answered
    // at once).
    FormIntErreursComptaVelta->AfficherModal();
  }
  // Done last and with or without a caller's list, since it compares the balance with the ledger
  // once all the writing above is finished.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
}

}  // namespace kel
