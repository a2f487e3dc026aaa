// The social-charges windows on a real dossier, driven with QTest: the list opened by the assistant launcher with
// the inventory entries left out and the box checked, then counted once unchecked; the statement lines where "+"
// in a numeric cell adds a line and types nothing, the keys that compute the amounts and Enter in the last cell
// that posts the line; the ledgers opened in the multi-window ledger or in the modal one; the remuneration
// accounts saved by "&Valider".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/KELModal.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"
#include "yearend/socialcharges/qt/F_ControleCharges.h"

namespace kel {
namespace {

class NoteFormes : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  std::function<void(IFormeModale&)> Action;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    if (Action) Action(Forme);
    return mrCancel;
  }
};

// The record chooser: the codes it offers noted, then the code Prendre taken (empty: cancelled).
class ChoixCompte : public IExecuteurModal {
public:
  std::vector<std::string> Codes;
  std::string Prendre;
  int Executer(IFormeModale&) override {
    Codes.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TFormChoixEnreg*>(w)) {
        TMemTable* t = c->Source->DataSet();
        for (t->First(); !t->Eof(); t->Next()) Codes.push_back(Trim(t->FieldByName("CPT_CODE").AsString()));
        if (Prendre.empty()) return mrCancel;
        t->Locate("CPT_CODE", {Variant(Prendre)}, loPartialKey);
        return mrOk;
      }
    return mrCancel;
  }
};

// The wait window noted by its title and text, its work run as the real one runs it.
class AttenteNotee : public IFormAttente {
public:
  AttenteNotee(TAttente& Proprietaire, std::vector<std::string>& Notes) : FProprietaire(Proprietaire), FNotes(Notes) {}
  void AppliquerTitre(const std::string& T) override { FTitre = T; }
  void AppliquerTexte(const std::string& T) override { FTexte = T; }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FNotes.push_back(FTitre + "|" + FTexte);
    FErreur = FProprietaire.LancerTraitement(&FProprietaire);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  std::string FTitre, FTexte;
  bool FErreur = false;
};

class FenetresChargesSociales : public TDossierOuvertTest {
protected:
  FenetresChargesSociales() : TDossierOuvertTest(true) {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* t : {"CHARGES_SOCIALES", "PARAM_CHARG_SOCIALES", "PARAM_CHARGES_REM"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    for (const auto& [jnl, nature] : {std::pair{"OD", 1}, {"IN", 5}}) Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", jnl, jnl, nature));
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    Compta().MAJParametres();
    for (const char* c : {"43100000", "64100000", "64150000", "64510000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    Ligne("OD", "64510000", 800);
    Ligne("IN", "64510000", 50);
    Ligne("OD", "64100000", 4000);
    Messages = test::RepondreAuxQuestions(mrYes);
    TControleCharge c;
    EnregistrerControle({0, "43100000", "645", "Urssaf"}, c);
    Code = c.Code;
  }
  ~FenetresChargesSociales() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    DefinirGrandLivreRevision({});
    TAttente::DefinirFabrique(nullptr);
    RetirerOuvreursORI();
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  static void Ligne(const char* Jnl, const char* Cpt, double Deb) {
    static int32_t code = 7000;
    ++code;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, 6, \"\")", code, Jnl));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
               "(%d, %d, 1, 15, \"%s\", \"L\", %s, 0)",
               code, code, Cpt, KELValSQL::Double(Deb).c_str()));
  }
  static std::string Texte(QTableWidget* G, int L, int C) { return G->item(L, C) == nullptr ? std::string() : G->item(L, C)->text().toStdString(); }
  static std::string Montant(double V) { return KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }
  // Types Texte in a cell of the grid through its editor.
  static void Taper(QTableWidget* G, int L, int C, const QString& Texte) {
    G->setCurrentCell(L, C);
    G->editItem(G->item(L, C));
    QTest::keyClicks(Editeur(G), Texte);
  }
  // The open editor of the grid (the grid itself when none is open).
  static QWidget* Editeur(QTableWidget* G) {
    for (QLineEdit* e : G->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return G;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
  int32_t Code = 0;
};

TEST_F(FenetresChargesSociales, ListeOuverteParLeLanceurEtInventaire) {
  auto formes = std::make_shared<NoteFormes>();
  TFormControleCharges* vue = nullptr;
  std::string charges, total, caseCochee;
  formes->Action = [&](IFormeModale&) {
    vue = qobject_cast<TFormControleCharges*>(QApplication::activeModalWidget());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormControleCharges*>(w)) vue = f;
    ASSERT_NE(vue, nullptr);
    caseCochee = vue->CaseEviterInventaire->isChecked() ? "oui" : "non";
    charges = Texte(vue->Grille, 0, TFormControleCharges::colSolde645);
    total = vue->LabelTotalCharges->text().toStdString();
  };
  KELModal::DefinirExecuteur(formes);
  EnregistrerOuvreurControleChargesSociales();
  LancerAssistantORI(coControleChargesSociales, '*', "", false);
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormControleCharges"});
  EXPECT_EQ(caseCochee, "oui");
  EXPECT_EQ(charges, Montant(800));
  EXPECT_EQ(total, Montant(800));
  KELModal::DefinirExecuteur(nullptr);

  TFormControleCharges f;
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Contrôle des charges sociales au 31/12/2024");
  // The box clicked: the list computed again inside the wait window.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&](TAttente& P) { return std::make_unique<AttenteNotee>(P, attentes); });
  f.CaseEviterInventaire->click();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(attentes, std::vector<std::string>{"Recalcul des soldes en fonctions des paramètres choisis|Traitement en cours..."});
  EXPECT_FALSE(f.CaseEviterInventaire->isChecked());
  EXPECT_EQ(Texte(f.Grille, 0, TFormControleCharges::colSolde645), Montant(850));
  EXPECT_EQ(f.LabelTotalCharges->text().toStdString(), Montant(850));
  EXPECT_TRUE(f.EditRatio->text().isEmpty());

  // The remuneration accounts: 64100000 moved to the used list and saved; the ratio follows.
  TFormControleChargeSelectCptRem s;
  s.Charger();
  ASSERT_EQ(s.ListeDisponibles->count(), 2);
  QTest::mouseClick(s.BtnVersUtilises, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Veuillez sélectionner un compte !");
  s.ListeDisponibles->setCurrentRow(0);
  QTest::mouseClick(s.BtnVersUtilises, Qt::LeftButton);
  EXPECT_EQ(s.ListeUtilises->count(), 1);
  QTest::mouseClick(s.BtnValider, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT PAR_CHARGREM_CPT FROM PARAM_CHARGES_REM", "DB_D_REVISION"), std::vector<std::string>{"64100000"});
  f.Recalculer();
  EXPECT_EQ(f.EditRatio->text().toStdString(), CurrToStr(Currency::DepuisDouble(21.25)) + " %");

  // Deleting the control after its question empties the list and disables the row commands.
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Etes vous sur de vouloir supprimer le contrôle sur \"Urssaf\" ?");
  EXPECT_EQ(f.Grille->rowCount(), 0);
  EXPECT_FALSE(f.BtnDetails->isEnabled());
}

// A numeric cell takes a minus only at the start and turns "." into the decimal separator, so that what is typed
// stays a number.
TEST_F(FenetresChargesSociales, SigneEtSeparateurDesCellulesNumeriques) {
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), true);
  d.show();
  QTest::mouseClick(d.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(d.Grille->rowCount(), 1);
  Taper(d.Grille, 0, TFormControleChargeDetail::colCode, "A");
  Taper(d.Grille, 0, TFormControleChargeDetail::colMontantG, "-1-2.5");
  auto* e = qobject_cast<QLineEdit*>(Editeur(d.Grille));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), QString("-12") + QChar(FormatSettings().DecimalSeparator) + "5");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colMontantG), Montant(-12.5));
}

// Enter and Space on the list open the statement lines of the current control, as a double click does; nothing else
// (no button of the window) answers them.
TEST_F(FenetresChargesSociales, DetailsParEntreeEtEspace) {
  TFormControleCharges f;
  f.Preparer();
  f.show();
  ASSERT_GT(f.Grille->rowCount(), 0);
  auto formes = std::make_shared<NoteFormes>();
  KELModal::DefinirExecuteur(formes);
  f.Grille->setFocus();
  QTest::keyClick(f.Grille, Qt::Key_Return);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(formes->Formes, (std::vector<std::string>{"FormControleChargeDetail", "FormControleChargeDetail"}));
  EXPECT_TRUE(f.isVisible());
}

// Stored lines the window shows rounded (a rate of 13.3333 %) are written back only when the user changed them:
// walking through the lines and closing keeps them as stored; a label typed writes that line alone.
TEST_F(FenetresChargesSociales, LignesNonModifieesGardees) {
  Sql(Format("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, "
             "CHSOC_TAUXP, CHSOC_MONTANTP) VALUES (1, %d, \"100\", \"Maladie\", 1000.5, 13.3333, 133.4, 7.0001, 70.04)", Code),
      "DB_D_REVISION");
  Sql(Format("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, "
             "CHSOC_TAUXP, CHSOC_MONTANTP) VALUES (2, %d, \"200\", \"Vieillesse\", 500, 2.0205, 10.1, 0, 0)", Code),
      "DB_D_REVISION");
  const auto lignes = [] {
    return LignesRequete("SELECT CHSOC_CODE, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, CHSOC_TAUXP, CHSOC_MONTANTP FROM CHARGES_SOCIALES "
                         "ORDER BY CHSOC_CODE",
                         "DB_D_REVISION");
  };
  const std::vector<std::string> avant = lignes();
  {
    TFormControleChargeDetail d;
    d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), true);
    d.show();
    ASSERT_EQ(d.Grille->rowCount(), 2);
    for (int l : {0, 1, 0})
      for (int c = TFormControleChargeDetail::colCode; c <= TFormControleChargeDetail::colMontantP; ++c) d.Grille->setCurrentCell(l, c);
    QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(lignes(), avant);
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), true);
  d.show();
  Taper(d.Grille, 1, TFormControleChargeDetail::colLibelle, "Retraite");
  QTest::keyClick(Editeur(d.Grille), Qt::Key_Return);
  QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
  const std::vector<std::string> apres = lignes();
  ASSERT_EQ(apres.size(), 2u);
  EXPECT_EQ(apres[0], avant[0]);
  EXPECT_EQ(apres[1].substr(0, 11), "2|Retraite|");
}

TEST_F(FenetresChargesSociales, LignesDuReleveAuClavier) {
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency::DepuisDouble(800), true);
  d.show();
  QTest::mouseClick(d.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(d.Grille->rowCount(), 1);
  Taper(d.Grille, 0, TFormControleChargeDetail::colCode, "ab1");
  Taper(d.Grille, 0, TFormControleChargeDetail::colBase, "1000");
  QTest::keyClick(Editeur(d.Grille), Qt::Key_Return);
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colCode), "AB1");
  // Leaving the base with no rate: the global amount is the base.
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colMontantG), Montant(1000));
  Taper(d.Grille, 0, TFormControleChargeDetail::colTauxG, "13");
  // "+" in a numeric cell adds a line and types nothing: the rate typed is kept, the line posted first.
  QTest::keyClick(Editeur(d.Grille), '+');
  ASSERT_EQ(d.Grille->rowCount(), 2);
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colTauxG), Montant(13));
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colMontantG), Montant(130));
  EXPECT_EQ(d.Grille->currentRow(), 1);
  EXPECT_EQ(d.Grille->currentColumn(), static_cast<int>(TFormControleChargeDetail::colCode));
  EXPECT_EQ(LignesRequete("SELECT CHSOC_CODEDUCS, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG FROM CHARGES_SOCIALES", "DB_D_REVISION"),
            std::vector<std::string>{"AB1|1000|13|130"});
  // Enter in the last cell of the last line posts it and goes back to its "Code" cell.
  Taper(d.Grille, 1, TFormControleChargeDetail::colCode, "X");
  Taper(d.Grille, 1, TFormControleChargeDetail::colMontantG, "70");
  Taper(d.Grille, 1, TFormControleChargeDetail::colMontantP, "70");
  QTest::keyClick(Editeur(d.Grille), Qt::Key_Return);
  EXPECT_EQ(d.Grille->currentRow(), 1);
  EXPECT_EQ(d.Grille->currentColumn(), static_cast<int>(TFormControleChargeDetail::colCode));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGES_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"2"});
  EXPECT_EQ(d.LabelTheoriqueG->text().toStdString(), Montant(200));
  EXPECT_EQ(d.LabelEcart->text().toStdString(), Montant(70 - 800));
  // A line without global amount cannot be left: closing refuses it.
  QTest::mouseClick(d.BtnAjouter, Qt::LeftButton);
  Taper(d.Grille, 2, TFormControleChargeDetail::colCode, "Z");
  QTest::keyClick(Editeur(d.Grille), Qt::Key_Return);
  QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Messages->Messages.back(), "Vous devez au moins renseigner un montant global !");
}

TEST_F(FenetresChargesSociales, GrandsLivresSelonLaBalanceDeRevision) {
  std::vector<std::string> appels;
  bool balanceAffichee = false;
  TServicesGrandLivreRevision gl;
  gl.Afficher = [&](const std::string& Compte, const TOptionsGrandLivreRevision& O) {
    appels.push_back("modal " + Compte + (O.FermerEchap ? " echap" : ""));
    return -1;
  };
  gl.Ouvert = [] { return false; };
  gl.AfficherMultiFenetrage = [&](const std::string& Compte) {
    if (balanceAffichee) appels.push_back("multi " + Compte);
    return balanceAffichee;
  };
  DefinirGrandLivreRevision(gl);
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), false);
  QTest::mouseClick(d.BtnGLOrganisme, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucun mouvement pour ce compte");
  QTest::mouseClick(d.BtnGLCharges, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucun mouvement pour ce compte ou cette racine de compte.");
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES (\"64510000\")");
  QTest::mouseClick(d.BtnGLCharges, Qt::LeftButton);
  balanceAffichee = true;
  QTest::mouseClick(d.BtnGLCharges, Qt::LeftButton);
  EXPECT_EQ(appels, (std::vector<std::string>{"modal 64510000 echap", "multi 64510000"}));
}

// The statement window's zones: the charges root framed with the organisation beside it, the "Soldes" row named
// with the organisation account, the employer column headed by the root; a line typed and not yet posted is stored
// before a ledger opens (the lines are read again after it), the zones kept.
TEST_F(FenetresChargesSociales, ZonesDuReleveEtLigneEnCoursAvantLeGrandLivre) {
  std::vector<std::string> appels;
  TServicesGrandLivreRevision gl;
  gl.Afficher = [&](const std::string& Compte, const TOptionsGrandLivreRevision&) {
    appels.push_back(Compte);
    return -1;
  };
  gl.Ouvert = [] { return false; };
  DefinirGrandLivreRevision(gl);
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES (\"64510000\")");
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), false);
  d.show();
  EXPECT_EQ(d.LabelCpt645->text(), "645");
  EXPECT_EQ(d.LabelLibCompte->text(), "Urssaf");
  EXPECT_EQ(d.LabelSoldes->text(), "Soldes   43100000");
  EXPECT_EQ(d.LabelEntetePatronal->text(), "645");
  QTest::mouseClick(d.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(d.Grille->rowCount(), 1);
  Taper(d.Grille, 0, TFormControleChargeDetail::colCode, "A1");
  Taper(d.Grille, 0, TFormControleChargeDetail::colMontantG, "50");
  QTest::mouseClick(d.BtnGLCharges, Qt::LeftButton);
  EXPECT_EQ(appels, std::vector<std::string>{"64510000"});
  EXPECT_EQ(LignesRequete("SELECT CHSOC_CODEDUCS, CHSOC_MONTANTG FROM CHARGES_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"A1|50"});
  ASSERT_EQ(d.Grille->rowCount(), 1);
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colCode), "A1");
  EXPECT_EQ(d.LabelLibCompte->text(), "Urssaf");
}

TEST_F(FenetresChargesSociales, JustificationDeLEcart) {
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), false);
  auto formes = std::make_shared<NoteFormes>();
  std::string titre;
  bool ecrire = true;
  formes->Action = [&](IFormeModale&) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w)) {
        titre = e->windowTitle().toStdString();
        if (ecrire) e->SetTexteRTF("{\\rtf1\\ansi Ecart justifi\\'e9 par la r\\'e9gularisation\\par}");
      }
  };
  KELModal::DefinirExecuteur(formes);
  QTest::mouseClick(d.BtnJustification, Qt::LeftButton);
  EXPECT_EQ(titre, "Justification de l'écart");
  const auto justif = [this] {
    return LignesRequete("SELECT PAR_CHSOC_JUSTIF FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = " + std::to_string(Code), "DB_D_REVISION");
  };
  ASSERT_EQ(justif().size(), 1u);
  const std::string ecrite = justif().front();
  EXPECT_NE(ecrite.find("rtf"), std::string::npos) << ecrite;
  EXPECT_NE(ecrite.find("gularisation"), std::string::npos) << ecrite;
  // Closed without change: nothing written.
  Sql("UPDATE PARAM_CHARG_SOCIALES SET PAR_CHSOC_JUSTIF = " + KELValSQLJet::Instance().Texte(ecrite) + " WHERE PAR_CHSOC_CODE = " + std::to_string(Code),
      "DB_D_REVISION");
  ecrire = false;
  QTest::mouseClick(d.BtnJustification, Qt::LeftButton);
  EXPECT_EQ(justif().front(), ecrite);
}

TEST_F(FenetresChargesSociales, F7RecopieLaValeurDeLaLigneDessus) {
  Sql(Format("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG) VALUES "
             "(1, %d, \"A\", 2000, 10, 200)", Code),
      "DB_D_REVISION");
  Sql(Format("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG) VALUES "
             "(2, %d, \"B\", 500, 5, 25)", Code),
      "DB_D_REVISION");
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), false);
  d.show();
  // On the first line: nothing changes.
  d.Grille->setCurrentCell(0, TFormControleChargeDetail::colBase);
  QTest::keyClick(d.Grille, Qt::Key_F7);
  EXPECT_EQ(Texte(d.Grille, 0, TFormControleChargeDetail::colBase), Montant(2000));
  // On the second: the base of the line above, and the global amount of its own rate.
  d.Grille->setCurrentCell(1, TFormControleChargeDetail::colBase);
  QTest::keyClick(d.Grille, Qt::Key_F7);
  EXPECT_EQ(Texte(d.Grille, 1, TFormControleChargeDetail::colBase), Montant(2000));
  EXPECT_EQ(Texte(d.Grille, 1, TFormControleChargeDetail::colMontantG), Montant(100));
  EXPECT_EQ(LignesRequete("SELECT CHSOC_BASE, CHSOC_MONTANTG FROM CHARGES_SOCIALES WHERE CHSOC_CODE = 2", "DB_D_REVISION"),
            std::vector<std::string>{"2000|100"});
}

TEST_F(FenetresChargesSociales, RecherchesDesComptesDeLAjout) {
  for (const char* c : {"42100000", "43799999", "43800000", "64600000", "64700000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  auto choix = std::make_shared<ChoixCompte>();
  KELModal::DefinirExecuteur(choix);
  TFormControleChargeAjout f;
  f.Preparer(0);
  f.show();
  EXPECT_EQ(f.BtnRecherche43->toolTip().toStdString(), "Recherche d'un Compte...");
  // The organisation's chooser offers the 430 to 437 accounts only; the chosen one brings its label.
  choix->Prendre = "43799999";
  QTest::mouseClick(f.BtnRecherche43, Qt::LeftButton);
  EXPECT_EQ(choix->Codes, (std::vector<std::string>{"43100000", "43799999"}));
  EXPECT_EQ(f.EditCpt43->text().toStdString() + "|" + f.LabelLibelle->text().toStdString(), "43799999|Compte 43799999");
  // The charges chooser: 645 and 646 only; cancelled, the field keeps its text.
  f.EditCpt645->setText("645");
  choix->Prendre.clear();
  QTest::mouseClick(f.BtnRecherche645, Qt::LeftButton);
  EXPECT_EQ(choix->Codes, (std::vector<std::string>{"64510000", "64600000"}));
  EXPECT_EQ(f.EditCpt645->text().toStdString(), "645");
  choix->Prendre = "64600000";
  QTest::mouseClick(f.BtnRecherche645, Qt::LeftButton);
  EXPECT_EQ(f.EditCpt645->text().toStdString(), "64600000");
  // A 646 account is offered but the control wants a 645 root: refused on OK, the window stays.
  QTest::mouseClick(f.BtnOk, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Ce compte de charges(ou racine) n'est pas valide (type 645 requis) !");
  EXPECT_FALSE(f.Enregistre);
  choix->Prendre = "64510000";
  QTest::mouseClick(f.BtnRecherche645, Qt::LeftButton);
  KELModal::DefinirExecuteur(nullptr);
  QTest::mouseClick(f.BtnOk, Qt::LeftButton);
  EXPECT_TRUE(f.Enregistre);
  EXPECT_EQ(LignesRequete("SELECT PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CPT645 = \"64510000\"",
                          "DB_D_REVISION"),
            std::vector<std::string>{"43799999|64510000|Compte 43799999"});
}

TEST_F(FenetresChargesSociales, CompteDOrganismeDuPlanSeulement) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"43799999\", \"Compte 43799999\", FALSE, \"G\")");
  DataModuleBDDCompta().TableCOMPTE()->Refresh();
  TFormControleChargeAjout f;
  f.Preparer(0);
  f.show();
  // The organisation's account is the chart's account edit, limited to its existing accounts: a beginning typed is
  // completed with the account of the chart it starts, and leaving the field brings that account's label.
  ASSERT_TRUE(f.EditCpt43->CptExistant());
  f.EditCpt43->SetRechercheInc(true);
  ASSERT_TRUE(test::DonnerFocus(f.EditCpt43));
  QTest::keyClicks(f.EditCpt43, "4379");
  f.EditCpt43->TimerRechercheTimer();
  ASSERT_TRUE(test::DonnerFocus(f.EditCpt645));
  EXPECT_EQ(f.EditCpt43->text().toStdString(), "43799999");
  EXPECT_EQ(f.LabelLibelle->text().toStdString(), "Compte 43799999");
}

TEST_F(FenetresChargesSociales, DocumentDuControleEtMenus) {
  const auto document = [&] {
    return LignesRequete(Format("SELECT DAA_ID, DOC_INCLUS_DA FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", Code), "DB_D_REVISION");
  };
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency::DepuisDouble(800), true);
  d.show();
  const std::vector<std::string> menu = [&] {
    std::vector<std::string> t;
    for (QAction* a : d.MenuGED->actions()) t.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return t;
  }();
  EXPECT_EQ(menu, (std::vector<std::string>{"Ouvrir le document", "Lier un document...", "Supprimer le lien avec le document", "Ouvrir KEL GED", "-",
                                            "Ajouter au dossier annuel"}));
  d.PreparerMenuGED();
  EXPECT_EQ(d.BoutonGED->Criteres, "Appli=Comptabilité;Origine=ChargeSociales;Valeur=" + std::to_string(Code));
  // A link of id 0 or more is written, a negative one changes nothing; the annual-file item toggles.
  d.BoutonGED->SurApresLierDoc(12);
  d.BoutonGED->SurApresLierDoc(-1);
  EXPECT_EQ(document(), std::vector<std::string>{"12|"});
  d.MenuItemAjouterDA->trigger();
  EXPECT_EQ(document(), std::vector<std::string>{"12|True"});
  // Taking the link away asks first: No keeps it, Yes clears the document and the annual-file flag.
  int32_t id = 12;
  Messages->Reponse = mrNo;
  d.BoutonGED->SurSupprimerLien(nullptr, id);
  EXPECT_EQ(document(), std::vector<std::string>{"12|True"});
  EXPECT_EQ(id, 12);
  Messages->Reponse = mrYes;
  d.BoutonGED->SurSupprimerLien(nullptr, id);
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr ?");
  EXPECT_EQ(document(), std::vector<std::string>{"-1|False"});
  EXPECT_EQ(id, -1);

  // The statement grid's pop-up: "&Supprimer" only with lines; "&Ajouter" appends one.
  ASSERT_EQ(d.Grille->rowCount(), 0);
  EXPECT_FALSE(d.ActionSupprimer->isEnabled());
  d.ActionAjouter->trigger();
  EXPECT_EQ(d.Grille->rowCount(), 1);

  // The list's pop-up follows its buttons: the row commands only with a row.
  TFormControleCharges f;
  f.Preparer();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_TRUE(f.ActionDetails->isEnabled() && f.ActionEdition->isEnabled());
  f.ActionSupprimer->trigger();
  EXPECT_EQ(f.Grille->rowCount(), 0);
  EXPECT_FALSE(f.ActionModifier->isEnabled() || f.ActionDetails->isEnabled() || f.ActionSupprimer->isEnabled() || f.ActionEdition->isEnabled());
  EXPECT_TRUE(f.ActionAjouter->isEnabled());
}

// The free column of each grid: the grid's width less the other visible columns and the margin, at least its minimum.
TEST_F(FenetresChargesSociales, LargeursDesColonnesLibres) {
  TFormControleCharges f;
  f.Preparer();
  TFormControleChargeDetail d;
  d.Charger(Code, "645", "43100000", "Urssaf", Currency(), Currency(), false);
  f.show();
  d.show();
  struct Cas {
    QTableWidget* Grille;
    int Colonne, Largeur, Marge, Minimum;
  };
  for (const Cas& c : {Cas{f.Grille, TFormControleCharges::colLib, 1400, 61, 54}, Cas{f.Grille, TFormControleCharges::colLib, 300, 61, 54},
                       Cas{d.Grille, TFormControleChargeDetail::colLibelle, 1400, 41, 180},
                       Cas{d.Grille, TFormControleChargeDetail::colLibelle, 500, 41, 180}}) {
    c.Grille->resize(c.Largeur, 200);
    int autres = 0;
    for (int k = 0; k < c.Grille->columnCount(); ++k)
      if (k != c.Colonne) autres += c.Grille->columnWidth(k);
    EXPECT_EQ(c.Grille->columnWidth(c.Colonne), std::max(c.Minimum, c.Largeur - autres - c.Marge)) << c.Largeur;
  }
  EXPECT_EQ(f.Grille->columnWidth(TFormControleCharges::colLib), 54);
  EXPECT_EQ(d.Grille->columnWidth(TFormControleChargeDetail::colLibelle), 180);
}

}  // namespace
}  // namespace kel
