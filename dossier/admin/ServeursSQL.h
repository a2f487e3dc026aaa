// What the environment window does to prepare an environment's storage: the "Tester" of an accounting SQL
// server (the collaborator logged in through the client component, a MariaDB server chosen in the
// component's server window, the suite's system account created on it, the address written back, and for the
// commons server the database "prod_commun" created from the delivered script only when absent), and the
// initialisation of a new environment's commons folder from the default environment's delivered "Base".
#pragma once

#include <functional>
#include <string>

namespace kel {

// The window's values the two jobs read and write.
struct TEnvironnementSaisi {
  std::string Libelle;
  std::string RepProgramme, RepProgrammeSpecifique, RepEtats, RepCommun;
  std::string SrvCommuns, SrvDossiers;          // the "Comptabilité" group's server fields
  std::string ServeurPraxova, BasePraxova;      // the tab "Praxova / KEL GED"
  bool TesterCommunsActif = true, TesterDossiersActif = true;
};

class TServeursSQL {
public:
  // host ":" port; 3306 when the component's server has none.
  static std::string AdresseAvecPort(const std::string& Serveur);
  // The same host (upper case, trimmed) and port, a missing port standing for 3306.
  static bool MemeServeur(const std::string& A, const std::string& B);
  // The programs folder's "Base" when it exists, else the commons folder's.
  static std::string RepertoireBase(const std::string& RepProgramme, const std::string& RepCommun);
  // A folder that is missing or holds no file at any depth.
  static bool RepertoireVide(const std::string& Repertoire);

  // Fills a missing or empty commons folder from the default environment's delivered Base folder (and, for
  // file commons, the six commons bases and the reference files); never touches one that holds files.
  // True when the folder-copy dialog is to be offered (ProgrammesVides, EtatsVides: which folders).
  static bool InitialiserRepertoires(const TEnvironnementSaisi& Env, bool SansProposerCopie, bool& ProgrammesVides,
                                     bool& EtatsVides);

  // The "Tester" of the commons (Dossiers false) or dossiers server. Messages go through KelMessageDlg;
  // false when nothing was changed.
  static bool TesterServeurSQL(TEnvironnementSaisi& Env, bool Dossiers);
  // "prod_commun" exists on the server, asked as the system account.
  static bool CommunsSQLExistent(const std::string& Hote, const std::string& Port, const std::string& Utilisateur,
                                 const std::string& MotDePasse, const std::string& RepBase);
  inline static const std::string BaseCommunsSQL = "prod_commun";
};

}  // namespace kel
