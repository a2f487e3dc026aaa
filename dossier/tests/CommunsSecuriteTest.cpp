/*
 * Prepares on disk what the commons module needs before it can open: the delivered bases, a
 * commons file holding two firms, and a configuration file named by the parameter line. The
 * constructor does all of this, so a test may add rows or switches and then open. Rows meant to be
 * loaded at opening must be written before it.
 */
#include "dossier/tests/CommunsSecuriteTest.h"

namespace kel {

TCommunsSecurite::TCommunsSecurite() {
  namespace fs = std::filesystem;
  const fs::path structures = RepertoireStructuresSources();
  for (const char* nom : {"DB_TEMP", "DB_C_COMMUN", "DB_D_COMPTA"})
    GenererBaseLivree((structures / (std::string(nom) + ".STRUCT")).string(), Chemin("prog/Base"),
                      CreerBaseDepuisStructureCopie);
  // The commons are never delivered: made as a dossier template is, then named as the commons.
  fs::create_directories(Chemin("gen/struct"));
  // Neither the copy nor the rename below creates a missing directory.
  fs::create_directories(Chemin("commun"));
  fs::copy_file(structures / "DB_C_COMMUN.STRUCT", Chemin("gen/struct/DB_D_COMMUNGEN.STRUCT"));
  // The generator returns the path of the file it made, which is moved under the commons' name.
  fs::rename(GenererBaseLivree(Chemin("gen/struct/DB_D_COMMUNGEN.STRUCT"), Chemin("gen"), CreerBaseDepuisStructureCopie),
             Chemin("commun/C_COMMUN.MDB"));
  Remplir(
      {"INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF) VALUES (\"C1\", \"C\", \"Cabinet Un\", "
       "\"N\")",
       "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF) VALUES (\"C2\", \"C\", \"Cabinet Deux\", "
       "\"N\")"});
  Configuration =
      Ecrire("config.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                               "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepTemporaire=" + Chemin("tmp") + "\r\n");
  LigneDeCommande({});
}

void TCommunsSecurite::Remplir(const std::vector<std::string>& Requetes) {
  // A connection under its own name, closed at the end, leaves the module's alias free.
  std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(Chemin("commun/C_COMMUN.MDB"), "PREPARATION", true, "",
                                                              Chemin("prog/Base"), "DB_C_COMMUN.STRUCT");
  for (const std::string& requete : Requetes) KELBdd::ExecuterSQL(*base, requete);
  base->Close();
}

void TCommunsSecurite::LigneDeCommande(std::vector<std::string> Switches) {
  Switches.insert(Switches.begin(), "/FICHIERCONFIG=" + Configuration);
  std::vector<const char*> argv = {"programme"};
  // argv points into the strings of Switches, so the vector must not change after this loop.
  for (const std::string& s : Switches) argv.push_back(s.c_str());
  KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
}

TDataModuleBDDCommun& TCommunsSecurite::Ouvrir(const std::string& CabCode, const std::string& ColCode) {
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetModeSilencieux(true);
  module.InitialiserCommun();
  module.OuvrirCommunGeneral(CabCode, ColCode, {aCompta}, nullptr);
  return module;
}

// Another exception type is not caught here and fails the test.
std::string TCommunsSecurite::Erreur(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    return e.Message();
  }
  return "<aucune erreur>";
}

}  // namespace kel
