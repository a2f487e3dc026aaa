// TImportation: the run of a fixed-width interchange importer. It owns what every importer shares: the
// progress window, the count of lines, the optional deletion of the current entries, the pass before the
// lines, the loop that hands each line to the importer, the pass after, the errors and warnings, and what
// becomes of the input file.
//
// Problems are reported, never raised out of Executer: a line whose handling raises becomes one line of
// the error list ("ligne %d: %s") and the loop goes on with the next line; an error in a pass, or anywhere
// outside the per-line guard, ends the run with "Import interrompu (ligne %d) : %s" in the caller's list.
// So does the end of the process (EFinProcessus), at the line that met it, which FinProcessus then gives.
// So does a write the storage refused (EDefaillanceStockage: disk full, file size limit), at the line that
// met it, with a line saying what of the file the dossier holds, and a failure of the synchronised mode's
// background writer (EEchecSynchronisation), at the line where the generator raised it.
// A run with a line or pass error renames its input to ".ERR" (when the caller gave an error list); a
// clean run empties or deletes it as the options say; a refused run leaves it untouched.
//
// The file is read line by line through TLecteurIN (counted first by streaming, never loaded whole); each
// line reaches RecupererLigne as the bytes of the file, fields being converted when they are cut out of it.
// One importer serves one file, on the main thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "ui/TAttente.h"
#include "ui/TListeErreurs.h"

namespace kel {

// The message of a failure as the run's report gives it: the exception's message, where the store's own words
// say nothing a person can act on, in words that do (a base whose structure another program changes meanwhile: a
// restore or an update of the dossier's base under way).
std::string MessageErreurImport(const std::exception& Erreur);

class TImportation {
public:
  TImportation();
  virtual ~TImportation();
  TImportation(const TImportation&) = delete;
  TImportation& operator=(const TImportation&) = delete;

  // ---- Options, set before Executer -------------------------------------------------------------------
  const std::string& Fichier() const { return FFichier; }
  void SetFichier(const std::string& Valeur) { FFichier = Valeur; }
  // The caller's error list (not owned); null: line errors are only traced.
  TListeErreurs* Erreurs() const { return FErreurs; }
  void SetErreurs(TListeErreurs* Valeur) { FErreurs = Valeur; }
  bool RAZ() const { return FRAZ; }                     // empty the input after a clean run (on)
  void SetRAZ(bool Valeur) { FRAZ = Valeur; }
  bool Effacement() const { return FEffacement; }       // delete the input after a clean run (off)
  void SetEffacement(bool Valeur) { FEffacement = Valeur; }
  // Delete the entries of the current and next exercises before the run (off).
  bool EffacementMouvements() const { return FEffacementMouvements; }
  void SetEffacementMouvements(bool Valeur) { FEffacementMouvements = Valeur; }
  bool RAZErreurs() const { return FRAZErreurs; }       // clear Erreurs at the start (on)
  void SetRAZErreurs(bool Valeur) { FRAZErreurs = Valeur; }
  // Fit account codes to the dossier's account length (on).
  bool LimiterCodeComptes() const { return FLimiterCodeComptes; }
  void SetLimiterCodeComptes(bool Valeur) { FLimiterCodeComptes = Valeur; }
  void SetEffacementDocGED(bool Valeur) { FEffacementDocGED = Valeur; }
  bool MasquerMsgErreurAna() const { return FMasquerMsgErreurAna; }
  void SetMasquerMsgErreurAna(bool Valeur) { FMasquerMsgErreurAna = Valeur; }
  // Fields are read from the OEM code page (on); off, they go through the special-character cleaning.
  bool ConversionOEM() const { return FConversionOEM; }
  void SetConversionOEM(bool Valeur) { FConversionOEM = Valeur; }
  // Told each time entries of the file are stored: how many so far, their entry lines (as the dossier holds
  // them: no due date or note of the file, a balancing line on "471" included), and the number of the last
  // line read then (the batch run keeps them where the next run on the dossier finds them). None by default.
  std::function<void(int32_t Ecritures, int32_t LignesEcritures, int32_t Ligne)> SurEcrituresEnregistrees;
  // Told just before entries are stored (a group committed, an entry written alone): how many of the file the
  // dossier holds once they are; until SurEcrituresEnregistrees follows, it holds either count. None by default.
  std::function<void(int32_t Ecritures)> SurEcrituresAEnregistrer;
  // Told once the file's dossier record has opened another dossier than the one open, before anything of the file
  // is written there: false refuses the import (nothing more of the file is read). None by default.
  std::function<bool()> SurDossierDuFichierOuvert;
  // The input was made from another file (an invoicing export): the line of that file each of its lines came
  // from (index: line number - 1). The report's messages naming a line of the input name that line instead (the
  // trace and the hook keep the input's). None by default.
  void SetLignesSource(std::vector<int32_t> Lignes) { FLignesSource = std::move(Lignes); }
  // The line of the file the user gave for line Ligne of the input: itself without source lines.
  int32_t LigneSource(int32_t Ligne) const {
    return Ligne >= 1 && static_cast<size_t>(Ligne) <= FLignesSource.size() ? FLignesSource[static_cast<size_t>(Ligne) - 1]
                                                                           : Ligne;
  }

  // Runs the import when the file is not empty; an empty file does nothing. A missing file raises
  // EInOutError to the caller; nothing else leaves it.
  void Executer();

  // The value of a field read from a line (the file's bytes) by its layout's positions: cut, trailing
  // blanks removed, then, with Conversion and a non-empty value, OEM reading or cleaning as ConversionOEM
  // says. A layout or field name the dictionaries lack gives an empty value.
  void LireChamp(const std::string& Ligne, const std::string& NomChamp, const std::string& NomStructure,
                 bool Conversion, std::string& Valeur) const;
  // The positions of a layout's fields, null for a layout the dictionaries lack; they last as long as the
  // importer. LireChampPositions reads a field as LireChamp does, on the positions of its layout.
  const TPositionsLigne* PositionsStructure(const std::string& NomStructure) const;
  void LireChampPositions(const std::string& Ligne, const std::string& NomChamp, const TPositionsLigne* Positions,
                          bool Conversion, std::string& Valeur) const;

  // The dossier code of a dossier record ("6"): its full code when given, else the four characters from
  // position 3; trimmed, in upper case.
  std::string CodeDossierEnregistrement(const std::string& Ligne) const;
  // Called once per line read: the progress moves every 100 lines.
  void AfficherProgression();

  // ---- What the run leaves for its caller and its tests -------------------------------------------------
  const TStringList& ListeErreurs() const { return ListeErr; }
  const TStringList& ListeAvertissements() const { return ListeAvert; }
  int32_t NombreLignesErreur() const { return NbLgnErreur; }
  int32_t NumeroLigne() const { return NumLgn; }
  // General lines of the entry read last, as the split of an entry beyond 30,000 lines counts them.
  int32_t NombreLignesBordereau() const { return NbLigIN; }
  bool ImportRefuse() const { return ImportNonAutoriseTRST || ImportNonAutorise; }
  // The end of the process that interrupted the run (EFinProcessus: the accounting service's retry policy gave
  // up), null when none: its line is in the error list, and the caller ends its own run with it.
  const std::exception_ptr& FinProcessus() const { return FFinProcessus; }
  TAttente& Progression() { return *Attente; }

protected:
  // The pass before the lines (nothing here).
  virtual void AvantImportation() {}
  // The pass after the lines: the open dossier's record is loaded again into the commons data module.
  virtual void ApresImportation();
  // Handles one line of the main loop (the file's bytes); may change it.
  virtual void RecupererLigne(std::string& Ligne) = 0;
  // Stores the pending observation ("O" records); nothing here.
  virtual void EnregistrerObservation() {}
  // The line "Import interrompu" names: the line read when the run stopped; an importer whose writes went by
  // groups names the first line of the group the interruption lost, the entries from there on not being in the
  // dossier.
  virtual int32_t LigneInterruption() const { return NumLgn; }
  // The run stopped on an error before the pass after the lines: whatever the line loop changed in shared
  // state is put back (nothing here).
  virtual void ApresInterruption() {}
  // The line loop refused a line (its bytes, as read): what the importer keeps from one line for the next ones
  // must not survive a line of which nothing was read (nothing here).
  virtual void LigneRefusee(const std::string& Ligne) { (void)Ligne; }

  // Whether the line loop reads the file by the rule of a text file (FichierIN.h: a lone CR stays in its line,
  // which the loop refuses whole under its own number); false here: a CR ends a line.
  virtual bool CRIsoleDansLigne() const { return false; }
  // The file's last line, which no line end closes, holds less than its record: the file was cut in it, and the
  // line is refused with MessageLigneCoupee (foundation/FichierIN.h). Here: shorter than the layout of its kind.
  virtual bool DerniereLigneCoupee(const std::string& Ligne) const;
  // The line just read is the file's last and was cut in it (DerniereLigneCoupee).
  bool LigneCoupee(const std::string& Ligne) const {
    return FHdl && FHdl->DerniereLigneSansFin() && !Ligne.empty() && DerniereLigneCoupee(Ligne);
  }

  // The entries of the current and next exercises are deleted (EffacementMouvements) by the importer's pass
  // before the lines, once the dossier imported into is known and the import allowed; false here: the run deletes
  // them before that pass.
  virtual bool MouvementsEffacesParLePassageAvant() const { return false; }
  // Deletes the entries of the current and next exercises (and the web copy's), then rebuilds the balance.
  void SupprimerMouvements();

  // The run itself, inside the progress window.
  void AttenteSurTraitement();
  // Reads the next line of the input during the line loop (the entry reader reads the lines of its entry
  // itself): NumLgn counts it, the progress moves. False at the end of the file.
  bool LireLigneSuivante(std::string& Ligne);
  // A warning, kept once, the list sorted.
  void AjouterAvertissement(const std::string& Texte);
  // A refusal or a message of the importer: to Erreurs when set, else to the importer's own list.
  virtual void Signaler(const std::string& Texte);

  std::unique_ptr<TLecteurIN> FHdl;  // the input during the line loop
  std::string DerniereLigne;         // the last line read, for the reports
  int32_t NbLigIN = 0;
  int32_t ArboGEDCSAI = 0;
  int32_t NbEcr = 0;
  // What the dossier holds of the file: the lines of its stored entries, and the number of the last line
  // read when the last of them was stored; NoterEcrituresEnregistrees moves them (and tells the hook) once
  // entries are stored (committed, where the store groups them).
  int32_t NbEcrituresEnregistrees = 0;
  int32_t NbLignesEcrituresEnregistrees = 0;
  int32_t NumLgnEnregistree = 0;
  // Ecritures more entries of LignesEcritures lines stored, the last of them closed at line Ligne of the file.
  void NoterEcrituresEnregistrees(int32_t Ecritures, int32_t LignesEcritures, int32_t Ligne);
  // Ecritures more entries about to be stored (SurEcrituresAEnregistrer).
  void NoterEcrituresAEnregistrer(int32_t Ecritures) {
    if (SurEcrituresAEnregistrer) SurEcrituresAEnregistrer(NbEcrituresEnregistrees + Ecritures);
  }
  std::string FFichier;
  std::vector<int32_t> FLignesSource;
  std::string Observation;
  TListeErreurs* FErreurs = nullptr;
  TStringList ListeErr;
  TStringList ListeAvert;
  bool FRAZ = true;
  bool FEffacement = false;
  bool FEffacementMouvements = false;
  bool FRAZErreurs = true;
  bool ErreurEcrJnlBoque = false;
  bool FLimiterCodeComptes = true;
  bool ImportNonAutoriseTRST = false;
  bool ImportNonAutorise = false;
  bool TypeGOk = false;
  bool PremierPassGed = true;
  bool PremiereLigneTypeO = true;
  bool FEffacementDocGED = false;
  bool FMasquerMsgErreurAna = false;
  bool EcritureSupANp1 = false;
  bool FConversionOEM = true;
  std::unique_ptr<TAttente> Attente;
  int32_t NombreLignesTotal = 0;
  int32_t NumLgn = 0;
  int32_t NumLgnBorne = 0;
  int32_t NbLignesImport = 0;
  int32_t NbLigneHisto = 0;
  int32_t NbLigneEcrExercice = 0;
  int32_t NbLignesAnaN = 0;
  int32_t NbLignesAnaNm = 0;
  int32_t NbLgnErreur = 0;
  int32_t NbLignesTiers = 0;
  int32_t NbLignesTiersMaj = 0;
  int32_t NbLignesBanqTiers = 0;
  int32_t NbLignesBanqTiersMaj = 0;
  int32_t NbCpt40 = 0;
  int32_t NbCpt41 = 0;
  int32_t NbNoteCpt = 0;
  int32_t NbNoteCalcul = 0;
  int32_t NbCategNote = 0;
  // Archived balances stored (records "8"): a balance taken over holds no entry line, yet it is stored.
  int32_t NbBalancesArchivees = 0;

private:
  void TraiterFichierEntree();
  std::exception_ptr FFinProcessus;
};

}  // namespace kel
