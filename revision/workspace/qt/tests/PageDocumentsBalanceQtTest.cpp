// The revision window's page "KEL GED" offscreen on the small dossier of the workspace's tests, the client
// component's document store and connection being the test's doubles: plan node 10 attached to cycles A and B (its
// documents listed once per cycle), node 20 to A, node 30 outside the dossier's plan; documents of N, N+1, no
// exercise and an exercise the dossier does not know. The exercise filters, the plan tree and its counts, the
// sorts by title, the page staying on a cycle change; the annual-file button and the link to the cycle (twice: linked
// then unlinked) with their tree nodes; the entry of a document; no store: the list kept, only the plan warning.
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "dossier/DroitsCollaborateur.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/qt/F_GedLegendeCouleur.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "ui/KELModal.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;

struct TDocStore {
  const char *DaaId, *Noeud, *Nom, *Exo, *Col, *Date;
};

class TGedRevision : public KQ::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return Joignable; }
  bool SetCodeDossier(const std::string&) override { return true; }
  std::shared_ptr<KQ::Int64Array> RecupererPlanDeClassementDossier() override {
    return std::make_shared<KQ::Int64Array>(KQ::Int64Array{10, 20, 10});
  }
  void ViderListeArbo() override { Noeuds.clear(); }
  void AjouterArbo(const std::string& N) override { Noeuds.push_back(N); }
  int32_t RecupererNbListInfoDoc() override { return static_cast<int32_t>(Documents.size()); }
  std::shared_ptr<KQ::KELDocument> RecupererInfoDocDansListe(int32_t i) override {
    const TDocStore& d = Documents.at(static_cast<size_t>(i));
    auto r = std::make_shared<KQ::KELDocument>();
    r->DaaId = d.DaaId, r->ArbogedId = d.Noeud, r->DocNom = d.Nom, r->ExoCode = d.Exo, r->ColCode = d.Col, r->DateCreation = d.Date;
    return r;
  }
  bool Joignable = true;
  std::vector<std::string> Noeuds;
  std::vector<TDocStore> Documents;
};

class TDossierQuibRevision : public KQ::Dossier {
public:
  std::shared_ptr<KQ::Exercice> RecupererExerciceParCode(const std::string& Code) override {
    auto e = std::make_shared<KQ::Exercice>();
    e->ExoCode = Code;
    e->DateDebut = Code + "0101";
    e->DateFin = Code + "1231";
    return e;
  }
};

class TConnexionRevision : public KQ::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return Accessible; }
  std::shared_ptr<KQ::Dossier> getDossierProduction(const std::string&, int32_t) override {
    return std::make_shared<TDossierQuibRevision>();
  }
  bool Accessible = true;
};

class PageDocuments : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Sql("DELETE FROM AVANCEMENT");
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Sql("DELETE FROM PLAN_CLASSEMENT_CYCLE", "DB_C_COMPTA");
    for (const char* p : {"10, 'Revision\tBanque', 'B'", "10, 'Revision\tBanque', 'A'", "20, 'Revision\tCapitaux', 'A'", "30, 'Autre', 'C'"})
      Sql(std::string("INSERT INTO PLAN_CLASSEMENT_CYCLE (ARBOGED_ID, ARBOGED_CH, CYC_CODE) VALUES (") + p + ")", "DB_C_COMPTA");
    // The store allowed for the window's document button, the annual file with "REDA".
    TServicesDocumentsGED services;
    services.Autorisee = [] { return true; };
    DefinirServicesDocumentsGED(services);
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'REDA'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('REDA')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    Ged->Documents = {{"101", "10", "releve.pdf", "2024", "JD", "20250110"},
                      {"102", "20", "statuts.pdf", "", "PAUL", "20200301"},
                      {"103", "10", "budget.xlsx", "2025", "ANNE", "20250201"},
                      {"104", "30", "autre.pdf", "2024", "JD", "20240101"},
                      {"105", "20", "ancien.pdf", "1990", "JD", "19900101"}};
  }
  void TearDown() override {
    F.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    DefinirServicesDocumentsGED({});
    if (Ouvert()) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'REDA'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
    TDossierBalanceTest::TearDown();
  }
  void Composant() {
    Quib = std::make_unique<test::TComposantQuibTest>();
    Quib->Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KQ::KELGed>(Ged));
    Quib->Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(Connexion));
  }
  TFormBalance& Ouvrir() {
    F = std::make_unique<TFormBalance>();
    F->show();
    return *F;
  }
  void Cycle(const std::string& C) {
    for (int i = 0; i < F->TreeViewORI->topLevelItemCount(); ++i)
      if (F->TreeViewORI->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString() == C)
        F->TreeViewORI->setCurrentItem(F->TreeViewORI->topLevelItem(i));
    ASSERT_EQ(F->CycleSelectionne(), C);
  }
  // "cycle document exercise" per row.
  std::vector<std::string> Lignes() const {
    std::vector<std::string> r;
    for (int i = 0; i < F->DBGridGed->rowCount(); ++i)
      r.push_back(F->DBGridGed->item(i, TFormBalance::colGedCycle)->text().toStdString() + " " +
                  F->DBGridGed->item(i, TFormBalance::colGedDocument)->text().toStdString() + " " +
                  F->DBGridGed->item(i, TFormBalance::colGedExercice)->text().toStdString());
    return r;
  }
  std::vector<std::string> Arbre() const {
    std::vector<std::string> r;
    for (QTreeWidgetItemIterator i(F->TreeViewGed); *i != nullptr; ++i) r.push_back((*i)->text(0).toStdString());
    return r;
  }
  void Noeud(const std::string& Libelle) {
    for (QTreeWidgetItemIterator i(F->TreeViewGed); *i != nullptr; ++i)
      if ((*i)->text(0).toStdString() == Libelle) F->TreeViewGed->setCurrentItem(*i);
    ASSERT_EQ(F->TreeViewGed->currentItem()->text(0).toStdString(), Libelle);
  }
  void Aller(const std::string& Document) {
    for (int i = 0; i < F->DBGridGed->rowCount(); ++i)
      if (F->DBGridGed->item(i, TFormBalance::colGedDocument)->text().toStdString() == Document)
        F->DBGridGed->setCurrentCell(i, TFormBalance::colGedDocument);
    ASSERT_EQ(F->DBGridGed->item(F->DBGridGed->currentRow(), TFormBalance::colGedDocument)->text().toStdString(), Document);
  }
  QColor Fond(int Ligne) const { return F->DBGridGed->item(Ligne, TFormBalance::colGedDocument)->background().color(); }
  static QColor Nommee(const char* Nom) { return CouleurQt(TGestionCouleur::StringToColorVR(Nom)); }

  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::shared_ptr<TGedRevision> Ged = std::make_shared<TGedRevision>();
  std::shared_ptr<TConnexionRevision> Connexion = std::make_shared<TConnexionRevision>();
  std::unique_ptr<test::TComposantQuibTest> Quib;
  std::unique_ptr<TFormBalance> F;
};

TEST_P(PageDocuments, FiltresArbreEtTris) {
  Composant();
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(f.EditRacine->isEnabled());
  // The tree shown: no plan column, no "A&rborescence".
  EXPECT_TRUE(f.DBGridGed->isColumnHidden(TFormBalance::colGedPlan));
  EXPECT_TRUE(f.BitBtnAffArbo->isHidden());
  // Only the dossier's nodes that a cycle holds were asked for.
  EXPECT_EQ(Ged->Noeuds, (std::vector<std::string>{"10", "20"}));
  // Paths sharing their first level under one folder, counted over "N et N+1"; the folder selected shows nothing.
  EXPECT_EQ(Arbre(), (std::vector<std::string>{"Revision", "Banque (4)", "Capitaux (1)"}));
  EXPECT_TRUE(Lignes().empty());
  // Node 10: its documents once per cycle, N+1 before N.
  Noeud("Banque (4)");
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"A budget.xlsx 2025", "A releve.pdf 2024", "B budget.xlsx 2025", "B releve.pdf 2024"}));
  EXPECT_EQ(Fond(0), Nommee("JAUNE_VR"));
  // "N": N and the documents without exercise.
  f.RadiosGED[1]->click();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"A releve.pdf 2024", "B releve.pdf 2024"}));
  Noeud("Capitaux (1)");
  EXPECT_EQ(Lignes(), std::vector<std::string>{"A statuts.pdf  "});
  EXPECT_EQ(Fond(0), Nommee("VERT_VR"));
  // The legend image explains the colours the rows take.
  std::vector<std::string> legende;
  test::QuandModalDe<TFormGedLegendeCouleur>([&legende](TFormGedLegendeCouleur& l) {
    legende.push_back(l.windowTitle().toStdString());
    for (size_t i = 0; i < l.Libelles.size(); ++i)
      legende.push_back(l.Libelles[i]->text().toStdString() + "|" + l.Echantillons[i]->palette().color(QPalette::Window).name().toStdString());
    l.BtnFermer->click();
  });
  f.ImageLegendeGED->click();
  const auto nom = [](const char* N) { return Nommee(N).name().toStdString(); };
  ASSERT_EQ(legende.size(), 6u);
  EXPECT_EQ(legende[0], "GED. Légende des couleurs");
  EXPECT_EQ(legende[1], "Document sans exercice|" + nom("VERT_VR"));
  EXPECT_EQ(legende[2], "Exercice N+1|" + nom("JAUNE_VR"));
  EXPECT_EQ(legende[4], "Exercices N-1 à N-9|" + nom("Grise_VR"));
  EXPECT_EQ(legende[5], "Exercice antérieur ou inconnu|" + nom("ROUGE_VR"));

  // The tree hidden: every node, the plan column shown and sorted; "Tous" brings the unknown exercise in red.
  f.ImageFermer->click();
  EXPECT_TRUE(f.PanelTreeViewGed->isHidden());
  EXPECT_FALSE(f.BitBtnAffArbo->isHidden());
  EXPECT_FALSE(f.DBGridGed->isColumnHidden(TFormBalance::colGedPlan));
  // "Document" 250 wide, the plan column takes the rest of the grid but 40.
  const auto largeurs = [&](int Derniere) {
    int l = 40;
    for (int c = TFormBalance::colGedCycle; c <= Derniere; ++c) l += f.DBGridGed->columnWidth(c);
    return l;
  };
  EXPECT_EQ(f.DBGridGed->columnWidth(TFormBalance::colGedDocument), 250);
  // The grid takes its new width once its layout has run (late on a busy machine): the column follows it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return largeurs(TFormBalance::colGedPlan) == f.DBGridGed->width(); }, 20000));
  EXPECT_EQ(largeurs(TFormBalance::colGedPlan), f.DBGridGed->width());
  f.RadiosGED[2]->click();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"A budget.xlsx 2025", "A releve.pdf 2024", "B budget.xlsx 2025", "B releve.pdf 2024",
                                                "A ancien.pdf 1990", "A statuts.pdf  "}));
  EXPECT_EQ(f.DBGridGed->item(0, TFormBalance::colGedPlan)->text().toStdString(), "Revision->Banque");
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(TFormBalance::colGedPlan)->text().toStdString(), "Plan de classement >");
  EXPECT_EQ(Fond(4), Nommee("ROUGE_VR"));
  // Sorted on the plan, the first row of each node after another node in the store's order carries the green
  // line at its top (four: one per document of a new node, once for its two cycles); descending at its bottom.
  const auto ruptures = [&](int Cote) {
    std::vector<std::string> r;
    for (int i = 0; i < f.DBGridGed->rowCount(); ++i)
      if (f.DBGridGed->item(i, TFormBalance::colGedDocument)->data(TFormBalance::RoleRuptureGed).toInt() == Cote)
        r.push_back(f.DBGridGed->item(i, TFormBalance::colGedDocument)->text().toStdString());
    std::sort(r.begin(), r.end());
    return r;
  };
  EXPECT_EQ(ruptures(1), (std::vector<std::string>{"ancien.pdf", "budget.xlsx", "releve.pdf", "statuts.pdf"}));
  {
    int ligne = 0;
    while (f.DBGridGed->item(ligne, TFormBalance::colGedDocument)->data(TFormBalance::RoleRuptureGed).toInt() != 1) ++ligne;
    const QRect r = f.DBGridGed->visualRect(f.DBGridGed->model()->index(ligne, TFormBalance::colGedDocument));
    const QImage image = f.DBGridGed->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(r.center().x(), r.top()), QColor(0, 128, 0));
    EXPECT_NE(image.pixelColor(r.center().x(), r.top() + 2), QColor(0, 128, 0));
  }
  f.DBGridGedTitleClick(TFormBalance::colGedPlan);
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(TFormBalance::colGedPlan)->text().toStdString(), "Plan de classement <");
  EXPECT_TRUE(ruptures(1).empty());
  EXPECT_EQ(ruptures(2).size(), 4u);
  f.DBGridGedTitleClick(TFormBalance::colGedPlan);
  // "Ex." by the exercise rank, then the other way round; the marker follows.
  f.DBGridGedTitleClick(TFormBalance::colGedExercice);
  EXPECT_EQ(Lignes().front(), "A ancien.pdf 1990");
  EXPECT_EQ(Lignes()[1], "A statuts.pdf  ");
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(TFormBalance::colGedExercice)->text().toStdString(), "Ex. >");
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(TFormBalance::colGedPlan)->text().toStdString(), "Plan de classement");
  f.DBGridGedTitleClick(TFormBalance::colGedExercice);
  EXPECT_EQ(Lignes().front(), "B releve.pdf 2024");
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(TFormBalance::colGedExercice)->text().toStdString(), "Ex. <");

  // A cycle change keeps the page and filters the list.
  Cycle("B");
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGed);
  std::vector<std::string> b = Lignes();
  std::sort(b.begin(), b.end());
  EXPECT_EQ(b, (std::vector<std::string>{"B budget.xlsx 2025", "B releve.pdf 2024"}));
  // "A&rborescence" brings the tree back; "Document" is then the last column and takes the rest.
  f.BitBtnAffArbo->click();
  EXPECT_FALSE(f.PanelTreeViewGed->isHidden());
  EXPECT_TRUE(f.BitBtnAffArbo->isHidden());
  EXPECT_TRUE(f.DBGridGed->isColumnHidden(TFormBalance::colGedPlan));
  // The grid takes its new width once its layout has run (late on a busy machine): the column follows it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return largeurs(TFormBalance::colGedDocument) == f.DBGridGed->width(); }, 20000));
  EXPECT_EQ(largeurs(TFormBalance::colGedDocument), f.DBGridGed->width());

  // The exercise filter is kept with the window's state.
  f.close();
  EXPECT_EQ(LignesRequete("SELECT AVA_GED_FILTRE FROM AVANCEMENT"), std::vector<std::string>{"2"});
}

// "Date" by its title: documents of one day by their exercise rank (none, N+1, N), whatever the store's order.
TEST_P(PageDocuments, TriParDatePuisExercice) {
  Ged->Documents = {{"201", "20", "n1.pdf", "2025", "JD", "20250110"},
                    {"202", "20", "sans.pdf", "", "JD", "20250110"},
                    {"203", "20", "n.pdf", "2024", "JD", "20250110"}};
  Composant();
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Noeud("Capitaux (3)");
  QHeaderView& titres = *f.DBGridGed->horizontalHeader();
  const int c = TFormBalance::colGedDate;
  QTest::mouseClick(titres.viewport(), Qt::LeftButton, {},
                    QPoint(titres.sectionViewportPosition(c) + titres.sectionSize(c) / 2, titres.height() / 2));
  EXPECT_EQ(f.DBGridGed->horizontalHeaderItem(c)->text().toStdString(), "Date >");
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"A sans.pdf  ", "A n1.pdf 2025", "A n.pdf 2024"}));
}

TEST_P(PageDocuments, LienAuCycleDossierAnnuelEtEcriture) {
  Composant();
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Noeud("Banque (4)");
  // On "Tous" no annual file.
  EXPECT_FALSE(f.XPBitBtnAjoutDA->isEnabled());
  Cycle("B");
  Noeud("Banque (2)");
  Aller("releve.pdf");
  ASSERT_TRUE(f.XPBitBtnAjoutDA->isEnabled());
  EXPECT_EQ(f.XPBitBtnAjoutDA->text().toStdString(), "Inclure au &D.A.");

  // The annual file: a link made included, then taken out of it.
  f.XPBitBtnAjoutDA->click();
  EXPECT_EQ(LignesRequete("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID, DOC_INCLUS_DA, ARBOGED_CH, DOC_MODELE_GED FROM DOCUMENT_CYCLE"),
            std::vector<std::string>{"B|releve.pdf|101|True|Revision\tBanque|False"});
  EXPECT_EQ(f.XPBitBtnAjoutDA->text().toStdString(), "Retirer du &D.A.");
  const int32_t code = std::stoi(LignesRequete("SELECT DOC_CODE FROM DOCUMENT_CYCLE").at(0));
  QTreeWidgetItem* noeud = f.NoeudDocumentCycle(code);
  ASSERT_NE(noeud, nullptr);
  EXPECT_EQ(noeud->text(0).toStdString(), "releve.pdf");
  EXPECT_EQ(noeud->data(0, Qt::UserRole + 2).toInt(), 29);
  f.XPBitBtnAjoutDA->click();
  EXPECT_EQ(LignesRequete("SELECT DOC_INCLUS_DA FROM DOCUMENT_CYCLE"), std::vector<std::string>{"False"});
  EXPECT_EQ(f.NoeudDocumentCycle(code)->data(0, Qt::UserRole + 2).toInt(), 8);
  EXPECT_EQ(f.XPBitBtnAjoutDA->text().toStdString(), "Inclure au &D.A.");

  // "Ajouter le lien au cycle de révision" twice: linked (not included), then unlinked with its node.
  Aller("budget.xlsx");
  f.DBGridGed->setFocus();
  f.PopupMenuGedPopup();
  EXPECT_EQ(f.MenuItemGEDAjouterLienDoc->text().toStdString(), "Ajouter le lien au cycle de révision");
  f.MenuItemGEDAjouterLienDoc->trigger();
  EXPECT_EQ(LignesRequete("SELECT DOC_CHEMIN, DOC_INCLUS_DA FROM DOCUMENT_CYCLE WHERE DAA_ID = 103"), std::vector<std::string>{"budget.xlsx|False"});
  const int32_t lien = std::stoi(LignesRequete("SELECT DOC_CODE FROM DOCUMENT_CYCLE WHERE DAA_ID = 103").at(0));
  EXPECT_NE(f.NoeudDocumentCycle(lien), nullptr);
  f.PopupMenuGedPopup();
  EXPECT_EQ(f.MenuItemGEDAjouterLienDoc->text().toStdString(), "Supprimer le lien avec le cycle de révision");
  f.MenuItemGEDAjouterLienDoc->trigger();
  EXPECT_TRUE(LignesRequete("SELECT DOC_CODE FROM DOCUMENT_CYCLE WHERE DAA_ID = 103").empty());
  EXPECT_EQ(f.NoeudDocumentCycle(lien), nullptr);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM DOCUMENT_CYCLE"), std::vector<std::string>{"1"});

  // The entry of a document: none, then one whose line carries it.
  Reponses->Messages.clear();
  f.MenuItemVisuEcrClick();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"L'écriture pour ce document n'a pas été trouvée !"});
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 4)");
  Rafraichir(Compta().TableJOURNAL());
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, ECR_COL_BLOQUE) VALUES (7, \"OD\", "
      "2024, 3, \"E\", FALSE, \"\", \"\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
      "LE_CRE_PIV, LE_CONV, LE_GED) VALUES (70, 7, 1, 10, \"512000\", \"Budget\", 10, 0, 10, 0, FALSE, \"GED;103\")");
  int32_t vue = 0;
  test::QuandModalDe<TFormVisuEcr>([&](TFormVisuEcr& v) {
    vue = 1;
    v.close();
  });
  f.MenuItemVisuEcrClick();
  EXPECT_EQ(vue, 1);
}

// "Supprimer le document...": a document the store deleted leaves no link on the prepaid and accrued items, of
// any mode or period; one the store refused to delete keeps them; the other documents' links stay.
TEST_P(PageDocuments, DocumentSupprimeRetireDesElementsConstatesDAvance) {
  Composant();
  bool supprime = false;
  std::vector<int32_t> demandes;
  TServicesDocumentsGED services;
  services.Autorisee = [] { return true; };
  services.SupprimerDocument = [&](int32_t DaaId) {
    demandes.push_back(DaaId);
    return supprime;
  };
  DefinirServicesDocumentsGED(services);
  for (const char* v : {"1, 'A', 0, 'GED;101', 'GED;5', ''", "2, 'B', 2, 'GED;102', 'GED;101', ''", "3, 'C', 1, '', '', 'GED;101'"})
    Sql(std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_LIB, CCA_MODE, ECR_GED, ECR_GED_NM1, ECR_GED_NP1) VALUES (") + v +
            ")",
        "DB_D_REVISION");
  const auto liens = [] {
    return LignesRequete("SELECT CCA_LIB, ECR_GED, ECR_GED_NM1, ECR_GED_NP1 FROM CHARGE_CONSTATE_AVANCE ORDER BY CCA_CODE",
                         "DB_D_REVISION");
  };
  const std::vector<std::string> avant = liens();
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Cycle("B");
  Noeud("Banque (2)");
  Aller("releve.pdf");
  f.DBGridGed->setFocus();
  Reponses->Reponses = {mrYes};
  f.PopupMenuGedPopup();
  f.MenuItemSupprimerDocument->trigger();
  EXPECT_EQ(demandes, std::vector<int32_t>{101});
  EXPECT_EQ(liens(), avant);
  supprime = true;
  Aller("releve.pdf");
  Reponses->Reponses = {mrYes};
  f.PopupMenuGedPopup();
  f.MenuItemSupprimerDocument->trigger();
  EXPECT_EQ(demandes, (std::vector<int32_t>{101, 101}));
  EXPECT_EQ(liens(), (std::vector<std::string>{"A||GED;5|", "B|GED;102||", "C|||"}));
}

TEST_P(PageDocuments, SansGEDLaListeResteEtLeParametrageEstDemande) {
  // No component: no node, nothing read, the plan warning alone.
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention: Pour utiliser la GED dans cet onglet vous devez paramètrer les "
                                                         "plans de classement par cycle.\nMenu: Fichier -> Paramétrage -> Docora -> "
                                                         "Cycles."});
  EXPECT_EQ(f.DBGridGed->rowCount(), 0);
  EXPECT_EQ(f.TreeViewGed->topLevelItemCount(), 0);

  // Loaded once, then the server out of reach: "&Rafraichir" keeps the list, without a message.
  Composant();
  f.AfficherOngletBalance();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Noeud("Banque (4)");
  const std::vector<std::string> avant = Lignes();
  ASSERT_EQ(avant.size(), 4u);
  Reponses->Messages.clear();
  Connexion->Accessible = false;
  f.XPBitBtnRafraichir->click();
  EXPECT_EQ(Lignes(), avant);
  EXPECT_TRUE(Reponses->Messages.empty());
}

// "Voir facture...": the navigator shows each document the grid goes to (0 for none), and goes with the button; a
// navigator that cannot start says so and leaves the button up.
TEST_P(PageDocuments, VisionneuseDesFactures) {
  Composant();
  TNavigateurPaniereTest navigateur;
  TFormBalance& f = Ouvrir();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Noeud("Banque (4)");
  Aller("budget.xlsx");
  f.XPSpeedButtonVoirFactures->click();
  ASSERT_NE(f.VoirFactures, nullptr);
  Aller("releve.pdf");
  Noeud("Revision");  // a folder: no document
  std::vector<int32_t> vus;
  for (const auto& m : navigateur.Messages)
    if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) vus.push_back(m.LParam);
  EXPECT_EQ(vus, (std::vector<int32_t>{103, 101, 0}));
  f.XPSpeedButtonVoirFactures->click();
  EXPECT_EQ(f.VoirFactures, nullptr);

  navigateur.Demarre = false;
  Reponses->Messages.clear();
  f.XPSpeedButtonVoirFactures->click();
  EXPECT_EQ(f.VoirFactures, nullptr);
  EXPECT_FALSE(f.XPSpeedButtonVoirFactures->isChecked());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de dialoguer avec la panière !"});
}

// The pages by right: the guide's with "RGUI" only, the documents' with the store allowed; without "REDA" the
// annual-file button stays off and does nothing.
TEST_P(PageDocuments, PagesEtDossierAnnuelSelonLesDroits) {
  Composant();
  Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('REDA', 'RGUI')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormBalance& f = Ouvrir();
  EXPECT_FALSE(f.PageControlRevision->isTabVisible(f.PageControlRevision->indexOf(f.TabSheetGuideRev)));
  ASSERT_TRUE(f.PageControlRevision->isTabVisible(f.PageControlRevision->indexOf(f.TabSheetGed)));
  f.PageControlRevision->setCurrentWidget(f.TabSheetGed);
  Cycle("B");
  Noeud("Banque (2)");
  Aller("releve.pdf");
  EXPECT_FALSE(f.XPBitBtnAjoutDA->isEnabled());
  f.XPBitBtnAjoutDAClick();
  EXPECT_TRUE(LignesRequete("SELECT DOC_CODE FROM DOCUMENT_CYCLE").empty());

  DefinirServicesDocumentsGED({});
  TServicesDocumentsGED refus;
  refus.Autorisee = [] { return false; };
  DefinirServicesDocumentsGED(refus);
  TFormBalance& g = Ouvrir();
  EXPECT_FALSE(g.PageControlRevision->isTabVisible(g.PageControlRevision->indexOf(g.TabSheetGed)));
}

KEL_INSTANCIER_MAGASINS(PageDocuments);

}  // namespace
}  // namespace kel
