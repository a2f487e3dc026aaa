// The link with the JeDeclare portal's library through a double that answers as the library would: the account
// checks, the account of the firm, the dossier or the user's settings, one initialisation per loading, the
// deposit's return codes ("00" files the file, "06" releases the library), and this machine's own loader, which
// finds no library. No test leaves a library loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/WSJeDeclare.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TBibliothequeJDC : public IBibliothequeWSJDC {
public:
  struct TJournal {
    std::vector<std::string> Appels;
    std::string Code = "00";
    bool Leve = false;
  };
  explicit TBibliothequeJDC(std::shared_ptr<TJournal> Journal) : J(std::move(Journal)) {}
  void WSJDCInitialisation(const TShortString& U, const TShortString& M, const TShortString& E, const TShortString& L,
                           const TShortString& Masque) override {
    J->Appels.push_back("Init " + U.Texte() + " " + M.Texte() + " " + E.Texte() + " " + L.Texte() + " " + Masque.Texte());
  }
  bool WSJDCEnvoiFichierEDI(const TShortString& F, const TShortString& D, uint8_t T, TShortString& Code,
                            const std::string& X) override {
    if (J->Leve) throw std::runtime_error("interne");
    J->Appels.push_back("Envoi " + fs::path(F.Texte()).filename().string() + " " + D.Texte() + " " + std::to_string(T) + " " + X);
    Code = ChaineCourteWSJDC(J->Code);
    return true;
  }
  void WSJDCTraduireCodeRetour(TShortString& Texte, int32_t Code) override {
    Texte = ChaineCourteWSJDC("Session expirée " + std::to_string(Code));
  }
  void WSJDCRecupListeMessage(TShortString&, TDateTime, TDateTime, uint8_t, uint8_t, uint8_t, std::string&) override {}
  std::string WSJDCDerniereErreur() override { return "Erreur du portail"; }
  bool WSJDCLectureMessage(const TShortString&, const TShortString&, TMessageWSJDC&, uint8_t, bool) override { return false; }
  void WSJDCLiberationDll() override { J->Appels.push_back("Liberation"); }

private:
  std::shared_ptr<TJournal> J;
};

class LienJeDeclare : public TDossierOuvertTest {
protected:
  LienJeDeclare() {
    DefinirChargeurWSJeDeclare([this](const std::string& Nom) -> std::unique_ptr<IBibliothequeWSJDC> {
      Noms.push_back(Nom);
      if (Nom != "KELWSJeDeclare.dll") return nullptr;
      return std::make_unique<TBibliothequeJDC>(Journal);
    });
    Sql("UPDATE CABINET SET CAB_WS_CPT_UTIL = \"cab.user\", CAB_WS_MDP_UTIL = \"" + Brouille("sécret") +
            "\", CAB_WS_CPT_UTIL_PAIE = \"paie_user\", CAB_WS_MDP_UTIL_PAIE = \"" + Brouille("paie") + "\"",
        "DB_C_COMMUN");
  }
  ~LienJeDeclare() override { DefinirChargeurWSJeDeclare({}); }
  static std::string Brouille(const std::string& Clair) { return CrypterMotDePasse(Clair, CleMotDePasseCabinet, false); }
  std::shared_ptr<TBibliothequeJDC::TJournal> Journal = std::make_shared<TBibliothequeJDC::TJournal>();
  std::vector<std::string> Noms;
};

TEST(CompteWSJeDeclare, CaracteresRefuses) {
  const struct {
    const char* Utilisateur;
    const char* MotDePasse;
    bool Accepte;
  } cas[] = {{"dom\\jean.dupont_1", "é!~ ", true}, {"jean dupont", "x", false}, {"jean@cab", "x", false},
             {"jean", "a\xC2\xAD" "b", false},       {"jean", "tab\t", false},  {"jean", "\xE2\x82\xAC", false}};
  for (const auto& c : cas) EXPECT_EQ(VerifierCompteWS(c.Utilisateur, c.MotDePasse), c.Accepte) << c.Utilisateur << c.MotDePasse;
}

TEST_F(LienJeDeclare, CompteDuCabinetUneInitialisationEtMotDePasseJamaisTrace) {
  KELLog::Activer();
  EXPECT_TRUE(ConnecterWSJeDeclare("Editeur", "Logiciel", false, false, tAWsCompta));
  EXPECT_TRUE(ConnecterWSJeDeclare("Editeur", "Logiciel", false, false, tAWsCompta));
  KELLog::Desactiver();
  EXPECT_EQ(Journal->Appels, (std::vector<std::string>{"Init cab.user sécret Editeur Logiciel *.edi"}));
  EXPECT_EQ(Rapport().find("sécret"), std::string::npos);
  LibererWSJeDeclare();
  EXPECT_EQ(Journal->Appels.back(), "Liberation");
  EXPECT_EQ(BibliothequeWSJeDeclare(), nullptr);

  // The dossier's own account (its user where the dossier settings window keeps it, its password in
  // PARAMETRE), the payroll account, the user's settings.
  Parametre("PAR_WS_CPT_UTIL", "dos");
  Sql("INSERT INTO PARAMETRE (PAR_WS_MDP_UTIL) VALUES (\"" + Brouille("d") + "\")");
  EXPECT_TRUE(ConnecterWSJeDeclare("E", "L", false, true, tAWsCompta));
  LibererWSJeDeclare();
  EXPECT_TRUE(ConnecterWSJeDeclare("E", "L", false, true, tAWsPaie));
  LibererWSJeDeclare();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVEnvoiMail", "FUtilisateurWS", "poste");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVEnvoiMail", "FMotDepasseWS", Brouille("p"));
  EXPECT_TRUE(ConnecterWSJeDeclare("E", "L", true, false, tAWsCompta));
  std::vector<std::string> inits;
  for (const std::string& a : Journal->Appels)
    if (a.rfind("Init", 0) == 0) inits.push_back(a);
  EXPECT_EQ(inits, (std::vector<std::string>{"Init cab.user sécret Editeur Logiciel *.edi", "Init dos d E L *.edi",
                                             "Init paie_user paie E L *.edi", "Init poste p E L *.edi"}));
}

TEST_F(LienJeDeclare, DepotsCodesRetourEtModeAccesClient) {
  fs::create_directories(Chemin("edi"));
  auto fichier = [&](const char* Nom) {
    std::ofstream(Chemin("edi/") + Nom) << "UNA";
    return Chemin("edi/") + Nom;
  };
  ASSERT_TRUE(ConnecterWSJeDeclare("E", "L", false, false, tAWsCompta));
  std::string chemin = fichier("a.TVA");
  EXPECT_TRUE(DeposerFichierJeDeclare(chemin, "télé déclaration TVA 03/2025 1 D1", tgeEDITVA, "", true, true));
  EXPECT_EQ(fs::path(chemin).parent_path(), fs::path(Chemin("edi/Historique/TVA")));
  EXPECT_TRUE(fs::exists(chemin));
  EXPECT_EQ(Journal->Appels.back(), "Envoi a.TVA télé déclaration TVA 03/2025 1 D1 1 ");

  // Web-client access: an EDI-TVA file deposited stays where it is.
  DataModuleBDDCommun().SetModeAccesClient(true);
  std::string reste = fichier("b.TVA");
  EXPECT_TRUE(DeposerFichierJeDeclare(reste, "d", tgeEDITVA, "x"));
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(reste, Chemin("edi/b.TVA"));
  EXPECT_TRUE(fs::exists(reste));

  // "06": the message, the library released, loaded and initialised again by the next connection.
  Journal->Code = "06";
  std::string refuse = fichier("c.TVA");
  EXPECT_FALSE(DeposerFichierJeDeclare(refuse, "d", tgeEDITVA));
  EXPECT_EQ(Messages.back(), "Session expirée 6 (Code retour : \"06\")");
  EXPECT_EQ(Journal->Appels.back(), "Liberation");
  EXPECT_EQ(BibliothequeWSJeDeclare(), nullptr);
  EXPECT_EQ(refuse, Chemin("edi/c.TVA"));
  EXPECT_TRUE(ConnecterWSJeDeclare("E", "L", false, false, tAWsCompta));
  EXPECT_EQ(std::count_if(Journal->Appels.begin(), Journal->Appels.end(), [](const std::string& a) { return a.rfind("Init", 0) == 0; }), 2);

  // An exception inside the library: its last error.
  Journal->Leve = true;
  try {
    DeposerFichierJeDeclare(refuse, "d", tgeEDITVA);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("Erreur du portail"), std::string::npos) << e.what();
  }
}

TEST_F(LienJeDeclare, SansBibliothequeLAvertissementNommeLeRepertoire) {
  DefinirChargeurWSJeDeclare({});
  EXPECT_FALSE(ConnecterWSJeDeclare("E", "L", false, false, tAWsCompta));
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "\nLa Dll KELWSJeDeclare.dll n'est pas dans le répertoire " + RepertoireExecutable() + " !");
  // A refused account calls no library at all.
  Sql("UPDATE CABINET SET CAB_WS_CPT_UTIL = \"a b\"", "DB_C_COMMUN");
  EXPECT_FALSE(ConnecterWSJeDeclare("E", "L", false, false, tAWsCompta));
  EXPECT_EQ(Messages.back().rfind("Le compte utilisateur Webservice comporte des caractères non autorisés !", 0), 0u);
  EXPECT_TRUE(Journal->Appels.empty());
}

}  // namespace
}  // namespace kel
