// The best-paid persons window on a real dossier: six persons open the scope "5 personnes", seven "10 personnes";
// the vintage; the space bar excluding the current person; "Créer extra-cpt..." asking when the included count
// differs from the scope, then previewing the values; a scope change declined going back to its item. "&Cerfa
// 2067": the vintage's folder checked, the statement printed from our layout or the installed one, the fields
// typed in its filling window written back.
#include <gtest/gtest.h>

#include "ui/TAttente.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/tests/EnvironnementTest.h"
#include "foundation/log/EGestion.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/PaieExterne.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/ModeleCerfa2067.h"

namespace kel {
namespace {

class FenetrePlusPayes : public TDossierOuvertMagasinTest {
protected:
  FenetrePlusPayes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ED_PLUS_PAYES");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    for (int i = 1; i <= 6; ++i) Personne(i);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    AfficherEditionEcrituresAssistant = nullptr;
  }
  static void Personne(int i) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES "
                                                "('S%d', 'NOM%d', %d, %d, TRUE)",
                                                i, i, 1000 * i, 1000 * i));
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetrePlusPayes, PorteeInclusionEtValeurs) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_TRUE(f.Portee->button(0)->isChecked());
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des 5 personnes les mieux rémunérées");
  EXPECT_EQ(f.Millesime->text().toStdString(), "2025");
  ASSERT_EQ(f.Grille->rowCount(), 6);
  EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "NOM6");
  // The space bar excludes the person of the first row.
  f.Grille->setCurrentCell(0, 0);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(LignesRequete("SELECT EPP_INCLURE FROM ED_PLUS_PAYES WHERE SAL_CODE = 'S6'", "DB_D_REVISION"), std::vector<std::string>{"False"});
  // Five included for five asked: no question, the values previewed.
  int previsualisations = 0;
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant&) { ++previsualisations; };
  f.BtnExtra->click();
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_EQ(previsualisations, 1);
  // Six included: asked, and No previews nothing.
  QTest::keyClick(f.Grille, Qt::Key_Space);
  Messages = test::RepondreAuxQuestions(mrNo);
  f.BtnExtra->click();
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Vous avez inclus 6 salariés à votre édition \rau lieu des 5 demandés. Voulez-vous continuer ?");
  EXPECT_EQ(previsualisations, 1);
  // A scope change declined goes back to "5 personnes".
  f.Portee->button(1)->click();
  EXPECT_TRUE(f.Portee->button(0)->isChecked());
  EXPECT_EQ(f.FNbEnregPP, 5);
  // The name column takes what the others leave, less 36 pixels, a scroll bar and one.
  f.resize(900, 400);
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.Grille->columnWidth(0), f.Grille->width() - f.Grille->columnWidth(1) - f.Grille->columnWidth(2) - f.Grille->columnWidth(3) - 36 -
                                           f.Grille->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1);
  f.hide();
  Personne(7);
  ASSERT_TRUE(f.Preparer());
  EXPECT_TRUE(f.Portee->button(1)->isChecked());
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des 10 personnes les mieux rémunérées");
}

// The statement's window, its statements folder under the test's space, its preview printed to a PDF.
class CerfaPlusPayes : public FenetrePlusPayes {
protected:
  void SetUp() override {
    FenetrePlusPayes::SetUp();
    if (!Ouvert()) return;
    RepEtat = ParametrageCommun().RepEtat;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    std::filesystem::create_directories(Chemin("etats"));
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE ED_PLUS_PAYES SET EPP_PRENOM = 'Jean', EPP_BUREAU = 'LYON' WHERE SAL_CODE = 'S6'");
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE ED_PLUS_PAYES SET EPP_NOM_JF = 'MARTIN', EPP_PRENOM = 'Anne' WHERE SAL_CODE = 'S5'");
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE ED_PLUS_PAYES SET EPP_INCLURE = FALSE WHERE SAL_CODE = 'S1'");
  }
  void TearDown() override {
    if (Ouvert()) {
      LibererDataModuleBDDPlaq();
      ParametrageCommun().RepEtat = RepEtat;
    }
    if (ObtenirImprimantePDF(nullptr) != nullptr)
      ObtenirImprimantePDF(nullptr)->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf");
    std::filesystem::remove(Pdf);
    FenetrePlusPayes::TearDown();
  }
  void Imprimer(TPrevisualisation& P) {
    ++Apercus;
    std::filesystem::remove(Pdf);
    IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
    ASSERT_NE(imprimante, nullptr);
    imprimante->DefinirNomFichier(Pdf);
    P.SetAfficherProgression(false);
    ASSERT_EQ(P.ImprimerPDF(false), riDocImprimes);
    Pages = test::PagesMotsPDF(Pdf);
  }
  std::string RepEtat;
  std::string Pdf = (std::filesystem::temp_directory_path() / ("releve_2067_" + std::to_string(getpid()) + ".pdf")).string();
  std::vector<std::string> Pages;
  int Apercus = 0;
};

// Without the vintage's folder, or with a vintage that leaves the statements folder, the message and no statement;
// values changed and not brought up to date: asked, No shows nothing. Then our layout of the vintage: each
// included person on his row by descending total (the birth name between brackets), the vintage and the dossier
// in the header; the persons' fields only show, the expense lines and signature are typed and written back.
TEST_P(CerfaPlusPayes, ReleveDeFraisGeneraux) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  f.MontrerCerfa = [this](TPrevisualisation& P) { Imprimer(P); };
  const std::string absent = "Le répertoire correspondant au millésime indiqué n'existe pas!";
  for (const char* m : {"2025", "..", "../etats"}) {
    Messages->Messages.clear();
    f.Millesime->setText(m);
    f.BtnCerfa->click();
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{absent}) << m;
  }
  std::filesystem::create_directories(Chemin("etats") + "/2025");
  f.Millesime->setText("2025");
  f.FModeModif = true;
  Messages = test::RepondreAuxQuestions(mrNo);
  f.BtnCerfa->click();
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Les données extracomptables ont changé, pour accéder au  Cerfa, vous devez les mettre à jour. \r"
                                   "Souhaitez-vous le faire maintenant ?");
  EXPECT_EQ(Apercus, 0);

  ASSERT_NE(GenererPlusPayesAuto(false), nullptr);
  f.FModeModif = false;
  Messages = test::RepondreAuxQuestions(mrYes);
  f.BtnCerfa->click();
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0];
  ASSERT_EQ(Apercus, 1);
  ASSERT_EQ(Pages.size(), 1u);
  const std::string& page = Pages[0];
  EXPECT_NE(page.find("Relevé de frais généraux 2067"), std::string::npos) << page;
  EXPECT_NE(page.find("Millésime 2025"), std::string::npos) << page;
  EXPECT_NE(page.find("1 NOM6 Jean"), std::string::npos) << page;
  EXPECT_NE(page.find("6 000,00"), std::string::npos) << page;
  EXPECT_NE(page.find("LYON"), std::string::npos) << page;
  EXPECT_NE(page.find("2 NOM5 (MARTIN) Anne"), std::string::npos) << page;
  EXPECT_NE(page.find("5 NOM2"), std::string::npos) << page;
  EXPECT_EQ(page.find("NOM1"), std::string::npos) << page;
  ASSERT_NE(f.ApercuCerfa(), nullptr);
  EXPECT_EQ(f.ApercuCerfa()->FctCode, "RPMR");
  EXPECT_EQ(f.ApercuCerfa()->NomEtats(), std::vector<std::string>{"Relevé de frais généraux"});

  // The filling window: a person's field only shows, a typed one keeps its level.
  TFormModificationFDP& fdp = f.FenetreCerfa()->Feuille();
  ASSERT_TRUE(fdp.SurAffilierRubrique);
  TCRubrique personne, ville;
  personne.SetCode("N;SC206711");
  personne.NiveauTab = ntModif;
  personne.SetColor(clBlack);
  ville.SetCode("TEXTE;VILLE");
  ville.NiveauTab = ntModif;
  fdp.SurAffilierRubrique(fdp, personne);
  fdp.SurAffilierRubrique(fdp, ville);
  EXPECT_EQ(personne.NiveauTab, ntDispo);
  EXPECT_EQ(personne.Color(), clWhite);
  EXPECT_EQ(ville.NiveauTab, ntModif);
  // Typed values reach the dossier's extra-accounting values of month 0, the text into EC_LIB, a number into EC_V0.
  EXPECT_TRUE(EnregistrerChampCerfa2067("VILLE", true, "Lyon", 0));
  EXPECT_TRUE(EnregistrerChampCerfa2067("C2067B1", false, "", 12.5));
  EXPECT_TRUE(EnregistrerChampCerfa2067("C2067B1", false, "", 20));
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('VILLE', 'C2067B1') ORDER BY EC_CODE"),
            (std::vector<std::string>{"C2067B1|0||20", "VILLE|0|Lyon|"}));
  // A button of the filling window runs its instructions with the vintage and the exercise end.
  std::string action;
  int32_t millesime = 0;
  TDateTime fin = 0;
  TFormASPlusPayes::ExecuterActionChamp = [&](TModificationFDP&, const std::string& A, int32_t M, TDateTime F) {
    action = A;
    millesime = M;
    fin = F;
  };
  TCBouton bouton;
  bouton.Instructions = "@LANCER(X)";
  fdp.SurClickBoutons(bouton);
  TFormASPlusPayes::ExecuterActionChamp = nullptr;
  EXPECT_EQ(action, "@LANCER(X)");
  EXPECT_EQ(millesime, 2025);
  EXPECT_EQ(fin, EncodeDate(2024, 12, 31));
  try {
    EnregistrerChampCerfa2067("ABSENT", true, "x", 0);
    ADD_FAILURE() << "un regroupement absent passe";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Regroupement \"ABSENT\" non calculé !");
  }
}

// A layout installed in the vintage's folder is used (its name's letter case aside) and loses the publisher's
// marker; a grouping the booklet base defines keeps its own formula.
TEST_P(CerfaPlusPayes, ModeleInstalle) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string dossier = Chemin("etats") + "/2025";
  std::filesystem::create_directories(dossier);
  {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbFDP);
    b->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(b, false);
    auto* l = new TCLabel;
    l->Caption = "Imprime par #EDITEUR Praxova";
    l->SetBounds({100, 100, 500, 120});
    b->ComposantsEnfants().Ajoute(l);
    auto* r = new TCRubrique;
    r->SetCode("N;SC206711");
    r->TypeChamp = ktcMonnetaire;
    r->SetBounds({100, 140, 300, 160});
    b->ComposantsEnfants().Ajoute(r);
    auto* defini = new TCRubrique;
    defini->SetCode("N;SC206721");
    defini->TypeChamp = ktcMonnetaire;
    defini->SetBounds({100, 180, 300, 200});
    b->ComposantsEnfants().Ajoute(defini);
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taEnreg);
    EnregistrerFeuilleVRE(dossier + "/2067-1.VRE", h, bandes, {});
    bandes.DetruireComposants();
  }
  EXPECT_EQ(FichierModeleCerfa2067(Chemin("etats"), "2025"), dossier + "/2067-1.VRE");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB) "
                                                              "VALUES ('SC206721', '7', 'AUTRE_CODE', 'Défini')");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR()});
  ASSERT_NE(GenererPlusPayesAuto(false), nullptr);
  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  f.MontrerCerfa = [this](TPrevisualisation& P) { Imprimer(P); };
  f.BtnCerfa->click();
  ASSERT_EQ(Pages.size(), 1u);
  EXPECT_EQ(Pages[0], "Imprime par Praxova\n6 000,00\n7,00\n");
}

// The person window: "&Modifier" opens it on the current person; moving stores the row left (its total the sum of
// its amounts), closing stores and includes the one shown; a change sets the assistant's flag, none leaves it.
// In add mode the title says so and the new person is included at closing.
TEST_P(FenetrePlusPayes, FenetreDuSalarie) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE ED_PLUS_PAYES SET EPP_INCLURE = FALSE WHERE SAL_CODE = 'S5'");
  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  std::vector<std::string> vus;
  f.MontrerDetail = [&](TFormASDetailPlusPayes& D) {
    EXPECT_EQ(D.windowTitle().toStdString(), "Modification des informations d'un salarié");
    vus.push_back(D.Textes[0]->text().toStdString());
    D.Montants[1]->selectAll();
    QTest::keyClicks(D.Montants[1], "500");
    D.Textes[4]->setText("1 rue Haute");
    D.BtnSuivant->click();
    vus.push_back(D.Textes[0]->text().toStdString());
    D.Montants[6]->selectAll();
    QTest::keyClicks(D.Montants[6], "0,5");
    D.BtnFermer->click();
  };
  f.Grille->setCurrentCell(0, 0);
  f.BtnModifier->click();
  EXPECT_EQ(vus, (std::vector<std::string>{"NOM6", "NOM5"}));
  EXPECT_TRUE(f.FModeModif);
  EXPECT_EQ(LignesRequete("SELECT SAL_CODE, EPP_INDEMN_ALLOC, EPP_ADR, EPP_DEP_IMMOB, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES "
                          "WHERE SAL_CODE IN ('S5', 'S6') ORDER BY SAL_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"S5|||0,5|5000,5|True", "S6|500|1 rue Haute||6500|True"}));
  EXPECT_EQ(f.Grille->item(0, 3)->text().toStdString(), "6 500,00");
  // Opened and closed without a change.
  f.FModeModif = false;
  f.MontrerDetail = [](TFormASDetailPlusPayes& D) { D.BtnFermer->click(); };
  f.BtnModifier->click();
  EXPECT_FALSE(f.FModeModif);
  // Add mode.
  TFormASDetailPlusPayes d;
  ASSERT_TRUE(d.Preparer(AjouterPersonnePlusPayes("NOUVEAU"), true));
  EXPECT_EQ(d.windowTitle().toStdString(), "Ajout d'un salarié");
  EXPECT_TRUE(d.FModeModif);
  d.Montants[0]->selectAll();
  QTest::keyClicks(d.Montants[0], "100");
  d.BtnFermer->click();
  EXPECT_EQ(LignesRequete("SELECT SAL_CODE, EPP_NOM, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES WHERE EPP_NOM = 'NOUVEAU'", "DB_D_REVISION"),
            std::vector<std::string>{"#00001|NOUVEAU|100|True"});
  EXPECT_FALSE(d.Preparer(999999, false));
}

// A payroll dossier of the firm the collaborator may not open: the persons' retrieval says so (nothing at the
// window's opening), as does the paid-leave one, whose recovery dialog does not open; nothing is retrieved.
TEST_P(FenetrePlusPayes, PaieQueLeCollaborateurNePeutOuvrir) {
  if (!Ouvert()) GTEST_SKIP();
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  const std::string paie = CodeDossierPaie();
  const std::string base = FichierPaieDossier(paie, 2024);
  std::filesystem::create_directories(std::filesystem::path(base).parent_path());
  std::ofstream(base) << "base";
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_APPLI = 'CP' WHERE DOS_CODE = '%s'", paie));
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO COLLABORATEUR (COL_CODE) VALUES ('ZOE')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
                                            "VALUES ('ZOE', '%s', '%s', 'RIEN')",
                                            CodeCabinetEnCours(), paie));
  ChargerSecuritesEnMemoire();
  struct TRetour {
    TDataModuleBDDCommun& Commun;
    std::string Col = CodeCollaborateur();
    int32_t Nb = Commun.NbCollaborateurs();
    ~TRetour() {
      Commun.SetCollaborateur(Col);
      Commun.SetNbCollaborateurs(Nb);
    }
  } retour{commun};
  commun.SetCollaborateur("ZOE");
  commun.SetNbCollaborateurs(1);
  ASSERT_TRUE(DossierPaieExiste(paie));
  ASSERT_FALSE(AutoriserAccesDossier("ZOE", paie));

  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_FALSE(f.BtnRecup->isHidden());
  Messages->Messages.clear();
  f.Recuperer(true);
  EXPECT_TRUE(Messages->Messages.empty());
  // The retrieval runs in its wait window.
  struct TForme : IFormAttente {
    TForme(TAttente& P, std::vector<std::string>& V) : Proprietaire(P), Vus(V) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string&) override {}
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override {
      Vus.push_back(Proprietaire.Titre() + " | " + Proprietaire.Texte());
      Echec = Proprietaire.LancerTraitement(&Proprietaire);
    }
    bool Annule() const override { return false; }
    bool Erreur() const override { return Echec; }
    TAttente& Proprietaire;
    std::vector<std::string>& Vus;
    bool Echec = false;
  };
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& P) { return std::make_unique<TForme>(P, attentes); });
  f.BtnRecup->click();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(attentes, std::vector<std::string>{"Vérification des données | Traitement en cours..."});
  EXPECT_TRUE(f.Grille->isEnabled());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Vous n’avez pas les autorisation requises pour ouvrir le dossier \"" + paie + "\""});
  EXPECT_FALSE(f.FModeModif);

  // The windows shown for real.
  struct TFenetres {
    TFenetres() { InstallerExecuteurModalQt(); }
    ~TFenetres() { KELModal::DefinirExecuteur(nullptr); }
  } fenetres;
  TFormASProvCP cp;
  bool dialogue = false;
  test::QuandModalDe<TFormTypeRecupPaie>([&](TFormTypeRecupPaie& d) {
    dialogue = true;
    d.reject();
  });
  Messages->Messages.clear();
  cp.BtnRecup->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Vous n’avez pas les autorisations requises pour ouvrir le dossier \"" + paie + "\""});
  EXPECT_FALSE(dialogue);
  EXPECT_FALSE(cp.FModeModif);
  std::filesystem::remove(base);
}

// The external payroll product holds the dossier's base: "&Récup. sal. ..." runs its export in the wait window,
// whose closing title names the product; its persons join the stored ones and the best five are kept.
TEST_P(FenetrePlusPayes, RecuperationDuProduitDePaieExterne) {
  if (!Ouvert()) GTEST_SKIP();
  TEnvironnementGarde appData{"APPDATA"};
  ::unsetenv("APPDATA");
  struct TRetour {
    std::string Temp = ParametrageCommun().RepTemporaire;
    ~TRetour() {
      ParametrageCommun().RepTemporaire = Temp;
      DefinirExecutionExportPaieExterne(nullptr);
      TAttente::DefinirFabrique(nullptr);
    }
  } retour;
  ParametrageCommun().RepTemporaire = Chemin("temp_paie");
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("zvpaie/Sendrel.exe", "");
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  const std::string code = CodeDossierPaie();
  Ecrire("envpaie/" + code + "/ZVPAIE" + code + ".MDB", "");
  ASSERT_FALSE(DossierPaieExiste(code));
  DefinirExecutionExportPaieExterne([&](const std::vector<std::string>&) {
    Ecrire("temp_paie/" + RepertoireDossierEnCours() + "/Export" + code + ".txt", "DURAND;;Luc;;;;;;9000;500;;;;;\r\n");
  });

  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  ASSERT_FALSE(f.BtnRecup->isHidden());
  std::vector<std::string> titres;
  TAttente::DefinirFabrique(test::NoterTitresAttente(titres));
  QTest::mouseClick(f.BtnRecup, Qt::LeftButton);
  EXPECT_EQ(titres, (std::vector<std::string>{"Vérification des données", "Informations salariés", "Informations QUIBPaie"}));
  EXPECT_TRUE(f.FModeModif);
  ASSERT_EQ(f.Grille->rowCount(), 5);
  std::vector<std::string> noms;
  for (int l = 0; l < f.Grille->rowCount(); ++l) noms.push_back(f.Grille->item(l, 0)->text().toStdString());
  EXPECT_EQ(noms, (std::vector<std::string>{"DURAND", "NOM6", "NOM5", "NOM4", "NOM3"}));
}

KEL_INSTANCIER_MAGASINS(FenetrePlusPayes);
KEL_INSTANCIER_MAGASINS(CerfaPlusPayes);

}  // namespace
}  // namespace kel
