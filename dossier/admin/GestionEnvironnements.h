// The rules of the environment window and of its new-environment dialog, without widgets: the checks of the
// typed values in their order (mandatory folders, folder paths, temporary folders on local disks, SQL servers,
// the firm-client database), renaming, adding an environment from a data root, deleting one (the following
// ones move down a number), the data root shown and its replacement in the folders. A "drive" is an absolute
// path here; a temporary folder on a network file system is not on a local disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dossier/U_EnvironnementKELRepertoires.h"

namespace kel {

// A refused check: the message and the field to focus (the registry-style field name).
struct TRefusSaisie {
  std::string Message, Champ;
};

class TGestionEnvironnements {
public:
  static constexpr const char* MessageChampsObligatoires =
      "Les champs obligatoires indiqués avec un astérisque ne sont pas tous remplis !";
  static constexpr const char* MessageTousLesChamps = "Tous les champs doivent être renseignés !";
  static constexpr const char* MessageExisteDeja = "Cet environnement existe déjà !";

  // A path holding a drive: absolute (a "C:" form or a network share counts too).
  static bool ContientLecteur(const std::string& Chemin);
  // A folder on a local disk (not a network file system); a folder not yet made is judged by its parent.
  static bool SurDisqueLocal(const std::string& Chemin);
  // "%localAppData%" (case ignored) replaced by the user's local application-data folder.
  static std::string DevelopperLocalAppData(const std::string& Chemin);

  // The new-environment dialog's "&Ok": name, data root, then (unless the program-specific folder is shown)
  // the programs folder.
  static std::optional<TRefusSaisie> VerifierAjout(const std::string& Nom, const std::string& RepProgrammes,
                                                   const std::string& RacineDonnees, bool RepSpecifiqueAffiche);

  // The checks before a save, in their order. Demander answers a Yes/No question (the temporary folder
  // off local disks, the SQL servers emptied); ServeursTestes tells whether each server's "Tester" was done.
  struct TContexteSaisie {
    bool RepExeSpec = false;            // a program-specific folder is set
    bool CommunsSQLAvant = false;       // the environment's commons were on SQL
    bool TravailComptaOuPaie = false;   // the process runs as the accounting or payroll application
    bool TesterCommunsActif = false, TesterDossiersActif = false;
    bool ActiverGED = false;
    std::function<bool(const std::string&)> Demander;
  };
  static std::optional<TRefusSaisie> VerifierSaisie(TConfigRep& Config, const TConfigRep& Avant,
                                                    const TContexteSaisie& Contexte);

  // Renaming: refused empty, ending with "*", or equal (case ignored) to any label listed.
  static std::optional<std::string> RefusNom(const std::string& Nom, const std::vector<std::string>& Libelles);

  // The new environment's set from its name, programs folder and data root (number = the list's count).
  static TConfigRep NouvelEnvironnement(int Numero, const std::string& Nom, const std::string& RepProgrammes,
                                        const std::string& RacineDonnees, bool RepExeSpec);
  // Deletes environment NumEnv: refused while a placeholder is listed and for the default one, then Confirmer
  // is asked (No: an empty refusal), then refused for the last one; the following environments move down one
  // number and the last key is erased.
  static std::optional<std::string> SupprimerEnvironnement(int NumEnv,
                                                          const std::function<bool(const std::string&)>& Confirmer = {});

  // The data root shown: the common parent of the three folders, else the commons folder's parent, with a
  // trailing separator; empty without commons folder.
  static std::string RacineDonnees(const std::string& Commun, const std::string& Compta, const std::string& Paie);
  // The old root replaced by the new (case ignored) in the data folders; empty ones made from the new root.
  static void RemplacerRacine(TConfigRep& Config, const std::string& Ancienne, const std::string& Nouvelle);
};

}  // namespace kel
