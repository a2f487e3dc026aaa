// What the connected-users window shows, without its pixels: the sessions recorded in the firm commons
// (table UTILISATEUR of "DB_C_COMMUN"), their count, and in update mode the texts saying which base could not
// be updated and which applications must be left. The window itself belongs to the programs with windows;
// the update runner reaches it through AfficherConnexionsMajImpossible.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TDetailsConnexions {
public:
  // Load-balancing mode of the commons (read from the commons data module when the window is shown).
  bool GestionLB = false;
  bool ModeMajBase = false;
  std::string NomBase;

  struct TSession {
    std::string Poste;
    std::string Collaborateur;
    std::string UtiAppli;
    std::string Appli;      // "Paylora" for "P", "KEL Compta" otherwise
    std::string DateHeure;  // the short date and time, each blank replaced by " - "
  };

  // The sessions' filter: none outside update mode, none for C_COMMUN, the payroll program's for a base
  // beginning with "C_PAIE", the accounting program's otherwise.
  std::string Filtre() const;
  std::string RequeteListe(const std::string& Ordre) const;
  std::string RequeteCompte() const;
  // The order of a column of the list (0 user, 1 computer, 2 date, 3 application).
  std::string OrdreColonne(int32_t Colonne) const;
  // The update-mode texts.
  std::string TexteImpossible() const;
  static const char* TexteActualisation();
  std::string TexteApplications() const;

  // The sessions and their count, read on "DB_C_COMMUN".
  std::vector<TSession> LireSessions(const std::string& Ordre) const;
  int32_t CompterSessions() const;
};

// The window of the program (installed by a program with windows); shown modally in update mode for NomBase.
void DefinirFenetreDetailsConnexions(std::function<void(const std::string& NomBase)> Fenetre);
// What the runner shows when a firm base is held by other programs: the window when a program installed it;
// otherwise the texts and the sessions as messages (in a batch run, lines of the run report).
void AfficherConnexionsMajImpossible(const std::string& NomBase);

}  // namespace kel
