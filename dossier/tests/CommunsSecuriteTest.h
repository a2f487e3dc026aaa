// The workspace of the rights and dossier-security tests: commons C_COMMUN.MDB made from the program's
// structure file (firm "C1", a second firm "C2"), a configuration file pointing at the workspace, and the
// commons opened by the commons data module itself, which loads the rights into memory as a run does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/EGestion.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "structures/U_BaseLivree.h"

namespace kel {

class TCommunsSecurite : public TEspaceTest {
protected:
  TCommunsSecurite() {
    namespace fs = std::filesystem;
    const fs::path structures = fs::path(__FILE__).parent_path().parent_path().parent_path() / "structures";
    for (const char* nom : {"DB_TEMP", "DB_C_COMMUN", "DB_D_COMPTA"})
      GenererBaseLivree((structures / (std::string(nom) + ".STRUCT")).string(), Chemin("prog/Base"),
                        CreerBaseDepuisStructureCopie);
    // The commons are never delivered: made as a dossier template is, then named as the commons.
    fs::create_directories(Chemin("gen/struct"));
    fs::create_directories(Chemin("commun"));
    fs::copy_file(structures / "DB_C_COMMUN.STRUCT", Chemin("gen/struct/DB_D_COMMUNGEN.STRUCT"));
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

  // Statements run on the commons file through a connection of their own.
  void Remplir(const std::vector<std::string>& Requetes) {
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(Chemin("commun/C_COMMUN.MDB"), "PREPARATION", true, "",
                                                                Chemin("prog/Base"), "DB_C_COMMUN.STRUCT");
    for (const std::string& requete : Requetes) KELBdd::ExecuterSQL(*base, requete);
    base->Close();
  }

  // The parameter line: the configuration file, then the switches given.
  void LigneDeCommande(std::vector<std::string> Switches) {
    Switches.insert(Switches.begin(), "/FICHIERCONFIG=" + Configuration);
    std::vector<const char*> argv = {"programme"};
    for (const std::string& s : Switches) argv.push_back(s.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }

  // The commons opened for the firm and the collaborator, in accounting, without progress window.
  TDataModuleBDDCommun& Ouvrir(const std::string& CabCode = "C1", const std::string& ColCode = "") {
    TDataModuleBDDCommun& module = DataModuleBDDCommun();
    module.SetModeSilencieux(true);
    module.InitialiserCommun();
    module.OuvrirCommunGeneral(CabCode, ColCode, {aCompta}, nullptr);
    return module;
  }

  // The message of the EGestion Action raises; "<aucune erreur>" when it raises none.
  static std::string Erreur(const std::function<void()>& Action) {
    try {
      Action();
    } catch (const EGestion& e) {
      return e.Message();
    }
    return "<aucune erreur>";
  }

  std::string Configuration;
};

}  // namespace kel
