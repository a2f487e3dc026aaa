// The fixed-asset interchange (IM) import on each store a dossier lives on (the Jet files and the SQLite engine,
// the test run's MariaDB server): a file replaces the register, and a file with a refused line leaves the register,
// the accounts and the journals as the previous import left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "integration/U_ImportationImmo.h"
#include "ui/TListeErreurs.h"

namespace kel {
namespace {

class TImportationImmoMagasins : public TDossierOuvertMagasinTest {
protected:
  TImportationImmoMagasins() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}

  // An asset record: its number and account, a plain straight-line asset; Montant its value.
  static std::string Actif(const std::string& Numero, const std::string& Compte, const std::string& Montant) {
    std::string l(574, ' ');
    const auto mettre = [&l](size_t Position, const std::string& Valeur) { l.replace(Position - 1, Valeur.size(), Valeur); };
    mettre(1, "1");
    mettre(2, Numero);
    mettre(8, Compte);
    for (const auto& [position, valeur] : std::vector<std::pair<size_t, std::string>>{
             {80, "20240101"}, {88, "20240101"}, {96, Montant}, {109, "0"}, {125, "L"}, {126, "1000"}, {139, "05"},
             {141, "20"}, {145, "0"}, {171, "L"}, {172, "0"}, {185, "05"}, {187, "20"}, {191, "0"}, {225, "0"},
             {274, "E"}})
      mettre(position, valeur);
    for (int g = 0; g < 5; ++g) mettre(275 + 44 * g, "00000000");
    return l;
  }
  std::unique_ptr<TImportationImmoVelta> Importer(const std::vector<std::string>& Lignes) {
    std::filesystem::create_directories(Chemin("in"));
    const std::string fichier = Chemin("in/1D1im");
    {
      std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
      for (const std::string& l : Lignes) f << l << "\r\n";
    }
    auto import = std::make_unique<TImportationImmoVelta>();
    import->SetFichier(fichier);
    import->SetRAZ(false);
    import->SetErreurs(&Erreurs);
    import->Executer();
    return import;
  }
  static std::vector<std::string> Etat() {
    std::vector<std::string> etat;
    for (const char* r : {"SELECT IM_NUM, IM_NPCI, IM_VAL FROM IMMOBILISATIONS ORDER BY IM_NUM",
                          "SELECT PA_COD_JOUR, PA_DI FROM PARAMS", "SELECT CODE_SEC FROM SECTION ORDER BY CODE_SEC"})
      for (std::string& l : LignesRequete(r, "DB_D_IMMO")) etat.push_back(std::move(l));
    for (const char* r : {"SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE", "SELECT JNL_CODE FROM JOURNAL ORDER BY JNL_CODE"})
      for (std::string& l : LignesRequete(r, "DB_D_COMPTA")) etat.push_back(std::move(l));
    return etat;
  }
  TListeErreurs Erreurs;
};

TEST_P(TImportationImmoMagasins, UnFichierRefuseLaisseLeRegistre) {
  Importer({"2OD    681110      681120               675100      675200", "51BOUL",
            Actif("A00001", "215400", "000001000,00"), Actif("A00002", "215400", "000002000,00")});
  ASSERT_TRUE(Erreurs.EstVide());
  const std::vector<std::string> avant = Etat();
  ASSERT_EQ(LignesRequete("SELECT COUNT(*) FROM IMMOBILISATIONS", "DB_D_IMMO"), std::vector<std::string>{"2"});

  // New parameters and journal, a new account and section, then a value that is no amount.
  const auto refus = Importer({"2AC    681199", "51ATEL", Actif("B00001", "218300", "000000500,00"),
                               Actif("B00002", "218300", "00000050A,00")});
  EXPECT_TRUE(refus->ImportRefuse());
  EXPECT_EQ(refus->ListeErreurs().size(), 2u);
  EXPECT_EQ(Etat(), avant);

  // A whole file replaces the register.
  const auto entier = Importer({"2OD    681110      681120               675100      675200",
                                Actif("C00001", "215400", "000003000,00")});
  EXPECT_FALSE(entier->ImportRefuse());
  EXPECT_EQ(LignesRequete("SELECT IM_NUM, IM_VAL FROM IMMOBILISATIONS", "DB_D_IMMO"),
            std::vector<std::string>{"C00001|3000"});
}

KEL_INSTANCIER_MAGASINS(TImportationImmoMagasins);

}  // namespace
}  // namespace kel
