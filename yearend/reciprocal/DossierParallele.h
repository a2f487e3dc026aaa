// The parallel dossier of the reciprocal accounts: one accounting database of another dossier (same firm or
// another firm of the commons) opened beside the open dossier under the alias "CompteReciproque", the exercise
// start of every parallel dossier opened, whether its notes table is usable, and the choices of a comparison
// line's parallel side (firms offered, dossiers offered, the accounts filter) with the collaborator's rights on
// each parallel dossier. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

constexpr const char* AliasCompteReciproque = "CompteReciproque";
constexpr const char* FiltreComptesNonCollectifs = "CPT_COL = FAUX";

class TDossierParallele {
public:
  TDossierParallele();
  ~TDossierParallele();
  TDossierParallele(const TDossierParallele&) = delete;
  TDossierParallele& operator=(const TDossierParallele&) = delete;

  // Binds the alias to the dossier of the firm: the former database is closed and freed, the new one opened
  // through the dossier's security and password check. EGestion "Erreur de connexion à la base %s !" with the
  // location when the opening answers no (or fails); the alias is then bound to nothing.
  void Ouvrir(const std::string& Dossier, const std::string& Cabinet);
  void Fermer();
  bool EstOuvert() const { return FBase != nullptr; }
  const std::string& Dossier() const { return FDossier; }
  const std::string& Cabinet() const { return FCabinet; }
  // The parallel dossier now open has a usable NOTES_COMPTE (DBParaAjour).
  bool NotesAJour() const { return FNotesAJour; }
  // The exercise start noted when the dossier was opened (0 when it never was).
  TDateTime DebutExercice(const std::string& Dossier) const;

private:
  std::unique_ptr<TKELDataBase> FBase;
  std::string FDossier, FCabinet;
  bool FNotesAJour = false;
  std::map<std::string, TDateTime> FDebuts;
};

// The location of a dossier's accounting database.
std::string EmplacementDossierParallele(const std::string& Cabinet, const std::string& Dossier);

// The firms offered to the collaborator, sorted: every firm of the commons where his firm-level profile is set
// and is not "RIEN".
std::vector<std::string> CabinetsParallelesOfferts(const std::string& ColCode);

// A dossier of the chooser: code, display name (title, name, first name) and firm.
struct TDossierOffert {
  std::string Code, RSDOS, Cabinet;
};
// The dossiers of the firm (the open firm when empty) other than the open dossier, with accounting, not locked
// (DOS_BLOQUE <> 2) and not gone before the open dossier's revision date unless Tous, where the collaborator has
// "TOUV" and may access the dossier; with a non-empty Recherche, only those whose display name contains it,
// ignoring case. Ordered by dossier code.
std::vector<TDossierOffert> DossiersParallelesOfferts(const std::string& ColCode, const std::string& Cabinet, bool Tous,
                                                      const std::string& Recherche);
// The chooser's acceptance: empty when the dossier has an accounting database, else the refusal shown.
std::string RefusDossierChoisi(const std::string& Cabinet, const std::string& Dossier);

// The filter of the parallel chart for the collaborator: collective accounts out, and without "CPCC" on that
// dossier only customer and supplier accounts.
std::string FiltreComptesParalleles(const std::string& ColCode, const std::string& Dossier, const std::string& Cabinet);
// "TOUV" on the parallel dossier of that firm.
bool DroitDossierParallele(const std::string& ColCode, const std::string& Dossier, const std::string& Cabinet);
inline constexpr const char* MessageSansDroitDossierParallele = "Vous n'avez pas les droits pour accéder à ce dossier !";

}  // namespace kel
