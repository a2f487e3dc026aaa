// The directory set of one environment (TConfigRep): its number, label, folders, SQL servers and options as
// plain members, read from the environment list and written back to the environment's registry key; and what
// is done with whole sets: the default environment, the shared defaults file "Configuration_repertoires.cfg"
// of a commons folder (one ";"-separated line of 28 fields per environment), the name=value export file of a
// set, and the one-time transfer of the old document-store settings into the environment keys.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TConfigRep {
public:
  // -1 designates the default environment; valid numbers are -1 to 99.
  int NumConfig = -1;
  std::string WinProgramme, WinAdrSrvDonnees, WinAdrSrvDossiers, WinSrvCommunsPaie, WinSrvDossiersPaie;
  std::string WinCommun, WinLedra, RudIded, WinGestCab, VedOvavo, WinImages, WinTransfert, WinTemporaire, WinTresquin;
  std::string DOSProgramme, DOSCommun, DOSCompta, DOSPaie, DOSGestCab, DOSTemporaire, DOSRevUX;
  std::string Libelle, DocoraServeur, DocoraBase;
  bool DocoraForcerCodeCabinet = false;
  std::string ImageFond;
  bool VerifierMajFtp = false;
  bool WinConfigMaj = false;
  bool WinRecupParamPerso = false;
  bool ConfigRecupereeDepuisGI = false;
  int ProgrammeGed = 0;
  // The installation's own settings of the suite's MySQL server and base, carried along with the set.
  std::string SrvSQLSuite, BaseSuite;

  // The folders derived from the running program's folder (its parent P: P/Exe, P/Commun, P/Donnees...),
  // everything else empty or off; the commons and dossiers servers keep their values.
  void ValeursParDefaut();
  // Fills the set from environment NumConfig (the start-up configuration file's values under
  // "/FICHIERCONFIG="); EGestion "Le numéro d'environnement "%s" demandé n'est pas correct !" outside -1 to 99,
  // the environment list's error for a number it does not hold.
  void Lire();
  // Writes the set into the environment's registry key (never into the component); nothing for a
  // placeholder (unless -1), under "/FICHIERCONFIG=" or outside -1 to 99.
  void Enregistrer(bool EstAutoriseRafraichissementListeEnv);
  // Removes environment NumConfig from the component and the registry.
  void Supprimer();
  bool Existe() const;

  // The 28 fields joined by ";"; Booleans "TRUE"/"FALSE", read true only for exactly "TRUE".
  std::string Texte() const;
  // EGestion "Erreur lors de la lecture des données de l'environnement !" for a line that does not read
  // (then the set holds the defaults).
  void SetTexte(const std::string& Ligne);
  // The name of the first field of the line that holds a ";" (such a field would shift the later ones), empty
  // when none does.
  std::string ChampAvecSeparateur() const;

  // The name=value file the start-up configuration reads.
  void Exporter(const std::string& Chemin) const;

  // Makes environment NumEnv the default one (copies its set into the default key, adds "/CONFIG:" when
  // absent); EGestion "L'environnement n°%d n'existe pas !" after removing "/CONFIG:" when it does not exist.
  static void DefinirEnvironnementParDefaut(int NumEnv);
  static void AjouterParametreConfig(int NumEnv);
  static int PremierEnvironnementConfigMaj();
  static bool ExisteProgrammeGEDParDefaut();
};

// The shared defaults of a commons folder: every existing environment's line, in increasing number, into
// "Configuration_repertoires.cfg" (replaced). EGestion naming the field and the environment when a field holds
// a ";", and nothing is written. Returns the file's path.
std::string EnregistrerConfigurationsParDefaut(const std::string& RepCommun);
// Replaces every environment by the lines of that file (each written with a reload); a line that does not
// read shows its error and is written with the defaults. False, with the warning, when the file is missing.
bool RestaurerConfigurationsParDefaut(const std::string& Fichier);
inline constexpr const char* FichierConfigurationsParDefaut = "Configuration_repertoires.cfg";

// Moves the old document-store settings into the environment keys, once.
class TTransfertConfigGED {
public:
  static void Executer();
};

// Writes a text file through a temporary file renamed over it; EInOutError when it cannot be written.
void EcrireFichierConfiguration(const std::string& Chemin, const std::string& Texte);

}  // namespace kel
