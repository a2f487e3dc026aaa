// The numbered environments of an installation: where programs, commons, dossiers and reports live and which
// database servers serve them. Every program of the suite picks one at start-up ("/CONFIG:", else the default
// one); the environment window edits them.
//
// An environment is kept in two stores, merged into one list here and kept in step:
// - the per-user settings store (KELRegistre), key "Software\VELTA-ROMIS\Global\Repertoires<n>", one string
//   value per setting ("WinAdrSrvDonnees", "Programme GED", "Image de fond"...; Booleans "0"/"1"); the key
//   "Repertoires" alone holds a whole copy of the default environment, recognised by its "Libelle";
// - the client component's production service (TKELProduction), where a deployed environment carries its
//   folders as a JSON text and is seen by every workstation of the firm-client database.
// Keys written by earlier versions of this program named their values after the record's fields
// ("SrvSQLCommuns", "ImageDeFond", "WinTrelvo"...) and kept the default's number in "EnvironnementParDefaut":
// those are read where the current names are missing, and the next write replaces them.
//
// After loading, the list is sorted by number and its record i has number i for every i up to the highest
// (gaps filled with placeholders labelled "ENVIRONNEMENT NON DISPONIBLE").
//
// One instance per process (ObtenirInstance), on the main thread; the stores are shared with the other
// programs without any lock: the last writer wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

class TKELProduction;

// An environment linked to the firm-client database refused to this program: shown in an error box, it ends
// the program with exit code 1.
KEL_CLASSE_EXCEPTION(EEnvironnementException, Exception);

// The program that manages environments.
enum TAppliEnv { taeProduction, taeMRVMenu, taeKELConfigProd, taeOutilZV };

// The collaborator's credentials and the firm-client database, as the command line gives them.
struct TEnregIdentifiantsQUIB {
  std::string Utilisateur, MotDePasse, Serveur, Base;
};

inline constexpr const char* LibelleEnvNonDisponible = "ENVIRONNEMENT NON DISPONIBLE";

class EnvironnementKELUtils {
public:
  // "Repertoires" for -1, else "Repertoires" and the number.
  static std::string RecupererNomCleEnvRegistre(int NumEnv);
  // "Software\VELTA-ROMIS\Global\" and that name.
  static std::string CheminCleEnvRegistre(int NumEnv);
  static bool ExisteCleEnvDansBDR(int NumEnv);
  // taeMRVMenu when the running executable's name contains "MRVMenu" (case ignored), else taeProduction.
  static TAppliEnv ObtenirAppliEnvEnCours();
  static TAppliEnv AppliEnvDuNom(const std::string& NomExecutable);
  // The executable's name the rule above reads: the running one's, unless a test names the program it
  // stands for (empty: the running one again).
  static std::string& NomExecutableForce();
};

class TEnvironnementKEL {
public:
  // Made, and its list loaded, on the first call.
  static TEnvironnementKEL& ObtenirInstance();
  static TEnvironnementKEL& GetInstance() { return ObtenirInstance(); }
  static void LibererInstance();

  TEnvironnementKEL();
  ~TEnvironnementKEL();
  TEnvironnementKEL(const TEnvironnementKEL&) = delete;
  TEnvironnementKEL& operator=(const TEnvironnementKEL&) = delete;

  // Loaded first when it never was.
  const std::vector<TKELEnvironnement>& ListeEnvironnements();
  // A copy of the listed record of that number ("-1": the default one, with messages); EGestion
  // "L'environnement "%s" demandé n'existe pas !" when none; a text that is not an integer is a conversion
  // error; the comparison is otherwise exact ("03" finds nothing).
  TKELEnvironnement RecupererEnvironnement(const std::string& NumEnv);
  // Listed and not a placeholder.
  bool Existe(const std::string& NumEnv);
  bool ExisteEnvNonDisponible();
  int IndexEnvironnement(const std::string& NumEnv) const;
  // The default environment's number, -1 when none (the fallback on the first available one makes it the
  // default, informing when AfficherMessage).
  int ObtenirNumeroEnvParDefaut(bool AfficherMessage);
  // The environment of "/CONFIG:" (when an integer, else the default one) has its commons on SQL.
  bool EnvironnementCommunsSQL();
  bool EnvironnementCommunsSQL(int EnvNum);

  // Writes the record into its registry key ("-1": the default key); reloads the list when asked.
  void AffecterEnvironnementBDR(const TKELEnvironnement& Environnement, bool AutoriserRafraichissementListeEnv);
  // Writes the record into the component (its JSON only when EnvironnementADeployer), then makes sure the
  // system account exists on its SQL servers when its commons are on SQL. Skipped without the component.
  void AffecterEnvironnementQUIB(const TKELEnvironnement& Environnement, bool AutoriserRafraichissementListeEnv,
                                 bool EnvironnementADeployer);
  void DesactiverDeploiementEnvironnementQUIB(const TKELEnvironnement& Environnement);
  // True when the component answered (Environnement then holds its record, empty for a number it lacks).
  bool EstExisteDansQuib(const std::string& NumEnv, TKELEnvironnement& Environnement);
  void SupprimerEnvironnement(int NumEnv);
  void SupprimerEnvironnementQUIB(int NumEnv, bool AutoriserRafraichissementListeEnv);
  void SupprimerEnvironnementBDR(int NumEnv, bool AutoriserRafraichissementListeEnv);
  // Sets the lines "WinAdrSrvDonnees" and "WinAdrSrvDossiers" of "EnvironnementSQL.kel" in the environment's
  // commons folder, when that file exists.
  void AffecterEnvironnementKEL(int NumEnv, const std::string& SRVCommun, const std::string& SRVDonnee);

  bool EnvironnementsRecuperes() const { return FEnvironnementsRecuperes; }
  bool RefusConnexionAQuibClient() const { return FRefusConnexionAQuibClient; }
  // Rebuilds the list from both stores.
  void ChargerEnvironnements();

private:
  // Opens the production service into Production (a previous one freed first); false without it.
  bool ConnecterProductionQuib(std::unique_ptr<TKELProduction>& Production);
  bool ConnecterProductionQuibEtapes(TKELProduction& Production);
  TKELEnvironnement LireEnvironnementBDR(const std::string& NumEnv) const;
  static TEnregIdentifiantsQUIB LireIdentifiantsQuib();
  // Index of the first listed environment that is not a placeholder, -1 when none.
  int PremierEnvironnementDisponible() const;
  void CreerCompteSystemeSQL(const std::string& SrvCommuns, const std::string& SrvDossiers);
  void PasseComposant();
  void PasseRegistre();
  void PasseTrous();

  std::vector<TKELEnvironnement> FListeEnvironnements;
  bool FEnvironnementsRecuperes = false;
  bool FRefusConnexionAQuibClient = false;
};

// The single instance.
TEnvironnementKEL& EnvironnementsKEL();

}  // namespace kel
