// The EDI-Paiement window offscreen on a real dossier and the real payment file (a dividend return, kind RCM):
// a filing sent and recorded (log row, settings, reference, dividends marked), a portal that does not take it
// recording nothing, the direct filings of a day numbered "001" then "002" with the securing program, and the
// unattended run whose messages are "[dossier] message" lines and whose failed client mail adds its line.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/WSJeDeclare.h"
#include "edi/qt/F_EDIPAYE.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "ui/KELShell.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"
#include "reports/tests/CommandesTest.h"
#include "edi/tests/OutilsEDITest.h"
#include "structures/U_BaseLivree.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TDialoguePaye : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrYes;
  }
  std::vector<std::string> Messages;
};

class TExecuteurPaye : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<TFormChoixEnreg*>(w); b && Forme.NomForme() == "FormChoixEnreg") {
        // The banks offered; the last one is chosen.
        TMemTable& banques = *b->Source->DataSet();
        Proposees.clear();
        for (banques.First(); !banques.Eof(); banques.Next()) Proposees.push_back(banques.FieldByName("BQE_CODE").AsInteger());
        TitreChoix = b->windowTitle().toStdString();
        RechercheMajuscules = b->EditIdent->CharCase == ecUpperCase;
        if (Proposees.empty()) return mrCancel;
        banques.Last();
        return 1;
      } else if (auto* f = qobject_cast<TFormEDIPAYE*>(w); f && Forme.NomForme() == "FormEDIPAYE") {
        Titre = f->windowTitle().toStdString();
        RefEmet = f->EditRefEmet->text().toStdString();
        Resultat = f->BitBtnOkClick();
      }
    return mrOk;
  }
  std::vector<std::string> Formes;
  std::vector<int32_t> Proposees;
  std::string Titre, RefEmet, TitreChoix;
  bool Resultat = false, RechercheMajuscules = false;
};

class FenetreEDIPAYE : public TDossierOuvertTest {
protected:
  FenetreEDIPAYE() {
    test::OuvrirBaseLivreeEDI(FPlaq, "DB_C_PLAQVR", Chemin("prog/Base"), Chemin("commun/C_PLAQVR.MDB"));
    KELModal::DefinirExecuteur(Executeur);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    for (const char* d : {"temp", "envois", "etats/2026"}) fs::create_directories(Chemin(d));
    Sql("UPDATE DOSSIER SET DOS_RS = 'Martin SA', DOS_MORALE = TRUE, DOS_SIREN = '552100554', DOS_NIC = '00013', "
        "DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE DES LILAS', DOS_CPLT = '', DOS_HAMEAU = '', DOS_BUREAU = 'LYON', "
        "DOS_POSTAL = '69001', DOS_PROFESSION = 'Conseil', DOS_GRP_TYPE = '', DOS_ADR_EMAIL = 'client@exemple.fr' "
        "WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Sql("UPDATE CABINET SET CAB_ENVOIMAIL_EMET = '" + Chemin("envois") + "' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
    test::RenseignerCabinetDurand();
    ParametreCabinet("CAB_NUM_AGR_DGI", Variant(std::string("7654321")));
    ParametreCabinet("CAB_ALIAS_TEDECO", Variant(std::string("ALIAS")));
    ParametreCabinet("CAB_EMAIL_EDIPAYE", Variant(std::string("paye@portail.fr")));
    if (Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES ('3')");
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '3'");
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_VOIE, TEDI_NAT_VOIE, TEDI_CPLT, "
        "TEDI_POSTAL, TEDI_BUREAU, TEDI_NUM_RELAIS) VALUES (3, 'SAS', 'Relais EDI', '5', 'RUE NEUVE', '', '69002', 'LYON', "
        "'1234567')",
        "DB_C_COMPTA");
    Sql("DELETE FROM DESTINATAIRE", "DB_C_COMPTA");
    Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
    Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_SUPPORT_ENVOI) VALUES ('DGI', 'DGI', 'P', 'T')",
        "DB_C_COMPTA");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN, BQE_SWIFT) VALUES (7, '1', 'D1', "
        "'Banque du Rhône', 'FR76 3000 1007 9412 3456 7890 185', 'BNPAFRPP')",
        "DB_C_COMMUN");
    // The dividend return of 15 May 2026 and its form.
    Sql("INSERT INTO RCM_CERFA (RCM_CODE, RCM_VALEUR, RCM_TEXTE) VALUES ('15/05/2026_MT', 50.25, '')");
    Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_PAIEMENT) VALUES (1, " + KELValSQLJet::Instance().DateHeure(EncodeDate(2026, 5, 15)) +
        "), (2, " + KELValSQLJet::Instance().DateHeure(EncodeDate(2026, 6, 15)) + ")");
    Layout2777();
    FEnvoyer = TFormEDIPAYE::EnvoyerFichier;
    TFormEDIPAYE::EnvoyerFichier = [this](std::string& Fichier, const std::string& Nom, bool, bool SansFenetre,
                                          const TGenerationEDIPaiement&) {
      Envois.push_back(Nom + "|" + fs::path(Fichier).filename().string() + (SansFenetre ? "|auto" : ""));
      return EnvoiReussi;
    };
    FMail = TFormEDIPAYE::EnvoyerMailClient;
    TFormEDIPAYE::EnvoyerMailClient = [this](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                             const std::string& PDF, bool SansFenetre) {
      Mails.push_back(Adresse + "|" + Objet + "|" + fs::path(PDF).extension().string() + (SansFenetre ? "|auto" : ""));
      TexteMail = Texte;
      return MailReussi;
    };
    FParametres = TFormEDIPAYE::OuvrirParametresCabinetEDIPAYE;
    TFormEDIPAYE::OuvrirParametresCabinetEDIPAYE = [this] { ++ParametresOuverts; };
    FLancement = TGenerationTDFC::LancerProgramme;
    TGenerationTDFC::LancerProgramme = [this](const std::vector<std::string>& a) { Lances.push_back(a); };
  }
  ~FenetreEDIPAYE() override {
    TFormEDIPAYE::EnvoyerFichier = FEnvoyer;
    TFormEDIPAYE::EnvoyerMailClient = FMail;
    TGenerationTDFC::LancerProgramme = FLancement;
    TFormEDIPAYE::OuvrirParametresCabinetEDIPAYE = FParametres;
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    LibererDataModuleBDDPlaq();
    FPlaq.Close();
  }
  void Layout2777() {
    TListeBandes bandes;
    auto* bande = new TCBande;
    bande->SetTypeBande(tbHautDePage);
    bande->SetBounds({0, 0, 800, 600});
    bandes.Ajoute(bande, true);
    TListeComposants composants;
    bandes.TrouverComposantsEnfants(composants);
    TEnregHeader entete = TEnregHeader::Nouveau();
    entete.DefinirNomEtat("2777C1");
    EnregistrerFeuilleVRE(Chemin("etats/2026/2777C1.vre"), entete, bandes, {});
    bandes.DetruireComposants();
  }
  // The dividend return's window, as the dividends assistant prepares it.
  void Preparer(TFormEDIPAYE& f) const {
    f.TypGen = "RCM";
    f.DateGen = "15/05/2026";
    f.MilEtat = 2026;
    f.Cerfa2777 = "2777";
    f.APayer = Currency::DepuisEntier(1500);
  }
  std::vector<std::string> Fichiers(const char* Dossier) const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(Chemin(Dossier))) r.push_back(e.path().filename().string());
    return r;
  }
  static std::string Lire(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  static std::vector<std::string> Journal() {
    return Lignes("SELECT GET_IDENT_DEST, GET_TYPE_EDI, GET_TYPE_ENVOI, GET_MTT_TELEREGLER, GET_ROF FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                  "DB_C_COMPTA");
  }

  std::shared_ptr<TExecuteurPaye> Executeur = std::make_shared<TExecuteurPaye>();
  std::shared_ptr<TDialoguePaye> Dialogue = std::make_shared<TDialoguePaye>();
  TKELDataBase FPlaq;
  std::vector<std::string> Envois, Mails;
  std::vector<std::vector<std::string>> Lances;
  std::string TexteMail;
  bool EnvoiReussi = true, MailReussi = true;
  std::function<bool(std::string&, const std::string&, bool, bool, const TGenerationEDIPaiement&)> FEnvoyer;
  std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&, bool)> FMail;
  std::function<void(const std::vector<std::string>&)> FLancement;
  std::function<void()> FParametres;
  int ParametresOuverts = 0;
  test::TRepertoiresEDITest FRepertoires{Chemin("etats"), Chemin("temp"), Chemin("prog")};
};

TEST_F(FenetreEDIPAYE, EnvoiEnregistreEtRien) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'CheckBoxEmail=TRUE'), "
      "('FormEDIPAYE', 'BQE_CODE1=7')");
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
  }
  EXPECT_EQ(Executeur->Titre, "EDI-Paiement Revenus de capitaux mobiliers - 2777");
  EXPECT_TRUE(Executeur->Resultat);
  const std::string fichier = RepertoireDossierEnCours() + "15052026RCM1.EDP";
  EXPECT_EQ(Envois, std::vector<std::string>{"télé déclaration EDI-Paiement 15/05/2026 " + RepertoireDossierEnCours() + "|" + fichier});
  EXPECT_EQ(Fichiers("envois"), std::vector<std::string>{fichier});
  EXPECT_EQ(Journal(), std::vector<std::string>{"DGI|P|R|1500|RCM1"});
  // A partner filing leaves the day's counter alone.
  EXPECT_EQ(Lignes("SELECT CAB_DATE_CPT FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = 'RCM'"), std::vector<std::string>{"RCM1"});
  // Only the dividends paid that day are marked transmitted.
  EXPECT_EQ(Lignes("SELECT DIV_CODE FROM DIVIDENDE WHERE DIV_2777_TRANSMIS = " + KELValSQLJet::Instance().Booleen(true)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormEDIPAYE' ORDER BY IF_INFO"),
            (std::vector<std::string>{"BQE_CODE1=7", "BQE_CODE2=0", "BQE_CODE3=0", "BQE_MTT1=1500.00", "BQE_MTT2=0.00",
                                      "BQE_MTT3=0.00", "CheckBox2ndCpte=FALSE", "CheckBox3emeCpte=FALSE", "CheckBoxEmail=TRUE",
                                      "CODE_DEST=DGI"}));
  // The client's copy: the built-in subject, the payment line of the account.
  EXPECT_EQ(Mails, std::vector<std::string>{"client@exemple.fr|Télé déclaration EDI-Paiement 15/05/2026|.pdf"});
  EXPECT_NE(TexteMail.find("La déclaration est réglée :\r\n                 - par télérèglement :\r\n                    * sur la "
                           "banque \"Banque du Rhône\" pour la somme de 1500,00 Euros.\r\n"),
            std::string::npos);

  // A portal that does not take the file: nothing recorded, nothing saved.
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  Sql("DELETE FROM ROF");
  Sql("UPDATE DIVIDENDE SET DIV_2777_TRANSMIS = NULL");
  Sql("DELETE FROM INFOS_FENETRE WHERE IF_INFO <> 'CheckBoxEmail=TRUE' AND IF_INFO <> 'BQE_CODE1=7'");
  EnvoiReussi = false;
  Mails.clear();
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
  }
  EXPECT_FALSE(Executeur->Resultat);
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(Lignes("SELECT ROF_VALEUR FROM ROF").empty());
  EXPECT_TRUE(Lignes("SELECT DIV_CODE FROM DIVIDENDE WHERE DIV_2777_TRANSMIS IS NOT NULL").empty());
  EXPECT_EQ(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormEDIPAYE'").size(), 2u);
  EXPECT_TRUE(Mails.empty());
}

TEST_F(FenetreEDIPAYE, EnvoisDirectsDuJourEtSecurisation) {
  Sql("UPDATE DESTINATAIRE SET DEST_TYPE_ENVOI = 'D' WHERE DEST_CODE = 'DGI'", "DB_C_COMPTA");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDIPAYE::CleRegistre, "SecurisationFichierDGI", "TRUE");
  std::ofstream(Chemin("prog/" + std::string(TGenerationTDFC::ProgrammeSecurisation))) << "";
  ParametreCabinet("CAB_NUM_GEN_JOUR", Variant(7));
  std::vector<std::string> numeros;
  for (int i = 0; i < 2; ++i) {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
    numeros.push_back(Executeur->RefEmet.substr(4));
    EXPECT_TRUE(Executeur->Resultat);
  }
  EXPECT_EQ(numeros, (std::vector<std::string>{"001", "002"}));
  ASSERT_EQ(Lances.size(), 2u);
  EXPECT_EQ(Lances[0][1], "/NOM_FICHIER=" + Chemin("envois/" + RepertoireDossierEnCours() + "15052026RCM1.EDP"));
  EXPECT_EQ(Lignes("SELECT CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"),
            std::vector<std::string>{"2"});
}

TEST_F(FenetreEDIPAYE, SansFenetre) {
  // The real mail path: the SMTP session of the unattended run, no server set up here.
  TFormEDIPAYE::EnvoyerMailClient = FMail;
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.EnvoieAuto = true;
    f.AfficherFeuilleEDIPAYE();
    f.InitialiserEDIPAYESansFenetre(true, 7, Currency::DepuisEntier(1500), 0, Currency(), 0, Currency());
    // No window; the client's mail that failed is a line of the dossier; the report's PDF is kept.
    EXPECT_TRUE(Executeur->Formes.empty());
    EXPECT_EQ(f.ListeErreur, std::vector<std::string>{"[D1] " + std::string(TFormEDIPAYE::MessageMail)});
    EXPECT_EQ(fs::path(f.GenerationPDF).extension(), ".pdf");
    EXPECT_TRUE(fs::exists(f.GenerationPDF));
  }
  EXPECT_EQ(Envois, std::vector<std::string>{});
  EXPECT_EQ(Journal().size(), 1u);
  // The settings are not saved unattended.
  EXPECT_TRUE(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormEDIPAYE'").empty());

  // A check that fails is a line too, and nothing is written.
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  TFormEDIPAYE f;
  Preparer(f);
  f.EnvoieAuto = true;
  f.AfficherFeuilleEDIPAYE();
  f.InitialiserFenetre();
  f.EditRefFiscale->clear();
  EXPECT_FALSE(f.BitBtnOkClick());
  EXPECT_EQ(f.ListeErreur, std::vector<std::string>{"[D1] Référence d'obligation fiscale non renseignée !"});
  EXPECT_TRUE(Journal().empty());
}

// The JeDeclare library: every deposit is taken; the accounts it is set up with are listed.
class TPortailJDCEDIPAYE : public IBibliothequeWSJDC {
public:
  explicit TPortailJDCEDIPAYE(std::vector<std::string>& Comptes) : FComptes(Comptes) {}
  void WSJDCInitialisation(const TShortString& Utilisateur, const TShortString&, const TShortString&, const TShortString&,
                           const TShortString&) override {
    FComptes.push_back(Utilisateur.Texte());
  }
  bool WSJDCEnvoiFichierEDI(const TShortString&, const TShortString&, uint8_t, TShortString& Code,
                            const std::string&) override {
    Code = ChaineCourteWSJDC("00");
    return true;
  }
  void WSJDCTraduireCodeRetour(TShortString& Texte, int32_t) override { Texte = ChaineCourteWSJDC(""); }
  void WSJDCRecupListeMessage(TShortString& Code, TDateTime, TDateTime, uint8_t, uint8_t, uint8_t, std::string&) override {
    Code = ChaineCourteWSJDC("00");
  }
  std::string WSJDCDerniereErreur() override { return ""; }
  bool WSJDCLectureMessage(const TShortString&, const TShortString&, TMessageWSJDC&, uint8_t, bool) override { return false; }
  void WSJDCLiberationDll() override {}

private:
  std::vector<std::string>& FComptes;
};

// An unattended deposit on JeDeclare starts from a fresh library: a library set up earlier with the firm's
// account does not take the file of a dossier that has its own account.
TEST_F(FenetreEDIPAYE, DepotJeDeclareSansFenetreSousLeCompteDuDossier) {
  Sql("UPDATE CABINET SET CAB_WS_JDC = True, CAB_WS_CPT_UTIL = \"cab\", CAB_WS_MDP_UTIL = \"\" WHERE CAB_CODE = \"1\"",
      "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  std::vector<std::string> comptes;
  DefinirChargeurWSJeDeclare([&comptes](const std::string&) { return std::make_unique<TPortailJDCEDIPAYE>(comptes); });
  struct TFin {
    ~TFin() {
      LibererWSJeDeclare();
      DefinirChargeurWSJeDeclare({});
    }
  } fin;
  const TGenerationEDIPaiement g;
  fs::create_directories(Chemin("depots"));
  std::string fichier = Chemin("depots") + "/1.EDI";
  std::ofstream(fichier) << "UNA:+,? '";
  ASSERT_TRUE(FEnvoyer(fichier, "Paiement 1", false, false, g));
  Parametre("PAR_WS_CPT_UTIL", "dos");
  fichier = Chemin("depots") + "/2.EDI";
  std::ofstream(fichier) << "UNA:+,? '";
  ASSERT_TRUE(FEnvoyer(fichier, "Paiement 2", false, true, g));
  EXPECT_EQ(comptes, (std::vector<std::string>{"cab", "dos"}));
}

// Unattended, a confirmed file that the portal does not take still leaves the report's PDF to the caller; no mail
// goes to the client and nothing is recorded.
TEST_F(FenetreEDIPAYE, SansFenetreRapportDUnFichierNonEnvoye) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'CheckBoxEmail=TRUE')");
  EnvoiReussi = false;
  TFormEDIPAYE f;
  Preparer(f);
  f.EnvoieAuto = true;
  f.AfficherFeuilleEDIPAYE();
  f.InitialiserEDIPAYESansFenetre(true, 7, Currency::DepuisEntier(1500), 0, Currency(), 0, Currency());
  ASSERT_EQ(Envois.size(), 1u);
  EXPECT_EQ(fs::path(f.GenerationPDF).extension(), ".pdf");
  const std::string texte = test::SortieCommande("pdftotext -layout '" + f.GenerationPDF + "' - 2>/dev/null");
  EXPECT_NE(texte.find("Compte rendu de la génération du fichier EDI-Paiement"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Pour un montant de : 1500,00"), std::string::npos) << texte;
  EXPECT_TRUE(Mails.empty());
  EXPECT_TRUE(Journal().empty());
}

// The firm's payment template for the client's mail, its placeholders replaced; never for a tax credit (RCI).
TEST_F(FenetreEDIPAYE, ModeleDuMailClient) {
  Sql("INSERT INTO LETTRE_MAIL (FONC_CODE, CAB_CODE, LM_OBJET, LM_TEXTE) VALUES ('RGIS', '1', '[TYPE_DECLARATION]', "
      "'[BANQUE1] [MONTANT1] [PERIODE] [SIREN]')",
      "DB_C_COMMUN");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
  }
  ASSERT_EQ(Mails.size(), 1u);
  EXPECT_EQ(Mails[0], "client@exemple.fr|EDI-Paiement Revenus de capitaux mobiliers - 2777|.pdf");
  EXPECT_EQ(TexteMail.substr(0, 25), "Banque du Rhône 1500,00 ");
  EXPECT_NE(TexteMail.find(" 552100554"), std::string::npos);
  TFormEDIPAYE f;
  f.TypGen = "RCI";
  std::string objet, texte;
  EXPECT_TRUE(TFormEDIPAYE::LireModeleMailEDIPaiement(objet, texte));
  f.InitialiserFenetre();
  EXPECT_EQ(f.TexteMailClient().find("La déclaration est réglée"), std::string::npos);
  // A tax credit has no debit accounts; the next kind shows them again.
  EXPECT_TRUE(f.GroupBoxBanques->isHidden());
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_FALSE(f.GroupBoxBanques->isHidden());
}

// A mail sending without the firm's EDI-Paiement address asks to give it; a firm row gone stops the run.
TEST_F(FenetreEDIPAYE, AdresseDuPortailDuCabinet) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'CheckBoxEmail=TRUE'), "
      "('FormEDIPAYE', 'BQE_CODE1=7')");
  ParametreCabinet("CAB_EMAIL_EDIPAYE", Variant(std::string()));
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
  }
  EXPECT_EQ(ParametresOuverts, 1);
  EXPECT_NE(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(),
                      "L'adresse e-mail du portail pour EDI-Paiement n'est pas renseignée.\rSouhaitez-vous le faire maintenant ?"),
            Dialogue->Messages.end());
  EXPECT_TRUE(Executeur->Resultat);

  // The firm's parameters row removed while its window was open: nothing filed, nothing recorded.
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  for (const auto& f : fs::directory_iterator(Chemin("envois"))) fs::remove(f.path());
  TFormEDIPAYE::OuvrirParametresCabinetEDIPAYE = [] {
    Sql("UPDATE CABINET_PARAMETRE SET CAB_CODE = 'X9' WHERE CAB_CODE = '1'", "DB_C_COMPTA");
  };
  {
    TFormEDIPAYE f;
    Preparer(f);
    f.AfficherFeuilleEDIPAYE();
  }
  Sql("UPDATE CABINET_PARAMETRE SET CAB_CODE = '1' WHERE CAB_CODE = 'X9'", "DB_C_COMPTA");
  EXPECT_FALSE(Executeur->Resultat);
  EXPECT_NE(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), "Code cabinet \"1\" introuvable !"),
            Dialogue->Messages.end());
  EXPECT_TRUE(Fichiers("envois").empty());
  for (const std::string& t : Fichiers("temp")) EXPECT_NE(fs::path(t).extension(), ".EDP") << t;
  EXPECT_TRUE(Journal().empty());
}

// A direct DGI makes the DGI and the centre exclusive (the CVAE liquidation lists both).
TEST_F(FenetreEDIPAYE, DGIDirecteEtOGAExclusifs) {
  Sql("UPDATE DESTINATAIRE SET DEST_TYPE_ENVOI = 'D' WHERE DEST_CODE = 'DGI'", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB, DEST_TYPE_ENVOI) VALUES ('12', 'OGA', 'Centre', 'P')", "DB_C_COMPTA");
  Parametre("PAR_ID_OGA", Variant(12));
  TFormEDIPAYE f;
  f.TypGen = "DEF";
  f.DateGen = "03/05/2026";
  f.MilEtat = 2026;
  f.InitialiserFenetre();
  EXPECT_EQ(f.windowTitle().toStdString(), "EDI-Paiement CVAE 1329DEF");
  EXPECT_EQ(f.StaticTextNomOGA->text().toStdString(), "12 - Centre");
  EXPECT_TRUE(f.CheckBoxDestDGI->isChecked());
  EXPECT_FALSE(f.CheckBoxDestOGA->isChecked());
  f.show();
  QTest::mouseClick(f.CheckBoxDestOGA, Qt::LeftButton);
  EXPECT_TRUE(f.CheckBoxDestOGA->isChecked());
  EXPECT_FALSE(f.CheckBoxDestDGI->isChecked());
  // The line of the box unticked by the other follows it: its "..." button and name locked.
  EXPECT_TRUE(f.XPBitBtnModifierOGA->isEnabled());
  EXPECT_FALSE(f.XPBitBtnModifierDGI->isEnabled());
  EXPECT_FALSE(f.StaticTextNomDGI->isEnabled());
  QTest::mouseClick(f.CheckBoxDestDGI, Qt::LeftButton);
  EXPECT_TRUE(f.CheckBoxDestDGI->isChecked());
  EXPECT_FALSE(f.CheckBoxDestOGA->isChecked());
  EXPECT_TRUE(f.XPBitBtnModifierDGI->isEnabled());
  EXPECT_FALSE(f.XPBitBtnModifierOGA->isEnabled());
  EXPECT_FALSE(f.StaticTextNomOGA->isEnabled());
  f.hide();
}

// The bank chooser leaves out the banks already chosen for an account.
TEST_F(FenetreEDIPAYE, ChoixDesBanques) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (8, '1', 'D1', 'Banque Alpine'), "
      "(9, '1', 'D1', 'Banque Loire')",
      "DB_C_COMMUN");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  // The second account's bank button follows its box.
  EXPECT_FALSE(f.BitBtnChoixBqe2->isEnabled());
  f.CheckBox2ndCpte->setChecked(true);
  f.CheckBox2ndCpteClick();
  EXPECT_TRUE(f.BitBtnChoixBqe2->isEnabled());
  QTest::mouseClick(f.BitBtnChoixBqe2, Qt::LeftButton);
  EXPECT_EQ(Executeur->TitreChoix, "Sélection de la banque");
  // The search by name is typed in capitals.
  EXPECT_TRUE(Executeur->RechercheMajuscules);
  EXPECT_EQ(Executeur->Proposees, (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(f.Banque(2), 9);
  EXPECT_EQ(f.EditIntBqe2->text().toStdString(), "Banque Loire");
  // The third account's button is locked until its box is ticked, which needs a second amount.
  EXPECT_FALSE(f.BitBtnChoixBqe3->isEnabled());
  Executeur->Proposees.clear();
  QTest::mouseClick(f.BitBtnChoixBqe3, Qt::LeftButton);
  EXPECT_TRUE(Executeur->Proposees.empty());
  EXPECT_EQ(f.Banque(3), 0);
  f.EditMonnaiePrel2->SetMontant(Currency::DepuisEntier(100));
  QTest::mouseClick(f.CheckBox3emeCpte, Qt::LeftButton);
  ASSERT_TRUE(f.CheckBox3emeCpte->isChecked());
  EXPECT_TRUE(f.BitBtnChoixBqe3->isEnabled());
  QTest::mouseClick(f.BitBtnChoixBqe3, Qt::LeftButton);
  EXPECT_EQ(Executeur->Proposees, std::vector<int32_t>{8});
}

// A second account saved ticked whose bank is gone comes back unticked and empty: the box follows the amounts.
TEST_F(FenetreEDIPAYE, CompteSecondSansBanqueRevientDecoche) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7'), ('FormEDIPAYE', 'BQE_CODE2=44'), "
      "('FormEDIPAYE', 'CheckBox2ndCpte=TRUE'), ('FormEDIPAYE', 'CheckBox3emeCpte=TRUE')");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_FALSE(f.CheckBox2ndCpte->isChecked());
  EXPECT_FALSE(f.CheckBox3emeCpte->isChecked());
  EXPECT_FALSE(f.BitBtnChoixBqe2->isEnabled());
  EXPECT_EQ(f.Banque(2), 0);
}

// In the company's own access, without a portal account of the dossier or of a collaborator, nothing is sent from
// the window: the sending box is off and locked, the client's copy hidden.
TEST_F(FenetreEDIPAYE, AccesEntrepriseSansPortail) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_EQ(f.CheckBoxEmail->text().toStdString(), "Envoi par e-mail au destinataire");
  EXPECT_FALSE(f.CheckBoxEmail->isChecked());
  EXPECT_FALSE(f.CheckBoxEmail->isEnabled());
  EXPECT_FALSE(f.CheckBoxEnvoiClient->isVisibleTo(&f));
  EXPECT_FALSE(f.CheckBoxEnvoiClient->isChecked());
  // The TGAP refund frame belongs to the TGAP kinds only; the firm's button stays hidden.
  EXPECT_FALSE(f.GroupBoxRbtTGAP->isVisibleTo(&f));
  EXPECT_FALSE(f.BitBtnCabinet->isVisibleTo(&f));
  // Pressed all the same, it shows the firm's record, not the firm's EDI parameters.
  f.BitBtnCabinet->click();
  ASSERT_FALSE(Executeur->Formes.empty());
  EXPECT_EQ(Executeur->Formes.back(), "FormCabinet");
  EXPECT_EQ(ParametresOuverts, 0);
}

// "Gestion envoi..." in the company's own access opens the portal's home page: the workstation's, else JeDeclare's.
TEST_F(FenetreEDIPAYE, GestionEnvoiOuvreLAccueilDuPortail) {
  struct TShellNote : IShell {
    std::vector<std::string> Ouverts;
    void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  };
  auto shell = std::make_shared<TShellNote>();
  KELShell::Definir(shell);
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      KELShell::Definir(nullptr);
      KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDIPAYE::CleRegistre, "AccueilPortailEDIPAYE", "");
    }
  } retour;
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  QTest::mouseClick(f.BitBtnGestion, Qt::LeftButton);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDIPAYE::CleRegistre, "AccueilPortailEDIPAYE", "https://portail.exemple.fr/");
  QTest::mouseClick(f.BitBtnGestion, Qt::LeftButton);
  EXPECT_EQ(shell->Ouverts, (std::vector<std::string>{"https://www.jedeclare.com", "https://portail.exemple.fr/"}));
}

// In the company's own access a file sent through the portal is neither filed in the creation folder nor left in
// the temporary one; the filing is logged.
TEST_F(FenetreEDIPAYE, AccesEntrepriseEnvoiSansCopie) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  // As the portal branch leaves it for a collaborator with a portal account.
  f.CheckBoxEmail->setEnabled(true);
  f.CheckBoxEmail->setChecked(true);
  f.EditCheminCreation->setText(QString::fromStdString(Chemin("envois")));
  EXPECT_TRUE(f.BitBtnOkClick()) << ::testing::PrintToString(Dialogue->Messages);
  EXPECT_EQ(Envois.size(), 1u);
  EXPECT_TRUE(Fichiers("temp").empty());
  EXPECT_TRUE(Fichiers("envois").empty());
  EXPECT_EQ(Journal(), std::vector<std::string>{"DGI|P|R|1500|RCM1"});
}

TEST_F(FenetreEDIPAYE, MontantHorsLimites) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_EQ(f.EditMonnaieRestantDu->Montant(), Currency::DepuisEntier(1500));
  f.EditMonnaieRestantDu->setText("1000000000,00");
  EXPECT_FALSE(f.BitBtnOkClick());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Attention, le(s) montant(s) de votre télérèglement est(sont) "
                                                         "invalide(s) !\rLe(s) montant(s) du télérèglement doi(ven)t être "
                                                         "compris entre 0 et 999 999 999."});
  EXPECT_TRUE(Fichiers("envois").empty());
  EXPECT_TRUE(Journal().empty());
}

// The amounts of the messages are money: the earlier payment of the same declaration, and the sum typed against
// the amount to pay.
TEST_F(FenetreEDIPAYE, MontantsDesMessages) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TLigneJournalEDI l;
  l.CAB_CODE = "1";
  l.DOS_CODE = "D1";
  l.GET_FICHIER = RepertoireDossierEnCours() + "15052026RCM1.EDP";
  l.GET_PREM_ENVOI = true;
  l.GET_MTT_TELEREGLER = Currency::DepuisDouble(1500.5);
  InsererLigneJournalEDI(l, "DB_C_COMPTA");
  TFormEDIPAYE f;
  Preparer(f);
  f.APayer = Currency::DepuisDouble(1500.5);
  f.InitialiserFenetre();
  f.EditMonnaieRestantDu->clear();
  QTest::keyClicks(f.EditMonnaieRestantDu, "1600");
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  ASSERT_GE(Dialogue->Messages.size(), 2u);
  EXPECT_EQ(Dialogue->Messages[0], "Attention, cette déclaration a déjà été téléréglée pour la somme de 1 500,50 € !");
  EXPECT_EQ(Dialogue->Messages[1], "Attention ! Le montant de votre télérèglement (1 600,00 €) est supérieur au montant à payer "
                                   "(1 500,50 €) !\rVoulez-vous continuer ?");
}

// A typed tax reference holding a double quote names the file as it is: its earlier payment is still found.
TEST_F(FenetreEDIPAYE, DejaTelereglePourUneReferenceAGuillemet) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TLigneJournalEDI l;
  l.CAB_CODE = "1";
  l.DOS_CODE = "D1";
  l.GET_FICHIER = RepertoireDossierEnCours() + "15052026RC\"M1.EDP";
  l.GET_PREM_ENVOI = true;
  l.GET_MTT_TELEREGLER = Currency::DepuisDouble(1500.5);
  InsererLigneJournalEDI(l, "DB_C_COMPTA");
  TFormEDIPAYE f;
  Preparer(f);
  f.APayer = Currency::DepuisDouble(1500.5);
  f.InitialiserFenetre();
  f.EditRefFiscale->clear();
  QTest::keyClicks(f.EditRefFiscale, "RC\"M1");
  f.EditMonnaieRestantDu->clear();
  QTest::keyClicks(f.EditMonnaieRestantDu, "1600");
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages[0], "Attention, cette déclaration a déjà été téléréglée pour la somme de 1 500,50 € !");
}

// The exchange date and time take digits only, "__/__/____" and "__:__" while empty; the first amount takes no
// sign nor separator key.
TEST_F(FenetreEDIPAYE, SaisiesMasquees) {
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_EQ(f.focusWidget(), f.MaskEditDate);
  struct TCas {
    QLineEdit* Champ;
    const char* Vide;
    const char* Frappe;
    const char* Texte;
  } cas[] = {{f.MaskEditHeure, "__:__", "1a2:b34", "12:34"},
             {f.MaskEditDate, "__/__/____", "15x05/2026z", "15/05/2026"},
             {f.EditMonnaieRestantDu, "", "12-3,4.5", "12345"}};
  for (const TCas& c : cas) {
    c.Champ->clear();
    EXPECT_EQ(c.Champ->displayText().toStdString(), c.Vide) << c.Frappe;
    c.Champ->setCursorPosition(0);
    QTest::keyClicks(c.Champ, c.Frappe);
    EXPECT_EQ(c.Champ->text().toStdString(), c.Texte);
  }
  // Ctrl with F2 (F12 in a remote session) lets the control report continue; Ctrl+F12 (F2) does not.
  const bool distante = ToucheParametresCaches() == 123;
  QTest::keyClick(&f, distante ? Qt::Key_F2 : Qt::Key_F12, Qt::ControlModifier);
  EXPECT_FALSE(f.ActivationContinuer);
  QTest::keyClick(&f, distante ? Qt::Key_F12 : Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.ActivationContinuer);
  // In a remote session the amounts' calculator mode also takes F2: the forcing key still reaches the window
  // from the amount field that has the focus.
  f.ActivationContinuer = false;
  const bool ssh = std::getenv("SSH_CONNECTION") != nullptr;
  if (!ssh) setenv("SSH_CONNECTION", "10.0.0.1 1 10.0.0.2 22", 1);
  f.EditMonnaieRestantDu->setFocus();
  QTest::keyClick(f.EditMonnaieRestantDu, distante ? Qt::Key_F12 : Qt::Key_F2, Qt::ControlModifier);
  if (!ssh) unsetenv("SSH_CONNECTION");
  EXPECT_TRUE(f.ActivationContinuer);
  EXPECT_FALSE(f.EditMonnaieRestantDu->ModeOp());
  // The amounts' calculator mode: F12 (F2 in a remote session), a formula computed on Enter.
  TEditMonnaie* second = f.EditMonnaiePrel2;
  second->setEnabled(true);
  second->setFocus();
  QTest::keyClick(second, EstToucheCalculatrice(Qt::Key_F12) ? Qt::Key_F12 : Qt::Key_F2);
  EXPECT_TRUE(second->ModeOp());
  second->clear();
  QTest::keyClicks(second, "100+50");
  QTest::keyClick(second, Qt::Key_Return);
  EXPECT_EQ(second->Montant(), Currency::DepuisEntier(150));
}

// A refused check puts the focus on what it names.
TEST_F(FenetreEDIPAYE, FocusDesRefus) {
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  f.show();
  const std::string chemin = f.EditCheminCreation->text().toStdString();
  struct TCas {
    std::function<void()> Preparer;
    QWidget* Champ;
    const char* Message;
  } cas[] = {
      {[&] { f.EditRefFiscale->clear(); }, f.EditRefFiscale, "Référence d'obligation fiscale non renseignée !"},
      {[&] { f.EditINFOTRANS->setText("!!!!! NON RENSEIGNE !!!!!"); }, f.BitBtnINFO, "Il faut sélectionner un partenaire EDI !"},
      {[&] { f.EditCheminCreation->setText(QString::fromStdString(Chemin("absent"))); }, f.BitBtnChemin,
       "Le chemin de création du fichier n'existe pas !"},
      {[&] { f.ChoisirBanque(1, 0); }, f.BitBtnChoixBqe1,
       "Attention, vous n'avez pas sélectionné de banque pour le télérèglement"},
  };
  for (const TCas& c : cas) {
    f.EditRefFiscale->setText("RCM1");
    f.EditINFOTRANS->setText("Relais EDI - SAS");
    f.EditCheminCreation->setText(QString::fromStdString(chemin));
    f.ChoisirBanque(1, 7);
    f.BitBtnOk->setFocus();
    c.Preparer();
    Dialogue->Messages.clear();
    EXPECT_FALSE(f.ControlerAvantGeneration()) << c.Message;
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(f.focusWidget(), c.Champ) << c.Message;
  }
  f.hide();
}

// An exchange date or time that is none is refused with the focus on it, nothing written nor logged; a time
// typed without its first digit is the exchange's time in the file and in the log.
TEST_F(FenetreEDIPAYE, DateEtHeureDEchange) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  f.show();
  struct TCas {
    const char *Date, *Heure;
    QLineEdit* Champ;
    const char* Message;
  } cas[] = {{"31/02/2026", "10:00", f.MaskEditDate, "Date incorrecte !"},
             {"", "10:00", f.MaskEditDate, "Date incorrecte !"},
             {"15/05/2026", "25:00", f.MaskEditHeure, "Heure incorrecte !"},
             {"15/05/2026", "", f.MaskEditHeure, "Heure incorrecte !"}};
  for (const TCas& c : cas) {
    f.MaskEditDate->setText(c.Date);
    f.MaskEditHeure->setText(c.Heure);
    f.BitBtnOk->setFocus();
    Dialogue->Messages.clear();
    EXPECT_FALSE(f.BitBtnOkClick()) << c.Date << " " << c.Heure;
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{c.Message}) << c.Date << " " << c.Heure;
    EXPECT_EQ(f.focusWidget(), c.Champ) << c.Date << " " << c.Heure;
  }
  EXPECT_TRUE(Fichiers("temp").empty());
  EXPECT_TRUE(Journal().empty());
  f.MaskEditDate->setText("14/05/2026");
  f.MaskEditHeure->setText(" 9:05");
  EXPECT_TRUE(f.BitBtnOkClick());
  const std::string fichier = Lire(Chemin("envois/" + RepertoireDossierEnCours() + "15052026RCM1.EDP"));
  EXPECT_NE(fichier.find("+260514:0905+"), std::string::npos) << fichier.substr(0, 120);
  EXPECT_EQ(Lignes("SELECT GET_DATE, GET_HEURE FROM GEN_EDI_TDFC", "DB_C_COMPTA"),
            std::vector<std::string>{"14/05/2026|30/12/1899 09:05:00"});
}

// No partner named by the dossier, or a dossier whose parameter table has no row yet: the firm's only partner is
// shown and stored; with two, none is.
TEST_F(FenetreEDIPAYE, SeulPartenaireDuCabinet) {
  for (const char* aucun : {"UPDATE PARAMETRE SET PAR_INFO_TRANS = ''", "DELETE FROM PARAMETRE"}) {
    SCOPED_TRACE(aucun);
    Sql(aucun);
    TFormEDIPAYE f;
    Preparer(f);
    f.InitialiserFenetre();
    EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "Relais EDI - SAS");
    EXPECT_EQ(Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE"), std::vector<std::string>{"3"});
  }
  Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = ''");
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_RELAIS) VALUES (4, 'SA', 'Autre relais', "
      "'7654321')",
      "DB_C_COMPTA");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "!!!!! NON RENSEIGNE !!!!!");
  // "..." opens the partner window and shows its choice.
  Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '4'");
  QTest::mouseClick(f.BitBtnINFO, Qt::LeftButton);
  EXPECT_EQ(Executeur->Formes.back(), "FormRensSuppEDITDFC");
  EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "Autre relais - SA");
}

// "..." of the DGI takes the recipient chosen in the recipients window; a direct one shows its label and the
// securing box. The centre's box ticked without any centre warns and stays unticked.
TEST_F(FenetreEDIPAYE, ChoixDesDestinataires) {
  Sql("DELETE FROM DESTINATAIRE", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_SUPPORT_ENVOI) VALUES ('SIE7', 'DGI', 'D', 'T')",
      "DB_C_COMPTA");
  TFormEDIPAYE f;
  f.TypGen = "DEF";
  f.DateGen = "03/05/2026";
  f.MilEtat = 2026;
  f.InitialiserFenetre();
  f.show();
  EXPECT_TRUE(f.XPBitBtnModifierDGI->isEnabled());
  EXPECT_FALSE(f.LabelEnvoiDirectDGI->isVisible());
  QTest::mouseClick(f.XPBitBtnModifierDGI, Qt::LeftButton);
  EXPECT_EQ(Executeur->Formes.back(), "FormGestionDestinataire");
  EXPECT_EQ(f.StaticTextNomDGI->text().toStdString(), "SIE7");
  EXPECT_TRUE(f.LabelEnvoiDirectDGI->isVisible());
  EXPECT_TRUE(f.CheckBoxSecuFic->isVisible());
  // Unticking the DGI disables its button.
  QTest::mouseClick(f.CheckBoxDestDGI, Qt::LeftButton);
  EXPECT_FALSE(f.XPBitBtnModifierDGI->isEnabled());
  Dialogue->Messages.clear();
  QTest::mouseClick(f.CheckBoxDestOGA, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Aucun destinataire OGA existant !"});
  EXPECT_FALSE(f.CheckBoxDestOGA->isChecked());
  EXPECT_EQ(f.StaticTextNomOGA->text().toStdString(), "Pas de destinataire OGA pour le dossier");
  f.hide();
}

// A wait form that keeps what the generation shows in it.
class TAttentePaye : public IFormAttente {
public:
  TAttentePaye(TAttente& Proprietaire, std::vector<std::string>& Notes) : FProprietaire(Proprietaire), FNotes(Notes) {}
  void AppliquerTitre(const std::string& Titre) override { FNotes.push_back("titre|" + Titre); }
  void AppliquerTexte(const std::string& Texte) override { FNotes.push_back(Texte); }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  bool FErreur = false;
};

// The wait window names the file in its title and follows the writing of the interchange step by step; the
// generation shows nothing once the window is gone.
TEST_F(FenetreEDIPAYE, LaFenetreDAttenteSuitLaGeneration) {
  std::vector<std::string> notes;
  TAttente::DefinirFabrique([&notes](TAttente& Proprietaire) { return std::make_unique<TAttentePaye>(Proprietaire, notes); });
  struct TOublier {
    ~TOublier() { TAttente::DefinirFabrique(nullptr); }
  } oublier;
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDIPAYE', 'BQE_CODE1=7')");
  TFormEDIPAYE f;
  Preparer(f);
  f.InitialiserFenetre();
  EXPECT_TRUE(f.BitBtnOkClick());
  std::vector<std::string> etapes;
  for (const std::string& n : notes)
    if (n != "titre|Patientez..." && n != "Génération du fichier...") etapes.push_back(n);
  EXPECT_EQ(etapes, (std::vector<std::string>{"titre|Patientez création du fichier " + RepertoireDossierEnCours() +
                                                  "15052026RCM1.EDP...",
                                              "Génération du début de l'interchange...",
                                              "Génération de l'entête du groupe fonctionnel...",
                                              "Génération de l'en-tête du fichier...",
                                              "Génération de l'identification de la déclaration...",
                                              "Génération du corps de la déclaration"}));
  EXPECT_FALSE(f.Generation().SurTitreAttente);
  EXPECT_FALSE(f.Generation().SurTexteAttente);
}

}  // namespace
}  // namespace kel
