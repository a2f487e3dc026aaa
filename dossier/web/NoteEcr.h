// A client task: a note addressed to the client company about one web entry, one bank statement or the
// whole dossier, kept in TACHE of the dossier and in its web copy under the same TA_CODE, so the client sees
// it on the web. TNoteEcr is the dialog's logic without its window: what AfficherFeuille prepares (subject,
// note, the correction box, the e-mail box of the bank mode) and the saving of the task.
//
// The task is written at once on both sides: the local row first (its TA_CODE given by the local database),
// then the web copy with that code; a web write refused undoes the local one, so both sides agree. The web
// copy's texts are written in its literal form (between double quotes, inner double quotes doubled,
// backslashes kept: its session runs with NO_BACKSLASH_ESCAPES), so a subject or a note can never change
// the statement. In bank mode the statement's unallocated lines and its
// bank details are published to the web copy inside write blocks that end on every way out, and the client
// can be mailed through the desktop mail client. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

class TNoteEcr {
public:
  static constexpr const char* CaptionDefaut = "Notes concernant l'écriture";
  // The subject list; the eighth is the bank mode's.
  static const std::vector<std::string>& Sujets();
  static constexpr size_t LongueurMaxSujet = 64;

  // Prepares the dialog for the entry or statement (both 0: a task of the whole dossier); with Afficher the
  // window runs and the result is true when it closed with OK (which saved), else the task is saved at once
  // and the result is false. "Tache %d introuvable !" (EGestion) when the task found is not in TACHE.
  bool AfficherFeuille(const std::string& Titre, int32_t Ecr_Code, int32_t Bqe_Code,
                       std::function<void()> SurValiderTache, bool Afficher);
  // The OK button: saves (see the file comment). A database error reaches the caller.
  void EnregistrerTache();
  // The e-mail box clicked: its state becomes the dossier's default (PAR_MAIL_KEL_BANQUE) at once.
  void EmailClick(bool Coche);

  // TA_CODE of the task of the entry (entry mode) or of the statement (bank mode); 0 for none.
  int32_t CodeTacheExistante() const;
  // "<bank>, relevé du <start> au <end> sur journal <journal>."
  std::string LibelleReleve() const;

  bool ModeBanque() const { return CodeKelBanque != 0; }

  std::string Caption = CaptionDefaut;
  int32_t CodeEcr = 0;
  int32_t CodeKelBanque = 0;
  int32_t TaCode = 0;
  std::string Sujet;
  std::string Note;
  bool CorrectionVisible = false;
  bool Correction = false;  // TA_TERMINE
  bool EmailVisible = false;
  bool EmailActif = false;
  bool Email = false;
  std::function<void()> SurValiderTache;

private:
  void PreparerEmail();
  std::string SujetLignesNonAffectees() const;
  void PublierReleve(TKELDataBase& Web);
};

// The note window: runs the dialog over the logic; its modal result (mrOk once saved).
using TFenetreNoteEcr = std::function<int(TNoteEcr&)>;
// Installed by the program with windows (empty to remove it).
void DefinirFenetreNoteEcr(TFenetreNoteEcr Fenetre);
bool FenetreNoteEcrInstallee();

}  // namespace kel
