// The EDI-TDFC window offscreen on a real dossier and the real run: opened through the booklet chain screen's
// command once the window start-up filled it, a direct filing to the tax office written, filed, logged and
// counted (a second run of the day numbered "002"), a report not continued or a confirmation refused taking
// the file and its log rows away (the counter only in the second case), the control mode never showing the
// window and reporting "Aucune erreur." as an error, two direct files then the partner's file with only the
// tax office's secured, a failed sending removing the filed file, and the refusals at opening; the dossier
// published on the web platform after a run that logged a file today; a run under a UI macro only filing its
// file; the certifying firm, the corrective filing's motive and the entry validation.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "booklet/screen/U_LancementsChoixEnch.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/qt/F_EDITDFC.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "edi/qt/F_PrevuEtatFenetre.h"
#include "edi/qt/ListesEtatsEDITDFC.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TPrinterPrevu.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "edi/tests/OutilsEDITest.h"
#include "dossier/LancementProgrammes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/KELFormes.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The questions answered as the case says, every message kept.
class TDialogueEDITDFC : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return Reponse ? Reponse(Message) : mrYes;
  }
  std::vector<std::string> Messages;
  std::function<int(const std::string&)> Reponse;
};

// The window's own showing clicks "&Génération" (or what the case asks); the control report answers as told.
class TExecuteurEDITDFC : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<TFormEDITDFC*>(w); f && Forme.NomForme() == "FormEDITDFC") {
        if (SurFenetre) SurFenetre(*f);
        else QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
        return mrCancel;
      }
      if (auto* c = qobject_cast<TFormGestionMessageErreur*>(w); c && Forme.NomForme() == "FormGestionMessageErreur") {
        c->show();
        QApplication::processEvents();
        Rapports.push_back(c->FNomFichier);
        ContinuerOffert.push_back(c->BtnContinuer->isVisible());
        for (const auto& m : *c->FListeErrEdi) Erreurs.push_back(m->LibelleErreur1);
        LignesCompteRendu = c->FListeCompteRendu.size();
        c->hide();
        return ReponseRapport;
      }
    }
    const auto r = Reponses.find(Forme.NomForme());
    return r == Reponses.end() ? mrCancel : r->second;
  }
  std::map<std::string, int> Reponses;
  std::vector<std::string> Formes, Rapports, Erreurs;
  std::vector<bool> ContinuerOffert;
  size_t LignesCompteRendu = 0;
  int ReponseRapport = mrOk;
  std::function<void(TFormEDITDFC&)> SurFenetre;
};

class FenetreEDITDFC : public TRunTDFCTest {
protected:
  FenetreEDITDFC() {
    KELModal::DefinirExecuteur(Executeur);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    fs::create_directories(Chemin("temp"));
    fs::create_directories(Chemin("envois"));
    Sql("UPDATE DOSSIER SET DOS_RS = 'Martin SA', DOS_SIREN = '552100554', DOS_NIC = '00013', DOS_ADR_EMAIL = "
        "'client@exemple.fr', DOS_GRP_TYPE = 'R' WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Sql("UPDATE CABINET SET CAB_ENVOIMAIL_EMET = '" + Chemin("envois") + "' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
    Sql("UPDATE DOSSIER SET DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE DES LILAS', DOS_BUREAU = 'LYON', DOS_POSTAL = '69001', "
        "DOS_PAYS = 'FR', DOS_NAF = '6920Z', DOS_MORALE = TRUE WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
    c.CAB_RS = "Cabinet Durand";
    c.CAB_SIREN = "732829320";
    c.CAB_NIC = "00009";
    c.CAB_NUM_VOIE = "3";
    c.CAB_NAT_VOIE = "AVENUE FOCH";
    c.CAB_POSTAL = "75016";
    c.CAB_BUREAU = "PARIS";
    c.CAB_PAYS = "FR";
    ParametreCabinet("CAB_ALIAS_TEDECO", Variant(std::string("123")));
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = "BIC";
    d.DOS_IMP = 'S';
    d.DOS_REG_FISC = "RN";
    ParametreCabinet("CAB_NUM_AGR_DGI", Variant(std::string("7654321")));
    ParametreCabinet("CAB_EMAIL_EDITDFC", Variant(std::string("portail@edi.fr")));
    ParametreCabinet("CAB_NUM_GEN_JOUR", Variant(7));
    if (Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES ('3')");
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '3'");
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_VOIE, TEDI_NAT_VOIE, TEDI_CPLT, "
        "TEDI_POSTAL, TEDI_BUREAU, TEDI_COMMUNE, TEDI_NUM_RELAIS) VALUES (3, 'SAS', 'Relais EDI', '5', 'RUE NEUVE', '', "
        "'69002', 'LYON', '', '1234567')",
        "DB_C_COMPTA");
    Sql("DELETE FROM DESTINATAIRE", "DB_C_COMPTA");
    Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
    Destinataire("DGI", "DGI", "D", "");
    // One state of the booklet, its layout and its zone.
    Sql("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_IF, ETA_IMP, ETA_RF, PR_CODE, ETA_EDI, ETA_INDICE, "
        "ETA_TYPE_REPETABILITE, ETA_TYPE_DEST, ETA_COMMENTAIRE, ETA_DETAIL, ETA_OPTIONNEL) VALUES ('C2033A', 'Bilan simplifié', "
        "'2033A-1.VRE', '2033A', '*', '*', '*', '*', TRUE, '0', 'N', 'DOCMEB', '', FALSE, '0')",
        "DB_C_PLAQVR");
    GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT").string(), Chemin("prog/Base"));
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/C_PLAQPERS.MDB"));
    Layout("2033A", {{"TOTAL", "3+4"}});
    Zones(2025, {{"2033A", "AC", "", "TOTAL", ""}});
    FLancement = TGenerationTDFC::LancerProgramme;
    TGenerationTDFC::LancerProgramme = [this](const std::vector<std::string>& a) { Lances.push_back(a); };
    FEnvoyer = TFormEDITDFC::EnvoyerFichier;
    TFormEDITDFC::EnvoyerFichier = [this](std::string& Fichier, const std::string& Nom, const std::string& Adresse, bool,
                                          const TIdentificationTDFC&) {
      Envois.push_back(Nom + "|" + Adresse + "|" + fs::path(Fichier).filename().string());
      return EnvoiReussi;
    };
    FMail = TFormEDITDFC::EnvoyerMailClient;
    TFormEDITDFC::EnvoyerMailClient = [this](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                             const std::string& PDF) {
      MailsClient.push_back(Adresse + "|" + Objet + "|" + Texte.substr(0, Texte.find(" le ")) + "|" + fs::path(PDF).extension().string());
      return true;
    };
    FPublier = TFormEDITDFC::PublierWeb;
    TFormEDITDFC::PublierWeb = [this](TModePublicationWeb Mode, TDateTime Date) {
      Publications.push_back(Format("%d|", static_cast<int>(Mode)) + DateToStr(Date));
      return true;
    };
    InstallerFenetreEDITDFC();
  }
  ~FenetreEDITDFC() override {
    DefinirLancementsPlaquette({});
    TGenerationTDFC::LancerProgramme = FLancement;
    TFormEDITDFC::EnvoyerFichier = FEnvoyer;
    TFormEDITDFC::EnvoyerMailClient = FMail;
    TFormEDITDFC::PublierWeb = FPublier;
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }

  static void Destinataire(const char* Code, const char* Type, const char* Envoi, const char* Email) {
    Sql(Format("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB, DEST_TYPE_ENVOI, DEST_EMAIL, DEST_SIREN, DEST_NIC, "
               "DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_VILLE, DEST_CP) VALUES ('%s', '%s', 'Dest %s', '%s', '%s', '552100554', "
               "'00013', '1', 'RUE A', 'NANTES', '44000')",
               Code, Type, Code, Envoi, Email),
        "DB_C_COMPTA");
  }
  // The chain screen's request, as its command makes it.
  static void Deposer(const std::string& CtrlEDI = std::string()) {
    TDepotEDITDFC depot;
    depot.Etats = {"C2033A"};
    depot.Millesime = 2025;
    depot.CtrlEDI = CtrlEDI;
    ASSERT_TRUE(LancementsPlaquette().AfficherEDITDFC);
    LancementsPlaquette().AfficherEDITDFC(depot);
  }
  std::vector<std::string> Fichiers(const char* Dossier) const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(Chemin(Dossier))) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  static std::vector<std::string> Journal() {
    return Lignes("SELECT GET_NUM FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA");
  }
  static std::string Compteur() {
    const auto l = Lignes("SELECT CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA");
    return l.empty() ? std::string() : l[0];
  }
  bool Vu(const std::string& Message) const {
    return std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), Message) != Dialogue->Messages.end();
  }
  // The stem and the direct sending's reference of a file of today: approval number, year digit, day, number.
  static std::string FichierDirect(const std::string& Code, int Numero) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    TDateTime premier;
    TryEncodeDate(a, 1, 1, premier);
    return RepertoireDossierEnCours() + "_7654321" + std::to_string(a).substr(3, 1) +
           Format("%.3d%.3d", static_cast<int>(std::floor(Now()) - premier) + 1, Numero) + Code + ".ca5";
  }

  std::shared_ptr<TExecuteurEDITDFC> Executeur = std::make_shared<TExecuteurEDITDFC>();
  std::shared_ptr<TDialogueEDITDFC> Dialogue = std::make_shared<TDialogueEDITDFC>();
  std::vector<std::vector<std::string>> Lances;
  std::vector<std::string> Envois, MailsClient, Publications;
  std::function<bool(TModePublicationWeb, TDateTime)> FPublier;
  bool EnvoiReussi = true;
  std::function<void(const std::vector<std::string>&)> FLancement;
  std::function<bool(std::string&, const std::string&, const std::string&, bool, const TIdentificationTDFC&)> FEnvoyer;
  std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)> FMail;
  test::TRepertoiresEDITest FRepertoires{Chemin("etats"), Chemin("temp"), Chemin("prog")};
};

TEST_F(FenetreEDITDFC, EnvoiDirectALaDGIPuisUnSecondDuJour) {
  Deposer();
  // The key figures' formula errors (the booklet has none of their groupings) come first.
  EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormErreurs", "FormEDITDFC", "FormGestionMessageErreur"}));
  // The file is filed in the creation folder, nothing left in the temporary one, its message logged.
  EXPECT_EQ(Fichiers("envois"), std::vector<std::string>{FichierDirect("DGI", 1)});
  EXPECT_TRUE(Fichiers("temp").empty());
  EXPECT_EQ(Executeur->Rapports, std::vector<std::string>{FichierDirect("DGI", 1)});
  EXPECT_GT(Executeur->LignesCompteRendu, 0u);
  ASSERT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Compteur(), "1");
  EXPECT_TRUE(Vu("La génération est terminée, confirmez-vous la création du fichier dans le répertoire " + Chemin("envois") +
                 " ?\r\n\r\nATTENTION !!! Le fichier n'est pas envoyé. Vous devrez effectuer l'envoi ultérieurement."));
  // The window's state and the reference shown are kept.
  EXPECT_EQ(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormEDITDFC' ORDER BY IF_INFO"),
            (std::vector<std::string>{"CheckBoxAR=FALSE", "CheckBoxEmail=FALSE", "CheckBoxEnvoieDeclClient=FALSE",
                                      "CheckBoxESSAI=FALSE", "CODE_DEST=DGI", "LISTE_ETAT=2033A"}));
  EXPECT_EQ(Lignes("SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = 'TDFC'"), std::vector<std::string>{"IS1"});
  // Nothing secured while the setting is off.
  EXPECT_TRUE(Lances.empty());
  // A file logged today: the dossier is published on the web platform as of its last declaration.
  EXPECT_EQ(Publications, std::vector<std::string>{"2|" + DateToStr(std::floor(Now()))});

  // The second file of the day takes the next number; the first sending's box is free now.
  Executeur->SurFenetre = [](TFormEDITDFC& f) {
    EXPECT_FALSE(f.CheckBoxPremEnvoi->isChecked());
    EXPECT_TRUE(f.CheckBoxPremEnvoi->isEnabled());
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  };
  Deposer();
  EXPECT_EQ(Fichiers("envois"), (std::vector<std::string>{FichierDirect("DGI", 1), FichierDirect("DGI", 2)}));
  EXPECT_EQ(Journal().size(), 2u);
  EXPECT_EQ(Compteur(), "2");
}

// A dossier without an address files with the stand-in "Aucun@Aucun" shown, which is never stored as its address;
// an address typed in its place is.
TEST_F(FenetreEDITDFC, AdresseDuDossierVideResteVide) {
  Sql("UPDATE DOSSIER SET DOS_ADR_EMAIL = '' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  Deposer();
  EXPECT_EQ(Fichiers("envois"), std::vector<std::string>{FichierDirect("DGI", 1)});
  EXPECT_EQ(Lignes("SELECT DOS_ADR_EMAIL FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"), std::vector<std::string>{""});
  Executeur->SurFenetre = [](TFormEDITDFC& F) {
    EXPECT_EQ(F.EditEMailDossier->text().toStdString(), "Aucun@Aucun");
    F.EditEMailDossier->selectAll();
    QTest::keyClicks(F.EditEMailDossier, " compta@martin.fr ");
    QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  };
  Deposer();
  EXPECT_EQ(Lignes("SELECT DOS_ADR_EMAIL FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{"compta@martin.fr"});
}

// The wait window names the file being written and the state whose contents are computed.
TEST_F(FenetreEDITDFC, AttenteNommeLeFichier) {
  std::vector<std::string> titres, textes;
  TAttente::DefinirFabrique(test::NoterTitresAttente(titres));
  Deposer();
  TAttente::DefinirFabrique(test::NoterTextesAttente(textes));
  Deposer();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_NE(std::find(titres.begin(), titres.end(), "Création du fichier " + FichierDirect("DGI", 1) + "..."), titres.end());
  EXPECT_NE(std::find(textes.begin(), textes.end(),
                      "Création du fichier " + FichierDirect("DGI", 2) + "... / Génération du contenu des états C2033A..."),
            textes.end());
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Création du fichier " + FichierDirect("DGI", 2) + "... / Patientez génération des états..."),
            textes.end());
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Création du fichier " + FichierDirect("DGI", 2) + "... / Ecriture de l'état 2033A..."),
            textes.end());
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Création du fichier " + FichierDirect("DGI", 2) + "... / Génération de l'en-tête du fichier..."),
            textes.end());
}

TEST_F(FenetreEDITDFC, FichierNonGardeRetireAvecSesLignes) {
  struct TCas {
    const char* Nom;
    int Rapport, Confirmation;
    const char* CompteurAttendu;
  } cas[] = {{"rapport non continué", mrCancel, mrYes, "7"}, {"confirmation refusée", mrOk, mrNo, "1"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
    ParametreCabinet("CAB_NUM_GEN_JOUR", Variant(7));
    Executeur->ReponseRapport = c.Rapport;
    Dialogue->Reponse = [&c](const std::string& m) { return m.rfind("La génération est terminée", 0) == 0 ? c.Confirmation : mrYes; };
    Deposer();
    EXPECT_TRUE(Fichiers("envois").empty());
    EXPECT_TRUE(Fichiers("temp").empty());
    EXPECT_TRUE(Journal().empty());
    // The counter is consumed once the report was continued, even when the file was then refused.
    EXPECT_EQ(Compteur(), c.CompteurAttendu);
  }
}

TEST_F(FenetreEDITDFC, ModeControleSansFenetre) {
  // Control mode: the run starts unseen and "Aucune erreur." is an error; the report offers no Continue.
  Executeur->ReponseRapport = mrCancel;
  Deposer("M");
  EXPECT_EQ(std::count(Executeur->Formes.begin(), Executeur->Formes.end(), "FormEDITDFC"), 0);
  EXPECT_EQ(std::count(Executeur->Formes.begin(), Executeur->Formes.end(), "FormGestionMessageErreur"), 1);
  EXPECT_EQ(Executeur->Erreurs, std::vector<std::string>{"Aucune erreur."});
  EXPECT_EQ(Executeur->ContinuerOffert, std::vector<bool>{false});
  EXPECT_EQ(Executeur->LignesCompteRendu, 0u);
  EXPECT_TRUE(Fichiers("envois").empty());
  // Nothing logged in control mode.
  EXPECT_TRUE(Journal().empty());

  // The hidden key lets the report continue despite errors.
  TFormEDITDFC f;
  f.CtrlEDI = "E";
  f.PasMillesime = 2025;
  // F12 outside a remote session, F2 in one: the hidden settings' key does nothing here.
  const bool distante = ToucheSupport() == 113;
  QTest::keyClick(&f, distante ? Qt::Key_F12 : Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(f.ActivationContinuer);
  QTest::keyClick(&f, distante ? Qt::Key_F2 : Qt::Key_F12, Qt::ControlModifier);
  EXPECT_TRUE(f.ActivationContinuer);
  Executeur->ReponseRapport = mrOk;
  f.AfficherFeuilleEDITDFC();
  EXPECT_EQ(Executeur->ContinuerOffert.back(), true);
  EXPECT_GT(Executeur->LignesCompteRendu, 0u);
  EXPECT_EQ(Fichiers("envois").size(), 1u);
}

// The forms year 2027 (control mode only): its release numbers, no saved state; no state of that year, no file,
// and the run still ends.
TEST_F(FenetreEDITDFC, Millesime2027EnControle) {
  TFormEDITDFC f;
  f.CtrlEDI = "M";
  f.PasMillesime = 2027;
  f.AfficherFeuilleEDITDFC();
  EXPECT_EQ(f.Generation().NumRelease, "2701");
  EXPECT_EQ(f.Generation().NumReleaseEnvoiDirectOGA, "2701");
  EXPECT_TRUE(f.FermeeParLaGeneration);
  EXPECT_TRUE(Lignes("SELECT IF_INFO FROM INFOS_FENETRE").empty());
  EXPECT_TRUE(Fichiers("envois").empty());
  EXPECT_TRUE(Executeur->Rapports.empty());
  EXPECT_TRUE(Publications.empty());
}

TEST_F(FenetreEDITDFC, ModeleDuMailClient) {
  struct TCas {
    const char* Nom;
    const char* Lignes;
    bool Attendu;
  } cas[] = {
      {"un modèle", "('CEDI', '1', 'Dépôt [PERIODE]', 'Le [DATE] pour [SIREN]')", true},
      {"objet vide", "('CEDI', '1', '', 'Le [DATE]')", false},
      {"deux modèles", "('CEDI', '1', 'A', 'B'), ('CEDI', '1', 'C', 'D')", false},
      {"autre fonction", "('RGIS', '1', 'A', 'B')", false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM LETTRE_MAIL", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO LETTRE_MAIL (FONC_CODE, CAB_CODE, LM_OBJET, LM_TEXTE) VALUES ") + c.Lignes, "DB_C_COMMUN");
    std::string objet, texte;
    EXPECT_EQ(TFormEDITDFC::LireModeleMail(objet, texte), c.Attendu);
  }
  TFormEDITDFC f;
  f.MaskEditDate->setText("15/05/2026");
  f.MaskEditHeure->setText("10:30");
  std::string texte = std::string("[DATE] [HEURE] [PERIODE] [TYPE_DECLARATION] [RAISON_SOCIALE] [CODE_DOS_PRAXOVA] [SIREN] [DATE]") + '\0';
  f.RemplacerBalisesMail(texte);
  EXPECT_EQ(texte, "15/05/2026 10:30 2026 EDI-TDFC Martin SA " + CodeDossierEnCours() + " 552100554 15/05/2026");
}

TEST_F(FenetreEDITDFC, DeuxEnvoisDirectsPuisLePartenaire) {
  Destinataire("O02", "OGA", "D", "centre@oga.fr");
  Destinataire("C01", "CEC", "", "");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CODE_DEST=DGI'), ('FormEDITDFC', 'CODE_DEST=O02'), "
      "('FormEDITDFC', 'CODE_DEST=C01'), ('FormEDITDFC', 'CheckBoxEmail=TRUE')");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDITDFC::CleRegistre, "SecurisationFichierDGI", "TRUE");
  std::ofstream(Chemin("prog/" + std::string(TGenerationTDFC::ProgrammeSecurisation))) << "";
  Deposer();
  // From the last code to the first among the direct ones, then the partner's file without recipient code.
  ASSERT_EQ(Executeur->Rapports.size(), 3u);
  EXPECT_EQ(Executeur->Rapports[0], FichierDirect("O02", 1));
  EXPECT_EQ(Executeur->Rapports[1], FichierDirect("DGI", 2));
  EXPECT_EQ(Executeur->Rapports[2].find(RepertoireDossierEnCours() + "_"), 0u);
  EXPECT_EQ(Executeur->Rapports[2].substr(Executeur->Rapports[2].size() - 4), ".ca5");
  EXPECT_EQ(Executeur->Rapports[2].find("C01"), std::string::npos);
  EXPECT_EQ(Fichiers("envois").size(), 3u);
  // The centre's own address; the tax office has none: the portal mailbox.
  const std::string nom = "télé déclaration 2025 " + RepertoireDossierEnCours();
  EXPECT_EQ(Envois, (std::vector<std::string>{nom + "|centre@oga.fr|" + FichierDirect("O02", 1),
                                              nom + "|portail@edi.fr|" + FichierDirect("DGI", 2),
                                              nom + "|portail@edi.fr|" + Executeur->Rapports[2]}));
  // Only the tax office's direct file is secured.
  ASSERT_EQ(Lances.size(), 1u);
  EXPECT_EQ(Lances[0][1], "/NOM_FICHIER=" + Chemin("envois/" + FichierDirect("DGI", 2)));
  EXPECT_EQ(Compteur(), "3");
}

TEST_F(FenetreEDITDFC, EnvoiEchoueEtCopieAuClient) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CheckBoxEmail=TRUE'), "
      "('FormEDITDFC', 'CheckBoxEnvoieDeclClient=TRUE')");
  EnvoiReussi = false;
  Deposer();
  // Not sent: neither the file nor its log rows stay, no client copy; the counter still moves.
  EXPECT_EQ(Envois.size(), 1u);
  EXPECT_TRUE(Fichiers("envois").empty());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(MailsClient.empty());
  EXPECT_EQ(Compteur(), "1");

  EnvoiReussi = true;
  Deposer();
  EXPECT_EQ(Fichiers("envois").size(), 1u);
  EXPECT_EQ(Journal().size(), 1u);
  // No template for the firm: the built-in subject and text, the report's PDF.
  EXPECT_EQ(MailsClient, std::vector<std::string>{"client@exemple.fr|télé déclaration 2025|Votre déclaration EDI-TDFC a été "
                                                  "envoyée par " + RaisonSocialeCabinet() + "|.pdf"});
}

// The key figures go to the suite's import program, started from its argument list; without it, its message.
TEST_F(FenetreEDITDFC, TransfertDesChiffresCles) {
  Executeur->SurFenetre = [](TFormEDITDFC& f) {
    f.CheckBoxTransfertCC->setChecked(true);
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  };
  Deposer();
  EXPECT_TRUE(Vu("Le programme QUIB-CLIENT n'est pas accessible de ce poste !\r\nLe transfert des chiffres clés ne peut être "
                 "effectué !"));
  EXPECT_TRUE(Lances.empty());

  std::filesystem::create_directories(Chemin("ged"));
  std::ofstream(Chemin("ged/" + std::string(TFormEDITDFC::ProgrammeChiffresCles))) << "";
  // The firm-client program installed there gives the document-management folder.
  std::ofstream(Chemin(std::string("ged/") + ExecutableClientSQL)) << "";
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "\"" + Chemin("ged") + "/\"");
  ASSERT_EQ(RepertoireExecutablesGED(true), Chemin("ged"));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "DocoraServeur", "srv-ged");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "DocoraBase", "base-ged");
  Deposer();
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "");
  RepertoireExecutablesGED(true);
  ASSERT_EQ(Lances.size(), 1u);
  const std::vector<std::string>& a = Lances[0];
  ASSERT_GE(a.size(), 6u);
  EXPECT_EQ(a.front(), Chemin("ged/" + std::string(TFormEDITDFC::ProgrammeChiffresCles)));
  EXPECT_EQ(a[1], "-USER=" + CodeCollaborateur());
  const std::vector<std::string> fin(a.end() - 4, a.end());
  EXPECT_EQ(fin, (std::vector<std::string>{"-SERVEUR=srv-ged", "-BASE=base-ged", "-FICHIEREDI=" + Chemin("envois/" + FichierDirect("DGI", 2)),
                                           "-ADR_CODE=" + CodeDossierEnCours()}));
}

TEST_F(FenetreEDITDFC, PartenaireManquantEtControlesEchoues) {
  Destinataire("C01", "CEC", "", "");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CODE_DEST=C01'), ('FormEDITDFC', 'CODE_DEST=DGI')");
  Sql("DELETE FROM TRANSFERT_EDILIASSE", "DB_C_COMPTA");
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE) VALUES (8, 'A', 'SA'), (9, 'B', 'SA')", "DB_C_COMPTA");
  Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '0'");
  bool ouverte = true;
  Executeur->SurFenetre = [&](TFormEDITDFC& f) {
    EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "!!!!! NON RENSEIGNE !!!!!");
    EXPECT_FALSE(f.BitBtnOkClick());
    ouverte = !f.FermeeParLaGeneration;
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetDestination);
    // A failed check writes nothing and puts the opening's address back.
    Sql("DELETE FROM INFOS_FENETRE");
    f.EditEMailDossier->setText("");
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.EditEMailDossier->text().toStdString(), "client@exemple.fr");
  };
  Deposer();
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(Vu("Il faut sélectionner un partenaire EDI !"));
  EXPECT_TRUE(Vu("L'adresse E-mail du dossier est incorrecte !"));
  EXPECT_TRUE(Lignes("SELECT IF_INFO FROM INFOS_FENETRE").empty());
  // The tax office's direct file was made before the partner's was refused.
  EXPECT_EQ(Fichiers("envois"), std::vector<std::string>{FichierDirect("DGI", 1)});
}

// The direct files made before the partner was found missing leave the choice: the run done again once a partner
// is chosen makes the partner's file only, the tax office is not filed with twice.
TEST_F(FenetreEDITDFC, PartenaireChoisiApresLesEnvoisDirects) {
  Destinataire("C01", "CEC", "", "");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CODE_DEST=C01'), ('FormEDITDFC', 'CODE_DEST=DGI')");
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE) VALUES (9, 'B', 'SA')", "DB_C_COMPTA");
  Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '0'");
  Executeur->SurFenetre = [&](TFormEDITDFC& f) {
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.Choix().Choisis, std::set<std::string>{"C01"});
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '3'");
    f.EditINFOTRANS->setText("Relais EDI");
    EXPECT_TRUE(f.BitBtnOkClick());
  };
  Deposer();
  ASSERT_EQ(Executeur->Rapports.size(), 2u);
  EXPECT_EQ(Executeur->Rapports[0], FichierDirect("DGI", 1));
  EXPECT_EQ(Executeur->Rapports[1].find("DGI"), std::string::npos);
  EXPECT_EQ(Fichiers("envois").size(), 2u);
}

// A failed check leaves the user on the control it names, the last one shown when several failed.
TEST_F(FenetreEDITDFC, ControlesEchouesDonnentLeFocus) {
  Executeur->SurFenetre = [&](TFormEDITDFC& f) {
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.EditRefFiscale->setText("XYZ1");
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.focusWidget(), f.EditRefFiscale);
    // The reference and then the CVAE reference: the second is where the user is left.
    f.EditRefFiscaleCVAE->setText("CVAEX");
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.focusWidget(), f.EditRefFiscaleCVAE);
    f.EditRefFiscale->setText("IS1");
    f.EditRefFiscaleCVAE->setText("CVAE1");
    f.EditCheminCreation->setText(QString::fromStdString(Chemin("absent")));
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetDestination);
    EXPECT_EQ(f.focusWidget(), f.BitBtnChemin);
    f.hide();
  };
  Deposer();
  EXPECT_TRUE(Vu("Référence d'obligation fiscale CVAE incorrecte !"));
  EXPECT_TRUE(Vu("Le chemin de création n'est pas valide !"));
}

// Entries not validated: a dossier whose locking mode is the firm's ("C") takes the firm's mode, here "Aucun"
// ("0"), which only asks; its own "2" refuses.
TEST_F(FenetreEDITDFC, EcrituresNonValideesSelonLeModeDeBlocageDuCabinet) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), annee, mois, jour);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, 'OD', %d, %d)", annee, mois));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG) "
      "VALUES (1, 1, 1, 1, '512000', 100, 0)");
  ParametreCabinet("CAB_BLOCAGE_EDI", Variant(std::string("0")));
  const std::string question =
      "ATTENTION ! Il existe des écritures non validées pour la période demandée !\r\nVoulez-vous continuer ?";
  const std::string refus = "GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période demandée !";
  Dialogue->Reponse = [&](const std::string& Message) { return Message == question ? mrNo : mrYes; };
  for (const char* mode : {"C", "2"}) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_BLOCAGE_EDI = '") + mode + "'");
    Dialogue->Messages.clear();
    Executeur->SurFenetre = [&](TFormEDITDFC& f) {
      f.show();
      f.activateWindow();
      QApplication::processEvents();
      EXPECT_FALSE(f.BitBtnOkClick());
      f.hide();
    };
    Deposer();
    EXPECT_EQ(Vu(question), std::string(mode) == "C") << mode;
    EXPECT_EQ(Vu(refus), std::string(mode) == "2") << mode;
  }
}

TEST_F(FenetreEDITDFC, OuverturesRefusees) {
  // An unbalanced balance: its warning, no window.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('401000', 'Fournisseurs', 'N')");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('401000', 'G', 0, 100)");
  Deposer();
  EXPECT_TRUE(Vu("ATTENTION ! La balance n'est pas équilibrée ! Veuillez effectuer une analyse de ce dossier !"));
  EXPECT_TRUE(Executeur->Formes.empty());
  Sql("DELETE FROM BALANCE");

  // A firm the commons no longer know.
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string code = c.CAB_CODE;
  c.CAB_CODE = "ZZ";
  Sql("UPDATE CABINET SET CAB_CODE = 'Y1' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  try {
    Deposer();
    ADD_FAILURE() << "ouverture acceptée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Code cabinet \"ZZ\" introuvable !");
  }
  Sql("UPDATE CABINET SET CAB_CODE = '1' WHERE CAB_CODE = 'Y1'", "DB_C_COMMUN");
  c.CAB_CODE = code;
  EXPECT_TRUE(Executeur->Formes.empty());
}

TEST_F(FenetreEDITDFC, ValeursALOuvertureEtSaisies) {
  Sql("INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES ('TDFC', 'ISGROUPE12')");
  Executeur->SurFenetre = [this](TFormEDITDFC& f) {
    EXPECT_EQ(f.EditRefFiscale->text().toStdString(), "IS12");
    EXPECT_EQ(f.EditRefFiscaleCVAE->text().toStdString(), "CVAE1");
    EXPECT_EQ(f.EditSIRET->text().toStdString(), "55210055400013");
    EXPECT_EQ(f.EditRegime->text().toStdString(), "IS");
    EXPECT_EQ(f.EditMillesime->text().toStdString(), "2025");
    // No filing of that year yet: the first-sending box is ticked and locked.
    EXPECT_TRUE(f.CheckBoxPremEnvoi->isChecked());
    EXPECT_FALSE(f.CheckBoxPremEnvoi->isEnabled());
    EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "Relais EDI - SAS");
    // Letters cannot be typed in the forms year; a year such as 1 is accepted on leaving it, an empty one not.
    f.EditMillesime->clear();
    QTest::keyClicks(f.EditMillesime, "2a0b2");
    EXPECT_EQ(f.EditMillesime->text().toStdString(), "202");
    f.EditMillesime->setText("1");
    EXPECT_TRUE(f.EditMillesimeExit());
    f.EditMillesime->setText("");
    EXPECT_FALSE(f.EditMillesimeExit());
    EXPECT_TRUE(Vu("Erreur dans la saisie du millésime !"));
    struct TCas {
      QLineEdit* Champ;
      const char* Saisie;
      const char* Message;
    } cas[] = {{f.MaskEditDate, "", "Aucune date n'a été saisie!"}, {f.MaskEditDate, "32/13/2026", "Date incorrecte !"},
               {f.MaskEditHeure, "", "Aucune heure n'a été saisie!"}, {f.MaskEditHeure, "25:00", "Heure incorrecte !"}};
    for (const TCas& c : cas) {
      Dialogue->Messages.clear();
      c.Champ->setText(c.Saisie);
      EXPECT_FALSE(c.Champ == f.MaskEditDate ? f.MaskEditDateExit() : f.MaskEditHeureExit()) << c.Saisie;
      EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{c.Message});
    }
    f.MaskEditHeure->setText("09:30");
    EXPECT_TRUE(f.MaskEditHeureExit());
    // Digits only, "__:__" while empty; an hour of one digit is read.
    f.MaskEditHeure->clear();
    EXPECT_EQ(f.MaskEditHeure->displayText().toStdString(), "__:__");
    f.MaskEditHeure->setCursorPosition(0);
    QTest::keyClicks(f.MaskEditHeure, "0x9h3m0");
    EXPECT_EQ(f.MaskEditHeure->text().toStdString(), "09:30");
    f.MaskEditHeure->setText("9:30");
    EXPECT_TRUE(f.MaskEditHeureExit()) << f.MaskEditHeure->text().toStdString();
    f.MaskEditDate->clear();
    EXPECT_EQ(f.MaskEditDate->displayText().toStdString(), "__/__/____");
    // "Etat générer:" is there, never shown.
    EXPECT_EQ(f.LabelEtatGenerer->text().toStdString(), "Etat générer:");
    EXPECT_TRUE(f.EditEtatGenerer->isHidden());
    EXPECT_TRUE(f.LabelEtatGenerer->isHidden());
    // A run with the reference as shown keeps the stored group reference.
    f.MaskEditDate->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", Now())));
    f.EditMillesime->setText("2025");
    EXPECT_TRUE(f.EditMillesimeExit());
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(f.FermeeParLaGeneration);
  };
  Deposer();
  EXPECT_EQ(Fichiers("envois").size(), 1u);
  EXPECT_EQ(Lignes("SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = 'TDFC'"), std::vector<std::string>{"ISGROUPE12"});
}

// "Aperçu de l'état": a click on a state shows its layout's thumbnail beside the list; a key or a click closes it.
TEST_F(FenetreEDITDFC, ApercuDeLEtat) {
  InstallerImpressionVREQt();
  InitialiserImprimantesQt();
  Executeur->SurFenetre = [](TFormEDITDFC& f) {
    f.show();
    QListWidget* liste = f.CadreListes->ListBoxCerfasSelect;
    ASSERT_GT(liste->count(), 0);
    f.PageControl->setCurrentWidget(f.TabSheetEtats);
    QApplication::processEvents();
    const QPoint ligne = liste->visualItemRect(liste->item(0)).center();
    // Unticked, no thumbnail.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne);
    EXPECT_TRUE(f.Apercu.isNull());
    f.CheckBoxApercu->setChecked(true);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne);
    ASSERT_FALSE(f.Apercu.isNull());
    EXPECT_EQ(f.Apercu->size(), QSize(210, 296));
    EXPECT_EQ(f.Apercu->windowTitle().toStdString(), "Prévisualisation");
    const QImage image = f.Apercu->BitMap;
    ASSERT_FALSE(image.isNull());
    // The label of size 2: its black frame, its grey shadow.
    EXPECT_EQ(image.size(), QSize(210, 296));
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(209, 10), qRgb(0x80, 0x80, 0x80));
    // Placed three quarters along the list, six lines down.
    const QPoint origine = liste->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(f.Apercu->pos(), QPoint(origine.x() + qRound(liste->width() * 0.75),
                                      origine.y() + 6 * liste->visualItemRect(liste->item(0)).height()));
    QTest::keyClick(f.Apercu.data(), Qt::Key_A);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.Apercu.isNull());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne);
    ASSERT_FALSE(f.Apercu.isNull());
    QTest::mouseClick(f.Apercu.data(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.Apercu.isNull());
    f.hide();
  };
  Deposer();
  // The balance and the report editions have no layout to show.
  for (const auto& [vre, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"BALANC", ""}, {"*tiqrBalance.x", ""}, {"2033A-1.VRE;2033B-1.VRE", "2033A-1"}})
    EXPECT_EQ(LayoutApercuEtat(vre), attendu) << vre;
}

// The firm's only partner becomes the dossier's at opening, also in a dossier whose parameter table has no row yet.
TEST_F(FenetreEDITDFC, SeulPartenaireDuCabinet) {
  for (const char* aucun : {"UPDATE PARAMETRE SET PAR_INFO_TRANS = '0'", "DELETE FROM PARAMETRE"}) {
    SCOPED_TRACE(aucun);
    Sql(aucun);
    TFormEDITDFC f;
    f.PasMillesime = 2025;
    f.InitialiserFenetre();
    EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "Relais EDI - SAS");
    EXPECT_EQ(Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE"), std::vector<std::string>{"3"});
  }
}

TEST_F(FenetreEDITDFC, DossierDeCreationGardeAuRegistre) {
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_EMET = '' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  {
    TFormEDITDFC f;
    f.EditCheminCreation->setText(QString::fromStdString(Chemin("ailleurs")));
  }
  TFormEDITDFC f;
  EXPECT_EQ(f.EditCheminCreation->text().toStdString(), Chemin("ailleurs"));
  EXPECT_EQ(f.SecurisationFichier, "FALSE");
}

// The portal mailbox: the firm's, else the default mailbox set on the workstation, else the portal's own.
TEST_F(FenetreEDITDFC, BoitePortailParDefautReglable) {
  std::string boite;
  Executeur->SurFenetre = [&](TFormEDITDFC& f) { boite = f.EMailPortail; };
  Deposer();
  EXPECT_EQ(boite, "portail@edi.fr");
  ParametreCabinet("CAB_EMAIL_EDITDFC", Variant(std::string("")));
  Deposer();
  EXPECT_EQ(boite, "edi-tdfc@jedeclare.com");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDITDFC::CleRegistre, "EMailPortailDefaut", " depot@portail.fr ");
  Deposer();
  EXPECT_EQ(boite, "depot@portail.fr");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDITDFC::CleRegistre, "EMailPortailDefaut", "");
}

// Under a UI macro the file is filed in the creation folder with its log rows, and nothing more: no report, no
// question, no sending, the day's counter untouched.
TEST_F(FenetreEDITDFC, SousMacroLeFichierEstSeulementDepose) {
  KELMacro::DefinirLignes({"ATTENDRE"});
  struct TFinMacro {
    ~TFinMacro() { KELMacro::Liberer(); }
  } fin;
  ASSERT_TRUE(KELMacro::MacroEnCours());
  Deposer();
  EXPECT_TRUE(Executeur->Rapports.empty());
  EXPECT_EQ(Fichiers("envois"), std::vector<std::string>{FichierDirect("DGI", 1)});
  EXPECT_TRUE(Fichiers("temp").empty());
  EXPECT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Compteur(), "7");
  EXPECT_TRUE(Envois.empty());
  EXPECT_FALSE(Vu("La génération est terminée, confirmez-vous l'envoi du fichier ?"));
}

// The certifying firm: a management centre's firm with its approval number chooses it among the accounting firms,
// saved at once, and unticking the box clears it; another firm never keeps one.
TEST_F(FenetreEDITDFC, CabinetViseur) {
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const char type = c.CAB_TYPE;
  struct TRetour {
    TEnregCabinet& C;
    char T;
    ~TRetour() { C.CAB_TYPE = T; }
  } retour{c, type};
  c.CAB_TYPE = 'O';
  ParametreCabinet("CAB_NUM_AGR_OGA", Variant(std::string("1234567")));
  const auto visa = [] { return Lignes("SELECT PAR_VISA_DIFF_CAB FROM PARAMETRE"); };
  {
    TFormEDITDFC f;
    f.PasMillesime = 2025;
    f.InitialiserFenetre();
    EXPECT_TRUE(f.CheckBoxVisaCabinet->isEnabled());
    EXPECT_FALSE(f.CheckBoxVisaCabinet->isChecked());
    EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "!!!!! NON RENSEIGNE !!!!!");
    EXPECT_FALSE(f.BitBtnVisaCabinet->isEnabled());
    QTest::mouseClick(f.CheckBoxVisaCabinet, Qt::LeftButton);
    ASSERT_TRUE(f.BitBtnVisaCabinet->isEnabled());
    // No accounting firm among the recipients.
    QTest::mouseClick(f.BitBtnVisaCabinet, Qt::LeftButton);
    EXPECT_TRUE(Vu("Aucun destinataire à affecter !"));
    Destinataire("CEC1", "CEC", "P", "");
    Executeur->Reponses["FormChoixEnreg"] = mrOk;
    QTest::mouseClick(f.BitBtnVisaCabinet, Qt::LeftButton);
    EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "CEC1 - Dest CEC1");
    EXPECT_EQ(visa(), std::vector<std::string>{"CEC1"});
  }
  {
    // Reopened: the stored firm is shown, ticked; unticked, it is cleared.
    TFormEDITDFC f;
    f.PasMillesime = 2025;
    f.InitialiserFenetre();
    EXPECT_TRUE(f.CheckBoxVisaCabinet->isChecked());
    EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "CEC1 - Dest CEC1");
    EXPECT_EQ(f.LabelVisaCabinet->toolTip().toStdString(), "CEC1");
    QTest::mouseClick(f.CheckBoxVisaCabinet, Qt::LeftButton);
    EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "!!!!! NON RENSEIGNE !!!!!");
    EXPECT_FALSE(f.BitBtnVisaCabinet->isEnabled());
    EXPECT_EQ(visa(), std::vector<std::string>{""});
  }
  // A firm that is no management centre: the box stays off and a stored firm is dropped.
  Sql("UPDATE PARAMETRE SET PAR_VISA_DIFF_CAB = 'CEC1'");
  c.CAB_TYPE = 'C';
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  EXPECT_FALSE(f.CheckBoxVisaCabinet->isEnabled());
  EXPECT_EQ(visa(), std::vector<std::string>{""});
}

// A dossier whose parameter table has no row yet, and two partners so that the opening chooses none: the certifying
// firm chosen is kept all the same, and shown at the next opening.
TEST_F(FenetreEDITDFC, CabinetViseurSansLigneDeParametres) {
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  struct TRetour {
    TEnregCabinet& C;
    char T;
    ~TRetour() { C.CAB_TYPE = T; }
  } retour{c, c.CAB_TYPE};
  c.CAB_TYPE = 'O';
  ParametreCabinet("CAB_NUM_AGR_OGA", Variant(std::string("1234567")));
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS) VALUES (4, 'SA', 'Autre relais')", "DB_C_COMPTA");
  Sql("DELETE FROM PARAMETRE");
  Destinataire("CEC1", "CEC", "P", "");
  Executeur->Reponses["FormChoixEnreg"] = mrOk;
  {
    TFormEDITDFC f;
    f.PasMillesime = 2025;
    f.InitialiserFenetre();
    ASSERT_TRUE(Lignes("SELECT PAR_VISA_DIFF_CAB FROM PARAMETRE").empty());
    QTest::mouseClick(f.CheckBoxVisaCabinet, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnVisaCabinet, Qt::LeftButton);
    EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "CEC1 - Dest CEC1");
  }
  EXPECT_EQ(Lignes("SELECT PAR_VISA_DIFF_CAB FROM PARAMETRE"), std::vector<std::string>{"CEC1"});
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  EXPECT_TRUE(f.CheckBoxVisaCabinet->isChecked());
  EXPECT_EQ(f.LabelVisaCabinet->text().toStdString(), "CEC1 - Dest CEC1");
}

// The first filing's reference, which the OG attestation request takes up, is kept in a dossier whose parameter
// table has no row yet (two partners: the opening chooses none; the DGI's direct sending needs none).
TEST_F(FenetreEDITDFC, ReferenceOrigineSansLigneDeParametres) {
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS) VALUES (4, 'SA', 'Autre relais')", "DB_C_COMPTA");
  Sql("DELETE FROM PARAMETRE");
  Deposer();
  ASSERT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Lignes("SELECT PAR_NUM_ORIG_LIASSE FROM PARAMETRE"), Journal());
}

// The corrective filing and the OG attestation request are offered with an OGA recipient only, the box unticked when
// they go; the motive follows the box. "Validation ecr..." opens the entry validation, then the recipients are read again.
TEST_F(FenetreEDITDFC, RectificativeEtValidation) {
  Destinataire("OGA1", "OGA", "P", "");
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  EXPECT_TRUE(f.CadreRectificative->isHidden());
  EXPECT_TRUE(f.CadreAttestationOG->isHidden());
  f.CheckBoxTousDest->click();
  const auto cocherOGA = [&f] {
    int oga = -1;
    for (int l = 0; l < f.GrilleDestinataires->rowCount(); ++l)
      if (f.GrilleDestinataires->item(l, 0)->text() == "OGA1") oga = l;
    ASSERT_GE(oga, 0);
    f.GrilleDestinataires->setCurrentCell(oga, 0);
    f.CocherDestinataire();
  };
  cocherOGA();
  EXPECT_FALSE(f.CadreRectificative->isHidden());
  EXPECT_FALSE(f.CadreAttestationOG->isHidden());
  EXPECT_FALSE(f.EditMotif->isEnabled());
  f.CheckBoxRectificative->setChecked(true);
  EXPECT_TRUE(f.EditMotif->isEnabled());
  EXPECT_EQ(f.EditMotif->maxLength(), 50);
  // The centre unchosen: the frame goes and takes its tick with it, the centre chosen again offers it unticked.
  cocherOGA();
  EXPECT_TRUE(f.CadreRectificative->isHidden());
  EXPECT_FALSE(f.CheckBoxRectificative->isChecked());
  EXPECT_FALSE(f.EditMotif->isEnabled());
  cocherOGA();
  EXPECT_FALSE(f.CadreRectificative->isHidden());
  EXPECT_FALSE(f.CheckBoxRectificative->isChecked());

  const auto validation = TFormEDITDFC::AfficherValidationEcritures;
  std::vector<std::string> validations;
  TFormEDITDFC::AfficherValidationEcritures = [&](QWidget*, TDateTime Fin) { validations.push_back(DateToStr(Fin)); };
  struct TRetour {
    std::function<void(QWidget*, TDateTime)> V;
    ~TRetour() { TFormEDITDFC::AfficherValidationEcritures = V; }
  } retour{validation};
  f.GrilleDestinataires->setRowCount(0);
  QTest::mouseClick(f.BitBtnValidation, Qt::LeftButton);
  EXPECT_EQ(validations, std::vector<std::string>{DateToStr(FinExercice())});
  EXPECT_GT(f.GrilleDestinataires->rowCount(), 0);
}

// The foreign dossier's notice follows the dossier's country each time the recipients are loaded.
TEST_F(FenetreEDITDFC, AvisDossierEtranger) {
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const std::string origine = d.DOS_PAYS;
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  for (const auto& [pays, montre] : std::vector<std::pair<std::string, bool>>{{"BE", true}, {"FR", false}, {"", false}, {" DE ", true}}) {
    SCOPED_TRACE(pays);
    d.DOS_PAYS = pays;
    f.CheckBoxTousDest->click();
    EXPECT_EQ(!f.CadreEtranger->isHidden(), montre);
  }
  d.DOS_PAYS = origine;
}

// The CVAE frame shows while a CVAE form is transmitted; its N-1 choice keeps the CVAE forms only and the run
// computes and declares the previous exercise. The frame gone with the form, the N-1 choice no longer counts.
TEST_F(FenetreEDITDFC, CVAEDeLExerciceAnterieur) {
  Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 1, 1)));
  Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  Sql("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_IF, ETA_IMP, ETA_RF, PR_CODE, ETA_EDI, ETA_INDICE, "
      "ETA_TYPE_REPETABILITE, ETA_TYPE_DEST, ETA_COMMENTAIRE, ETA_DETAIL, ETA_OPTIONNEL) VALUES ('C2033E', 'Valeur ajoutée', "
      "'2033E-1.VRE', '2033E', '*', '*', '*', '*', TRUE, '0', 'N', 'DOCMEB', '', FALSE, '0')",
      "DB_C_PLAQVR");
  Layout("2033E", {{"TOTAL", "2+3"}});
  Zones(2025, {{"2033E", "AC", "", "TOTAL", ""}});
  const auto choisirCVAE = [](TFormEDITDFC& f) {
    QListWidget* disponibles = f.CadreListes->ListBoxCerfasDeSelect;
    ASSERT_EQ(disponibles->count(), 1);
    disponibles->item(0)->setSelected(true);
    f.CadreListes->BitBtnSelectClick();
  };
  const auto anneeCVAE = [](TFormEDITDFC& f, int Annee) {
    f.ComboCVAE->setCurrentIndex(Annee);
    Q_EMIT f.ComboCVAE->activated(Annee);
  };
  Executeur->SurFenetre = [&](TFormEDITDFC& f) {
    f.show();
    f.PageControl->setCurrentWidget(f.TabSheetEtats);
    QApplication::processEvents();
    EXPECT_TRUE(f.GroupBoxCVAE->isHidden());
    EXPECT_EQ(f.CadreListes->ListBoxCerfasSelect->height(), 433);
    choisirCVAE(f);
    EXPECT_FALSE(f.GroupBoxCVAE->isHidden());
    // The frame under the shortened list, wholly inside the page; the reference upper case.
    QApplication::processEvents();
    EXPECT_EQ(f.CadreListes->ListBoxCerfasSelect->height(), 369);
    EXPECT_EQ(f.GroupBoxCVAE->y(), 400);
    const QRect cadre(f.GroupBoxCVAE->mapTo(f.TabSheetEtats, QPoint(0, 0)), f.GroupBoxCVAE->size());
    EXPECT_TRUE(f.TabSheetEtats->rect().contains(cadre)) << cadre.bottom() << " " << f.TabSheetEtats->height();
    const QRect colonne(f.CadreListes->ColonneTransmis->mapTo(f.TabSheetEtats, QPoint(0, 0)), f.CadreListes->ColonneTransmis->size());
    EXPECT_TRUE(f.TabSheetEtats->rect().contains(colonne)) << colonne.bottom() << " " << f.TabSheetEtats->height();
    f.EditRefFiscaleCVAE->clear();
    QTest::keyClicks(f.EditRefFiscaleCVAE, "cvae2");
    EXPECT_EQ(f.EditRefFiscaleCVAE->text().toStdString(), "CVAE2");
    anneeCVAE(f, 1);
    EXPECT_TRUE(f.Generation().CVAEAnterieur);
    ASSERT_EQ(f.CadreListes->ListBoxCerfasSelect->count(), 1);
    EXPECT_EQ(f.CadreListes->ListBoxCerfasSelect->item(0)->text().toStdString(), "Valeur ajoutée");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  };
  Deposer();
  const auto lire = [this](const std::string& Nom) {
    std::ifstream lu(Chemin("envois/" + Nom), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
  };
  ASSERT_EQ(Fichiers("envois").size(), 1u);
  const std::string anterieur = Fichiers("envois")[0];
  EXPECT_NE(lire(anterieur).find("CADTM'DTM+ZZZ:20230101:102'"), std::string::npos) << lire(anterieur);
  // Nothing of the window is kept after a filing of the previous exercise.
  EXPECT_TRUE(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormEDITDFC'").empty());

  // The CVAE form sent back: the frame goes and the next filing is of the current exercise.
  Executeur->SurFenetre = [&](TFormEDITDFC& f) {
    choisirCVAE(f);
    anneeCVAE(f, 1);
    f.CadreListes->ListBoxCerfasSelect->item(0)->setSelected(true);
    f.CadreListes->BitBtnDeSelectClick();
    EXPECT_TRUE(f.GroupBoxCVAE->isHidden());
    const QList<QListWidgetItem*> bilan = f.CadreListes->ListBoxCerfasDeSelect->findItems("Bilan simplifié", Qt::MatchExactly);
    ASSERT_EQ(bilan.size(), 1);
    bilan[0]->setSelected(true);
    f.CadreListes->BitBtnSelectClick();
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  };
  Deposer();
  const std::vector<std::string> fichiers = Fichiers("envois");
  ASSERT_EQ(fichiers.size(), 2u);
  const std::string courant = fichiers[0] == anterieur ? fichiers[1] : fichiers[0];
  EXPECT_NE(lire(courant).find("F-IDENTIF"), std::string::npos);
  EXPECT_EQ(lire(courant).find("CADTM'DTM+ZZZ:20230101:102'"), std::string::npos) << lire(courant);
}

// A firm filing through JeDeclare: the sending box reads so and is ticked, whatever the saved state said, and can be
// changed while the dossier has no account of its own there.
TEST_F(FenetreEDITDFC, EnvoiParLePortailJeDeclare) {
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CheckBoxEmail=FALSE')");
  Sql("UPDATE CABINET SET CAB_WS_JDC = TRUE WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  DataModuleBDDCommun().TableCABINET()->Close();
  struct TRetour {
    ~TRetour() {
      Sql("UPDATE CABINET SET CAB_WS_JDC = FALSE WHERE CAB_CODE = '1'", "DB_C_COMMUN");
      DataModuleBDDCommun().TableCABINET()->Close();
    }
  } retour;
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  EXPECT_EQ(f.CheckBoxEmail->text().toStdString(), "Envoi par Web Service à JeDeclare");
  EXPECT_TRUE(f.CheckBoxEmail->isChecked());
  EXPECT_TRUE(f.CheckBoxEmail->isEnabled());
}

// Ctrl+F10 saves the window state in a development run only.
TEST_F(FenetreEDITDFC, SauvegardeDeLaFenetreHorsDeveloppement) {
  ASSERT_FALSE(KELSysteme::EstEnvironnementDeveloppementActif());
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  QTest::keyClick(&f, Qt::Key_F10, Qt::ControlModifier);
  EXPECT_FALSE(Vu("Sauvegarde de la fenêtre effectuée !"));
  EXPECT_TRUE(Lignes("SELECT IF_INFO FROM INFOS_FENETRE").empty());
}

// A member of an integrated group: ticking off a declaration kind takes its states off both lists at once, ticking it
// again offers them anew, so that a state of a kind left out is never filed.
TEST_F(FenetreEDITDFC, TypesDeDeclarationRefontLesListes) {
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'F', DOS_GRP_NON_INTEGRE_FISC = FALSE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  Sql("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_IF, ETA_IMP, ETA_RF, PR_CODE, ETA_EDI, ETA_INDICE, "
      "ETA_TYPE_REPETABILITE, ETA_TYPE_DEST, ETA_COMMENTAIRE, ETA_DETAIL, ETA_OPTIONNEL) VALUES ('C2058ERM_1', 'Membre', "
      "'2058ERM-1.VRE', '', 'N', '*', '*', '*', TRUE, '0', 'N', 'DOCMEB', '', FALSE, '0')",
      "DB_C_PLAQVR");
  Layout("2058ERM", {{"TOTAL", "1+1"}});
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  const auto libelles = [&f] {
    std::vector<std::string> r;
    for (QListWidget* l : {f.CadreListes->ListBoxCerfasSelect, f.CadreListes->ListBoxCerfasDeSelect})
      for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().toStdString());
    std::sort(r.begin(), r.end());
    return r;
  };
  ASSERT_TRUE(f.CheckBoxFiscaleNormale->isEnabled());
  ASSERT_TRUE(f.CheckBoxSocieteMembre->isChecked());
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Bilan simplifié", "Décl. membre 2058ER"}));
  f.CheckBoxFiscaleNormale->click();
  EXPECT_EQ(libelles(), std::vector<std::string>{"Décl. membre 2058ER"});
  EXPECT_TRUE(std::none_of(f.Generation().ListeEtatTransmis.begin(), f.Generation().ListeEtatTransmis.end(),
                           [](const auto& e) { return e.second.TDFC == "2033A"; }));
  f.CheckBoxSocieteMembre->click();
  EXPECT_TRUE(libelles().empty());
  f.CheckBoxFiscaleNormale->click();
  EXPECT_EQ(libelles(), std::vector<std::string>{"Bilan simplifié"});
  ASSERT_EQ(f.Generation().ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(f.Generation().ListeEtatTransmis[0].second.TDFC, "2033A");
}

// The space bar in the recipients' grid ticks and unticks as "&Cocher" does. At opening the year choices and the
// origin number show with their boxes only, and stay disabled until their box is ticked.
TEST_F(FenetreEDITDFC, EspaceDansLaGrilleEtEnvoisSpeciaux) {
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const char type = c.CAB_TYPE;
  struct TRetour {
    TEnregCabinet& C;
    char T;
    ~TRetour() { C.CAB_TYPE = T; }
  } retour{c, type};
  Destinataire("CEC1", "CEC", "P", "");
  ParametreCabinet("CAB_NUM_AGR_OGA", Variant(std::string("1234567")));
  struct TCas {
    char Type;
    bool Attestation, Rapports;
  };
  for (const TCas& cas : {TCas{'O', true, true}, TCas{'C', false, false}, TCas{'E', false, false}}) {
    SCOPED_TRACE(cas.Type);
    c.CAB_TYPE = cas.Type;
    TFormEDITDFC f;
    f.PasMillesime = 2025;
    f.InitialiserFenetre();
    EXPECT_EQ(!f.CheckBoxAttestationOG->isHidden(), cas.Attestation);
    EXPECT_EQ(!f.EditNumOrigDeclFiscale->isHidden(), cas.Attestation);
    EXPECT_EQ(!f.LabelNumOrigDeclFiscale->isHidden(), cas.Attestation);
    EXPECT_EQ(!f.ComboCRM->isHidden(), cas.Rapports);
    // A firm of type "C" always shows the conformity review with its year.
    EXPECT_EQ(!f.ComboECF->isHidden(), cas.Rapports || cas.Type == 'C');
    EXPECT_EQ(!f.CheckBoxCRMECF->isHidden(), cas.Rapports || cas.Type == 'C');
    for (QWidget* w : std::initializer_list<QWidget*>{f.ComboCRM, f.ComboECF, f.EditNumOrigDeclFiscale, f.LabelNumOrigDeclFiscale})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    if (cas.Attestation) {
      f.CheckBoxAttestationOG->click();
      EXPECT_TRUE(f.EditNumOrigDeclFiscale->isEnabled());
      EXPECT_TRUE(f.LabelNumOrigDeclFiscale->isEnabled());
      f.CheckBoxCRMOGA->click();
      EXPECT_TRUE(f.ComboCRM->isEnabled());
      EXPECT_FALSE(f.EditNumOrigDeclFiscale->isEnabled());
      f.CheckBoxCRMOGA->click();
    }
  }
  TFormEDITDFC f;
  f.PasMillesime = 2025;
  f.InitialiserFenetre();
  f.CheckBoxTousDest->click();
  int cec = -1;
  for (int l = 0; l < f.GrilleDestinataires->rowCount(); ++l)
    if (f.GrilleDestinataires->item(l, 0)->text() == "CEC1") cec = l;
  ASSERT_GE(cec, 0);
  f.GrilleDestinataires->setCurrentCell(cec, 0);
  QTest::keyClick(f.GrilleDestinataires, Qt::Key_Space);
  EXPECT_EQ(f.Choix().Choisis.count("CEC1"), 1u);
  EXPECT_NE(f.Choix().Types.find('C'), std::string::npos);
  f.GrilleDestinataires->setCurrentCell(cec, 0);
  QTest::keyClick(f.GrilleDestinataires, Qt::Key_Space);
  EXPECT_EQ(f.Choix().Choisis.count("CEC1"), 0u);
  // The button's caption follows the current row as the user moves in the grid.
  int dgi = -1;
  for (int l = 0; l < f.GrilleDestinataires->rowCount(); ++l)
    if (f.GrilleDestinataires->item(l, 0)->text() == "DGI") dgi = l;
  ASSERT_GE(dgi, 0);
  ASSERT_EQ(f.Choix().Choisis.count("DGI"), 1u);
  for (const auto& [ligne, libelle] : {std::pair{dgi, "&Désélectionner"}, std::pair{cec, "&Sélectionner"}, std::pair{dgi, "&Désélectionner"}}) {
    f.GrilleDestinataires->setCurrentCell(ligne, 1);
    EXPECT_EQ(f.BitBtnCocher->text().toStdString(), libelle) << ligne;
  }
}

// The OG attestation asked for ("DGI + Expert-comptable", the default) goes to the run whichever tab is shown when
// the filing starts: the window opens on "Information", away from the choice.
TEST_F(FenetreEDITDFC, AttestationOGDemandeeDepuisChaqueOnglet) {
  Destinataire("OGA1", "OGA", "P", "");
  for (const bool destination : {false, true}) {
    SCOPED_TRACE(destination);
    Executeur->SurFenetre = [&](TFormEDITDFC& f) {
      f.show();
      QApplication::processEvents();
      f.CheckBoxTousDest->click();
      for (int l = 0; l < f.GrilleDestinataires->rowCount(); ++l)
        if (f.GrilleDestinataires->item(l, 0)->text() == "OGA1") f.GrilleDestinataires->setCurrentCell(l, 0);
      if (f.Choix().Choisis.count("OGA1") == 0) f.CocherDestinataire();
      ASSERT_NE(f.Choix().Types.find('O'), std::string::npos);
      EXPECT_EQ(f.ComboAttestationOG->currentIndex(), 1);
      if (destination) f.PageControl->setCurrentWidget(f.TabSheetDestination);
      EXPECT_EQ(f.PageControl->currentWidget() == f.TabSheetInformation, !destination);
      QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
      EXPECT_TRUE(f.Generation().AttestationOGVisible);
      EXPECT_EQ(f.Generation().RadioGroupAttestationOG, 1);
    };
    Deposer();
  }
}

// A wait form that keeps its texts and lets the case act just before the work starts.
class TAttenteEDITDFC : public IFormAttente {
public:
  TAttenteEDITDFC(TAttente& Proprietaire, std::vector<std::string>& Notes, std::function<void()> Avant)
      : FProprietaire(Proprietaire), FNotes(Notes), FAvant(std::move(Avant)) {}
  void AppliquerTitre(const std::string& Titre) override { FNotes.push_back("titre|" + Titre); }
  void AppliquerTexte(const std::string& Texte) override { FNotes.push_back(Texte); }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    if (FAvant) FAvant();
    FErreur = FProprietaire.LancerTraitement(&FProprietaire);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  std::function<void()> FAvant;
  bool FErreur = false;
};

// What the generation tells while it writes (a detail statement's form) reaches the window's wait window; the
// generation tells nothing once it is gone.
TEST_F(FenetreEDITDFC, LaGenerationEcritDansLaFenetreDAttente) {
  std::vector<std::string> notes;
  TFormEDITDFC* fenetre = nullptr;
  TAttente::DefinirFabrique([&](TAttente& Proprietaire) {
    // Other wait windows come before the generation's: only the generation's has the engine's text to show.
    return std::make_unique<TAttenteEDITDFC>(Proprietaire, notes, [&fenetre] {
      if (fenetre && fenetre->Generation().SurTexteAttente)
        fenetre->Generation().SurTexteAttente("Patientez génération de l'état DG01...");
    });
  });
  struct TOublier {
    ~TOublier() { TAttente::DefinirFabrique(nullptr); }
  } oublier;
  Executeur->SurFenetre = [&fenetre](TFormEDITDFC& f) {
    fenetre = &f;
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    EXPECT_FALSE(f.Generation().SurTexteAttente);
  };
  Deposer();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "Patientez génération de l'état DG01..."), notes.end());
  EXPECT_EQ(Journal().size(), 1u);
}

}  // namespace
}  // namespace kel
