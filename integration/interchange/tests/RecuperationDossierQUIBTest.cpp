// The firm-client dossier recovery, through a test double of the client component that answers as the
// component would: its text rules, the absent component, a dossier the firm-client side does not know, the
// update of an existing dossier with its recipients, parameters and values sent back, the banks kept in
// step across two calls, a failure inside the update, and the creation refused without an exercise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/U_RecuperationDossierQUIB.h"
#include "integration/interchange/tests/ImportationTestOutils.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;

// A dossier of the double component: the synchronisations it asks for, the marks it receives.
class TDossierDouble : public KQ::Dossier {
public:
  explicit TDossierDouble(std::vector<std::string>& Appels) : FAppels(Appels) {}
  bool isSynchroNecessaire(int32_t Type) override {
    for (int32_t t : Synchro)
      if (t == Type) return true;
    return false;
  }
  void MajSynchro(int32_t Type) override { FAppels.push_back("MajSynchro " + Code + " " + std::to_string(Type)); }
  std::vector<int32_t> Synchro;  // kinds whose synchronisation is due

private:
  std::vector<std::string>& FAppels;
};

// What the double component holds and what it was asked.
struct TComposant {
  bool Accessible = true;
  bool Present = true;  // RecupererDossierProduction finds the dossier
  std::string Erreur;   // the connection's last error
  std::vector<std::string> Appels;
  std::shared_ptr<TDossierDouble> Dossier;
  std::map<std::string, std::shared_ptr<KQ::Dossier>> Autres;  // GetDossier
  bool GetDossierEchoue = false;
  bool EnvoiReussi = true;
};

class TConnexionDouble : public KQ::KELConnexion {
public:
  explicit TConnexionDouble(TComposant& C) : C(C) {}
  std::string errmsg() override { return C.Erreur; }
  std::string errmsgcomplet() override { return C.Erreur; }
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return C.Accessible; }
  std::shared_ptr<KQ::Dossier> getDossier(const std::string& Code) override {
    if (C.GetDossierEchoue) throw EGestion("Dossier illisible");
    const auto it = C.Autres.find(Code);
    return it == C.Autres.end() ? nullptr : it->second;
  }
  std::shared_ptr<KQ::Dossier> getDossierProduction(const std::string& Code, int32_t Production) override {
    C.Appels.push_back("RecupererDossierProduction " + Code + " " + std::to_string(Production));
    return C.Present ? C.Dossier : nullptr;
  }
  TComposant& C;
};

class TDossierClientDouble : public KQ::KELDossierClient {
public:
  explicit TDossierClientDouble(TComposant& C) : C(C) {}
  std::string errmsg() override { return "refus"; }
  std::string errmsgcomplet() override { return "refus complet"; }
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool creatModifDossier(const std::shared_ptr<KQ::Dossier>&) override {
    C.Appels.push_back("CreerModificationDossier");
    return C.EnvoiReussi;
  }
  TComposant& C;
};

std::shared_ptr<TDossierDouble> DossierComplet(std::vector<std::string>& Appels) {
  auto d = std::make_shared<TDossierDouble>(Appels);
  d->Synchro = {1};
  d->Code = "ADR42";
  d->Morale = true;
  d->LibTitre = "SARL";
  d->Nom = " Boulangerie Martin ";
  d->Adresse1 = "12, rue Haute";
  d->Adresse2 = "Hameau";
  d->CodePostal = "75001";
  d->Ville = "Paris";
  d->SIRET = "12345678900017";
  d->NumeroTVA = "FR12345678901";
  d->CodeReglement = "A";
  d->RegimeFiscal = "RC";
  d->TypeRegimeFiscal = "";
  d->RegimeTva = "RN";
  d->RegimeImposition = "IS";
  d->Tenue = "";
  d->IntegrationFiscale = "1";
  d->DepenseRecette = "0";
  d->NombrePart = 100;
  d->ExerciceCourant = std::make_shared<KQ::Exercice>(KQ::Exercice{"", "20240101", "20241231"});
  auto oga = std::make_shared<TDossierDouble>(Appels);
  oga->Code = "OGA1";
  oga->Nom = "Centre de gestion agréé";
  oga->Adresse1 = "3 bis place Nette";
  oga->SIRET = "98765432100011";
  oga->NumeroAgrementOGA = "1234567";
  d->OGA = oga;
  d->AnneeOGA = "2023";
  d->Societe = std::make_shared<KQ::Societe>();
  d->Societe->Code = "SOC1";
  return d;
}

class TRecuperationDossierQUIBTest : public TDossierOuvertTest {
protected:
  TRecuperationDossierQUIBTest() {
    C.Dossier = DossierComplet(C.Appels);
    Quib.Fabrique->Connexion = [this] { return std::make_shared<TConnexionDouble>(C); };
    Quib.Fabrique->DossierClient = [this] { return std::make_shared<TDossierClientDouble>(C); };
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }

  bool Gerer(bool Forcer = false, bool CommunsUniquement = false) {
    return TRecuperationDossierQUIB().GererDossierQUIB("1", "D1", Forcer, CommunsUniquement, Statut);
  }
  static std::string Commun(const std::string& Requete) {
    const std::vector<std::string> l = Lignes(Requete, "DB_C_COMMUN");
    return l.empty() ? "<aucune>" : l[0];
  }

  test::TComposantQuibTest Quib;
  TComposant C;
  std::string Statut = "inchangé";
  std::vector<std::string> Messages;
};

TEST(RecuperationDossierQUIBRegles, AdressesDatesEtCodes) {
  const struct {
    const char* Adresse;
    const char* Numero;
    const char* Voie;
  } banques[] = {{"12B rue des Lilas", "12B", "rue des Lilas"},
                 {"Rue des Lilas", "", "Rue des Lilas"},
                 {"1234 avenue", "1234", "avenue"},
                 {"12BC rue", "12B", "C rue"},
                 {"", "", ""}};
  for (const auto& c : banques) {
    std::string n, v;
    TRecuperationDossierQUIB::DecouperAdresseBanque(c.Adresse, n, v);
    EXPECT_EQ(n, c.Numero) << c.Adresse;
    EXPECT_EQ(v, c.Voie) << c.Adresse;
  }
  std::string n, v;
  TRecuperationDossierQUIB::DecouperAdresseDossier("12, rue Haute ", n, v);
  EXPECT_EQ(n + "|" + v, "12|rue Haute");
  TRecuperationDossierQUIB::DecouperAdresseDossier("rue Haute", n, v);
  EXPECT_EQ(n + "|" + v, "|rue Haute");

  for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"A", "B"}, {"", "R"}, {" P ", "P"}, {"V", "V"}, {"X", "R"}})
    EXPECT_EQ(TRecuperationDossierQUIB::ModeReglement(code), attendu) << code;
  EXPECT_EQ(TRecuperationDossierQUIB::RegimeFiscal("RC"), "RN");
  EXPECT_EQ(TRecuperationDossierQUIB::RegimeFiscal(" "), "RN");
  EXPECT_EQ(TRecuperationDossierQUIB::RegimeFiscal("BA"), "BA");
  EXPECT_EQ(TRecuperationDossierQUIB::DateQuib("20240229123000"), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TRecuperationDossierQUIB::DateQuib("20230229"), 0);
  EXPECT_EQ(TRecuperationDossierQUIB::DateQuib(""), 0);
}

TEST(RecuperationDossierQUIBSansComposant, RienNEstFait) {
  std::string statut = "inchangé";
  EXPECT_FALSE(TRecuperationDossierQUIB().GererDossierQUIB("1", "D1", true, false, statut));
  EXPECT_EQ(statut, "inchangé");
}

TEST_F(TRecuperationDossierQUIBTest, ServeurInjoignableRienNEstFait) {
  C.Accessible = false;
  EXPECT_FALSE(Gerer(true));
  EXPECT_EQ(Statut, "inchangé");
  EXPECT_TRUE(C.Appels.empty());
}

TEST_F(TRecuperationDossierQUIBTest, DossierInconnuDuCoteClient) {
  Sql("UPDATE DOSSIER SET ADR_CODE = 'ADR9' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  Compta().CodeSocieteQuib = "ANCIEN";
  C.Present = false;
  EXPECT_FALSE(Gerer());
  EXPECT_EQ(Statut, "Le dossier D1 n'a pas été créé car il n'a pas été trouvé dans QUIB.");
  EXPECT_EQ(Commun("SELECT ADR_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'"), "");
  EXPECT_EQ(Compta().CodeSocieteQuib, "");
  EXPECT_EQ(C.Appels, std::vector<std::string>{"RecupererDossierProduction D1 1"});

  // The connection's own error is shown and becomes the status.
  C.Erreur = "Base QUIB verrouillée";
  EXPECT_FALSE(Gerer());
  EXPECT_EQ(Statut, "Base QUIB verrouillée");
  EXPECT_EQ(Messages, std::vector<std::string>{"Base QUIB verrouillée"});
}

TEST_F(TRecuperationDossierQUIBTest, MiseAJourDuDossierDesDestinatairesEtRenvois) {
  Sql("UPDATE CABINET SET CAB_QUIB_CLIENT = '' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  ASSERT_TRUE(Gerer());
  EXPECT_EQ(Statut, "Le dossier D1 a bien été mis à jour.");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Commun("SELECT DOS_RS, ADR_CODE, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_HAMEAU, TIER_REGL, DOS_REG_FISC, PR_CODE, "
                   "DOS_REG, DOS_IMP, DOS_SIREN, DOS_NIC, DOS_CEE, DOS_STA_AU, DOS_TYPE_AU FROM DOSSIER WHERE DOS_CODE = 'D1'"),
            "Boulangerie Martin|ADR42|12|rue Haute|Hameau|B|RN|BIC|RN|S|123456789|00017|12|2800|N");
  EXPECT_EQ(Commun("SELECT CAB_QUIB_CLIENT FROM CABINET"), "O");
  // Values the firm-client side lacks are sent back; a given value is not.
  EXPECT_EQ(C.Dossier->TypeRegimeFiscal, "BIC");
  EXPECT_EQ(C.Dossier->Tenue, "0");
  EXPECT_EQ(C.Dossier->RegimeFiscal + "|" + C.Dossier->RegimeTva + "|" + C.Dossier->DepenseRecette, "RC|RN|0");
  EXPECT_EQ(C.Appels, (std::vector<std::string>{"RecupererDossierProduction D1 1", "CreerModificationDossier",
                                                "MajSynchro ADR42 1", "MajSynchro OGA1 1"}));
  // The OGA is new to the firm: it is written though the firm-client side asked for nothing.
  EXPECT_EQ(Lignes("SELECT DEST_TYPE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_SIREN, DEST_NIC, DEST_AGR_OGA FROM "
                   "DESTINATAIRE",
                   "DB_C_COMPTA"),
            std::vector<std::string>{"OGA|Centre de gestion agréé|3|bis place Nette|987654321|00011|123456"});
  EXPECT_EQ(Lignes("SELECT PAR_ID_OGA, PAR_ID_CDI FROM PARAMETRE_COMPTA"), std::vector<std::string>{"OGA1|"});
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", Compta().TablePARAMETRE()->FieldByName("PAR_ID_OGA_ANNEE").AsDateTime()),
            "01/01/2023");
  EXPECT_EQ(Lignes("SELECT EC_V0, EC_REPRISE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS'").size(), 1u);
  EXPECT_EQ(Compta().CodeSocieteQuib, "SOC1");
}

TEST_F(TRecuperationDossierQUIBTest, SansSynchronisationDueRienNEstMisAJour) {
  C.Dossier->Synchro.clear();
  EXPECT_TRUE(Gerer());
  EXPECT_EQ(Statut, "inchangé");
  EXPECT_EQ(Commun("SELECT ADR_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'"), "");
  // Only the recipients that ask for it, and none here.
  EXPECT_EQ(C.Appels, std::vector<std::string>{"RecupererDossierProduction D1 1"});
}

TEST_F(TRecuperationDossierQUIBTest, BanquesTenuesEnPhaseAvecLeCoteClient) {
  KQ::Banque rib;
  rib.Libelle = "Banque du RIB";
  rib.RIB = "30004 00550 00012345678 12";
  rib.Adresse1 = "12B rue des Lilas";
  rib.RUM = "RUM1";
  rib.DDateRum = "20240115";
  rib.DDateFrst = "20240201";
  KQ::Banque iban;
  iban.Libelle = "Banque de l'IBAN";
  iban.IBAN = "FR7630004005500001234567812";
  iban.IsDefaut = true;
  C.Dossier->Banques = {std::make_shared<KQ::Banque>(rib), std::make_shared<KQ::Banque>(iban)};
  ASSERT_TRUE(Gerer());
  EXPECT_EQ(Lignes("SELECT BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_NUM_VOIE, BQE_NAT_VOIE, BQE_RUM FROM BANQUE "
                   "ORDER BY BQE_CODE",
                   "DB_C_COMMUN"),
            (std::vector<std::string>{"Banque du RIB|30004|00550|00012345678|12B|rue des Lilas|RUM1",
                                      "Banque de l'IBAN||||||"}));
  const std::string codeIban = Commun("SELECT BQE_CODE FROM BANQUE WHERE BQE_LIB = 'Banque de l''IBAN'");
  EXPECT_EQ(Commun("SELECT BQE_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'"), codeIban);

  // A bank entered by hand, then the IBAN bank vanishes from the firm-client side and the RIB bank is renamed.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (50, '1', 'D1', 'A la main')", "DB_C_COMMUN");
  rib.Libelle = "Banque renommée";
  C.Dossier->Banques = {std::make_shared<KQ::Banque>(rib)};
  ASSERT_TRUE(Gerer(true));
  EXPECT_EQ(Lignes("SELECT BQE_LIB FROM BANQUE ORDER BY BQE_CODE", "DB_C_COMMUN"),
            (std::vector<std::string>{"Banque renommée", "A la main"}));
}

TEST_F(TRecuperationDossierQUIBTest, ErreurPendantLaMiseAJour) {
  C.Dossier->DossierAssujettiUnique = std::make_shared<KQ::Dossier>();
  C.Dossier->DossierAssujettiUnique->Code = "AU1";
  C.GetDossierEchoue = true;
  EXPECT_TRUE(Gerer());
  EXPECT_EQ(Statut, "Erreur de récupération des informations du dossier D1.");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Problème dans la mise à jour du dossier avec les informations QUIB !\r\nDossier illisible");
  EXPECT_EQ(Commun("SELECT ADR_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'"), "");
  // The synchronisation stays due, so that the next call tries again.
  for (const std::string& appel : C.Appels) EXPECT_NE(appel, "MajSynchro ADR42 1");
}

// Receipts-and-expenses bookkeeping asked by the firm-client side: the bank-statement settings move their general
// accounts to its column. When that move fails, the dossier's parameters are left as they were: neither posted
// then nor left half-changed for the next post of the parameters.
TEST_F(TRecuperationDossierQUIBTest, DepensesRecettesEtSesReglagesBancaires) {
  Sql("DELETE FROM KEL_BANQUE_PARAM");
  Sql("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC) VALUES "
      "(1, 'Frais', '627000', ''), (2, 'Client', 'C411', ''), (3, 'Vide', '', '')");
  C.Dossier->DepenseRecette = "1";
  ASSERT_TRUE(Gerer(true));
  EXPECT_EQ(Statut, "Le dossier D1 a bien été mis à jour.");
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM ORDER BY "
                   "KEL_PARAM_CODE"),
            std::vector<std::string>{"1||627000"});
  EXPECT_EQ(Lignes("SELECT PAR_DEPENSES_RECETTES FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True"});

  // Back to ordinary bookkeeping, the settings gone from the dossier: the move fails.
  Sql("DROP TABLE KEL_BANQUE_PARAM");
  C.Dossier->DepenseRecette = "0";
  C.Dossier->OGA.reset();
  EXPECT_TRUE(Gerer(true));
  EXPECT_EQ(Statut, "Erreur de récupération des informations du dossier D1.");
  TKELTable& parametre = *Compta().TablePARAMETRE();
  EXPECT_EQ(parametre.State(), dsBrowse);
  KELBdd::EditerEnreg(parametre);
  KELBdd::ValiderOuAnnulerEnreg(parametre);
  EXPECT_EQ(Lignes("SELECT PAR_DEPENSES_RECETTES, PAR_ID_OGA FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"True|OGA1"});
}

TEST_F(TRecuperationDossierQUIBTest, CreationSansExerciceArreteLeProgramme) {
  C.Dossier->ExerciceCourant->DateDebut.clear();
  // Cases run before this one may have left a worker thread holding a lock: a plain fork would copy the
  // lock held and the child would wait for ever. The child starts afresh and runs this case alone.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct TStyleRendu {
    std::string Style;
    ~TStyleRendu() { GTEST_FLAG_SET(death_test_style, Style); }
  } styleRendu{style};
  EXPECT_EXIT(TRecuperationDossierQUIB().GererDossierQUIB("1", "D9", false, false, Statut),
              ::testing::ExitedWithCode(1), "");
}

TEST_F(TRecuperationDossierQUIBTest, CreationDUnDossier) {
  ASSERT_TRUE(TRecuperationDossierQUIB().GererDossierQUIB("1", "D9", false, true, Statut));
  EXPECT_EQ(Statut, "Le dossier D9 a bien été créé.");
  EXPECT_EQ(Commun("SELECT DOS_RS, DOS_MON_EX0 FROM DOSSIER WHERE DOS_CODE = 'D9'"), "Boulangerie Martin|E");
}

// The caller: an interchange file whose dossier record names a dossier the firm does not have yet, for a firm that
// works with the firm-client database. The dossier is created and opened, its identity taken from the firm-client
// side, then the file's records written into it.
TEST_F(TRecuperationDossierQUIBTest, ImportDUnFichierPourUnNouveauDossier) {
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  const std::string chemin = Chemin("in/1D9in");
  std::filesystem::create_directories(Chemin("in"));
  {
    TEcrivainIN ecrivain(chemin, false);
    ecrivain.EcrireLigne(Enreg(lit6, {{"IND_NUM", std::string("D9")}, {"IND_DOS_CODE", std::string("D9")},
                                      {"IND_DEX", EncodeDate(2024, 1, 1)}, {"IND_FEX", EncodeDate(2024, 12, 31)}}));
    ecrivain.EcrireLigne(Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}}));
    ecrivain.Fermer();
  }
  TListeErreurs erreurs;
  TImportationComptaVelta imp;
  imp.SetFichier(chemin);
  imp.SetErreurs(&erreurs);
  imp.Executer();
  ParametrageCommun().QuibClientSQLServeur.clear();
  EXPECT_FALSE(imp.ImportRefuse()) << TexteListe(erreurs);
  EXPECT_EQ(CodeDossierEnCours(), "D9") << TexteListe(erreurs);
  EXPECT_NE(std::find(C.Appels.begin(), C.Appels.end(), "RecupererDossierProduction D9 1"), C.Appels.end());
  // What the firm-client side gives and the record does not.
  EXPECT_EQ(Commun("SELECT ADR_CODE, TIER_REGL, DOS_STA_AU FROM DOSSIER WHERE DOS_CODE = 'D9'"), "ADR42|B|2800");
  EXPECT_EQ(Lignes("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"Achats"});
}

}  // namespace
}  // namespace kel
