// The securities assistant's windows on a real dossier: the main window (a movement of the ledger recorded at once
// on the only security of its account, or waiting in the list filtered on the account for the first "&Détail...";
// the selection by the space bar, the search, the deletion and the close questions; the year-end entry made,
// deleted, and an emptied assistant's entry deleted on closing), the card (figures and provision stored, a typed
// line refused by its checks then stored with the latest price proposed, a ledger line taking only its quantity,
// an unknown security), the movements taken from the ledger, the settings written to the row of the dossier's
// chart, and the print choices (bounds, unknown category, securities without account listed before the preview).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/holdings/GenerationVMP.h"
#include "yearend/holdings/qt/F_RappComptaVMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_VMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/holdings/qt/F_VMP_RecupMouvement.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"

namespace kel {
namespace {

// Each modal run noted by its form's name, handed to Action (when given) on the form, then answered Cancel.
class TExecuteurVu : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  std::function<int(QWidget&)> Action;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    QWidget* w = nullptr;
    for (QWidget* c : QApplication::allWidgets())
      if (c->objectName().toStdString() == Forme.NomForme()) w = c;
    if (Action && w != nullptr) {
      auto a = Action;
      return a(*w);
    }
    return mrCancel;
  }
};

class FenetresVMP : public TDossierOuvertMagasinTest {
protected:
  FenetresVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    Executeur = std::make_shared<TExecuteurVu>();
    KELModal::DefinirExecuteur(Executeur);
    Revision("DELETE FROM LIGNE_VMP");
    Revision("DELETE FROM VMP");
    Revision("DELETE FROM VMP_PARAM");
    for (const char* npc : {"False", "True"})
      Revision(Format("INSERT INTO VMP_PARAM (VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC) VALUES "
                      "(\"590\", \"6866\", \"7866\", \"767\", \"667\", \"%s\")",
                      npc));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    for (const char* c : {"68660000", "59000000", "50300000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS, VMP_DOT_REP, VMP_SELECT) VALUES (1, \"OBLIG\", "
             "\"Obligations\", \"50300000\", 0, 0, FALSE)");
    Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS, VMP_DOT_REP, VMP_SELECT) VALUES (2, \"ACTIONS\", "
             "\"Actions\", \"50300000\", 8, 200, TRUE)");
    Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_COURS, VMP_DOT_REP, VMP_SELECT) VALUES (3, \"BONS\", \"Bons\", 0, 0, "
             "FALSE)");
  }
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT VMP_CODE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_TYPE, LGN_VMP_LIB FROM LIGNE_VMP ORDER BY LGN_VMP_CODE",
                         "DB_D_REVISION");
  }
  static std::vector<std::string> Categories(const TFormVMP& F) {
    std::vector<std::string> c;
    for (const TTitreListeVMP& t : F.Titres()) c.push_back(t.Categ);
    return c;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
  std::shared_ptr<TExecuteurVu> Executeur;
};

TEST_P(FenetresVMP, MouvementDeLaComptabilite) {
  if (!Ouvert()) GTEST_SKIP();
  TFormVMP f;
  std::vector<std::string> fiches;
  f.OuvrirFiche = [&](const std::string& Categ, int32_t Code) { fiches.push_back(Categ + "|" + std::to_string(Code)); };
  // Two securities on the account: the list shows only them; the first "&Détail..." records the movement.
  Executeur->Action = [&](QWidget&) {
    EXPECT_EQ(Categories(f), (std::vector<std::string>{"ACTIONS", "OBLIG"}));
    EXPECT_TRUE(f.AjoutLigneVMP);
    f.DBGridVMP->setCurrentCell(1, 0);
    f.Detail();
    f.DBGridVMP->setCurrentCell(0, 0);
    f.Detail();
    return mrCancel;
  };
  f.GestionVMPSaisieComptable("50300000", "Achat", "P1", EncodeDate(2024, 5, 2), Currency::DepuisEntier(500), Currency(), 0);
  EXPECT_EQ(Executeur->Formes, std::vector<std::string>{"FormVMP"});
  EXPECT_EQ(fiches, (std::vector<std::string>{"OBLIG|1", "ACTIONS|2"}));
  EXPECT_EQ(Lignes(), std::vector<std::string>{"1|A|500|E|Achat"});
  EXPECT_FALSE(f.AjoutLigneVMP);

  // An account no security carries: the whole list, nothing recorded.
  Executeur->Formes.clear();
  Executeur->Action = [&](QWidget&) {
    EXPECT_EQ(Categories(f), (std::vector<std::string>{"ACTIONS", "BONS", "OBLIG"}));
    EXPECT_FALSE(f.AjoutLigneVMP);
    return mrCancel;
  };
  f.GestionVMPSaisieComptable("51200000", "Autre", "", EncodeDate(2024, 5, 2), Currency::DepuisEntier(10), Currency(), 0);
  EXPECT_EQ(Executeur->Formes, std::vector<std::string>{"FormVMP"});
  EXPECT_EQ(Lignes().size(), 1u);

  // The only security of its account: recorded at once, a credit without debit as a disposal, its card opened.
  Revision("UPDATE VMP SET VMP_CPT = \"50800000\" WHERE VMP_CODE = 3");
  Executeur->Formes.clear();
  fiches.clear();
  f.GestionVMPSaisieComptable("50800000", "Vente", "P2", EncodeDate(2024, 6, 3), Currency(), Currency::DepuisEntier(75), 0);
  EXPECT_TRUE(Executeur->Formes.empty());
  EXPECT_EQ(fiches, std::vector<std::string>{"BONS|3"});
  EXPECT_EQ(Lignes().back(), "3|C|75|E|Vente");
  EXPECT_GT(f.FNumLgnVMP, 0);
}

TEST_P(FenetresVMP, SelectionRechercheSuppressionEtFermeture) {
  if (!Ouvert()) GTEST_SKIP();
  Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE) VALUES (3, DATESERIAL(2024, 2, 1), "
           "\"A\", 100, 1)");
  TFormVMP f;
  f.show();
  f.Rafraichir();
  EXPECT_EQ(Categories(f), (std::vector<std::string>{"ACTIONS", "BONS", "OBLIG"}));
  EXPECT_EQ(f.DBGridVMP->item(0, TFormVMP::colDotRep)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(200), ktcMonnetaire));
  EXPECT_TRUE(f.DBGridVMP->item(1, TFormVMP::colDotRep)->text().isEmpty());
  EXPECT_EQ(f.DBGridVMP->item(0, TFormVMP::colSelect)->data(Qt::UserRole + 2).toString(), "OK_Selectionner");
  EXPECT_FALSE(f.BitBtnVisuEcr->isEnabled());
  // The space bar toggles the current security and moves to the next one.
  f.DBGridVMP->setCurrentCell(0, 0);
  QTest::keyClick(f.DBGridVMP, Qt::Key_Space);
  QTest::keyClick(f.DBGridVMP, Qt::Key_Space);
  EXPECT_EQ(f.DBGridVMP->currentRow(), 2);
  EXPECT_EQ(LignesRequete("SELECT VMP_CATEG FROM VMP WHERE VMP_SELECT = TRUE ORDER BY VMP_CATEG", "DB_D_REVISION"),
            std::vector<std::string>{"BONS"});
  // The grid's menu toggles the same way.
  EXPECT_EQ(f.PopupMenuGrille->actions().size(), 4);
  EXPECT_EQ(f.MenuItemModifier->text().toStdString(), "&Modifier");
  EXPECT_TRUE(f.MenuItemSelection->isEnabled());
  f.DBGridVMP->setCurrentCell(1, 0);
  f.MenuItemSelection->trigger();
  EXPECT_TRUE(LignesRequete("SELECT VMP_CATEG FROM VMP WHERE VMP_SELECT = TRUE", "DB_D_REVISION").empty());
  f.MenuItemSelection->trigger();
  // The search on the category, then on the label.
  QTest::keyClicks(f.EditRecherche, "ob");
  EXPECT_EQ(f.CodeCourant(), 1);
  f.EditRecherche->clear();
  f.RadioLibelle->setChecked(true);
  QTest::keyClicks(f.EditRecherche, "act");
  EXPECT_EQ(f.CodeCourant(), 2);

  // The deletion asks; Yes deletes the security with its lines.
  f.DBGridVMP->setCurrentCell(1, 0);
  Messages->Reponse = mrNo;
  f.Supprimer();
  EXPECT_EQ(Messages->Messages.back(), "ATTENTION, vous allez supprimer la catégorie \"BONS\" !");
  EXPECT_EQ(f.Titres().size(), 3u);
  Messages->Reponse = mrYes;
  f.Supprimer();
  EXPECT_EQ(Categories(f), (std::vector<std::string>{"ACTIONS", "OBLIG"}));
  EXPECT_TRUE(Lignes().empty());

  // Closing after a change: Cancel keeps the window, No closes it without an entry.
  ASSERT_TRUE(f.ModificationFiche);
  Messages->Reponse = mrCancel;
  EXPECT_FALSE(f.CloseQuery());
  EXPECT_EQ(Messages->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?");
  Messages->Reponse = mrNo;
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_LE(ChercherEcritureParReference("ORI_RVMP", false), 0);
}

TEST_P(FenetresVMP, EcritureCreeeSupprimeeEtAssistantVide) {
  if (!Ouvert()) GTEST_SKIP();
  TFormVMP f;
  // "Justificatif...": the justification print of the entry's values previewed, no entry made.
  std::string apercu;
  test::QuandModal([&](QWidget* W) {
    apercu = W->metaObject()->className();
    W->close();
  });
  f.Ecrire(TFormVMP::TypeJustificatif);
  EXPECT_FALSE(apercu.empty());
  EXPECT_LE(ChercherEcritureParReference("ORI_RVMP", false), 0);
  // The entry generated where the collaborator would transfer it from the preview.
  f.TraiterEcriture = [](TFormVMP::TTypeEcriture Type, TGenererEcritureAssistant& Gen, const TEcritureVMP& E) {
    EXPECT_EQ(Type, TFormVMP::TypeEcriture);
    EXPECT_EQ(E.Totaux.S9D + E.Totaux.SRSDC2, Currency::DepuisEntier(200));
    Gen.GenererSansPrevisualisation(false);
  };
  f.Rafraichir();
  f.ModificationFiche = true;
  f.Ecrire(TFormVMP::TypeEcriture);
  const int32_t ecr = ChercherEcritureParReference("ORI_RVMP", false);
  ASSERT_GT(ecr, 0);
  EXPECT_FALSE(f.ModificationFiche);
  EXPECT_TRUE(f.BitBtnSupprEcr->isEnabled());

  Messages->Reponse = mrNo;
  f.SupprimerEcriture();
  EXPECT_EQ(ChercherEcritureParReference("ORI_RVMP", false), ecr);
  Messages->Reponse = mrYes;
  f.SupprimerEcriture();
  EXPECT_LE(ChercherEcritureParReference("ORI_RVMP", false), 0);
  EXPECT_EQ(Messages->Messages.back(), "L'écriture a été supprimée !");
  f.SupprimerEcriture();
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucune écriture à supprimer !");

  // An assistant left without security offers to delete its entry on closing.
  f.Ecrire(TFormVMP::TypeEcriture);
  ASSERT_GT(ChercherEcritureParReference("ORI_RVMP", false), 0);
  Revision("DELETE FROM VMP");
  Messages->Messages.clear();
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(Messages->Messages,
            std::vector<std::string>{"Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?"});
  EXPECT_LE(ChercherEcritureParReference("ORI_RVMP", false), 0);
}

// An empty register: the window shown, then the add dialog. Cancelled, the window closes; a security added is a
// change that closing offers to book.
TEST_P(FenetresVMP, RegistreVideCommenceParLAjout) {
  if (!Ouvert()) GTEST_SKIP();
  for (const bool ajoute : {false, true}) {
    SCOPED_TRACE(ajoute ? "ajout" : "annulation");
    Revision("DELETE FROM VMP");
    Executeur->Formes.clear();
    Messages->Messages.clear();
    bool fermee = false, question = false;
    Executeur->Action = [&](QWidget& W) {
      if (W.objectName() != "FormVMP") {
        if (ajoute)
          Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_COURS, VMP_DOT_REP, VMP_SELECT) VALUES (4, \"SICAV\", "
                   "\"Sicav\", 0, 0, FALSE)");
        return int(mrCancel);
      }
      auto& f = static_cast<TFormVMP&>(W);
      f.show();
      EXPECT_TRUE(QTest::qWaitFor([this] { return Executeur->Formes.size() == 2; }, 10000));
      fermee = !f.isVisible();
      if (!fermee) {
        Messages->Reponse = mrNo;
        question = f.CloseQuery();
        f.hide();
      }
      return int(mrCancel);
    };
    TFormVMP f;
    f.AfficherFeuille(0, "", "");
    EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormVMP", "FormVMP_Saisie"}));
    EXPECT_EQ(fermee, !ajoute);
    EXPECT_EQ(question, ajoute);
    EXPECT_EQ(Messages->Messages, ajoute ? std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"}
                                         : std::vector<std::string>{});
  }
}

TEST_P(FenetresVMP, FicheCalculsEtLignes) {
  if (!Ouvert()) GTEST_SKIP();
  Revision("UPDATE VMP SET VMP_DATE = DATESERIAL(2024, 3, 1), VMP_DOT_REP = 0 WHERE VMP_CODE = 2");
  Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE) VALUES (2, "
           "DATESERIAL(2024, 3, 1), \"A\", 1000, 100, \"S\")");
  Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE, ECR_CODE, "
           "LE_CODE) VALUES (2, DATESERIAL(2023, 3, 1), \"A\", 0, 0, \"E\", 0, 0)");
  const auto provision = [] {
    return LignesRequete("SELECT VMP_DOT_REP, VMP_PROV_CLOT FROM VMP WHERE VMP_CODE = 2", "DB_D_REVISION");
  };
  TFormValeurMobilierePlacement c;
  EXPECT_THROW(c.AfficherFeuille("NULLE", 99), EGestion);
  c.show();
  c.Charger(2);
  // 100 shares for 1,000 at 8: allowance 200 stored.
  EXPECT_EQ(provision(), std::vector<std::string>{"200|200"});
  EXPECT_EQ(c.EditMonnaieDotExercice->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(200), ktcMonnetaire));
  EXPECT_EQ(c.Chiffres().NbTitres, 100);
  EXPECT_EQ(c.EditCompteProv->text().toStdString(), CompleterZerosCompte("590"));
  // The ledger line takes its quantity only.
  ASSERT_EQ(c.Lignes().size(), 2u);
  ASSERT_EQ(c.Lignes()[0].Type, "E");
  for (int k : {0, 3, 4}) EXPECT_FALSE(c.DBGridVMP->item(0, k)->flags() & Qt::ItemIsEditable) << k;
  EXPECT_TRUE(c.DBGridVMP->item(0, TFormValeurMobilierePlacement::colQuantite)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(c.DBGridVMP->item(1, TFormValeurMobilierePlacement::colMontant)->flags() & Qt::ItemIsEditable);
  // The unit price with five decimals and the decimal comma, as the quantity beside it and the prints show it.
  EXPECT_EQ(c.DBGridVMP->item(1, TFormValeurMobilierePlacement::colPU)->text().toStdString(), "10,00000");

  // A typed line (added from the grid's menu) without quantity is refused on its column; with one it is stored, the
  // later price proposed.
  EXPECT_TRUE(c.ActionSupprimer->isEnabled());
  c.ActionAjouter->trigger();
  const int r = 2;
  ASSERT_EQ(c.DBGridVMP->rowCount(), 3);
  EXPECT_EQ(c.DBGridVMP->item(r, TFormValeurMobilierePlacement::colPiece)->text(), "#DAZ");
  c.DBGridVMP->item(r, TFormValeurMobilierePlacement::colDate)->setText("15/06/2024");
  c.DBGridVMP->item(r, TFormValeurMobilierePlacement::colMontant)->setText("300");
  EXPECT_FALSE(c.EnregistrerLigne());
  EXPECT_EQ(Messages->Messages.back(), "La quantité doit-être différente de 0 !");
  EXPECT_EQ(c.DBGridVMP->currentColumn(), TFormValeurMobilierePlacement::colQuantite);
  EXPECT_FALSE(c.CloseQuery());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LIGNE_VMP WHERE VMP_CODE = 2", "DB_D_REVISION"), std::vector<std::string>{"2"});
  c.DBGridVMP->item(r, TFormValeurMobilierePlacement::colQuantite)->setText("20");
  Messages->Messages.clear();
  EXPECT_TRUE(c.EnregistrerLigne());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"La dernière date saisie est supérieure à la date du cours des titres "
                                                         "renseignée, voulez-vous la mettre à jour ?"});
  EXPECT_EQ(LignesRequete("SELECT LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE, LGN_VMP_PIECE, YEAR(LGN_VMP_DATE) FROM "
                          "LIGNE_VMP WHERE VMP_CODE = 2 AND LGN_VMP_TYPE = \"S\" ORDER BY LGN_VMP_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"A|1000|100|S||2024", "A|300|20|S|#DAZ|2024"}));
  EXPECT_EQ(LignesRequete("SELECT VMP_COURS, MONTH(VMP_DATE) FROM VMP WHERE VMP_CODE = 2", "DB_D_REVISION"),
            std::vector<std::string>{"15|6"});
  // 120 shares worth 1,800 for 1,300: nothing to provide, nothing opened to reverse.
  EXPECT_EQ(provision(), std::vector<std::string>{"0|0"});
  // The editors: the mode takes "A" or "C" in upper case, the amount "." as the decimal comma, the date digits and "/".
  c.AjouterLigne();
  const auto taper = [&c](int Colonne, const char* Texte) {
    QTableWidgetItem* item = c.DBGridVMP->item(3, Colonne);
    c.DBGridVMP->setCurrentItem(item);
    c.DBGridVMP->editItem(item);
    QLineEdit* e = nullptr;
    for (QLineEdit* x : c.DBGridVMP->viewport()->findChildren<QLineEdit*>())
      if (x->isVisible()) e = x;
    if (e == nullptr) return std::string("(pas d'éditeur)");
    e->clear();
    QTest::keyClicks(e, Texte);
    return e->text().toStdString();
  };
  EXPECT_EQ(taper(TFormValeurMobilierePlacement::colMode, "xc"), "C");
  EXPECT_EQ(taper(TFormValeurMobilierePlacement::colMontant, "12.5a"), "12,5");
  EXPECT_EQ(taper(TFormValeurMobilierePlacement::colDate, "1x/02"), "1/02");
  c.DBGridVMP->setFocus();
  c.DBGridVMP->item(3, TFormValeurMobilierePlacement::colMode)->setText("");
  c.DBGridVMP->item(3, TFormValeurMobilierePlacement::colMontant)->setText("");
  c.DBGridVMP->item(3, TFormValeurMobilierePlacement::colDate)->setText("");
  // A line added and left as it is goes away without a refusal.
  Messages->Messages.clear();
  EXPECT_TRUE(c.CloseQuery());
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_EQ(c.DBGridVMP->rowCount(), 3);

  // Deleting a line asks first; a line linked to a disposal entry asks about the entry too.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (900, \"OD\", 2024, 6, "
         "\"ORI_RVMP_Cession\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES (900, 900, "
         "1, 15, \"50300000\", \"Cession\", 10, 0)");
  Revision("UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = 900 WHERE VMP_CODE = 2 AND LGN_VMP_MONTANT = 300");
  c.Charger(2);
  c.DBGridVMP->setCurrentCell(2, 0);
  Messages->Reponse = mrNo;
  Messages->Messages.clear();
  c.SupprimerLigne();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(c.Lignes().size(), 3u);
  Messages->Reponse = mrYes;
  Messages->Messages.clear();
  c.SupprimerLigne();
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.at(1), "Une écriture de plus ou moins value de cession est liée à cette cession.\r\nVoulez-vous la "
                                      "supprimer ?");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LIGNE_VMP WHERE VMP_CODE = 2", "DB_D_REVISION"), std::vector<std::string>{"2"});
  EXPECT_EQ(c.Lignes().size(), 2u);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = 900"), std::vector<std::string>{"0"});
}

// A line typed in the grid is stored as soon as the focus leaves the grid for another field of the card, its
// figures computed with it; a refused one keeps the focus in the grid on its faulty column.
TEST_P(FenetresVMP, FicheLigneEnregistreeEnQuittantLaGrille) {
  if (!Ouvert()) GTEST_SKIP();
  TFormValeurMobilierePlacement c;
  c.show();
  c.Charger(2);
  ASSERT_TRUE(test::DonnerFocus(c.DBGridVMP));
  QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
  ASSERT_EQ(c.DBGridVMP->rowCount(), 1);
  ASSERT_TRUE(test::AttendreFocus(c.DBGridVMP));
  const auto taper = [&c](int Colonne, const char* Texte) {
    c.DBGridVMP->setCurrentCell(0, Colonne);
    QTest::keyClick(c.DBGridVMP, Qt::Key_F2);
    QWidget* e = QApplication::focusWidget();
    ASSERT_TRUE(e != nullptr && c.DBGridVMP->isAncestorOf(e));
    QTest::keyClicks(e, Texte);
  };
  taper(TFormValeurMobilierePlacement::colDate, "01/03/2024");
  taper(TFormValeurMobilierePlacement::colMontant, "1000");
  QTest::mouseClick(c.EditMonnaieProvOuv, Qt::LeftButton);
  // No quantity: refused, the focus back in the grid on the quantity.
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"La quantité doit-être différente de 0 !"});
  EXPECT_TRUE(test::AttendreFocus(c.DBGridVMP));
  EXPECT_EQ(c.DBGridVMP->currentColumn(), TFormValeurMobilierePlacement::colQuantite);
  EXPECT_TRUE(Lignes().empty());
  taper(TFormValeurMobilierePlacement::colQuantite, "100");
  Messages->Messages.clear();
  QTest::mouseClick(c.EditMonnaieProvOuv, Qt::LeftButton);
  EXPECT_EQ(Lignes(), std::vector<std::string>{"2|A|1000|S|"});
  EXPECT_EQ(c.Chiffres().NbTitres, 100);
  EXPECT_TRUE(c.EditMonnaieProvOuv->hasFocus());
}

// The disposal commands follow the exercise of the current line: the result entry for a disposal of the exercise,
// the purge up to a disposal of an earlier one only.
TEST_P(FenetresVMP, CommandesDesCessionsSelonLExercice) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (901, \"OD\", 2023, 6, "
         "\"ORI_RVMP_Cession\")");
  for (const char* l : {"DATESERIAL(2023, 2, 1), \"A\", 1000, 10, 0", "DATESERIAL(2023, 6, 1), \"C\", 600, 5, 901",
                        "DATESERIAL(2024, 5, 1), \"C\", 240, 2, 0"})
    Revision(std::string("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, "
                         "LGN_VMP_ECR_CODE_PMV) VALUES (3, ") + l + ")");
  TFormValeurMobilierePlacement c;
  c.show();
  c.Charger(3);
  ASSERT_EQ(c.DBGridVMP->rowCount(), 3);
  // The disposal of the exercise: its result entry, no purge.
  c.DBGridVMP->setCurrentCell(2, 0);
  EXPECT_TRUE(c.ActionGenerationCession->isEnabled());
  EXPECT_TRUE(c.BitBtnEcrCession->isEnabled());
  EXPECT_FALSE(c.ActionSuppressionCession->isEnabled());
  EXPECT_FALSE(c.ActionSuppressionAnteriorite->isEnabled());
  // The disposal of the earlier exercise: the purge only, even with an entry linked.
  c.DBGridVMP->setCurrentCell(1, 0);
  EXPECT_FALSE(c.ActionGenerationCession->isEnabled());
  EXPECT_FALSE(c.ActionSuppressionCession->isEnabled());
  EXPECT_TRUE(c.ActionSuppressionAnteriorite->isEnabled());
  c.DBGridVMP->setCurrentCell(0, 0);
  EXPECT_FALSE(c.ActionSuppressionAnteriorite->isEnabled());
}

// The accounts chosen in the chart (the provision account emptied when it is the settings' one), and the
// navigator, which computes and stores the provision of the security it reaches.
TEST_P(FenetresVMP, FicheComptesEtNavigation) {
  if (!Ouvert()) GTEST_SKIP();
  Revision("UPDATE VMP SET VMP_CPT_PROV = \"59100000\", VMP_PROV_OUV = 50 WHERE VMP_CODE = 1");
  TFormValeurMobilierePlacement c;
  std::vector<std::string> bornes;
  std::string reponse;
  c.ChoisirCompte = [&](const std::string& Debut, const std::string& Fin, std::string& Compte) {
    bornes.push_back(Debut + ".." + Fin + "@" + Compte);
    Compte = reponse;
    return true;
  };
  c.show();
  c.Charger(1);
  EXPECT_EQ(c.EditCompteProv->text(), "59100000");
  reponse = "50800000";
  c.ChoisirCompteVMP();
  reponse = CompleterZerosCompte("590");
  c.ChoisirCompteProvision();
  EXPECT_EQ(bornes, (std::vector<std::string>{"50..50zzzzzzzzzz@50300000", "590..590zzzzzzzzz@59100000"}));
  EXPECT_EQ(LignesRequete("SELECT VMP_CPT, VMP_CPT_PROV FROM VMP WHERE VMP_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"50800000|"});
  // Without line, the opening provision is reversed whole when the security is reached.
  c.Naviguer(2);
  EXPECT_EQ(c.CodeVMPEnCours, 3);
  c.Naviguer(-1);
  EXPECT_EQ(c.CodeVMPEnCours, 2);
  c.Naviguer(-2);
  EXPECT_EQ(c.CodeVMPEnCours, 1);
  EXPECT_EQ(LignesRequete("SELECT VMP_DOT_REP, VMP_PROV_CLOT FROM VMP WHERE VMP_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"-50|0"});

  // The document's annual-file flag written on leaving the security, its document and the figures kept.
  Revision("UPDATE VMP SET DAA_ID = 7, DOC_INCLUS_DA = FALSE WHERE VMP_CODE = 1");
  c.Charger(1);
  EXPECT_EQ(c.DocumentGED->DocumentLie(), 7);
  c.DocumentGED->MenuItemAjouterDA->trigger();
  c.Naviguer(1);
  EXPECT_EQ(LignesRequete("SELECT DAA_ID, DOC_INCLUS_DA, VMP_DOT_REP, VMP_CPT FROM VMP WHERE VMP_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"7|True|-50|50800000"});
}

TEST_P(FenetresVMP, RecuperationDesMouvements) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"BQ\", 2024, 2, \"\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(1, 1, 1, 10, \"50300000\", \"Achat\", \"B1\", 1000, 0)");
  TFormVMP_RecupMouvement d;
  d.FCodeVMP = 2;
  d.FCategVMP = "ACTIONS";
  d.FNumCpt = "50300000";
  d.show();
  EXPECT_EQ(d.LabelTitre->text().toStdString(),
            "Vous allez récupérer les mouvements pour la valeur \r\nmobilière de placement : ACTIONS concernant \r\nle compte N° "
            "50300000.");
  EXPECT_TRUE(d.RadioN->isChecked());
  Messages->Reponse = mrNo;
  d.Valider();
  EXPECT_TRUE(Lignes().empty());
  d.show();
  Messages->Reponse = mrYes;
  QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Lignes(), std::vector<std::string>{"2|A|1000|E|Achat"});
  EXPECT_FALSE(d.isVisible());
}

TEST_P(FenetresVMP, ParametresDuPlanDuDossier) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string autre = DossierSousNPC() ? "False" : "True";
  TFormVMP_Parametrage p;
  ASSERT_EQ(p.Comptes.size(), 5u);
  p.show();
  EXPECT_EQ(p.Comptes[0]->EditCompte->text().toStdString(), "590");
  EXPECT_EQ(p.Comptes[4]->EditCompte->text().toStdString(), "667");
  p.Comptes[0]->EditCompte->setText("591");
  p.Comptes[3]->EditCompte->setText("7671");
  QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT VP_PROVISION, VP_DOTATION, VP_PRODUIT, VP_UTIL_NPC FROM VMP_PARAM ORDER BY VP_PROVISION",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"590|6866|767|" + autre, "591|6866|7671|" + std::string(DossierSousNPC() ? "True" : "False")}));
}

TEST_P(FenetresVMP, ChoixDesEditions) {
  if (!Ouvert()) GTEST_SKIP();
  {
    TFormVMP_ChoixEdition choix;
    try {
      choix.AfficherFeuille("NULLE");
      ADD_FAILURE();
    } catch (const EGestion& e) {
      EXPECT_EQ(e.Message(), "La catégorie \"NULLE\" n'a pas été trouvée !");
    }
    Executeur->Action = [&](QWidget&) {
      EXPECT_TRUE(choix.CheckBoxToutes->isChecked());
      EXPECT_EQ(choix.EditDebut->text(), "ACTIONS");
      EXPECT_EQ(choix.EditFin->text(), "OBLIG");
      EXPECT_FALSE(choix.EditDebut->isEnabled());
      return mrCancel;
    };
    choix.AfficherFeuille("");
    Executeur->Action = [&](QWidget&) {
      EXPECT_FALSE(choix.CheckBoxToutes->isChecked());
      EXPECT_EQ(choix.EditDebut->text(), "BONS");
      EXPECT_EQ(choix.EditFin->text(), "BONS");
      return mrCancel;
    };
    choix.AfficherFeuille("BONS");
    // No line: nothing to print.
    EXPECT_FALSE(choix.LancerEdition());
    EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucune donnée à imprimer pour cette sélection !");
    // "&Imprimer" prints the statement of the choice on the printer chosen; without a row it says so and prints nothing.
    const auto installee = TBoutonImprimer::ImprimanteInstallee;
    const auto dialogue = TBoutonImprimer::DialogueImpression;
    const auto imprimer = TBoutonImprimer::ImprimerRapport;
    std::vector<std::string> imprimes;
    TBoutonImprimer::ImprimanteInstallee = [] { return true; };
    TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
    TBoutonImprimer::ImprimerRapport = [&imprimes](TQuickRep& R, QPrinter&, int, int) {
      const std::string pdf = (std::filesystem::temp_directory_path() / ("ivmp" + std::to_string(getpid()) + ".pdf")).string();
      ExporterQuickRepPDF(R, pdf);
      imprimes.push_back(test::TextePDF(pdf));
      std::filesystem::remove(pdf);
    };
    Messages->Messages.clear();
    QTest::mouseClick(choix.BitBtnImprimer, Qt::LeftButton);
    EXPECT_TRUE(imprimes.empty());
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection !"});
    Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_LIB) VALUES (3, "
             "DATESERIAL(2024, 2, 1), \"A\", 500, 50, \"Achat bons\")");
    QTest::mouseClick(choix.BitBtnImprimer, Qt::LeftButton);
    TBoutonImprimer::ImprimanteInstallee = installee;
    TBoutonImprimer::DialogueImpression = dialogue;
    TBoutonImprimer::ImprimerRapport = imprimer;
    Revision("DELETE FROM LIGNE_VMP");
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_NE(imprimes[0].find("Edition des valeurs mobilières de placement"), std::string::npos) << imprimes[0];
    EXPECT_NE(imprimes[0].find("Achat bons"), std::string::npos) << imprimes[0];
  }
  // The securities without account listed before the preview, whichever button closes the list.
  for (int code : {2, 3})
    Revision(Format("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE) VALUES (%d, "
                    "DATESERIAL(2024, 2, 1), \"A\", 1000, 100)",
                    code));
  Executeur->Formes.clear();
  TFormRappComptaVMP_ChoixEdition rapp;
  std::string titre;
  std::vector<std::string> listes;
  Executeur->Action = [&](QWidget& W) {
    titre = W.windowTitle().toStdString();
    if (auto* e = dynamic_cast<TFormErreurs*>(&W))
      for (int i = 0; i < e->ListBoxErreurs->count(); ++i) listes.push_back(e->ListBoxErreurs->item(i)->text().toStdString());
    return mrCancel;
  };
  bool apercu = false;
  test::QuandModal([&](QWidget* W) {
    apercu = true;
    W->close();
  });
  EXPECT_TRUE(rapp.LancerEdition(diPrevu));
  EXPECT_EQ(Executeur->Formes, std::vector<std::string>{"FormErreurs"});
  EXPECT_EQ(titre, "VMP sans compte comptable lié");
  EXPECT_EQ(listes, std::vector<std::string>{"Bons"});
  EXPECT_TRUE(apercu);
  // "&Imprimer..." prints on the printer chosen, without the list; nothing on any account: it says so and prints
  // nothing.
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  std::vector<std::string> imprimes;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
  TBoutonImprimer::ImprimerRapport = [&imprimes](TQuickRep& R, QPrinter&, int, int) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("irvmp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(R, pdf);
    imprimes.push_back(test::TextePDF(pdf));
    std::filesystem::remove(pdf);
  };
  Executeur->Formes.clear();
  apercu = false;
  QTest::mouseClick(rapp.BitBtnImprimer, Qt::LeftButton);
  EXPECT_TRUE(Executeur->Formes.empty());
  EXPECT_FALSE(apercu);
  ASSERT_EQ(imprimes.size(), 1u);
  EXPECT_NE(imprimes[0].find("Edition rapprochement Compta/VMP"), std::string::npos) << imprimes[0];
  EXPECT_NE(imprimes[0].find("ACTIONS"), std::string::npos) << imprimes[0];
  Revision("DELETE FROM VMP WHERE VMP_CODE <> 3");
  Messages->Messages.clear();
  QTest::mouseClick(rapp.BitBtnImprimer, Qt::LeftButton);
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  EXPECT_EQ(imprimes.size(), 1u);
  EXPECT_TRUE(Executeur->Formes.empty());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection !"});
  EXPECT_FALSE(rapp.LancerEdition(diImprimante));
}

KEL_INSTANCIER_MAGASINS(FenetresVMP);

}  // namespace
}  // namespace kel
