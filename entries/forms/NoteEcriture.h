// The note of a stored entry (a piece: ECRITURE.ECR_NOTE) or of one of its lines (LIGNE_ECRITURE.LE_NOTE), and of
// their history rows (HISTO_ECRITURE.HE_NOTE, HISTO_LIGNE_ECRITURE.HLE_NOTE, read only), without windows: the note
// read and written, its caption, the accounts it may be sent to and the copy into an account's notes
// (NOTES_COMPTE). The window is entries/forms/qt/F_NoteEcriture.h. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TNoteEcriture {
public:
  // The note of entry (ModePiece) or line Code, of the history tables when Historique. EGestion "L'écriture ou la
  // ligne d'écriture n'existe pas !" when there is no such row.
  void Charger(int32_t Code, bool ModePiece, bool Historique);

  int32_t Code() const { return FCode; }
  bool ModePiece() const { return FModePiece; }
  bool Historique() const { return FHistorique; }
  // "Note de la pièce" / "Note de la ligne d'écriture", and the piece in double quotes when it has one.
  const std::string& Titre() const { return FTitre; }
  const std::string& Texte() const { return FTexte; }
  // The entry's distinct accounts by category then code (piece mode); the account proposed (the first line's).
  const std::vector<std::string>& Comptes() const { return FComptes; }
  const std::string& CompteParDefaut() const { return FCompte; }

  // Writes the note (never a history one).
  void Enregistrer(const std::string& Texte);
  // Appends Texte to the notes of account Compte, by the connected collaborator today; false after "Compte non
  // trouvé!" or "Note vide!".
  // AvantAjout runs once both checks passed, just before the row is written.
  static bool EnvoyerVersNoteCompte(const std::string& Compte, const std::string& Texte,
                                    const std::function<void()>& AvantAjout = {});
  static bool CompteExiste(const std::string& Compte);

private:
  int32_t FCode = 0;
  bool FModePiece = true, FHistorique = false;
  std::string FTitre, FTexte, FCompte;
  std::vector<std::string> FComptes;
};

}  // namespace kel
