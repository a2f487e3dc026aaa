// "Relances" offscreen on a real dossier: the opening defaults and the preselected account, the "C" put before a
// typed account, "Tous" following the nine mode boxes, and "&Ok" stopping on each of its checks before a run, or
// running the selection with the criteria typed.
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/PlanComptableListe.h"
#include "accounting/ledgers/reminders/qt/F_ChoixRelance.h"
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class FenetreChoixRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM REGROUPEMENT");
    Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"EST\", \"Est\")");
    Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"OUEST\", \"Ouest\")");
    Client("CDUPONT", "Dupont");
    Client("CMARTIN", "Martin");
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "P1", "C"}, {"CMARTIN", 10, 40, 0, "P1", "V"}});
    F.Maintenant = [] { return EncodeDate(2025, 1, 20); };
  }
  void Ouvrir(const std::string& Compte = "") {
    F.CompteAffiche = Compte;
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.MaskEditDateDebut->setText("01/01/2024");
    F.MaskEditDateFin->setText("31/12/2024");
  }
  // The space bar, as the user presses a box or button.
  static void Appuyer(QWidget* W) { QTest::keyClick(W, Qt::Key_Space); }
  static std::string Txt(const QLineEdit* E) { return E->text().toStdString(); }
  TFormChoixRelance F;
};

KEL_INSTANCIER_MAGASINS(FenetreChoixRelance);

TEST_P(FenetreChoixRelance, OuvertureEtCompteAffiche) {
  Ouvrir("cdupont");
  EXPECT_EQ(F.windowTitle().toStdString(), "Relances");
  EXPECT_EQ(Txt(F.EditCompteDebut), "CDUPONT");
  EXPECT_EQ(Txt(F.EditCompteFin), "CDUPONT");
  EXPECT_EQ(Txt(F.EditRegDeb), "");
  EXPECT_EQ(Txt(F.EditRegFin), "OUEST");
  EXPECT_EQ(F.ComboBoxSelNivRel->currentText().toStdString(), "Tous");
  EXPECT_EQ(F.ComboBoxNivRel->currentText().toStdString(), "Automatique");
  EXPECT_FALSE(F.ComboBoxNivRel->isEnabled());
  EXPECT_TRUE(F.CheckBoxTout->isChecked());
  for (QCheckBox* c : F.CheckBoxReglement) EXPECT_TRUE(c->isChecked());
  EXPECT_EQ(F.Parametres().Modes, "");
  // A supplier shown keeps the customer range.
  F.hide();
  Ouvrir("F0001");
  EXPECT_EQ(Txt(F.EditCompteDebut), "C");
  EXPECT_EQ(Txt(F.EditCompteFin), "Czzzzzzzzzzzz");
  // Typing at the start puts the "C" first, in upper case.
  F.EditCompteDebut->selectAll();
  QTest::keyClicks(F.EditCompteDebut, "dup");
  EXPECT_EQ(Txt(F.EditCompteDebut), "CDUP");
  F.EditCompteFin->selectAll();
  QTest::keyClicks(F.EditCompteFin, "cm");
  EXPECT_EQ(Txt(F.EditCompteFin), "CM");
  // A key at the start replaces the selection only: the rest of the account stays after it.
  F.EditCompteDebut->setText("C100");
  F.EditCompteDebut->setSelection(0, 2);
  QTest::keyClicks(F.EditCompteDebut, "5");
  EXPECT_EQ(Txt(F.EditCompteDebut), "C500");
  F.EditCompteDebut->setCursorPosition(0);
  QTest::keyClicks(F.EditCompteDebut, "2");
  EXPECT_EQ(Txt(F.EditCompteDebut), "C2500");
  // The level lists are chosen from, not typed into: a typed "3" or "M" picks nothing, the arrows still move.
  F.ComboBoxSelNivRel->setFocus();
  QTest::keyClicks(F.ComboBoxSelNivRel, "3");
  EXPECT_EQ(F.ComboBoxSelNivRel->currentText().toStdString(), "Tous");
  QTest::keyClick(F.ComboBoxSelNivRel, Qt::Key_Down);
  EXPECT_EQ(F.ComboBoxSelNivRel->currentText().toStdString(), "1");
  QTest::keyClick(F.ComboBoxSelNivRel, Qt::Key_Up);
  F.ComboBoxTypeRelance->setFocus();
  QTest::keyClicks(F.ComboBoxTypeRelance, "m");
  EXPECT_EQ(F.ComboBoxTypeRelance->currentText().toStdString(), "Tous");
  // The forced level offers 1 to 9 only while ticked.
  Appuyer(F.CheckBoxNivRel);
  EXPECT_TRUE(F.ComboBoxNivRel->isEnabled());
  EXPECT_EQ(F.ComboBoxNivRel->currentText().toStdString(), "1");
  EXPECT_EQ(F.ComboBoxNivRel->findText("Automatique"), -1);
  Appuyer(F.CheckBoxNivRel);
  EXPECT_EQ(F.ComboBoxNivRel->currentText().toStdString(), "Automatique");
  // "Liste" hides the bounds and selects every customer.
  Appuyer(F.RadioButtonListeC);
  EXPECT_FALSE(F.EditCompteDebut->isVisible());
  EXPECT_TRUE(F.MemoListe->isVisible());
  EXPECT_EQ(Txt(F.EditCompteFin), "Czzzzzzzzzzzz");
  Appuyer(F.RadioButtonBorneC);
  EXPECT_TRUE(F.EditCompteDebut->isVisible());
}

// Third parties that are not unique are listed when the window opens; none, no list.
TEST_P(FenetreChoixRelance, TiersNonUniquesAOuverture) {
  std::vector<std::string> listes;
  DefinirAffichageListeErreurs([&listes](const std::string& Titre, const TListeErreurs& Liste) {
    std::string l = Titre;
    for (const std::string& x : Liste.Lignes()) l += "|" + x;
    listes.push_back(l);
  });
  Ouvrir();
  EXPECT_TRUE(listes.empty()) << ::testing::PrintToString(listes);
  F.close();
  Client("CDOUB1", "Doublon");
  Client("CDOUB2", "Doublon");
  Ouvrir();
  DefinirAffichageListeErreurs(nullptr);
  ASSERT_EQ(listes.size(), 1U);
  EXPECT_EQ(listes[0].rfind("Liste des Tiers qui ne sont pas uniques|", 0), 0U) << listes[0];
  EXPECT_NE(listes[0].find("CDOUB1"), std::string::npos) << listes[0];
  EXPECT_NE(listes[0].find("CDOUB2"), std::string::npos) << listes[0];
}

// The platform as the collaborator panel reads it, and what it was asked.
class TCollaborateursDouble : public ICollaborateursRelance {
public:
  bool Disponible() override { return Offert; }
  bool Niveaux(std::vector<std::string>& N) override {
    N = {"Aucune sélection", "Associé", "Chef de mission"};
    return true;
  }
  std::vector<std::string> Collaborateurs(int Niveau) override {
    return Niveau == 1 ? std::vector<std::string>{"A01-Durand-Paul", "A02-Petit-Anne"} : std::vector<std::string>{};
  }
  std::vector<std::string> CabinetsRattaches(const std::string& C) override {
    Demandes.push_back("cabinets " + C);
    return {"Tous les cabinets rattachés", "CAB2-Second"};
  }
  std::vector<std::string> Comptes(int Niveau, const std::string& C, const std::string& Cab) override {
    Demandes.push_back("comptes " + std::to_string(Niveau) + " " + C + " [" + Cab + "]");
    return Cab.empty() ? std::vector<std::string>{"CDUPONT"} : std::vector<std::string>{};
  }
  bool Offert = true;
  std::vector<std::string> Demandes;
};

// "Clients du collaborateur interne": offered only where the platform says so; the level "Aucune sélection" hides
// the names and keeps every customer; a collaborator keeps the customers of his dossiers, in his attached firm
// when one is chosen.
TEST_P(FenetreChoixRelance, ClientsDuCollaborateurInterne) {
  TCollaborateursDouble* d = nullptr;
  bool offert = false;
  F.CreerCollaborateurs = [&] {
    auto c = std::make_unique<TCollaborateursDouble>();
    c->Offert = offert;
    d = c.get();
    return c;
  };
  auto recapituler = [this](bool Recap = true) {
    std::string comptes;
    // Nothing to remind opens no recap: no handler is left waiting.
    if (Recap)
      test::QuandModal([&comptes](QWidget* W) {
        auto* g = W->findChild<QTableWidget*>();
        for (int r = 0; g != nullptr && r < g->rowCount(); ++r) comptes += g->item(r, 2)->text().toStdString() + " ";
        W->close();
      });
    Messages.clear();
    Appuyer(F.BitBtnOk);
    return comptes;
  };
  Ouvrir();
  EXPECT_FALSE(F.GroupBoxCollaborateur->isVisible());
  EXPECT_EQ(recapituler(), "CDUPONT CMARTIN ");
  F.close();
  offert = true;
  Ouvrir();
  ASSERT_TRUE(F.GroupBoxCollaborateur->isVisible());
  EXPECT_EQ(F.ComboBoxTypeColl->count(), 3);
  EXPECT_FALSE(F.ComboBoxNomColl->isVisible());
  EXPECT_EQ(recapituler(), "CDUPONT CMARTIN ");
  EXPECT_TRUE(d->Demandes.empty()) << ::testing::PrintToString(d->Demandes);
  QTest::keyClick(F.ComboBoxTypeColl, Qt::Key_Down);
  ASSERT_TRUE(F.ComboBoxNomColl->isVisible());
  EXPECT_EQ(F.ComboBoxNomColl->currentText().toStdString(), "A01-Durand-Paul");
  EXPECT_EQ(F.ComboBoxCabRatt->currentText().toStdString(), "Tous les cabinets rattachés");
  EXPECT_EQ(recapituler(), "CDUPONT ");
  QTest::keyClick(F.ComboBoxCabRatt, Qt::Key_Down);
  EXPECT_EQ(recapituler(false), "");
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'existe aucun enregistrement\ncorrespondant à ces critères !"});
  EXPECT_EQ(d->Demandes, (std::vector<std::string>{"cabinets A01", "comptes 1 A01 []", "comptes 1 A01 [CAB2]"}));
}

TEST_P(FenetreChoixRelance, TousSuitLesModes) {
  Ouvrir();
  Appuyer(F.CheckBoxTout);
  for (QCheckBox* c : F.CheckBoxReglement) EXPECT_FALSE(c->isChecked());
  for (size_t i = 0; i < F.CheckBoxReglement.size(); ++i) {
    EXPECT_FALSE(F.CheckBoxTout->isChecked()) << i;
    Appuyer(F.CheckBoxReglement[i]);
  }
  EXPECT_TRUE(F.CheckBoxTout->isChecked());
  Appuyer(F.CheckBoxReglement[3]);
  EXPECT_FALSE(F.CheckBoxTout->isChecked());
  EXPECT_EQ(F.Parametres().Modes, "PLNETBRV");
}

TEST_P(FenetreChoixRelance, OkArreteAvantLaSelection) {
  Ouvrir();
  // Each check stops before the work table is touched: the run of an earlier test would stay.
  struct Cas {
    const char *Nom, *RegDeb, *RegFin;
    bool AucunMode;
    const char* Message;
  };
  for (const Cas& c : {Cas{"ordre", "OUEST", "EST", false, "Le regroupement de début ne peut être supérieur au regroupement de fin !"},
                       Cas{"inconnu", "NORD", "OUEST", false, "Le code regroupement saisi n'existe pas !"},
                       Cas{"modes", "", "OUEST", true, "Vous devez selectionner au moins un mode de règlement."}}) {
    Messages.clear();
    F.EditRegDeb->setText(c.RegDeb), F.EditRegFin->setText(c.RegFin);
    F.CheckBoxTout->setChecked(!c.AucunMode);
    for (QCheckBox* m : F.CheckBoxReglement) m->setChecked(!c.AucunMode);
    Appuyer(F.BitBtnOk);
    ASSERT_FALSE(Messages.empty()) << c.Nom;
    EXPECT_EQ(Messages.back(), c.Message) << c.Nom;
    EXPECT_TRUE(F.isVisible()) << c.Nom;
    EXPECT_TRUE(F.Selection().Recap.empty()) << c.Nom;
  }
}

TEST_P(FenetreChoixRelance, OkLanceLaSelection) {
  Ouvrir();
  // Only the cheque mode: Martin's transfer is left out.
  Appuyer(F.CheckBoxTout);
  Appuyer(F.CheckBoxReglement[3]);
  // The recap opens on the accounts found, over the selection window.
  std::string recap;
  test::QuandModal([&recap](QWidget* W) {
    auto* g = W->findChild<QTableWidget*>();
    recap = W->windowTitle().toStdString() + (g == nullptr || g->rowCount() != 1 ? std::string() : " " + g->item(0, 2)->text().toStdString());
    W->close();
  });
  // The selection runs behind the wait window, which tells the account being read.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  Appuyer(F.BitBtnOk);
  TAttente::DefinirFabrique(nullptr);
  ASSERT_EQ(F.Selection().Recap.size(), 1u);
  EXPECT_EQ(recap, "Récapitulation des relances CDUPONT");
  ASSERT_FALSE(attentes.empty());
  EXPECT_EQ(attentes.front(), "Patientez... / Traitement en cours...");
  EXPECT_NE(std::find(attentes.begin(), attentes.end(),
                      "Vérification des comptes à relancer... / Compte \"CDUPONT\" du " + F.MaskEditDateDebut->text().toStdString() + " au " +
                          F.MaskEditDateFin->text().toStdString()),
            attentes.end())
      << ::testing::PrintToString(attentes);
  EXPECT_TRUE(F.isVisible());
  // Nothing found: the message on two lines, the window stays.
  Messages.clear();
  F.show();
  F.MaskEditDateDebut->setText("01/01/2023");
  F.MaskEditDateFin->setText("31/12/2023");
  Appuyer(F.BitBtnOk);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Il n'existe aucun enregistrement\ncorrespondant à ces critères !");
  EXPECT_TRUE(F.isVisible());
}

// An account without third party: the errors window comes first; "&Fermer" stops the road, "&Continuer" opens
// the recap on the other accounts.
TEST_P(FenetreChoixRelance, ErreursAvantLaRecap) {
  Client("CORPHELIN", "Orphelin", 1, 0, "");
  Ecriture(2, "VT", 2024, 3, {{"CORPHELIN", 10, 50, 0, "P9"}});
  Ouvrir();
  auto bouton = [](QWidget* W, const char* Texte) {
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == Texte) QTest::mouseClick(b, Qt::LeftButton);
  };
  std::string erreurs;
  test::QuandModal([&](QWidget* W) {
    auto* g = W->findChild<QTableWidget*>();
    erreurs = W->windowTitle().toStdString() + "|" + g->item(0, 0)->text().toStdString() + "|" + g->item(0, 2)->text().toStdString();
    bouton(W, "&Fermer");
  });
  Appuyer(F.BitBtnOk);
  EXPECT_EQ(erreurs, "Gestion par fiches tiers|CORPHELIN|Tiers non renseigné");
  EXPECT_EQ(F.Recap().AdvColumnGrid->rowCount(), 0);
  std::string recap;
  test::QuandModal([&](QWidget* W) {
    bouton(W, "&Continuer");
    test::QuandModal([&recap](QWidget* R) {
      recap = R->windowTitle().toStdString() + " " + std::to_string(R->findChild<QTableWidget*>()->rowCount());
      R->close();
    });
  });
  Appuyer(F.BitBtnOk);
  EXPECT_EQ(recap, "Récapitulation des relances 2");
  // "&Tiers" on an account of two third parties: the warning, then the card; the one left there puts the
  // account back in the run, the list, empty, closes and the recap follows with it.
  Tiers("CORPHELIN", "Orphelin");
  Tiers("CORPHELIN", "Orphelin bis");
  for (const char* f : {"CTIM", "CTIE"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  std::vector<std::string> cartes;
  DefinirFicheTiersCompte({[&cartes](int32_t, bool Dossier) {
                             cartes.push_back(Dossier ? "dossier" : "cabinet");
                             Sql("DELETE FROM TIERS WHERE TIER_RS = 'Orphelin bis'");
                           },
                           [&cartes](const std::string&, const std::string&, bool) { cartes.push_back("création"); }});
  recap.clear();
  Messages.clear();
  std::string motif;
  bool fermee = false;
  test::QuandModal([&](QWidget* W) {
    auto* e = static_cast<TFormErreurRelance*>(W);
    motif = e->StringGridCompte->item(0, 2)->text().toStdString();
    test::QuandModal([&recap](QWidget* R) {
      recap = R->windowTitle().toStdString() + " " + std::to_string(R->findChild<QTableWidget*>()->rowCount());
      R->close();
    });
    QTest::mouseClick(e->BitBtnTiers, Qt::LeftButton);
    fermee = !e->isVisible();
    if (!fermee) W->close();
  });
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  Appuyer(F.BitBtnOk);
  TAttente::DefinirFabrique(nullptr);
  DefinirFicheTiersCompte({});
  // The account checked again behind its own wait.
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / Vérification du compte : CORPHELIN"), attentes.end())
      << ::testing::PrintToString(attentes);
  EXPECT_EQ(motif.rfind("Renseigné plusieurs fois", 0), 0U) << motif;
  EXPECT_EQ(Messages, std::vector<std::string>{"Ce compte ne doit être paramétré que pour un seul tiers "});
  EXPECT_EQ(cartes, std::vector<std::string>{"dossier"});
  EXPECT_TRUE(fermee);
  EXPECT_EQ(recap, "Récapitulation des relances 3");
}

// A multi-currency dossier offers the entries' currency; the customers are the firm's dossiers when the dossier
// says so; partial lettering is offered where it is allowed.
TEST_P(FenetreChoixRelance, DeviseEtTableDeReference) {
  Ouvrir();
  EXPECT_FALSE(F.CheckBoxChoixDevise->isVisible());
  EXPECT_FALSE(F.RadioButtonLettrageAvec->isVisible());
  EXPECT_EQ(F.TableReference(), rrTiers);
  EXPECT_FALSE(F.Parametres().DeviseEcritures);
  F.hide();
  Sql("DELETE FROM PARITES", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES ('USD', 'Dollar')", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (' ', 'Sans code')", "DB_C_COMMUN");
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  parametres.Edit();
  parametres.FieldByName("PAR_MULTI_DEVISE").SetValue(Variant(true));
  parametres.FieldByName("PAR_REL_DOSSIER").SetValue(Variant(true));
  parametres.FieldByName("PAR_LET_PARTIEL").SetValue(Variant(std::string("O")));
  parametres.Post();
  Ouvrir();
  EXPECT_EQ(F.TableReference(), rrDossier);
  EXPECT_EQ(F.Parametres().Reference, rrDossier);
  // Partial lettering allowed: offered, "Sans" at first.
  EXPECT_TRUE(F.RadioButtonLettrageSans->isVisible() && F.RadioButtonLettrageSans->isChecked());
  EXPECT_TRUE(F.Parametres().LettragePartielVisible);
  ASSERT_TRUE(F.CheckBoxChoixDevise->isVisible());
  std::vector<std::string> items;
  for (int i = 0; i < F.ComboBoxDevises->count(); ++i) items.push_back(F.ComboBoxDevises->itemText(i).toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Toutes (converties en euros)", "Euros - (E)", "Dollar - (USD)"}));
  EXPECT_FALSE(F.ComboBoxDevises->isEnabled());
  Appuyer(F.CheckBoxChoixDevise);
  EXPECT_TRUE(F.ComboBoxDevises->isEnabled());
  EXPECT_EQ(F.Parametres().CodeDevise, "E");
  F.ComboBoxDevises->setCurrentIndex(2);
  EXPECT_EQ(F.Parametres().CodeDevise, "USD");
  EXPECT_TRUE(F.Parametres().DeviseEcritures);
  Appuyer(F.CheckBoxChoixDevise);
  EXPECT_EQ(F.ComboBoxDevises->currentIndex(), 0);
  EXPECT_FALSE(F.Parametres().DeviseEcritures);
  EXPECT_EQ(F.Parametres().CodeDevise, "");
}

// The "..." choosers: a customer into a bound, a grouping code, and customers added to the list one by one.
TEST_P(FenetreChoixRelance, Choisisseurs) {
  InstallerExecuteurModalQt();
  struct TFin {
    ~TFin() { KELModal::DefinirExecuteur(nullptr); }
  } fin;
  Ouvrir();
  auto choisir = [](const char* Champ, const char* Valeur) {
    test::QuandModal([Champ, Valeur](QWidget* W) {
      auto* c = qobject_cast<TFormChoixEnreg*>(W);
      ASSERT_NE(c, nullptr);
      ASSERT_TRUE(c->DataSetGrille()->Locate(Champ, {Variant(Valeur)}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  };
  choisir("CPT_CODE", "CMARTIN");
  QTest::mouseClick(F.BitBtnChoixCompteDebut, Qt::LeftButton);
  EXPECT_EQ(Txt(F.EditCompteDebut), "CMARTIN");
  choisir("REG_CODE", "EST");
  QTest::mouseClick(F.XPBitBtnChoixRegDeb, Qt::LeftButton);
  EXPECT_EQ(Txt(F.EditRegDeb), "EST");
  // "Liste": several customers ticked at once; the next opening shows the list's own ticked, and a cancel keeps it.
  Appuyer(F.RadioButtonListeC);
  F.MemoListe->setPlainText("\"CMARTIN\"");
  std::vector<std::string> coches;
  auto lireCoches = [&coches](TFormSelectionMultiEnreg& M) {
    coches.clear();
    const TCellulesGrille& g = M.KELStringGrid->Cellules;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.Cells(0, r) == "-1") coches.push_back(g.Cells(1, r));
  };
  test::QuandModal([&](QWidget* W) {
    auto* m = qobject_cast<TFormSelectionMultiEnreg*>(W);
    ASSERT_NE(m, nullptr);
    lireCoches(*m);
    QTest::mouseClick(m->XPBitBtnSelect, Qt::LeftButton);
    QTest::mouseClick(m->XPBitBtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(F.BitBtnChoixCompteFin, Qt::LeftButton);
  EXPECT_EQ(coches, std::vector<std::string>{"CMARTIN"});
  EXPECT_EQ(F.MemoListe->toPlainText().toStdString(), "\"CDUPONT\",\"CMARTIN\"");
  EXPECT_EQ(F.Parametres().Comptes, (std::vector<std::string>{"CDUPONT", "CMARTIN"}));
  test::QuandModal([&](QWidget* W) {
    auto* m = qobject_cast<TFormSelectionMultiEnreg*>(W);
    ASSERT_NE(m, nullptr);
    lireCoches(*m);
    QTest::mouseClick(m->XPBitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(F.BitBtnChoixCompteFin, Qt::LeftButton);
  EXPECT_EQ(coches, (std::vector<std::string>{"CDUPONT", "CMARTIN"}));
  EXPECT_EQ(F.MemoListe->toPlainText().toStdString(), "\"CDUPONT\",\"CMARTIN\"");
}

}  // namespace
