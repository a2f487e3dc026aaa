// The outcome window of a batch of answers offscreen over the table the batch fills on a real dossier: the tab
// it opens on, the tabs it hides, the counts (a type that is neither ACS nor ARS listed but not counted), an
// empty table shown not at all, and the print read back from its PDF.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/TraitementCR.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CommandesTest.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "edi/qt/F_CompteRenduACS_ARS.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Looks at the outcome window when it would run: shown, the tab it opens on and its counts.
class TExecuteurCR : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormCompteRenduACS_ARS*>(w)) {
        f->show();
        QApplication::processEvents();
        Onglet = f->PageControl->tabText(f->PageControl->currentIndex()).toStdString();
        ErreursVisible = f->PageControl->isTabVisible(0);
        TraitesVisible = f->PageControl->isTabVisible(1);
        Comptes = {f->LabelACSTraites->text().toStdString(), f->LabelACSErreurs->text().toStdString(),
                   f->LabelARSTraites->text().toStdString(), f->LabelARSErreurs->text().toStdString()};
        f->hide();
      }
    return mrCancel;
  }
  std::vector<std::string> Formes, Comptes;
  std::string Onglet;
  bool ErreursVisible = true, TraitesVisible = true;
};

class FenetreCompteRenduCR : public TDossierOuvertTest {
protected:
  FenetreCompteRenduCR() {
    KELModal::DefinirExecuteur(Executeur);
    CreerTableTMP_CR_TRAITEMENT();
  }
  ~FenetreCompteRenduCR() override {
    KELModal::DefinirExecuteur(nullptr);
    test::RetirerFenetresQt();
  }
  static void Ligne(const char* Fichier, const char* Etat, const char* Type, const char* Cab, const char* Dos,
                    const char* Libelle) {
    const KELValSQL& q = KELValSQLJet::Instance();
    Sql("INSERT INTO TMP_CR_TRAITEMENT (NOM_FIC, ETAT_FIC, TYPE_FIC, LIBELLE, CODE_DOSS_CR, CODE_CAB_CR, RS_DOSS_CR) "
        "VALUES (" + q.Texte(Fichier) + ", " + q.Texte(Etat) + ", " + q.Texte(Type) + ", " + q.Texte(Libelle) + ", " +
            q.Texte(Dos) + ", " + q.Texte(Cab) + ", " + q.Texte(*Dos ? "Dossier Un" : "") + ")",
        "DB_TEMP");
  }
  std::shared_ptr<TExecuteurCR> Executeur = std::make_shared<TExecuteurCR>();
};

TEST_F(FenetreCompteRenduCR, TraitesSeulsOnglUniqueEtTypeNonCompte) {
  Ligne("a.edi", "T", "ACS", "1", "D1", "Traitement de l'envoi \"N1\" réussi !\r\n");
  Ligne("b.edi", "T", "ARS", "1", "D1", "Traitement de l'envoi \"N1\" réussi !");
  Ligne("dsn.xml", "T", "DSN", "", "", "Déclaration acceptée");
  // Through the batch's display, as the batch calls it once its table is filled.
  ASSERT_TRUE(AfficherCompteRenduACS_ARS());
  EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormCompteRenduACS_ARS"}));
  EXPECT_EQ(Executeur->Onglet, "Traités");
  EXPECT_FALSE(Executeur->ErreursVisible);
  EXPECT_TRUE(Executeur->TraitesVisible);
  EXPECT_EQ(Executeur->Comptes, (std::vector<std::string>{"1", "0", "1", "0"}));

  TFormCompteRenduACS_ARS f;
  ASSERT_TRUE(f.Remplir());
  ASSERT_EQ(f.StringGridTraites->rowCount(), 3);
  EXPECT_EQ(f.StringGridErreurs->rowCount(), 0);
  // In the order of the state, firm, dossier and file: the row without a dossier first.
  EXPECT_EQ(f.StringGridTraites->item(0, TFormCompteRenduACS_ARS::colFichier)->text(), "dsn.xml");
  EXPECT_EQ(f.StringGridTraites->item(1, TFormCompteRenduACS_ARS::colFichier)->text(), "a.edi");
  // The line end of the text is not shown; the codes stand out in bold.
  EXPECT_EQ(f.StringGridTraites->item(1, TFormCompteRenduACS_ARS::colLibelle)->text().toStdString(),
            "Traitement de l'envoi \"N1\" réussi !");
  EXPECT_TRUE(f.StringGridTraites->item(1, TFormCompteRenduACS_ARS::colCabinet)->font().bold());
  EXPECT_FALSE(f.StringGridTraites->item(1, TFormCompteRenduACS_ARS::colLibelle)->font().bold());
  EXPECT_EQ(f.StringGridTraites->item(0, TFormCompteRenduACS_ARS::colType)->text(), "DSN");
  // The recipient column belongs to the payroll application only.
  EXPECT_TRUE(f.StringGridErreurs->isColumnHidden(TFormCompteRenduACS_ARS::colDestinataire));
  EXPECT_EQ(f.NbACSTraite + f.NbARSTraite + f.NbACSErreur + f.NbARSErreur, 2);
}

TEST_F(FenetreCompteRenduCR, TableVideRienDAffiche) {
  EXPECT_FALSE(AfficherCompteRenduACS_ARS());
  EXPECT_TRUE(Executeur->Formes.empty());
  // The batch then warns that nothing was shown.
  std::filesystem::create_directories(Chemin("recep"));
  Ecrire("recep/c.edi", "rien");
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {"c.edi"}, {}, false, AfficherCompteRenduACS_ARS), 1);
  EXPECT_EQ(Executeur->Onglet, "Erreurs");
  EXPECT_TRUE(Executeur->ErreursVisible);
  EXPECT_FALSE(Executeur->TraitesVisible);
  EXPECT_EQ(Executeur->Comptes, (std::vector<std::string>{"0", "1", "0", "0"}));
}

TEST_F(FenetreCompteRenduCR, EditionParEtatAvecLesTotaux) {
  Ligne("a.edi", "T", "ACS", "1", "D1", "Traitement de l'envoi \"N1\" réussi !\r\n    Ligne suivante\r\n");
  Ligne("c.edi", "E", "ACS", "", "", "Le fichier n'est pas au format EDI !");
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().RaisonSocialeCabinet = [] { return std::string("Cabinet Test"); };
  TFormCompteRenduACS_ARS f;
  ASSERT_TRUE(f.Remplir());
  TFormEditionCR_ACS_ARS edition;
  edition.FTotalACS_T = f.NbACSTraite;
  edition.FTotalACS_E = f.NbACSErreur;
  const std::string pdf = Chemin("cr.pdf");
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  ContexteEdition() = avant;
  std::string texte;
  for (char c : test::SortieCommande("pdftotext -layout '" + pdf + "' - 2>/dev/null"))
    if (c != ' ' || texte.empty() || texte.back() != ' ') texte += c;
  const std::vector<std::string> ordre = {"Compte-rendu de traitement des fichiers EDI ACS / ARS",
                                          "Erreurs",
                                          "c.edi (ACS)",
                                          "Le fichier n'est pas au format EDI !",
                                          "Traités",
                                          "1 D1 Dossier Un - a.edi (ACS)",
                                          "Traitement de l'envoi \"N1\" réussi !",
                                          "Ligne suivante",
                                          "ACS ARS",
                                          "Traité(s) 1 Traité(s) 0",
                                          "Erreur(s) 1 Erreur(s) 0",
                                          "Cabinet Test",
                                          "Page - 1"};
  size_t p = 0;
  for (const std::string& attendu : ordre) {
    const size_t q = texte.find(attendu, p);
    ASSERT_NE(q, std::string::npos) << attendu << "\n" << texte;
    p = q + attendu.size();
  }
  EXPECT_FALSE(edition.TableTMP_CR_TRAITEMENT().Active());
}

}  // namespace
}  // namespace kel
