// The run of one generic interface on one or two files: the interfaces offered (the firm's and the
// dossier's), the chosen interface's layouts and the tabs they call for, the file check, and the import:
// question, erase window, conversion of the file(s) into a temporary interchange file, the accounting
// import of that file, the error list, the removal of the files, the account control and the balance
// rebuild. The state and rules of the window "Interface générique", without Qt: the window (integration/generique/qt)
// shows this state and calls these rules; the batch step drives the same object on its defaults.
//
// What waits for a person goes through hooks a caller may replace: the question asked before the import,
// the erase window, the error list with its continue form, the account-control print, the import itself.
// Their defaults are the message box, KELModal and the importer as it is. The conversions of the file lines
// are the generic conversions' own (Convertir); a caller may put another in their place.
// Main thread only; an error inside the conversion is reported once and ends the import with nothing
// imported, any other error propagates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/KelMessageDlg.h"
#include "integration/generique/U_EffacementGenerique.h"
#include "integration/interchange/U_IntErreurs.h"

namespace kel {

class TAttente;
class TImportationComptaVelta;

// One row of the interface chooser (TMP_INTERFACE).
struct TInterfaceGeneriqueChoix {
  std::string Code;
  std::string Libelle;
  std::string Origine;  // "Général" (firm settings, DB_C_COMPTA) or "Dossier" (DB_D_COMPTA)
  int32_t IbCode = 0;   // balance layout, 0 when none
  int32_t IeCode = 0;   // entries layout, 0 when none
  std::string Commentaire;
  bool AvecBalance() const { return IbCode != 0; }
  bool AvecEcritures() const { return IeCode != 0; }
  // The database of its definition tables.
  std::string Base() const;
};

// One conversion call of the run.
struct TConversionGenerique {
  enum TGenre : uint8_t { Balance, BalanceArchivee, Ecritures, EcrituresReprise };
  TGenre Genre = Ecritures;
  std::string CheminIn;
  std::string Source;
  std::string CodeJournal;     // balance only
  bool AvecEcritures = false;  // balance: with the opening-entry passes
  bool Reecrire = true;        // false: append to CheminIn
  TDateTime Date = 0;          // balance: the take-over date
  int32_t LgCpt = -1;          // -1: no account-length adaptation
  int32_t ModeHistorique = 0;  // Ecritures: 0 refuse, 1 re-date, 2 history lines
  bool RepriseHistorique = false;  // EcrituresReprise
  bool PiecesJointes = false;
  // When given, the line of Source each line written to CheminIn comes from (the list emptied by a conversion that
  // rewrites CheminIn).
  std::vector<int32_t>* LignesSource = nullptr;
};

// The conversion: the interface's definitions are read from the chosen row's database; the line errors go
// to Erreurs, the refused amounts to MessagesMontants.
using TConvertisseurGenerique =
    std::function<void(const TInterfaceGeneriqueChoix& Interface, const TConversionGenerique& Conversion,
                       TListeErreurs& Erreurs, TStringList& MessagesMontants, TAttente* Attente)>;

class TInterfaceGeneriqueExec {
public:
  static constexpr const char* Caption = "Interface générique";
  static constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\Import";
  static constexpr const char* OrigineGeneral = "Général";
  static constexpr const char* OrigineDossier = "Dossier";
  static constexpr const char* SansCommentaire = "Aucun commentaire sur cet import";
  static constexpr const char* MessageAucuneInterface =
      "Vous devez d'abord paramétrer une interface avant d'effectuer cette opération";
  static constexpr const char* MessageParametrage = "Erreur de paramétrage, vérifiez l'interface sélectionnée";
  static constexpr const char* MessageFichierInexistant =
      "Fichier inexistant !\rVerifiez le nom de fichier et le chemin saisi.";
  static constexpr const char* MessageConfirmation =
      "ATTENTION, avant cette opération\rIl est conseillé de sauvegarder le dossier ! \rEtes-vous sûr de vouloir "
      "continuer ?";
  static constexpr const char* MessageAucunType = "Vous devez selectionner au moins un des deux types de fichier.";
  static constexpr const char* MessageDatePosterieure =
      "Date de récupération postérieure à la fin de l'exercice (balance reprise au dernier jour de l'exercice)";
  static constexpr const char* MessageDateVide =
      "Date de récupération non renseignée (balance reprise au premier jour de l'exercice)";
  static constexpr const char* MessageLignesIgnorees = "Lignes suivantes ignorées à cause des erreurs rencontrées :";

  enum TPage : uint8_t { PageBalance, PageJournaux };
  // What "&Importer" ended with.
  enum TIssue : uint8_t {
    ImportArrete,  // the window stays open: missing file, question not answered Yes, conversion error
    ImportFerme    // step 6 ran (with or without import): the window closes
  };

  explicit TInterfaceGeneriqueExec(TEffacementGenerique& Effacement);
  virtual ~TInterfaceGeneriqueExec() = default;

  // ---- Controls ----------------------------------------------------------------------------------------
  std::string FichierBalance;   // "Fichier d'interface balance"
  std::string FichierJournaux;  // "Fichier d'interface journaux"
  std::string CodeJournal = "BAL_";
  std::string DateReprise;      // "Date de reprise : ", dd/mm/yyyy
  bool RemplacerIntitules = false;
  bool AdapterLongueurBalance = false;
  bool AdapterLongueurJournaux = false;
  bool RepriseHistorique = false;
  bool ReprisePiecesJointes = false;
  bool AfficherGeneral = false;         // "Afficher les interfaces au niveau Général"
  bool AfficherGeneralActif = true;
  bool AfficherGeneralVisible = true;
  bool OngletBalanceVisible = true;
  bool OngletJournauxVisible = true;
  std::string CaptionOngletBalance = "Balance";
  bool CodeJournalVisible = true;
  TPage PageActive = PageJournaux;

  // ---- State -------------------------------------------------------------------------------------------
  bool CheminImportPredefini = false;
  bool Valide = false;
  bool ValideInterface = false;
  std::string CheminIn;
  std::string CheminBalance, CheminJournaux;
  std::string CodeInterface;
  TDateTime DateDebEx = 0, DateFinEx = 0;
  TStringList ErreursMontantsInvalides;
  // The error-list window of the run (its caption set by the conversion).
  TFormIntErreurs FormErreurs;
  TEffacementGenerique& Effacement;
  TConvertisseurGenerique Convertir;

  // Every row of TMP_INTERFACE in key order, and the row the window is on.
  const std::vector<TInterfaceGeneriqueChoix>& ChoixInterfaces() const { return FChoix; }
  // The rows the origin filter lets through ("Dossier" only while it is on).
  std::vector<TInterfaceGeneriqueChoix> ChoixFiltres() const;
  bool FiltreDossier() const { return FFiltreDossier; }
  const TInterfaceGeneriqueChoix* InterfaceCourante() const;
  // The chosen interface's label and comment hint (header of the window).
  std::string LibelleInterface() const;
  std::string HintCommentaire() const;

  // ---- Rules -------------------------------------------------------------------------------------------
  // The path given by the caller into both file fields (the window is then shown).
  void PredefinirChemin(const std::string& CheminFichierImport);
  // The showing of the window: false when it must close with Cancel (no interface offered).
  bool Afficher();
  // Another row of the chooser (by key); EGestion when its definitions are missing.
  void ChoisirInterface(const std::string& Code, const std::string& Origine);
  // The check box "Afficher les interfaces au niveau Général": the filter it calls for.
  void AppliquerFiltre();
  // The file check: sets Valide and, on success, CheminIn.
  void ExistanceFichier();
  // "&Importer".
  TIssue Importer();
  // The date the reprise-date field shows for the current balance layout.
  TDateTime DateRepriseProposee() const;

  static std::string LireRegistre(const std::string& Section, const std::string& Valeur);

protected:
  // The question asked before the import; its modal result.
  virtual int Confirmer(const std::string& Message);
  // The erase window run modally; its modal result.
  virtual int ExecuterEffacement();
  // The error list after a conversion, in its continue form; its modal result (OK to import).
  virtual int ExecuterErreursConversion();
  // The error list after the import.
  virtual void AfficherErreurs();
  virtual void ImporterIN(TImportationComptaVelta& Importation);
  // The account-control print (through the form registry); nothing here.
  virtual void ControlerComptes() {}

private:
  void RemplirChoixInterface();
  void OuvrirInterface();
  void AffichageOnglets();
  void ConvertirFichiers(TAttente* Attente);
  void SupprimerFichiersSource(const TInterfaceGeneriqueChoix& Interface);

  std::vector<TInterfaceGeneriqueChoix> FChoix;
  // The line of the user's file each line of the converted file comes from, for the import's messages.
  std::vector<int32_t> FLignesSourceIN;
  int FCourant = -1;
  bool FFiltreDossier = true;
  bool FRazFichiers = false;
  TDateTime FDateImportBalance = 0;
};

// The generic conversions' default converter (integration/generique).
void ConvertirInterfaceGenerique(const TInterfaceGeneriqueChoix& Interface, const TConversionGenerique& Conversion,
                                 TListeErreurs& Erreurs, TStringList& MessagesMontants, TAttente* Attente);

}  // namespace kel
