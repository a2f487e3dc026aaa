// The bank web services: the Qonto movements read from their JSON (IBAN checks, balances, universal dates,
// refusals), the Qonto calls through a double of the client component's service and, in company-access mode,
// through the web platform (an in-process HTTPS server), and the Sycomore retrieval on a double of the
// component's service with the firm's settings of the open commons.
#include <gtest/gtest.h>

#include <filesystem>

#include "accounting/bank/U_KELQonto.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

TEST(IBAN, CompacteMajusculesEtRefus) {
  // Once the spaces are removed and the letters raised, the 27 characters split as FR76, bank
  // 30003, branch 01234, account 00012345678 and key 90.
  const TIdentiteIBAN id = DecomposerIBAN("fr76 3000 3012 3400 0123 4567 890");
  EXPECT_EQ(id.Banque + "|" + id.Guichet + "|" + id.Compte, "30003|01234|00012345678");
  // The German IBAN has 22 characters and is therefore also too short, yet the country message is
  // expected, so the country is checked before the length. The second IBAN has 26 characters, one
  // fewer than required.
  const std::pair<const char*, const char*> refus[] = {
      {"DE89370400440532013000", "L'IBAN doit commencer par \"FR\" pour être un IBAN français."},
      {"FR76 3000 3012 3400 0123 4567 89", "L'IBAN est trop court pour être valide."},
  };
  for (const auto& [iban, message] : refus) {
    try {
      DecomposerIBAN(iban);
      // Reached only when no exception was thrown; without it, an accepted IBAN would let the test
      // pass.
      ADD_FAILURE() << iban;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(MouvementsQonto, ComptesSoldesEtDates) {
  std::vector<TMouvementQonto> t;
  // Sens 1 is a debit and Sens 0 a credit. The second account has no movements and must add no
  // row.
  ConvertirMouvementsQonto(R"({"FR7630003012340001234567890": [
      {"Montant": "25.50", "Sens": "1", "NomBeneficiaire": "EDF", "Note": "facture", "DateReglement": "2024-03-05T23:30:00-02:00", "SoldeRegle": "974.50"},
      {"Montant": "100", "Sens": "0", "NomBeneficiaire": "CLIENT", "Note": "", "DateReglement": "2024-03-06T00:30:00+01:00", "SoldeRegle": "1074.50"}],
    "FR7630004000000000000000001": []})",
                           t);
  ASSERT_EQ(t.size(), 2u);
  // Dates are taken in universal time: 23:30 at -02:00 is 01:30 on the 6th, and 00:30 at +01:00 is
  // 23:30 on the 5th. The rows keep the order of the JSON, even though the days then run
  // backwards.
  EXPECT_EQ(t[0].DATE + "|" + t[1].DATE, "06/03/2024|05/03/2024");
  EXPECT_EQ(t[0].DEBIT, StrToCurr("25,5"));
  EXPECT_EQ(t[0].CREDIT, Currency());
  EXPECT_EQ(t[1].CREDIT, Currency::DepuisEntier(100));
  // SoldeRegle is the balance after the movement, so the opening balance is worked back from the
  // first one: 974,50 plus the 25,50 paid out gives 1000. The closing balance is the last
  // SoldeRegle.
  EXPECT_EQ(t[0].SOLDE_DEBUT, Currency::DepuisEntier(1000));
  EXPECT_EQ(t[1].SOLDE_FIN, StrToCurr("1074,5"));
  EXPECT_EQ(t[1].BQBAN + t[1].BQGUI + t[1].BQCPT + t[1].LIBELLE, "300030123400012345678CLIENT");
  EXPECT_EQ(t[1].CODE, 2);
  // An account whose first movement is incoming opened below the balance that movement left.
  std::vector<TMouvementQonto> c;
  ConvertirMouvementsQonto(R"({"FR7630006000011234567890189": [
      {"Montant": "100", "Sens": "0", "NomBeneficiaire": "CLIENT", "Note": "", "DateReglement": "2024-03-06T10:00:00Z", "SoldeRegle": "1100"},
      {"Montant": "40", "Sens": "1", "NomBeneficiaire": "EDF", "Note": "", "DateReglement": "2024-03-07T10:00:00Z", "SoldeRegle": "1060"}]})",
                           c);
  ASSERT_EQ(c.size(), 2u);
  // The incoming 100 is subtracted here: 1100 - 100 = 1000.
  EXPECT_EQ(c[0].SOLDE_DEBUT, Currency::DepuisEntier(1000));
  EXPECT_EQ(c[1].SOLDE_FIN, Currency::DepuisEntier(1060));
  // Nothing of a refused text is kept.
  for (const char* json : {"[]", "pas du json", R"({"DE89370400440532013000": []})", R"({"FR7630003012340001234567890": [{"Montant": "1"}]})"})
    EXPECT_THROW(ConvertirMouvementsQonto(json, t), EGestion) << json;
  // The vector still holds the two rows of the first call, so a refusal leaves the caller's
  // earlier rows in place.
  EXPECT_EQ(t.size(), 2u);
}

// Answers mrOk at once and keeps each text, so the tests can check both the wording and the number
// of messages shown.
class TDialogueBanque : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

// Records the arguments of each call and returns what the test has set. The two error texts differ
// so that a test can tell which one reached the user.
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
    // The folder must exist, because Executer stops before any call to the service when it does
    // not.
    std::filesystem::create_directories(Chemin("reception"));
    // The password is stored scrambled, while the service is expected to receive it in clear.
    // CAB_ENVOIMAIL_RECEP_RELEVE is left empty so that the general reception folder is used.
    Sql("UPDATE CABINET SET CAB_WS_SYCO_URL = \"https://127.0.0.1/syco\", CAB_WS_SYCO_CODE_ABO = \"AB1\", "
        "CAB_WS_SYCO_CPT_UTIL = \"cab\", CAB_WS_SYCO_MDP_UTIL = \"" + BrouillerMotDePasse("secret", CleMotDePasseCollaborateur, false) +
            "\", CAB_ENVOIMAIL_RECEP = \"" + Chemin("reception") + "\", CAB_ENVOIMAIL_RECEP_RELEVE = \"\" WHERE CAB_CODE = \"1\"",
        "DB_C_COMMUN");
    Quib.Servir(&test::TFabriqueQuibTest::Sycomore, std::shared_ptr<KELQuibClientCOM::KELSycomore>(Faux));
  }
  // The dialogue is installed outside the fixture and would otherwise still be in place for later
  // tests.
  ~Sycomore() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<TDialogueBanque> Dialogue = std::make_shared<TDialogueBanque>();
  std::shared_ptr<SycomoreFaux> Faux = std::make_shared<SycomoreFaux>();
  // Declared after Faux, so it is destroyed first.
  test::TComposantQuibTest Quib;
};

TEST_F(Sycomore, RecuperationEtMessages) {
  EXPECT_TRUE(TRecupererAvecSycomore::TesterIdentifiants());
  TRecupererAvecSycomore r;
  r.Executer();
  // One connection and one retrieval in all: TesterIdentifiants checks the settings without
  // contacting the service.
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
  // A negative count means failure. The text comes from errmsgcomplet and stays readable through
  // MsgErreur, even though AvecDlgErreur keeps the dialogue closed.
  Faux->Nombre = -1;
  r.Executer();
  EXPECT_EQ(r.MsgErreur(), "Liaison Sycomore : refus complet");
  EXPECT_EQ(Dialogue->Messages.size(), 2u);
}

TEST_F(Sycomore, ReceptionAbsenteOuIdentifiantsIncomplets) {
  // The statement folder takes precedence over the general one. CAB_ENVOIMAIL_RECEP still names an
  // existing folder, yet there is no fallback to it and the service is not even connected.
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP_RELEVE = \"" + Chemin("absent") + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  TRecupererAvecSycomore r;
  r.Executer();
  EXPECT_TRUE(Faux->Appels.empty());
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Liaison Sycomore : Répertoire de réception " + Chemin("absent") + " non trouvé !"});
  // A single blank setting is enough to fail the check.
  Sql("UPDATE CABINET SET CAB_WS_SYCO_CODE_ABO = \"\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  EXPECT_FALSE(TRecupererAvecSycomore::TesterIdentifiants());
}

// The blanks around the object and the spaced, lower-case IBAN are deliberate: the reader must
// cope with both. The component and platform tests share this text, so both roads must give the
// same rows.
const char* const MouvementsJson = R"(  {"fr76 3000 3012 3400 0123 4567 890": [
    {"Montant": "25.50", "Sens": "1", "NomBeneficiaire": "EDF", "Note": "facture", "DateReglement": "2024-03-05T10:00:00Z", "SoldeRegle": "974.50"},
    {"Montant": "100", "Sens": "0", "NomBeneficiaire": "CLIENT", "Note": "", "DateReglement": "2024-03-06T10:00:00Z", "SoldeRegle": "1074.50"}]}  )";

std::string Resume(const std::vector<TMouvementQonto>& T) {
  std::string r;
  for (const TMouvementQonto& m : T)
    r += m.DATE + " " + CurrToStr(m.DEBIT) + " " + CurrToStr(m.CREDIT) + " " + m.BQCPT + " " + m.LIBELLE + "\n";
  return r;
}

// Both ways of connecting are logged as the same word, so the call lists check when a connection
// is made and not which of the two was used. Json is returned whatever the dates.
class QontoFaux : public KELQuibClientCOM::KELQonto {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    Appels.push_back("Connect");
    return Connexion;
  }
  bool ConnectService(const std::string&, const std::string&, const std::string&, const std::string&) override {
    Appels.push_back("Connect");
    return Connexion;
  }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("SetCodeDossier " + Code);
    return true;
  }
  bool DossierActif() override {
    Appels.push_back("DossierActif");
    return true;
  }
  std::string RecupererMouvementsBancaire(const std::string& Debut, const std::string& Fin) override {
    Appels.push_back("RecupererMouvementsBancaire " + Debut + " " + Fin);
    return Json;
  }
  bool MouvementsBancaire(const std::string& Debut, const std::string& Fin) override {
    Appels.push_back("MouvementsBancaire " + Debut + " " + Fin);
    return true;
  }
  std::vector<std::string> Appels;
  bool Connexion = true;
  std::string Json = MouvementsJson;
};

// The service is not registered here but in the test that needs it, which lets SansComposant run
// without one.
class QontoComposant : public TDossierOuvertTest {
protected:
  std::shared_ptr<QontoFaux> Faux = std::make_shared<QontoFaux>();
  test::TComposantQuibTest Quib;
};

TEST_F(QontoComposant, AppelsEtMouvements) {
  Quib.Servir(&test::TFabriqueQuibTest::Qonto, std::shared_ptr<KELQuibClientCOM::KELQonto>(Faux));
  TRecupQonto r;
  EXPECT_TRUE(r.DossierQontoActiver());
  EXPECT_TRUE(r.MouvementBancairePresent("01/03/2024", "31/03/2024"));
  const std::vector<TMouvementQonto>* t = r.RecupererMouvements("01/03/2024", "31/03/2024");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Resume(*t), "05/03/2024 25,5 0 00012345678 EDF\n06/03/2024 0 100 00012345678 CLIENT\n");
  const std::string dossier = "SetCodeDossier " + IdentifiantDossierGED();
  // Each public call connects and sets the dossier code again before its own operation; nothing is
  // carried over from the previous call.
  EXPECT_EQ(Faux->Appels, (std::vector<std::string>{"Connect", dossier, "DossierActif", "Connect", dossier,
                                                    "MouvementsBancaire 01/03/2024 31/03/2024", "Connect", dossier,
                                                    "RecupererMouvementsBancaire 01/03/2024 31/03/2024"}));
  // The table keeps the rows of the earlier calls; a refused connection answers false and fetches nothing.
  EXPECT_EQ(r.RecupererMouvements("01/04/2024", "30/04/2024")->size(), 4u);
  Faux->Connexion = false;
  Faux->Appels.clear();
  EXPECT_FALSE(r.DossierQontoActiver());
  EXPECT_FALSE(r.MouvementBancairePresent("01/03/2024", "31/03/2024"));
  EXPECT_EQ(r.RecupererMouvements("01/03/2024", "31/03/2024"), nullptr);
  // Each of the three calls stops after the failed connection, without setting the dossier code.
  EXPECT_EQ(Faux->Appels, (std::vector<std::string>{"Connect", "Connect", "Connect"}));
}

TEST_F(QontoComposant, SansComposant) {
  TRecupQonto r;
  EXPECT_FALSE(r.DossierQontoActiver());
  EXPECT_EQ(r.RecupererMouvements("01/03/2024", "31/03/2024"), nullptr);
  // A missing component is reported in the trace and by the false or null result, not by an
  // exception.
  EXPECT_NE(test::Traces().find("L'objet Qonto n'est pas assigné !"), std::string::npos) << test::Traces();
}

class QontoPlateforme : public TDossierOuvertTest {
protected:
  // Plateforme is a member, so it is already built when this body asks for its address.
  QontoPlateforme() {
    KELParametre::Ajouter("/URLIPRAXOVA=", Plateforme.Adresse());
    DataModuleBDDCommun().SetModeAccesClient(true);
  }
  // The access mode and the parameter outlive the fixture, so both are put back. The parameter is
  // added with its equals sign but removed by its bare name.
  ~QontoPlateforme() override {
    DataModuleBDDCommun().SetModeAccesClient(false);
    KELParametre::Supprimer("/URLIPRAXOVA");
  }
  test::TPlateformeWebTest Plateforme;
};

TEST_F(QontoPlateforme, AppelsEtReponses) {
  // Captured by reference in the handler below, so changing it later changes the status of the
  // following answers.
  int statut = 200;
  Plateforme.Repondre = [&](const test::TRequetePlateforme& q, httplib::Response& rep) {
    rep.status = statut;
    // Compares the end of the path only, so the handler does not depend on what precedes the
    // operation. The length test must come first, or the subtraction would wrap around on a
    // shorter path.
    const auto fin = [&](const std::string& Op) { return q.Chemin.size() >= Op.size() && q.Chemin.compare(q.Chemin.size() - Op.size(), Op.size(), Op) == 0; };
    if (fin("/Qonto/DossierActif")) rep.set_content("true", "text/plain");
    else if (fin("/Qonto/MouvementsBancaire")) rep.set_content("0", "text/plain");
    else if (fin("/Qonto/RecupererMouvementsBancaire")) rep.set_content(MouvementsJson, "application/json");
  };
  TRecupQonto r;
  EXPECT_TRUE(r.DossierQontoActiver());
  // The platform's answer is text: "0" must be read as false, just as "true" was read as true
  // above.
  EXPECT_FALSE(r.MouvementBancairePresent("01/03/2024", "31/03/2024"));
  const std::vector<TMouvementQonto>* t = r.RecupererMouvements("01/03/2024", "31/03/2024");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Resume(*t), "05/03/2024 25,5 0 00012345678 EDF\n06/03/2024 0 100 00012345678 CLIENT\n");
  const std::vector<test::TRequetePlateforme> requetes = Plateforme.Requetes();
  // One request per call: on this road there is no separate connection or dossier request.
  ASSERT_EQ(requetes.size(), 3u);
  EXPECT_NE(requetes[2].Chemin.find("/iPraxova/Qonto/RecupererMouvementsBancaire"), std::string::npos) << requetes[2].Chemin;
  // The slashes of the dates must be escaped as %2F.
  EXPECT_EQ(requetes[1].Requete, "&dateDebut=01%2F03%2F2024&dateFin=31%2F03%2F2024");
  // A refusal of the platform: nothing fetched, nothing raised, the table as it was.
  statut = 500;
  EXPECT_EQ(r.RecupererMouvements("01/04/2024", "30/04/2024"), nullptr);
  // t points to the table kept by r, so it shows that the refused call neither added rows nor
  // cleared those already there.
  EXPECT_EQ(t->size(), 2u);
}

}  // namespace
}  // namespace kel
