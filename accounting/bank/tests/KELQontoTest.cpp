// The bank web services: the Qonto movements read from their JSON (IBAN checks, balances, universal dates,
// refusals), and the Sycomore retrieval on a double of the client component's service with the firm's
// settings of the open commons.
#include <gtest/gtest.h>

#include <filesystem>

#include "accounting/bank/U_KELQonto.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

TEST(IBAN, CompacteMajusculesEtRefus) {
  const TIdentiteIBAN id = DecomposerIBAN("fr76 3000 3012 3400 0123 4567 890");
  EXPECT_EQ(id.Banque + "|" + id.Guichet + "|" + id.Compte, "30003|01234|00012345678");
  const std::pair<const char*, const char*> refus[] = {
      {"DE89370400440532013000", "L'IBAN doit commencer par \"FR\" pour être un IBAN français."},
      {"FR76 3000 3012 3400 0123 4567 89", "L'IBAN est trop court pour être valide."},
  };
  for (const auto& [iban, message] : refus) {
    try {
      DecomposerIBAN(iban);
      ADD_FAILURE() << iban;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(MouvementsQonto, ComptesSoldesEtDates) {
  std::vector<TMouvementQonto> t;
  ConvertirMouvementsQonto(R"({"FR7630003012340001234567890": [
      {"Montant": "25.50", "Sens": "1", "NomBeneficiaire": "EDF", "Note": "facture", "DateReglement": "2024-03-05T23:30:00-02:00", "SoldeRegle": "974.50"},
      {"Montant": "100", "Sens": "0", "NomBeneficiaire": "CLIENT", "Note": "", "DateReglement": "2024-03-06T00:30:00+01:00", "SoldeRegle": "1074.50"}],
    "FR7630004000000000000000001": []})",
                           t);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].DATE + "|" + t[1].DATE, "06/03/2024|05/03/2024");
  EXPECT_EQ(t[0].DEBIT, StrToCurr("25,5"));
  EXPECT_EQ(t[0].CREDIT, Currency());
  EXPECT_EQ(t[1].CREDIT, Currency::DepuisEntier(100));
  EXPECT_EQ(t[0].SOLDE_DEBUT, Currency::DepuisEntier(1000));
  EXPECT_EQ(t[1].SOLDE_FIN, StrToCurr("1074,5"));
  EXPECT_EQ(t[1].BQBAN + t[1].BQGUI + t[1].BQCPT + t[1].LIBELLE, "300030123400012345678CLIENT");
  EXPECT_EQ(t[1].CODE, 2);
  // Nothing of a refused text is kept.
  for (const char* json : {"[]", "pas du json", R"({"DE89370400440532013000": []})", R"({"FR7630003012340001234567890": [{"Montant": "1"}]})"})
    EXPECT_THROW(ConvertirMouvementsQonto(json, t), EGestion) << json;
  EXPECT_EQ(t.size(), 2u);
}

class TDialogueBanque : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class SycomoreFaux : public KELQuibClientCOM::KELSycomore {
public:
  bool Connect(const std::string& A, const std::string& U, const std::string& M) override {
    Appels.push_back(A + " " + U + " " + M);
    return Connexion;
  }
  int32_t RecupReleve(const std::string& Rep, const std::string& Abo) override {
    Appels.push_back(Rep + " " + Abo);
    return Nombre;
  }
  std::string errmsg() override { return "refus"; }
  std::string errmsgcomplet() override { return "refus complet"; }
  std::vector<std::string> Appels;
  bool Connexion = true;
  int32_t Nombre = 0;
};

class Sycomore : public TDossierOuvertTest {
protected:
  Sycomore() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    std::filesystem::create_directories(Chemin("reception"));
    Sql("UPDATE CABINET SET CAB_WS_SYCO_URL = \"https://127.0.0.1/syco\", CAB_WS_SYCO_CODE_ABO = \"AB1\", "
        "CAB_WS_SYCO_CPT_UTIL = \"cab\", CAB_WS_SYCO_MDP_UTIL = \"" + BrouillerMotDePasse("secret", CleMotDePasseCollaborateur, false) +
            "\", CAB_ENVOIMAIL_RECEP = \"" + Chemin("reception") + "\", CAB_ENVOIMAIL_RECEP_RELEVE = \"\" WHERE CAB_CODE = \"1\"",
        "DB_C_COMMUN");
    Quib.Servir(&test::TFabriqueQuibTest::Sycomore, std::shared_ptr<KELQuibClientCOM::KELSycomore>(Faux));
  }
  ~Sycomore() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<TDialogueBanque> Dialogue = std::make_shared<TDialogueBanque>();
  std::shared_ptr<SycomoreFaux> Faux = std::make_shared<SycomoreFaux>();
  test::TComposantQuibTest Quib;
};

TEST_F(Sycomore, RecuperationEtMessages) {
  EXPECT_TRUE(TRecupererAvecSycomore::TesterIdentifiants());
  TRecupererAvecSycomore r;
  r.Executer();
  EXPECT_EQ(Faux->Appels, (std::vector<std::string>{"https://127.0.0.1/syco cab secret", Chemin("reception") + " AB1"}));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Liaison Sycomore : Aucun relevé récupéré !"});
  Faux->Nombre = 3;
  r.Executer();
  EXPECT_EQ(Dialogue->Messages.back(), "Liaison Sycomore : 3 relevé(s) récupéré(s) ");
  r.AvecDlgInfo = false;
  Faux->Nombre = 0;
  r.Executer();
  EXPECT_EQ(Dialogue->Messages.size(), 2u);
  r.AvecDlgErreur = false;
  Faux->Nombre = -1;
  r.Executer();
  EXPECT_EQ(r.MsgErreur(), "Liaison Sycomore : refus complet");
  EXPECT_EQ(Dialogue->Messages.size(), 2u);
}

TEST_F(Sycomore, ReceptionAbsenteOuIdentifiantsIncomplets) {
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP_RELEVE = \"" + Chemin("absent") + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  TRecupererAvecSycomore r;
  r.Executer();
  EXPECT_TRUE(Faux->Appels.empty());
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Liaison Sycomore : Répertoire de réception " + Chemin("absent") + " non trouvé !"});
  Sql("UPDATE CABINET SET CAB_WS_SYCO_CODE_ABO = \"\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  EXPECT_FALSE(TRecupererAvecSycomore::TesterIdentifiants());
}

}  // namespace
}  // namespace kel
